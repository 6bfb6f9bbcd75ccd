/*
 * Builds a form with two list tabs, suppliers and manufacturers, and one registration panel that
 * serves both and takes the place of the lists while it is open. The rows live in the data sets
 * that the compras functions return; the grids show them through models, and moving in a grid
 * moves the current row of its data set. The text in tabelacad decides which of the two registers
 * the shared panel works on, with suppliers as the fallback. The lists must be built before the
 * panel, because building the panel ends by switching between the two.
 */
#include "purchasing/screens/T_FrmFornecedores.h"
#include "platform/ui/CampoMaiusculo.h"
#include "purchasing/screens/MenuCompras.h"

#include "core/DataModules.h"
#include "core/ReferenciasLocais.h"
#include "platform/ui/ErroAplicacao.h"
#include "purchasing/Dicionario.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/screens/ListasCompras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using parceiros::Cadastro;

namespace tela_fornecedores {

// The layout only places the button; pai is its parent and owns it. Buttons appear in the order of
// the calls.
QPushButton* botao(const QString& legenda, QWidget* pai, QLayout* linha)
{
    auto* b = new QPushButton(legenda, pai);
    linha->addWidget(b);
    return b;
}

// Capitals are the default; a field that must keep its case passes false, as the e-mail does.
// tamanho limits what can be typed, in characters.
QLineEdit* texto(QWidget* pai, const char* nome, int tamanho, bool maiuscula = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    if (maiuscula)
        ui::campoMaiusculo(e);
    return e;
}

QLineEdit* mascara(QWidget* pai, const char* nome, const QString& m)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The part after the semicolon makes the underscore the mark for a position not yet filled.
    // QLineEdit::text leaves those marks out but keeps the separators, so an untouched CNPJ field
    // reads as "../-" and not as an empty text.
    e->setInputMask(m + QStringLiteral(";_"));
    return e;
}

// With editavel false the user can only pick from the list. NoInsert keeps a typed text from
// becoming a new entry of the list.
QComboBox* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace tela_fornecedores
using namespace tela_fornecedores;

// The order matters: montarPainel creates pnlCadastro and calls mostrarPainel, which touches
// PageControl1, so the tabs must exist before it and the panel can join the layout only after it.
// The stretches 1 and 2 do not compete for height, since only one of the two widgets is visible at
// a time.
T_FrmFornecedores::T_FrmFornecedores(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_FrmFornecedores"));
    setWindowTitle(QStringLiteral("Fornecedores & Fabricantes"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Manutenção de Fornecedores e Fabricantes"), this));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    montarListas();
    montarPainel();
    raiz->addWidget(pnlCadastro, 2);
}

// Builds both tabs the same way, a grid with its model, a count, a quick search and a row of
// buttons, and makes the connections at the end, when every widget they name exists. It fills no
// rows; the reading starts in primeiraExibicao.
void T_FrmFornecedores::montarListas()
{
    using C = DataSetModel::Column;
    // Suppliers
    auto* abaFor = new QWidget(PageControl1);
    auto* lf = new QVBoxLayout(abaFor);
    DBGrid1 = new QTableView(abaFor);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::setupGrid(DBGrid1);
    modeloFor_ = new DataSetModel(this);
    modeloFor_->setColumns(
        {C{QStringLiteral("codigo"), QStringLiteral("Cód")},
         C{QStringLiteral("empresa"), QStringLiteral("Nome Fantasia")},
         C{QStringLiteral("razaosocial"), QStringLiteral("Razão Social")},
         C{QStringLiteral("situacao"), QStringLiteral("Situação")},
         C{QStringLiteral("telefone"), QStringLiteral("Telefone")}, C{QStringLiteral("fax"), QStringLiteral("Fax")},
         C{QStringLiteral("contato1"), QStringLiteral("Contacto")},
         C{QStringLiteral("cidade"), QStringLiteral("Cidade")},
         C{QStringLiteral("endereco"), QStringLiteral("Endereço")}, C{QStringLiteral("estado"), QStringLiteral("UF")}});
    DBGrid1->setModel(modeloFor_);
    lf->addWidget(DBGrid1, 1);
    // Left empty here; primeiraExibicao writes the number of suppliers in it.
    lblQtdFor = new QLabel(abaFor);
    lf->addWidget(lblQtdFor);
    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa rápida de fornecedor"), abaFor);
    auto* lp = new QHBoxLayout(pesquisa);
    // Starts with the same field as the radio button ticked below and as the value
    // primeiraExibicao gives campoPesquisaFor. The three have to agree, or the label would name a
    // field other than the one searched.
    lblCampoPesquisa = new QLabel(parceiros::rotulo(parceiros::Campo::Fantasia), pesquisa);
    lp->addWidget(lblCampoPesquisa);
    txtbuscafor = texto(pesquisa, "txtbuscafor", 50);
    lp->addWidget(txtbuscafor, 1);
    SpeedButton1 = botao(QStringLiteral("Pesquisar"), pesquisa, lp);
    // Without focus of its own, the button leaves the cursor in the search text when it is
    // clicked.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto* campos = new QGroupBox(QStringLiteral("campos para pesquisa"), pesquisa);
    auto* lc = new QHBoxLayout(campos);
    // The position in this list is converted straight to parceiros::Campo, so the order must
    // follow that enumeration: the second button, index 1, gives Campo(1). A new field has to be
    // added in the same place in both, and the loop's limit raised.
    const QString nomesCampos[] = {QStringLiteral("Fantasia"), QStringLiteral("CNPJ"), QStringLiteral("Razão Social"),
                                   QStringLiteral("Código")};
    for (int i = 0; i < 4; ++i) {
        RadioGroup1[i] = new QRadioButton(nomesCampos[i], campos);
        lc->addWidget(RadioGroup1[i]);
        // i is captured by value because the loop variable is gone by the time of the click.
        // Selecting the old text lets the next search be typed over it.
        connect(RadioGroup1[i], &QRadioButton::clicked, this, [this, i] {
            campoPesquisaFor = parceiros::Campo(i);
            lblCampoPesquisa->setText(parceiros::rotulo(campoPesquisaFor));
            txtbuscafor->setFocus();
            txtbuscafor->selectAll();
        });
    }
    // setChecked does not emit clicked, so the handler above does not run here and
    // campoPesquisaFor is not set by this line.
    RadioGroup1[0]->setChecked(true);
    lp->addWidget(campos);
    lf->addWidget(pesquisa);
    chkFornecedoresExcluidos = new QCheckBox(QStringLiteral("Mostrar fornecedores  excluídos"), abaFor);
    lf->addWidget(chkFornecedoresExcluidos);
    auto* bf = new QHBoxLayout;
    BitBtn1 = botao(QStringLiteral("&Novo"), abaFor, bf);
    btAltFor = botao(QStringLiteral("&Alterar"), abaFor, bf);
    BitBtn2 = botao(QStringLiteral("E&xcluir"), abaFor, bf);
    btVerFor = botao(QStringLiteral("&Visualizar"), abaFor, bf);
    BitBtn3 = botao(QStringLiteral("Im&primir"), abaFor, bf);
    BitBtn4 = botao(QStringLiteral("E-&mail"), abaFor, bf);
    btExportarFor = botao(QStringLiteral("Exportar para fabricantes"), abaFor, bf);
    btnPedidos = botao(QStringLiteral("Pedidos de Compra"), abaFor, bf);
    BitBtn8 = botao(QStringLiteral("&Cotação Preços"), abaFor, bf);
    btFechar = botao(QStringLiteral("&Fechar"), abaFor, bf);
    connect(BitBtn8, &QPushButton::clicked, this, [this] { compras::abrirPesquisaPreco(this); });
    lf->addLayout(bf);
    PageControl1->addTab(abaFor, QStringLiteral("&Fornecedores"));

    // Manufacturers
    auto* abaFab = new QWidget(PageControl1);
    auto* lb = new QVBoxLayout(abaFab);
    DBGrid2 = new QTableView(abaFab);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    ui::setupGrid(DBGrid2);
    // This list has no situacao or codigo column, unlike that of the suppliers, and each model is
    // tied to its own grid.
    modeloFab_ = new DataSetModel(this);
    modeloFab_->setColumns({C{QStringLiteral("empresa"), QStringLiteral("Nome Fantasia")},
                            C{QStringLiteral("razaosocial"), QStringLiteral("Razão Social")},
                            C{QStringLiteral("telefone"), QStringLiteral("Telefone")},
                            C{QStringLiteral("fax"), QStringLiteral("Fax")},
                            C{QStringLiteral("contato1"), QStringLiteral("Contacto")}});
    DBGrid2->setModel(modeloFab_);
    lb->addWidget(DBGrid2, 1);
    lblQtdFab = new QLabel(abaFab);
    lb->addWidget(lblQtdFab);
    auto* pesqFab = new QGroupBox(QStringLiteral("Pesquisa rápida de fabricantes"), abaFab);
    auto* lpf = new QHBoxLayout(pesqFab);
    txtbuscafab = texto(pesqFab, "txtbuscafab", 50);
    lpf->addWidget(txtbuscafab, 1);
    SpeedButton2 = botao(QStringLiteral("Pesquisar"), pesqFab, lpf);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    lb->addWidget(pesqFab);
    chkFabricantesExcluidos = new QCheckBox(QStringLiteral("Mostrar fabricantes excluídos"), abaFab);
    lb->addWidget(chkFabricantesExcluidos);
    auto* bb = new QHBoxLayout;
    BitBtn12 = botao(QStringLiteral("&Novo"), abaFab, bb);
    BitBtn18 = botao(QStringLiteral("&Alterar"), abaFab, bb);
    btExcluirFab = botao(QStringLiteral("E&xcluir"), abaFab, bb);
    btVerFab = botao(QStringLiteral("&Visualizar"), abaFab, bb);
    BitBtn16 = botao(QStringLiteral("Im&primir"), abaFab, bb);
    BitBtn5 = botao(QStringLiteral("E-&mail"), abaFab, bb);
    btExportaFab = botao(QStringLiteral("Exportar para fornecedores"), abaFab, bb);
    BitBtn14 = botao(QStringLiteral("&Fechar"), abaFab, bb);
    lb->addLayout(bb);
    PageControl1->addTab(abaFab, QStringLiteral("Fa&bricantes"));

    // The form sees the events of both grids before the grids do, through its eventFilter.
    for (QTableView* g : {DBGrid1, DBGrid2}) {
        g->installEventFilter(this);
        // A double click picks the row.
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    }
    // The search fields go through the same filter, so one place can treat the keys of fields and
    // grids.
    for (QLineEdit* e : {txtbuscafor, txtbuscafab})
        e->installEventFilter(this);
    // Keeps the data set's current row in step with the grid, so that code reading the data set
    // works on the row the user sees. It has to come after setModel, since a view has no selection
    // model before that. When the grid has no current index, the row passed on is -1.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) { compras::ClientDataSetFor().setCurrentRow(i.row()); });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) { compras::ClientDataSetFab().setCurrentRow(i.row()); });

    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn1Click);
    connect(BitBtn12, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn12Click);
    connect(btAltFor, &QPushButton::clicked, this, &T_FrmFornecedores::btAltForClick);
    connect(BitBtn18, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn18Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn2Click);
    connect(btExcluirFab, &QPushButton::clicked, this, &T_FrmFornecedores::btExcluirFabClick);
    connect(btExportarFor, &QPushButton::clicked, this, &T_FrmFornecedores::btExportarForClick);
    connect(btExportaFab, &QPushButton::clicked, this, &T_FrmFornecedores::btExportaFabClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_FrmFornecedores::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmFornecedores::SpeedButton2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn3Click);
    connect(BitBtn16, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn16Click);
    connect(btVerFor, &QPushButton::clicked, this, &T_FrmFornecedores::btVerForClick);
    connect(btVerFab, &QPushButton::clicked, this, &T_FrmFornecedores::btVerFabClick);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn5Click);
    connect(btnPedidos, &QPushButton::clicked, this, &T_FrmFornecedores::btnPedidosClick);
    // Both Close buttons end the form with accept, the same call a double click on a row makes.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn14, &QPushButton::clicked, this, &QDialog::accept);
}

// Builds the one panel used for suppliers and manufacturers alike, with four tabs and the
// confirming buttons below. It creates pnlCadastro itself and leaves it hidden, with the lists on
// view.
void T_FrmFornecedores::montarPainel()
{
    pnlCadastro = new QFrame(this);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QVBoxLayout(pnlCadastro);
    lblTituloCadastro = new QLabel(pnlCadastro);
    lp->addWidget(lblTituloCadastro);
    PageControl2 = new QTabWidget(pnlCadastro);
    lp->addWidget(PageControl2, 1);

    auto* aba1 = new QWidget(PageControl2);
    auto* g = new QGridLayout(aba1);
    txtrazaofor = texto(aba1, "txtrazaofor", 50);
    txtEmpresaFor = texto(aba1, "txtEmpresaFor", 30);
    maskCNPJ = mascara(aba1, "maskCNPJ", QStringLiteral("99.999.999/9999-99"));
    txtInsc = texto(aba1, "txtInsc", 20);
    maskCPF = mascara(aba1, "maskCPF", QStringLiteral("999.999.999/99"));
    txtEndereco = texto(aba1, "txtEndereco", 50);
    txtNumero = texto(aba1, "txtNumero", 8);
    cboTipoEndereco = combo(aba1, "cboTipoEndereco");
    cboTipoBairro = combo(aba1, "cboTipoBairro");
    txtBairro = texto(aba1, "txtBairro", 20);
    txtCidade = combo(aba1, "txtCidade");
    cboUF = combo(aba1, "cboUF");
    maskCEP = mascara(aba1, "maskCEP", QStringLiteral("99.999-999"));
    BitBtn9 = new QPushButton(QStringLiteral("Consultar CNPJ"), aba1);
    BitBtn9->setFocusPolicy(Qt::NoFocus);
    // The order here is the order on screen, left to right and then down, as the loop below places
    // two fields in each row.
    const std::pair<QString, QWidget*> linhas1[] = {{QStringLiteral("Razão Social"), txtrazaofor},
                                                    {QStringLiteral("Fantasia"), txtEmpresaFor},
                                                    {QStringLiteral("CNPJ"), maskCNPJ},
                                                    {QStringLiteral("Inscrição"), txtInsc},
                                                    {QStringLiteral("CPF"), maskCPF},
                                                    {QStringLiteral("Endereço"), txtEndereco},
                                                    {QStringLiteral("Número"), txtNumero},
                                                    {QStringLiteral("Tipo End."), cboTipoEndereco},
                                                    {QStringLiteral("Tipo Bairro"), cboTipoBairro},
                                                    {QStringLiteral("Bairro"), txtBairro},
                                                    {QStringLiteral("Cidade"), txtCidade},
                                                    {QStringLiteral("UF"), cboUF},
                                                    {QStringLiteral("CEP"), maskCEP}};
    int l = 0;
    for (const auto& [rot, w] : linhas1) {
        // Each pair takes two columns, label and field. For l = 5, Endereço, that is row 2, with
        // the label in column 2 and the field in column 3. The thirteenth, CEP, has l = 12 and
        // stands alone in row 6.
        g->addWidget(new QLabel(rot, aba1), l / 2, (l % 2) * 2);
        g->addWidget(w, l / 2, (l % 2) * 2 + 1);
        ++l;
    }
    // Column 4 is the first one free to the right of the two pairs.
    g->addWidget(BitBtn9, 2, 4);
    auto* fiscal = new QGroupBox(QStringLiteral("Informações fiscais"), aba1);
    auto* ff = new QFormLayout(fiscal);
    // Both fiscal combos are closed lists, so only the values given by parceiros can be chosen.
    cboCategoria = combo(fiscal, "cboCategoria", false);
    cboCategoria->addItems(parceiros::categorias());
    cboRetencao = combo(fiscal, "cboRetencao", false);
    cboRetencao->addItems(parceiros::retencoes());
    ff->addRow(QStringLiteral("Categoria"), cboCategoria);
    ff->addRow(QStringLiteral("Retenção"), cboRetencao);
    // Row 7 is the first below the thirteen fields, and the group spans all five columns. Two more
    // fields in the list would reach this row, so it would have to move down.
    g->addWidget(fiscal, 7, 0, 1, 5);
    PageControl2->addTab(aba1, QStringLiteral("Dados cadastrais"));

    auto* aba2 = new QWidget(PageControl2);
    auto* f2 = new QFormLayout(aba2);
    const QString fone = QStringLiteral("(999)9999-9999");
    txtTel1 = mascara(aba2, "txtTel1", fone);
    txtTel2 = mascara(aba2, "txtTel2", fone);
    txtTel3 = mascara(aba2, "txtTel3", fone);
    txtFax1 = mascara(aba2, "txtFax1", fone);
    txtFax2 = mascara(aba2, "txtFax2", fone);
    txtFax3 = mascara(aba2, "txtFax3", fone);
    f2->addRow(QStringLiteral("Telefone1"), txtTel1);
    f2->addRow(QStringLiteral("Telefone2"), txtTel2);
    f2->addRow(QStringLiteral("Telefone3"), txtTel3);
    f2->addRow(QStringLiteral("Fax1"), txtFax1);
    f2->addRow(QStringLiteral("Fax2"), txtFax2);
    f2->addRow(QStringLiteral("Fax3"), txtFax3);
    PageControl2->addTab(aba2, QStringLiteral("Telefones"));

    auto* aba3 = new QWidget(PageControl2);
    auto* f3 = new QFormLayout(aba3);
    txtContato1 = texto(aba3, "txtContato1", 25);
    txtContato2 = texto(aba3, "txtContato2", 25);
    txtContato3 = texto(aba3, "txtContato3", 25);
    // The final false keeps the capitals rule off this field, which the next connection turns to
    // lower case.
    txtEmail = texto(aba3, "txtEmail", 50, false);
    // textEdited comes only from the user's typing, so the setText inside does not call this
    // again, and an address set by code is left as it is. setText also moves the cursor to the
    // end, so the text is rewritten only when it really holds a capital.
    connect(txtEmail, &QLineEdit::textEdited, txtEmail, [this](const QString& t) {
        if (t != t.toLower())
            txtEmail->setText(t.toLower());
    });
    memoObs = new QPlainTextEdit(aba3);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    f3->addRow(QStringLiteral("Contacto1"), txtContato1);
    f3->addRow(QStringLiteral("Contacto2"), txtContato2);
    f3->addRow(QStringLiteral("Contacto3"), txtContato3);
    f3->addRow(QStringLiteral("E-mail"), txtEmail);
    f3->addRow(QStringLiteral("Observação"), memoObs);
    PageControl2->addTab(aba3, QStringLiteral("Contatos"));

    auto* aba4 = new QWidget(PageControl2);
    auto* l4 = new QVBoxLayout(aba4);
    l4->addWidget(new QLabel(QStringLiteral("Produtos do dicionário de códigos deste fornecedor"), aba4));
    gridDicionario = new QTableView(aba4);
    ui::setupGrid(gridDicionario);
    modeloDic_ = new DataSetModel(this);
    modeloDic_->setColumns({DataSetModel::Column{QStringLiteral("codigo"), QStringLiteral("codigo")},
                            DataSetModel::Column{QStringLiteral("descricao"), QStringLiteral("descricao")}});
    gridDicionario->setModel(modeloDic_);
    l4->addWidget(gridDicionario);
    PageControl2->addTab(aba4, QStringLiteral("Produtos"));
    // The dictionary rows of the supplier under the list's cursor, read each time the tab is shown.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this, aba4](int i) {
        // The page is recognised by its widget and not by a fixed index, so the tabs can be
        // reordered freely. For the other tabs nothing is read from the database.
        if (PageControl2->widget(i) != aba4)
            return;
        const DataSet& l = lista(cadastroAtual());
        // The current row is brought inside the list before it is used: with ten records, -1
        // becomes 0 and 12 becomes 9. An empty list gives -1, and the query then gets an empty
        // name.
        const int r = l.isEmpty() ? -1 : qBound(0, l.currentRow(), l.recordCount() - 1);
        const QString empresa = r < 0 ? QString() : l.field(r, QStringLiteral("empresa")).asString();
        // The dictionary is looked up by the supplier's empresa text and not by its code.
        ui::comErroMostrado([&] { modeloDic_->setDataSet(dicionario::listar(_dm4().ConnecDm4, empresa)); });
    });

    // The stretch comes first, so the three buttons sit at the right edge.
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    btConfirmaFor = botao(QStringLiteral("OK"), pnlCadastro, lb);
    btAlterarFor = botao(QStringLiteral("&Alterar"), pnlCadastro, lb);
    btCancelaFor = botao(QStringLiteral("&Cancelar"), pnlCadastro, lb);
    lp->addLayout(lb);
    // Puts the form in its starting state, with the lists visible and the panel hidden.
    // PageControl1 must already exist, as the constructor ensures.
    mostrarPainel(false);

    // The casts give the list a single element type; without them the compiler cannot deduce one
    // from line edits and combos mixed. These fields then pass their events through the form's
    // eventFilter first.
    for (QWidget* w : {static_cast<QWidget*>(maskCNPJ), static_cast<QWidget*>(maskCPF), static_cast<QWidget*>(txtInsc),
                       static_cast<QWidget*>(cboUF), static_cast<QWidget*>(txtCidade),
                       static_cast<QWidget*>(cboTipoBairro), static_cast<QWidget*>(cboTipoEndereco)})
        w->installEventFilter(this);
    connect(btConfirmaFor, &QPushButton::clicked, this, &T_FrmFornecedores::btConfirmaForClick);
    connect(btAlterarFor, &QPushButton::clicked, this, &T_FrmFornecedores::btAlterarForClick);
    connect(btCancelaFor, &QPushButton::clicked, this, &T_FrmFornecedores::btCancelaForClick);
    connect(BitBtn9, &QPushButton::clicked, this, &T_FrmFornecedores::BitBtn9Click);
}

// Puts the search back on Fantasia and reads both lists, whichever tab is open. The counts are
// taken from the data sets, so they must come after both calls to ler. The cursor ends in the
// search field of the tab on view.
void T_FrmFornecedores::primeiraExibicao()
{
    // With tabelacad empty, cadastroAtual answers suppliers.
    tabelacad.clear();
    campoPesquisaFor = parceiros::Campo::Fantasia;
    // The lists are read again as they were last filled: they show the rows as they are now.
    ler(Cadastro::Fornecedores, compras::leituraFor());
    ler(Cadastro::Fabricantes, compras::leituraFab());
    lblQtdFor->setText(QString::number(compras::ClientDataSetFor().recordCount()) + QStringLiteral(" fornecedores "));
    lblQtdFab->setText(QString::number(compras::ClientDataSetFab().recordCount()) + QStringLiteral(" fabricantes "));
    (PageControl1->currentIndex() == 0 ? txtbuscafor : txtbuscafab)->setFocus();
}

// Only the exact text "fabricantes" gives manufacturers; anything else, the cleared value
// included, gives suppliers.
Cadastro T_FrmFornecedores::cadastroAtual() const
{
    return tabelacad == QLatin1String("fabricantes") ? Cadastro::Fabricantes : Cadastro::Fornecedores;
}

// Returns a reference to the data set that compras holds, not a copy, so a current row set through
// it is the one that the grids' connections also write.
DataSet& T_FrmFornecedores::lista(Cadastro cad)
{
    return cad == Cadastro::Fornecedores ? compras::ClientDataSetFor() : compras::ClientDataSetFab();
}

// Hands the data set to the model of its grid and puts the cursor back on the row it had, or on
// the nearest one left if the list became shorter.
void T_FrmFornecedores::mostrarLista(Cadastro cad)
{
    DataSet& d = lista(cad);
    QTableView* grade = cad == Cadastro::Fornecedores ? DBGrid1 : DBGrid2;
    DataSetModel* m = cad == Cadastro::Fornecedores ? modeloFor_ : modeloFab_;
    // Taken before setDataSet, because the grid's connection also writes the data set's current
    // row while the model changes. If the row was 9 and only five records remain, it becomes 4; an
    // empty list gives -1.
    const int linha = d.isEmpty() ? -1 : qBound(0, d.currentRow(), d.recordCount() - 1);
    m->setDataSet(d);
    // With no records there is nothing to select, and the data set's current row is left alone.
    if (linha >= 0) {
        d.setCurrentRow(linha);
        grade->selectRow(linha);
        // selectRow marks the row; this fixes the current index as well, from which the arrow keys
        // move on.
        grade->setCurrentIndex(m->index(linha, 0));
    }
}

// Disabling the tab widget disables all it contains, grids, searches and buttons, in one step.
// pnlCadastro is not inside it and stays usable.
void T_FrmFornecedores::ativarListas(bool ativas)
{
    PageControl1->setEnabled(ativas);
}

// Keeps the text in mensagem as well as showing it, so the last warning can still be read after
// the box is closed.
void T_FrmFornecedores::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Opens the panel in place of the lists, or the lists in place of the panel, and leaves exactly
// one of them visible. Both widgets must exist before the first call.
void T_FrmFornecedores::mostrarPainel(bool aberto)
{
    // The one that goes is hidden first: shown together for a moment, the two would ask for the height
    // of both, and the window would grow past the screen to give it.
    (aberto ? static_cast<QWidget*>(PageControl1) : pnlCadastro)->setVisible(false);
    (aberto ? static_cast<QWidget*>(pnlCadastro) : PageControl1)->setVisible(true);
}
