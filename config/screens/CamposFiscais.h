#pragma once
// Boxes the fiscal registers share: upper-case text, rate boxes (a list of rates that also takes a
// typed number), and the ICMS tax-situation entries.

#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace campos {

// A rate box: the usual rates as entries ("17.00", "7.00", "12.00", "25.00", "27.00", "00.00"), and typed
// digits, ',' or '.' (',' becomes '.').
QComboBox* caixaAliquota(QWidget* parent = nullptr);
// A box of a number with decimals: digits, ',' or '.' (',' becomes '.').
QLineEdit* caixaDecimal(QWidget* parent = nullptr);
// The ICMS tax situations of the fiscal classes, "00 - Tributada Integralmente" ... "NN - Sem classificação
// Fiscal".
const QStringList& situacoesIcms();
// Selects the entry whose first `n` characters, blanks trimmed, are the code (the first entry when none).
void selecionarCodigo(QComboBox* c, const QString& codigo, int n);
// The text of a box (a line edit's or a combo box's).
QString texto(const QWidget* caixa);
void definirTexto(QWidget* caixa, const QString& texto);

} // namespace campos
