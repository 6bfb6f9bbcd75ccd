/*
 * Turns one payment amount into dated, numbered rows and stores them as the workstation's lines in
 * caixas. The split happens in memory, without the database: dividirParcelas works out the values
 * and asks vencimentoParcela for each due date. gravarParcelas then joins those rows with the data
 * common to the whole kind and writes them inside one transaction. somaLinhas reads the stored
 * total back from the table, so it sees rows kept from earlier calls as well.
 */
#include "pos/ParcelasPagamento.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>

namespace pos {

QDate vencimentoParcela(const PlanoParcelas& p, int k)
{
    // An interval of exactly 30 without running days means calendar months, not 30 days. Each date
    // is counted from the first due date and not from the row before, so a plan starting on 31
    // January gives the last day of February and then 31 March.
    const bool porDias = p.intervalo != 30 || p.diasCorridos;
    if (p.regra == RegraVencimento::Cheque) {
        // Cheques count with k itself from the working date, so even the first is one interval
        // away: an interval of 15 gives 15, 30 and 45 days. Store credit counts with k - 1, so its
        // first row falls on the first due date.
        if (porDias)
            return p.travarparcelas ? p.dataTrabalho.addDays(p.intervalo)
                                    : p.dataTrabalho.addDays(qint64(k) * p.intervalo);
        return p.primeiroVencimento.addMonths(k - 1);
    }
    if (porDias)
        return p.primeiroVencimento.addDays(qint64(k - 1) * p.intervalo);
    return p.primeiroVencimento.addMonths(k - 1);
}

std::vector<ParcelaPagamento> dividirParcelas(const PlanoParcelas& p)
{
    const int n = p.parcelas < 1 ? 1 : p.parcelas;
    const Currency valor = p.valor.rounded(2);
    const Currency parcela = (valor / n).rounded(2);
    // The rest can be negative: 100.00 in 3 gives 33.33 each and a rest of 0.01, so the first row
    // is 33.34; 200.00 in 3 gives 66.67 each and a rest of -0.01, so the first row is 66.66.
    const Currency sobra = valor - parcela * n;
    // Within a cent of closing the sale, the last row closes it exactly; a larger gap is what the
    // kinds still to come will pay.
    Currency gap = p.devido - (p.outrosPagamentos + valor);
    // fromRaw takes ten-thousandths, so 100 is one cent, and a gap of a full cent either way is
    // dropped. With 100.004 due and 100.00 paid, the 0.004 goes on the last row.
    if (gap >= Currency::fromRaw(100) || gap <= Currency::fromRaw(-100))
        gap = Currency();
    std::vector<ParcelaPagamento> linhas;
    linhas.reserve(std::size_t(n));
    for (int k = 1; k <= n; ++k) {
        ParcelaPagamento l;
        l.valor = parcela;
        if (k == 1)
            l.valor += sobra;
        if (k == n)
            l.valor += gap;
        l.vencimento = vencimentoParcela(p, k);
        l.nrparcela = QString::number(k) + QLatin1Char('/') + QString::number(n);
        l.cheque = p.primeiroCheque + k - 1;
        linhas.push_back(l);
    }
    return linhas;
}

void gravarParcelas(Connection& c, const Sessao& s, const LinhaParcelas& l, const std::vector<ParcelaPagamento>& p)
{
    const bool cheque = l.tipo == QLatin1String("CH");
    db::emTransacao(c, [&] {
        // The delete does not depend on p: an empty list without manter simply clears the kind's
        // rows.
        if (!l.manter)
            c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and tipopagamento=:tipo"),
                   {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("tipo"), l.tipo}});
        bool primeira = true;
        for (const ParcelaPagamento& r : p) {
            const bool encargos = primeira && l.comEncargos;
            const bool entrada = primeira && l.entrada;
            // Only the part after the slash is replaced: row "1/1" with parcelasTexto "3" is
            // stored as "1/3".
            const QString nrparcela =
                r.nrparcela.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') +
                (l.parcelasTexto.isEmpty() ? r.nrparcela.section(QLatin1Char('/'), 1) : l.parcelasTexto);
            // The column list and the value list are built side by side, so an optional column has
            // to be added to both, in the same order, together with its parameter.
            QString sql = QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,nome,codigocliente,valor,dataexe,data,"
                                         "vencimento,tipopagamento,operador,nrparcela");
            QString valores = QStringLiteral(" values (:ip,:filial,:nome,:codigo,:valor,current_date(),current_date(),"
                                             ":vencimento,:tipo,:operador,:nrparcela");
            Params params{{QStringLiteral("ip"), s.estacao},
                          {QStringLiteral("filial"), s.filial},
                          {QStringLiteral("nome"), l.nome},
                          {QStringLiteral("codigo"), l.codigoCliente},
                          {QStringLiteral("valor"), QVariant::fromValue(r.valor)},
                          {QStringLiteral("vencimento"), r.vencimento},
                          {QStringLiteral("tipo"), l.tipo},
                          {QStringLiteral("operador"), s.operador},
                          {QStringLiteral("nrparcela"), nrparcela}};
            if (encargos) {
                sql += QStringLiteral(",encargos,vrdesconto");
                valores += QStringLiteral(",:encargos,:desconto");
                params.push_back({QStringLiteral("encargos"), QVariant::fromValue(l.encargos)});
                params.push_back({QStringLiteral("desconto"), QVariant::fromValue(l.desconto)});
            }
            if (entrada) {
                sql += QStringLiteral(",historico");
                valores += QStringLiteral(",'Entrada'");
            }
            // The parameter :valor is bound once and fills both valor and valorcheque, so the two
            // columns agree on cheque rows.
            if (cheque) {
                sql += QStringLiteral(",valorcheque,banco,agencia,cheque,nomecheque,cpfcnpjch");
                valores += QStringLiteral(",:valor,:banco,:agencia,:cheque,:nomecheque,:cpfcnpj");
                params.push_back({QStringLiteral("banco"), l.banco});
                params.push_back({QStringLiteral("agencia"), l.agencia});
                params.push_back({QStringLiteral("cheque"), r.cheque});
                params.push_back({QStringLiteral("nomecheque"), l.nomeCheque});
                params.push_back({QStringLiteral("cpfcnpj"), l.cpfCnpj});
            }
            c.exec(sql + QLatin1Char(')') + valores + QLatin1Char(')'), params);
            primeira = false;
        }
    });
}

// The coalesce turns the null that sum gives over no rows into 0.
Currency somaLinhas(Connection& c, const QString& estacao, const QString& tipo)
{
    return c
        .select(QStringLiteral("select coalesce(sum(valor),0) as soma from caixas where enderecoip=:ip and "
                               "tipopagamento=:tipo"),
                {{QStringLiteral("ip"), estacao}, {QStringLiteral("tipo"), tipo}})
        .field(0, QStringLiteral("soma"))
        .asCurrency();
}

} // namespace pos
