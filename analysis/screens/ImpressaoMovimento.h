#pragma once
// The customer movement lists on the analysis frame: the rankings by payments or purchases, the list
// without movement and the cash purchases, 53 rows a page (lines 9 to 61), "final da impressão" at the
// end.

#include "analysis/screens/MolduraRelatorio.h"
#include "platform/db/DataSet.h"

namespace gerencial {

enum class ListaMovimento { Pagamentos, Compras, SemMovimento, AVista };

struct CabecalhoMovimento {
    ListaMovimento lista = ListaMovimento::Pagamentos;
    QString filial;   // the branch text as typed
    QString cidade;   // empty: none
    QString vendedor; // "Todos" or the seller entry
    QDate inicio, fim;
    QString limite;   // the rankings' N as typed
    int dias = 60;    // the list without movement
    QDate dataTrabalho; // glb_data, the header's date
};

report::TextReport relatorioMovimento(const Moldura& m, const CabecalhoMovimento& c, const DataSet& linhas);

} // namespace gerencial
