#pragma once
// "3 - Cancelar Ultimo cupom" of the fiscal-printer menu as the program installs it: the printer's last
// coupon is cancelled together with the recorded sale it belongs to (CupomDaVenda.h), and the operator
// is told what happened.
//
//   T_FrmMenuECF::cancelarUltimoCupom = &documentos::cancelarUltimoCupomDaEstacao;

#include <QString>

class QWidget;

namespace documentos {

// Cancels this workstation's last coupon (the question and the right were dealt with by the menu;
// liberador is the operator who released it) and shows the printer's messages, then what happened or
// why nothing was done. True when the printer cancelled the coupon.
bool cancelarUltimoCupomDaEstacao(QWidget* pai, const QString& liberador);

} // namespace documentos
