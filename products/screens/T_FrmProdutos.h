#pragma once
// The product register, which is also the one product picker of every other screen.
//
// As a picker (the default): create it with the caller as owner, optionally set `filtro` to
// FiltroInventario::Nenhum (use-and-consumption and fixed-asset items found too), or tick chkEstMin and
// call btFiltrarClick(), then showModal(). Only Enter on the grid or in the search box (or escolher())
// picks: the chosen product is then the one row of produtos::dados().ClientDataSetPrd1 (all columns of
// the register's branch) and produtoEscolhido() is true. Esc, "F&echar" or the close box pick nothing
// and leave ClientDataSetPrd1 empty. The simpler road is produtos::escolherProduto (SeletorProduto.h).
//
// As the register (main window, F2): set modoPesquisa to false; closing then loads nothing.

#include "platform/ui/Form.h"
#include "products/BuscaRapida.h"
#include "products/FiltroProdutos.h"
#include "products/Listagens.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class DataSetModel;
class PainelEtiquetas;
class PainelAcerto;
class PainelProvisorio;
class PainelTransferencia;
class PainelDiagnostico;
class PainelPreco;
class PainelPromocao;

class T_FrmProdutos : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmProdutos(QWidget* owner = nullptr);
    ~T_FrmProdutos() override;

    // --- State of the form ---
    produtos::FiltroInventario filtro = produtos::FiltroInventario::SemConsumo;
    QString guardaestoque;     // product table in force when the form was created; put back on closing
    bool filtroActive = false; // the list comes from the filter tab
    QString mar, nov, rot;     // filter options last used (marked, new-days, no-turnover days)
    bool modoPesquisa = true;  // picker: a pick loads ClientDataSetPrd1
    // The filter last run, for the actions on the filtered products.
    produtos::FiltroProdutos filtroAtual;

    // --- Operations other screens call ---
    void procura();
    void ContaItens();
    void btFiltrarClick();
    // Runs the list's statement again (after a product was added, changed or deleted) and shows it,
    // positioned on the given product, or on the selected one, when it is listed.
    void atualizarLista(const QString& codigo = QString());
    // Picks the grid's current row and closes (Enter).
    void escolher();
    bool produtoEscolhido() const { return escolhido_; }

    // What the filter tab's controls say, as a filter value.
    produtos::FiltroProdutos filtroDosControles() const;
    // The branch in the selector (first five characters), the logged-in branch when empty.
    QString filialSelecionada() const;

    // --- Components ---
    QLabel* lblTitulo;
    QLabel* Label43;
    QLabel* Label51;
    QLabel* lblFiltro;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;   // the grid's pop-up menu (right click on a row)
    QAction* Histrico1 = nullptr;          // its "&Histórico"
    QAction* Histricodecompras1 = nullptr; // its "&Histórico de compras"
    DataSetModel* modelo;
    QFrame* pnlControles;
    QTabWidget* PageControl1;
    QWidget* TabSheet3 = nullptr; // "&Opções": the product's own actions
    QWidget* TabSheet5 = nullptr; // "O&pções e ferramentas": tools, listings and price tables
    // Quick search
    QRadioButton* rbCodigo;
    QRadioButton* rbBarras;
    QRadioButton* rbDescricao;
    QButtonGroup* RadioGroup1;
    QLineEdit* txtBuscaRapida;
    QPushButton* btBuscar;
    QCheckBox* chkBuscaAut;
    QCheckBox* chkBuscaContida;
    QCheckBox* chkInativos;
    QSpinBox* txtLimite;
    QRadioButton* rdTodos;
    QRadioButton* rdServicos;
    QRadioButton* rdMateriaPrima;
    QRadioButton* rdConsumo;
    QButtonGroup* rdMostrar;
    QCheckBox* CheckBox2;
    QCheckBox* chkDestacar;
    // Filter
    QComboBox* cboSit;
    QComboBox* cboFab;
    QComboBox* cboForn;
    QComboBox* cboGrup;
    QComboBox* cboSubGrupos;
    QComboBox* cbofilial;
    QLineEdit* txtdesc;
    QComboBox* cboOrdem;
    QCheckBox* Chkqtd;
    QSpinBox* Rxqtd1;
    QSpinBox* RxQtd2;
    QCheckBox* Chknegativo;
    QCheckBox* chkRetidos;
    QCheckBox* chkRotatividade;
    QSpinBox* txtDiasSemR;
    QCheckBox* chkProdNovos;
    QSpinBox* txtDiasProdNov;
    QCheckBox* chkMarcados;
    QCheckBox* chkEstMin;
    QCheckBox* chkVencimento;
    QDateEdit* txtVencimento1;
    QDateEdit* txtVencimento2;
    QCheckBox* chkComissao;
    QComboBox* cbocomissao;
    QPushButton* btMaisFiltros;
    QFrame* pnlFiltro2;
    QPushButton* btFiltrar;
    // Controls
    QPushButton* btNovo;
    QPushButton* btAlterar;
    QPushButton* btExcluir;
    QPushButton* btVisual;
    QPushButton* btVerFoto;
    QPushButton* SpeedButton2;
    QPushButton* btcomposicao;
    QPushButton* btImprimir;
    QPushButton* btAjuda;
    QPushButton* btFechar;
    QPushButton* btMin;
    // Labels ("O&pções e ferramentas")
    QPushButton* btEtiquetas;
    PainelEtiquetas* pnlEtiquetas;
    // Stock actions (T_FrmProdutosEstoque.h)
    QPushButton* btBalanco;
    QPushButton* btAcerto;
    QPushButton* btHistorico = nullptr; // "&Histórico" of the tab "&Opções"
    QPushButton* btRegua = nullptr;     // "Ré&gua de Mov."
    QPushButton* bitprovisorio;
    QPushButton* BitBtn10; // "&Reter"
    QPushButton* btDiagnostico;
    // Lists, price tables and exports (T_FrmProdutosListagens.h)
    QMenu* menuImprimir = nullptr; // the drop-down of "&Imprimir"
    QPushButton* BitBtn14;         // "Exportar MGV&5"
    QPushButton* Button4;          // "Exportar para terminal de pesquisa"
    QPushButton* btExportaExcel;
    QPushButton* btTabelaPreco;
    QPushButton* BitBtn3; // "Listagem para pesquisa"
    QPushButton* btTabelaGrade;
    QPushButton* btTabelaAtacado;
    QCheckBox* chkcusto;
    QCheckBox* chklistpreco;
    QCheckBox* chklistqtd;
    QCheckBox* chkicms;
    QCheckBox* chkUsaTabela; // "Utilizar Tabela de juros": ticked when the branch has interest tables
    bool filtroFeito = false; // a filter or a special selection was run: the lists print its products
    std::vector<listagens::PlanoJuros> MatrizPrecos; // the interest plans of the last price table with interest
    PainelAcerto* pnlAcerto = nullptr;
    PainelProvisorio* pnlEstoqueProvisorio = nullptr;
    PainelTransferencia* Panel5 = nullptr;
    PainelDiagnostico* pnlDiagnostico = nullptr;
    // Prices (T_FrmProdutosPrecos.h)
    QPushButton* btAltPrc;  // "Alterar Preços ( F3 )"
    PainelPreco* pnlAltPreco = nullptr;
    PainelPromocao* Panel8 = nullptr; // promotions ("Colocar / Tirar produto em &Promoção")
    QPushButton* btnAjuste;           // "Ajuste em massa"
    QPushButton* btZUZuvudiri;        // "Loja virtual": the shopping-site menu
    bool CodigoVinculado = false; // "&Novo" creates a product linked to the selected one
    bool acerto = false;          // the stock panel was last opened as an adjustment
    bool balanco = false;         // the stock panel was last opened as a loose entry

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enterPressed(QWidget* focused) override;

private:
    void montarTela();
    QWidget* montarAbaPesquisa();
    QWidget* montarAbaFiltro();
    QWidget* montarAbaOpcoes();
    QWidget* montarAbaFerramentas();
    QGroupBox* montarControles();
    void ligarFiltro();
    void FormShow();
    void mostrarLista();
    void ajustarColunas();
    void preencherFiliais();
    void preencherListasFiltro();
    void preencherSubgrupos();
    void txtLimiteExit();
    void txtBuscaRapidaKeyUp();
    void moverNaGrade(int passo);
    void btMinClick();
    produtos::BuscaRapida buscaDosControles() const;
    void posicionarEm(const QString& codigo);
    int configInt(const QString& campo, int padrao) const;

    bool escolhido_ = false;
    QString buscado_; // the search box's text whose quick search filled the list shown

    bool filtradoAntesDeMostrar_ = false;
    bool mostrado_ = false;
    produtos::FiltroInventario filtroOriginal_ = produtos::FiltroInventario::SemConsumo;
    bool filtroGuardado_ = false;
};
