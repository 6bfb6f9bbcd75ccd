#pragma once
// The invoice entry's page "Importação": "&Imp.Entrada", "&Imp.Saída" (refused while the invoice has
// items) and "Emitir NFe de Ajuste do Estoque" (refused while it has items) open the import windows;
// afterwards the items are reloaded and the totals and weights computed again.

class T_frmNotaFiscal;

namespace notas {

// Connects the three buttons of the window's import page to their windows.
void ligarImportacoes(T_frmNotaFiscal& nota);

} // namespace notas
