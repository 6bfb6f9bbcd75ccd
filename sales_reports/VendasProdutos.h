#pragma once
// Sales by product: the selection of the report screen turned into one statement over the sale items
// (`venda` for the open day, `vendaarquivo` for closed days) with the shared item-sums head, every
// value bound; the period totals of its one-group run, the detail rows of the chosen layout, the
// losses and donations of the period (`produtosperdas`) and the classes of the ABC curve.
//
//   vendasprodutos::Filtro f;  f.inicio = ...; f.fim = ...;
//   const auto c = vendasprodutos::consulta(f);          // c.recusa: the message that stops the run
//   const auto t = vendasprodutos::totais(conexao, c, csll);
//   const DataSet d = vendasprodutos::detalhe(conexao, c, f);

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vendasprodutos {

enum class Agrupamento { Produtos, Grupos, Secao, Fornecedor, Grade };
enum class Curva { Item, Fornecedor, Grupo };
enum class FiltroEcf { Todos, TodosEcf, Numero };

// The screen's selection. Texts "Todos"/"Todas" mean no filter, as the boxes show them.
struct Filtro {
    QDate inicio, fim;
    QString filial = QStringLiteral("Todas"); // "Todas" or the five-character code
    QString fornecedor = QStringLiteral("Todos");
    QString fabricante = QStringLiteral("Todos");
    QString situacao = QStringLiteral("Todas");
    QString codigo = QStringLiteral("Todos");
    QString operador = QStringLiteral("Todos");
    QString vendedor = QStringLiteral("Todos"); // the seller item; its first three characters filter
    bool abaterDevolucoes = true;
    bool somenteAbaixoCusto = false;
    bool ignorarAbaixoCusto = false;
    QString cliente; // customer code; empty: every customer
    FiltroEcf ecf = FiltroEcf::Todos;
    QString ecfNumero;
    QString tipo = QStringLiteral("Todos");
    Agrupamento agrupamento = Agrupamento::Produtos;
    QString grupo = QStringLiteral("Todos");
    QString subgrupo = QStringLiteral("Todos");
    QString secao = QStringLiteral("Todas");
    QStringList classes; // ticked class codes (four characters each)
    bool analitico = true;
    QString ordem = QStringLiteral("produto"); // "codigo", "produto", "fornecedor", "quantidade", "Total Venda"
    // The item table: "vendaarquivo" (closed days) or "venda" (the open day).
    bool caixasAbertos = false;
    // Open-day scope of the cash report last opened: "O" the operator, "F" the branch, "T" this
    // workstation; the logged-in operator, branch and workstation key.
    QString escopo;
    QString operadorLogado, filialLogada, estacao;
};

// The statement of a run: its filter clauses (each line as the screen builds them), the bound values,
// and the message that stops the run ("Escolha um grupo!" and the like; empty when it may run).
struct Consulta {
    QString tabela;
    QStringList clausulas; // " where data between ...", " and ...", with :placeholders
    Params valores;
    QString recusa;
    // The texts of the statement: head + table + clauses + the tail given.
    QString texto(const QString& cauda) const;
};

Consulta consulta(const Filtro& f);
// The losses statement's clauses over `produtosperdas` (losses "P" and donations "D"): the period and
// the filters that apply to it, with the same values; its recusa as the sales statement's.
Consulta consultaPerdas(const Filtro& f);

// The layout's grouping and ordering tail of the detail run (fiscal-printer filter: one row per item
// in document order).
QString caudaDetalhe(const Filtro& f);
// The curve's tail: grouped by code, supplier or group, the best N rows by sale value.
QString caudaCurva(Curva curva, int itens);
// The monthly chart's tail: one row per branch and month.
QString caudaMensal();

struct Totais {
    Currency venda, semEncargos, custo, customedio, descontos, cofins, pis, despesas, csll, tributos;
    Currency perdasVenda, perdasCusto, perdasCustomedio;
    // The period sale with or without the financing charges.
    Currency vendaPeriodo(bool somaEncargos) const { return somaEncargos ? venda : semEncargos; }
};

// The one-group run: the period totals before losses; CSLL = rate × (sale − cost) / 100 in cents.
Totais totais(Connection& c, const Consulta& q, Currency aliquotaCsll);
// Its statement: the period's sums over the selection.
QString textoTotais(const Consulta& q);
DataSet detalhe(Connection& c, const Consulta& q, const Filtro& f);
// Sums the losses and deducts them from the sales and costs of the totals.
void abaterPerdas(Connection& c, const Filtro& f, Totais& t);

// The quantity column of a result row (units, returns negative).
Currency quantidade(const DataSet& d, int linha);

// Class sizes of the ABC curve over n rows: A = 20 % (at least 1), B = 30 %, C the rest.
struct ClassesCurva {
    int a = 0, b = 0, c = 0;
};
ClassesCurva classesCurva(int n);

} // namespace vendasprodutos
