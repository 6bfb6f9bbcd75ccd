/*
 * Keeps one carrier's vehicles through two modal forms: a list that reads the rows into cdsVeic,
 * and an edit form that the list creates, fills and runs for each registration or change. The
 * caller sets idTransp before showing the list, because FormShow selects by it. After a
 * registration, an edit or a confirmed deletion the list runs FormShow again, so the grid shows
 * what the database holds and not a local patch. The edit form chooses between insert and update
 * by its acao text, and closes itself only when the write succeeded.
 */
#include "sales_documents/screens/T_frmveiculos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Transportadoras.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The list and the edit form both go through this one connection, so the list's next read goes
// through the same session that wrote the change.
Connection& conVeic()
{
    return _dm13().ConnecDm13;
}
// Fills the state box and also decides what TxtEstadoExit accepts. The comparison respects case,
// so "PE" is found and "pe" is not.
const QStringList kEstados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
// Accepts a decimal comma: "1500,50" becomes "1500.50" before parsing. Text that the parser
// rejects gives a default Currency and no error.
Currency valorVeic(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed()).value_or(Currency());
}
} // namespace

T_frmveiculos::T_frmveiculos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmveiculos"));
    setWindowTitle(QStringLiteral("Veículos"));
    lblTransp = rotuloTitulo(QString(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // Each entry is field, caption and optional number format. btAlterarClick also reads
    // consumokm, ANTT, marca and estadoplaca from the same rows, so the query must keep delivering
    // them although they have no column here.
    modelo_->setColumns({{QStringLiteral("veiculo"), QStringLiteral("Veículo")},
                         {QStringLiteral("placa"), QStringLiteral("Placa")},
                         {QStringLiteral("motorista"), QStringLiteral("Motorista")},
                         {QStringLiteral("capacidadekg"), QStringLiteral("Cap. Kg"), QStringLiteral("#,##0.00")},
                         {QStringLiteral("capacidadem3"), QStringLiteral("Cap. M3"), QStringLiteral("#,##0.00")},
                         {QStringLiteral("combustivel"), QStringLiteral("Combustível")}});
    DBGrid1->setModel(modelo_);
    // Tab leaves the grid for the buttons instead of walking through the cells.
    DBGrid1->setTabKeyNavigation(false);
    ui::setupGrid(DBGrid1, cdsVeic);
    btIncluir = botaoNomeado(this, "btIncluir", QStringLiteral("&Cadastrar"));
    btAlterar = botaoNomeado(this, "btAlterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("E&xcluir"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTransp);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(btsair);
    v->addLayout(h);
    resize(700, 380);
    connect(btIncluir, &QPushButton::clicked, this, &T_frmveiculos::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmveiculos::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmveiculos::btExcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the rows and puts the cursor back on the first one. If the read throws, the assignment
// does not happen, so cdsVeic keeps its earlier rows and those are shown.
void T_frmveiculos::FormShow()
{
    ui::comErroMostrado([&] { cdsVeic = documentos::veiculos(conVeic(), idTransp); });
    // Given again after each read, because linhaAtual uses the grid's row number directly as an
    // index into cdsVeic; both must hold the same rows in the same order.
    modelo_->setDataSet(cdsVeic);
    if (!cdsVeic.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    DBGrid1->setFocus();
}

// Returns -1 only for an empty list. With rows but no current cell it returns 0, so Alterar and
// Excluir then act on the first vehicle.
int T_frmveiculos::linhaAtual() const
{
    if (cdsVeic.isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void T_frmveiculos::btIncluirClick()
{
    {
        // The inner block destroys the edit form before the list is read again.
        T_frmVeicCad f(this);
        f.acao = QStringLiteral("cadastro");
        f.idTransp = idTransp;
        f.lblTransp->setText(lblTransp->text());
        f.showModal();
    }
    // Runs after a cancel as well, since the result of showModal is not looked at.
    FormShow();
}

// Copies the whole row into the edit form before showing it. Confirming writes back every field of
// the Veiculo, so a field left out here would be overwritten with the form's initial value.
void T_frmveiculos::btAlterarClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    {
        const auto c = [&](const char* n) { return cdsVeic.field(l, QString::fromLatin1(n)); };
        T_frmVeicCad f(this);
        f.acao = QStringLiteral("alteracao");
        f.idTransp = idTransp;
        // The key that alterarVeiculo updates by; on a registration it stays 0 and is not used.
        f.inc = c("inc").asInteger();
        f.lblTransp->setText(lblTransp->text());
        f.txtVeic->setText(c("veiculo").asString());
        f.txtPlaca->setText(c("placa").asString());
        f.txtMoto->setText(c("motorista").asString());
        // Formatted without thousands grouping, unlike the grid column, so that valorVeic can read
        // the text back: 1500 is shown as "1500.00".
        f.capkg->setText(c("capacidadekg").asCurrency().format(u"0.00"));
        f.capm3->setText(c("capacidadem3").asCurrency().format(u"0.00"));
        f.consumo->setText(QString::number(c("consumokm").asInteger()));
        // Set as text and not by list position, so a stored fuel outside the four offered is kept.
        f.cboComb->setEditText(c("combustivel").asString());
        f.txtANTT->setText(c("ANTT").asString());
        f.txtMarca->setText(c("marca").asString());
        f.TxtEstado->setEditText(c("estadoplaca").asString());
        f.showModal();
    }
    FormShow();
}

void T_frmveiculos::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o veículo : ") +
                                      cdsVeic.field(l, QStringLiteral("veiculo")).asString() + QStringLiteral(" ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The key is taken from the row before FormShow replaces cdsVeic. That reload also runs when
    // the deletion failed.
    const qint64 inc = cdsVeic.field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { documentos::excluirVeiculo(conVeic(), inc); });
    FormShow();
}

T_frmVeicCad::T_frmVeicCad(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmVeicCad"));
    setWindowTitle(QStringLiteral("Cadastro Veículos"));
    setFocusColouring(true);
    lblTransp = rotuloTitulo(QString(), this);
    txtVeic = campoNomeado(this, "txtVeic", 20);
    txtPlaca = campoNomeado(this, "txtPlaca", 8);
    txtMoto = campoNomeado(this, "txtMoto", 30);
    capkg = campoNomeado(this, "capkg", 14);
    capm3 = campoNomeado(this, "capm3", 14);
    makeAmountField(capkg);
    makeAmountField(capm3);
    consumo = campoNomeado(this, "consumo", 6);
    // An empty field is still possible; BitConfirmarClick then stores 0, because toInt gives 0 for
    // text that is no number.
    consumo->setValidator(new QIntValidator(0, 999999, consumo));
    cboComb = new QComboBox(this);
    cboComb->setObjectName(QStringLiteral("cboComb"));
    cboComb->setEditable(true);
    // Typed text stays in the edit line and is not added to the list when Enter is pressed.
    cboComb->setInsertPolicy(QComboBox::NoInsert);
    cboComb->addItems({QStringLiteral("DIESEL"), QStringLiteral("GASOLINA"), QStringLiteral("ALCOOL"), QStringLiteral("OUTROS")});
    cboComb->lineEdit()->setMaxLength(15);
    txtANTT = campoNomeado(this, "txtANTT", 25);
    txtMarca = campoNomeado(this, "txtMarca", 20);
    TxtEstado = new QComboBox(this);
    TxtEstado->setObjectName(QStringLiteral("TxtEstado"));
    TxtEstado->setEditable(true);
    TxtEstado->setInsertPolicy(QComboBox::NoInsert);
    TxtEstado->addItems(kEstados);
    // The starting value for a registration; an edit replaces it with the vehicle's own state.
    TxtEstado->setEditText(QStringLiteral("PE"));
    BitConfirmar = botaoNomeado(this, "BitConfirmar", QStringLiteral("&Confirmar"));
    Cancelar = botaoNomeado(this, "Cancelar", QStringLiteral("Cance&lar"));
    auto* g = new QGridLayout;
    int r = 0;
    // The label and its field share row r, which moves on only with the second call, so the order
    // of the calls below is the order on screen.
    const auto linha = [&](const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(w, r++, 1);
    };
    linha(QStringLiteral("Veículo:"), txtVeic);
    linha(QStringLiteral("Placa:"), txtPlaca);
    linha(QStringLiteral("Motorista:"), txtMoto);
    linha(QStringLiteral("Capacidade Kg:"), capkg);
    linha(QStringLiteral("Capacidade M3:"), capm3);
    linha(QStringLiteral("Km por L comb.:"), consumo);
    linha(QStringLiteral("Combustível:"), cboComb);
    linha(QStringLiteral("ANTT:"), txtANTT);
    linha(QStringLiteral("Marca:"), txtMarca);
    linha(QStringLiteral("UF da placa:"), TxtEstado);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTransp);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BitConfirmar);
    h->addWidget(Cancelar);
    v->addLayout(h);
    for (QLineEdit* e : {txtVeic, txtPlaca, txtMoto, txtMarca})
        ui::campoMaiusculo(e);
    txtPlaca->installEventFilter(this);
    TxtEstado->installEventFilter(this);
    connect(BitConfirmar, &QPushButton::clicked, this, &T_frmVeicCad::BitConfirmarClick);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs the exit steps when focus moves away from the plate or the state. The state is not checked
// when focus goes to Cancelar, so an unknown code cannot hold the operator in the form. The event
// is then passed on, not consumed.
bool T_frmVeicCad::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == txtPlaca)
            txtPlacaExit();
        else if (watched == TxtEstado && QApplication::focusWidget() != Cancelar)
            TxtEstadoExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmVeicCad::txtPlacaExit()
{
    txtPlaca->setText(documentos::placaSemHifen(txtPlaca->text()));
}

// An empty state passes. Any other text outside kEstados is told and the focus returns to the box.
bool T_frmVeicCad::TxtEstadoExit()
{
    const QString t = TxtEstado->currentText();
    if (t.isEmpty() || kEstados.contains(t))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("Estado '") + t + QStringLiteral("' não existe !"), QLatin1Char('C'), {mbOk});
    TxtEstado->setFocus();
    return false;
}

void T_frmVeicCad::BitConfirmarClick()
{
    // Repeated here because the button's mnemonic can fire while the focus is still in the plate
    // field, with no exit step run.
    txtPlacaExit();
    documentos::Veiculo v;
    v.veiculo = txtVeic->text().trimmed();
    v.placa = txtPlaca->text().trimmed();
    v.motorista = txtMoto->text().trimmed();
    v.capacidadekg = valorVeic(capkg);
    v.capacidadem3 = valorVeic(capm3);
    v.combustivel = cboComb->currentText().trimmed();
    v.consumokm = consumo->text().trimmed().toInt();
    v.ANTT = txtANTT->text().trimmed();
    v.marca = txtMarca->text().trimmed();
    // Only the first two characters are stored: "PERNAMBUCO" is saved as "PE".
    v.estadoplaca = TxtEstado->currentText().left(2);
    // An insert needs the branch and the carrier, an update only the key. Any acao other than
    // "cadastro" updates. On an error the form stays open with what was typed.
    const bool ok = ui::comErroMostrado([&] {
        if (acao == QLatin1String("cadastro"))
            documentos::incluirVeiculo(conVeic(), glb_filial, idTransp, v);
        else
            documentos::alterarVeiculo(conVeic(), inc, v);
    });
    if (ok)
        accept();
}
