#pragma once
// The report engine in one include. Every subsystem prints through it.
//
// A text list (80 or 132 columns, 66 lines), with the registers' page frame:
//   report::TextReport r;                                  // or TextReport r(132);
//   r.setTitle("Listagem de ...");
//   report::useListFrame(r, frame);                        // header/footer events (ListReport.h), or
//   r.setHeader(...); r.setFooter(...);                    // your own new-page events
//   r.open();
//   for (...) { report::breakIfFull(r);                    // "continua..." and a new page past line 59
//               r.print(r.line(), 2, text, report::Bold);  // at a column
//               r.printRight(r.line(), 80, text);          // ending at a column
//               r.printValue(r.line(), 40, "#,##0.00", amount);  // through a mask
//               r.nextLine(); }
//   r.close();
//   report::PreviewWindow::preview(r.document(), options); // preview: pages, print, save as PDF
//
// A graphic layout (positions in cm from the sheet's top-left corner):
//   report::Document doc; report::Page& p = doc.addPage();  // A4 portrait unless given
//   p.text(2, 3, "Promissória", font, report::Align::Left); p.line(...); p.box(...);
//   p.pictureFile(1, 1, 4, 2, path);                        // JPEG (embedded as is), BMP, PNG
//   report::drawBarcode(p, report::BarcodeKind::Ean13, "789...", x, y, 0.033, 1.5);
//
// Output: report::savePdf(doc, path); report::printDocument(doc, options) (lp or raw device);
// report::PreviewWindow::preview(doc, options). Options: PrintOptions{usePrintManager =
// usaGerenciador(ecf.usargerenciador), printer, copies, device}. Progress for long builds: Progress.

#include "platform/report/Barcode.h"
#include "platform/report/Document.h"
#include "platform/report/ListReport.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Progress.h"
#include "platform/report/TextReport.h"
