#pragma once
// "TOLV.net - Premios": the catalogue of loyalty prizes (list, search, new, change, delete, printed
// list) and, when a customer is handed over, the redemption of his points ("&Descontar Bônus"): a prize
// with a linked product leaves stock at once; another opens the expense panel, whose "&Confirmar"
// posts the prize's cost as an expense and prints the receipt.

#include "customers/Premios.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace clientes {
// The prize window for a customer (code, name, points), shown modally.
void abrirPremiosDoCliente(QWidget* dono, const QString& codigo, const QString& nome, Currency pontos);
// The stock write-off the redemption posts for a linked product (installed by app/).
BaixarEstoque& baixaEstoquePremio();
} // namespace clientes

class T_frmPremios : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPremios(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* tabControle;
    QWidget* tabCadastros;
    QTableView* DBGrid1;
    QLineEdit* txtPesquisa;
    QRadioButton* rdCodigo;
    QRadioButton* rdDescricao;
    QPushButton* btImprimir;
    QPushButton* btAlterar;
    QPushButton* btNovo;
    QPushButton* btExcluir;
    // Entry page.
    QLineEdit* txtCodigo;
    QLineEdit* txtDescricao;
    QLineEdit* txtCusto;
    QLineEdit* txtPreco;
    QLineEdit* txtPontos;
    QLineEdit* txtQuantidade;
    QComboBox* cboBaixar; // "Sim" / "Não"
    QLineEdit* txtVinculado;
    QLabel* lblCabecalho; // "Premios", "Prêmios - Cadastro", "Prêmios - Alteração"
    QLabel* lblUltimo;
    QPushButton* btCadastrar;
    QPushButton* btAlterarCad;
    QPushButton* btCancelar;
    // Points panel.
    QFrame* pnlbonus;
    QLabel* lblpontos;
    QPushButton* btDescontar;
    // Expense panel.
    QFrame* pnldesp;
    QLabel* lblvalor;
    QComboBox* cboconta;
    QComboBox* cbosubconta;
    QPushButton* btConfirmar;
    QPushButton* btCancelarDesp;
    QPushButton* btFechar;

    QString acao;
    QString codigocliente;
    QString cliente;
    Currency pontos = Currency::fromString(u"99999.99");
    Currency valorabatimento;
    QString mensagem;

    void btNovoClick();
    void btAlterarClick();
    void btExcluirClick();
    void btImprimirClick();
    void btCadastrarClick();
    void btAlterarCadClick();
    void btCancelarClick();
    void cboBaixarChange();
    void btDescontarClick();
    void btConfirmarClick();
    void txtPesquisaChange();

    const DataSet& lista() const;

protected:
    void primeiraExibicao() override;

private:
    void carregar();
    int linhaAtual() const;
    void paginaCadastro(bool ativa);
    void limparCampos();
    bool lerCampos(clientes::Premio& p);
    clientes::Resgate resgate(const clientes::Premio& p) const;
    bool postar(const clientes::Resgate& r);
    void imprimirRecibo(const clientes::Resgate& r);
    void aviso(const QString& texto, QChar tipo, QWidget* foco = nullptr);
    DataSetModel* modelo_;
    clientes::Premio selecionado_;
};
