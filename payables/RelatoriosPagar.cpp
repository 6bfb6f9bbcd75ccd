/*
 * Reads contaspagar for three listings, the expense forecast, the bills paid with one cheque and
 * the cheques issued in a period, and filiais for the company data of a branch. Each function runs
 * a single select with bound values, writes nothing and shares no state with the others, so they
 * can be called in any order.
 */
#include "payables/RelatoriosPagar.h"

#include "platform/db/Connection.h"

namespace payables {

// An unknown branch code gives a DadosFilial left as constructed, not an error.
DadosFilial dadosFilial(Connection& c, const QString& codigo)
{
    const DataSet d = c.select(QStringLiteral("select fantasia, empresa, cnpj, inscricao, endereco, cidade from filiais"
                                              " where codigofilial = :f"),
                               {{QStringLiteral("f"), codigo}});
    DadosFilial f;
    if (d.recordCount() == 0)
        return f;
    const auto campo = [&](const char* nome) { return d.field(0, QLatin1String(nome)).asString(); };
    f.fantasia = campo("fantasia");
    f.empresa = campo("empresa");
    f.cnpj = campo("cnpj");
    f.inscricao = campo("inscricao");
    f.endereco = campo("endereco");
    f.cidade = campo("cidade");
    return f;
}

DataSet previsaoDespesas(Connection& c, const QDate& inicio, const QDate& fim, bool detalhado)
{
    const Params p{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};
    // Shared by the detailed and the grouped form, so both cover the same bills. Only cancelado is
    // tested, so paid bills are included.
    const QString onde = QStringLiteral(" from contaspagar where vencimento between :ini and :fim and cancelado <> 'S'");
    if (detalhado)
        return c.select(QStringLiteral("select conta, descricao, subconta, descricaosubconta, documento, empresa, data,"
                                       " vencimento, valor as soma") +
                            onde + QStringLiteral(" order by conta, subconta, empresa, vencimento, Codigo"),
                        p);
    // One line per sub-account; its description and dates are those of its earliest bill.
    return c.select(QStringLiteral("select conta, min(descricao) as descricao, subconta,"
                                   " min(descricaosubconta) as descricaosubconta, '' as documento, '' as empresa,"
                                   " min(data) as data, min(vencimento) as vencimento, sum(valor) as soma") +
                        onde + QStringLiteral(" group by conta, subconta order by min(vencimento), conta, subconta"),
                    p);
}

// The cheque arrives as text and is cast in the query, so "000123" finds cheque 123. Only rows
// this workstation has marked are listed, so the marks must still be in place when this is read.
DataSet pagasComCheque(Connection& c, const QString& cheque, const QString& contaBancaria, const QString& filial,
                       const QString& estacao)
{
    return c.select(QStringLiteral("select contabancaria, cheque, documento, empresa, historico, valor from contaspagar"
                                   " where contabancaria = :conta and cheque = cast(:cheque as decimal(20,0)) and CodigoFilial = :filial"
                                   " and marcado = 'X' and ip = :ip order by empresa, Codigo"),
                    {{QStringLiteral("conta"), contaBancaria},
                     {QStringLiteral("cheque"), cheque},
                     {QStringLiteral("filial"), filial},
                     {QStringLiteral("ip"), estacao}});
}

DataSet chequesEmitidos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim)
{
    Params p{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};
    QString filtroFilial;
    // An empty filial adds no condition and so covers every branch. The text is compared as given:
    // "Todas" would be taken as a branch code here.
    if (!filial.isEmpty()) {
        filtroFilial = QStringLiteral(" and CodigoFilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    // Zero stands for no cheque, as in the value quitarMarcadas sends, so payments made without
    // one drop out.
    return c.select(QStringLiteral("select contabancaria, cheque, documento, empresa, historico, datapagamento, valor"
                                   " from contaspagar where datapagamento between :ini and :fim and quitado = 'S'"
                                   " and cheque <> 0") +
                        filtroFilial + QStringLiteral(" order by CodigoFilial, datapagamento, Codigo"),
                    p);
}

} // namespace payables
