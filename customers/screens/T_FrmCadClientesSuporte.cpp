// The customer record's "Suporte" page: the customer's 15 newest service calls, a new call typed
// here, and the answer (or conclusion) of the call shown.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "customers/Contactos.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the support page and runs its two modes: browsing and answering stored calls, or typing a
// new one. The rows read last stay in chamados_, and the boxes are filled from it by row number,
// so the grid and that set must hold the same rows in the same order. The flag novo selects the
// mode and gives the one button btConcluir its meaning, saving a new call or answering the current
// one. After either is written the list is read again.
void T_FrmCadClientes::montarSuporte(QWidget* p)
{
    auto* col = static_cast<QVBoxLayout*>(p->layout());
    chkNaoConcluidos = new QCheckBox(QStringLiteral("Mostrar não concluídos"), p);
    chkNaoConcluidos->setObjectName(QStringLiteral("chkNaoConcluidos"));
    col->addWidget(chkNaoConcluidos, 0, Qt::AlignLeft);
    auto* meio = new QHBoxLayout;
    DBGridSuporte = new QTableView(p);
    DBGridSuporte->setObjectName(QStringLiteral("DBGridSuporte"));
    DBGridSuporte->setMaximumWidth(330);
    meio->addWidget(DBGridSuporte);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Chamado:"), p), 0, 0);
    memChamado = new QPlainTextEdit(p);
    memChamado->setObjectName(QStringLiteral("memChamado"));
    g->addWidget(memChamado, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Resposta:"), p), 1, 0);
    memResposta = new QPlainTextEdit(p);
    memResposta->setObjectName(QStringLiteral("memResposta"));
    g->addWidget(memResposta, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Atendente:"), p), 2, 0);
    cbooperador = new QComboBox(p);
    cbooperador->setObjectName(QStringLiteral("cbooperador"));
    g->addWidget(cbooperador, 2, 1);
    lblAtendente = new QLabel(p);
    lblAtendente->setObjectName(QStringLiteral("lblAtendente"));
    g->addWidget(lblAtendente, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Concluído:"), p), 3, 0);
    cboConcluido = new QComboBox(p);
    cboConcluido->setObjectName(QStringLiteral("cboConcluido"));
    // The order matters: mostrarChamado and btConcluirClick take index 0 as "Sim" and 1 as "Não".
    // Index -1 means that no call is shown.
    cboConcluido->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    cboConcluido->setCurrentIndex(-1);
    g->addWidget(cboConcluido, 3, 1);
    meio->addLayout(g, 1);
    col->addLayout(meio, 1);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, p);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
        return b;
    };
    btNovoChamado = botao("btNovoChamado", QStringLiteral("&Novo chamado"));
    btCancelarChamado = botao("btCancelarChamado", QStringLiteral("&Cancelar"));
    btConcluir = botao("btConcluir", QStringLiteral("&Concluir"));
    btCancelarChamado->hide();
    botoes->addStretch();
    col->addLayout(botoes);
    connect(chkNaoConcluidos, &QCheckBox::toggled, this, [this] { mostrarSuporte(); });
    connect(btNovoChamado, &QPushButton::clicked, this, &T_FrmCadClientes::btNovoChamadoClick);
    connect(btCancelarChamado, &QPushButton::clicked, this, &T_FrmCadClientes::btCancelarChamadoClick);
    connect(btConcluir, &QPushButton::clicked, this, &T_FrmCadClientes::btConcluirClick);
    connect(DBGridSuporte, &QTableView::clicked, this, [this](const QModelIndex& i) { mostrarChamado(i.row()); });
}

// Reloads the list under the current filter. In new-call mode the grid is refreshed but the boxes
// are left alone, so ticking the filter does not wipe a call being typed.
void T_FrmCadClientes::mostrarSuporte()
{
    if (codcli == 0)
        return;
    if (!ui::comErroMostrado([&] {
            // The attendants are loaded only while the box is empty, so later refreshes keep the
            // choice made in it.
            if (cbooperador->count() == 0)
                cbooperador->addItems(clientes::sac::operadores(_dm8().ConnecDm8, glb_filial));
            chamados_ = clientes::sac::doCliente(_dm8().ConnecDm8, codcli, chkNaoConcluidos->isChecked());
        }))
        return;
    auto* modelo = qobject_cast<DataSetModel*>(DBGridSuporte->model());
    if (!modelo) {
        modelo = new DataSetModel(DBGridSuporte);
        modelo->setColumns({{QStringLiteral("id"), QStringLiteral("id")},
                            {QStringLiteral("data"), QStringLiteral("Data")},
                            {QStringLiteral("hora"), QStringLiteral("Hora")},
                            {QStringLiteral("dataresolucao"), QStringLiteral("Concluído em:")}});
        DBGridSuporte->setModel(modelo);
        ui::setupGrid(DBGridSuporte);
        // The selection model exists only once setModel has run, and another setModel would
        // replace it. Connecting inside this branch therefore gives one connection, which follows
        // the keyboard as well as the mouse.
        connect(DBGridSuporte->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) {
                    if (!novo)
                        mostrarChamado(i.row());
                });
    }
    modelo->setDataSet(chamados_);
    // Row 0 is also right for an empty list: mostrarChamado finds it out of range and clears the
    // boxes.
    if (!novo)
        mostrarChamado(0);
}

// Accepts a row outside the list, such as the -1 of an invalid index, and clears the boxes for it.
// For a concluded call the name shown is that of whoever concluded it, otherwise the operator's. A
// mark other than "S" counts as not concluded.
void T_FrmCadClientes::mostrarChamado(int linha)
{
    if (linha < 0 || linha >= chamados_.recordCount()) {
        memChamado->clear();
        memResposta->clear();
        lblAtendente->clear();
        cboConcluido->setCurrentIndex(-1);
        return;
    }
    auto txt = [&](const char* c) { return chamados_.field(linha, QLatin1String(c)).asString(); };
    memChamado->setPlainText(txt("dialogo"));
    memResposta->setPlainText(txt("resposta"));
    const bool concluido = txt("concluido") == QLatin1String("S");
    lblAtendente->setText(concluido ? txt("concluidopor") : txt("operador"));
    cboConcluido->setCurrentIndex(concluido ? 0 : 1);
}

// Enters new-call mode. The answer and conclusion boxes are disabled because a call that is not
// yet stored can have neither, and btConcluir becomes the save button.
void T_FrmCadClientes::btNovoChamadoClick()
{
    btConcluir->setText(QStringLiteral("&Salvar"));
    memResposta->clear();
    memResposta->setEnabled(false);
    cboConcluido->setEnabled(false);
    novo = true;
    btCancelarChamado->show();
    memChamado->clear();
    memChamado->setFocus();
}

// Undoes the mode's changes to the buttons and boxes; btConcluirClick also calls it after a
// successful save.
void T_FrmCadClientes::btCancelarChamadoClick()
{
    btConcluir->setText(QStringLiteral("&Concluir"));
    memResposta->setEnabled(true);
    cboConcluido->setEnabled(true);
    novo = false;
    btCancelarChamado->hide();
}

// Checks that there is something to act on, asks for confirmation, then either registers the new
// call or answers the current one. A failed write returns early, leaving the typed text and the
// mode in place for another try.
void T_FrmCadClientes::btConcluirClick()
{
    if (codcli == 0)
        return;
    const QModelIndex atual = DBGridSuporte->currentIndex();
    // With no current row the first one is meant, matching the call mostrarSuporte displays after
    // a reload.
    const int linha = atual.isValid() ? atual.row() : 0;
    const bool temChamado = linha < chamados_.recordCount();
    // These checks concern stored calls only, so a new call can be saved even when the list is
    // empty or stands on a concluded one. An empty list ends the click without a message.
    if (!novo && (!temChamado || chamados_.field(linha, QStringLiteral("concluido")).asString() == QLatin1String("S"))) {
        if (temChamado)
            T_frmMensagens::Mensagem(QStringLiteral("Chamando já concluído !"), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral(" Confirma ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    Connection& c = _dm8().ConnecDm8;
    if (novo) {
        clientes::sac::Chamado k;
        k.operadorAgendado = cbooperador->currentText();
        k.hora = relogio::agora().time();
        k.operador = glb_operador;
        k.codigoCliente = codcli;
        k.cliente = TxtNome->text();
        k.dialogo = memChamado->toPlainText();
        k.servico = cboServ->currentText();
        k.filial = glb_filial;
        k.solicitante = TxtNome->text();
        DataSet cli;
        // The salesperson comes from the stored customer row and stays blank if there is none.
        // Reading and registering share one guard, so an error in the read also prevents the call
        // from being written.
        if (!ui::comErroMostrado([&] {
                cli = clienteGuardado();
                k.vendedor = cli.isEmpty() ? QString() : cli.field(0, QStringLiteral("vendedor")).asString();
                clientes::sac::registrar(c, k);
            }))
            return;
        // The mode must end before the reload, because mostrarSuporte does not fill the boxes
        // while novo is set.
        btCancelarChamadoClick();
        mostrarSuporte();
        // The list stands on its last row.
        if (chamados_.recordCount() > 0) {
            // Rows count from 0, so in a list of 15 calls this selects row 14.
            DBGridSuporte->setCurrentIndex(DBGridSuporte->model()->index(chamados_.recordCount() - 1, 0));
            mostrarChamado(chamados_.recordCount() - 1);
        }
        return;
    }
    // An answer is required even when "Não" is chosen, since it may be recorded without concluding
    // the call.
    if (memResposta->toPlainText().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Por favor insira uma resposta !"), QLatin1Char('C'), {mbOk});
        memResposta->setFocus();
        return;
    }
    const qint64 id = chamados_.field(linha, QStringLiteral("id")).asInteger();
    bool mudou = false;
    if (!ui::comErroMostrado([&] {
            mudou = clientes::sac::responderNaFicha(c, id, cboConcluido->currentIndex() == 0,
                                                   cbooperador->currentText(), memResposta->toPlainText());
        }))
        return;
    // An unchanged result is reported as a call already concluded, which can happen when it was
    // closed elsewhere after this list was read. The reload below then brings in the current
    // state.
    if (!mudou)
        T_frmMensagens::Mensagem(QStringLiteral("Tarefa já foi concluída !"), QLatin1Char('I'), {mbOk});
    mostrarSuporte();
}
