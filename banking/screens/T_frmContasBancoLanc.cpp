/*
 * Posts credits and debits typed by hand to one bank account. The caller sets conta, codigobanco
 * and tipo before showing the form; FormShow then checks the operator's right and fills in the
 * day. Confirming gathers the fields into a LancamentoManual and hands it to banking::lancar, and
 * on success the form clears itself for the next entry instead of closing.
 */
#include "banking/screens/T_frmContasBancoLanc.h"

#include "banking/Contas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

T_frmContasBancoLanc::T_frmContasBancoLanc(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Contas Bancárias - Lançamentos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    _Header1 = rotuloTitulo(QStringLiteral("Movimentação da conta "), this);
    raiz->addWidget(_Header1);
    auto* grupo = new QGroupBox(QStringLiteral("Tipo da movimentação"), this);
    auto* lg = new QHBoxLayout(grupo);
    optCredito = new QRadioButton(QStringLiteral("Crédito"), grupo);
    optDebito = new QRadioButton(QStringLiteral("Débito"), grupo);
    optCredito->setObjectName(QStringLiteral("optCredito"));
    optDebito->setObjectName(QStringLiteral("optDebito"));
    // Credit is the starting choice, so one of the two is checked from the start and
    // btConfirmarClick can read the direction from optCredito alone.
    optCredito->setChecked(true);
    lg->addWidget(optCredito);
    lg->addWidget(optDebito);
    lg->addStretch();
    raiz->addWidget(grupo);
    auto* campos = new QFormLayout;
    txtValor = new QLineEdit(QStringLiteral("0.00"), this);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    ui::campoNumerico(txtValor, ui::TipoNumero::Decimal);
    makeAmountField(txtValor);
    campos->addRow(QStringLiteral("Valor:"), txtValor);
    txtData = new QDateEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtData->setCalendarPopup(true);
    campos->addRow(QStringLiteral("Data :"), txtData);
    txtHistorico = new QLineEdit(this);
    txtHistorico->setObjectName(QStringLiteral("txtHistorico"));
    txtHistorico->setMaxLength(100);
    campos->addRow(QStringLiteral("Histórico :"), txtHistorico);
    txtcheque = new QLineEdit(QStringLiteral("0"), this);
    txtcheque->setObjectName(QStringLiteral("txtcheque"));
    txtcheque->setMaxLength(20);
    ui::campoNumerico(txtcheque, ui::TipoNumero::Inteiro);
    campos->addRow(QStringLiteral("Cheque Nr:"), txtcheque);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    for (QPushButton* b : {btConfirmar, btCancelar, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(btConfirmar, &QPushButton::clicked, this, &T_frmContasBancoLanc::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmContasBancoLanc::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked answers the operator's click and not setChecked, so the default set above does not
    // run optTipoClick.
    connect(optCredito, &QRadioButton::clicked, this, &T_frmContasBancoLanc::optTipoClick);
    connect(optDebito, &QRadioButton::clicked, this, &T_frmContasBancoLanc::optTipoClick);
    // calendarWidget() only yields a calendar once the popup is switched on, so this line has to
    // stay after setCalendarPopup(true). Picking a day moves straight on to the history field.
    connect(txtData->calendarWidget(), &QCalendarWidget::clicked, this, [this] { txtHistorico->setFocus(); });
}

// A failed rights query leaves pode false, and only btConfirmar is disabled by it; the rest of the
// form still responds. The date is set here, so a value given to txtData before showing is
// overwritten.
void T_frmContasBancoLanc::FormShow()
{
    bool pode = false;
    ui::comErroMostrado([&] { pode = banking::podeLancar(_dm4().ConnecDm4, glb_operador); });
    btConfirmar->setEnabled(pode);
    _Header1->setText(QStringLiteral("Movimentação da conta ") + tipo + QStringLiteral(" : ") + conta);
    txtData->setDate(relogio::hoje());
    txtValor->setFocus();
    txtValor->selectAll();
}

// A cheque number typed for one type is not carried over to the other. The emptied field counts as
// "0" when the entry is confirmed, and the amount is kept but selected for retyping.
void T_frmContasBancoLanc::optTipoClick()
{
    txtcheque->clear();
    txtValor->setFocus();
    txtValor->selectAll();
}

void T_frmContasBancoLanc::btConfirmarClick()
{
    banking::LancamentoManual l;
    l.conta = conta;
    l.codigobanco = codigobanco;
    l.credito = optCredito->isChecked();
    l.valor = Currency::fromString(txtValor->text().trimmed());
    l.data = txtData->date();
    l.historico = txtHistorico->text();
    // Debits are typed as positive amounts too, since l.credito carries the direction. Zero and
    // negative values are refused, which also catches the untouched "0.00".
    if (l.valor <= Currency()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o valor do movimento !"), u'C', {mbOk});
        txtValor->setFocus();
        txtValor->selectAll();
        return;
    }
    // An entry without a cheque is posted with "0", never with an empty text.
    if (txtcheque->text().trimmed().isEmpty())
        txtcheque->setText(QStringLiteral("0"));
    l.cheque = txtcheque->text().trimmed();
    try {
        banking::lancar(_dm4().ConnecDm4, sessaoAtual(), l);
    } catch (const DbError& e) {
        // The connection is closed before the message waits for the operator. The fields are left
        // as typed, so the entry can be corrected and confirmed again.
        _dm4().ConnecDm4.close();
        T_frmMensagens::Mensagem(QStringLiteral("Erro encontrado !") + db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    _dm4().ConnecDm4.close();
    btCancelarClick();
}

// Serves both the Cancelar button and the end of a successful posting. Type, date and cheque
// number stay as they are, and the form remains open.
void T_frmContasBancoLanc::btCancelarClick()
{
    txtHistorico->clear();
    txtValor->setText(QStringLiteral("0.00"));
    txtValor->setFocus();
    txtValor->selectAll();
}
