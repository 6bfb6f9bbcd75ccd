#pragma once
// "Cadastro de Vendedores": the sellers of a branch (every branch's under "Todas") with a category
// filter, in a grid ordered by a click on a column title; "&Novo" and "&Alterar" open the edit panel
// after a supervisor's release, "E&xcluir" asks first, "Im&primir" previews "Listagem de Vendedores".
// The code field proposes the list's last code plus one and pads the code to three digits; a code or
// name already listed is refused when its field is left, and the database's unique key refuses a code
// another workstation saved first. An alteration writes over the row it loaded (its branch and code).
// Without the right rotcadvendedor only "&Sair" works.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "sales_reports/Vendedores.h"

#include <array>

class DataSetModel;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;

class T_FrmVendedores : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmVendedores(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QComboBox* cboSelCat;
    QTableView* DBGrid1;
    QFrame* pnlBotoes;
    QPushButton* btNovo;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btImprimir;
    QPushButton* btSair;
    QFrame* pnlEdicao;
    QTabWidget* PageControl1;
    QLineEdit* TxtCodigo;
    QLineEdit* Edit2; // name
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCidade;
    QLineEdit* txtCep;
    QComboBox* cboEstado;
    QLineEdit* txtMeta;
    QLineEdit* txtQtdMeta;
    std::array<QLineEdit*, 10> txtClasse; // "A" to "J"
    QLineEdit* txtDinheiro;
    QLineEdit* txtCheque;
    QLineEdit* txtCartao;
    QLineEdit* txtCrediario;
    QLineEdit* txtFinanceira;
    QLineEdit* txtRecebimento;
    QLineEdit* txtDevolucao;
    QComboBox* cboAtivo;
    QComboBox* cboCategoria;
    QLineEdit* MaskCpf;
    QLineEdit* MaskCnpj;
    QLineEdit* txtInscricao;
    QLineEdit* txtRg;
    QLineEdit* MaskFone1;
    QLineEdit* MaskFone2;
    QLineEdit* txtEmail;
    QPlainTextEdit* memoObs;
    QPushButton* btok;       // "&OK": insert
    QPushButton* btAlteraOk; // "OK": alteration
    QPushButton* btCancelar;

    const DataSet& lista() const { return lista_; }
    // The branch code of the statements: the first five characters of the branch box ("Todas" whole).
    QString filial() const;

    void FormShow();
    void cboFilialEnter();
    void cboFilialSelect();
    void cboSelCatSelect();
    void btNovoClick();
    void btokClick();
    void btAlterarClick();
    void btAlteraOkClick();
    void btExcluirClick();
    void btImprimirClick();
    void btCancelarClick();
    void TxtCodigoEnter();
    void TxtCodigoExit();
    void Edit2Exit(QWidget* proximo);
    void MaskCpfExit();
    void MaskCnpjExit();
    void DBGrid1KeyPress(const QString& texto);
    void DBGrid1TitleClick(int coluna);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the list again, positioned on the seller of that code (and branch, when given).
    void carregarLista(const QString& codigo = QString(), const QString& filialCodigo = QString());
    int linhaAtual() const;
    // The boxes as a seller; nullopt (after the message) when a number is out of its range.
    std::optional<vendedores::Vendedor> lerCampos();
    void preencherCampos(const vendedores::Vendedor& v);
    void abrirPainel(bool alteracao);
    void fecharPainel();
    bool emInclusao() const;
    void aviso(const QString& texto, QChar tipo, QWidget* foco = nullptr);

    DataSet lista_;
    DataSetModel* modelo_;
    QString ordem_ = QStringLiteral("codigo");
    // The branch and code of the row an alteration loaded.
    QString filialAlterada_, codigoAlterado_;
    bool verificando_ = false;
    bool preenchendo_ = false;
};
