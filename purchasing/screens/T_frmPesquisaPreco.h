#pragma once
// "Cotação de Preços": the operator opens or creates a quotation, adds the products to quote, keys the
// suppliers' quotes of each product (listed cheapest first), concludes it and prints it. Only an
// operator holding the right "pesquisapreco" opens, creates or reopens quotations; a concluded one is
// shown and printed, never changed.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmPesquisaPreco : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPesquisaPreco(QWidget* parent = nullptr);

    // Form state
    QString acao = QStringLiteral("inserir"); // what the quote panel's "&Inserir" does
    QString codFornecedor = QStringLiteral("0");
    QString mensagem;

    QLineEdit* txtNumero;
    QPushButton *btAbrir, *btCriar, *btUltima;
    QLabel* lblInfo;
    QTableView *dgItens, *dgPesquisa;
    QPushButton *btNovoItem, *btExcluirItem, *btAdCotacao, *btAlterar, *btExcluirCotacao, *btConcluir, *btImprimir,
        *btSair;
    // Product panel
    QFrame* pnlAdItem;
    QLineEdit* txtCodigo;
    QLabel* lblDescricao;
    QPushButton *btIncluir, *btCancelarItem;
    // Quote panel
    QFrame* pnlPesquisa;
    QLabel* lblProduto;
    QLineEdit *txtFornecedor, *txtQuantidade, *txtCusto, *txtContato, *txtObs, *txtDias;
    QPushButton *btInserir, *btCancelarPesquisa;

    qint64 numero() const { return numero_; }
    const DataSet& produtos() const { return produtos_; }
    const DataSet& cotacoes() const { return cotacoes_; }

    void btAbrirClick();
    void btCriarClick();
    void btUltimaClick();
    void btNovoItemClick();
    void btExcluirItemClick();
    void btAdCotacaoClick();
    void btAlterarClick();
    void btExcluirCotacaoClick();
    void btConcluirClick();
    void btImprimirClick();
    void btIncluirClick();
    void btInserirClick();
    void dgPesquisaDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in the product code goes towards "&Incluir"; leaving the code decides whether it stays enabled.
    bool enterPressed(QWidget* focused) override;
    void primeiraExibicao() override;

private:
    bool abrirCotacao(qint64 numero);
    void carregarCotacoes();
    void recusar(const QString& texto, QChar tipo);
    // A change refused by the database because the quotation is no longer open: shown, then reopened.
    void recusaConcluida();
    void txtCodigoExit();
    void txtFornecedorExit();
    void escolherFornecedor();
    void limparPainelCotacao();
    int linhaProduto() const;
    int linhaCotacao() const;

    qint64 numero_ = 0;
    bool direito_ = false;
    bool aberta_ = false;
    DataSet produtos_, cotacoes_, produtoLido_;
    DataSetModel *modeloItens_, *modeloPesquisa_;
};
