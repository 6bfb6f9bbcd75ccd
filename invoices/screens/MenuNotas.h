#pragma once
// The main window's entries of the invoices: the pop-up menu's "Emitir NFe (Digitação dos itens)"
// (popupT_frmNotaFiscal) opens the invoice entry for a typed invoice; "Séries Nota Fiscal" (Action127)
// opens the series register; "Código de Operação Fiscal" (COF) the tax-rule presets; "popupT_frmEmissorNFeZK"
// the NF-e queue monitor (when the branch's emitter is this installation's, configfinanc.emissornfe "1");
// "popupT_frmRelNotasEmitidas" the issued invoices.
//
//   notas::registrarMenu(menu, this);   // in the main window's registrations

#include <QtGlobal>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace notas {

// The invoice entry for a typed invoice, shown modally and freed when it closes.
void abrirNotaDigitada(QWidget* dono);

// The series register, shown modally.
void abrirSeries(QWidget* dono);

// The NF-e queue monitor, shown modally (the issue opens it after queueing an NF-e).
void abrirMonitorNFe(QWidget* dono);

// The list of issued invoices, shown modally; with a document number it opens filtered on it.
void abrirNotasEmitidas(QWidget* dono, qint64 documento = 0);
// The export to the free NF-e emitter (NF-e pop-up "Exportar NF-e", ExportarNFe), shown modally.
void abrirExportadorNFe(QWidget* dono);
// The tax-rule presets, shown modally.
void abrirCodOpFiscal(QWidget* dono);

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace notas
