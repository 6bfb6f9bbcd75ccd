#pragma once
// "Fornecedores & Fabricantes": the supplier and manufacturer registers, doubling as the program's
// picker. A caller shows it modally (tab 0 suppliers, 1 manufacturers) and, after it closes, takes the
// current row of compras::ClientDataSetFor() (or ClientDataSetFab()) when that list is not empty:
// every way of closing leaves the row current at that moment as the answer.

#include "platform/ui/Form.h"
#include "purchasing/Parceiros.h"
#include "purchasing/screens/ListasCompras.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace report {
class TextReport;
}

class T_FrmFornecedores : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmFornecedores(QWidget* parent = nullptr);

    // State of the form.
    QString tabelacad; // "fornecedores", "fabricantes" or empty
    QString cnpjNovo;  // the CNPJ (digits) a new supplier starts with: the one the caller already has
    parceiros::Campo campoPesquisaFor = parceiros::Campo::Fantasia;
    QString mensagem;

    QTabWidget* PageControl1;
    // Suppliers tab
    QTableView* DBGrid1;
    QLabel* lblQtdFor;
    QLabel* lblCampoPesquisa;
    QLineEdit* txtbuscafor;
    QPushButton* SpeedButton1;
    QRadioButton* RadioGroup1[4]; // "Fantasia", "CNPJ", "Razão Social", "Código"
    QCheckBox* chkFornecedoresExcluidos;
    QPushButton *BitBtn1, *btAltFor, *BitBtn2, *btVerFor, *BitBtn3, *BitBtn4, *btExportarFor, *btnPedidos, *BitBtn8,
        *btFechar;
    // Manufacturers tab
    QTableView* DBGrid2;
    QLabel* lblQtdFab;
    QLineEdit* txtbuscafab;
    QPushButton* SpeedButton2;
    QCheckBox* chkFabricantesExcluidos;
    QPushButton *BitBtn12, *BitBtn18, *btExcluirFab, *btVerFab, *BitBtn16, *BitBtn5, *btExportaFab, *BitBtn14;
    // Data-entry panel
    QFrame* pnlCadastro;
    QLabel* lblTituloCadastro;
    QTabWidget* PageControl2;
    QLineEdit *txtrazaofor, *txtEmpresaFor, *maskCNPJ, *txtInsc, *maskCPF, *txtEndereco, *txtNumero, *txtBairro,
        *maskCEP;
    QComboBox *cboTipoEndereco, *cboTipoBairro, *txtCidade, *cboUF, *cboCategoria, *cboRetencao;
    QPushButton* BitBtn9; // CNPJ look-up
    QLineEdit *txtTel1, *txtTel2, *txtTel3, *txtFax1, *txtFax2, *txtFax3, *txtContato1, *txtContato2, *txtContato3,
        *txtEmail;
    QPlainTextEdit* memoObs;
    QTableView* gridDicionario;
    QPushButton *btConfirmaFor, *btAlterarFor, *btCancelaFor;

    // Handlers
    void BitBtn1Click();  // "&Novo" suppliers
    void BitBtn12Click(); // "&Novo" manufacturers
    void btConfirmaForClick();
    void btAltForClick();
    void BitBtn18Click();
    void btAlterarForClick();
    void btCancelaForClick();
    void BitBtn2Click();
    void btExcluirFabClick();
    void btExportarForClick();
    void btExportaFabClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn9Click();
    void BitBtn3Click(); // list reports
    void BitBtn16Click();
    void btVerForClick(); // detail sheets
    void btVerFabClick();
    // "E-&mail" of each tab: the e-mail form to the current row's address; "Pedidos de Compra": the
    // current supplier's latest orders (T_FrmFornecedoresPortas.cpp).
    void BitBtn4Click();
    void BitBtn5Click();
    void btnPedidosClick();

    // The reports as they are previewed (tests read their pages).
    report::TextReport relatorioLista(parceiros::Cadastro cad);
    report::TextReport relatorioDetalhe(parceiros::Cadastro cad);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    void montarListas();
    void montarPainel();
    parceiros::Cadastro cadastroAtual() const;
    DataSet& lista(parceiros::Cadastro cad);
    void mostrarLista(parceiros::Cadastro cad);
    void recarregar(parceiros::Cadastro cad);
    // Fills a list by a reading kept for the next opening (empty: the initial list) and shows it; the row
    // that was current stays current when it is still listed.
    void ler(parceiros::Cadastro cad, compras::LeituraLista leitura);
    void novo(parceiros::Cadastro cad);
    void abrirAlteracao(parceiros::Cadastro cad);
    void excluir(parceiros::Cadastro cad);
    void exportar(parceiros::Cadastro cad);
    void buscarDigitando(parceiros::Cadastro cad, bool soltando);
    // A search of a list, kept as the list's reading for the next opening.
    void buscar(parceiros::Cadastro cad, const parceiros::Busca& b);
    parceiros::Dados lerPainel() const;
    void limparPainel();
    bool checarCampoSaida(QWidget* campo);
    void ativarListas(bool ativas);
    // The entry panel takes the place of the lists while it is open, so the window fits the screen.
    void mostrarPainel(bool aberto);
    void aviso(const QString& t, QChar tipo);

    DataSetModel* modeloFor_;
    DataSetModel* modeloFab_;
    DataSetModel* modeloDic_;
    bool verificando_ = false;
};
