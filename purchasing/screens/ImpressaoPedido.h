#pragma once
// The purchase order's printouts. Text lists of 66 lines by 80 columns (accents dropped): the order
// listing, plain or broken by destination branch with the branch subtotals, the blind receiving list
// (codes and descriptions only) and the conference list (ordered, received, difference). Each page
// has the company, the title, the supplier and number on lines 1 to 3, the column titles between two
// "=" rules and the body from line 7; a line due below line 60 first prints "continua..." and starts
// a new page, the totals, sections and remark included. The footer is the "=" rule on line 63 and,
// on line 64, the program's title and version and "Página: 001".
//
// The order sent by e-mail is an A4 page layout in centimetres (Helvetica), written as a PDF.

#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace compras {

enum class ListagemPedido { Pedido, Cega, Conferencia };

struct CabecalhoPedido {
    QString fantasia, fornecedor, numero, operador;
    QString rodape;     // program title + " - " + version
    QString observacao; // the remark; its first six lines are printed
    QDate data;         // the working date
    QDateTime agora;
    Currency total; // the order's total value
    int itens = 0;  // number of item rows
};

// Items in the order shown: codigo, codigofornecedor, produto, quantidade, custo, ultcusto,
// qtdrecebida, diferencaqtdrecebida. vencidos and substitutos as pedido_compra reads them.
report::TextReport listagemPedido(const DataSet& itens, const DataSet& vencidos, const DataSet& substitutos,
                                  ListagemPedido modo, const CabecalhoPedido& c);
// Items by branch as pedido_compra::itensPorFilial reads them.
report::TextReport listagemPorFilial(const DataSet& itens, const CabecalhoPedido& c);

// The A4 layout sent to the supplier: "Página n/m", the company and number, supplier, date and
// operator, the column titles, 0.5 cm per item from 3.5 cm, "continua..." past 28 cm, the total line.
report::Document pdfPedido(const DataSet& itens, const CabecalhoPedido& c);
// Where the order's PDF is written: the installation folder's "pedido_compra_00042.pdf".
QString arquivoPdfPedido(qint64 numero);

} // namespace compras
