/*
 * Lets an operator type in the figures of a Z reduction (the 60M record and its totals by tax
 * rate) and records them through the fiscal functions. Qt focus events drive the work: entering or
 * leaving certain fields runs a handler that fills neighbouring fields, computes a sum or sends
 * the operator back with a notice. The order of the fields therefore matters, since the movement
 * date and the ECF number together look up the earlier reduction whose values prefill the counters
 * and the opening grand total. On confirmation the screen is read into one structure, validated,
 * confirmed by the operator and written, and the fields are then emptied for the next entry.
 */
#include "fiscal/screens/T_frmDigitacao60m60a.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the exit checks that refuse an empty field.
const QString vazio = QStringLiteral("Valor não pode ser vazio !!");

// The mask keeps the slashes in the text even when nothing is typed, so an untouched date reads as
// "//" and not as an empty string.
QLineEdit* campoData(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// An incomplete or impossible date, such as "//" or "31/02/2024", comes back as an invalid QDate
// and raises no error here; callers pass it on as it is.
QDate lerData(const QLineEdit* e)
{
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

QLineEdit* campoMaiusculo(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    ui::campoMaiusculo(e);
    return e;
}

} // namespace

// Builds all the widgets before the two tables that lay them out, because the tables hold the
// pointers. The labels are UTF-8 literals, hence QString::fromUtf8 in both loops.
T_frmDigitacao60m60a::T_frmDigitacao60m60a(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("ZK - Rorudara"));
    setFocusColouring(true);
    auto* titulo = rotuloTitulo(QStringLiteral("Digitação 60m e 60a"), this);

    auto* cabecalho = new QWidget(this);
    txtDataMovimento = campoData(cabecalho);
    txtEcfNumero60m = new QComboBox(cabecalho);
    cboNumeroSerieECF = campoMaiusculo(cabecalho);
    txtModeloDocFiscal = new QLineEdit(QStringLiteral("2D"), cabecalho);
    // The document model is fixed: the field can be neither edited nor focused, and limpar()
    // leaves it alone so that "2D" survives from one entry to the next.
    txtModeloDocFiscal->setReadOnly(true);
    txtModeloDocFiscal->setFocusPolicy(Qt::NoFocus);
    txtModeloECF = campoMaiusculo(cabecalho);
    txtContadorInicial60m = new QLineEdit(QStringLiteral("0"), cabecalho);
    txtContadorFinal60m = new QLineEdit(QStringLiteral("0"), cabecalho);
    txtNumeroReducaoZ = new QLineEdit(cabecalho);
    txtNumeroReducaoZ->setMaxLength(6);
    txtContadorReinicio = new QLineEdit(cabecalho);
    txtContadorReinicio->setMaxLength(6);
    txtDataReducao = campoData(cabecalho);
    txtHoraReducao = new QLineEdit(cabecalho);
    txtHoraReducao->setInputMask(QStringLiteral("99:99:99;_"));
    txtData60m = campoData(cabecalho);
    txtVendaBruta60m = campoValor(cabecalho);
    txtTotalGeralECF = campoValor(cabecalho);
    txtGTInicialDia = campoValor(cabecalho);
    txtVendaLiquida = campoValor(cabecalho);
    auto* g = new QGridLayout(cabecalho);
    // The order of the rows is also their position on the grid, and by default the order in which
    // widgets are created sets the tab order, on which the focus handlers depend. A new field has
    // to fit both.
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Movimento do dia", txtDataMovimento},
        {"Número Sequencial do ECF (00X)", txtEcfNumero60m},
        {"Número Série do ECF", cboNumeroSerieECF},
        {"Modelo Doc. Fiscal", txtModeloDocFiscal},
        {"Modelo ECF", txtModeloECF},
        {"Contador Inicial  - (COO da Redução Anterior)", txtContadorInicial60m},
        {"Contador Final (COO da Redução Z Atual)", txtContadorFinal60m},
        {"Contador de Reduções Z", txtNumeroReducaoZ},
        {"Contador de Reinício de Operação", txtContadorReinicio},
        {"Data e hora da emisão", txtDataReducao},
        {"", txtHoraReducao},
        {"Data 60M", txtData60m},
        {"Venda Bruta Diária", txtVendaBruta60m},
        {"Total Geral ECF (Totalizador Geral)", txtTotalGeralECF},
        {"Grande Total Inicial (Calculado automaticamente)", txtGTInicialDia},
        {"Venda Líquida", txtVendaLiquida}};
    int i = 0;
    for (const auto& [rotulo, campo] : linhas) {
        // Eight rows to a block, each block taking a label column and a field column. Entry 9 (the
        // date of issue) lands on row 1, with its label in column 2 and its field in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), cabecalho), i % 8, (i / 8) * 2);
        g->addWidget(campo, i % 8, (i / 8) * 2 + 1);
        ++i;
    }

    auto* grupo = new QGroupBox(QStringLiteral("Digitação das Aliquotas/Totalizadores"), this);
    txtCancelamentos = campoValor(grupo, 10);
    txtDescontos = campoValor(grupo, 10);
    txtISS = campoValor(grupo, 10);
    txtIsencao = campoValor(grupo, 10);
    txtNInc = campoValor(grupo, 10);
    txtST = campoValor(grupo, 10);
    aliq07 = campoValor(grupo, 10);
    aliq12 = campoValor(grupo, 10);
    aliq17 = campoValor(grupo, 10);
    aliq25 = campoValor(grupo, 10);
    aliq27 = campoValor(grupo, 10);
    txtTotalICMSDebitado = campoValor(grupo, 10);
    txtValorICMS = campoValor(grupo, 10);
    auto* ga = new QGridLayout(grupo);
    const std::pair<const char*, QLineEdit*> totalizadores[] = {
        {"Cancelamento ICMS", txtCancelamentos},
        {"Desconto ICMS", txtDescontos},
        {"Total ISSQN", txtISS},
        {"Isenção ( I1, II )", txtIsencao},
        {"Não Incidência  ( N1, NN )", txtNInc},
        {"Substituição Tributária ( F1,  FF )", txtST},
        {"ICMS 7.00% ", aliq07},
        {"ICMS 12.00%", aliq12},
        {"ICMS 17.00%", aliq17},
        {"ICMS 25.00%", aliq25},
        {"ICMS 27.00%", aliq27},
        {"Total ICMS Debitado \r\n(Soma da base de cáculo de ICMS)", txtTotalICMSDebitado},
        {"Valor do ICMS\r\n(Total ICMS)", txtValorICMS}};
    // The same placement with seven rows to a block: entry 8 (ICMS 12.00% is entry 7) goes to row
    // 1, columns 2 and 3. The counter has to restart at zero for this second grid.
    i = 0;
    for (const auto& [rotulo, campo] : totalizadores) {
        // QLabel needs only the line feed to break the line, so the carriage return of the
        // two-line captions is dropped.
        ga->addWidget(new QLabel(QString::fromUtf8(rotulo).remove(QLatin1Char('\r')), grupo), i % 7, (i / 7) * 2);
        ga->addWidget(campo, i % 7, (i / 7) * 2 + 1);
        ++i;
    }

    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(cabecalho);
    l->addWidget(grupo);
    l->addLayout(botoes);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmDigitacao60m60a::btConfirmarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts at "0" so that a field nobody touches still reads as a number. A tamanho of zero leaves
// the length at QLineEdit's own limit; with 10, a value such as 1234567,89 fills the field
// exactly, the comma included.
QLineEdit* T_frmDigitacao60m60a::campoValor(QWidget* pai, int tamanho)
{
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Computed amounts are written with a decimal comma, so that they look the same as typed ones and
// can be read back by ui::valorDoCampo.
void T_frmDigitacao60m60a::mostrarValor(QLineEdit* campo, Currency v)
{
    campo->setText(v.format(u"##0.00", QLatin1Char(',')));
}

void T_frmDigitacao60m60a::primeiraExibicao()
{
    FormShow();
}

// Starting on the movement date matters, because leaving that field fills the other dates and its
// value is used in the search for the earlier reduction.
void T_frmDigitacao60m60a::FormShow()
{
    txtDataMovimento->setFocus();
}

// Routes focus changes to the Enter and Exit handlers. They run before the field itself processes
// the event, which then still goes to the base filter, so a handler cannot cancel the change; to
// keep the operator in a field it calls aviso() with that field, which sets the focus again.
bool T_frmDigitacao60m60a::eventFilter(QObject* watched, QEvent* event)
{
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // Events other than focus changes, and focus changes that focoEntreCampos does not accept,
    // skip the handlers.
    if (!foco || !ui::Form::focoEntreCampos(event))
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtEcfNumero60m)
            txtEcfNumero60mEnter();
        else if (watched == cboNumeroSerieECF)
            cboNumeroSerieECFEnter();
        else if (watched == txtGTInicialDia)
            txtGTInicialDiaEnter();
        else if (watched == txtTotalICMSDebitado)
            txtTotalICMSDebitadoEnter();
        else if (watched == txtValorICMS)
            txtValorICMSEnter();
    } else if (isVisible() && !devolvendoFoco_) {
        // Exit checks are skipped while the window is not visible and while aviso() is handing the
        // focus back; otherwise one refusal could set off the check of the field being left and a
        // second notice.
        if (watched == txtDataMovimento)
            txtDataMovimentoExit();
        else if (watched == txtEcfNumero60m)
            txtEcfNumero60mExit();
        else if (watched == cboNumeroSerieECF)
            cboNumeroSerieECFExit();
        else if (watched == txtContadorInicial60m)
            txtContadorInicial60mExit();
        else if (watched == txtContadorFinal60m)
            txtContadorFinal60mExit();
        else if (watched == txtContadorReinicio || watched == txtModeloECF)
            txtContadorReinicioExit();
        else if (watched == txtNumeroReducaoZ)
            txtNumeroReducaoZExit();
        else if (watched == txtVendaBruta60m)
            txtVendaBruta60mExit();
        else if (watched == txtTotalGeralECF)
            txtTotalGeralECFExit();
    }
    return ui::Form::eventFilter(watched, event);
}

// Keeps the text in mensagem, shows it, and only then moves the focus, when a field is given.
// Setting the focus still runs that field's Enter handler, since the flag holds back only the
// exits. No Enter handler passes a field to aviso(), so the flag is not cleared halfway by a
// nested call.
void T_frmDigitacao60m60a::aviso(const QString& texto, QWidget* foco)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, QLatin1Char('I'), {mbOk});
    if (foco) {
        // The field the focus is taken back from is not left by the operator: its own checks wait.
        devolvendoFoco_ = true;
        foco->setFocus();
        devolvendoFoco_ = false;
    }
}

// The first three characters of the chosen item are the ECF number; the serial number starts at
// position 4, after one separating character.
QString T_frmDigitacao60m60a::numeroECF() const
{
    return CompletaZeros(txtEcfNumero60m->currentText().left(3).trimmed(), 3);
}

// Each departure from the movement date overwrites the reduction date, the 60M date and the time,
// so changes made to those by hand last only until the operator passes through this field again.
void T_frmDigitacao60m60a::txtDataMovimentoExit()
{
    txtData60m->setText(txtDataMovimento->text());
    txtDataReducao->setText(txtDataMovimento->text());
    txtHoraReducao->setText(QStringLiteral("18:05:00"));
}

// Reloads the printers on each entry. The list is cleared only after the query succeeds, so a
// database error leaves the earlier items and selection in place.
void T_frmDigitacao60m60a::txtEcfNumero60mEnter()
{
    const QString atual = txtEcfNumero60m->currentText();
    QStringList itens;
    try {
        itens = fiscal::impressorasR01(_dm6().ConnecDm6);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Não foi possível ler os ECFs cadastrados: ") + db::textoAoOperador(e));
        return;
    }
    txtEcfNumero60m->clear();
    txtEcfNumero60m->addItems(itens);
    // findText gives -1 when the earlier choice is no longer listed, which leaves nothing
    // selected, and the exit check then asks for a choice.
    txtEcfNumero60m->setCurrentIndex(txtEcfNumero60m->findText(atual));
}

// Prefills the fields from the reduction found for this ECF and movement date, so both must be
// entered first. It runs at each departure and replaces what was typed in the counters, the ECF
// model and the opening grand total.
void T_frmDigitacao60m60a::txtEcfNumero60mExit()
{
    if (txtEcfNumero60m->currentText().left(3).trimmed().isEmpty()) {
        aviso(vazio, txtEcfNumero60m);
        return;
    }
    fiscal::ReducaoAnterior r;
    try {
        r = fiscal::reducaoAnterior(_dm6().ConnecDm6, numeroECF(), lerData(txtDataMovimento));
    } catch (const DbError&) {
        // The earlier registers only help the typing: without them the fields are typed in full.
    }
    // The serial number is replaced only when an earlier 60M record exists; without one, the text
    // already there stays.
    if (r.temRegistro60m)
        cboNumeroSerieECF->setText(r.numeroSerie);
    txtContadorInicial60m->setText(r.contadorInicial);
    txtNumeroReducaoZ->setText(r.numeroReducaoZ);
    txtModeloECF->setText(r.modeloECF);
    txtContadorInicial60m->setText(r.cooR02);
    txtContadorReinicio->setText(r.croR02);
    // txtVendaBruta60mExit adds this opening total to the gross sale, so it has to be filled
    // before the operator reaches the gross sale.
    mostrarValor(txtGTInicialDia, r.gtInicial);
}

// An item of four characters or fewer yields no serial number, and the typed one is then kept.
void T_frmDigitacao60m60a::cboNumeroSerieECFEnter()
{
    const QString serie = txtEcfNumero60m->currentText().mid(4);
    if (!serie.isEmpty())
        cboNumeroSerieECF->setText(serie);
}

void T_frmDigitacao60m60a::cboNumeroSerieECFExit()
{
    if (cboNumeroSerieECF->text().trimmed().isEmpty())
        aviso(vazio, cboNumeroSerieECF);
}

void T_frmDigitacao60m60a::txtContadorInicial60mExit()
{
    if (txtContadorInicial60m->text().trimmed().isEmpty())
        aviso(vazio, txtContadorInicial60m);
}

// Text that is not a whole number is refused with the same notice as a counter that is too low.
// Equal counters pass: with an initial 120, a final 120 is accepted and 119 refused. When the
// initial counter cannot be read as a number, the comparison is skipped.
void T_frmDigitacao60m60a::txtContadorFinal60mExit()
{
    const QString t = txtContadorFinal60m->text().trimmed();
    if (t.isEmpty()) {
        aviso(vazio, txtContadorFinal60m);
        return;
    }
    bool okFinal = false, okInicial = false;
    const qint64 final_ = t.toLongLong(&okFinal);
    const qint64 inicial = txtContadorInicial60m->text().trimmed().toLongLong(&okInicial);
    if (!okFinal || (okInicial && final_ < inicial)) {
        aviso(QStringLiteral("O contador final não pode ser menor que o contador inicial !!"), txtContadorFinal60m);
        return;
    }
    // Normalised only after the checks, so a refused value stays on screen as typed.
    txtContadorFinal60m->setText(fiscal::contadorSeisDigitos(t));
}

void T_frmDigitacao60m60a::txtContadorReinicioExit()
{
    if (txtContadorReinicio->text().trimmed().isEmpty()) {
        aviso(vazio, txtContadorReinicio);
        return;
    }
    txtContadorReinicio->setText(fiscal::contadorSeisDigitos(txtContadorReinicio->text()));
}

void T_frmDigitacao60m60a::txtNumeroReducaoZExit()
{
    txtNumeroReducaoZ->setText(fiscal::contadorSeisDigitos(txtNumeroReducaoZ->text()));
}

// Closing grand total = opening total + gross sale: 1000,00 and 150,00 give 1150,00. Leaving the
// gross sale again replaces a total corrected by hand.
void T_frmDigitacao60m60a::txtVendaBruta60mExit()
{
    mostrarValor(txtTotalGeralECF, ui::valorDoCampo(txtVendaBruta60m) + ui::valorDoCampo(txtGTInicialDia));
}

// The inverse of the sum above, so that a corrected closing total carries back: with 1200,00 typed
// as the total and a gross sale of 150,00, entering this field shows 1050,00.
void T_frmDigitacao60m60a::txtGTInicialDiaEnter()
{
    mostrarValor(txtGTInicialDia, ui::valorDoCampo(txtTotalGeralECF) - ui::valorDoCampo(txtVendaBruta60m));
}

// The field starts at "0" and is never blank by default, so zero is what counts as not filled in.
void T_frmDigitacao60m60a::txtTotalGeralECFExit()
{
    if (ui::valorDoCampo(txtTotalGeralECF).isZero())
        aviso(QStringLiteral("Total Geral ECF não pode ser vazio!!"), txtTotalGeralECF);
}

// Computed on entry only: after a change to the bases, the field keeps the old sum until it is
// entered again. The same holds for txtValorICMS.
void T_frmDigitacao60m60a::txtTotalICMSDebitadoEnter()
{
    mostrarValor(txtTotalICMSDebitado, fiscal::somaBasesICMS(digitacao()));
}

void T_frmDigitacao60m60a::txtValorICMSEnter()
{
    mostrarValor(txtValorICMS, fiscal::valorICMSDasAliquotas(digitacao()));
}

// Reads the screen as it stands, without checking or recomputing anything. The ICMS handlers use
// it halfway through the typing, so it has to cope with fields still empty; btConfirmarClick
// relies on validarDigitacao for the checks.
fiscal::DigitacaoReducao T_frmDigitacao60m60a::digitacao() const
{
    fiscal::DigitacaoReducao d;
    d.dataMovimento = lerData(txtDataMovimento);
    d.ecfNumero = numeroECF();
    d.numeroSerie = cboNumeroSerieECF->text().trimmed();
    d.modeloDocFiscal = txtModeloDocFiscal->text();
    d.modeloECF = txtModeloECF->text().trimmed();
    d.contadorInicial = txtContadorInicial60m->text().trimmed();
    d.contadorFinal = txtContadorFinal60m->text().trimmed();
    d.numeroReducaoZ = txtNumeroReducaoZ->text().trimmed();
    d.contadorReinicio = txtContadorReinicio->text().trimmed();
    d.dataReducao = lerData(txtDataReducao);
    // An untouched time mask reads as "::" and is passed on as a null string; a partly typed time
    // goes through unchanged.
    d.horaReducao = txtHoraReducao->text() == QLatin1String("::") ? QString() : txtHoraReducao->text();
    d.data60m = lerData(txtData60m);
    d.vendaBruta = ui::valorDoCampo(txtVendaBruta60m);
    d.totalGeral = ui::valorDoCampo(txtTotalGeralECF);
    d.gtInicial = ui::valorDoCampo(txtGTInicialDia);
    d.vendaLiquida = ui::valorDoCampo(txtVendaLiquida);
    d.cancelamentos = ui::valorDoCampo(txtCancelamentos);
    d.descontos = ui::valorDoCampo(txtDescontos);
    d.iss = ui::valorDoCampo(txtISS);
    d.isencao = ui::valorDoCampo(txtIsencao);
    d.naoIncidencia = ui::valorDoCampo(txtNInc);
    d.substituicao = ui::valorDoCampo(txtST);
    d.aliq07 = ui::valorDoCampo(aliq07);
    d.aliq12 = ui::valorDoCampo(aliq12);
    d.aliq17 = ui::valorDoCampo(aliq17);
    d.aliq25 = ui::valorDoCampo(aliq25);
    d.aliq27 = ui::valorDoCampo(aliq27);
    d.totalICMSDebitado = ui::valorDoCampo(txtTotalICMSDebitado);
    d.valorICMS = ui::valorDoCampo(txtValorICMS);
    return d;
}

// The figures are read once, so what was validated is exactly what gets written. A refusal, a "no"
// or a database error returns before limpar(), which keeps the typed values for correction.
void T_frmDigitacao60m60a::btConfirmarClick()
{
    const fiscal::DigitacaoReducao d = digitacao();
    // A refusal may carry the calculation behind it, which is shown first so that the operator
    // sees the numbers before the reason.
    if (const auto recusa = fiscal::validarDigitacao(d)) {
        if (!recusa->calculo.isEmpty())
            T_frmMensagens::Mensagem(recusa->calculo, QLatin1Char('I'), {mbOk});
        aviso(recusa->mensagem);
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma inclusão?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    // Recording happens only when acao holds "cadastrar"; with another value the confirmed entry
    // is left on screen and nothing is written.
    if (acao != QLatin1String("cadastrar"))
        return;
    std::optional<QString> recusa;
    try {
        // Two ways to fail: a returned text is a refusal to show to the operator, while a DbError
        // is a database failure. An empty optional means the reduction was recorded.
        recusa = fiscal::gravarDigitacao(_dm6().ConnecDm6, glb_filial, d, relogio::agora().time());
    } catch (const DbError& e) {
        // The message promises that nothing was recorded, so gravarDigitacao must keep its writes
        // all or nothing.
        mensagem = QStringLiteral("Não foi possível gravar a redução digitada; nada foi gravado.\r\r") +
                   db::textoAoOperador(e);
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        return;
    }
    if (recusa) {
        aviso(*recusa);
        return;
    }
    limpar();
    txtDataMovimento->setFocus();
}

// Dates, time and texts go blank, while counters and amounts return to "0". The printer list is
// emptied as well and is loaded again when its field is next entered.
void T_frmDigitacao60m60a::limpar()
{
    txtEcfNumero60m->clear();
    for (QLineEdit* e : {txtData60m, cboNumeroSerieECF, txtModeloECF, txtHoraReducao, txtDataMovimento, txtDataReducao})
        e->clear();
    for (QLineEdit* e : {txtContadorInicial60m, txtContadorFinal60m, txtNumeroReducaoZ, txtContadorReinicio})
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e :
         {txtVendaBruta60m, txtTotalGeralECF, txtGTInicialDia, txtVendaLiquida, txtCancelamentos, txtDescontos, txtISS,
          txtIsencao, txtNInc, txtST, aliq07, aliq12, aliq17, aliq25, aliq27, txtTotalICMSDebitado, txtValorICMS})
        e->setText(QStringLiteral("0"));
}
