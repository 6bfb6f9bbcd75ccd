/*
 * Offers the administrator three maintenance actions: clearing the markers of unfinished
 * operations, handing the database to an external repair program, and starting the external
 * connection setup. Each handler first asks for a release and returns without effect when it is
 * refused. Marker clearing does its work in this process and then ends the application; the repair
 * ends it as soon as the external program has started. The connection setup leaves both this
 * window and the application open.
 */
#include "session/T_frmReparar.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Reparo.h"
#include "core/access/Access.h"
#include "platform/files/Paths.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "session/T_frmLogin.h"
#include "session/T_main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

T_frmReparar::T_frmReparar(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmReparar"));
    setWindowTitle(QStringLiteral("Correção e Checagem de erro nas tabelas"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    auto* correcao = new QWidget(PageControl1);
    auto* lc = new QVBoxLayout(correcao);
    auto* cabecalho = new QLabel(QStringLiteral("Atenção\nROTINA DE AUTO-RISCO: Para executá-la tenha certeza que\r\n"
                                                "não existem usuário fazendo transações."),
                                 correcao);
    cabecalho->setStyleSheet(QStringLiteral("background: #c0c0c0; font-weight: bold; padding: 4px;"));
    lc->addWidget(cabecalho);
    lc->addWidget(new QLabel(
        QStringLiteral("Esta rotina é somente indicada na correção de erros nas tabelas\r\ndo sistema, quando for "
                       "detectado anomalias com os dados das  tabelas,\r\nou erro de acesso as  tabelas.\r\n\r\nEsses "
                       "erros podem acontecer devido a quedas de energia no servidor \r\nou desligamento inadequado do "
                       "equipamento.\r\n\r\nSe esse tipo de erro acontecer com frequencia, procure um técnico\r\npara "
                       "verificar seu servidor !"),
        correcao));
    BitBtn1 = new QPushButton(QStringLiteral("&Corrigir processos"), correcao);
    chkReabrirMov = new QCheckBox(QStringLiteral("Reabrir movimento diário finalizado"), correcao);
    btEnergia = new QPushButton(QStringLiteral("Reparar tabelas"), correcao);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(chkReabrirMov);
    botoes->addStretch();
    botoes->addWidget(btEnergia);
    lc->addLayout(botoes);
    PageControl1->addTab(correcao, QStringLiteral("Correção de Tabelas"));

    auto* conexao = new QWidget(PageControl1);
    auto* lx = new QVBoxLayout(conexao);
    lx->addWidget(new QLabel(QStringLiteral("Aqui você pode criar uma nova conexão para acesso ao sistema."), conexao));
    BitBtn2 = new QPushButton(QStringLiteral("Configurar conexão (tolv-conexao)"), conexao);
    lx->addWidget(BitBtn2);
    lx->addStretch();
    PageControl1->addTab(conexao, QStringLiteral("Gerar Arquivo de conexão"));

    // The panel belongs to the window, not to a tab page, and stays hidden until the marker
    // clearing has been confirmed.
    pnlStatus = new QFrame(this);
    auto* ls = new QVBoxLayout(pnlStatus);
    lblStatus = new QLabel(pnlStatus);
    lblStatus->setAlignment(Qt::AlignCenter);
    Gauge1 = new QProgressBar(pnlStatus);
    Gauge1->setRange(0, 100);
    ls->addWidget(lblStatus);
    ls->addWidget(Gauge1);
    pnlStatus->hide();
    layout->addWidget(pnlStatus);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btSair);
    layout->addLayout(rodape);

    connect(BitBtn1, &QPushButton::clicked, this, &T_frmReparar::BitBtn1Click);
    connect(btEnergia, &QPushButton::clicked, this, &T_frmReparar::btEnergiaClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmReparar::BitBtn2Click);
    // Leaving through this button gives Rejected, while the two actions that end the application
    // close the window with accept().
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

// avanco is added to the bar's current value, it is not a position. From 0, the clearing adds 25,
// then 25 more if the reopening box is ticked, then 50: 100 with the tick, 75 without it. The
// handler keeps the interface thread busy, so processEvents is what lets the new text and value be
// painted between steps.
void T_frmReparar::status(const QString& texto, int avanco)
{
    lblStatus->setText(texto);
    Gauge1->setValue(Gauge1->value() + avanco);
    QCoreApplication::processEvents();
}

void T_frmReparar::BitBtn1Click()
{
    if (!acesso::pedirLiberacao(QStringLiteral("administrador"), QStringLiteral("Correção das tabelas !"),
                                acesso::PedidoRemoto{}))
        return;
    Connection& c = _dm().ConnecDm;
    std::vector<reparo::Marcador> lista;
    // The markers are read before the question, and this same list is later passed to
    // corrigirProcessos, so the correction receives what the operator was shown. If the reading
    // fails, nothing is asked or changed.
    if (!ui::comErroMostrado([&] { lista = reparo::marcadores(c); }))
        return;
    // Every workstation's markers go: the question names them.
    QString pergunta = QStringLiteral("Confirma correção ?");
    // An empty list does not stop the routine: the short question is asked alone, since the daily
    // movement may still have to be reopened.
    if (!lista.empty())
        pergunta += QStringLiteral("\r\n\r\nProcessos em andamento que serão apagados:\r\n") +
                    reparo::descrever(lista).join(QStringLiteral("\r\n"));
    if (!T_frmMensagens::Mensagem(pergunta, u'Q', {mbNao, mbSim}))
        return;
    pnlStatus->show();
    // The bar is reset because an earlier attempt that failed may have left it part of the way.
    Gauge1->setValue(0);
    status(QStringLiteral("Status : carregando processos..."), 25);
    // This block only displays the step and pauses on it; the reopening itself is done by
    // corrigirProcessos below, which receives the state of the box.
    if (chkReabrirMov->isChecked()) {
        status(QStringLiteral("Status : reabrindo movimento..."), 25);
        relogio::esperar(500);
    }
    // On failure the window stays open with the button still enabled, so the correction can be
    // tried again.
    if (!ui::comErroMostrado([&] { reparo::corrigirProcessos(c, lista, chkReabrirMov->isChecked(), glb_filial); }))
        return;
    status(QStringLiteral("Status : apagando processos..."), 50);
    BitBtn1->setEnabled(false);
    T_frmMensagens::Mensagem(QStringLiteral("Processos corrigidos !"), u'I', {mbOk});
    // accept() hides the window, but the handler goes on to its end: the pause, the last message
    // and the closing of the application all happen after it. No widget of the window is used from
    // here on.
    accept();
    relogio::esperar(3000);
    T_frmMensagens::Mensagem(QStringLiteral("Agora o sistema será encerrado !"), u'I', {mbOk});
    if (T_frmLogin::encerrarAplicacao)
        T_frmLogin::encerrarAplicacao();
}

void T_frmReparar::btEnergiaClick()
{
    // The repair runs with every table of the database: the administrator releases it.
    if (!acesso::pedirLiberacao(QStringLiteral("administrador"), QStringLiteral("Reparar tabelas"),
                                acesso::PedidoRemoto{}))
        return;
    // The answer is not tested: after the release, this message only gives the operator time to
    // get ready and offers no way back.
    T_frmMensagens::Mensagem(QStringLiteral("O sistema será fechado para iniciar a correção !\r\nQuando estiver "
                                            "pronto presione OK para continuar..."),
                             u'I', {mbOk});
    // Holds the path of the options file written for the repair program. If writing it throws, the
    // error is shown and the application keeps running, as nothing has been started yet.
    QString opcoes;
    try {
        opcoes = reparo::gravarOpcoesCliente(settingsFromGlobals());
    } catch (const std::exception& e) {
        ui::mostrarErroAplicacao(QString::fromUtf8(e.what()));
        return;
    }
    // The program receives two arguments, the path of the options file and the database name. If
    // it does not start, nobody will read the file, so it is removed here. After a successful
    // start the file must stay, because the other process may not have opened it yet.
    if (!T_main::iniciarProgramaExterno(paths::companheiro(QStringLiteral("tolv-reparar")), {opcoes, glb_banco})) {
        QFile::remove(opcoes);
        T_frmMensagens::Mensagem(QStringLiteral("Aplicativo não encontrado na pasta !"), u'E', {mbOk});
        return;
    }
    accept();
    if (T_frmLogin::encerrarAplicacao)
        T_frmLogin::encerrarAplicacao();
}

void T_frmReparar::BitBtn2Click()
{
    if (!acesso::pedirLiberacao(QStringLiteral("administrador"), QStringLiteral("Configurar conexão (tolv-conexao)"),
                                acesso::PedidoRemoto{}))
        return;
    // Unlike the table repair, this tool gets no arguments and the application is not closed for
    // it.
    if (!T_main::iniciarProgramaExterno(paths::companheiro(QStringLiteral("tolv-conexao")), {}))
        T_frmMensagens::Mensagem(QStringLiteral("Aplicativo não encontrado na pasta !"), u'E', {mbOk});
}
