#pragma once
// "Contas a Pagar": the payables by period, state, group, branch, sector, sub-sector and creditor, the
// running totals (hidden and shown again with a manager's release), the marks of this workstation,
// the paper-in-hand flag, and the entry and sectors windows. Every road opens it through abrir(),
// which asks the operator's outcontpag right.

#include "payables/ContasPagar.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace payables_telas {
struct TelaContas;
class ModeloContas;
class PainelAlteracao;
class PainelQuitacao;
} // namespace payables_telas

class T_frmContasaPagar : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmContasaPagar(QWidget* parent = nullptr);

    // Opens the window modally when the operator holds outcontpag; a customer code lists that
    // customer's open credits ("Ver Haver").
    static void abrir(QWidget* parent, qint64 codigoClienteHaver = 0);

    Currency TotalMarcados;
    QString TipoRel;
    qint64 codigoClienteHaver = 0; // the customer whose credits "Todos haver de cliente" lists; 0: all
    bool ordem_empresa = false;
    QString mensagem;

    QLabel* lblTipoRel;
    QTableView* DBGrid1;
    QFrame* pnlTop;
    QLabel *Label4, *Label1, *Label2, *Label41;
    QLabel *txtTotalGeral, *txtTotalPeriodo, *txtTotalAtraso, *txtTotalMarcado;
    QCheckBox* RxSwitch1; // ticked: the four amounts hidden
    QFrame* pnlBarra;
    QPushButton *btImprimir, *btFerramentas, *btCancelar, *btQuitar, *btEstornar, *btIncluir, *btAlterar, *BitBtn4,
        *btsair, *btMinimizar;
    QMenu* PopupMenu2;
    QTabWidget* PageControl1;
    QLineEdit* txtDoc;
    QPushButton *BitBtn3, *btMarca, *btMarcaTodos, *btDesmarcaTodos, *btRecebida, *btMostrarTodas;
    QComboBox* cbofornecedor;
    QComboBox *cboFilial, *cboSitDoc, *cboGrupo, *cbosetor, *cboSubSetor, *cboFiltroEmp;
    QPushButton* btProcuraForn;
    QDateEdit *dataI, *dataF;
    QRadioButton *rbPagamento, *rbVencimento, *rbLancamento, *rbDocumento; // radioordem
    QPushButton* btConsultaDia;
    QCheckBox* chkHaver;
    QPushButton *btFiltraTodos, *btFiltraMarcados, *btFiltraNaoRecebidos;

    void FormShow();
    void btConsultaDiaClick();
    void SomarContasaPagar();
    void btMarcaClick();
    void btMarcaTodosClick();
    void btDesmarcaTodosClick();
    void recebida();
    void btFiltraTodosClick();
    void btFiltraMarcadosClick();
    void btFiltraNaoRecebidosClick();
    void BitBtn3Click();
    void txtDocKeyUp();
    void btIncluirClick();
    void BitBtn4Click();
    void btProcuraFornClick();
    void RxSwitch1On();
    void RxSwitch1Off();
    void btMinimizarClick();
    void verHistorico();
    void cboFilialEnter();
    void cboGrupoEnter();
    void cbosetorEnter();
    void cboSubSetorEnter();
    void ordenarPor(int coluna);

    // Payment, reversal and cancellation (T_frmContasaPagarQuitacao.cpp).
    payables_telas::PainelQuitacao* pnlQuitacao = nullptr;
    void btQuitarClick();
    void confirmarQuitacao(); // the panel's "Confirma quitação"
    void btEstornarClick();
    void btExcluirClick();

    // The alteration panel (T_frmContasaPagarAlteracao.cpp).
    payables_telas::PainelAlteracao* pnlAltDoc = nullptr;
    void btAlterarClick();
    void btconfAltClick();
    void btFecharClick();

    // The print menu and the spreadsheet export (T_frmContasaPagarImpressao.cpp).
    QMenu* PopupMenu1 = nullptr;
    QAction *SolicitaodePagamento1 = nullptr, *RecibodePagamento1 = nullptr, *MenuItem13 = nullptr;
    QLabel* pnlAguarde = nullptr; // "Por favor, Aguarde..."
    void Ralatrio1Click();
    void ListagemSimples1Click();
    void ListagemSimplescomsubtotal1Click();
    void PrevisodeDespesas1Click();
    void SolicitaodePagamento1Click();
    void RecibodePagamento1Click();
    void Listagempordia1Click();
    void ReciboCheque1Click();
    void Listagemdeduplicataspagascomcheque1Click();
    void MenuItem13Click();

    // The rows on screen and the current one (-1 when none).
    const DataSet& linhas() const;
    int linhaAtual() const;
    void selecionar(int linha);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ligarCorrecoes();
    void ligarAlteracao();
    void ligarImpressao();
    payables_telas::TelaContas telaContas() const;
    QString filialEscolhida() const;
    void mostrarLinhas(const DataSet& linhas, qint64 manterCodigo = 0);
    void mostrarMarcado();
    QString filialDoFiltro() const;
    QString grupoDoFiltro() const;
    QString empresaPesquisa() const;
    // Fills both creditor lists ("Empresa :" and the filter's) with every supplier, keeping what the
    // boxes show when asked (else "TODAS" / "TODOS").
    void recarregarFornecedores(bool manterTexto);
    void aviso(const QString& texto, QChar tipo = QLatin1Char('I'));
    template <class F>
    void executar(F&& f);

    payables_telas::ModeloContas* modelo_;
    bool totaisOcultos_ = false;
};
