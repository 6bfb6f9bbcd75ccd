// The statement's payment on account of part of one instalment (the interest paid first), the
// settlement of an amount over the oldest instalments, and "&Dispensa Juros" (a lower daily rate for
// this statement). Marks are claims on the rows (credit/PagamentosExtrato.h).

#include "core/DataModules.h"
#include "core/access/Access.h"
#include "credit/PagamentosExtrato.h"
#include "credit/screens/ExtratoCampos.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace ec = extrato_campos;

namespace {

// One text serves the three cases where a row can't be taken: it is already marked, pagarPorConta
// returns false, or a mark made during a settlement by value didn't hold.
QString ocupada()
{
    return QStringLiteral("Parcela já foi dada por conta desmarque-a !");
}

} // namespace

// Needs PnlExtrato with its layout and BitDispensa to exist already, since it adds panels to the
// one and connects the other. All it builds starts hidden; porconta1Click,
// Quitardbitosporvalor1Click and BitDispensaClick show the parts.
void T_frmcrdextrato::montarPorConta()
{
    auto painel = [this](const char* nome, const QString& titulo) {
        auto* p = new QGroupBox(titulo, PnlExtrato);
        p->setObjectName(QString::fromLatin1(nome));
        p->hide();
        PnlExtrato->layout()->addWidget(p);
        return p;
    };
    auto botao = [](const char* nome, const QString& legenda, QWidget* pai) {
        auto* b = new QPushButton(legenda, pai);
        b->setObjectName(QString::fromLatin1(nome));
        // Qt makes buttons inside a dialog auto-default, and Enter in an edit could then press one
        // of them. With this off, Enter does only what the edit itself is connected to.
        b->setAutoDefault(false);
        return b;
    };
    auto edit = [](const char* nome, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
        return e;
    };
    Panel13 = painel("Panel13", QStringLiteral("Pagamento por conta"));
    auto* l13 = new QHBoxLayout(Panel13);
    txtPorConta = edit("txtPorConta", Panel13);
    Button3 = botao("Button3", QStringLiteral("&Ok"), Panel13);
    BitBtn9 = botao("BitBtn9", QStringLiteral("&Cancela"), Panel13);
    l13->addWidget(new QLabel(QStringLiteral("Valor  :"), Panel13));
    for (QWidget* w : std::initializer_list<QWidget*>{txtPorConta, Button3, BitBtn9})
        l13->addWidget(w);

    pnlQuitarValor = painel("pnlQuitarValor", QStringLiteral("Quitação por Valor"));
    auto* lq = new QHBoxLayout(pnlQuitarValor);
    txtQuitarPorValor = edit("txtQuitarPorValor", pnlQuitarValor);
    btConfirmaQuitarValor = botao("btConfirmaQuitarValor", QStringLiteral("Confirmar"), pnlQuitarValor);
    btCancelaQuitarValor = botao("btCancelaQuitarValor", QStringLiteral("Cancelar"), pnlQuitarValor);
    lq->addWidget(new QLabel(QStringLiteral("Informe o valor total à pagar :"), pnlQuitarValor));
    for (QWidget* w : std::initializer_list<QWidget*>{txtQuitarPorValor, btConfirmaQuitarValor, btCancelaQuitarValor})
        lq->addWidget(w);

    TxtJuros = edit("TxtJuros", PnlExtrato);
    TxtJuros->setToolTip(QStringLiteral("Novo pecentual ou 0    "));
    TxtJuros->hide();

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(btConfirmaQuitarValor, &QPushButton::clicked, this, [this] { btConfirmaQuitarValorClick(); });
    connect(btCancelaQuitarValor, &QPushButton::clicked, this, [this] { btCancelaQuitarValorClick(); });
    connect(BitDispensa, &QPushButton::clicked, this, [this] { BitDispensaClick(); });
    // Enter only moves to the confirm button, so the amount is settled by a second, separate key
    // press or click.
    connect(txtQuitarPorValor, &QLineEdit::returnPressed, this, [this] { btConfirmaQuitarValor->setFocus(); });
    // These two entries are checked when the focus leaves them. txtQuitarPorValor isn't watched
    // because its amount is read only on confirmation.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPorConta, TxtJuros})
        w->installEventFilter(this);
}

// Returns true only for the grid keys it has handled itself, which keeps them from the grid. Focus
// events return false, so Qt still finishes the focus change after the check has run.
bool T_frmcrdextrato::eventoPorConta(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && PnlExtrato->isVisible()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // A digit typed on the grid starts a payment on account: 5 opens the panel with "5"
        // already entered and the cursor after it. A digit with Ctrl, Alt or Shift goes on to the
        // grid.
        if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9 && k->modifiers() == Qt::NoModifier) {
            porconta1Click();
            // porconta1Click clears the entry and may refuse the row, so the digit is put in
            // afterwards and only if the panel is open.
            if (Panel13->isVisible())
                txtPorConta->setText(k->text());
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            Quitardbitosporvalor1Click();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::FocusOut || emPorConta_ || !ui::Form::focoEntreCampos(event))
        return false;
    // The exit handlers show messages and move the focus, which sends further FocusOut events
    // through here. The flag keeps those from starting a second check inside the first.
    emPorConta_ = true;
    // Qt sets the new focus widget before it sends FocusOut, so this is where the focus is going.
    QWidget* destino = QApplication::focusWidget();
    // On the way to the cancel button the amount is zeroed instead of checked. Otherwise
    // TxtporContaExit could pull the focus back to the entry for an amount that is too high.
    if (watched == txtPorConta && Panel13->isVisible()) {
        if (destino == BitBtn9)
            txtPorConta->setText(QStringLiteral("0.00"));
        else
            TxtporContaExit();
    } else if (watched == TxtJuros && TxtJuros->isVisible()) {
        TxtJurosExit();
    }
    emPorConta_ = false;
    return false;
}

// ---- Payment on account ----

void T_frmcrdextrato::porconta1Click()
{
    const int r = DBGrid1->currentIndex().row();
    if (r < 0 || r >= parcelas.recordCount())
        return;
    // A row with quitado "S" already carries a mark, and a part payment can't be put on top of it.
    if (parcelas.field(r, QStringLiteral("quitado")).asString() == QLatin1String("S")) {
        ec::aviso(ocupada());
        return;
    }
    txtPorConta->clear();
    Panel13->show();
    txtPorConta->setFocus();
}

// Returns true only for an amount above zero and below the row's valorcorrigido. With 100.00 due,
// 99.99 passes, 100.00 is reset to 0.00 with the focus kept here, and 0.00 closes the panel. The
// callers ignore the result; what counts is what happens on the screen.
bool T_frmcrdextrato::TxtporContaExit()
{
    const int r = DBGrid1->currentIndex().row();
    const Currency v = ec::valorDe(txtPorConta);
    if (v <= Currency() || r < 0 || r >= parcelas.recordCount()) {
        Panel13->hide();
        DBGrid1->setFocus();
        return false;
    }
    // A full payment is made by marking the instalment.
    if (v >= parcelas.field(r, QStringLiteral("valorcorrigido")).asCurrency()) {
        txtPorConta->setText(QStringLiteral("0.00"));
        txtPorConta->setFocus();
        return false;
    }
    return true;
}

// Checks the row and the amount again because btConfirmaQuitarValorClick also calls it directly,
// with an amount written by code. When a check fails, TxtporContaExit gives the matching reaction:
// close the panel or reset the amount.
void T_frmcrdextrato::Button3Click()
{
    const int r = DBGrid1->currentIndex().row();
    const Currency v = ec::valorDe(txtPorConta);
    if (!Panel13->isVisible() || r < 0 || r >= parcelas.recordCount() || v <= Currency() ||
        v >= parcelas.field(r, QStringLiteral("valorcorrigido")).asCurrency()) {
        TxtporContaExit();
        return;
    }
    // The receipt view reads this flag later: TxtDesc1Exit and TxtDesc2Exit pass it to the
    // discount checks.
    aceitadesconto = false;
    Panel13->hide();
    if (parametros_.cf.texto(QStringLiteral("permitirporcontacliente")) == QLatin1String("N")) {
        ec::aviso(QStringLiteral("Configuração financeira não permite por conta em parcela de cliente !"), 'C');
        DBGrid1->setFocus();
        return;
    }
    const qint64 inc = parcelas.field(r, QStringLiteral("inc")).asInteger();
    // The row's interest is the sum of two fields, the current and the accumulated. jurosPorConta
    // gets that sum and the amount paid, and returns the part of the payment that counts as
    // interest.
    const Currency jurosParcela = parcelas.field(r, QStringLiteral("vrjuros")).asCurrency() +
                                  parcelas.field(r, QStringLiteral("jurosacumulado")).asCurrency();
    const Currency juros = credito::jurosPorConta(v, jurosParcela);
    Connection& c = _dm2().ConnecDM2;
    bool marcada = false;
    // Two different failures: an error is shown and ends the method with the totals unchanged,
    // while marcada false means the row couldn't be claimed, so the list is read again below.
    if (!ui::comErroMostrado([&] { marcada = credito::pagarPorConta(c, inc, v, juros, sessao_.estacao); }))
        return;
    if (!marcada) {
        ec::aviso(ocupada());
    } else {
        // The statement's running totals follow the payment only once the claim has succeeded.
        // Origemfilial and dpfinanceiro keep the values of the first row taken. Each document is
        // added to DocsSelecionados with a leading " or ", so that text can only follow another
        // condition.
        Juros += juros;
        if (Origemfilial.isEmpty())
            Origemfilial = parcelas.field(r, QStringLiteral("codigofilial")).asString();
        if (dpfinanceiro.isEmpty())
            dpfinanceiro = parcelas.field(r, QStringLiteral("dpfinanceiro")).asString();
        Encargos += parcelas.field(r, QStringLiteral("encargos")).asCurrency();
        DocsSelecionados +=
            QStringLiteral(" or documento=") + parcelas.field(r, QStringLiteral("documento")).asString();
    }
    // Read again after a refusal too, so the screen shows the row's present state. The fields of
    // row r are all read before this point, because the row numbers may differ afterwards.
    DataSet rows;
    if (ui::comErroMostrado([&] { rows = credito::parcelas(c, codigo_, filtro()); })) {
        mostrarParcelas(rows);
        mostrarTotais();
    }
    DBGrid1->setFocus();
}

void T_frmcrdextrato::BitBtn9Click()
{
    Panel13->hide();
    DBGrid1->setFocus();
}

// ---- Settlement by value ----

void T_frmcrdextrato::Quitardbitosporvalor1Click()
{
    txtQuitarPorValor->clear();
    pnlQuitarValor->show();
    txtQuitarPorValor->setFocus();
}

void T_frmcrdextrato::btCancelaQuitarValorClick()
{
    // The focus leaves first; hiding a panel that holds it would make Qt pass it to some other
    // widget.
    DBGrid1->setFocus();
    pnlQuitarValor->hide();
}

void T_frmcrdextrato::btConfirmaQuitarValorClick()
{
    // Button3Click has the same test, but the plan may end in a part payment. Testing here stops
    // the settlement before any row is marked, instead of after.
    if (parametros_.cf.texto(QStringLiteral("permitirporcontacliente")) == QLatin1String("N")) {
        ec::aviso(QStringLiteral("Configuração financeira não permite por conta em parcela. Selecione as parcelas "
                                 "individualmente !"),
                  'C');
        return;
    }
    // The plan holds row numbers of the list as it is now. With marcar {0, 1} and porConta 2, rows
    // 0 and 1 are marked in full and valorPorConta is paid on account of row 2. A negative
    // porConta means there is no part payment.
    const credito::PlanoPorValor plano = credito::planoPorValor(parcelas, ec::valorDe(txtQuitarPorValor), VlrPago);
    // Row numbers are turned into inc keys before the walk, because the list can be read again
    // along the way and each row has to be found anew. An inc of 0 stands for no part payment.
    QList<qint64> marcar;
    for (int i : plano.marcar)
        marcar << parcelas.field(i, QStringLiteral("inc")).asInteger();
    const qint64 porConta = plano.porConta >= 0 ? parcelas.field(plano.porConta, QStringLiteral("inc")).asInteger() : 0;
    pnlQuitarValor->hide();
    for (qint64 inc : marcar) {
        if (!parcelas.locate(QStringLiteral("inc"), inc))
            break;
        // marcarParcela takes no argument, so the row is handed over as the grid's current one.
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(parcelas.currentRow(), 0));
        marcarParcela();
        // A row taken meanwhile by another workstation ends the walk.
        if (!parcelas.locate(QStringLiteral("inc"), inc) ||
            parcelas.field(parcelas.currentRow(), QStringLiteral("ip")).asString() != sessao_.estacao ||
            parcelas.field(parcelas.currentRow(), QStringLiteral("quitado")).asString() != QLatin1String("S")) {
            ec::aviso(ocupada());
            DBGrid1->setFocus();
            return;
        }
    }
    if (plano.parcelaOcupada)
        ec::aviso(ocupada());
    if (porConta != 0 && parcelas.locate(QStringLiteral("inc"), porConta)) {
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(parcelas.currentRow(), 0));
        // Button3Click reads the amount from the entry and refuses to work while Panel13 is
        // hidden, so both are set up as if the user had typed the amount.
        Panel13->show();
        txtPorConta->setText(ec::v2(plano.valorPorConta));
        Button3Click();
    }
    DBGrid1->setFocus();
}

// ---- Daily rate ----

void T_frmcrdextrato::BitDispensaClick()
{
    // VlrPago above zero means rows are already selected, and their amounts were taken before the
    // change of rate.
    if (VlrPago > Currency()) {
        ec::aviso(QStringLiteral("Primeiro,  desmarque as parcelas !"), 'C');
        DBGrid1->setFocus();
        return;
    }
    // Without the right, the operator can ask for a release; the request carries the customer's
    // code and name. A refusal leaves the rate and the button as they were.
    if (!acesso::temDireito(QStringLiteral("clidispensa"))) {
        acesso::PedidoRemoto p;
        p.cliente = true;
        p.codCli = QString::number(codigo_);
        p.descCli = Label1->text();
        if (!acesso::pedirLiberacao(QStringLiteral("clidispensa"),
                                    QStringLiteral("Dispensa de Juros pela taxa de mora "), p))
            return;
    }
    TxtJuros->setText(Jurosdia.format(u"##0.00"));
    TxtJuros->show();
    BitDispensa->hide();
    TxtJuros->setFocus();
    TxtJuros->selectAll();
}

// The configured fatjurdia is the upper limit and is itself allowed. With a limit of 0.33, both 0
// and 0.33 are accepted, while 0.34 is replaced by 0.33 and the entry stays open.
bool T_frmcrdextrato::TxtJurosExit()
{
    const Currency taxa = ec::valorDe(TxtJuros);
    const Currency maxima = parametros_.cf.valor(QStringLiteral("fatjurdia"));
    if (taxa > maxima) {
        ec::aviso(QStringLiteral("Taxa de juros superior a da configuração ! "));
        TxtJuros->setText(maxima.format(u"##0.00"));
        TxtJuros->setFocus();
        return false;
    }
    TxtJuros->hide();
    BitDispensa->show();
    // The new rate is stored before somar() runs, so the sums are refreshed with it already in
    // place.
    Jurosdia = taxa;
    somar();
    DBGrid1->setFocus();
    return true;
}
