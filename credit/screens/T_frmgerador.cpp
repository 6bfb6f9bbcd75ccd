/*
 * Generates debits for customers in one run, for a due date the operator chooses, and shows how
 * many customers were charged and the total. FormShow proposes the date, and txtVencimentoExit
 * validates it both when the field is left and again when processing starts. The generation itself
 * is a single blocking call to credito::gerarDebitos, whose result fills the two read-only
 * figures.
 */
#include "credit/screens/T_frmgerador.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "credit/GeradorDebitos.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmgerador::T_frmgerador(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmgerador"));
    setWindowTitle(QStringLiteral("Gerador de débitos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Gerador de débitos"), this));

    auto* campos = new QFormLayout;
    auto* linhaVenc = new QHBoxLayout;
    txtVencimento = new QDateEdit(this);
    txtVencimento->setObjectName(QStringLiteral("txtVencimento"));
    txtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtVencimento->setCalendarPopup(true);
    txtVencimento->setToolTip(QStringLiteral("Será assumido como dia do vencimento  o valor que tiver no campo cobrar no "
                                             "dia no cadastro do cliente"));
    linhaVenc->addWidget(txtVencimento);
    SpeedButton1 = botaoNomeado(this, "SpeedButton1", QStringLiteral("?"));
    // Without focus of its own, the help button can be clicked while the date is being edited and
    // does not set off the check made on leaving that field.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    linhaVenc->addWidget(SpeedButton1);
    linhaVenc->addStretch(1);
    campos->addRow(QStringLiteral("Vencimento"), linhaVenc);
    lblqtd = new QLabel(QStringLiteral("0"), this);
    lblqtd->setObjectName(QStringLiteral("lblqtd"));
    campos->addRow(QStringLiteral("Quantidade Clientes:"), lblqtd);
    txtValorGerado = campoNomeado(this, "txtValorGerado");
    // An output only: read-only and skipped by the keyboard, it is written by btprocessarClick.
    txtValorGerado->setReadOnly(true);
    txtValorGerado->setFocusPolicy(Qt::NoFocus);
    txtValorGerado->setAlignment(Qt::AlignRight);
    txtValorGerado->setText(QStringLiteral("0.00"));
    campos->addRow(QStringLiteral("Valor Gerado R$:"), txtValorGerado);
    raiz->addLayout(campos);

    raiz->addWidget(
        new QLabel(QStringLiteral("Será gerado débitos para todos os clientes \r\nque não tenha situação restritiva."), this));
    raiz->addWidget(new QLabel(QStringLiteral("Somente será possível gerar um débito por data.  Caso haja interrupção\r\nda "
                                              "geração execute o processo novamente. Não serão gerados débitos\r\nnovamente "
                                              "para os clientes que já tenham sido processados."),
                               this));
    pnlAguarde = new QLabel(QStringLiteral("Aguarde... "), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setStyleSheet(QStringLiteral("background: white; font-weight: bold; padding: 12px;"));
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    auto* botoes = new QHBoxLayout;
    btprocessar = botaoNomeado(this, "btprocessar", QStringLiteral("&Processar e gerar cobrança"));
    btfechar = botaoNomeado(this, "btfechar", QStringLiteral("&Fechar"));
    botoes->addWidget(btprocessar);
    botoes->addWidget(btfechar);
    raiz->addLayout(botoes);

    conferencias_ = new ui::ConferenciaCampos(this);
    // The same check serves the field's exit and conferirCampos in btprocessarClick, so both apply
    // one rule.
    conferencias_->conferirAoSair(txtVencimento, [this] { return txtVencimentoExit(); });
    // Moving to the close button skips the check; otherwise a refused date would hold the operator
    // on the screen.
    conferencias_->semConferenciaPara(btfechar);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(btprocessar, &QPushButton::clicked, this, [this] { btprocessarClick(); });
    connect(btfechar, &QPushButton::clicked, this, [this] { close(); });
}

// Both the proposal and the later check start from glb_data, the system's working date, rather
// than the workstation's clock.
void T_frmgerador::FormShow()
{
    txtVencimento->setDate(credito::vencimentoProposto(glb_data));
    txtVencimento->setFocus();
}

// An empty text from recusaVencimento means the date is accepted. Otherwise that text is shown as
// the message, the focus returns to the field and false stops whoever asked for the check.
bool T_frmgerador::txtVencimentoExit()
{
    const QString erro = credito::recusaVencimento(txtVencimento->date(), glb_data);
    if (erro.isEmpty())
        return true;
    T_frmMensagens::Mensagem(erro, QLatin1Char('C'), {mbOk});
    txtVencimento->setFocus();
    return false;
}

void T_frmgerador::SpeedButton1Click()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Atenção: No cadastro de clientes, na aba análise de crédito caso o campo cobrar no dia seja "
                       "diferente de zero, o dia do vencimento da parcela será gerado para o dia no cadastro. O Mês e "
                       "ano serão o data do campo vencimento. Os clientes que tiverem este campo prenchido com 0 (zero) "
                       "será assumido como vencimento a data do campo vencimento."),
        QLatin1Char('I'), {mbOk});
}

void T_frmgerador::btprocessarClick()
{
    // Checked again because generation must not start on a date that was refused or has not been
    // through the exit check yet.
    if (!conferencias_->conferirCampos({txtVencimento}))
        return;
    pnlAguarde->show();
    // The generation runs on this same thread and holds up the event loop, so the waiting notice
    // has to be painted now; a plain update() would be drawn only after the work had ended.
    repaint();
    credito::ResultadoGeracao r;
    // The session and the date are read at the moment of the click. When the call throws, the
    // error is shown and ok is false.
    const bool ok = ui::comErroMostrado([&] { r = credito::gerarDebitos(_dm().ConnecDm, sessaoAtual(), txtVencimento->date()); });
    // Hidden before the result is tested, so the notice goes away after a failure too.
    pnlAguarde->hide();
    if (!ok)
        return;
    // Reached only on success; after a failure the figures of the previous run stay on the screen.
    lblqtd->setText(QString::number(r.quantidade));
    txtValorGerado->setText(r.total.toString(2));
}
