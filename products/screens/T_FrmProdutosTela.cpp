// Construction of the product register's window: title strip, grid, control panel with its tabs and
// the "Controles" box, status strip. The actions of later pieces of the catalogue are in place and
// disabled until they are built.

#include "products/screens/GradeProdutos.h"
#include "products/screens/T_FrmProdutos.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "products/screens/CamposTela.h"
#include "products/screens/PainelEtiquetas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns a button created disabled and with no click handler connected. Code that later brings
// its action to life has to do both, enable the button and connect it; doing only one leaves it
// dead.
QPushButton* botaoFuturo(const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setEnabled(false);
    return b;
}

// The button of a box with that caption (the tabs build their buttons from lists of captions).
QPushButton* botaoDe(QWidget* caixa, const QString& legenda)
{
    // The search goes through the nested children too and compares the whole caption as it was
    // written, with the & of the shortcut and trailing spaces. "Ré&gua de Mov." is found, "Régua
    // de Mov." is not. If two buttons had the same caption, the first one found would win.
    for (QPushButton* b : caixa->findChildren<QPushButton*>())
        if (b->text() == legenda)
            return b;
    // The callers store the result without checking it, so a caption changed in a list has to be
    // changed in its lookup as well, or the member ends up null.
    return nullptr;
}

// A spin box starts at 0 and setRange() pulls the value into the range, so the starting value is 0
// when the range includes it and otherwise the nearest limit: numero(1, n) starts at 1, numero(0,
// 999) at 0.
QSpinBox* numero(int minimo, int maximo, QWidget* pai)
{
    auto* s = new QSpinBox(pai);
    s->setRange(minimo, maximo);
    return s;
}

} // namespace

// Builds the window from top to bottom and fills the widget members the rest of the class works
// with, so it has to run before anything that touches them. The order inside matters too: the
// control panel must exist before montarControles(), which uses it as parent, and the tabs before
// the label panel is connected.
void T_FrmProdutos::montarTela()
{
    setWindowTitle(QStringLiteral("Produtos"));
    // The register fills the screen.
    produtos::caberNaTela(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    auto* topo = new QHBoxLayout;
    lblTitulo = rotuloTitulo(QStringLiteral("Manutenção de Produtos"), this);
    Label43 = new QLabel(QStringLiteral("Total de ítens cadastrados : 0 "), this);
    Label51 = new QLabel(this);
    topo->addWidget(lblTitulo);
    topo->addStretch();
    topo->addWidget(Label43);
    topo->addWidget(Label51);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(DBGrid1);
    modelo->setColumns(produtos::colunasGrade());
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    // The lambda looks at chkDestacar each time it is called, not now. The check box is only
    // created further down, so the delegate must not ask before that line has run. Capturing the
    // window instead of the check box is what makes this order possible.
    DBGrid1->setItemDelegate(new produtos::DelegateProdutos(DBGrid1, [this] { return chkDestacar->isChecked(); }));
    // Comes after setModel(), because a header ignores the width of a column it does not have yet.
    DBGrid1->setColumnWidth(produtos::ColDescricao, 320);
    // The stretch factor gives the grid all the spare height; the control panel below has a fixed
    // height, so enlarging the window shows more products and not a taller panel.
    raiz->addWidget(DBGrid1, 1);

    pnlControles = new QFrame(this);
    pnlControles->setFixedHeight(256);
    auto* painel = new QHBoxLayout(pnlControles);
    painel->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(pnlControles);
    // The tab builders return pages without a parent; addTab() hands each one to the tab widget,
    // which destroys it with itself.
    PageControl1->addTab(montarAbaPesquisa(), QStringLiteral("&Pesquisa rápida"));
    // This page and the tools page are kept in members as well, so that other code can reach the
    // tab itself and not only its contents.
    TabSheet3 = montarAbaOpcoes();
    PageControl1->addTab(TabSheet3, QStringLiteral("&Opções"));
    PageControl1->addTab(montarAbaFiltro(), QStringLiteral("&Filtrar produtos"));
    TabSheet5 = montarAbaFerramentas();
    PageControl1->addTab(TabSheet5, QStringLiteral("O&pções e ferramentas"));
    painel->addWidget(PageControl1, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(montarControles());
    chkDestacar = new QCheckBox(QStringLiteral("Destacar produtos "), pnlControles);
    lado->addWidget(chkDestacar);
    painel->addLayout(lado);
    raiz->addWidget(pnlControles);

    auto* rodape = new QHBoxLayout;
    btMin = new QPushButton(QStringLiteral("▼"), this);
    btMin->setToolTip(QStringLiteral("minimizar/maximizar painel"));
    btMin->setFixedWidth(30);
    // Without focus, a click here leaves the keyboard where it was, for instance in the grid or
    // the search box.
    btMin->setFocusPolicy(Qt::NoFocus);
    rodape->addWidget(btMin);
    rodape->addWidget(new QLabel(QStringLiteral("Status :"), this));
    lblFiltro = new QLabel(this);
    rodape->addWidget(lblFiltro, 1);
    raiz->addLayout(rodape);

    // Must stay at the end. The panel receives the finished window, and btEtiquetas exists only
    // after montarAbaFerramentas() has run; connecting it earlier would use a pointer that is not
    // set yet.
    pnlEtiquetas = new PainelEtiquetas(*this);
    connect(btEtiquetas, &QPushButton::clicked, pnlEtiquetas, &PainelEtiquetas::btEtiquetasClick);
}

// Builds the quick search page and sets its starting state: order by description, automatic search
// on, all kinds of product shown. It only creates and arranges the widgets; no signal is connected
// here.
QWidget* T_FrmProdutos::montarAbaPesquisa()
{
    // Three columns side by side, so the tab fits the unfolded control panel: the search order, the
    // search box and the depot check box; the options of the quick search; the kind restriction.
    auto* aba = new QWidget;
    auto* g = new QHBoxLayout(aba);
    auto* esquerda = new QVBoxLayout;
    auto* ordem = new QGroupBox(QStringLiteral("Ordem da pesquisa :"), aba);
    auto* lo = new QHBoxLayout(ordem);
    rbCodigo = new QRadioButton(QStringLiteral("&1-Código"), ordem);
    rbBarras = new QRadioButton(QStringLiteral("&2-Barras"), ordem);
    rbDescricao = new QRadioButton(QStringLiteral("&3-Descrição"), ordem);
    rbDescricao->setChecked(true);
    // The ids are what the group reports as the checked choice: 0 for code, 1 for barcode, 2 for
    // description. They are given explicitly, so moving the buttons in the layout does not change
    // them.
    RadioGroup1 = new QButtonGroup(aba);
    RadioGroup1->addButton(rbCodigo, 0);
    RadioGroup1->addButton(rbBarras, 1);
    RadioGroup1->addButton(rbDescricao, 2);
    lo->addWidget(rbCodigo);
    lo->addWidget(rbBarras);
    lo->addWidget(rbDescricao);
    esquerda->addWidget(ordem);

    auto* linha = new QHBoxLayout;
    txtBuscaRapida = new QLineEdit(aba);
    // The palette and the font are copied, changed in one point and set back, so the other colours
    // and font properties stay those of the application.
    QPalette p = txtBuscaRapida->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    txtBuscaRapida->setPalette(p);
    QFont f = txtBuscaRapida->font();
    // Relative to the current font, so the box stays larger than its neighbours whatever the base
    // size is: 9 points become 13.
    f.setPointSize(f.pointSize() + 4);
    txtBuscaRapida->setFont(f);
    btBuscar = new QPushButton(QStringLiteral("..."), aba);
    btBuscar->setToolTip(QStringLiteral("mostrar todos"));
    // As the button does not take the focus, the cursor stays in the search box after a click and
    // the operator can go on typing.
    btBuscar->setFocusPolicy(Qt::NoFocus);
    btBuscar->setFixedWidth(40);
    linha->addWidget(txtBuscaRapida, 1);
    linha->addWidget(btBuscar);
    esquerda->addLayout(linha);
    auto* baixo = new QHBoxLayout;
    CheckBox2 = new QCheckBox(QStringLiteral("Mostrar depósito - Prateleiras"), aba);
    baixo->addWidget(CheckBox2);
    baixo->addStretch();
    btZUZuvudiri = botaoFuturo(QStringLiteral("Loja virtual"), aba);
    baixo->addWidget(btZUZuvudiri);
    esquerda->addLayout(baixo);
    esquerda->addStretch();
    g->addLayout(esquerda, 1);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções da busca rápida"), aba);
    auto* lop = new QVBoxLayout(opcoes);
    chkBuscaAut = new QCheckBox(QStringLiteral("&7-Procura Automática"), opcoes);
    chkBuscaAut->setChecked(true);
    chkBuscaContida = new QCheckBox(QStringLiteral("&8-Palavra contida no texto"), opcoes);
    chkInativos = new QCheckBox(QStringLiteral("&9-Incluir inativos"), opcoes);
    // The lower limit of 1 keeps a query from being limited to zero items. The box also starts at
    // 1, so a more useful value has to be set after the page is built.
    txtLimite = numero(1, produtos::limiteMaximoBusca, opcoes);
    txtLimite->setToolTip(QStringLiteral("quantidade limite de ítens a serem exibidos em cada consulta"));
    lop->addWidget(chkBuscaAut);
    lop->addWidget(chkBuscaContida);
    lop->addWidget(chkInativos);
    auto* lim = new QHBoxLayout;
    lim->addWidget(txtLimite);
    lim->addWidget(new QLabel(QStringLiteral("ítens por consulta."), opcoes));
    lim->addStretch();
    lop->addLayout(lim);
    lop->addStretch();
    g->addWidget(opcoes);

    auto* mostrar = new QGroupBox(QStringLiteral(" Mostrar apenas "), aba);
    auto* lm = new QVBoxLayout(mostrar);
    rdTodos = new QRadioButton(QStringLiteral("&4-Todos"), mostrar);
    rdServicos = new QRadioButton(QStringLiteral("&5-Serviços"), mostrar);
    rdMateriaPrima = new QRadioButton(QStringLiteral("&6-Matéria Prima"), mostrar);
    rdConsumo = new QRadioButton(QStringLiteral("&7-Material Consumo"), mostrar);
    rdTodos->setChecked(true);
    rdMostrar = new QButtonGroup(aba);
    // The ids follow the order of the list in the loop: 0 all, 1 services, 2 raw material, 3
    // consumption material. Inserting or moving an entry there renumbers the choices for code that
    // goes by the checked id.
    int id = 0;
    for (QRadioButton* r : {rdTodos, rdServicos, rdMateriaPrima, rdConsumo}) {
        rdMostrar->addButton(r, id++);
        lm->addWidget(r);
    }
    lm->addStretch();
    g->addWidget(mostrar);
    return aba;
}

// Builds the page of actions on the selected product. The buttons are created from the list of
// captions and then looked up by caption to fill the members, so each caption appears twice and
// both must be equal. All of them start disabled.
QWidget* T_FrmProdutos::montarAbaOpcoes()
{
    auto* aba = new QWidget;
    auto* box = new QGroupBox(QStringLiteral("Opções para o produto"), aba);
    auto* g = new QGridLayout(box);
    const QStringList botoes = {QStringLiteral("Balanço"),     QStringLiteral("Alterar Preços ( F3 )"),
                                QStringLiteral("Acerto - F7"), QStringLiteral("Est. Provi&sório"),
                                QStringLiteral("&Histórico"),  QStringLiteral("&Reter"),
                                QStringLiteral("&Composição"), QStringLiteral("Ré&gua de Mov.")};
    // Four buttons to a row: index 5 ("&Reter") goes to row 5 / 4 = 1, column 5 % 4 = 1.
    for (int i = 0; i < botoes.size(); ++i)
        g->addWidget(botaoFuturo(botoes[i], box), i / 4, i % 4);
    btBalanco = botaoDe(box, QStringLiteral("Balanço"));
    btAcerto = botaoDe(box, QStringLiteral("Acerto - F7"));
    bitprovisorio = botaoDe(box, QStringLiteral("Est. Provi&sório"));
    BitBtn10 = botaoDe(box, QStringLiteral("&Reter"));
    btAltPrc = botaoDe(box, QStringLiteral("Alterar Preços ( F3 )"));
    btHistorico = botaoDe(box, QStringLiteral("&Histórico"));
    btRegua = botaoDe(box, QStringLiteral("Ré&gua de Mov."));
    (new QVBoxLayout(aba))->addWidget(box);
    return aba;
}

// Builds two boxes side by side, the tools and the reports. The labels button is the only one that
// starts enabled; the others and the report check boxes wait for the code that gives them an
// action.
QWidget* T_FrmProdutos::montarAbaFerramentas()
{
    auto* aba = new QWidget;
    auto* l = new QHBoxLayout(aba);
    auto* ferr = new QGroupBox(QStringLiteral("Ferramentas"), aba);
    auto* gf = new QGridLayout(ferr);
    btEtiquetas = new QPushButton(QStringLiteral("Etique&tas"), ferr);
    btEtiquetas->setObjectName(QStringLiteral("btEtiquetas"));
    gf->addWidget(btEtiquetas, 0, 0);
    // The first entry is a filler for the cell already taken by the labels button, which lets the
    // index give the position directly: 1 goes to row 0, column 1; 2 to row 1, column 0; 6 to row
    // 3, column 0. The loop therefore starts at 1.
    const QStringList f = {QString(),
                           QStringLiteral("&Diagnóstico "),
                           QStringLiteral("Exportar MGV&5"),
                           QStringLiteral("Gerador"),
                           QStringLiteral("Exportar para terminal de pesquisa"),
                           QStringLiteral("Exportar Excel"),
                           QStringLiteral("Ajuste em massa")};
    for (int i = 1; i < f.size(); ++i)
        gf->addWidget(botaoFuturo(f[i], ferr), i / 2, i % 2);
    // The space at the end belongs to the caption in the list above and is needed for the match.
    btDiagnostico = botaoDe(ferr, QStringLiteral("&Diagnóstico "));
    BitBtn14 = botaoDe(ferr, QStringLiteral("Exportar MGV&5"));
    Button4 = botaoDe(ferr, QStringLiteral("Exportar para terminal de pesquisa"));
    btExportaExcel = botaoDe(ferr, QStringLiteral("Exportar Excel"));
    btnAjuste = botaoDe(ferr, QStringLiteral("Ajuste em massa"));
    l->addWidget(ferr);
    auto* lst = new QGroupBox(QStringLiteral("Listagens e relatórios"), aba);
    auto* gl = new QGridLayout(lst);
    const QStringList r = {QStringLiteral("Tabela de preço"), QStringLiteral("Listagem para pesquisa"),
                           QStringLiteral("Tabela de preço por grade"), QStringLiteral("Tabela de preço por grupos")};
    for (int i = 0; i < r.size(); ++i)
        gl->addWidget(botaoFuturo(r[i], lst), i, 0);
    // Taking the caption from the same list keeps the lookups right when a text changes, but not
    // when the entries change places.
    btTabelaPreco = botaoDe(lst, r[0]);
    BitBtn3 = botaoDe(lst, r[1]);
    btTabelaGrade = botaoDe(lst, r[2]);
    const QStringList c = {QStringLiteral("Incluir custo"), QStringLiteral("Incluir preço"),
                           QStringLiteral("Incluir Qtd"), QStringLiteral("Incluir ICMS"),
                           QStringLiteral("Utilizar Tabela de juros")};
    // Holds exactly as many check boxes as there are captions in the list above; a sixth caption
    // needs a larger array, or the loop writes past its end.
    QCheckBox* caixas[5];
    for (int i = 0; i < c.size(); ++i) {
        caixas[i] = new QCheckBox(c[i], lst);
        caixas[i]->setEnabled(false);
        gl->addWidget(caixas[i], i, 1);
    }
    // The members are assigned by position, so they depend on the order of the captions: 0 is
    // cost, 1 price, 2 quantity, 3 ICMS, 4 the interest table.
    chkcusto = caixas[0];
    chklistpreco = caixas[1];
    chklistqtd = caixas[2];
    chkicms = caixas[3];
    chkUsaTabela = caixas[4];
    // Shown only when the branch shows wholesale prices.
    btTabelaAtacado = botaoFuturo(QStringLiteral("Tabela de preço Atacado"), lst);
    // The layout gives no room to a hidden widget. Its place, row 4 of the first column, comes
    // right after the four report buttons in rows 0 to 3, so showing it later moves none of them
    // to another cell.
    btTabelaAtacado->hide();
    gl->addWidget(btTabelaAtacado, 4, 0);
    l->addWidget(lst);
    return aba;
}

// Builds the box of general commands. It takes pnlControles as parent, so montarTela() has to
// create the panel first. Only printing and closing start enabled, and their clicks are not
// connected here.
QGroupBox* T_FrmProdutos::montarControles()
{
    auto* box = new QGroupBox(QStringLiteral("Controles"), pnlControles);
    auto* g = new QGridLayout(box);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), box);
    btVerFoto = botaoFuturo(QStringLiteral("Exibir &Foto"), box);
    SpeedButton2 = botaoFuturo(QStringLiteral("Exibir &Grade"), box);
    btAjuda = botaoFuturo(QStringLiteral("A&juda"), box);
    btNovo = botaoFuturo(QStringLiteral("&Novo"), box);
    btAlterar = botaoFuturo(QStringLiteral("&Alterar - F9"), box);
    btExcluir = botaoFuturo(QStringLiteral("&Excluir"), box);
    btVisual = botaoFuturo(QStringLiteral("&Visualizar F5"), box);
    btcomposicao = botaoFuturo(QStringLiteral("&Composição"), box);
    btFechar = new QPushButton(QStringLiteral("F&echar"), box);
    int i = 0;
    // Two buttons to a row in the order of the list. The counter goes on after the loop: with ten
    // buttons it ends at 10, which puts the price check box in row 5, column 0. Adding a button
    // shifts that box by itself.
    for (QPushButton* b : {btImprimir, btVerFoto, SpeedButton2, btAjuda, btNovo, btAlterar, btExcluir, btVisual,
                           btcomposicao, btFechar}) {
        g->addWidget(b, i / 2, i % 2);
        ++i;
    }
    auto* preco = new QCheckBox(QStringLiteral("Preço"), box);
    preco->setEnabled(false);
    g->addWidget(preco, i / 2, i % 2);
    return box;
}

// Builds the page of the detailed filter: the fields on the left, the check boxes with their
// limits on the right. The conditions used less often sit in a panel that starts hidden. The
// branch list is left empty here, and no signal is connected.
QWidget* T_FrmProdutos::montarAbaFiltro()
{
    auto* aba = new QWidget;
    auto* l = new QHBoxLayout(aba);
    auto* campos = new QFormLayout;
    auto combo = [aba](bool editavel) {
        auto* c = new QComboBox(aba);
        c->setEditable(editavel);
        return c;
    };
    cbofilial = combo(false);
    cboSit = combo(false);
    cboSit->addItems(produtos::situacoesFiltro());
    cboFab = combo(true);
    cboForn = combo(true);
    cboGrup = combo(true);
    cboSubGrupos = combo(true);
    for (QComboBox* c : {cboFab, cboForn, cboGrup, cboSubGrupos})
        c->addItem(QStringLiteral("Todos"));
    txtdesc = new QLineEdit(aba);
    cboOrdem = combo(true);
    cboOrdem->addItems(produtos::colunasOrdem());
    // The box is editable, so the text is taken even if the list has no such entry; in a fixed
    // list an unknown text would leave the selection as it was.
    cboOrdem->setCurrentText(QStringLiteral("descricao"));
    campos->addRow(QStringLiteral("Filial:"), cbofilial);
    campos->addRow(QStringLiteral("Situação:"), cboSit);
    campos->addRow(QStringLiteral("Fabricante:"), cboFab);
    campos->addRow(QStringLiteral("Fornecedor:"), cboForn);
    campos->addRow(QStringLiteral("Grupo :"), cboGrup);
    campos->addRow(QStringLiteral("Sub-Grupo:"), cboSubGrupos);
    campos->addRow(QStringLiteral("Descrição:"), txtdesc);
    campos->addRow(QStringLiteral("Ordenar por:"), cboOrdem);
    l->addLayout(campos, 1);

    auto* opcoes = new QGridLayout;
    Chkqtd = new QCheckBox(QStringLiteral("Qtd. Entre:"), aba);
    // Both limits start at 0, which is inside both ranges, although the second box accepts much
    // larger numbers than the first.
    Rxqtd1 = numero(-9999, 99999, aba);
    RxQtd2 = numero(-9999999, 99999999, aba);
    opcoes->addWidget(Chkqtd, 0, 0);
    opcoes->addWidget(Rxqtd1, 0, 1);
    opcoes->addWidget(RxQtd2, 0, 2);
    Chknegativo = new QCheckBox(QStringLiteral("Estoque &negativo"), aba);
    chkRetidos = new QCheckBox(QStringLiteral("Retidos > 0"), aba);
    opcoes->addWidget(Chknegativo, 1, 0);
    opcoes->addWidget(chkRetidos, 1, 1);
    chkRotatividade = new QCheckBox(QStringLiteral("Sem rotatividade a"), aba);
    txtDiasSemR = numero(0, 999, aba);
    // Starts disabled to agree with its check box, which starts unticked; ticking the box does not
    // enable it by itself. The same goes for the days of the new products below.
    txtDiasSemR->setEnabled(false);
    opcoes->addWidget(chkRotatividade, 2, 0);
    opcoes->addWidget(txtDiasSemR, 2, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("dias."), aba), 2, 2);
    chkProdNovos = new QCheckBox(QStringLiteral("Novos a"), aba);
    txtDiasProdNov = numero(-9999, 999, aba);
    txtDiasProdNov->setEnabled(false);
    opcoes->addWidget(chkProdNovos, 3, 0);
    opcoes->addWidget(txtDiasProdNov, 3, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("dias."), aba), 3, 2);
    chkMarcados = new QCheckBox(QStringLiteral("Apenas Marcados"), aba);
    chkEstMin = new QCheckBox(QStringLiteral("Abaixo do estoque mínimo."), aba);
    opcoes->addWidget(chkMarcados, 4, 0);
    opcoes->addWidget(chkEstMin, 4, 1, 1, 2);

    // Has its own grid, so the whole group of extra conditions can be shown or hidden at once
    // without touching the rows around it.
    pnlFiltro2 = new QFrame(aba);
    auto* g2 = new QGridLayout(pnlFiltro2);
    chkVencimento = new QCheckBox(QStringLiteral("Com vencimento entre "), pnlFiltro2);
    txtVencimento1 = new QDateEdit(pnlFiltro2);
    txtVencimento2 = new QDateEdit(pnlFiltro2);
    for (QDateEdit* d : {txtVencimento1, txtVencimento2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    g2->addWidget(chkVencimento, 0, 0);
    g2->addWidget(txtVencimento1, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("e"), pnlFiltro2), 0, 2);
    g2->addWidget(txtVencimento2, 0, 3);
    chkComissao = new QCheckBox(QStringLiteral("Tipo de comissão = "), pnlFiltro2);
    cbocomissao = new QComboBox(pnlFiltro2);
    // Adds ten one-letter items, A at index 0 to J at index 9.
    for (char c = 'A'; c <= 'J'; ++c)
        cbocomissao->addItem(QString(QLatin1Char(c)));
    g2->addWidget(chkComissao, 1, 0);
    g2->addWidget(cbocomissao, 1, 1);
    // An explicit hide() lasts when the tab is shown; without it the panel would appear together
    // with its parent.
    pnlFiltro2->hide();
    opcoes->addWidget(pnlFiltro2, 5, 0, 1, 3);

    btMaisFiltros = new QPushButton(QStringLiteral("2"), aba);
    btMaisFiltros->setToolTip(QStringLiteral("Mais filtragens "));
    btMaisFiltros->setFixedWidth(24);
    btFiltrar = new QPushButton(QStringLiteral("Fil&trar"), aba);
    btFiltrar->setToolTip(QStringLiteral("Executar filtro"));
    opcoes->addWidget(btMaisFiltros, 6, 0, Qt::AlignLeft);
    opcoes->addWidget(btFiltrar, 6, 1, 1, 2);
    l->addLayout(opcoes, 1);
    return aba;
}
