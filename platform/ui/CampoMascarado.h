#pragma once
// A click into a box with an input mask (CNPJ, CPF, CEP, phone ...) puts the cursor where the next
// character goes. The box alone leaves the cursor where the pointer fell, among the mask's blanks, so
// the digits typed after a click into the middle of an empty or half-typed box landed there, after a
// run of blanks. Here the cursor never stays past the box's first blank: what is typed fills the mask
// in order. A click inside what was already typed keeps its place (to mend a digit), and a selection
// made with the mouse is left as it is. A box of a number, a date or a time entered by a click has its whole
// text selected instead (ui::cliqueDeEntrada). Every window (ui::Form) applies it to its boxes.

class QObject;
class QEvent;
class QString;

namespace ui {

// Acts on the release of a click into a masked line edit; never consumes the event.
void cliqueMascarado(QObject* receptor, QEvent* evento);

// The position of the first blank of the mask in a box's text as shown (its length when every place
// is filled): where the next character typed goes.
int primeiraPosicaoLivre(const QString& mascara, const QString& textoMostrado);

} // namespace ui
