/*
 * Builds and runs the screen that exports a branch's fiscal data to a SEF or Sintegra text file.
 * The constructor lays out the widgets, FormShow loads the company data from the database, and the
 * scope list sets the record type boxes and the entradas/saidas flags. Control then passes through
 * two buttons: btValidarClick checks what was typed and unlocks btCriarSEF, and btCriarSEFClick
 * gathers the widget state into sef::Opcoes, generates the lines and saves them. The rules on
 * dates, scopes, checks and file content come from the sef functions; this code moves values
 * between them and the widgets. Later steps read the widgets again, so the boxes, hidden ones
 * included, are the working state of the screen.
 */
#include "tax_files/screens/T_FrmSEF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Hands out the data module's own connection by reference, so the queries of this screen share it
// and nothing is opened or closed here.
Connection& conSef()
{
    return _dm().ConnecDm;
}

// Shows a message with just an OK button. The type defaults to 'C', which the refusals use;
// callers pass 'I' for information and 'E' for a failed run.
void avisoSef(const QString& t, char16_t tipo = u'C')
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Working date of the screen: the global date when it is valid, otherwise the system date. Taking
// it from one place keeps the proposed periods, the check and the inventory year on the same day.
QDate hojeSef()
{
    return glb_data.isValid() ? glb_data : QDate::currentDate();
}

// A company box: its name, its maximum length, letters turned to upper case unless told otherwise.
QLineEdit* caixa(QWidget* dono, const char* nome, int tamanho, bool maiusculas = true)
{
    // A length of 0 is what the callers pass for a box that must not cut its text.
    QLineEdit* e = ui::Form::campoNomeado(dono, nome, tamanho);
    if (maiusculas)
        ui::campoMaiusculo(e);
    return e;
}

QDateEdit* campoData(QWidget* dono, const char* nome)
{
    auto* d = new QDateEdit(dono);
    // The object name matters beyond styling: btValidarClick finds the box to focus by the name
    // the check returns.
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Creates a record type box under its object name. A box made with visivel false still holds a
// state: the scope choice sets it and the export reads it.
QCheckBox* marca(QWidget* dono, const char* nome, const QString& legenda, bool visivel)
{
    auto* c = new QCheckBox(legenda, dono);
    c->setObjectName(QLatin1String(nome));
    c->setVisible(visivel);
    return c;
}

} // namespace

// Only builds the widgets; the database is first read in FormShow, so creating the form needs no
// query.
T_FrmSEF::T_FrmSEF(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("FrmSEF"));
    setWindowTitle(QStringLiteral("Exportação SEF"));
    montar();
}

void T_FrmSEF::montar()
{
    txtRazao = caixa(this, "txtRazao", 35);
    txtCnpj = caixa(this, "txtCnpj", 14);
    // The registration and the CEP take their punctuation as stored or typed: the check removes it and
    // then judges the length, so neither box cuts what it is given.
    txtIE = caixa(this, "txtIE", 0);
    txtEndereco = caixa(this, "txtEndereco", 34);
    txtNumero = caixa(this, "txtNumero", 5);
    // This start value lasts until FormShow writes the stored number over it. The defaults of
    // txtcomplemento and txtcpfcontador stay, because FormShow does not touch those two boxes.
    txtNumero->setText(QStringLiteral("0"));
    txtcomplemento = caixa(this, "txtcomplemento", 22);
    txtcomplemento->setText(QStringLiteral("SEM COMPLEMENTO"));
    txtBairro = caixa(this, "txtBairro", 15);
    txtMunicipio = caixa(this, "txtMunicipio", 30);
    txtUF = caixa(this, "txtUF", 2);
    txtCep = caixa(this, "txtCep", 0);
    txtTelefone = caixa(this, "txtTelefone", 12);
    txtFax = caixa(this, "txtFax", 10);
    txtResponsavel = caixa(this, "txtResponsavel", 28);
    txtEmail = caixa(this, "txtEmail", 50, false);
    txtcontador = caixa(this, "txtcontador", 50, false);
    txtcrc = caixa(this, "txtcrc", 10, false);
    txtcpfcontador = caixa(this, "txtcpfcontador", 11, false);
    txtcpfcontador->setText(QStringLiteral("00000000000"));

    rdSEF = new QRadioButton(QStringLiteral("SEF"), this);
    rdSEF->setObjectName(QStringLiteral("rdSEF"));
    rdSEF->setChecked(true);
    rdSintegra = new QRadioButton(QStringLiteral("Sintegra"), this);
    rdSintegra->setObjectName(QStringLiteral("rdSintegra"));

    DtInicio = campoData(this, "DtInicio");
    dtFim = campoData(this, "dtFim");
    dtInventario = campoData(this, "dtInventario");
    // The three dates are set before any signal is connected, so they all start on the working
    // date and DtInicioChange does not replace the end date with a proposed one.
    const QDate hoje = hojeSef();
    DtInicio->setDate(hoje);
    dtFim->setDate(hoje);
    dtInventario->setDate(hoje);
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->addItems(sef::textosMeses());
    cboescolha = new QComboBox(this);
    cboescolha->setObjectName(QStringLiteral("cboescolha"));
    cboescolha->addItems(sef::textosEscopo());
    // No scope is preselected, so the user has to choose what to export. The index is later cast
    // to sef::Escopo, so the order of these texts must follow the values of that enum.
    cboescolha->setCurrentIndex(-1);
    cboConv = new QComboBox(this);
    cboConv->setObjectName(QStringLiteral("cboConv"));
    cboConv->addItems(sef::textosConvenio());
    // Index 1 goes with the SEF layout checked above; rdSEFClick and rdSintegraClick keep the pair
    // in step afterwards.
    cboConv->setCurrentIndex(1);
    cboConv->installEventFilter(this);

    // These five boxes are never offered to the user. cboescolhaSelect ticks them according to the
    // scope, and btCriarSEFClick reads them like the visible ones.
    chk50 = marca(this, "chk50", QStringLiteral("Tipo 50"), false);
    chk51 = marca(this, "chk51", QStringLiteral("Tipo 51"), false);
    chk53 = marca(this, "chk53", QStringLiteral("Tipo 53"), false);
    chk60 = marca(this, "chk60", QStringLiteral("Tipo 60"), false);
    chk74 = marca(this, "chk74", QStringLiteral("Tipo 74 Inv."), false);
    chk54 = marca(this, "chk54", QStringLiteral("Tipo54"), true);
    chk54->setToolTip(QStringLiteral("Exportar os itens das Notas Fiscais de Entrada e Saída"));
    chk70 = marca(this, "chk70", QStringLiteral("Tipo 70"), true);
    chk88 = marca(this, "chk88", QStringLiteral("Tipo 88 "), true);
    chk88->setToolTip(QStringLiteral("Resumo dos Totais"));
    chkCreditaIpi = marca(this, "chkCreditaIpi", QStringLiteral("Credita IPI"), true);
    chkCreditaIpi->setChecked(true);
    chkCreditaIpi->setToolTip(
        QStringLiteral("Se marcado envia valores de entrada do ipi para o sef, senão, vai zerado."));

    pnlIventario = new QFrame(this);
    pnlIventario->setObjectName(QStringLiteral("pnlIventario"));
    // The inventory list starts disabled and is enabled by chk74Click; its panel is shown by
    // cboescolhaSelect, so the two states are driven separately.
    cboInv = new QComboBox(pnlIventario);
    cboInv->setObjectName(QStringLiteral("cboInv"));
    cboInv->setEnabled(false);
    cboInv->setMinimumWidth(120);
    cboInv->installEventFilter(this);
    totalIven = ui::Form::valorNomeado(pnlIventario, "totalIven");
    totalIven->setReadOnly(true);
    auto* gInv = new QGridLayout(pnlIventario);
    gInv->addWidget(new QLabel(QStringLiteral("Inventário\nNr.:"), pnlIventario), 0, 0);
    gInv->addWidget(cboInv, 0, 1);
    gInv->addWidget(new QLabel(QStringLiteral("Valor do estoque:"), pnlIventario), 1, 0);
    gInv->addWidget(totalIven, 1, 1);
    pnlIventario->hide();

    btValidar = ui::Form::botaoNomeado(this, "btValidar", QStringLiteral("Validar dados digitados"));
    btCriarSEF = ui::Form::botaoNomeado(this, "btCriarSEF", QStringLiteral("Criar Arquivo SEF"));
    // Stays locked until btValidarClick accepts the data.
    btCriarSEF->setEnabled(false);
    BitBtn3 = ui::Form::botaoNomeado(this, "BitBtn3", QStringLiteral("Cancelar"));
    btsair = ui::Form::botaoNomeado(this, "btsair", QStringLiteral("&Sair"));

    pnlaguarde = new QFrame(this);
    pnlaguarde->setObjectName(QStringLiteral("pnlaguarde"));
    pnlaguarde->setFrameShape(QFrame::Box);
    lblProcesso = new QLabel(pnlaguarde);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    auto* gAg = new QVBoxLayout(pnlaguarde);
    gAg->addWidget(new QLabel(QStringLiteral("Aguarde gerando SEF..."), pnlaguarde));
    gAg->addWidget(lblProcesso);
    // Its room is kept while it is hidden: each run shows it, and the window never grows for it.
    QSizePolicy espaco = pnlaguarde->sizePolicy();
    espaco.setRetainSizeWhenHidden(true);
    pnlaguarde->setSizePolicy(espaco);
    pnlaguarde->hide();

    // Layout: the header, the company data in two columns, the options, the buttons.
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Parametros de exportação para inventário SEF"), this));
    auto* dados = new QGroupBox(QStringLiteral("Dados da empresa"), this);
    auto* g = new QGridLayout(dados);
    // One table serves both the grid and the focus order, so a new company box added here gets its
    // caption, its cell and its tab position together.
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Razão Social :", txtRazao},   {"Cnpj/MF:", txtCnpj},           {"Insc. Est.:", txtIE},
        {"Endereço :", txtEndereco},    {"Número :", txtNumero},         {"Complemento:", txtcomplemento},
        {"Bairro :", txtBairro},        {"Município :", txtMunicipio},   {"Estado :", txtUF},
        {"Cep:", txtCep},               {"Telefone :", txtTelefone},     {"Fax :", txtFax},
        {"Responsável :", txtResponsavel}, {"email :", txtEmail},        {"Contador:", txtcontador},
        {"CRC do Contador:", txtcrc},   {"CPF do Contador:", txtcpfcontador}};
    int i = 0;
    for (const auto& [legenda, campo] : campos) {
        // Nine boxes go in each column pair. Item 8 (Estado) lands in row 8, column 0; item 9
        // (Cep) gives 9 % 9 = 0 and (9 / 9) * 2 = 2, so it opens the second pair at row 0, with
        // its box in column 3.
        const int linha = i % 9, coluna = (i / 9) * 2;
        g->addWidget(new QLabel(QString::fromUtf8(legenda), dados), linha, coluna);
        g->addWidget(campo, linha, coluna + 1);
        ++i;
    }
    raiz->addWidget(dados);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* o = new QGridLayout(opcoes);
    auto* layout = new QHBoxLayout;
    // Both radio buttons end up as children of the same group box, which is what lets Qt keep them
    // mutually exclusive without a QButtonGroup.
    layout->addWidget(rdSEF);
    layout->addWidget(rdSintegra);
    o->addWidget(new QLabel(QStringLiteral("Layout:"), opcoes), 0, 0);
    o->addLayout(layout, 0, 1);
    o->addWidget(new QLabel(QStringLiteral("Mês base :"), opcoes), 0, 2);
    o->addWidget(cboMes, 0, 3);
    o->addWidget(new QLabel(QStringLiteral("Período\nMovimento:"), opcoes), 1, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtInicio);
    periodo->addWidget(dtFim);
    o->addLayout(periodo, 1, 1);
    o->addWidget(new QLabel(QStringLiteral("Data do Movimento:"), opcoes), 1, 2);
    o->addWidget(dtInventario, 1, 3);
    o->addWidget(new QLabel(QStringLiteral("O que gostaria\nde Exportar ?"), opcoes), 2, 0);
    o->addWidget(cboescolha, 2, 1);
    o->addWidget(new QLabel(QStringLiteral("Ident. do Convênio:"), opcoes), 2, 2);
    o->addWidget(cboConv, 2, 3);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {chk50, chk51, chk53, chk60, chk74, chk54, chk70, chk88, chkCreditaIpi})
        marcas->addWidget(c);
    marcas->addStretch();
    o->addLayout(marcas, 3, 0, 1, 4);
    o->addWidget(pnlIventario, 4, 0, 1, 4);
    raiz->addWidget(opcoes);
    raiz->addWidget(pnlaguarde);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btValidar, btCriarSEF, BitBtn3, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Focus order: the company boxes, then the options, then the buttons.
    QList<QWidget*> ordem;
    for (const auto& [legenda, campo] : campos)
        ordem << campo;
    ordem << rdSEF << rdSintegra << cboMes << DtInicio << dtFim << dtInventario << cboescolha << cboConv << chk54
          << chk70 << chk88 << chkCreditaIpi << cboInv << btValidar << btCriarSEF << BitBtn3 << btsair;
    // Qt sets the tab order in pairs, so each widget is chained to the one before it. The pairs
    // must run from first to last for the chain to hold.
    for (int k = 1; k < ordem.size(); ++k)
        setTabOrder(ordem[k - 1], ordem[k]);

    connect(rdSEF, &QRadioButton::clicked, this, &T_FrmSEF::rdSEFClick);
    connect(rdSintegra, &QRadioButton::clicked, this, &T_FrmSEF::rdSintegraClick);
    // The activated signal of a combo box comes from a user's pick only, so setting an index in
    // code does not run these handlers. The dateChanged signal below also fires for setDate, and
    // cboMesSelect relies on that.
    connect(cboMes, &QComboBox::activated, this, &T_FrmSEF::cboMesSelect);
    connect(DtInicio, &QDateEdit::dateChanged, this, &T_FrmSEF::DtInicioChange);
    connect(dtFim, &QDateEdit::editingFinished, this, &T_FrmSEF::dtFimExit);
    connect(cboescolha, &QComboBox::activated, this, &T_FrmSEF::cboescolhaSelect);
    // The toggled signal fires for setChecked too, whenever the state really changes. That is how
    // a scope choice enables and fills the inventory list through the hidden chk74.
    connect(chk74, &QCheckBox::toggled, this, &T_FrmSEF::chk74Click);
    connect(chkCreditaIpi, &QCheckBox::toggled, this, &T_FrmSEF::chk74Click);
    connect(chk88, &QCheckBox::toggled, this, &T_FrmSEF::chk88Click);
    connect(cboInv, &QComboBox::activated, this, &T_FrmSEF::cboInvSelect);
    connect(btValidar, &QPushButton::clicked, this, &T_FrmSEF::btValidarClick);
    connect(btCriarSEF, &QPushButton::clicked, this, &T_FrmSEF::btCriarSEFClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_FrmSEF::BitBtn3Click);
    connect(btsair, &QPushButton::clicked, this, &T_FrmSEF::btsairClick);
}

bool T_FrmSEF::eventFilter(QObject* watched, QEvent* event)
{
    // The convênio is picked from its list only: typed characters do not choose an item.
    if (watched == cboConv && event->type() == QEvent::KeyPress) {
        // Returning true swallows the key. Arrow keys carry no text and Tab is not printable, so
        // both still reach the box; letters, digits and the space do not.
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    // The list is read again whenever the box takes the focus (the choice is kept), not when its own
    // list gives the focus back.
    if (watched == cboInv && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        cboInvEnter();
    return ui::Form::eventFilter(watched, event);
}

// Fills the boxes from the record of the current branch, replacing whatever they held, so it must
// run before the user starts typing. The focus then goes to the first box.
void T_FrmSEF::FormShow()
{
    cfopsaida = QStringLiteral("5.102");
    cfopentrada = QStringLiteral("1.102");
    const sef::Empresa e = sef::empresaDaFilial(conSef(), glb_filial);
    txtRazao->setText(e.razao);
    txtCnpj->setText(e.cnpj);
    txtIE->setText(e.ie);
    txtEndereco->setText(e.endereco);
    txtNumero->setText(e.numero);
    txtBairro->setText(e.bairro);
    txtMunicipio->setText(e.municipio);
    txtUF->setText(e.uf);
    txtCep->setText(e.cep);
    txtTelefone->setText(e.telefone);
    txtFax->setText(e.fax);
    txtResponsavel->setText(e.responsavel);
    txtEmail->setText(e.email);
    txtcontador->setText(e.contador);
    txtcrc->setText(e.crc);
    // Both directions are exported until cboescolhaSelect replaces these flags with those of the
    // chosen scope.
    entradas = true;
    saidas = true;
    txtRazao->setFocus();
}

// Collects the company from the boxes, not from the database, so corrections made on screen reach
// both the check and the file. Both callers strip the punctuation of txtIE first, since the text
// is copied here as it stands.
sef::Empresa T_FrmSEF::empresa() const
{
    sef::Empresa e;
    e.razao = txtRazao->text();
    e.cnpj = txtCnpj->text();
    e.ie = txtIE->text();
    e.endereco = txtEndereco->text();
    e.numero = txtNumero->text();
    e.complemento = txtcomplemento->text();
    e.bairro = txtBairro->text();
    e.municipio = txtMunicipio->text();
    e.uf = txtUF->text();
    e.cep = txtCep->text();
    e.telefone = txtTelefone->text();
    e.fax = txtFax->text();
    e.responsavel = txtResponsavel->text();
    e.email = txtEmail->text();
    e.contador = txtcontador->text();
    e.crc = txtcrc->text();
    e.cpfContador = txtcpfcontador->text();
    return e;
}

void T_FrmSEF::rdSEFClick()
{
    cboConv->setCurrentIndex(1);
    // Installing the same filter again does not make it run twice: Qt just moves it to the front
    // of the filter list.
    cboConv->installEventFilter(this);
}

void T_FrmSEF::rdSintegraClick()
{
    cboConv->setCurrentIndex(2);
}

// Sets the period from a month and allows a new validation. With a working date in 2024, index 3
// gives a start of 01/03/2024; if that differs from the current start, dateChanged runs
// DtInicioChange, which moves the other two dates. An index outside 1 to 12 leaves the dates
// alone.
void T_FrmSEF::cboMesSelect()
{
    btValidar->setEnabled(true);
    const int mes = cboMes->currentIndex();
    if (mes >= 1 && mes <= 12)
        DtInicio->setDate(QDate(hojeSef().year(), mes, 1));
}

// Proposes an end date from the new start and the working date. The movement date is copied by
// hand here because setDate on dtFim does not emit editingFinished, so dtFimExit would not run.
void T_FrmSEF::DtInicioChange()
{
    dtFim->setDate(sef::fimProposto(DtInicio->date(), hojeSef()));
    dtInventario->setDate(dtFim->date());
}

// Makes the movement date follow the end date once its editing is finished, which includes leaving
// the box. A different movement date therefore has to be entered after the period, or it is
// overwritten.
void T_FrmSEF::dtFimExit()
{
    dtInventario->setDate(dtFim->date());
}

// Applies the preset of the chosen scope to the boxes, the direction flags and the inventory
// panel. The panel is hidden first and comes back only if the preset asks for it.
void T_FrmSEF::cboescolhaSelect()
{
    pnlIventario->hide();
    const sef::Marcas m = sef::marcasDoEscopo(sef::Escopo(cboescolha->currentIndex()));
    const std::pair<const std::optional<bool>*, QCheckBox*> caixas[] = {
        {&m.r50, chk50}, {&m.r51, chk51}, {&m.r53, chk53}, {&m.r54, chk54},
        {&m.r60, chk60}, {&m.r74, chk74}, {&m.r88, chk88}, {&m.creditaIpi, chkCreditaIpi}};
    // A mark without a value leaves its box as the user set it, and chk70 is not in the table at
    // all. The order counts: chk88 comes after chk54, so when this loop turns chk88 on, chk88Click
    // ticks chk54 even if the preset had just cleared it.
    for (const auto& [valor, caixa] : caixas)
        if (valor->has_value())
            caixa->setChecked(**valor);
    entradas = m.entradas;
    saidas = m.saidas;
    pnlIventario->setVisible(m.painelInventario);
}

// Keeps the inventory list in step with chk74: ticked, the list is enabled and filled at once;
// unticked, it is emptied, which leaves no current item and makes inventarioEscolhido answer
// false.
void T_FrmSEF::chk74Click()
{
    if (chk74->isChecked()) {
        cboInv->setEnabled(true);
        cboInvEnter();
    } else {
        cboInv->clear();
        cboInv->setEnabled(false);
    }
}

// Ticking chk88 brings chk54 along. The link goes one way: unticking chk88 leaves chk54 as it is.
void T_FrmSEF::chk88Click()
{
    if (chk88->isChecked())
        chk54->setChecked(true);
}

// Rereads the closed inventories of the branch for the working year and restores the former choice
// by its text, since its position may have changed.
void T_FrmSEF::cboInvEnter()
{
    const QString atual = cboInv->currentText();
    cboInv->clear();
    cboInv->addItems(sef::inventariosEncerrados(conSef(), glb_filial, hojeSef().year()));
    // A text that is no longer listed gives -1, so nothing is selected. Without this line Qt would
    // keep the first item it selects by itself while the list is being filled.
    cboInv->setCurrentIndex(cboInv->findText(atual));
}

// Reads year and number out of the selected text. The results may be used only when it returns
// true: with no item selected, the parser is not called and both stay as the caller set them.
bool T_FrmSEF::inventarioEscolhido(int* ano, int* numero) const
{
    return cboInv->currentIndex() >= 0 && sef::lerInventario(cboInv->currentText(), ano, numero);
}

void T_FrmSEF::cboInvSelect()
{
    int ano = 0, numero = 0;
    if (!inventarioEscolhido(&ano, &numero))
        return;
    // The stock value is queried again on each pick and kept in totalinventario; btValidarClick
    // repeats the query, so the figure is fresh when the data is accepted.
    totalinventario = sef::valorEstoque(conSef(), glb_filial, ano, numero);
    totalIven->setText(totalinventario.format(u"###,###,##0.00"));
}

// Checks the data in two stages, company and period first, inventory second. Each failure shows
// its message, puts the focus where the correction is due and returns before the buttons change,
// so a refused check does not unlock the export.
void T_FrmSEF::btValidarClick()
{
    // The cleaned texts are written back to the boxes, so the check, the user and the later export
    // see the same values.
    txtIE->setText(sef::semPontuacao(txtIE->text()));
    txtCep->setText(sef::semPontuacao(txtCep->text()));
    if (const auto r = sef::verificarDados(empresa(), DtInicio->date(), dtFim->date(), hojeSef())) {
        mensagem = r->mensagem;
        avisoSef(r->mensagem);
        // The check names the faulty box by its object name, so renaming a widget in montar
        // without changing the check would lose the focus step; the message would still appear.
        if (auto* w = findChild<QWidget*>(r->campo)) {
            w->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->selectAll();
            else if (auto* d = qobject_cast<QDateEdit*>(w))
                d->selectAll();
        }
        return;
    }
    if (chk74->isChecked()) {
        int ano = 0, numero = 0;
        // The order of the two tests matters: without a chosen inventory there is no year or
        // number to query. An inventory in which no item has a value is refused just like a
        // missing one.
        if (!inventarioEscolhido(&ano, &numero) || sef::itensComValor(conSef(), glb_filial, ano, numero) == 0) {
            mensagem = QStringLiteral("Inventário vazio !");
            avisoSef(mensagem);
            cboInv->setFocus();
            return;
        }
        totalinventario = sef::valorEstoque(conSef(), glb_filial, ano, numero);
        totalIven->setText(totalinventario.format(u"###,###,##0.00"));
    }
    mensagem = QStringLiteral("Dados validados com sucesso!");
    avisoSef(mensagem, u'I');
    // The button is enabled before it gets the focus, because a disabled widget cannot take it.
    btCriarSEF->setEnabled(true);
    btValidar->setEnabled(false);
    btCriarSEF->setFocus();
}

// Switches the screen in and out of the running state. Calls must come in pairs, since Qt stacks
// override cursors and each restore removes one. Leaving the state enables all four buttons, so
// the caller has to set btCriarSEF and btValidar afterwards to suit the outcome.
void T_FrmSEF::emExecucao(bool sim)
{
    for (QPushButton* b : {btCriarSEF, btValidar, BitBtn3, btsair})
        b->setEnabled(!sim);
    pnlaguarde->setVisible(sim);
    if (sim)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Runs the export in the interface thread: it refuses a missing scope, freezes the widget state
// into the options, generates the lines, saves them and reports. A failure ends in the catch
// block, with the name of the step that was under way.
void T_FrmSEF::btCriarSEFClick()
{
    avisoSef(QStringLiteral("Aviso: Exportações Fiscais. É aconselhado usar o DERAzuz.net ! "), u'I');
    const auto escopo = sef::Escopo(cboescolha->currentIndex());
    if (escopo == sef::Escopo::Nenhum) {
        mensagem = QStringLiteral("Escolha o que gostaria de exportar !");
        avisoSef(mensagem);
        cboescolha->setFocus();
        return;
    }
    tipoArquivo = rdSEF->isChecked() ? QStringLiteral("sef") : QStringLiteral("sintegra");
    // Stripped again because the box can still be edited after the validation, and its text goes
    // into both the company data and the file name.
    txtIE->setText(sef::semPontuacao(txtIE->text()));

    sef::Opcoes o;
    o.layout = rdSEF->isChecked() ? sef::Layout::Sef : sef::Layout::Sintegra;
    o.escopo = escopo;
    o.inicio = DtInicio->date();
    o.fim = dtFim->date();
    // Only the first character of the chosen text is passed on as the code; the rest is there for
    // the reader of the list.
    o.convenio = cboConv->currentText().left(1);
    o.r50 = chk50->isChecked();
    o.r51 = chk51->isChecked();
    o.r53 = chk53->isChecked();
    o.r54 = chk54->isChecked();
    o.r60 = chk60->isChecked();
    o.r70 = chk70->isChecked();
    o.r74 = chk74->isChecked();
    o.r88 = chk88->isChecked();
    o.entradas = entradas;
    o.saidas = saidas;
    o.creditaIpi = chkCreditaIpi->isChecked();
    o.dtInventario = dtInventario->date();
    o.cfopSaida = cfopsaida;
    o.tabelaProdutos = glb_tabelaProdutos;
    // Year and number are filled in only when the type 74 records are wanted; otherwise the
    // options keep their defaults.
    if (o.r74)
        inventarioEscolhido(&o.inventarioAno, &o.inventarioNumero);

    emExecucao(true);
    lblProcesso->clear();
    // Lets the waiting panel be painted before the long work blocks the event loop. The buttons
    // are already disabled by then, so a click handled here cannot start a second run.
    QCoreApplication::processEvents();
    // Declared outside the try block so that the catch can still name the last step reached.
    QString etapa = QStringLiteral("Preparando a exportação");
    try {
        // The writer reports its progress through this callback, which records the step for a
        // possible error message, shows it and lets the window repaint. It holds etapa by
        // reference, so it must not outlive this method.
        sef::Escritor w(conSef(), glb_filial, empresa(), o, [this, &etapa](const QString& t) {
            etapa = t;
            lblProcesso->setText(t);
            QCoreApplication::processEvents();
        });
        // The lines are built in memory before anything is saved, so an exception during
        // generation leaves gravar uncalled.
        const QStringList linhas = w.gerar();
        etapa = QStringLiteral("Gravando o arquivo");
        const QString nome = sef::nomeArquivo(txtIE->text(), o.inicio, escopo);
        arquivo = sef::gravar(nome, linhas);
        // Counters and totals are copied to the form because the writer is destroyed at the end of
        // the try block.
        contadores = w.contadores();
        TotalSaidas = w.TotalSaidas;

        Totalentradas = w.Totalentradas;
        // The running state ends before the message, so the user answers it with the normal cursor
        // and without the waiting panel.
        emExecucao(false);
        mensagem = QStringLiteral("Arquivo gerado com sucesso em:'") + sef::caminhoExibido(nome) + QLatin1Char('\'');
        avisoSef(mensagem);
        // After a success the data must be validated again before another file can be made.
        btCriarSEF->setEnabled(false);
        btValidar->setEnabled(true);
    } catch (const std::exception& ex) {
        emExecucao(false);
        // After a failure the export stays unlocked and validation locked, the reverse of a
        // success, so the user can retry at once with the data already accepted.
        btCriarSEF->setEnabled(true);
        btValidar->setEnabled(false);
        mensagem = etapa + QStringLiteral(". Informe o erro abaixo ao suporte :") + QString::fromStdString(ex.what());
        avisoSef(mensagem, u'E');
    }
}

// Does not close the screen or clear the boxes: it only makes validation available again, so the
// data can be changed and checked once more.
void T_FrmSEF::BitBtn3Click()
{
    btValidar->setEnabled(true);
}

void T_FrmSEF::btsairClick()
{
    close();
}
