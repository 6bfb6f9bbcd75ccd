#pragma once
// "Relatório Entrada de produtos": the posted goods-receipt items of a period, filtered by date of entry
// or of issue, branch, supplier name prefix, group, subgroup, production entries, the invoice's and the
// entry's CFOP and whether there is an invoice; or every posted item of one invoice number, whatever
// the other filters. The totals under the list are those of the very rows listed.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>

namespace relatorio_entradas {

enum class Notas { Todas, ComNota, SemNota };

struct Filtro {
    QDate inicio, fim;
    bool porEmissao = true;  // "Data emissão" (dataemissao), else "Data entrada" (data)
    QString filial;          // empty: every branch ("Todas")
    QString fornecedor;      // name prefix; empty: every supplier ("Todos")
    QString grupo, subgrupo; // empty: "Todos"
    bool producao = false;   // only production entries
    QString cfopNota, cfopEntrada; // empty: "Todos"
    Notas notas = Notas::Todas;
    QString nf; // an invoice number replaces every other filter
};

// One row per item (the columns the report shows and the shared item aggregates), by description and date.
DataSet listar(Connection& c, const Filtro& f);
// The list's statement as the server receives it (values escaped), for the benchmark's bare side.
QByteArray textoListagem(Connection& c, const Filtro& f);

struct Totais {
    Currency custo, custoCalculado, precoVenda, customedio, quantidade;
};
Totais totais(Connection& c, const Filtro& f);

} // namespace relatorio_entradas
