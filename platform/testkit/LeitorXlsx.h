#pragma once
// Tests: the parts of an .xlsx file (a zip archive) read back in the process, stored or deflated
// (zlib), and the cells of its first sheet, each as its kind ("s" a text, "n" a number, "d" a number
// shown as a date, its value then the date as yyyy-mm-dd) and its stored value, with the number format
// that shows it. No outside program is needed. A file that is not a readable archive, or lacks the
// part, fails the running test and reads as empty.
//
//   auto cel = testkit::celulasXlsx(caminho);   // cel["A1"] == {"s", "CODIGO"}
//   QByteArray aba = testkit::parteXlsx(caminho, "xl/worksheets/sheet1.xml");

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testkit {

// The bytes of one member of the archive, by its path inside it.
QByteArray parteXlsx(const QString& arquivo, const QString& parte);

struct CelulaXlsx {
    QString tipo; // "s" text, "n" number, "d" date
    QString valor;
    QString formato = {}; // the number format code ("0.00", "dd/mm/yyyy"); not compared
    bool operator==(const CelulaXlsx& o) const { return tipo == o.tipo && valor == o.valor; }
};

QMap<QString, CelulaXlsx> celulasXlsx(const QString& arquivo);

} // namespace testkit
