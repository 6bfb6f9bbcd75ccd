/*
 * Shows one branch's day before it is closed and then runs the daily closing. On first display the
 * access right is checked, FormActivate fixes dataencerr and fills the totals, and Timer1 starts
 * refreshing the list of open tills. That list gates the closing: btConfirmar is enabled when
 * lerCaixasAbertos counts none, on activation and on each tick. btConfirmarClick stops the timer,
 * asks for confirmation and manager clearance, and hands dataencerr to cash::fecharDia. After a
 * successful closing the window is accepted and the program's exit hook runs.
 */
#include "cash/screens/T_FrmFecdiario.h"

#include "cash/FechamentoDiario.h"
#include "cash/screens/T_FrmCaixAber.h"
#include "cash/ConsultasCaixa.h"
#include "cash/TotaisPeriodo.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Servidor.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace fechamento_diario_ui {

// The 0 placeholders keep one integer digit and two decimals, so a zero total still shows digits
// instead of a blank.
QString valorLabel(Currency v)
{
    return QStringLiteral("R$") + v.format(u"#,###,##0.00");
}

// One-button message. The callers here pass 'I' for information and 'E' for errors; there is no
// answer to read back.
void aviso(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

} // namespace fechamento_diario_ui

T_FrmFecdiario::T_FrmFecdiario(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Fechamento diário dos caixas"));
    lblTitulo = new QLabel(QStringLiteral("Fechamento diário dos caixas"), this);
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    lblTitulo->setFont(fonte);

    pnlResumo = new QFrame(this);
    pnlResumo->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(pnlResumo);
    // Adds a caption in column 0 and hands back the empty value label of column 1 for FormActivate
    // to fill. Both belong to pnlResumo, so hiding that panel in FormShow hides the whole summary.
    auto linha = [&](int i, const QString& legenda) {
        auto* valor = new QLabel(pnlResumo);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(new QLabel(legenda, pnlResumo), i, 0);
        g->addWidget(valor, i, 1);
        return valor;
    };
    lblData = linha(0, QStringLiteral("Movimento:"));
    lblSaldoAnterior = linha(1, QStringLiteral("Saldo anterior R$:"));
    lblCreditos = linha(2, QStringLiteral("Créditos R$:"));
    lblDebitos = linha(3, QStringLiteral("Débitos R$:"));
    lblAcumulado = linha(4, QStringLiteral("Saldo R$:"));

    Label6 = new QLabel(QStringLiteral("Caixas abertos"), this);
    memCx = new QPlainTextEdit(this);
    memCx->setReadOnly(true);
    btFecharCaixas = new QPushButton(QStringLiteral("Fechar Caixas"), this);
    btimprimir = new QPushButton(QStringLiteral("Im&primir Balanço Diário do Estoque"), this);
    btConfirmar = new QPushButton(QStringLiteral("Confirmar Fechamento Diário"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    // Tested once, at construction: balancoDiario must be installed before this window is created,
    // or the button stays disabled.
    btimprimir->setEnabled(bool(balancoDiario));

    pnlStatus = new QFrame(this);
    pnlStatus->setFrameShape(QFrame::Box);
    auto* ls = new QVBoxLayout(pnlStatus);
    auto* marcas = new QHBoxLayout;
    chkcai = new QCheckBox(QStringLiteral("Caixas"), pnlStatus);
    chkest = new QCheckBox(QStringLiteral("Estoques"), pnlStatus);
    chkcli = new QCheckBox(QStringLiteral("Clientes"), pnlStatus);
    // Disabled because they are progress marks, not choices; passo ticks them.
    for (QCheckBox* c : {chkcai, chkest, chkcli}) {
        c->setEnabled(false);
        marcas->addWidget(c);
    }
    ls->addLayout(marcas);
    lblStatus = new QLabel(QStringLiteral("Status :"), pnlStatus);
    ls->addWidget(lblStatus);
    Gauge1 = new QProgressBar(pnlStatus);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    ls->addWidget(Gauge1);
    pnlStatus->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(pnlResumo);
    l->addWidget(Label6);
    l->addWidget(memCx);
    l->addWidget(pnlStatus);
    auto* lb = new QHBoxLayout;
    lb->addWidget(btFecharCaixas);
    lb->addWidget(btimprimir);
    lb->addStretch();
    lb->addWidget(btConfirmar);
    lb->addWidget(BitBtn1);
    l->addLayout(lb);

    // Created stopped. primeiraExibicao starts it after FormActivate, so no tick touches
    // btConfirmar before the day to close is known.
    Timer1 = new QTimer(this);
    Timer1->setInterval(5001);
    connect(Timer1, &QTimer::timeout, this, &T_FrmFecdiario::Timer1Timer);
    connect(btFecharCaixas, &QPushButton::clicked, this, &T_FrmFecdiario::btFecharCaixasClick);
    connect(btimprimir, &QPushButton::clicked, this, &T_FrmFecdiario::btimprimirClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_FrmFecdiario::btConfirmarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmFecdiario::BitBtn1Click);
}

// The order matters: FormShow applies the access right, FormActivate chooses the day and fills the
// panel, and the periodic refresh begins last.
void T_FrmFecdiario::primeiraExibicao()
{
    FormShow();
    FormActivate();
    Timer1->start();
}

// Without the relcaixa right the figures and the till list are hidden, and both report buttons are
// disabled. btFecharCaixasClick tests the same right before it touches its button, so it cannot
// undo this.
void T_FrmFecdiario::FormShow()
{
    setWindowTitle(glb_titulo);
    if (!acesso::temDireito(QStringLiteral("relcaixa"))) {
        fechamento_diario_ui::aviso(QStringLiteral("Você não pode visualizar relatórios de caixa!"), 'I');
        btFecharCaixas->setEnabled(false);
        btimprimir->setEnabled(false);
        pnlResumo->hide();
        memCx->hide();
    }
}

// Runs on first display and again after the open-registers window closes, so it must cope with a
// day that has been closed meanwhile. btConfirmar is governed twice: visible when there is an open
// day, enabled when no till is open.
void T_FrmFecdiario::FormActivate()
{
    using namespace fechamento_diario_ui;
    Connection& c = _dm3().ConnecDm3;
    try {
        const std::optional<QDate> aberto = cash::diaAberto(c, glb_filial);
        btConfirmar->setVisible(aberto.has_value());
        if (aberto) {
            dataencerr = *aberto;
        } else {
            aviso(QStringLiteral("O movimento já foi encerrado ") + glb_operador + QStringLiteral(" !!!"), 'I');
            if (const std::optional<QDate> ultimo = cash::ultimoMovimento(c, glb_filial))
                aviso(QStringLiteral("último movimento encerrado ") + ultimo->toString(QStringLiteral("dd/MM/yyyy")),
                      'I');
        }
        if (!aberto) {
            // Nothing to close: the last closed day.
            const DataSet fechados = cash::ultimosDiasEncerrados(c, glb_filial);
            // Row 0 is taken as the last closed day. If the branch has no closed day either,
            // dataencerr keeps the value it had, which is an invalid date on the first run.
            if (!fechados.isEmpty())
                dataencerr = fechados.field(0, QStringLiteral("data")).asDate();
        }

        // The day's totals: the period totals of that single day, every operator of the branch (zero
        // for an operator barred from the branch, who is told so).
        cash::TotaisPeriodo totais;
        // The restriction is looked up by the first five characters of the branch code, while the
        // totals below use the whole code.
        if (!acesso::SemRestricaoFilial(glb_filial.left(5), glb_operador)) {
            QApplication::beep();
            T_frmMensagens::Mensagem(QStringLiteral("Operador com restrição de acesso a filial.!"), QLatin1Char('I'),
                                     {mbOk});
        } else {
            totais =
                cash::somarPeriodo(_dm3().ConnecDm3, {dataencerr, dataencerr, glb_filial, QStringLiteral("Todos")});
        }
        // The panel adds up: what the day's tills opened with (the floats, which the first opening takes
        // from the previous day's balance), plus the day's other credits (its supplies included), less
        // its debits, is the balance. The day's credits hold the floats: shown apart, not twice.
        saldocaixaant = totais.saldoInicial - totais.suprimento;
        creditos = totais.creditos;
        Debitos = totais.Debitos;
        diferenca = totais.diferenca;
        saldocaixa = totais.saldoCaixa;
    } catch (const DbError& erro) {
        // The message is shown first and the rejection is queued, so the window closes from the
        // event loop after this call has returned to primeiraExibicao or the button handler. The
        // early return leaves the labels as they were.
        aviso(QStringLiteral("Não é possível obter valores agora tente novamente !\r\n") + db::textoAoOperador(erro),
              'E');
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    // Worked example: saldoInicial 150, suprimento 50, creditos 1150 and Debitos 400 give a
    // previous balance of 100, credits of 1050, debits of 400 and a balance of 750, and 100 + 1050
    // - 400 = 750.
    lblData->setText(dataencerr.toString(QStringLiteral("dd/MM/yyyy")));
    lblSaldoAnterior->setText(valorLabel(saldocaixaant));
    lblCreditos->setText(valorLabel(creditos - saldocaixaant));
    lblDebitos->setText(valorLabel(Debitos));
    lblAcumulado->setText(valorLabel(creditos - Debitos));

    const int abertos = lerCaixasAbertos(false);
    btConfirmar->setEnabled(abertos == 0);
    Label6->setText(QStringLiteral("Caixas abertos (") + QString::number(abertos) + QStringLiteral(")"));
}

// Replaces the whole list on each call. An empty result clears memCx and returns 0, which is the
// condition for enabling btConfirmar. comData adds the till's date to each line, as the periodic
// refresh does.
int T_FrmFecdiario::lerCaixasAbertos(bool comData)
{
    const std::vector<cash::CaixaAberto> l = cash::caixasAbertos(_dm3().ConnecDm3, glb_filial);
    QStringList linhas;
    for (const cash::CaixaAberto& cx : l) {
        QString linha = cx.operador + QLatin1Char(' ') + cx.ip;
        if (comData)
            linha += QLatin1Char(' ') + cx.data.toString(QStringLiteral("dd/MM/yyyy"));
        linhas << linha;
    }
    memCx->setPlainText(linhas.join(QLatin1Char('\n')));
    return int(l.size());
}

// Refreshes the tills alone; the day and its totals stay as FormActivate left them. This is what
// enables btConfirmar once the last till is closed at another station.
void T_FrmFecdiario::Timer1Timer()
{
    const int abertos = lerCaixasAbertos(true);
    btConfirmar->setEnabled(abertos == 0);
    Label6->setText(QStringLiteral("Caixas abertos : ") + QString::number(abertos));
}

void T_FrmFecdiario::btFecharCaixasClick()
{
    if (!acesso::temDireito(QStringLiteral("relcaixa"))) {
        fechamento_diario_ui::aviso(QStringLiteral("Acesso negado ao relatório de caixas !"), 'E');
        return;
    }
    btFecharCaixas->setEnabled(false);
    {
        // The inner block destroys the window before FormActivate reads the day, the totals and
        // the tills again.
        T_FrmCaixAber f(this);
        f.showModal();
    }
    FormActivate();
    btFecharCaixas->setEnabled(true);
}

void T_FrmFecdiario::btimprimirClick()
{
    // Calling an empty std::function throws, hence the test. The report is asked for glb_data, not
    // for dataencerr.
    if (balancoDiario)
        balancoDiario(this, glb_filial, glb_data);
}

// Advances the progress display by avanco points; a null marca changes just the text and the
// gauge. QProgressBar ignores values outside its range, so the steps of one closing must not add
// up to more than 100.
void T_FrmFecdiario::passo(QCheckBox* marca, const QString& status, int avanco)
{
    if (marca)
        marca->setChecked(true);
    lblStatus->setText(status);
    Gauge1->setValue(Gauge1->value() + avanco);
    relogio::esperar(0); // shows the step; keys and clicks wait for the closing to end
}

// Each exit that leaves the day open calls retomar, otherwise the till list would stay frozen and
// btConfirmar could not be enabled again by the timer.
void T_FrmFecdiario::btConfirmarClick()
{
    using namespace fechamento_diario_ui;
    // The refresh must not enable the button again while the closing runs.
    Timer1->stop();
    auto retomar = [this] { Timer1->start(); };
    // The early-closing question is asked just when avisarHorario returns true; the general
    // confirmation below is asked in either case.
    if (cash::avisarHorario(dataencerr, glb_data, relogio::agora().time()) &&
        !T_frmMensagens::Pergunta(
            QStringLiteral("Você está encerrando o movimento antes do horário previsto. Após encerramento não será "
                           "possível fazer lançamento no TOLV.net ! Deseja continuar ? ") +
            glb_operador)) {
        retomar();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma fechamento diário ") + glb_operador +
                                  QStringLiteral(" ?"))) {
        retomar();
        return;
    }
    // An operator with the gerente right passes straight through; for others pedirLiberacao must
    // succeed.
    if (!acesso::temDireito(QStringLiteral("gerente")) &&
        !acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Fechamento diário dos caixas"))) {
        retomar();
        return;
    }
    // With the timer stopped, nothing enables the button again while the steps run, so a second
    // closing cannot be started from here.
    btConfirmar->setEnabled(false);
    pnlStatus->show();
    Gauge1->setValue(0);
    passo(chkcai, QStringLiteral("Status : fechando movimento..."), 50);

    Connection& c = _dm3().ConnecDm3;
    cash::ResultadoFechamentoDiario r;
    try {
        // Tills are read again because one may have been opened while the questions were on
        // screen. btConfirmar stays disabled here, and the resumed timer enables it when the list
        // is empty.
        if (lerCaixasAbertos(false) > 0) {
            aviso(QStringLiteral("Solicite fechamento dos caixas em aberto !"), 'I');
            retomar();
            return;
        }
        cash::OpcoesFechamentoDiario o;
        o.filial = glb_filial;
        o.operador = glb_operador;
        o.ip = glb_ip;
        o.tabelaProdutos = tabelaProdutos();
        o.dataencerr = dataencerr;
        o.paf = glb_PAF;
        o.somarNoFechamento = true;
        r = cash::fecharDia(c, o);
    } catch (const DbError& erro) {
        // Nothing of the closing was kept: the day stays open and the closing can run again.
        aviso(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(erro), 'E');
        btConfirmar->setEnabled(true);
        retomar();
        return;
    }
    // fecharDia can also find open tills by itself, for instance one opened after the check above.
    // The list is reloaded so that the operator sees which.
    if (r == cash::ResultadoFechamentoDiario::CaixasAbertos) {
        lerCaixasAbertos(false);
        aviso(QStringLiteral("Solicite fechamento dos caixas em aberto !"), 'I');
        retomar();
        return;
    }
    // The timer is deliberately not resumed: a tick with no open tills would enable btConfirmar
    // for a day that is already closed.
    if (r == cash::ResultadoFechamentoDiario::JaFechado) {
        aviso(QStringLiteral("O movimento já foi encerrado ") + glb_operador + QStringLiteral(" !!!"), 'I');
        return;
    }
    // Other screens test this flag for 1, such as the supply and withdrawal buttons of
    // T_FrmRelCaixa, so clearing it stops them from acting on a closed day.
    glb_caixaAberto = 0;
    // The closing is complete by now; these steps take the gauge from 50 through 75 to 100.
    passo(chkest, QStringLiteral("Status : verificando estoques..."), 25);
    passo(chkcli, QStringLiteral("Status : atualizando clientes..."), 25);
    passo(nullptr, QStringLiteral("Status : FINALIZANDO..."), 0);
    DesconectarTodos();
    relogio::esperar(1500);
    aviso(QStringLiteral("Movimento encerrado com sucesso !"), 'I');
    DesconectarTodos();

    // A server version beginning with 5 gets a reminder alone. For others the backup question
    // appears if abrirBackup is installed and the operator has the outbackup right.
    const QString versao = VersaoServidor();
    if (versao.startsWith(QLatin1Char('5'))) {
        aviso(QStringLiteral("Lembre-se de fazer backup todos os dias pelo ícone na área de trabalho!"), 'I');
    } else if (abrirBackup && acesso::temDireito(QStringLiteral("outbackup")) &&
               T_frmMensagens::Pergunta(QStringLiteral("Deseja fazer backup agora ?"))) {
        abrirBackup(this);
    }
    // The dialog result is set before the exit hook runs, so the caller sees an accepted window
    // even where no hook is installed.
    accept();
    if (encerrarPrograma)
        encerrarPrograma();
}

void T_FrmFecdiario::BitBtn1Click()
{
    reject();
}
