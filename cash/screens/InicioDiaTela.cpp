#include "cash/screens/InicioDiaTela.h"

#include "cash/AberturaCaixa.h"
#include "cash/screens/T_FrmAberCaixa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace cash {

void abrirCaixaInicioDia(Currency saldoinicial)
{
    T_FrmAberCaixa f;
    f.Iniciar = true;
    f.txtsaldoinicial->setText(saldoinicial.format(u"##0.00"));
    // A balance carried over from the previous closing is kept as the float; with none (a new
    // installation, or a day closed with an empty till) the operator types the float he puts in.
    f.txtsaldoinicial->setEnabled(saldoinicial.isZero());
    if (!saldoinicial.isZero()) {
        if (temImpressoraFiscal()) {
            f.txtsaldoinicial->setText(QStringLiteral("0.00"));
            f.txtsaldoinicial->setEnabled(true);
            f.Label1->setText(QStringLiteral("Saldo anterior R$: ") + saldoinicial.format(u"##0.00"));
        }
        f.chksup->setEnabled(false);
    }
    f.showModal();
}

} // namespace cash
