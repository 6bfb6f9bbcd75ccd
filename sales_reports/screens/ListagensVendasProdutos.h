#pragma once
// The listings of the sales-by-product report: products (also by supplier and by grade), groups,
// sections and the ABC curve, each with its own page header (branch, title, period, filters, the
// class line and its heading), "continua..." before a row due after line 59, the end line and the
// summary of the period totals; accents dropped. The listing frame's footer closes every page.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "sales_reports/VendasProdutos.h"

#include <QDateTime>

namespace vendasprodutos {

// The texts of the page header and the switches of the summary.
struct Cabecalho {
    QString fantasia;
    QString inicio, fim;   // dd/mm/yyyy texts of the period
    QString operadorVenda; // the operator box's text
    QString usuario;       // glb_operador
    QString filial;        // the branch box's text
    QString fabricante, fornecedor, situacao;
    QString grupo, subgrupo, secao;
    QString classes; // names of the ticked classes; empty: "Todas"
    QDateTime agora;
    QString rodapeTitulo, rodapeVersao;
    QString csll; // the branch's CSLL percentage as text
    bool abaterPerdas = true;
    bool discriminar = false;
    bool somaEncargos = true;
    bool analitico = true;
    bool filtroEcf = false;
};

report::TextReport listagemProdutos(const DataSet& d, const Totais& t, const Cabecalho& c, Agrupamento a);
// Groups (key grupo) or sections (key secao).
report::TextReport listagemGrupos(const DataSet& d, const Totais& t, const Cabecalho& c, bool secoes);
report::TextReport listagemCurva(const DataSet& d, const Cabecalho& c, Curva curva);

} // namespace vendasprodutos
