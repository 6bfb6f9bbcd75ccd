#pragma once
// The customer list ("Manutenção de Clientes"): the one list of customers, the maintenance screen of
// the main menu (F3) and the picker of every screen that needs a customer. Nine search modes over the
// quick-search tab, the automatic search following each key, the balances and observation of the
// current row, and the record opened new, for a change or to be looked at.
//
// The picker: sair = true, the list optionally preloaded (clientes::PreCarga), shown modally; Enter on
// the grid or in the search box chooses; Esc and "Fechar" close with the current row as well, and
// `escolheu()` tells the two apart.

#include "customers/Filtros.h"
#include "customers/Pesquisa.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QTime>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QMenu;
class QSpinBox;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ModeloListaClientes;

class T_FrmClientes : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmClientes(QWidget* parent = nullptr);

    // Fields of the list.
    bool sair = false;    // picker: Enter in the search box closes the list
    bool alterar = false; // the record opened by "&Alterar" may be changed
    qint64 codcli = 0;    // the customer last opened for a change
    QString cpf, cnpj;    // his stored CPF and CNPJ
    QString TipoFiltro = QStringLiteral("nenhum");
    QString mensagem;
    // The filters (tab "Filtragem", "SPC / Cobrança" and the relationship filter).
    QString ordem;
    std::optional<clientes::CondicaoExtra> SQLOutrasFiltragens; // applies to one run of "&Filtrar"
    bool parcelaSPC = false;
    bool FiltragemPar = false;
    // The last filter run in this list, which the printed list, the letters and the labels select with
    // (empty until a filter ran); MemoSql shows it as text.
    std::optional<clientes::FiltroClientes> filtroAtual;
    QPlainTextEdit* MemoSql;

    // Components.
    QLabel* Label3;  // "Clientes: n"
    QLabel* Label31; // "pesquisado em: ..."
    QTableView* DBGrid1;
    QTabWidget* MenuCli;
    QButtonGroup* RadioGroup1;
    QList<QRadioButton*> modos;
    QLineEdit* txtpesquisa;
    QPushButton* btBusca;
    QCheckBox* chkBuscaAut;
    QCheckBox* chkfilial;
    QCheckBox* chkDesativados;
    QCheckBox* chkFantasia;
    QCheckBox* chkDestacar;
    QComboBox* cboFilial;
    QLabel *lblcredito, *lbldebito, *lblsaldo, *lblCH, *lblsaldototal, *lblAV;
    QPlainTextEdit* MemObscli;
    QPushButton* Bitcadastrar;  // "&Novo"
    QPushButton* BitAlterar;    // "&Alterar"
    QPushButton* BitExcluir;    // "E&xcluir" (later)
    QPushButton* bitExtrato;    // "&Débitos": the customer's credit statement
    QPushButton* bitcontratos;  // "Con&tratos"
    QPushButton* BitVisualizar; // "&Visualizar"
    QPushButton* btMostraFoto;  // "Mostrar Foto"
    QPushButton* BitRenovar;    // "Renovar cadastro"
    QPushButton* btFechar;      // "Fechar"
    QPushButton* btRelac;       // "Empresa/Cliente" (PopRelac)
    QPushButton* btlancar;      // "Financiamentos" (MenFinanc)
    QPushButton* btImprimir;    // "Im&p. Listagem"
    QPushButton* BitDependentes;
    QPushButton* BitBtn7;       // "Documentos Pa&gos"
    QMenu* PopupMenu1;
    QMenu* PopRelac;
    QMenu* MenFinanc;
    QAction* acMarcar;          // "&1 -Marcar   -   F2"
    QAction* acVerMarcados;     // "&3 - Exibir todos marcados"

    // Tab "Filtragem".
    QButtonGroup* rdTipo;
    QList<QRadioButton*> tipos;
    QDateEdit *dataI, *dataF;
    QLabel *lblInicio, *lblFim, *lblDias;
    QSpinBox *txtDias, *txtcarta, *txtultcarta;
    QCheckBox *chkinadimplente, *chkpre, *ChkConjuge, *chkMarca;
    QComboBox *cboSit, *TxtEstado, *txtCidade, *cbotipo;
    QLineEdit *txtbairro, *txtSalario;
    QButtonGroup* rgordem;
    QPushButton *btFiltrar, *BitBtn11, *RxSpeedButton2;
    QGroupBox* panelOutras;
    QComboBox *cbocampo1, *cbocondicao;
    QLineEdit* txtvalor;
    // Tab "SPC / Cobrança".
    QSpinBox* rxDiasSPC;
    QComboBox* cboFiltroSPC;
    QPushButton *btnFiltrar, *btnTodosSPC, *btnMarcar;
    QFrame* pnlSPC;
    // Tab "Ferramentas" and "&Estatísticas".
    QPushButton *btExportaExcel, *btMala, *btEiquetas, *btSenha, *btgerador, *btSac, *btGraficos, *btEditarObs;
    QPushButton *BitCredito, *BitNao;
    // Panels over the grid.
    QGroupBox* Panel3;
    QLineEdit* txtCrdProvisorio;
    QLabel* Label7;
    QPushButton* BitOKCr;
    QGroupBox* pnlDataCobranca;
    QLabel* Label9;
    QDateEdit* DataCobranca;
    QGroupBox* Panel5;
    QLabel* Label10;
    QPlainTextEdit* Memo1;
    QGroupBox* pnlsenha;
    QLabel* Label23;
    QLineEdit* txtsenha;
    QPushButton* bitconfirmasenha;

    // Where the spreadsheet is saved (tests answer it); empty: the operator chooses.
    std::function<QString()> arquivoPlanilha;
    // Opens the saved spreadsheet (tests replace it); empty: the desktop's default application.
    std::function<void(const QString&)> abrirPlanilha;

    // Search of the quick-search tab.
    void Procura();
    clientes::ModoPesquisa modo() const;
    // The picker's preload, before the list is shown.
    void preCarregar(const clientes::PreCarga& p);
    // Whether the operator chose (Enter), as opposed to closing.
    bool escolheu() const { return escolheu_; }
    // The current list row (-1 when the list is empty).
    int linhaAtual() const;
    // The full row of the current customer, loaded when the list closes (empty when none).
    DataSet clienteEscolhido() const { return escolhido_; }

    void BitcadastrarClick();
    void BitAlterarClick();
    void BitVisualizarClick();
    void btMostraFotoClick();
    void BitRenovarClick();
    void mostrarObservacao();

    // Filters, marks and listings.
    void rdTipoClick();
    void txtDiasChange();
    void cboFilialEnter();
    void cboSitEnter();
    void txtCidadeEnter();
    void cbotipoEnter();
    void btFiltrarClick();
    void BitBtn11Click();
    void btnfiltraroutrasClick();
    void btnFiltrarClick();
    void btnTodosSPCClick();
    void btnMarcarClick();
    void btMarcarCliClick();
    void DesmarcarTodos1Click();
    void btVerMarcadosClick();
    void ImpCli();
    void btExportaExcelClick();
    // The form letters for the customers of the last filter.
    void btMalaClick();
    // Labels and envelopes: the window as the button opens it, or preset on envelopes for the current
    // customer (the pop-up's "Imprimir envelope").
    void btEiquetasClick();
    void abrirEtiquetas(bool envelopes, bool umCliente);
    void RxSpeedButton2Click();
    // The printed list of customers (every column of clientes), as the preview shows it.
    static report::TextReport listagemClientes(const DataSet& rows, bool enderecos, const QString& fantasia,
                                               const QString& operador, const QDate& data, const QTime& hora);
    // The filter as the tab's criteria stand.
    clientes::FiltroClientes filtroDaTela() const;
    // Runs a filter and shows its rows, count and time; false when it failed (message shown).
    bool aplicarFiltro(const clientes::FiltroClientes& f);
    // Shows rows chosen elsewhere (the relationship filter) with their count text.
    void mostrarSelecao(DataSet rows, const QString& contagem);

    // Actions on one customer.
    void BitExcluirClick();
    void Desativarocliente1Click();
    void BitCreditoClick();
    void BitOKCrClick();
    void BitNaoClick();
    void BitBtn5Click();
    void btEditarObsClick();
    void BitBtn13Click();
    void Button1Click();
    void bitconfirmasenhaClick();
    void VerCheques1Click();
    void Verchequesdevolvidos1Click();
    void VerHaver1Click();
    void CredirioVenda1Click();        // "&Crediário Venda (Financiamentos - Produtos)", F7
    void Financiamentos1Click();       // "&Emprestimos em Dinheiro"
    void EmprstimosemCheques1Click();  // "Empréstimos em Cheques"
    void CompradeTtulos1Click();       // "Troca de Cheques (Factoring)"
    void LanarHaver1Click();
    void BitDependentesClick();
    void EnviarEmail1Click();
    void Produtosdoclienteaguardandoretirada1Click();
    // "&SAC ", the pop-up's "&8 - SAC ..." and "Contacto para Agenda": the service calls of the row's
    // customer nobody has answered, his name in a new call (every open call when the list is empty).
    void BitBtn3Click();
    // "Documentos Pa&gos": the customer's paid instalments, with the right to see his movement.
    void BitBtn7Click();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void mostrarLista(DataSet rows);
    // Runs a statement of the list's rows and shows them, both kept for the next list; false (the
    // error shown, the list as it was) when the database failed.
    bool carregarLista(const clientes::Consulta& q);
    void AtualizarSaldos();
    void linhaMudou();
    void semCliente();
    void bitExtratoClick();
    void btgeradorClick();    // "Gerador de &Débitos"
    void bitcontratosClick(); // "Con&tratos": the contract of the current customer, no document
    void escolher();
    // Opens the record (Edit, or View when `visualizar`); `pedirDireito` asks for clialterarcad.
    void abrirRegistro(bool pedirDireito);
    // Reads one list row again from the database (after the record closed).
    void atualizarLinha(int linha, qint64 codigo);
    // The tabs of filters, tools and collection, the menus and the panels (their own files).
    QWidget* criarAbaFiltragem();
    QWidget* criarAbaSpc();
    QWidget* criarAbaFerramentas();
    void criarMenus();
    void criarPaineis();
    // A panel over the grid: the rest of the list disabled while it is open (the password panel
    // disables the grid only).
    void abrirPainel(QWidget* painel, QWidget* foco, bool soGrade = false);
    void fecharPainel(QWidget* painel);
    // The current customer's code and name, or false after the no-customer reaction.
    bool clienteAtual(qint64& codigo, QString& nome, const QString& semClienteTexto = QString());
    // The current customer's record read again from the database and kept as the open customer, or
    // false when there is none (after the no-customer reaction) or it could not be read.
    bool clienteLido(qint64& codigo, QString& nome, DataSet& cliente, const QString& semClienteTexto = QString());
    // The right of a financing entry (its refusal in the kind given) and the customer's row read again.
    bool abrirFinanciamento(const char* direito, QChar tipo, DataSet& cliente);
    // Writes a panel's value for the open customer, reads the record again and closes the panel.
    void gravarClienteAberto(QWidget* painel, const std::function<void(qint64 codigo)>& gravar);
    QString campoAtual(const char* campo) const;
    void removerLinha(int linha);
    // The buttons the operator's rights switch off.
    void aplicarDireitosDosBotoes();

    ModeloListaClientes* modelo_;
    bool escolheu_ = false;
    DataSet escolhido_;
};
