#pragma once
// A value field entered by a click takes what is typed next as its new value, as one entered by Enter
// or Tab does: the click that brings the focus into an amount, a quantity, a number or a date selects
// the field's whole text once the button is let up, so "50" typed into "Dinheiro R$:" showing 39,90
// gives 50 (not 5039,90), and a date is typed again from its first part. So does the first click into
// a field the operator or the screen reached with its value selected, before anything was typed there
// (the cash field the payment screen opens on). A drag that selected part of the text is left as it is,
// and a later click places the cursor (in a date box, selects the part under the pointer), to mend one
// digit. A click on a field's caption enters it the same way.
//
// The value fields: the amount fields (ui::Form::makeAmountField), the number fields
// (ui::campoNumerico), the number and date boxes (spin boxes, date boxes) and the boxes whose input mask
// holds only digits and the separators of numbers, dates and times ("99/99/9999"). A name, a document
// number with its mask (CNPJ, CEP, phone) keeps the cursor where the click put it. Every window
// (ui::Form) applies it to its fields.

class QEvent;
class QObject;
class QWidget;

namespace ui {

// Marks a line edit as a value field (what makeAmountField and campoNumerico do).
void marcarCampoDeValor(QWidget* campo);

// Whether the widget is a value field: the one decision of what a click into it does to its text.
bool campoDeValor(const QWidget* campo);

// Acts on the focus a click gives a value field and on that click's release; never consumes the event.
void cliqueDeEntrada(QObject* receptor, QEvent* evento);

} // namespace ui
