/*
 * Builds the product form in two variants, one for a new product and one for editing; edicao_,
 * fixed in the constructor, picks the captions, list entries and visible fields. montar() creates
 * the tab control, has the page builders fill it and then names the widgets, and ligar() runs
 * after it, once those widgets exist. While building, the pages record pairs of field and caption
 * in legendas_, which legendas() hands out cleaned. definir() and valor() work as a pair that
 * keeps a number's full precision behind a shorter text. eventFilter() applies the accepted keys
 * and the focus rules, both held in maps keyed by widget.
 */
#include "products/screens/T_FrmProdutoBase.h"
#include "products/ListaServicos.h"
#include "products/Servicos.h"

#include "core/screens/ArquivosImagem.h"
#include "core/DataModules.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/TaxRules.h"
#include "products/screens/CamposTela.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Dynamic properties set on a line edit by definir() and read by valor(). This one holds the raw
// Currency value, the other the exact text written with it, so a change of the text can be
// noticed.
const char* kValorCheio = "tolvValorCheio";
const char* kTextoCheio = "tolvTextoCheio";

using ui::TipoNumero;

// The initial text sets neither of the two properties above, so until definir() is called on the
// field valor() parses whatever text it shows.
QLineEdit* numero(QWidget* pai, const QString& inicial, TipoNumero tipo = TipoNumero::Decimal)
{
    auto* e = new QLineEdit(inicial, pai);
    ui::Form::makeAmountField(e);
    ui::campoNumerico(e, tipo);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// QComboBox selects the first item added to an empty box, so the first entry is the starting
// choice. Callers that want another one, or none, set the index themselves afterwards.
QComboBox* lista(QWidget* pai, const QStringList& itens, bool editavel = false)
{
    auto* c = new QComboBox(pai);
    c->addItems(itens);
    c->setEditable(editavel);
    return c;
}

QPushButton* botao(QWidget* pai, const QString& texto, bool habilitado = true)
{
    auto* b = new QPushButton(texto, pai);
    b->setEnabled(habilitado);
    return b;
}

} // namespace

// edicao_ is set before the body runs because montar() and the page builders read it to choose
// between the two variants.
T_FrmProdutoBase::T_FrmProdutoBase(bool edicao, QWidget* owner) : ui::Form(owner), edicao_(edicao)
{
    setFocusColouring(true);
    montar();
    ligar();
}

// Assembles the form from top to bottom: title, tabs, button row. The page builders also fill the
// member pointers of their fields, so whatever uses those pointers, such as the name table and the
// focus policies at the end, has to come after the builders have run.
void T_FrmProdutoBase::montar()
{
    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    lblTitulo->setStyleSheet(QStringLiteral("font-weight:bold"));
    v->addWidget(lblTitulo);
    PageControl1 = new QTabWidget(this);
    // PageControl1 must exist by now, since rolagem() makes it the parent of the scroll area. The
    // order of the addTab calls is the order of the pages.
    PageControl1->addTab(rolagem(montarBasico()),
                         edicao_ ? QStringLiteral("Cadastro Básico") : QStringLiteral("Cadastro básico"));
    PageControl1->addTab(rolagem(montarTributos()), QStringLiteral("ICMS NFe (55)"));
    // Created in both variants, so the pointer is usable in either, and left empty by this class's
    // page builders. As a tab it stands third and moves the photo page from index 2 to index 3;
    // code that goes by index has to allow for that.
    abaInformativos = new QWidget(PageControl1);
    if (edicao_)
        PageControl1->addTab(rolagem(abaInformativos), QStringLiteral("Dados informativos"));
    else
        abaInformativos->hide(); // not a page here: left shown, it would lie over the first tab
    // Ctrl+PgUp and Ctrl+PgDown change tabs from any field (the pages' scroll areas would take them).
    const auto mudarAba = [this](int passo) {
        // Tries the other pages one after another in the direction of passo and stops at the first
        // enabled one. As i ends at n - 1 the current page is not tried again, and if the others
        // are disabled nothing happens.
        const int n = PageControl1->count();
        for (int i = 1; i < n; ++i) {
            // Adding n keeps the dividend positive, because % on a negative number gives a
            // negative result in C++. With 4 tabs, the first one current and passo -1: (0 - 1 + 4)
            // % 4 = 3, the last tab.
            const int j = (PageControl1->currentIndex() + passo * i + n) % n;
            if (PageControl1->isTabEnabled(j)) {
                PageControl1->setCurrentIndex(j);
                return;
            }
        }
    };
    auto* anterior = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    // mudarAba is captured by copy: it is a local of montar(), which has returned long before the
    // shortcut fires.
    connect(anterior, &QShortcut::activated, this, [mudarAba] { mudarAba(-1); });
    auto* seguinte = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(seguinte, &QShortcut::activated, this, [mudarAba] { mudarAba(1); });
    // The one page added without a scroll area; setVisible() tells the two kinds apart when it
    // measures them.
    PageControl1->addTab(montarFoto(), QStringLiteral("Foto / Internet"));
    v->addWidget(PageControl1);
    // The row is also kept in a member, so that it can still be reached after montar() has
    // returned.
    auto* b = linhaBotoes_ = new QHBoxLayout;
    btConfirmar = botao(this, QStringLiteral("&Confirmar"));
    // The letter after & is the Alt key of the button: Alt+R in the edit form, Alt+L in the
    // new-product form.
    btCancelar = botao(this, edicao_ ? QStringLiteral("Cancela&r") : QStringLiteral("Cance&lar"));
    b->addStretch();
    b->addWidget(btConfirmar);
    b->addWidget(btCancelar);
    v->addLayout(b);
    // Components are known by their names (tests and the focus name read them).
    const std::pair<QObject*, const char*> nomes[] = {{txtCodigo, "txtCodigo"},
                                                      {Edit3, "Edit3"},
                                                      {txtCompDesc, "txtCompDesc"},
                                                      {txtCodBarra, "txtCodBarra"},
                                                      {cbounidade, "cbounidade"},
                                                      {cboUnidEmbalagem, "cboUnidEmbalagem"},
                                                      {txtembalagem, "txtembalagem"},
                                                      {txtpesoliq, "txtpesoliq"},
                                                      {txtpesobruto, "txtpesobruto"},
                                                      {TxtFabricante, "TxtFabricante"},
                                                      {cbocom, "cbocom"},
                                                      {cboTipo, "cboTipo"},
                                                      {txtncm, "txtncm"},
                                                      {txtnbm, "txtnbm"},
                                                      {txtncmEsp, "txtncmEsp"},
                                                      {txtVolumes, "txtVolumes"},
                                                      {txtMl, "txtMl"},
                                                      {EstMinimo, "EstMinimo"},
                                                      {txtcusto, "txtcusto"},
                                                      {txtmargem, "txtmargem"},
                                                      {txtpreco, "txtpreco"},
                                                      {txtprecoatacado, "txtprecoatacado"},
                                                      {margsemfinanc, "margsemfinanc"},
                                                      {precosemfinanc, "precosemfinanc"},
                                                      {EditGrupo, "EditGrupo"},
                                                      {Editsubgrupo, "Editsubgrupo"},
                                                      {cbosecao, "cbosecao"},
                                                      {txtLocalEstoque, "txtLocalEstoque"},
                                                      {txtDiasValidade, "txtDiasValidade"},
                                                      {cboSituacao, "cboSituacao"},
                                                      {cbodesconto, "cbodesconto"},
                                                      {descMaximo, "descMaximo"},
                                                      {txtAtivaDesc, "txtAtivaDesc"},
                                                      {qtdminimadesc, "qtdminimadesc"},
                                                      {txtparmax, "txtparmax"},
                                                      {cboGrade, "cboGrade"},
                                                      {cboclasse, "cboclasse"},
                                                      {txtcodvinc, "txtcodvinc"},
                                                      {PageControl1, "PageControl1"},
                                                      {btConfirmar, "btConfirmar"},
                                                      {btCancelar, "btCancelar"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    // The small buttons beside the fields are clicked, never reached with Enter or Tab.
    for (QPushButton* p : {spMargem, SpeedButton2, spSecao, spGrade, SpeedButton5, SpeedButton6, btChamaTabelaNCM,
                           SpeedButton4, btcstpiscofins, btTabelaPisCofins})
        p->setFocusPolicy(Qt::NoFocus);
}

// Wraps a page so that it scrolls when the form is smaller than its content. setWidget() hands the
// page over to the scroll area, which from then on owns it, whatever parent it was created with.
QScrollArea* T_FrmProdutoBase::rolagem(QWidget* pagina)
{
    auto* s = new QScrollArea(PageControl1);
    s->setFrameShape(QFrame::NoFrame);
    // Lets the page stretch with the visible area; otherwise it would stay at its own size in a
    // corner of a larger form.
    s->setWidgetResizable(true);
    s->setWidget(pagina);
    return s;
}

// Fits the form to its content the first time it is shown and leaves the size alone afterwards, so
// a size set by the user survives hiding and showing. The title has to be set before that first
// showing, since whether its line appears is decided here once.
void T_FrmProdutoBase::setVisible(bool visivel)
{
    if (visivel && !dimensionado_) {
        dimensionado_ = true;
        // The title line takes room only when there is a title (a linked product's, the edit form's):
        // the pages keep the height.
        lblTitulo->setVisible(!lblTitulo->text().isEmpty());
        // The size the pages ask for (with room for a scroll bar), within the screen.
        QSize paginas, conteudo;
        // Takes the largest hint twice: in paginas for the tab pages as they stand, in conteudo
        // for what they hold. A scroll area asks for a limited size however large its content is,
        // so its own hint would leave the form too small.
        for (int i = 0; i < PageControl1->count(); ++i) {
            QWidget* p = PageControl1->widget(i);
            paginas = paginas.expandedTo(p->sizeHint());
            if (auto* s = qobject_cast<QScrollArea*>(p))
                p = s->widget();
            // p differs from the tab's widget just when it was swapped for the content of a scroll
            // area; those pages get 20 pixels more in width for the vertical scroll bar, the photo
            // page none.
            conteudo = conteudo.expandedTo(p->sizeHint() + QSize(p == PageControl1->widget(i) ? 0 : 20, 0));
        }
        // The form grows by what the content needs beyond the pages' own hints. With hints of 400
        // x 300 and content of 920 x 700, 520 x 400 is added to sizeHint(). expandedTo() keeps the
        // difference from going negative when the content is the smaller one.
        produtos::caberNaTela(this, sizeHint() + (conteudo.expandedTo(paginas) - paginas));
    }
    ui::Form::setVisible(visivel);
}

// Creates the fields first and places them afterwards, in a grid of six columns: caption, field
// and side button for the left half, then the same for the right half. Creation order therefore
// differs from reading order, which is why the tab order is set by hand at the end.
QWidget* T_FrmProdutoBase::montarBasico()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setVerticalSpacing(3);
    txtCodigo = new QLineEdit(w);
    // QLineEdit cuts text at this limit whether it is typed or set by code, so a longer stored
    // code would be shown shortened. The same goes for the other limits on this page.
    txtCodigo->setMaxLength(20);
    Edit3 = new QLineEdit(w);
    Edit3->setMaxLength(50);
    txtCompDesc = new QLineEdit(w);
    txtCompDesc->setMaxLength(70);
    txtCodBarra = new QLineEdit(w);
    txtCodBarra->setMaxLength(20);
    // The spacing before the dash varies, but the first three characters, trimmed, give the code
    // of each entry: "UNI", "CX", "G", "MIL". selecionarCodigo() finds entries by such a cut, so a
    // new unit needs its code within those three characters and nothing else there but spaces.
    QStringList unidades = {
        QStringLiteral("UNI - UNIDADE"),  QStringLiteral("CX - CAIXA"),     QStringLiteral("CON - CONE"),
        QStringLiteral("GR - GRADE"),     QStringLiteral("G   - GRAMA"),    QStringLiteral("DZ  - DÚZIA"),
        QStringLiteral("KG - QUILO"),     QStringLiteral("L    - LITRO"),   QStringLiteral("M   - METRO"),
        QStringLiteral("MIL-MILHEIRO"),   QStringLiteral("PC  - PEÇA"),     QStringLiteral("FR  - FRAÇÃO"),
        QStringLiteral("PAR - PAR"),      QStringLiteral("SC - SACO"),      QStringLiteral("CJ  - CONJUNTO"),
        QStringLiteral("TN  - TONELADA"), QStringLiteral("BB   - BOMBONA"), QStringLiteral("BD  - BALDE"),
        QStringLiteral("GL - GALÃO"),     QStringLiteral("LT - LATÃO"),     QStringLiteral("M2 - METRO QUADRADO")};
    if (!edicao_)
        unidades << QStringLiteral("M3 - METRO CÚBICO");
    cbounidade = lista(w, unidades);
    QStringList embal = {
        QStringLiteral("UNI - UNIDADE"),      QStringLiteral("CX - CAIXA"),   QStringLiteral("CON - CONE"),
        QStringLiteral("PC - PEÇAS"),         QStringLiteral("FD - FARDO"),   QStringLiteral("KG  - KILOGRAMA"),
        QStringLiteral("GR  - GRAMA"),        QStringLiteral("L   - LITROS"), QStringLiteral("M   - METRO"),
        QStringLiteral("SC - SACO"),          QStringLiteral("GL - GALÃO"),   QStringLiteral("LT - LATÃO"),
        QStringLiteral("M2 - METRO QUADRADO")};
    if (!edicao_)
        embal << QStringLiteral("M3 - METRO CÚBICO");
    cboUnidEmbalagem = lista(w, embal);
    txtembalagem = numero(w, QStringLiteral("1"), TipoNumero::Inteiro);
    txtpesoliq = numero(w, QStringLiteral("0.000"));
    txtpesobruto = numero(w, QStringLiteral("0.000"));
    TxtFabricante = lista(w, {}, true);
    QStringList letras;
    // Ten entries, the letters A to J, with A as the starting choice.
    for (char ch = 'A'; ch <= 'J'; ++ch)
        letras << QString(QLatin1Char(ch));
    cbocom = lista(w, letras);
    // The numbers jump from 4 to 7, so the position in the list is not the code: "7 - Uso e
    // Consumo" is at index 5. Read and select by the leading digit.
    cboTipo = lista(w, {QStringLiteral("0 - Produto"), QStringLiteral("1 - Servico"), QStringLiteral("2 - Mat Prima"),
                        QStringLiteral("3 - Medicamento"), QStringLiteral("4 - Combustível"),
                        QStringLiteral("7 - Uso e Consumo"), QStringLiteral("8 - Imobilizado")});
    txtncm = new QLineEdit(w);
    txtncm->setMaxLength(8);
    txtnbm = new QLineEdit(w);
    txtnbm->setMaxLength(10);
    txtncmEsp = new QLineEdit(w);
    txtncmEsp->setMaxLength(2);
    txtVolumes = numero(w, QStringLiteral("1"), TipoNumero::Inteiro);
    txtMl = numero(w, QStringLiteral("0"), TipoNumero::Inteiro);
    // Five decimals, one more than a Currency holds; definir() fills the last place with a 0.
    txtcusto = numero(w, QStringLiteral("0.00000"));
    txtmargem = numero(w, QStringLiteral("0.00"), TipoNumero::ComSinal);
    txtpreco = numero(w, QStringLiteral("0.00"));
    txtprecoatacado = numero(w, QStringLiteral("0.00"));
    lblprecoatacado = new QLabel(QStringLiteral("Preço atacado :"), w);
    chkTipMarg = new QCheckBox(QStringLiteral("Margem de Lucro por Dentro"), w);
    // Disabled, so the user sees the kind of margin but cannot change it here.
    chkTipMarg->setEnabled(false);
    spMargem = botao(w, QStringLiteral("%"));
    pnlSemFinanc = new QFrame(w);
    auto* sf = new QFormLayout(pnlSemFinanc);
    margsemfinanc = numero(pnlSemFinanc, QStringLiteral("0.00"), TipoNumero::ComSinal);
    precosemfinanc = numero(pnlSemFinanc, QStringLiteral("0.00"));
    // An empty widget in the field column turns this row into a heading for the two fields under
    // it.
    sf->addRow(QStringLiteral("Sem financiamento:"), new QWidget(pnlSemFinanc));
    sf->addRow(QStringLiteral("Margem de lucro\r\n                  bruta:"), margsemfinanc);
    sf->addRow(QStringLiteral("Preço:"), precosemfinanc);
    EstMinimo = numero(w, QStringLiteral("0"), TipoNumero::Inteiro);
    txtLocalEstoque = new QLineEdit(w);
    txtLocalEstoque->setMaxLength(15);
    // Group and subgroup start empty and accept typed text, as the manufacturer does, so
    // selecionarCodigo() can show a value that has no entry. The section box is a closed list and
    // shows just what it has been filled with.
    EditGrupo = lista(w, {}, true);
    Editsubgrupo = lista(w, {}, true);
    cbosecao = lista(w, {});
    txtDiasValidade = new QLineEdit(QStringLiteral("0"), w);
    txtDiasValidade->setMaxLength(3);
    txtDiasValidade->setToolTip(
        QStringLiteral("Se este produto for fracionado ou multiplicado exemplo 12-Dúzia 24-Grade 100-Cento"));
    QStringList situacoes = {QStringLiteral("Normal"), QStringLiteral("Promoção")};
    if (edicao_)
        situacoes << QStringLiteral("Inativo");
    // "Inativo" shifts the entries after it: "Item Geral" is at index 3 in the edit form and at
    // index 2 in the new-product form. Code that serves both has to go by the text, not by the
    // index.
    situacoes << QStringLiteral("Item Geral") << QStringLiteral("Consignação") << QStringLiteral("Item da Balança");
    cboSituacao = lista(w, situacoes);
    cbodesconto = lista(w, {QStringLiteral("Sim"), QStringLiteral("Não"), QString()});
    // Starts on the empty third entry, so the field says neither Sim nor Não until one is chosen.
    cbodesconto->setCurrentIndex(2);
    descMaximo = numero(w, QStringLiteral("0.00"));
    txtAtivaDesc = lista(w, {QStringLiteral("Sim"), QStringLiteral("Não")});
    txtAtivaDesc->setCurrentIndex(1);
    qtdminimadesc = numero(w, QStringLiteral("0.00"));
    txtparmax = numero(w, QStringLiteral("0"), TipoNumero::Inteiro);
    cboGrade = lista(w, {QStringLiteral("Nenhuma"), QStringLiteral("Tamanho"), QStringLiteral("Cor")});
    grpClasse = new QGroupBox(QStringLiteral("Venda Somente na classificação:"), w);
    cboclasse = lista(grpClasse, {QStringLiteral("0000 - Todas")});
    (new QVBoxLayout(grpClasse))->addWidget(cboclasse);
    // Hidden from the start, though the field exists and has its caption in legendas_; the code
    // that needs the restriction has to show the box.
    grpClasse->setVisible(false);
    txtcodvinc = new QLineEdit(w);
    SpeedButton2 = botao(w, QStringLiteral("+"));
    SpeedButton2->setToolTip(QStringLiteral("adicionar grupo"));
    spSecao = botao(w, QStringLiteral("+"));
    spGrade = botao(w, QStringLiteral("+"));
    // Whether the manufacturer screen can be opened is looked up once, while the form is built, so
    // the service has to be registered before that. The click handler calls it without a test,
    // relying on the button being disabled when there is none.
    SpeedButton5 = botao(w, QStringLiteral("+"), bool(produtos::servicos().abrirFabricantes));
    SpeedButton5->setToolTip(QStringLiteral("adicionar fabricante"));
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { produtos::servicos().abrirFabricantes(this); });

    // Row being filled; par() moves it on, and so do the lines that place widgets by hand.
    int r = 0;
    // Puts caption, field and an optional side button in one half of the current row, and records
    // the caption for legendas(). Col 0 takes grid columns 0 to 2, col 1 takes 3 to 5.
    auto par = [&](const QString& rotulo, QWidget* campo, int col, QWidget* extra = nullptr) {
        legendas_.append({campo, rotulo});
        g->addWidget(new QLabel(rotulo, w), r, col * 3);
        g->addWidget(campo, r, col * 3 + 1);
        if (extra)
            g->addWidget(extra, r, col * 3 + 2);
        // The row is complete once the right half is filled. Calls have to alternate 0 and 1: two
        // left halves in a row would land on the same cells.
        if (col == 1)
            ++r;
    };
    par(QStringLiteral("Código:"), txtCodigo, 0);
    par(QStringLiteral("Cód. de Barras:"), txtCodBarra, 1);
    par(QStringLiteral("Descrição:"), Edit3, 0);
    par(QStringLiteral("Compl.Desc:"), txtCompDesc, 1);
    par(QStringLiteral("Unidade:"), cbounidade, 0);
    par(QStringLiteral("Unid. Embalagem :"), cboUnidEmbalagem, 1);
    par(QStringLiteral("Embalagem:"), txtembalagem, 0);
    par(QStringLiteral("Fabricante:"), TxtFabricante, 1, SpeedButton5);
    par(QStringLiteral("Peso\r\nLíq. (Kg):"), txtpesoliq, 0);
    par(QStringLiteral("Peso\r\nBruto (Kg):"), txtpesobruto, 1);
    par(QStringLiteral("Comissão:"), cbocom, 0);
    par(QStringLiteral("Tipo:"), cboTipo, 1);
    btChamaTabelaNCM = botao(w, QStringLiteral("NCM"), false);
    // The small information buttons beside the fields (not on the Enter road).
    const auto ajuda = [this, w](const QString& texto) {
        // These buttons are not in the list at the end of montar(), so they are taken out of the
        // focus order here. The text is captured by copy because it is shown on a click, after
        // this function has returned.
        QPushButton* b = botao(w, QStringLiteral("?"));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [texto] { T_frmMensagens::Mensagem(texto, u'I', {mbOk}); });
        return b;
    };
    SpeedButton8 = ajuda(QStringLiteral("Código Nomenclatura Comum do Mercosul"));
    SpeedButton9 = ajuda(QStringLiteral("A Nomenclatura Brasileira de Mercadorias (NBM/SH) – TIPI A Nomenclatura do SH "
                                        "é a base da NBM, a qual é a base da Tabela de Incidência do IPI"));
    SpeedButton10 = ajuda(QStringLiteral("Espécie do produto conforme anexo I da IN 63 SRF. Se sua máquina estiver "
                                         "conectada a internet abrirá em seguida o site da SEFAZ "));
    // The two texts differ in one point: the one for a new product also names the lot.
    SpeedButton11 = ajuda(edicao_ ? QStringLiteral("No momento da venda permite que seja acrescentando dados como: "
                                                   "número de série de aparelho, número de chassi de bicicleta ou "
                                                   "código de garantia para que seja impresso no Cupom Fiscal e tenha "
                                                   "o devido valor legal.")
                                  : QStringLiteral("No momento da venda permite que seja acrescentando dados como: "
                                                   "número de série de aparelho, lote, número de chassi de bicicleta "
                                                   "ou código de garantia para que seja impresso no Cupom Fiscal e "
                                                   "tenha o devido valor legal."));
    // The NCM's own help is the edit form's; the species' the new-product form's.
    (edicao_ ? SpeedButton10 : SpeedButton8)->hide();
    // par() takes a single side widget, so the two NCM buttons share a container, without margins
    // so that it does not make the row taller.
    auto* ncm = new QWidget(w);
    auto* ln = new QHBoxLayout(ncm);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(btChamaTabelaNCM);
    ln->addWidget(SpeedButton8);
    par(QStringLiteral("NCM:"), txtncm, 0, ncm);
    par(QStringLiteral("NBM/SH - TIPI:"), txtnbm, 1, SpeedButton9);
    par(QStringLiteral("Espécie:\r\nNCM"), txtncmEsp, 0, SpeedButton10);
    par(QStringLiteral("Volumes:"), txtVolumes, 1);
    par(QStringLiteral("Cap.Vol\r\n(L / ml ):"), txtMl, 0);
    par(QStringLiteral("Est. mínimo:"), EstMinimo, 1);
    par(QStringLiteral("Custo:"), txtcusto, 0);
    par(QStringLiteral("*Margem Lucro\r\n              bruta:"), txtmargem, 1, spMargem);
    par(QStringLiteral("Preço:"), txtpreco, 0);
    // Placed by hand because its label is a member. This fills the right half opened by the price
    // line, so the caption entry and the step to the next row, which par() would have done, follow
    // below.
    g->addWidget(lblprecoatacado, r, 3);
    g->addWidget(txtprecoatacado, r, 4);
    legendas_.append({txtprecoatacado, lblprecoatacado->text()});
    // Full captions instead of the ones on screen: "Preço:" stands beside both price fields, and a
    // message quoting it would not tell them apart.
    legendas_.append({margsemfinanc, QStringLiteral("Margem de lucro bruta sem financiamento")});
    legendas_.append({precosemfinanc, QStringLiteral("Preço sem financiamento")});
    ++r;
    // The two blocks span three columns each, one half of the grid, so they line up with the rows
    // above.
    g->addWidget(chkTipMarg, r, 0, 1, 3);
    g->addWidget(pnlSemFinanc, r, 3, 1, 3);
    ++r;
    // How the margin with the taxes is reached: a margin of 0 opens its formation.
    lblDicaMargem = new QLabel(QStringLiteral("Digite 0 e (Enter) na Marg.Lucro\npara calcular a marg. c/ tributos."), w);
    g->addWidget(lblDicaMargem, r, 0, 1, 3);
    ++r;
    par(QStringLiteral("Grupo:"), EditGrupo, 0, SpeedButton2);
    par(QStringLiteral("Sub-Grupo:"), Editsubgrupo, 1);
    par(QStringLiteral("Seção:"), cbosecao, 0, spSecao);
    par(QStringLiteral("Local \r\nEstoque :"), txtLocalEstoque, 1);
    par(QStringLiteral("Dias \r\nValidade :"), txtDiasValidade, 0);
    par(QStringLiteral("Situação:"), cboSituacao, 1);
    par(QStringLiteral("Aceita \r\ndesc. (S/N):"), cbodesconto, 0);
    par(QStringLiteral("Desc.\r\nMáximo:"), descMaximo, 1);
    par(QStringLiteral("Digitar descrição\r\nna venda :"), txtAtivaDesc, 0, SpeedButton11);
    par(QStringLiteral("                   Qtd.Mín.\r\np/ aceitar desconto :"), qtdminimadesc, 1);
    par(QStringLiteral("Parcel.\r\nmáximo:"), txtparmax, 0);
    par(QStringLiteral("Grade por:"), cboGrade, 1, spGrade);
    auto* lblcodvinc = new QLabel(QStringLiteral("cód.Vinculado"), w);
    g->addWidget(lblcodvinc, r, 0);
    g->addWidget(txtcodvinc, r, 1);
    g->addWidget(grpClasse, r, 3, 1, 3);
    legendas_.append({cboclasse, grpClasse->title()});
    // The linked code exists in both variants but shows in the edit form alone; the label is
    // hidden with it, or it would stand beside an empty cell.
    txtcodvinc->setVisible(edicao_);
    lblcodvinc->setVisible(edicao_);
    // Enter and Tab go through the fields as they are read: left to right, row by row.
    const QList<QWidget*> ordem = {
        txtCodigo,       txtCodBarra,   Edit3,          txtCompDesc, cbounidade,   cboUnidEmbalagem, txtembalagem,
        TxtFabricante,   txtpesoliq,    txtpesobruto,   cbocom,      cboTipo,      txtncm,           txtnbm,
        txtncmEsp,       txtVolumes,    txtMl,          EstMinimo,   txtcusto,     txtmargem,        txtpreco,
        txtprecoatacado, margsemfinanc, precosemfinanc, EditGrupo,   Editsubgrupo, cbosecao,         txtLocalEstoque,
        txtDiasValidade, cboSituacao,   cbodesconto,    descMaximo,  txtAtivaDesc, qtdminimadesc,    txtparmax,
        cboGrade,        txtcodvinc,    cboclasse};
    // Links neighbours in pairs, first to second, second to third. Left alone, Qt would follow the
    // order of creation, which goes from txtCodigo straight to Edit3 and skips the bar code
    // between them. A new field has to be added to the list at its place.
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    return w;
}

// Creates the fields, limits the width of the long lists, and only then lays them out in two form
// columns side by side. As on the first page, the fields are recorded with their captions for
// legendas().
QWidget* T_FrmProdutoBase::montarTributos()
{
    auto* w = new QWidget(this);
    Cbotrib1 = lista(w, {QStringLiteral("0 - Nacional"), QStringLiteral("1 - Estrangeira - Importação direta"),
                         QStringLiteral("2 - Estrangeira - Adquirida no mercado interno"),
                         QStringLiteral("3 - Nacional, conteúdo de importação superior a 40%"),
                         QStringLiteral("4 - Nacional, produção conforme processos produtivos básicos"),
                         QStringLiteral("5 - Nacional, conteúdo de importação inferior ou igual a 40%"),
                         QStringLiteral("6 - Estrangeira - Importação direta, sem similar nacional"),
                         QStringLiteral("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional")});
    QStringList csts;
    // Keeps just the entries whose code has exactly two characters; one with a three-character
    // code is left out of this box.
    for (const QString& s : tributos::listaCstAssistente())
        if (tributos::codigoTributacao(s).size() == 2)
            csts << s;
    cbotrib2 = lista(w, csts);
    cboCF = lista(w, {QStringLiteral("000 - Nenhuma")});
    // The entries are texts, not numbers: zero is written "00.00", so a search for "0.00" does not
    // find it. 17.00 comes first and is therefore the starting rate.
    cboIcms =
        lista(w, {QStringLiteral("17.00"), QStringLiteral("4.00"), QStringLiteral("7.00"), QStringLiteral("12.00"),
                  QStringLiteral("25.00"), QStringLiteral("27.00"), QStringLiteral("00.00"), QStringLiteral("20.00")});
    // Index and code agree up to 10, but the last entry, at index 11, has code 99; go by the first
    // two characters.
    cboSitInv =
        lista(w, {QStringLiteral("00 – Mercadoria para Revenda;"), QStringLiteral("01 – Matéria-Prima;"),
                  QStringLiteral("02 – Embalagem;"), QStringLiteral("03 – Produto em Processo;"),
                  QStringLiteral("04 – Produto Acabado;"), QStringLiteral("05 – Subproduto;"),
                  QStringLiteral("06 – Produto Intermediário;"), QStringLiteral("07 – Material de Uso e Consumo;"),
                  QStringLiteral("08 – Ativo Imobilizado;"), QStringLiteral("09 – Serviços;"),
                  QStringLiteral("10 – Outros insumos;"), QStringLiteral("99 – Outras")});
    tribPIS = lista(w, tributos::listaCstPisSaida());
    aliqPIS = numero(w, QStringLiteral("0.000"));
    cboCSTPisEntrada = lista(w, tributos::listaCstPisEntrada());
    aliqPisEntrada = numero(w, QStringLiteral("0.000"));
    cboCodSuspensaoPIS = lista(w, {QStringLiteral("000 -")});
    // PIS and COFINS share their lists of situations, one for exits and one for entries, so a
    // change to either list shows in both taxes.
    tribCOFINS = lista(w, tributos::listaCstPisSaida());
    aliqCOFINS = numero(w, QStringLiteral("0.000"));
    cbocstCofinsEntrada = lista(w, tributos::listaCstPisEntrada());
    aliqCofinsEntrada = numero(w, QStringLiteral("0.000"));
    cboCodSuspensaoCOFINS = lista(w, {QStringLiteral("000 -")});
    cboListaServicos = lista(w, produtos::listaServicos(), true);
    // Without this the first service of the list would be preselected for a product that has none.
    cboListaServicos->setCurrentIndex(-1);
    txtAliquotaISS = numero(w, QStringLiteral("0.00"));
    cboCFOPEntrada = lista(w, {}, true);
    cboCFOPSaida = lista(w, {}, true);
    tribIPI = lista(w, {QStringLiteral("00 - Entrada com recuperação de crédito"),
                        QStringLiteral("49 - Outras entradas"), QStringLiteral("50 - Saída tributada"),
                        QStringLiteral("51 - Saída tributada com alíquota zero"), QStringLiteral("52 - Saída isenta"),
                        QStringLiteral("53 - Saída não-tributada"), QStringLiteral("54 - Saída imune"),
                        QStringLiteral("55 - Saída com suspensão"), QStringLiteral("99 - Outras Saídas")});
    // Moves the start from the first entry, an entry situation, to the last one, "99 - Outras
    // Saídas". Taking the index from count() holds as long as 99 stays at the end of the list.
    tribIPI->setCurrentIndex(tribIPI->count() - 1);
    aliqIPI = numero(w, QStringLiteral("0.00"));
    txtpCredSN = numero(w, QStringLiteral("0.00"));
    txtcprodanp = new QLineEdit(w);
    txtcprodanp->setMaxLength(9);
    txtcide = numero(w, QStringLiteral("0.000"));
    txtcodif = new QLineEdit(w);
    txtcodif->setMaxLength(21);
    SpeedButton6 = botao(w, QStringLiteral("..."));
    SpeedButton4 = botao(w, QStringLiteral("..."), false);
    btcstpiscofins = botao(w, QStringLiteral("cst pis cofins"), false);
    btTabelaPisCofins = botao(w, QStringLiteral("cst pis cofins"), false);
    // Puts two widgets in one form row: the first takes the spare width, the second keeps its own.
    // The container has no margins, so its field lines up with the rows that hold a single one.
    auto linha = [w](QWidget* a, QWidget* b) {
        auto* h = new QWidget(w);
        auto* l = new QHBoxLayout(h);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a, 1);
        l->addWidget(b);
        return h;
    };
    // Equal widths keep the rates aligned under one another beside their situation boxes.
    for (QLineEdit* e : {aliqPIS, aliqPisEntrada, aliqCOFINS, aliqCofinsEntrada})
        e->setFixedWidth(90);
    // Long list texts: the boxes keep a fixed width, their open lists show the whole text.
    for (QComboBox* c :
         {Cbotrib1, cbotrib2, cboCF, cboSitInv, tribPIS, cboCSTPisEntrada, cboCodSuspensaoPIS, tribCOFINS,
          cbocstCofinsEntrada, cboCodSuspensaoCOFINS, cboListaServicos, cboCFOPEntrada, cboCFOPSaida, tribIPI}) {
        // By default a box may grow to fit its longest entry, and some of these texts would push
        // the two columns far apart. The width now follows a fixed count of 24 characters.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        // Measured from the entries present at this moment. The CFOP boxes are still empty here,
        // and entries added later do not raise this minimum by themselves.
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    }
    auto* h = new QHBoxLayout(w);
    auto* f = new QFormLayout;
    auto* f2 = new QFormLayout;
    h->addLayout(f, 1);
    h->addSpacing(12);
    h->addLayout(f2, 1);
    // Each field with its caption, the rates beside the PIS and COFINS situations with captions of their own.
    const auto linhaF = [this](QFormLayout* form, const QString& rotulo, QWidget* campo, QWidget* mostrado = nullptr) {
        // Shows the container when there is one, but what goes into legendas_ is always the field
        // itself: textoDoCampo() knows the field types and would return an empty text for a
        // container.
        form->addRow(rotulo, mostrado ? mostrado : campo);
        legendas_.append({campo, rotulo});
    };
    linhaF(f, QStringLiteral("Origem:"), Cbotrib1);
    linhaF(f, QStringLiteral("Tipo de tributação:"), cbotrib2, linha(cbotrib2, SpeedButton6));
    linhaF(f, QStringLiteral("Class.Fiscal:"), cboCF, linha(cboCF, SpeedButton4));
    linhaF(f, QStringLiteral("Aliquota ICMS:"), cboIcms);
    linhaF(f, QStringLiteral("Situação Inventário:"), cboSitInv);
    linhaF(f, QStringLiteral("Lista de Serviços:"), cboListaServicos);
    linhaF(f, QStringLiteral("Alíquota ISS %:"), txtAliquotaISS);
    linhaF(f, QStringLiteral("CFOP Entrada:"), cboCFOPEntrada);
    linhaF(f, QStringLiteral("CFOP Saida:"), cboCFOPSaida);
    linhaF(f, QStringLiteral("IPI Tipo de tributação:"), tribIPI);
    linhaF(f, QStringLiteral("Aliquota Percentual (%):"), aliqIPI);
    linhaF(f, QStringLiteral("Aliquota\r\nPercentual de Crédito SN(%):"), txtpCredSN);
    linhaF(f2, QStringLiteral("PIS CST: Saída"), tribPIS, linha(tribPIS, aliqPIS));
    // The rate shares a row with its situation box, whose caption does not describe it, so it gets
    // an entry of its own. The other three rates are treated alike.
    legendas_.append({aliqPIS, QStringLiteral("Alíquota PIS Saída")});
    linhaF(f2, QStringLiteral("PIS CST: Entrada"), cboCSTPisEntrada, linha(cboCSTPisEntrada, aliqPisEntrada));
    legendas_.append({aliqPisEntrada, QStringLiteral("Alíquota PIS Entrada")});
    linhaF(f2, QStringLiteral("Nat. p/CST\r\n02-04-05\r\n06-07-09"), cboCodSuspensaoPIS,
           linha(cboCodSuspensaoPIS, btcstpiscofins));
    linhaF(f2, QStringLiteral("COFINS CST: Saída"), tribCOFINS, linha(tribCOFINS, aliqCOFINS));
    legendas_.append({aliqCOFINS, QStringLiteral("Alíquota COFINS Saída")});
    linhaF(f2, QStringLiteral("COFINS CST: Entrada"), cbocstCofinsEntrada, linha(cbocstCofinsEntrada, aliqCofinsEntrada));
    legendas_.append({aliqCofinsEntrada, QStringLiteral("Alíquota COFINS Entrada")});
    linhaF(f2, QStringLiteral("Nat. COFINS"), cboCodSuspensaoCOFINS, linha(cboCodSuspensaoCOFINS, btTabelaPisCofins));
    linhaF(f2, QStringLiteral("Código produto ANP"), txtcprodanp);
    linhaF(f2, QStringLiteral("Alíquota CIDE"), txtcide);
    linhaF(f2, QStringLiteral("CODIF"), txtcodif);
    return w;
}

// Image1 shows the larger picture and Image5 the thumbnail. Image5 is hidden in the edit form but
// still created, because carregarImagem() sets both without asking which variant it is in.
QWidget* T_FrmProdutoBase::montarFoto()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    Image1 = new QLabel(w);
    Image1->setMinimumSize(200, 150);
    Image5 = new QLabel(w);
    Image5->setVisible(!edicao_);
    btCarregaImg = botao(w, edicao_ ? QStringLiteral("Carregar nova Imagem...") : QStringLiteral("Carregar Imagem..."));
    btImagemInternet = botao(w, QStringLiteral("Procurar imagens na internet"));
    memDetalhe = new QPlainTextEdit(w);
    cboInternet = lista(w, {QStringLiteral("Sim"), QStringLiteral("Não")});
    // Starts on "Não": a product is offered on the internet only after someone chooses so.
    cboInternet->setCurrentIndex(1);
    v->addWidget(Image1);
    v->addWidget(Image5);
    v->addWidget(btCarregaImg);
    v->addWidget(btImagemInternet);
    v->addWidget(new QLabel(QStringLiteral("Detalhes do produto :"), w));
    v->addWidget(memDetalhe);
    v->addWidget(new QLabel(QStringLiteral("Venda pela internet ?"), w));
    v->addWidget(cboInternet);
    legendas_.append({memDetalhe, QStringLiteral("Detalhes do produto :")});
    legendas_.append({cboInternet, QStringLiteral("Venda pela internet ?")});
    return w;
}

// Returns the fields with captions fit for running text, in the order the page builders recorded
// them: basic data, taxes, photo. The screen captions carry line breaks, padding, colons and a
// leading asterisk, which are removed from the copies and not from the labels.
QList<QPair<QWidget*, QString>> T_FrmProdutoBase::legendas() const
{
    QList<QPair<QWidget*, QString>> l;
    for (const auto& [campo, rotulo] : legendas_) {
        // Line breaks and runs of spaces become single spaces: "*Margem Lucro\r\n
        // bruta:" turns into "*Margem Lucro bruta:", and the steps below leave "Margem Lucro
        // bruta".
        QString t = rotulo.simplified();
        // The trim after each cut also takes the space some captions have before the colon: "Unid.
        // Embalagem :" becomes "Unid. Embalagem".
        while (t.endsWith(QLatin1Char(':')))
            t = t.chopped(1).trimmed();
        if (t.startsWith(QLatin1Char('*')))
            t = t.mid(1);
        l.append({campo, t});
    }
    return l;
}

// Gives the visible text of the three field types handled here. A list returns the whole entry,
// such as "0 - Produto", not just its code. Another kind of widget, or a null pointer, gives an
// empty string.
QString T_FrmProdutoBase::textoDoCampo(const QWidget* campo)
{
    if (auto* e = qobject_cast<const QLineEdit*>(campo))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(campo))
        return c->currentText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(campo))
        return m->toPlainText();
    return QString();
}

// Returns the value given to definir() as long as the field still shows the text written then,
// otherwise what the text says. If 1.2345 is shown with two decimals as 1.23, the result stays
// 1.2345; once the user changes it to 1.24, the result is 1.24. Without this, opening and saving a
// record would cut its values to the decimals shown.
Currency T_FrmProdutoBase::valor(const QLineEdit* e)
{
    // The validity test covers an empty field that definir() has not touched: its missing text
    // property also reads as an empty string and would pass the comparison alone.
    if (e->property(kTextoCheio).toString() == e->text() && e->property(kValorCheio).isValid())
        return Currency::fromRaw(e->property(kValorCheio).toLongLong());
    return Currency::fromString(e->text());
}

// Writes a value with the given number of decimals and remembers it in full for valor(). Code that
// writes the text directly makes valor() fall back on parsing, unless the new text equals the
// remembered one.
void T_FrmProdutoBase::definir(QLineEdit* e, Currency v, int decimais)
{
    // The value holds four decimals; a fifth shown (the cost) is always 0.
    const int d = std::min(decimais, 4);
    // The pattern follows the count of decimals: 0 gives "##0", 2 gives "##0.00". For 5 it stays
    // at "##0.0000", and the line below appends the fifth digit, so 12.3456 ends in 34560.
    QString t = v.format(d > 0 ? QStringLiteral("##0.") + QString(d, QLatin1Char('0')) : QStringLiteral("##0"));
    if (decimais > 4)
        t += QString(decimais - 4, QLatin1Char('0'));
    e->setText(t);
    // The text is remembered as it was built, not as read back. If the field shortened it, for
    // instance by a length limit, the two differ and valor() parses what is shown.
    e->setProperty(kTextoCheio, t);
    // Stored as a 64-bit integer, so the value comes back exactly, with no floating point in
    // between.
    e->setProperty(kValorCheio, QVariant::fromValue<qlonglong>(v.raw()));
}

// Selects the first entry whose leading n characters, trimmed, equal the code. With n = 3, "CX"
// finds "CX - CAIXA". n has to cover the longest code of the list: with n = 1, "M2 - METRO
// QUADRADO" would be read as "M". An empty code matches an empty entry, such as the third one of
// cbodesconto.
void T_FrmProdutoBase::selecionarCodigo(QComboBox* c, const QString& codigo, int n)
{
    for (int i = 0; i < c->count(); ++i) {
        if (c->itemText(i).left(n).trimmed() == codigo.trimmed()) {
            c->setCurrentIndex(i);
            return;
        }
    }
    // In an editable box a code without an entry is shown as typed text, and the current index
    // does not change; read the text there, not the index. A closed list keeps the selection it
    // had.
    if (c->isEditable())
        c->setCurrentText(codigo);
}

namespace {
// Encodes a picture in memory. A null pixmap gives an empty array, so the absence of a picture can
// be told from its size.
QByteArray jpegDe(const QPixmap& p)
{
    if (p.isNull())
        return {};
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    p.save(&buf, "JPG");
    return b;
}
} // namespace

// Encoded from the pixmap in memory at each call. The chosen file cannot serve for this, since
// carregarImagem() leaves it at thumbnail size.
QByteArray T_FrmProdutoBase::imagemJpeg() const
{
    return jpegDe(imagem_);
}
QByteArray T_FrmProdutoBase::miniaturaJpeg() const
{
    return jpegDe(miniatura_);
}

// Uses one file for both sizes, so the order matters: copy the original, shrink to 420, load the
// picture, shrink to 60, load the thumbnail.
void T_FrmProdutoBase::carregarImagem(const QString& arquivo)
{
    // The original stays as "bkp_<name>"; the chosen file is shrunk in place, first to the picture's
    // width, then to the thumbnail's.
    const QFileInfo info(arquivo);
    if (!CopiarArquivo(arquivo, info.dir().filePath(QStringLiteral("bkp_") + info.fileName())))
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar criar uma cópia da imagem"), u'I', {mbOk});
    ReduzirImagem(arquivo, 420);
    // Has to be loaded before the second reduction, which overwrites the same file; loaded later,
    // the main picture would be the thumbnail.
    imagem_ = QPixmap(arquivo);
    Image1->setPixmap(imagem_);
    // Stored with forward slashes, so "C:\fotos\a.jpg" becomes "C:/fotos/a.jpg". The replacement
    // works on a copy; arquivo is still needed as it came for the second reduction.
    caminhoImg = QString(arquivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
    ReduzirImagem(arquivo, 60);
    miniatura_ = QPixmap(arquivo);
    Image5->setPixmap(miniatura_);
}

// Does two jobs for watched fields before leaving the rest to the base form: it holds back
// characters a field does not accept, and it runs the rule registered for entering or leaving a
// field. Widgets without an entry in the maps go straight to the base class.
bool T_FrmProdutoBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto it = teclasAceitas_.constFind(watched);
        if (it != teclasAceitas_.constEnd()) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            // Returning true swallows the key, so it does not reach the field. With "0123456789"
            // accepted, "5" passes and "a" is dropped. Keys without text, such as the arrows, and
            // control characters, such as Backspace and Enter, pass, so the field can still be
            // edited and left.
            if (!t.isEmpty() && t.at(0).isPrint() && !it.value().contains(t))
                return true;
        }
    }
    const bool sai = event->type() == QEvent::FocusOut, entra = event->type() == QEvent::FocusIn;
    // While a rule runs, further focus events start no other rule. A rule that shows a message or
    // moves the focus causes such events itself and could otherwise set off a chain of rules or
    // call itself again.
    if ((sai || entra) && !emRegra_ && ui::Form::focoEntreCampos(event)) {
        auto& mapa = sai ? aoSair_ : aoEntrar_;
        auto it = mapa.find(watched);
        if (it != mapa.end()) {
            // The base form handles the focus change before the rule acts, and its answer is kept,
            // because the rule may move the focus and cause further events before this call
            // returns.
            const bool resultado = ui::Form::eventFilter(watched, event);
            emRegra_ = true;
            // The rule is called through an iterator into the map, so it must not add or remove
            // entries of that map while it runs.
            it.value()();
            emRegra_ = false;
            return resultado;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
