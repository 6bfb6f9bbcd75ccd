#pragma once
// "Pré - Recebimento ": the pre-receipts (credit/PreRecebimento.h) listed, searched by name or date,
// included, changed, deleted and marked processed, each behind the manager's right or a release, and
// their receipt printed. The main window's action PreRecebimento opens it.

#include "core/Sessao.h"
#include "credit/PreRecebimento.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class T_frmPreRecebimento : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPreRecebimento(QWidget* owner = nullptr);

    QTableView* DBGrid1;
    QButtonGroup* rgPesquisa; // 0 "Nome", 1 "Data"
    QLabel* lblPesquisar;
    QLineEdit* txtPesquisa;
    QDateEdit *dtInicial, *dtFinal;
    QPushButton* btnPesquisar;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnImprimir, *btnProcessado, *btnSair;
    QGroupBox* pnlCadastro;
    QLineEdit* txtNomeCliente;
    QLabel* lblCodigo;
    QLineEdit *txtData, *txtDinheiro, *txtCheque, *txtTotalRecebido, *txtOperador;
    QPlainTextEdit* txtObservacao;
    QPushButton *btnInserirCad, *btnAlterarCad, *btnCancelar;

    void FormShow();
    void rgPesquisaClick();
    void btnPesquisarClick();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnInserirCadClick();
    void btnAlterarCadClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnProcessadoClick();
    void txtNomeClienteExit();
    void txtChequeExit();

    const DataSet& lista() const { return lista_; }
    // The receipt of a pre-receipt, as it is printed.
    static QStringList linhasRecibo(const credito::prerecebimento::DadosRecibo& d);

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar(const DataSet& ds);
    void listarPendentes();
    bool liberado(const QString& operacao);
    int linhaAtual() const;
    credito::prerecebimento::PreRecebimento doPainel() const;
    bool validarPainel();
    void imprimir(const credito::prerecebimento::PreRecebimento& p, const QString& operador);
    void limparPainel();

    Sessao sessao_;
    DataSet lista_;
    DataSetModel* modelo_;
    qint64 id_ = 0;
    bool saindo_ = false;
};

namespace credito {
void abrirPreRecebimento(QWidget* dono);
}
