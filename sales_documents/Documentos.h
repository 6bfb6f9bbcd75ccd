#pragma once
// The list of recorded documents (contdocs): the search of the filter tab, the loads the openers make
// (today's documents of an operator), the bordero toggle, the filter combos' items, the colour of a
// row and the sorting of the list in memory. Every value typed or chosen reaches SQL bound; the sort
// column comes from the list's own fields.
//
//   const DataSet docs = documentos::pesquisar(c, filtro);
//   documentos::ordenar(docs, "total");

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace documentos {

// The filter tab: the choices as the combos show them ("Todos" for no condition).
struct Filtro {
    QDate data1, data2;
    QString operador = QStringLiteral("Todos");
    QString vendedor = QStringLiteral("Todos"); // "001 NOME": its first 3 characters
    bool tef = false;
    QString status = QStringLiteral("Todos");   // "Válidos", "Cancelados"
    QString dpt = QStringLiteral("Todos");      // "Venda", ..., "DV - Devoluções", "RN - Renegociações"
    QString filial;                             // "00001 LOJA": its first 5 characters
    QString romaneio = QStringLiteral("Todos"); // "Sim", "Não"
    QString entrega = QStringLiteral("Todos");  // "Sim", "Não"
    bool ordemEntrega = false;                  // ordered by delivery city, address and number
    // Direct look-ups: the last one filled wins and every other condition is dropped.
    QString documento, notaFiscal, cupomFiscal;
};

// The documents of the filter (every contdocs column and liquido = totalbruto - encargos). A direct
// look-up whose text is not a number finds nothing.
DataSet pesquisar(Connection& c, const Filtro& f);
// One document by its number (the reversal header of a reversed document is another number).
DataSet documento(Connection& c, int documento);
// Today's documents of the operator in the branch, by number (the cash desk's F4 and the cash report);
// with soNaoConcluidos only those whose recording or reversal is not concluded.
DataSet documentosDoDia(Connection& c, const QString& operador, const QString& filial, bool soNaoConcluidos = false);
// After a reversal: the operator's last 20 documents of today.
DataSet ultimosDoOperador(Connection& c, const QString& operador);

// Filter combos.
QStringList itensFiliais(Connection& c, const QString& filialAcesso, const QString& filial);
QStringList itensOperadores(Connection& c, const QString& filial);
QStringList itensVendedores(Connection& c, const QString& filial);

// The bordero toggle: the new value ('S' unless the current is 'S'), written on one document or on
// every document of the period in every branch. Returns the documents changed.
QString novoBordero(const QString& atual);
qint64 trocarBordero(Connection& c, int documento, const QString& valor);
qint64 trocarBorderoPeriodo(Connection& c, const QDate& data1, const QDate& data2, const QString& valor);

// How a row is drawn: red for a reversed document, maroon for one not concluded (wins over red), blue
// for one whose bordero is 'N' and that is not reversed.
enum class CorDocumento { Normal, Estornado, NaoConcluido, ForaBordero };
CorDocumento corDocumento(const DataSet& docs, int linha);

// Sorts the rows by the field (numbers, dates and texts as such), keeping the data set's fields.
void ordenar(DataSet& docs, const QString& campo);

struct Totais {
    Currency bruto, desconto, encargos, total;
    int registros = 0;
};
Totais totais(const DataSet& docs);

// A document dated six calendar months or more before the working date shows its items in the old
// documents' window.
bool documentoAntigo(const QDate& data, const QDate& dataTrabalho);

// The items of an archived document (vendaarquivo), cancelled ones left out, in item order.
DataSet itensAntigos(Connection& c, int documento);

} // namespace documentos
