#pragma once
// The printouts of a withdrawal: after a posting, the fiscal printer's withdrawal command and the slip
// on the device the workstation's ecf row names (Bematech management report, thermal printer, or a
// text printout with preview); and the reprint of a stored posting from the expense query.

#include "cash/DadosSangria.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

class QWidget;

namespace cash {

// The workstation's device settings, from the ecf row of the parameters loaded at login.
DispositivosSangria dispositivosDaEstacao();

// The text printout of a posting (road D): 80 columns, or 55 at 20 cpi for receipt layouts 1 and 4;
// avancoLinhas + 14 lines.
report::TextReport textoSangria(const DadosSangria& d, const DispositivosSangria& disp, const EmpresaSangria& emp,
                                const QDateTime& agora);
// Registers the withdrawal on the fiscal printer and prints the slip; returns what the window does next.
DesfechoSangria imprimirSangria(const DadosSangria& d, QWidget* parent = nullptr);

// The text reprint: 55 columns, centred company lines, the operator who reprints.
report::TextReport textoReimpressao(const LancamentoGravado& l, const EmpresaSangria& emp, const QDateTime& agora);
// The reprint on the workstation's device: at once on the thermal printer, else after "Reimprimir
// despesa ? " with preview.
void reimprimirSangria(const LancamentoGravado& l, QWidget* parent = nullptr);

} // namespace cash
