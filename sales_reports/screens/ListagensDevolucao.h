#pragma once
// The listings of returned goods, accents dropped, in the listing frame's footer:
// - the returned products by product (one line per product, or per product and document with the
//   return's number, date and document) and by group (a heading and a subtotal per group), each
//   closed by the returned units, the returned value, the cost and the average cost;
// - the returned items: each return with its four-row heading, its items and "Total Dev.", the
//   heading repeated only when the customer changes; the page checked before each item and before a
//   return's closing line and the next heading, so the body never reaches the footer.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace devolucoes {

struct CabecalhoDevolvidos {
    QString fantasia;
    QString inicio, fim; // texts of the date boxes
    QString usuario;
    QString vendedor, filial, fabricante, fornecedor, situacao, grupo, subgrupo; // texts of the boxes
    QDateTime agora;
    QString rodapeTitulo, rodapeVersao;
};

report::TextReport listagemProdutos(const DataSet& d, const CabecalhoDevolvidos& c, bool detalhado);
report::TextReport listagemGrupos(const DataSet& d, const CabecalhoDevolvidos& c);

struct CabecalhoItens {
    QString fantasia;
    QDate inicio, fim;
    QString usuario;
    QString filial; // the branch box's text
    QDateTime agora;
    QString rodapeTitulo, rodapeVersao;
};

report::TextReport listagemItens(const DataSet& d, const CabecalhoItens& c);

} // namespace devolucoes
