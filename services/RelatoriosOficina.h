#pragma once
// The workshop's reports ("Relatórios"): the list of service orders or quotations by their filters,
// the analytic production (service lines summed by service) and the synthetic one (by producer); and
// the parts mapping (the orders and quotations a part was used in). Every value is bound; the list
// joins the sellers on their code and branch.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

namespace oficina {

struct FiltroRelatorio {
    bool orcamentos = false; // "Orçamentos": the quotations' list
    enum class Situacao { Todas, Abertas, Finalizadas };
    Situacao situacao = Situacao::Todas;
    // "Informar": the value; nullopt: "Todos" (is not null).
    std::optional<QString> vendedor;    // the combo's text: its first 3 characters are the code
    std::optional<QString> responsavel; // the operator
    std::optional<QString> entrega;     // the employee (orders only)
    enum class Periodo { Abertura, Finalizacao, Entrega };
    Periodo periodo = Periodo::Abertura; // quotations: Finalizacao is their validity (vencimento)
    QDate inicio, fim;
};

// numero, dataabertura, datafechamento (orders) or vencimento (quotations), responsavelnome, xvendedor,
// nomecliente, codigocliente, situacao, total, totalpecas, totalservicos, totalreal; by opening date.
DataSet listaDocumentos(Connection& c, const FiltroRelatorio& f, const QString& filial);

// servico, quantidade (summed), total = Σ quantity × unit price of the group; grouped by service. The
// employee filter applies only with "Informar" (its "Todos" takes every producer).
DataSet producaoAnalitica(Connection& c, const FiltroRelatorio& f, const QString& filial);

// funcionario, total = Σ quantity × unit price, descontos = Σ valordesconto, liquido; finished orders of
// the period only, service lines with a producer.
DataSet producaoSintetica(Connection& c, const FiltroRelatorio& f, const QString& filial);

// The orders (every branch) with the part: numero, quantidade, dataabertura, datafechamento, situacao.
DataSet mapeamentoServicos(Connection& c, const QString& codigo);
// The quotations (every branch) with the part: numero, quantidade, dataabertura, situacao.
DataSet mapeamentoOrcamentos(Connection& c, const QString& codigo);

} // namespace oficina

namespace oficina {

// The rows of a loaded result whose date column lies between the two dates, both included (a row
// without that date is left out).
DataSet filtrarPorData(const DataSet& linhas, const QString& coluna, const QDate& inicio, const QDate& fim);
// Σ quantidade of the rows.
Currency somaQuantidade(const DataSet& linhas);

} // namespace oficina
