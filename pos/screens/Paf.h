#pragma once
// The cash-desk screens refuse to sell while the branch runs under the PAF-ECF flag (glb_PAF): the
// operator is told to use the PAF program, the code box is disabled and the screen closes.

class QDialog;
class QWidget;

namespace pos {

// Shows the refusal and closes the screen when glb_PAF is set; true when it did.
bool recusarSobPaf(QDialog& tela, QWidget* txtcodigo);

} // namespace pos
