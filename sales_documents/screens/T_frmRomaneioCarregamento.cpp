/*
 * Collects the filters for a loading list or a delivery listing and previews the chosen one. Both
 * buttons pass the screen through contexto, which returns the query filter and the heading
 * together; selecaoCarregamento reads the rows with the first and the print function uses the
 * second. The choice between period and document range, read through tipo, decides which group is
 * visible and which limits apply. Focus events fill the branch list and suggest the final document
 * number.
 */
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/ListasEntrega.h"
#include "sales_documents/screens/ImpressaoRomaneio.h"
#include "platform/db/TextoDoErro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Queries here run on the connection of _dm6, not on the one the manifest entry screen uses.
Connection& conCarr()
{
    return _dm6().ConnecDm6;
}
} // namespace

T_frmRomaneioCarregamento::T_frmRomaneioCarregamento(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRomaneioCarregamento"));
    setWindowTitle(QStringLiteral("Romaneio"));
    setFocusColouring(true);
    auto* titulo = rotuloTitulo(QStringLiteral("Romaneio para entrega de produtos"), this);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboFilial->setInsertPolicy(QComboBox::NoInsert);
    // Starts with the bare branch code; the full "code - description" entries are loaded when the
    // field is first entered.
    cboFilial->setEditText(glb_filial);
    cboFilial->setMinimumWidth(220);
    RadioTipo = new QGroupBox(QStringLiteral("Tipo da listagem"), this);
    rbPeriodo = new QRadioButton(QStringLiteral("Por Período"), RadioTipo);
    rbDocumentos = new QRadioButton(QStringLiteral("Por Documentos"), RadioTipo);
    rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
    rbDocumentos->setObjectName(QStringLiteral("rbDocumentos"));
    grupo_ = new QButtonGroup(this);
    // These ids follow the values of tipo(): 0 for period, 1 for documents.
    grupo_->addButton(rbPeriodo, 0);
    grupo_->addButton(rbDocumentos, 1);
    // setChecked does not emit idClicked, so the starting state is set by hand: this button
    // checked here and GrpPeriodo hidden further down.
    rbDocumentos->setChecked(true);
    {
        auto* h = new QHBoxLayout(RadioTipo);
        h->addWidget(rbPeriodo);
        h->addWidget(rbDocumentos);
    }
    GrpPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    txtDatai = new QDateEdit(GrpPeriodo);
    txtDataf = new QDateEdit(GrpPeriodo);
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    txtDataf->setObjectName(QStringLiteral("txtDataf"));
    for (QDateEdit* d : {txtDatai, txtDataf}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // Both limits start at today, so an untouched period covers a single day.
        d->setDate(relogio::hoje());
    }
    {
        auto* h = new QHBoxLayout(GrpPeriodo);
        h->addWidget(txtDatai);
        h->addWidget(new QLabel(QStringLiteral("até"), GrpPeriodo));
        h->addWidget(txtDataf);
    }
    GrpDocumentos = new QGroupBox(QStringLiteral("Documentos"), this);
    txtDocI = campoNomeado(GrpDocumentos, "txtDocI", 10);
    txtDocF = campoNomeado(GrpDocumentos, "txtDocF", 10);
    for (QLineEdit* e : {txtDocI, txtDocF})
        e->setValidator(new QIntValidator(0, 999999999, e));
    {
        auto* h = new QHBoxLayout(GrpDocumentos);
        h->addWidget(new QLabel(QStringLiteral("Inicial:"), GrpDocumentos));
        h->addWidget(txtDocI);
        h->addWidget(new QLabel(QStringLiteral("Final:"), GrpDocumentos));
        h->addWidget(txtDocF);
    }
    GrpPeriodo->hide();
    txtMotorista = campoNomeado(this, "txtMotorista", 40);
    txtPlaca = campoNomeado(this, "txtPlaca", 10);
    chkImpEnd = new QCheckBox(QStringLiteral("Imprimir endereço na listagem de entrega"), this);
    chkImpVal = new QCheckBox(QStringLiteral("Imprimir valor na listagem de entrega"), this);
    chkImpItens = new QCheckBox(QStringLiteral("Imprimir  ítens"), this);
    chkImpEnd->setChecked(true);
    chkImpItens->setChecked(true);
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Listagem Carregamento"));
    btimpRel = botaoNomeado(this, "btimpRel", QStringLiteral("&Listagem de Entrega"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Fechar"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    g->addWidget(cboFilial, 0, 1);
    g->addWidget(RadioTipo, 1, 0, 1, 2);
    g->addWidget(GrpPeriodo, 2, 0, 1, 2);
    g->addWidget(GrpDocumentos, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Motorista:"), this), 4, 0);
    g->addWidget(txtMotorista, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Placa:"), this), 5, 0);
    g->addWidget(txtPlaca, 5, 1);
    v->addLayout(g);
    v->addWidget(chkImpEnd);
    v->addWidget(chkImpVal);
    v->addWidget(chkImpItens);
    auto* nota = new QLabel(QStringLiteral("Só serão mostrados os documentos marcados para romaneio.\nNa relação de "
                                           "documentos use F2 para colocar ou tirar um documento da entrega."),
                            this);
    v->addWidget(nota);
    auto* h = new QHBoxLayout;
    h->addWidget(btImprimir);
    h->addWidget(btimpRel);
    h->addStretch();
    h->addWidget(btsair);
    v->addLayout(h);

    // Only these two fields have work tied to focus: the branch list on entry and the suggested
    // final number on exit.
    cboFilial->installEventFilter(this);
    txtDocI->installEventFilter(this);
    connect(grupo_, &QButtonGroup::idClicked, this, [this](int) { RadioTipoClick(); });
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRomaneioCarregamento::btImprimirClick);
    connect(btimpRel, &QPushButton::clicked, this, &T_frmRomaneioCarregamento::btimpRelClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

// Derived from the radio button on each call, so no separate copy of the choice can fall out of
// step.
int T_frmRomaneioCarregamento::tipo() const
{
    return rbPeriodo->isChecked() ? 0 : 1;
}

// Lets the caller choose the mode before showing the window. RadioTipoClick is called directly
// because checking a button from code does not set off the group's click signal. Any index other
// than 0 selects documents.
void T_frmRomaneioCarregamento::setTipo(int indice)
{
    (indice == 0 ? rbPeriodo : rbDocumentos)->setChecked(true);
    RadioTipoClick();
}

// Shows one group and hides the other. Values in the hidden group are kept, and contexto still
// copies them.
void T_frmRomaneioCarregamento::RadioTipoClick()
{
    GrpPeriodo->setVisible(tipo() == 0);
    GrpDocumentos->setVisible(tipo() == 1);
}

bool T_frmRomaneioCarregamento::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes while the window is not visible are ignored, so they start no query.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) &&
        isVisible()) {
        if (event->type() == QEvent::FocusIn && watched == cboFilial)
            cboFilialEnter();
        else if (event->type() == QEvent::FocusOut && watched == txtDocI)
            txtDocIExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmRomaneioCarregamento::cboFilialEnter()
{
    const QString atual = cboFilial->currentText();
    // Filled before the combo is touched. If the query fails the list ends up empty, but the typed
    // branch is still put back.
    QStringList itens;
    ui::comErroMostrado([&] {
        const DataSet f = conCarr().select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        for (int i = 0; i < f.recordCount(); ++i)
            itens << f.field(i, QStringLiteral("codigofilial")).asString() + QStringLiteral(" - ") +
                         f.field(i, QStringLiteral("descricao")).asString();
    });
    // Clearing and refilling changes the edit text, which is why it was saved above and is
    // restored last.
    cboFilial->clear();
    cboFilial->addItems(itens);
    cboFilial->setEditText(atual);
}

// Turns one number into a complete range: 1520 as initial gives 1520 to 1520. A final number
// already typed is left alone.
void T_frmRomaneioCarregamento::txtDocIExit()
{
    if (txtDocF->text().trimmed().isEmpty())
        txtDocF->setText(txtDocI->text());
}

namespace {
// Keeps the filter and the heading together so that the printed limits are the ones the query
// used.
struct Contexto {
    documentos::FiltroCarregamento filtro;
    documentos::impressao::CabecalhoCarregamento cab;
};

// Takes a snapshot of the screen for either report; listagemEntrega tells the query which one it
// serves. cab.empresa is left unset because it needs a database read, which the callers make where
// they can handle a failure.
Contexto contexto(const T_frmRomaneioCarregamento& w, bool listagemEntrega)
{
    Contexto c;
    // Dates and document numbers are both filled in whatever the mode; this flag says which pair
    // counts.
    c.filtro.porPeriodo = w.tipo() == 0;
    c.filtro.inicio = w.txtDatai->date();
    c.filtro.fim = w.txtDataf->date();
    // The query gets numbers, with a blank read as 0, while the heading further down gets the same
    // fields as text.
    c.filtro.docInicial = w.txtDocI->text().trimmed().toLongLong();
    c.filtro.docFinal = w.txtDocF->text().trimmed().toLongLong();
    // Cuts the code off an entry from the list: "00001 - Centro" gives "00001". This relies on the
    // code filling the first five characters.
    c.filtro.filial = w.cboFilial->currentText().left(5);
    c.filtro.listagemEntrega = listagemEntrega;
    c.cab.filial = w.cboFilial->currentText();
    c.cab.operador = glb_operador;
    c.cab.motorista = w.txtMotorista->text();
    c.cab.placa = w.txtPlaca->text();
    c.cab.porPeriodo = c.filtro.porPeriodo;
    c.cab.inicio = c.filtro.inicio;
    c.cab.fim = c.filtro.fim;
    c.cab.docInicial = w.txtDocI->text().trimmed();
    c.cab.docFinal = w.txtDocF->text().trimmed();
    c.cab.agora = relogio::agora();
    // Only the letter "S" turns the wholesale price on; any other value leaves it off.
    c.cab.mostrarPrecoAtacado = parametrosAtuais().cf.letra(QStringLiteral("mostrarprecoatacado")) == QLatin1String("S");
    return c;
}

// Both callers pass glb_filial, so the company name in the heading is that of the session's
// branch, while cab.filial carries the branch chosen on screen.
QString empresa(const QString& filial)
{
    return _dm6()
        .ConnecDm6.scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"), {{QStringLiteral("f"), filial}})
        .toString();
}
} // namespace

// Previews the loading list. In document mode both limits must be filled in; in period mode the
// date fields hold a value from the start and need no such test.
void T_frmRomaneioCarregamento::btImprimirClick()
{
    if (tipo() == 1 && txtDocI->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o número do documento inicial !"), QLatin1Char('E'), {mbOk});
        txtDocI->setFocus();
        return;
    }
    // txtDocIExit normally fills this field, so the message appears when it was emptied again
    // afterwards.
    if (tipo() == 1 && txtDocF->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o número do documento final para pesquisa !"), QLatin1Char('C'),
                                 {mbOk});
        txtDocF->setFocus();
        return;
    }
    TipoRelatorio = QStringLiteral("C");
    Contexto ctx = contexto(*this, false);
    report::TextReport r;
    // The company name, the query and the building of the report run in one guarded step, so a
    // failure in any of them ends before the preview and r is not used half made.
    if (!ui::comErroMostrado([&] {
            ctx.cab.empresa = empresa(glb_filial);
            r = documentos::impressao::listaCarregamento(documentos::selecaoCarregamento(conCarr(), ctx.filtro), ctx.cab);
        }))
        return;
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), r.title(), this);
}

// Previews the delivery listing. The rows are kept in linhas so that an empty result can be
// reported before a report is built.
void T_frmRomaneioCarregamento::btimpRelClick()
{
    TipoRelatorio = QStringLiteral("E");
    Contexto ctx = contexto(*this, true);
    DataSet linhas;
    QString erro;
    try {
        ctx.cab.empresa = empresa(glb_filial);
        linhas = documentos::selecaoCarregamento(conCarr(), ctx.filtro);
    } catch (const DbError& e) {
        // The text is only stored here; the message is shown after the catch block and ends the
        // handler.
        erro = db::textoAoOperador(e);
    }
    if (!erro.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Aconteceu um erro, anote e entre em contacto : \r\r") + erro,
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    if (linhas.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem para entrega !"), QLatin1Char('I'), {mbOk});
        return;
    }
    // The three check boxes are read only for this listing; the loading list does not use them.
    documentos::impressao::OpcoesListagemEntrega op;
    op.endereco = chkImpEnd->isChecked();
    op.valor = chkImpVal->isChecked();
    op.itens = chkImpItens->isChecked();
    const report::TextReport r = documentos::impressao::listagemEntregaCarregamento(linhas, ctx.cab, op);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), r.title(), this);
}
