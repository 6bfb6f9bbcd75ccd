/*
 * Maintains the tax classes of products: reductions, ICMS rates, tax situations, CFOPs and legal
 * texts for sales inside and outside the state. BitNovoClick and BitalterarClick open the panel,
 * and both saves go through lerCampos, which turns the boxes into one ClasseFiscal or stops at the
 * first bad number. Rows are written through the config functions and identified by inc, and the
 * list is reloaded after a successful write. While the panel is open, eventFilter checks the
 * number boxes as they are left and refills the CFOP boxes as they are entered. The classes use
 * T_dm11's connection, but the CFOP entries are read through T_dm4's.
 */
#include "config/screens/T_frmClasseFiscal.h"

#include "config/screens/CamposFiscais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoMaiusculo.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// One list for the whole run of the program, created on the first call; its rows remain after the
// form is gone.
DataSet& ClientDataSetCFiscal()
{
    static DataSet lista;
    return lista;
}

namespace classesfiscais {

Connection& conexao()
{
    return _dm11().ConnecDm11;
}

// The heading and the print positions in imprimirLinha belong together. Counting from 1, positions
// 2 and 11 fall just inside the first two brackets, and a description of 40 characters starting at
// 11 ends at 50, before the reduction at 55. Change one and the other must follow.
const QString ColunasRelatorio = QStringLiteral("[CÓDIGO] [DESCRIÇÃO                               ] [% REDUÇÃO]");

// Prints row i of the data set it is given, not the list's current row, so the list's selection
// has no part in it.
void imprimirLinha(report::TextReport& r, const DataSet& d, int i)
{
    // Read once so that the three values land on the same line.
    const int linha = r.line();
    r.print(linha, 2, d.field(i, QStringLiteral("codigo")).asString());
    r.print(linha, 11, d.field(i, QStringLiteral("descricao")).asString());
    r.printValue(linha, 55, QStringLiteral("##0.00"), d.field(i, QStringLiteral("reducao")).asCurrency());
}

} // namespace classesfiscais

T_frmClasseFiscal::T_frmClasseFiscal(QWidget* parent) : CadastroBase(ClientDataSetCFiscal(), parent)
{
    setObjectName(QStringLiteral("T_frmClasseFiscal"));
    resize(900, 700);
    definirTitulo(QStringLiteral("Classe Fiscal de produtos"));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("reducao"), QStringLiteral("Redução"), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter}});
    BitNovo = btnNovo;
    Bitalterar = btnAlterar;
    BitExcluir = btnExcluir;
    btImprimir = btnImprimir;
    btFechar = btnFechar;
    btok = btnConfirmaInclusao;
    btAlt = btnConfirmaAlteracao;
    btCancelar = btnCancelar;
    lblFaixa->setText(QStringLiteral("Classe fiscal"));

    // Both columns sit in this one widget, which is added to the base's panel as a single field
    // with an empty label.
    auto* dados = new QWidget;
    auto* esquerda = new QFormLayout;
    auto* direita = new QFormLayout;
    auto* colunas = new QHBoxLayout(dados);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);

    txtCod = new QLineEdit(dados);
    // The limits on code and description apply to typing in the boxes; the report's description
    // column relies on the 40.
    txtCod->setMaxLength(3);
    TxtDesc = new QLineEdit(dados);
    TxtDesc->setMaxLength(40);
    ui::campoMaiusculo(TxtDesc);
    TxtReducao = campos::caixaDecimal(dados);
    txtRedForaEstado = campos::caixaDecimal(dados);
    cboUsarICMS = new QComboBox(dados);
    // The order matters: BitalterarClick selects by index, 0 for Sim and 1 for Não, and lerCampos
    // saves the first letter, S or N.
    cboUsarICMS->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    cboUsarICMS->setCurrentIndex(1);
    somenteLista(cboUsarICMS);
    cboIcms = campos::caixaAliquota(dados);
    somenteLista(cboIcms); // chosen from the list only
    tribEstado = new QComboBox(dados);
    tribForaEstado = new QComboBox(dados);
    // The first two characters of each entry are its code: lerCampos saves just those, and
    // BitalterarClick selects by them.
    for (QComboBox* c : {tribEstado, tribForaEstado}) {
        c->addItems(campos::situacoesIcms());
        c->setMaximumWidth(360);
        somenteLista(c);
    }
    cboCFOP = new QComboBox(dados);
    cboCFOPFora = new QComboBox(dados);
    // These two start without entries; cboCFOPEnter fills them when they are entered or when a row
    // is opened for alteration.
    for (QComboBox* c : {cboCFOP, cboCFOPFora}) {
        c->setMaximumWidth(360);
        somenteLista(c);
    }
    txtLei = new QPlainTextEdit(dados);
    txtLei2 = new QPlainTextEdit(dados);
    for (QPlainTextEdit* m : {txtLei, txtLei2}) {
        // Otherwise Tab would be typed into the text and the tab order set below would end at the
        // first legal text.
        m->setTabChangesFocus(true);
        m->setMaximumHeight(60);
    }

    esquerda->addRow(QStringLiteral("Código Fiscal:"), txtCod);
    esquerda->addRow(QStringLiteral("Descrição:"), TxtDesc);
    esquerda->addRow(QStringLiteral("% Redução Estado :"), TxtReducao);
    esquerda->addRow(QStringLiteral("% Redução Fora\r\ndo Estado :"), txtRedForaEstado);
    esquerda->addRow(QStringLiteral("Usar ICMS\r\nDiferenciado:"), cboUsarICMS);
    esquerda->addRow(QStringLiteral("Aliquota Interna:"), cboIcms);
    esquerda->addRow(QStringLiteral("Tributacao Estado:"), tribEstado);
    esquerda->addRow(QStringLiteral("Tributacao Fora do \r\nEstado:"), tribForaEstado);
    esquerda->addRow(QStringLiteral("CFOP Estado::"), cboCFOP);
    esquerda->addRow(QStringLiteral("CFOP para fora:"), cboCFOPFora);

    PageControl1 = new QTabWidget(dados);
    auto* abaIcms = new QWidget;
    auto* fIcms = new QFormLayout(abaIcms);
    IcmsEstadoPJ = campos::caixaAliquota(abaIcms);
    IcmsEstadoPF = campos::caixaAliquota(abaIcms);
    IcmsoutroEstadoPJ = campos::caixaAliquota(abaIcms);
    IcmsoutroEstadoPF = campos::caixaAliquota(abaIcms);
    fIcms->addRow(QStringLiteral("ICMS Estado PJ:"), IcmsEstadoPJ);
    fIcms->addRow(QStringLiteral("ICMS P. Física:"), IcmsEstadoPF);
    fIcms->addRow(QStringLiteral("ICMS Outro Estado\r\n              P.Jurídica:"), IcmsoutroEstadoPJ);
    fIcms->addRow(QStringLiteral("ICMS P. Física:"), IcmsoutroEstadoPF);
    auto* abaSt = new QWidget;
    auto* fSt = new QFormLayout(abaSt);
    IcmsEstadoPJST = campos::caixaAliquota(abaSt);
    IcmsEstadoPFST = campos::caixaAliquota(abaSt);
    IcmsoutroEstadoPJST = campos::caixaAliquota(abaSt);
    IcmsoutroEstadoPFST = campos::caixaAliquota(abaSt);
    TxtReducaoST = campos::caixaDecimal(abaSt);
    txtRedForaEstadoST = campos::caixaDecimal(abaSt);
    fSt->addRow(QStringLiteral("ICMS Estado PJ:"), IcmsEstadoPJST);
    fSt->addRow(QStringLiteral("ICMS P. Física:"), IcmsEstadoPFST);
    fSt->addRow(QStringLiteral("ICMS Outro Estado\r\n              P.Jurídica:"), IcmsoutroEstadoPJST);
    fSt->addRow(QStringLiteral("ICMS P. Física:"), IcmsoutroEstadoPFST);
    fSt->addRow(QStringLiteral("% Redução ST Estado :"), TxtReducaoST);
    fSt->addRow(QStringLiteral("% Redução ST Fora\r\ndo Estado :"), txtRedForaEstadoST);
    // Gives the eight rate boxes a readable number from the start, so an untouched box does not
    // stop lerCampos. cboIcms is not among them, as it is limited to its list.
    for (QComboBox* c : {IcmsEstadoPJ, IcmsEstadoPF, IcmsoutroEstadoPJ, IcmsoutroEstadoPF, IcmsEstadoPJST,
                         IcmsEstadoPFST, IcmsoutroEstadoPJST, IcmsoutroEstadoPFST})
        c->setCurrentText(QStringLiteral("00.00"));
    PageControl1->addTab(abaIcms, QStringLiteral("ICMS"));
    PageControl1->addTab(abaSt, QStringLiteral("ICMS ST"));
    direita->addRow(PageControl1);
    direita->addRow(QStringLiteral("Lei/Decreto \r\nDentro do estado:"), txtLei);
    direita->addRow(QStringLiteral("Lei/Decreto fora\r\ndo estado  :"), txtLei2);
    adicionarCampo(QString(), dados);

    // One table of widgets and names, so a new field gets its object name by adding a pair here.
    const std::pair<QWidget*, const char*> nomes[] = {{txtCod, "txtCod"},
                                                      {TxtDesc, "TxtDesc"},
                                                      {TxtReducao, "TxtReducao"},
                                                      {txtRedForaEstado, "txtRedForaEstado"},
                                                      {cboUsarICMS, "cboUsarICMS"},
                                                      {cboIcms, "cboIcms"},
                                                      {tribEstado, "tribEstado"},
                                                      {tribForaEstado, "tribForaEstado"},
                                                      {cboCFOP, "cboCFOP"},
                                                      {cboCFOPFora, "cboCFOPFora"},
                                                      {IcmsEstadoPJ, "IcmsEstadoPJ"},
                                                      {IcmsEstadoPF, "IcmsEstadoPF"},
                                                      {IcmsoutroEstadoPJ, "IcmsoutroEstadoPJ"},
                                                      {IcmsoutroEstadoPF, "IcmsoutroEstadoPF"},
                                                      {IcmsEstadoPJST, "IcmsEstadoPJST"},
                                                      {IcmsEstadoPFST, "IcmsEstadoPFST"},
                                                      {IcmsoutroEstadoPJST, "IcmsoutroEstadoPJST"},
                                                      {IcmsoutroEstadoPFST, "IcmsoutroEstadoPFST"},
                                                      {TxtReducaoST, "TxtReducaoST"},
                                                      {txtRedForaEstadoST, "txtRedForaEstadoST"},
                                                      {txtLei, "txtLei"},
                                                      {txtLei2, "txtLei2"},
                                                      {PageControl1, "PageControl1"}};
    for (const auto& [w, n] : nomes)
        w->setObjectName(QLatin1String(n));

    // Tab order: the left column, the rates, then the legal texts.
    QWidget* ordem[] = {txtCod,
                        TxtDesc,
                        TxtReducao,
                        txtRedForaEstado,
                        cboUsarICMS,
                        cboIcms,
                        tribEstado,
                        tribForaEstado,
                        cboCFOP,
                        cboCFOPFora,
                        IcmsEstadoPJ,
                        IcmsEstadoPF,
                        IcmsoutroEstadoPJ,
                        IcmsoutroEstadoPF,
                        IcmsEstadoPJST,
                        IcmsEstadoPFST,
                        IcmsoutroEstadoPJST,
                        IcmsoutroEstadoPFST,
                        TxtReducaoST,
                        txtRedForaEstadoST,
                        txtLei,
                        txtLei2,
                        btok};
    // Links each widget to the next: the 23 entries need 22 links, and the last pass, i = 21,
    // joins txtLei2 to btok. The i + 1 in the condition keeps the last entry from reaching past
    // the array.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    setTabOrder(btok, btAlt);
    setTabOrder(btAlt, btCancelar);

    // The CFOP boxes are watched for being entered, the boxes below for being left.
    for (QWidget* w : {static_cast<QWidget*>(cboCFOP), static_cast<QWidget*>(cboCFOPFora)})
        w->installEventFilter(this);
    // The boxes that eventFilter checks on leaving. cboIcms is missing because its value is
    // chosen, not typed; lerCampos still converts it.
    caixasValor_ = {TxtReducao,          txtRedForaEstado,    IcmsEstadoPJ,   IcmsEstadoPF,
                    IcmsoutroEstadoPJ,   IcmsoutroEstadoPF,   IcmsEstadoPJST, IcmsEstadoPFST,
                    IcmsoutroEstadoPJST, IcmsoutroEstadoPFST, TxtReducaoST,   txtRedForaEstadoST};
    for (QWidget* w : caixasValor_) {
        w->installEventFilter(this);
        // The focus event may be reported for the edit inside a combo box, so that is watched too,
        // and eventFilter maps it back to the box. lineEdit() is null for a box that is not
        // editable, so a combo box added to caixasValor_ must be editable.
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->installEventFilter(this);
    }
    setFocusColouring(true);

    connect(BitNovo, &QPushButton::clicked, this, &T_frmClasseFiscal::BitNovoClick);
    connect(Bitalterar, &QPushButton::clicked, this, &T_frmClasseFiscal::BitalterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &T_frmClasseFiscal::BitExcluirClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmClasseFiscal::btImprimirClick);
    connect(btok, &QPushButton::clicked, this, &T_frmClasseFiscal::btokClick);
    connect(btAlt, &QPushButton::clicked, this, &T_frmClasseFiscal::btAltClick);

    // Created: the list is activated.
    recarregar();
}

void T_frmClasseFiscal::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_frmClasseFiscal::FormShow()
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    exigirDireito(QStringLiteral("estentrada"));
    // Must stay after exigirDireito: printing copies whatever state that call left the new-row
    // button in.
    btImprimir->setEnabled(BitNovo->isEnabled());
}

void T_frmClasseFiscal::recarregar()
{
    // The order by inc is relied on by btokClick, which selects the last line to show the row just
    // added.
    carregarLista(classesfiscais::conexao(), QStringLiteral("select * from classefiscal order by inc"));
}

void T_frmClasseFiscal::BitNovoClick()
{
    abrirPainel(Modo::Novo, QStringLiteral("Classe fiscal"));
    txtCod->clear();
    TxtDesc->clear();
    // Zero rather than blank, the same text campoValorExit puts into a number box that was left
    // empty.
    TxtReducao->setText(QStringLiteral("0"));
    txtLei->clear();
    txtLei2->clear();
    txtCod->setFocus();
}

// Copies the current row into the panel. Nothing is locked or remembered here: btAltClick reads
// inc again from the list's current row when the alteration is saved.
void T_frmClasseFiscal::BitalterarClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum registro selecionado!"), u'C');
        return;
    }
    const DataSet& l = lista();
    // Two short readers for the current row: s gives a column as text, n gives it as a number with
    // two decimals, so 7 is shown with two zeros after the separator.
    auto s = [&l](const char* c) { return l.field(QString::fromLatin1(c)).asString(); };
    auto n = [&l](const char* c) { return l.field(QString::fromLatin1(c)).asCurrency().toString(2); };
    abrirPainel(Modo::Alterando, QStringLiteral("Classe fiscal"));
    txtCod->setText(s("codigo"));
    TxtDesc->setText(s("descricao"));
    TxtReducao->setText(n("reducao"));
    txtRedForaEstado->setText(n("reducaoforaEstado"));
    // Anything other than S, an empty column included, is shown as Não.
    cboUsarICMS->setCurrentIndex(s("UsarICMSDiferenciado") == QLatin1String("S") ? 0 : 1);
    // findText gives -1 for a rate that is not in the list. Such a rate is written into the edit
    // part instead; without that the box would go on showing the rate it had before, and saving
    // would store it in this row.
    const int i = cboIcms->findText(n("ICMSpadrao"));
    if (i >= 0)
        cboIcms->setCurrentIndex(i);
    else
        cboIcms->setEditText(n("ICMSpadrao"));
    IcmsEstadoPJ->setCurrentText(n("ICMSEstadoPJ"));
    IcmsEstadoPF->setCurrentText(n("ICMSEstadoPF"));
    IcmsoutroEstadoPJ->setCurrentText(n("ICMSOutroEstadoPJ"));
    IcmsoutroEstadoPF->setCurrentText(n("ICMSOutroEstadoPF"));
    IcmsEstadoPJST->setCurrentText(n("ICMSSTEstadoPJ"));
    IcmsEstadoPFST->setCurrentText(n("ICMSSTEstadoPF"));
    IcmsoutroEstadoPJST->setCurrentText(n("ICMSSTOutroEstadoPJ"));
    IcmsoutroEstadoPFST->setCurrentText(n("ICMSSTOutroEstadoPF"));
    TxtReducaoST->setText(n("reducaoSTestado"));
    txtRedForaEstadoST->setText(n("reducaoSTForaEstado"));
    // The 2 is the length of the code at the start of an entry, the same two characters lerCampos
    // takes when saving.
    campos::selecionarCodigo(tribEstado, s("tributacaoEstado"), 2);
    campos::selecionarCodigo(tribForaEstado, s("tributacaoForaEstado"), 2);
    txtLei->setPlainText(s("lei"));
    txtLei2->setPlainText(s("lei2"));
    // The CFOP boxes show the stored operation (its entry, or the code alone when it is gone).
    for (auto [box, coluna] : {std::pair{cboCFOP, "cfopestado"}, std::pair{cboCFOPFora, "cfopoutroestado"}}) {
        // The entries must be loaded first, since selecionarCodigo can only choose among those in
        // the box.
        cboCFOPEnter(box);
        const QString codigo = s(coluna);
        campos::selecionarCodigo(box, codigo, 5);
        // Compares what the box really shows with the stored code, trimmed on both sides, so 5102
        // and 5102 with a trailing space are equal. If they differ, the code is added as an entry
        // of its own and selected; lerCampos then saves that code and not the one of some other
        // operation. This also covers a failed load, after which the box still has its old
        // entries.
        if (box->currentText().left(5).trimmed() != codigo.trimmed()) {
            box->addItem(codigo);
            box->setCurrentIndex(box->count() - 1);
        }
    }
    txtCod->setFocus();
}

// Refills one CFOP box with the current operations while keeping its choice. CFOP codes for
// outgoing goods begin with 5 inside the state and with 6 for other states, hence the digit asked
// for by each box.
void T_frmClasseFiscal::cboCFOPEnter(QComboBox* box)
{
    QStringList itens;
    try {
        // The query runs before the box is touched, so after an error its entries and its choice
        // are unchanged.
        itens = config::operacoesParaClasseFiscal(_dm4().ConnecDm4, box == cboCFOP ? u'5' : u'6');
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    // The code has to be saved before clear(), which drops the choice; without selecting it again
    // the refilled box would stand on its first entry. An entry starting with 5102 and a space
    // gives 5102 after the cut and the trim.
    const QString atual = box->currentText().left(5).trimmed();
    box->clear();
    box->addItems(itens);
    if (!atual.isEmpty())
        campos::selecionarCodigo(box, atual, 5);
}

// Returns true when the box holds a usable number. A blank box is set to 0 and accepted; for other
// text the operator gets a message, the text stays for correction and the focus returns to the
// box.
bool T_frmClasseFiscal::campoValorExit(QWidget* box)
{
    const QString t = campos::texto(box);
    if (t.trimmed().isEmpty()) {
        campos::definirTexto(box, QStringLiteral("0"));
        return true;
    }
    if (config::valorAliquota(t))
        return true;
    aviso(QStringLiteral("Valor inválido: ") + t + QStringLiteral(" ! Digite um número."), u'C');
    box->setFocus();
    return false;
}

// Reads the whole panel for both saves. An empty result means that a number could not be
// converted, and the caller must then save nothing. The code and the description are taken as
// typed, without a check here.
std::optional<config::ClasseFiscal> T_frmClasseFiscal::lerCampos()
{
    config::ClasseFiscal cf;
    // Pairs each number box with the member it fills. The pointers lead into the local cf, so the
    // table must not outlive this call. The order is also the order of checking: with two bad
    // numbers, the one listed first is reported.
    std::pair<QWidget*, Currency*> valores[] = {
        {TxtReducao, &cf.reducao},
        {txtRedForaEstado, &cf.reducaoforaEstado},
        {cboIcms, &cf.ICMSpadrao},
        {IcmsEstadoPJ, &cf.ICMSEstadoPJ},
        {IcmsEstadoPF, &cf.ICMSEstadoPF},
        {IcmsoutroEstadoPJ, &cf.ICMSOutroEstadoPJ},
        {IcmsoutroEstadoPF, &cf.ICMSOutroEstadoPF},
        {IcmsEstadoPJST, &cf.ICMSSTEstadoPJ},
        {IcmsEstadoPFST, &cf.ICMSSTEstadoPF},
        {IcmsoutroEstadoPJST, &cf.ICMSSTOutroEstadoPJ},
        {IcmsoutroEstadoPFST, &cf.ICMSSTOutroEstadoPF},
        {TxtReducaoST, &cf.reducaoSTestado},
        {txtRedForaEstadoST, &cf.reducaoSTForaEstado},
    };
    for (auto& [box, destino] : valores) {
        auto v = config::valorAliquota(campos::texto(box));
        if (!v) {
            // Climbs from the box through its parents until one is a page of PageControl1, and
            // brings that page to the front, as the box may be on the hidden one. For TxtReducaoST
            // this finds the second page, index 1. For a box outside the tabs indexOf gives -1 all
            // the way up and the page stays as it is.
            for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
                if (PageControl1->indexOf(p) >= 0)
                    PageControl1->setCurrentWidget(p);
            // Leaves the message and the focus to the same method that runs when a box is left.
            campoValorExit(box);
            return std::nullopt;
        }
        *destino = *v;
    }
    cf.codigo = txtCod->text();
    cf.descricao = TxtDesc->text();
    // Only the code part of the chosen entry is kept: Sim becomes S, a tax situation its first two
    // characters and a CFOP its first five.
    cf.UsarICMSDiferenciado = cboUsarICMS->currentText().left(1);
    cf.tributacaoEstado = tribEstado->currentText().left(2);
    cf.tributacaoForaEstado = tribForaEstado->currentText().left(2);
    cf.lei = txtLei->toPlainText();
    cf.lei2 = txtLei2->toPlainText();
    cf.cfopestado = cboCFOP->currentText().left(5);
    cf.cfopoutroestado = cboCFOPFora->currentText().left(5);
    return cf;
}

// Saves a new class and keeps the panel open, so several can be entered one after the other.
void T_frmClasseFiscal::btokClick()
{
    auto cf = lerCampos();
    if (!cf)
        return;
    try {
        // Asked before the insert so that the usual duplicate gets a clear message and the focus
        // goes back to the code.
        if (config::codigoClasseFiscalEmUso(classesfiscais::conexao(), cf->codigo)) {
            aviso(QStringLiteral("Já existe uma classe fiscal com o código '") + cf->codigo + QStringLiteral("' !"),
                  u'C');
            txtCod->setFocus();
            return;
        }
        config::incluirClasseFiscal(classesfiscais::conexao(), *cf);
    } catch (const DbError& e) {
        // Reloads after an error too, so that a row added meanwhile by another terminal appears in
        // the list. Code 1062 is MySQL's duplicate key error: it can still occur when the same
        // code is inserted between the check above and the insert.
        recarregar();
        if (e.code() == 1062)
            aviso(QStringLiteral("Já existe uma classe fiscal com o código '") + cf->codigo + QStringLiteral("' !"),
                  u'C');
        else
            cadastro::avisarErroBanco(e);
        return;
    }
    recarregar();
    selecionarLinha(lista().recordCount() - 1);
    aviso(QStringLiteral("CF: '") + cf->codigo + QStringLiteral("' cadastrada!"), u'I');
    // Only the code, the description and the reduction inside the state are reset here; this
    // method leaves the rates, CFOPs and legal texts as they are for the next class.
    txtCod->clear();
    TxtDesc->clear();
    TxtReducao->setText(QStringLiteral("0"));
    txtCod->setFocus();
}

void T_frmClasseFiscal::btAltClick()
{
    auto cf = lerCampos();
    if (!cf)
        return;
    // Taken from the current row of the list before recarregar replaces the rows.
    const qint64 inc = lista().field(QStringLiteral("inc")).asInteger();
    qint64 linhas = 0;
    try {
        // Unlike in btokClick, inc is passed as well, so that a class keeping its own code can be
        // told from a real duplicate.
        if (config::codigoClasseFiscalEmUso(classesfiscais::conexao(), cf->codigo, inc)) {
            aviso(QStringLiteral("Já existe uma classe fiscal com o código '") + cf->codigo + QStringLiteral("' !"),
                  u'C');
            txtCod->setFocus();
            return;
        }
        linhas = config::alterarClasseFiscal(classesfiscais::conexao(), inc, *cf);
    } catch (const DbError& e) {
        if (e.code() == 1062)
            aviso(QStringLiteral("Já existe uma classe fiscal com o código '") + cf->codigo + QStringLiteral("' !"),
                  u'C');
        else
            cadastro::avisarErroBanco(e);
        return;
    }
    // Reloaded before the row count is judged, so that the list is already up to date when the
    // message appears. With 0 rows the panel stays open and the typed values are not lost.
    recarregar();
    if (linhas == 0) {
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo excluído.\rNada foi gravado."),
              u'E');
        return;
    }
    aviso(QStringLiteral("Classificação Fiscal : '") + cf->codigo + QStringLiteral("' alterada!"), u'I');
    fecharPainel();
}

void T_frmClasseFiscal::BitExcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum registro selecionado!"), u'C');
        return;
    }
    const DataSet& l = lista();
    if (!pergunta(QStringLiteral("Excluir o CF : ") + l.field(QStringLiteral("codigo")).asString() +
                  QStringLiteral(" ?")))
        return;
    qint64 linhas = 0;
    try {
        // Deletes by inc, while the question shows the code the operator knows.
        linhas = config::excluirClasseFiscal(classesfiscais::conexao(), l.field(QStringLiteral("inc")).asInteger());
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    recarregar();
    // Zero rows is not a database error and raises no exception, so it has to be reported
    // separately.
    if (linhas == 0)
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo excluído."), u'E');
}

void T_frmClasseFiscal::btImprimirClick()
{
    // imprimirLinha is handed over as a function; its positions fit the heading passed beside it.
    imprimirLista(QStringLiteral("Classes Fiscais"), QStringLiteral("Listagem de Classes Fiscais de produtos"),
                  classesfiscais::ColunasRelatorio, classesfiscais::imprimirLinha);
}

// Acts only while the panel is open and no other check is running, and passes the event on to the
// base class in each case.
bool T_frmClasseFiscal::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::Form::focoEntreCampos(event) && !verificando_ && modo() != Modo::Navegando) {
        // campoValorExit shows a message and sets the focus, which causes new focus events;
        // without the flag they would start another check inside this one.
        verificando_ = true;
        QObject* caixa = watched;
        // An event from the edit inside a combo box is treated as one of the box itself, since
        // caixasValor_ and the comparisons below know only the boxes.
        if (auto* le = qobject_cast<QLineEdit*>(watched); le && qobject_cast<QComboBox*>(le->parentWidget()))
            caixa = le->parentWidget();
        if ((caixa == cboCFOP || caixa == cboCFOPFora) && event->type() == QEvent::FocusIn)
            cboCFOPEnter(static_cast<QComboBox*>(caixa));
        else if (event->type() == QEvent::FocusOut && caixasValor_.contains(static_cast<QWidget*>(caixa)) &&
                 QApplication::focusWidget() != btCancelar) {
            // Going to the cancel button is exempt above, so a bad number cannot keep the operator
            // from giving up the entry.
            auto* w = static_cast<QWidget*>(caixa);
            // The focus moving between a combo box and its own edit is not leaving it.
            if (!w->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != w)
                campoValorExit(w);
        }
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
