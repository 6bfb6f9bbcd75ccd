#pragma once
// The main window's entries of the invoices: the pop-up menu's "Emitir NFe (Digitação dos itens)"
// (popupT_frmNotaFiscal) opens the invoice entry for a typed invoice; "Séries Nota Fiscal" (Action127)
// opens the series register; "Código de Operação Fiscal" (COF) the tax-rule presets.
//
//   notas::registrarMenu(menu, this);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace notas {

// The invoice entry for a typed invoice, shown modally and freed when it closes.
void abrirNotaDigitada(QWidget* dono);

// The series register, shown modally.
void abrirSeries(QWidget* dono);

// The export to the free NF-e emitter (NF-e pop-up "Exportar NF-e", ExportarNFe), shown modally.
void abrirExportadorNFe(QWidget* dono);
// The tax-rule presets, shown modally.
void abrirCodOpFiscal(QWidget* dono);

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace notas
