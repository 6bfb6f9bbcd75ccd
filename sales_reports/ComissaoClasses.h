#pragma once
// Commission by product class. The computation (the stored procedure CalcularComissao) rebuilds and
// prices this workstation's rows of `comissao` for a branch and period, for one seller (individual:
// truncated to the cent) or for every seller of the branch (general: rounded to the cent); the
// readers give the rows back per class and in total, and the individual screen's figures (documents,
// units, goal, advances already paid).
//
//   auto g = comissao::calcular(c, {ip, filial, inicio, fim, "001", false, abater, refazer});
//   DataSet classes = comissao::porClasse(c, ip, filial, inicio, fim, "001");
//   comissao::Totais t = comissao::totais(c, ip, filial, inicio, fim, "001");

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

namespace comissao {

struct Calculo {
    QString ip;     // workstation key: the rows written and read are this workstation's
    QString filial; // branch code
    QDate inicio, fim;
    QString vendedor; // individual variant: the seller code; general: ignored
    bool geral = false;
    bool abaterEncargos = false;
    bool refazer = true; // individual variant only; the general variant always rebuilds
};

// Runs the computation in one transaction; returns the number of return groups read when it rebuilt.
// Throws DbError (nothing changed then).
std::optional<int> calcular(Connection& c, const Calculo& k);

// Per class (individual: of the seller, ordered by class) or per seller and class (general: vendedor
// empty, ordered by seller and class): comissao, percentual, data, vendedor, valor, pcomissao,
// devolucao, pdevolucao, liquido.
DataSet porClasse(Connection& c, const QString& ip, const QString& filial, const QDate& inicio, const QDate& fim,
                  const QString& vendedor);

struct Totais {
    Currency valor, devolucao, valorcomissao, valorcomisdev, valorliquido, desconto;
};
Totais totais(Connection& c, const QString& ip, const QString& filial, const QDate& inicio, const QDate& fim,
              const QString& vendedor);

// The seller's documents of the period and branch, reversed ones left out.
int documentos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor);
// Units sold by the seller (quantity x units per item, returns negative) in the period and branch, of
// every workstation, as the documents that divide them.
Currency unidades(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor);
// The seller's monthly goal in the branch (empty when the seller has no row there).
std::optional<Currency> cotaMensal(Connection& c, const QString& filial, const QString& vendedor);

// Commission already paid to a seller (or a collector): the expense postings that carry the code, of
// every branch, from the first day up to the server's current date.
Currency pagoVendedor(Connection& c, const QString& vendedor, const QDate& inicio);
Currency pagoCobrador(Connection& c, const QString& cobrador, const QDate& inicio);
// Every collector's advances together (the collector box's "Todos").
Currency pagoCobradores(Connection& c, const QDate& inicio);

// The seller's documents for the "&Documentos" listing: one row per document with a valid item of
// the seller, ordered by date, class and number.
DataSet listaDocumentos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                        const QString& vendedor);

// The goal figures of the individual screen. A figure whose division fails (no document, a period of
// one day, no goal) is empty, and so is every figure after it.
struct Metas {
    std::optional<QString> mediaItens;  // units / documents, four decimals, no trailing zeros
    std::optional<Currency> desempenho; // daily sales / daily goal x 100
};
Metas metas(Currency unidades, int documentos, Currency cotamensal, const QDate& inicio, const QDate& fim,
            Currency vendas);
// The return share text: groups / documents x 100 as "##0.00%", or "0 %".
QString participacaoDevolucao(const QString& grupos, const QString& documentos);

} // namespace comissao
