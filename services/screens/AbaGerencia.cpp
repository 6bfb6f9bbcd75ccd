/*
 * Shows the delivery schedule in a grid and edits its rows in a panel on the same tab. mostrarAba
 * checks the access right and loads the grid; the filter handlers each build a filter and pass
 * through carregar. Incluir and Alterar open the entry panel and set modo, which btnOKClick later
 * reads to choose between inserting and updating. After the confirmed answer the tab clears and
 * hides the panel and reloads the grid. Database work runs inside comErroMostrado.
 */
#include "services/screens/AbaGerencia.h"

#include "core/DataModules.h"
#include "services/screens/CamposOficina.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/Oficina.h"
#include "services/screens/T_frmGP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace {

// An upper-case combo whose text is at most `tamanho` characters.
QComboBox* comboMaiusculo(QWidget* pai, const char* nome, int tamanho)
{
    // setEditable must come first: until then the combo has no line edit, and the length limit and
    // the upper-case rule below are set on it. NoInsert keeps typed text from being added to the
    // list.
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(tamanho);
    ui::campoMaiusculo(c->lineEdit());
    return c;
}

QLineEdit* campoMaiusculo(QWidget* pai, const char* nome, int tamanho)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome, tamanho);
    ui::campoMaiusculo(e);
    return e;
}

} // namespace

// Builds the refusal label, the grid with its filters and the entry panel one below the other,
// then attaches the field checks and the signals. Nothing is read from the database for the grid
// here; that waits for mostrarAba.
AbaGerencia::AbaGerencia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabGerencia"));
    auto* v = new QVBoxLayout(this);
    lblSemAcesso = new QLabel(QStringLiteral("Sem acesso ao módulo de gerência."), this);
    lblSemAcesso->setObjectName(QStringLiteral("lblSemAcesso"));
    v->addWidget(lblSemAcesso);

    // The grid and its filters.
    pnlGrid = new QWidget(this);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto* gv = new QVBoxLayout(pnlGrid);
    gv->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Programação de entrega de serviços"), pnlGrid);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    gv->addWidget(titulo);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Previsão  de Entrega"), pnlGrid));
    dtFiltroEntrega = oficina::campoDataHoje(pnlGrid, "dtFiltroEntrega");
    filtros->addWidget(dtFiltroEntrega);
    btnOkData = ui::Form::botaoNomeado(pnlGrid, "btnOkData", QStringLiteral("OK"));
    filtros->addWidget(btnOkData);
    filtros->addWidget(new QLabel(QStringLiteral("Cliente"), pnlGrid));
    txtFiltroCliente = campoMaiusculo(pnlGrid, "txtFiltroCliente", 50);
    filtros->addWidget(txtFiltroCliente);
    btnOkCliente = ui::Form::botaoNomeado(pnlGrid, "btnOkCliente", QStringLiteral("OK"));
    filtros->addWidget(btnOkCliente);
    filtros->addWidget(new QLabel(QStringLiteral("Localizar O.S"), pnlGrid));
    txtLocalizarOS = ui::Form::campoNomeado(pnlGrid, "txtLocalizarOS", 9);
    ui::campoNumerico(txtLocalizarOS, ui::TipoNumero::Inteiro);
    txtLocalizarOS->setMaximumWidth(90);
    filtros->addWidget(txtLocalizarOS);
    chkSomenteFinalizadas = new QCheckBox(QStringLiteral("Somente finalizadas"), pnlGrid);
    chkSomenteFinalizadas->setObjectName(QStringLiteral("chkSomenteFinalizadas"));
    filtros->addWidget(chkSomenteFinalizadas);
    filtros->addStretch();
    gv->addLayout(filtros);
    gridGerencia = new QTableView(pnlGrid);
    gridGerencia->setObjectName(QStringLiteral("gridGerencia"));
    // The model shows only these columns, but its DataSet holds others the handlers read by name,
    // such as id, situacao and the finalization fields.
    modelo = new DataSetModel(gridGerencia);
    modelo->setColumns({{QStringLiteral("os"), QStringLiteral("O.S")},
                        {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                        {QStringLiteral("motor"), QStringLiteral("Veículo")},
                        {QStringLiteral("motorista"), QStringLiteral("Motorista")},
                        {QStringLiteral("status"), QStringLiteral("Status")},
                        {QStringLiteral("dataentrega"), QStringLiteral("Previsão")},
                        {QStringLiteral("horaentrega"), QStringLiteral("Hora")}});
    gridGerencia->setModel(modelo);
    ui::setupGrid(gridGerencia);
    gridGerencia->horizontalHeader()->setStretchLastSection(true);
    // Column numbers follow the list above: 1 is the client and 2 the vehicle. Reordering the list
    // means changing these too.
    gridGerencia->setColumnWidth(1, 260);
    gridGerencia->setColumnWidth(2, 200);
    gv->addWidget(gridGerencia, 1);
    auto* bot = new QHBoxLayout;
    btnIncluir = ui::Form::botaoNomeado(pnlGrid, "btnIncluir", QStringLiteral("&Incluir"));
    btnAlterar = ui::Form::botaoNomeado(pnlGrid, "btnAlterar", QStringLiteral("&Alterar"));
    btnExcluir = ui::Form::botaoNomeado(pnlGrid, "btnExcluir", QStringLiteral("&Excluir"));
    for (QPushButton* b : {btnIncluir, btnAlterar, btnExcluir})
        bot->addWidget(b);
    bot->addStretch();
    gv->addLayout(bot);
    v->addWidget(pnlGrid, 1);

    // The entry panel.
    pnlEntrada = new QGroupBox(QStringLiteral("Inclusão / Alteração"), this);
    pnlEntrada->setObjectName(QStringLiteral("pnlEntrada"));
    auto* g = new QGridLayout(pnlEntrada);
    txtOS = ui::Form::campoNomeado(pnlEntrada, "txtOS", 9);
    ui::campoNumerico(txtOS, ui::TipoNumero::Inteiro);
    btnBuscar = ui::Form::botaoNomeado(pnlEntrada, "btnBuscar", QStringLiteral("&Buscar"));
    // Reached by mouse but skipped by the Tab key, so Tab goes from the order number on to the
    // client.
    btnBuscar->setFocusPolicy(Qt::ClickFocus);
    txtCliente = campoMaiusculo(pnlEntrada, "txtCliente", 50);
    txtMotor = campoMaiusculo(pnlEntrada, "txtMotor", 30);
    cboMotorista = comboMaiusculo(pnlEntrada, "cboMotorista", 20);
    cboStatus = comboMaiusculo(pnlEntrada, "cboStatus", 15);
    dtPrevisao = oficina::campoDataHoje(pnlEntrada, "dtPrevisao");
    cboHora = comboMaiusculo(pnlEntrada, "cboHora", 5);
    // The hour lists are filled once, here, unlike the driver and status lists, which are filled
    // when the field is entered. For this reason the hour combos must not be emptied with clear().
    cboHora->addItems(oficina::horariosEntrega());
    lblDataFinalizacao = new QLabel(QStringLiteral("Data da Finalização"), pnlEntrada);
    dtFinalizacao = oficina::campoDataHoje(pnlEntrada, "dtFinalizacao");
    lblHoraFinalizacao = new QLabel(QStringLiteral("Hora Finalização"), pnlEntrada);
    cboHoraFinalizacao = comboMaiusculo(pnlEntrada, "cboHoraFinalizacao", 5);
    cboHoraFinalizacao->addItems(oficina::horariosEntrega());
    // Wide enough for this status text plus 48 pixels for the rest of the combo.
    for (QComboBox* c : {cboStatus, cboHora, cboHoraFinalizacao})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("EM EXECUÇÃO")) + 48);
    lblFinalizacao = new QLabel(pnlEntrada);
    lblFinalizacao->setObjectName(QStringLiteral("lblFinalizacao"));
    // r is the current grid row; it advances on the last widget placed in each row, so a new field
    // has to keep the r++ at the end of its row.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("O.S Número"), pnlEntrada), r, 0);
    g->addWidget(txtOS, r, 1);
    g->addWidget(btnBuscar, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), pnlEntrada), r, 0);
    g->addWidget(txtCliente, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Veículo (Descrição breve)"), pnlEntrada), r, 0);
    g->addWidget(txtMotor, r++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Motorista"), pnlEntrada), r, 0);
    g->addWidget(cboMotorista, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Status"), pnlEntrada), r, 2);
    g->addWidget(cboStatus, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Previsão de entrega"), pnlEntrada), r, 0);
    g->addWidget(dtPrevisao, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), pnlEntrada), r, 2);
    g->addWidget(cboHora, r++, 3);
    g->addWidget(lblDataFinalizacao, r, 0);
    g->addWidget(dtFinalizacao, r, 1);
    g->addWidget(lblHoraFinalizacao, r, 2);
    g->addWidget(cboHoraFinalizacao, r++, 3);
    g->addWidget(lblFinalizacao, r++, 0, 1, 4);
    auto* eb = new QHBoxLayout;
    btnOK = ui::Form::botaoNomeado(pnlEntrada, "btnOK", QStringLiteral("&OK"));
    btnCancelar = ui::Form::botaoNomeado(pnlEntrada, "btnCancelar", QStringLiteral("&Cancelar"));
    btnSair = ui::Form::botaoNomeado(pnlEntrada, "btnSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btnOK, btnCancelar, btnSair})
        eb->addWidget(b);
    eb->addStretch();
    g->addLayout(eb, r, 0, 1, 4);
    v->addWidget(pnlEntrada);
    // The panel starts closed, with the finalization fields hidden; they appear only when the
    // status calls for them.
    pnlEntrada->hide();
    mostrarFinalizacao(false);
    lblFinalizacao->hide();

    // The order number is checked by txtOSExit when the operator leaves the field. The three
    // buttons below are exempt, since otherwise a refused number would keep the operator from
    // cancelling, leaving or searching for another one.
    conferencias_ = new ui::ConferenciaCampos(this);
    conferencias_->conferirAoSair(txtOS, [this] { return txtOSExit(); });
    for (QWidget* w : {static_cast<QWidget*>(btnCancelar), static_cast<QWidget*>(btnSair),
                       static_cast<QWidget*>(btnBuscar)})
        conferencias_->semConferenciaPara(w);
    // The drivers are read again at each entry into the field, so a newly registered employee
    // appears without reopening the tab. A failed query is reported and the operator can still
    // type a name.
    new ui::EntradaNoCampo(cboMotorista, [this] {
        ui::comErroMostrado(
            [&] { ui::encherLista(cboMotorista, oficina::funcionariosMotorista(oficina::conexaoOficina(), glb_filial)); });
    });
    new ui::EntradaNoCampo(cboStatus, [this] { ui::encherLista(cboStatus, oficina::statusGerencia()); });
    new ui::SaidaDoCampo(cboStatus, [this] { cboStatusExit(); });

    // Connected after the widgets are built, so nothing set during construction triggers a
    // handler.
    connect(btnOkData, &QPushButton::clicked, this, &AbaGerencia::btnOkDataClick);
    connect(btnOkCliente, &QPushButton::clicked, this, &AbaGerencia::btnOkClienteClick);
    connect(txtLocalizarOS, &QLineEdit::textChanged, this, &AbaGerencia::txtLocalizarOSChange);
    connect(btnIncluir, &QPushButton::clicked, this, &AbaGerencia::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &AbaGerencia::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &AbaGerencia::btnExcluirClick);
    connect(btnBuscar, &QPushButton::clicked, this, &AbaGerencia::btnBuscarClick);
    connect(btnOK, &QPushButton::clicked, this, &AbaGerencia::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &AbaGerencia::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &AbaGerencia::btnSairClick);
}

// Meant to run each time the tab is shown, so the right is asked for again and the rows are fresh.
// An entry panel left open is closed.
void AbaGerencia::mostrarAba()
{
    // Starts as false so that an error while reading the right leaves the grid hidden, the same as
    // having no right.
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("gerenciaos")); });
    lblSemAcesso->setVisible(!pode);
    pnlGrid->setVisible(pode);
    pnlEntrada->hide();
    if (!pode)
        return;
    carregar();
    gridGerencia->setFocus();
}

// Every load of the grid passes here. The checkbox is read at this point and overrides what the
// caller put in the filter, so it combines with any of the searches. Ticking it has no handler of
// its own and takes effect at the next load.
void AbaGerencia::carregar(const oficina::FiltroGerencia& filtro)
{
    oficina::FiltroGerencia f = filtro;
    f.somenteFinalizadas = chkSomenteFinalizadas->isChecked();
    // If the query throws, setDataSet is not reached and the grid keeps the rows it had.
    ui::comErroMostrado([&] { modelo->setDataSet(oficina::linhasGerencia(oficina::conexaoOficina(), glb_filial, f)); });
}

// Starts from a new filter, as the other two searches do, so the searches replace each other and
// do not add up: filtering by date ignores a client name still in its field.
void AbaGerencia::btnOkDataClick()
{
    oficina::FiltroGerencia f;
    f.por = oficina::FiltroGerencia::Por::Data;
    f.data = dtFiltroEntrega->date();
    carregar(f);
}

void AbaGerencia::btnOkClienteClick()
{
    oficina::FiltroGerencia f;
    f.por = oficina::FiltroGerencia::Por::Cliente;
    f.texto = txtFiltroCliente->text();
    carregar(f);
}

// Runs at each change of the text, so every digit typed queries again; it also runs when the field
// is emptied, then with an empty text.
void AbaGerencia::txtLocalizarOSChange()
{
    oficina::FiltroGerencia f;
    f.por = oficina::FiltroGerencia::Por::OS;
    f.texto = txtLocalizarOS->text();
    carregar(f);
}

void AbaGerencia::limparEntrada()
{
    for (QLineEdit* e : {txtOS, txtCliente, txtMotor})
        e->clear();
    // Only the typed text is cleared; QComboBox::clear would also remove the items, and the hour
    // lists are not filled again. The finalization date is not touched here because cboStatusExit
    // sets it whenever its field is shown.
    for (QComboBox* c : {cboMotorista, cboStatus, cboHora, cboHoraFinalizacao})
        c->setEditText(QString());
    dtPrevisao->setDate(relogio::hoje());
}

void AbaGerencia::mostrarFinalizacao(bool visivel)
{
    for (QWidget* w : {static_cast<QWidget*>(lblDataFinalizacao), static_cast<QWidget*>(dtFinalizacao),
                       static_cast<QWidget*>(lblHoraFinalizacao), static_cast<QWidget*>(cboHoraFinalizacao)})
        w->setVisible(visivel);
}

// Opens the panel empty for a new row.
void AbaGerencia::btnIncluirClick()
{
    limparEntrada();
    modo = QStringLiteral("add");
    // Alterar may have disabled OK for a finished row, so it has to be enabled again here.
    btnOK->setEnabled(true);
    mostrarFinalizacao(false);
    lblFinalizacao->hide();
    pnlEntrada->show();
    pnlEntrada->raise();
    txtOS->setFocus();
}

// Returns -1 when no row is selected. The comparison with the record count also covers an index
// that no longer fits the loaded rows.
int AbaGerencia::linhaAtual() const
{
    const QModelIndex i = gridGerencia->currentIndex();
    return i.isValid() && i.row() < modelo->dataSet().recordCount() ? i.row() : -1;
}

// Copies the selected row into the panel; with no selection it does nothing.
void AbaGerencia::btnAlterarClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const DataSet& d = modelo->dataSet();
    modo = QStringLiteral("edt");
    // Clearing comes before filling because it also sets the expected date to today, which is what
    // remains when the row has no delivery date.
    limparEntrada();
    txtOS->setText(d.field(l, QStringLiteral("os")).asString());
    txtCliente->setText(d.field(l, QStringLiteral("cliente")).asString());
    txtMotor->setText(d.field(l, QStringLiteral("motor")).asString());
    cboMotorista->setEditText(d.field(l, QStringLiteral("motorista")).asString());
    cboStatus->setEditText(d.field(l, QStringLiteral("status")).asString());
    cboHora->setEditText(d.field(l, QStringLiteral("horaentrega")).asString());
    if (!d.field(l, QStringLiteral("dataentrega")).isNull())
        dtPrevisao->setDate(d.field(l, QStringLiteral("dataentrega")).asDate());
    mostrarFinalizacao(false);
    // A finished row (situacao 1) opens for reading only: OK is disabled and the label shows when
    // it was finished. A missing date leaves that part of the text blank.
    if (d.field(l, QStringLiteral("situacao")).asInteger() == 1) {
        btnOK->setEnabled(false);
        const Field df = d.field(l, QStringLiteral("datafinalizacao"));
        lblFinalizacao->setText(QStringLiteral("Dados sobre a finalização: \n\rData : ") +
                                (df.isNull() ? QString() : df.asDate().toString(QStringLiteral("dd/MM/yyyy"))) +
                                QStringLiteral("\n\r") + QStringLiteral("Hora : ") +
                                d.field(l, QStringLiteral("horafinalizacao")).asString());
        lblFinalizacao->show();
    } else {
        btnOK->setEnabled(true);
        lblFinalizacao->hide();
    }
    pnlEntrada->show();
    pnlEntrada->raise();
    txtOS->setFocus();
}

void AbaGerencia::btnExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    // Mensagem is true for the affirmative button, so any other answer leaves the row in place.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir ítem da programação?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    // The row is deleted by its id, which the grid does not show, and not by the order number.
    const int id = int(modelo->dataSet().field(l, QStringLiteral("id")).asInteger());
    ui::comErroMostrado([&] { oficina::excluirGerencia(oficina::conexaoOficina(), id); });
    // Reloads without date, client or order search, even if one was in use; only the checkbox
    // still applies.
    carregar();
}

// The check for leaving the order number: true lets the operator go on, false keeps them at the
// field. It is run on leaving txtOS and again by btnOKClick.
bool AbaGerencia::txtOSExit()
{
    bool ok = false;
    const int n = txtOS->text().trimmed().toInt(&ok);
    // An empty or non-numeric text is accepted without a query, so the field can be left blank.
    if (!ok)
        return true;
    std::optional<int> situacao;
    // A database error refuses the number, because its status could not be verified.
    if (!ui::comErroMostrado([&] { situacao = oficina::situacao(oficina::conexaoOficina(), oficina::Tipo::Servico, n); }))
        return false;
    // Only a finished order is refused. An order number that is not found leaves situacao empty
    // and passes, so the schedule accepts numbers with no service order.
    if (situacao && *situacao == 1) {
        T_frmMensagens::Mensagem(QStringLiteral("OS já finalizada, favor escolher outra!"), QLatin1Char('I'), {mbOk});
        txtOS->clear();
        txtOS->setFocus();
        return false;
    }
    return true;
}

// Opens the generic search over the branch's service orders and copies the chosen one into the
// panel. The order of cols decides the positions in Ret: 1 is the number, 3 the client and 5 the
// status. Moving a line of the table means changing the indexes used after showModal.
void AbaGerencia::btnBuscarClick()
{
    T_frmGP gp(this);
    gp.setWindowTitle(QStringLiteral("Pesquisar Serviços"));
    gp.SQL = QStringLiteral("select numero, nomecliente, dataabertura, situacao, responsavelnome, totalreal, documento "
                            "from servicomaster where codigofilial=:f Order by numero");
    gp.parametros = {{QStringLiteral("f"), glb_filial}};
    const std::array<std::tuple<const char*, const char*, int, bool>, 7> cols = {{
        {"numero", "Serviço", 50, false},
        {"documento", "Doc.Caixa", 50, false},
        {"nomecliente", "Cliente", 300, false},
        {"dataabertura", "Data", 60, false},
        {"situacao", "Situação", 60, false},
        {"responsavelnome", "Responsavel", 70, false},
        {"totalreal", "Total", 60, true},
    }};
    // The search window's arrays are filled from position 1, hence k + 1.
    for (size_t k = 0; k < cols.size(); ++k) {
        gp.campo[k + 1] = QString::fromLatin1(std::get<0>(cols[k]));
        // The titles have accents and are decoded as UTF-8; the column names are plain ASCII, for
        // which Latin-1 is enough.
        gp.tit[k + 1] = QString::fromUtf8(std::get<1>(cols[k]));
        gp.largura[k + 1] = std::get<2>(cols[k]);
        gp.isfloat[k + 1] = std::get<3>(cols[k]);
        gp.atv[k + 1] = true;
    }
    gp.showModal();
    // No number came back, which is the case when nothing was chosen; the panel keeps what it had.
    if (gp.Ret[1].trimmed().isEmpty())
        return;
    if (gp.Ret[5].trimmed() == QLatin1String("0")) {
        txtOS->setText(gp.Ret[1].trimmed());
        // Cut to 50 characters, the limit of the client field.
        txtCliente->setText(gp.Ret[3].left(50).toUpper());
    } else {
        T_frmMensagens::Mensagem(QStringLiteral("Impossível incluir, O.S já encerrada"), QLatin1Char('I'), {mbOk});
    }
}

// Shows the finalization fields only when the status is exactly the finished one, after trimming;
// any other status hides them again. It runs on leaving the combo, so the fields do not flicker
// while the operator types.
void AbaGerencia::cboStatusExit()
{
    const bool final = cboStatus->currentText().trimmed() == oficina::statusFinalizada;
    mostrarFinalizacao(final);
    if (final) {
        // The clock is read once for both fields, so date and hour belong to the same moment even
        // around midnight.
        const QDateTime agora = relogio::agora();
        dtFinalizacao->setDate(agora.date());
        cboHoraFinalizacao->setEditText(agora.time().toString(QStringLiteral("HH:mm")));
        dtFinalizacao->setFocus();
    }
}

// Collects the panel's fields, trimmed. An empty order number becomes 0, since toInt returns 0
// when it fails. The finalization date and hour are not part of the row; btnOKClick passes them
// separately.
oficina::LinhaGerencia AbaGerencia::linhaDaTela() const
{
    oficina::LinhaGerencia l;
    l.os = txtOS->text().trimmed().toInt();
    l.cliente = txtCliente->text().trimmed();
    l.motor = txtMotor->text().trimmed();
    l.motorista = cboMotorista->currentText().trimmed();
    l.status = cboStatus->currentText().trimmed();
    l.dataEntrega = dtPrevisao->date();
    l.horaEntrega = cboHora->currentText().trimmed();
    return l;
}

// The number is cleared before the focus leaves its field, so txtOSExit finds it empty and passes
// without a query or a message. The focus ends on the grid because the panel is hidden by then.
void AbaGerencia::depoisDeGravar()
{
    limparEntrada();
    txtOS->setFocus();
    pnlEntrada->hide();
    carregar();
    gridGerencia->setFocus();
}

// Checks the order number, asks for confirmation and then writes according to modo and the status.
void AbaGerencia::btnOKClick()
{
    if (!conferencias_->conferirCampos({txtOS}))
        return;
    // Refusing the confirmation empties the panel but leaves it open for another entry.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('Q'), {mbSim, mbNao})) {
        limparEntrada();
        txtOS->setFocus();
        return;
    }
    const oficina::LinhaGerencia l = linhaDaTela();
    // The status was trimmed in linhaDaTela, so this comparison agrees with the one in
    // cboStatusExit.
    const bool final = l.status == oficina::statusFinalizada;
    ui::comErroMostrado([&] {
        Connection& c = oficina::conexaoOficina();
        // Only an insertion looks for another delivery at the same date and hour; an edited row
        // would find itself there. The conditions are evaluated in order, so the question appears
        // only when the slot is taken, and a yes goes on to insert.
        if (modo != QLatin1String("edt") && !oficina::horarioLivre(c, l.dataEntrega, l.horaEntrega, glb_filial) &&
            !T_frmMensagens::Mensagem(QStringLiteral("Já existe um serviço com previsão de entrega para esta data e "
                                                     "horário!\n\rDeseja continuar?"),
                                      QLatin1Char('Q'), {mbSim, mbNao})) {
            btnCancelarClick();
            return;
        }
        if (modo == QLatin1String("edt")) {
            // A row that stays unfinished is updated without finalization data; one marked as
            // finished needs a second confirmation and carries the date and hour from the panel.
            // Answering no writes nothing.
            if (!final) {
                oficina::alterarGerencia(c, l);
            } else if (T_frmMensagens::Mensagem(QStringLiteral("Você marcou esta OS como finalizada, deseja prosseguir?"),
                                                QLatin1Char('Q'), {mbSim, mbNao})) {
                oficina::alterarGerencia(c, l, dtFinalizacao->date(), cboHoraFinalizacao->currentText().trimmed());
                mostrarFinalizacao(false);
            }
        } else if (final) {
            T_frmMensagens::Mensagem(QStringLiteral("Você não pode incluir uma OS como finalizada."), QLatin1Char('I'),
                                     {mbOk});
        } else {
            oficina::incluirGerencia(c, l, glb_filial);
        }
    });
    depoisDeGravar();
}

// Clears the fields after confirmation and keeps the panel open in the same modo; btnSairClick is
// the one that closes it.
void AbaGerencia::btnCancelarClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja cancelar?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    limparEntrada();
    txtOS->setFocus();
}

// Closes without asking and without clearing: Incluir and Alterar both clear the fields before
// showing the panel again.
void AbaGerencia::btnSairClick()
{
    pnlEntrada->hide();
    gridGerencia->setFocus();
}
