/*
 * Builds a two-amount dialog whose confirm step stores the sum before accepting, so the caller
 * finds the result ready once the dialog closes. Key presses in both fields pass through this
 * form's event filter first, which lets one key cancel while the user is typing.
 */
#include "sales_documents/screens/T_frmNegociacaoJuros.h"

#include "platform/ui/CampoNumerico.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

T_frmNegociacaoJuros::T_frmNegociacaoJuros(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmNegociacaoJuros"));
    setWindowTitle(QStringLiteral("Taxas de Negociação"));
    setFocusColouring(true);
    auto* l = new QFormLayout(this);
    txtvalorJuros = new QLineEdit(QStringLiteral("0.00"), this);
    txtvalorJuros->setObjectName(QStringLiteral("txtvalorJuros"));
    txtValorOutrasTaxas = new QLineEdit(QStringLiteral("0.00"), this);
    txtValorOutrasTaxas->setObjectName(QStringLiteral("txtValorOutrasTaxas"));
    for (QLineEdit* e : {txtvalorJuros, txtValorOutrasTaxas}) {
        e->setAlignment(Qt::AlignRight);
        ui::Form::makeAmountField(e);
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
        e->installEventFilter(this);
    }
    l->addRow(QStringLiteral("Valor dos Juros R$:"), txtvalorJuros);
    l->addRow(QStringLiteral("Outras Taxas R$:"), txtValorOutrasTaxas);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Keeps QDialog from choosing this button as its automatic default when Enter is pressed in a
    // field.
    BitBtn1->setAutoDefault(false);
    l->addRow(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void T_frmNegociacaoJuros::BitBtn1Click()
{
    // Rounds the sum, not each amount: 10.50 and 2.25 give 12.75. A rejected dialog skips this
    // assignment.
    valorAumento = (ui::valorDoCampo(txtvalorJuros) + ui::valorDoCampo(txtValorOutrasTaxas)).rounded(2);
    accept();
}

bool T_frmNegociacaoJuros::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Minus) {
        // Returning true consumes the key, so the field never receives the minus sign.
        reject(); // the minus key is Esc here
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
