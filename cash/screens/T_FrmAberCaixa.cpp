/*
 * Handles the dialog that opens a register, adds a supply, changes the opening float and lists or
 * deletes supplies. Iniciar and the supply box together choose what the confirm button posts, and
 * callers set Iniciar before showing the window because FormShow already reads it. The amount
 * travels as text in the input field and is parsed when needed. The outcome goes back in two ways,
 * which must agree: accept or reject of the dialog, and the global glb_caixaAberto.
 */
#include "cash/screens/T_FrmAberCaixa.h"

#include "core/screens/ValorPorExtensoAviso.h"

#include "cash/AberturaCaixa.h"
#include "core/Sessao.h"
#include "core/Parametros.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/db/TextoDoErro.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Window heights without and with the supply list. Whatever shows or hides the list panel has to
// set the matching height too.
constexpr int alturaSemLista = 184;
constexpr int alturaComLista = 326;
} // namespace

T_FrmAberCaixa::T_FrmAberCaixa(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setWindowFlag(Qt::Tool);
    auto* titulo = rotuloTitulo(QStringLiteral("Abertura de caixa"), this);
    lbldata = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Saldo Inicial R$:"), this);
    txtsaldoinicial = new QLineEdit(QStringLiteral("0.00"), this);
    txtsaldoinicial->setObjectName(QStringLiteral("txtsaldoinicial"));
    txtsaldoinicial->setAlignment(Qt::AlignRight);
    txtsaldoinicial->setMaxLength(12);
    ui::campoNumerico(txtsaldoinicial, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txtsaldoinicial);
    chksup = new QCheckBox(QStringLiteral("&Suprimento"), this);
    chksup->setObjectName(QStringLiteral("chksup"));
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Ignorar"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("&Ver"), this);
    btabrir = new QPushButton(QStringLiteral("&Abrir Gaveta"), this);

    pnlSuprimentos = new QFrame(this);
    grdSuprimentos = new QTableView(pnlSuprimentos);
    modelo_ = new DataSetModel(this);
    // The time column is more than display: BitBtn3Click reads horaabertura from the same data set
    // to tell which supply to delete, so the query has to keep delivering it.
    modelo_->setColumns({{QStringLiteral("tipopagamento"), QStringLiteral("TP"), {}},
                         {QStringLiteral("valor"), QStringLiteral("Valor R$:"), QStringLiteral("##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("horaabertura"), QStringLiteral("Hora"), {}}});
    grdSuprimentos->setModel(modelo_);
    ui::setupGrid(grdSuprimentos);
    BitBtn3 = new QPushButton(QStringLiteral("&Excluir"), pnlSuprimentos);
    BitBtn4 = new QPushButton(QStringLiteral("&Fechar"), pnlSuprimentos);
    auto* lp = new QHBoxLayout(pnlSuprimentos);
    lp->addWidget(grdSuprimentos, 1);
    auto* bp = new QVBoxLayout;
    bp->addWidget(BitBtn3);
    bp->addWidget(BitBtn4);
    bp->addStretch();
    lp->addLayout(bp);
    // The list starts hidden, in step with the smaller height set at the end of the constructor.
    pnlSuprimentos->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(lbldata);
    auto* lv = new QHBoxLayout;
    lv->addWidget(Label1);
    lv->addWidget(txtsaldoinicial);
    lv->addWidget(chksup);
    l->addLayout(lv);
    auto* lb = new QHBoxLayout;
    lb->addWidget(BitBtn1);
    lb->addWidget(BitBtn2);
    lb->addWidget(SpeedButton1);
    lb->addWidget(btabrir);
    l->addLayout(lb);
    l->addWidget(pnlSuprimentos);

    connect(txtsaldoinicial, &QLineEdit::editingFinished, this, &T_FrmAberCaixa::txtsaldoinicialExit);
    // clicked is emitted for the user's action only, not for setChecked(), so code that ticks the
    // box must bring the amount field into line itself.
    connect(chksup, &QCheckBox::clicked, this, &T_FrmAberCaixa::chksupClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmAberCaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmAberCaixa::BitBtn2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_FrmAberCaixa::SpeedButton1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_FrmAberCaixa::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmAberCaixa::BitBtn4Click);
    connect(btabrir, &QPushButton::clicked, this, &T_FrmAberCaixa::btabrirClick);
    resize(420, alturaSemLista);
}

// A disabled amount field stands for a preset float, and BitBtn1Click reads it the same way.
void T_FrmAberCaixa::primeiraExibicao()
{
    FormShow();
    // The operator starts on the amount when it is his to type (its text selected, so the first key
    // replaces it), otherwise on "&Confirmar".
    if (txtsaldoinicial->isEnabled()) {
        txtsaldoinicial->setFocus();
        txtsaldoinicial->selectAll();
    } else {
        BitBtn1->setFocus();
    }
}

void T_FrmAberCaixa::FormShow()
{
    resize(width(), alturaSemLista);
    // The drawer is driven through the fiscal printer, so the button is of use only where one is
    // configured.
    btabrir->setEnabled(cash::temImpressoraFiscal(parametrosAtuais().ecf));
    // The day the register opens on: the rows take the server's date, which after midnight is no longer
    // the date of the login (glb_data).
    lbldata->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                         .toString(relogio::hoje(), QStringLiteral("dddd, dd/MM/yyyy")));
    // An opening has no earlier float to read. In the other modes, when no float is found, Saldo
    // keeps the value it had. The amount is not put into the field here; chksupClick does that
    // when the supply box is cleared.
    if (!Iniciar) {
        if (auto s = cash::saldoInicialDoOperador(_dm3().ConnecDm3, glb_operador, glb_filial))
            Saldo = *s;
    }
    valor = valorDigitado();
}

// Parses the field anew on each call, so the result follows the text on screen and not the member
// valor, which keeps the amount from when the window was shown.
Currency T_FrmAberCaixa::valorDigitado() const
{
    return Currency::fromString(txtsaldoinicial->text());
}

void T_FrmAberCaixa::txtsaldoinicialExit()
{
    // An emptied field counts as zero, and it is filled before the parsing below so that the
    // parser does not get an empty text.
    if (txtsaldoinicial->text().trimmed().isEmpty())
        txtsaldoinicial->setText(QStringLiteral("0.00"));
    // Writes the parsed amount back in the mask, so the operator sees the value as it was
    // understood, with two decimals.
    txtsaldoinicial->setText(valorDigitado().format(u"##0.00"));
}

// A supply is an amount of its own, so ticking the box starts from zero; clearing it brings back
// the float held in Saldo. Clearing also unlocks the field, but only where a fiscal printer is
// configured; elsewhere a locked field stays locked.
void T_FrmAberCaixa::chksupClick()
{
    if (!chksup->isChecked()) {
        if (cash::temImpressoraFiscal(parametrosAtuais().ecf))
            txtsaldoinicial->setEnabled(true);
        txtsaldoinicial->setText(Saldo.format(u"##0.00"));
    } else {
        txtsaldoinicial->setText(QStringLiteral("0.00"));
    }
}

// Takes one of three ways: Iniciar opens the register, otherwise a ticked supply box posts a
// supply, and otherwise the opening float is changed. Success in each of them runs on to the
// common ending; refusals and errors return earlier.
void T_FrmAberCaixa::BitBtn1Click()
{
    Connection& c = _dm3().ConnecDm3;
    // The operator counts as his own approver unless someone else grants the release below. The
    // name is used only in the audit of a changed float.
    QString liberadoPor = glb_operador;
    // An opening needs no special right; a supply or a change of float does. A refused release
    // returns before the button is disabled, so there is nothing to restore.
    if (!Iniciar && !acesso::temDireito(QStringLiteral("rotaltersaldo"))) {
        if (!acesso::pedirLiberacao(QStringLiteral("rotaltersaldo"), QStringLiteral("Alterar saldo")))
            return;
        liberadoPor = glb_operadorLiberacao;
    }
    // Stops a second click from posting twice. A path that returns with the window still open has
    // to enable the button again.
    BitBtn1->setEnabled(false);
    const Currency quantia = valorDigitado();

    // Shared by the supply check and the opening result. It unlocks the field, so the next attempt
    // counts as a typed amount and no longer as a preset one.
    const auto valorRepetido = [this] {
        mensagem =
            QStringLiteral("Outro caixa já iniciou o movimento com este valor. Por favor digite o saldo de seu caixa !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
        txtsaldoinicial->setEnabled(true);
        txtsaldoinicial->setText(QStringLiteral("0.00"));
        txtsaldoinicial->setFocus();
        BitBtn1->setEnabled(true);
    };
    if (Iniciar || chksup->isChecked()) {
        try {
            // An opening checks a preset float under its branch's claim, with the writing (abrirCaixa).
            const bool preDefinido = !txtsaldoinicial->isEnabled();
            if (!Iniciar && preDefinido && cash::floatRepetidoHoje(c, quantia)) {
                valorRepetido();
                return;
            }
            // Only an amount the operator could edit is confirmed, with the value also spelled out
            // in words; a preset one goes through without the question.
            if (txtsaldoinicial->isEnabled() &&
                !T_frmMensagens::Mensagem(cash::perguntaValorInicial(quantia, ValorPorExtensoAvisando(quantia)),
                                          QLatin1Char('Q'), {mbSim, mbNao})) {
                BitBtn1->setEnabled(true);
                txtsaldoinicial->selectAll();
                txtsaldoinicial->setFocus();
                return;
            }
            if (Iniciar) {
                // Three results are refusals and return below; any other one falls through to the
                // common ending.
                const cash::ResultadoAbertura r =
                    cash::abrirCaixa(c, sessaoAtual(), glb_versao, quantia, chksup->isChecked(), preDefinido);
                if (r == cash::ResultadoAbertura::FloatRepetido) {
                    valorRepetido();
                    return;
                }
                if (r == cash::ResultadoAbertura::DiaEncerrado) {
                    // The branch closed its day (meanwhile, maybe, on another workstation): no till opens.
                    mensagem = QStringLiteral("O movimento já foi encerrado ") + glb_operador + QStringLiteral(" !!!");
                    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
                    glb_caixaAberto = 0;
                    // Calls the base class directly. The override in this class would go through
                    // BitBtn2Click and query the register state again, replacing the value just
                    // set.
                    ui::Form::reject();
                    return;
                }
                if (r == cash::ResultadoAbertura::JaAberto) {
                    // The register is open already: nothing was written and the till stays open.
                    mensagem = QStringLiteral("O caixa deste operador já está aberto nesta filial. Para mudar o "
                                              "saldo inicial use \"Alterar Saldo de Caixa\" !");
                    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
                    glb_caixaAberto = 1;
                    // Accepted because the caller can go on with an open till, though the common
                    // ending with its fiscal opening and audit is skipped.
                    accept();
                    return;
                }
            } else {
                cash::lancarSuprimento(c, sessaoAtual(), glb_versao, quantia);
            }
        } catch (const DbError& e) {
            // Reached from the repeated-float check, the opening and the supply alike. The window
            // stays open with the amount untouched, so the operator can try again.
            mensagem = QStringLiteral("Erro ao inserir no caixa. Tente novamente !\r\r") + db::textoAoOperador(e);
            T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
            BitBtn1->setEnabled(true);
            // A failed posting on a register that is open leaves the till open.
            glb_caixaAberto = cash::caixaAberto(c, glb_operador, glb_filial) ? 1 : 0;
            return;
        }
    } else {
        // Returns the number of floats changed; zero means there was none for this operator and
        // branch, and then no audit is written.
        const qint64 n = cash::alterarSaldoInicial(c, sessaoAtual(), quantia);
        if (n == 0) {
            mensagem = QStringLiteral("Não existe saldo inicial deste operador nesta filial para alterar !");
            T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
            BitBtn1->setEnabled(true);
            return;
        }
        // Records the float read on show next to the new text, with both the operator and whoever
        // approved it. It comes after the update, so only a change that took place is recorded.
        cash::auditarAlteracaoSaldo(c, glb_operador, liberadoPor, Saldo, txtsaldoinicial->text());
    }

    relogio::esperar(500);
    setWindowTitle(QStringLiteral("Aguarde..."));
    // All three ways end here, so the fiscal operation gets the amount of a supply or a changed
    // float as well. The operation is optional and is tested before the call.
    if (cash::operacoesEcf().aberturaDia)
        cash::operacoesEcf().aberturaDia(quantia);
    cash::auditarAbertura(c, glb_operador);
    // Set before accept(), so the state is already right when the caller gets control back.
    glb_caixaAberto = 1;
    accept();
}

void T_FrmAberCaixa::BitBtn2Click()
{
    if (Iniciar) {
        // Ignoring the opening leaves an open register open.
        glb_caixaAberto = cash::caixaAberto(_dm3().ConnecDm3, glb_operador, glb_filial) ? 1 : 0;
    }
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    ui::Form::reject();
}

// Escape in a Qt dialog arrives here, so it has the same effect as the ignore button, including
// the fresh look at the register state.
void T_FrmAberCaixa::reject()
{
    BitBtn2Click();
}

void T_FrmAberCaixa::carregarSuprimentos()
{
    modelo_->setDataSet(cash::suprimentosDoOperador(_dm3().ConnecDm3, glb_operador, glb_filial));
}

// Works as a switch: a second click closes the list. While the supply box is disabled the list
// cannot be opened.
void T_FrmAberCaixa::SpeedButton1Click()
{
    if (pnlSuprimentos->isVisible()) {
        BitBtn4Click();
        return;
    }
    if (!chksup->isEnabled())
        return;
    carregarSuprimentos();
    pnlSuprimentos->show();
    resize(width(), alturaComLista);
}

// The right, the selected row and the confirmation are checked in this order before anything is
// deleted.
void T_FrmAberCaixa::BitBtn3Click()
{
    if (!Iniciar && !acesso::temDireito(QStringLiteral("rotaltersaldo")) &&
        !acesso::pedirLiberacao(QStringLiteral("rotaltersaldo"), QStringLiteral("Excluir suprimento")))
        return;
    const QModelIndex atual = grdSuprimentos->currentIndex();
    if (!atual.isValid() || modelo_->dataSet().isEmpty())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir suprimento ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The supply is identified by its time to the second, for example 14:05:09; operator and
    // branch come from the session.
    const QString hora = modelo_->dataSet()
                             .field(atual.row(), QStringLiteral("horaabertura"))
                             .value()
                             .toTime()
                             .toString(QStringLiteral("hh:mm:ss"));
    cash::excluirSuprimento(_dm3().ConnecDm3, sessaoAtual(), hora);
    // Reads the list again so that the deleted row disappears.
    carregarSuprimentos();
}

void T_FrmAberCaixa::BitBtn4Click()
{
    pnlSuprimentos->hide();
    resize(width(), alturaSemLista);
}

// The button may be enabled while no drawer operation is set; the click then does nothing.
void T_FrmAberCaixa::btabrirClick()
{
    if (cash::operacoesEcf().abrirGaveta)
        cash::operacoesEcf().abrirGaveta();
}
