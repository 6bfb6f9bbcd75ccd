/*
 * Adds up the caixassoma rows of a date range and derives the cash and credit-sale balances from
 * the sums. The column table drives both halves of the main query, building its sums and then
 * storing the results, so the two cannot drift apart. The branch and operator condition is built
 * once with its parameters and used again for the opening hours and the sales total. The balances
 * come last because they are computed from fields filled before them.
 */
#include "cash/TotaisPeriodo.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <utility>

namespace cash {

namespace totaisperiodo {

// True when the text sets no filter: blank, or the given word in any case, so " TODAS " counts as
// "Todas".
bool todas(const QString& texto, const char* palavra)
{
    return texto.trimmed().isEmpty() || texto.trimmed().compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

// Each condition is appended together with its parameter, so the returned text and p must be used
// as a pair.
QString filtros(const FiltroPeriodo& f, Params& p)
{
    QString sql;
    if (!todas(f.filial, "Todas")) {
        sql += QStringLiteral(" and codigofilial like :filial");
        // Only the first 5 characters are compared, so a text such as "00001 - Centro" becomes the
        // pattern "00001%".
        p.emplace_back(QStringLiteral("filial"), f.filial.left(5) + QLatin1Char('%'));
    }
    if (!todas(f.operador, "Todos")) {
        sql += QStringLiteral(" and operador like :operador");
        // This too is a prefix match: "CX1" also takes the rows of "CX10".
        p.emplace_back(QStringLiteral("operador"), f.operador.trimmed() + QLatin1Char('%'));
    }
    return sql;
}

// The caixassoma column behind each accumulator.
const std::pair<const char*, Currency TotaisPeriodo::*> colunas[] = {
    {"dinheiro", &TotaisPeriodo::Dinheiro},
    {"entradadh", &TotaisPeriodo::EntradaDh},
    {"entradach", &TotaisPeriodo::EntradaCh},
    {"entradaca", &TotaisPeriodo::EntradaCa},
    {"entradafi", &TotaisPeriodo::EntradaFI},
    {"entradati", &TotaisPeriodo::entradati},
    {"cheque", &TotaisPeriodo::Cheque},
    {"chequepre", &TotaisPeriodo::Chequepre},
    {"chequefi", &TotaisPeriodo::ChequeFi},
    {"chequefipre", &TotaisPeriodo::ChequepreFi},
    {"cartao", &TotaisPeriodo::cartao},
    {"financiamento", &TotaisPeriodo::agentefi},
    {"financeira", &TotaisPeriodo::financiamento},
    {"ticket", &TotaisPeriodo::ticket},
    {"recebimento", &TotaisPeriodo::recebimento},
    {"recebimentodh", &TotaisPeriodo::RecebimentoDH},
    {"recebimentoch", &TotaisPeriodo::RecebimentoCh},
    {"recebimentoca", &TotaisPeriodo::RecebimentoCa},
    {"recebimentobl", &TotaisPeriodo::RecebimentoBl},
    {"recebimentodc", &TotaisPeriodo::Recebimentodc},
    {"recebimentoAV", &TotaisPeriodo::recebimentoAV},
    {"encargosrecebidos", &TotaisPeriodo::encargosrecebidos},
    {"crediario", &TotaisPeriodo::CrediarioVenda},
    {"crediariocr", &TotaisPeriodo::crediario},
    {"crediarioservicosCR", &TotaisPeriodo::CrediarioServicos},
    {"emprestimoDH", &TotaisPeriodo::EmprestimoDH},
    {"emprestimoCH", &TotaisPeriodo::EmprestimoCH},
    {"trocaCH", &TotaisPeriodo::TrocaCH},
    {"compraTI", &TotaisPeriodo::CompraTI},
    {"encargos", &TotaisPeriodo::encargos},
    {"sangria", &TotaisPeriodo::sangria},
    {"diferenca", &TotaisPeriodo::diferenca},
    {"receitas", &TotaisPeriodo::Receitas},
    {"custos", &TotaisPeriodo::CustosVenda},
    {"juros", &TotaisPeriodo::ReceitaJuros},
    {"jurosrecch", &TotaisPeriodo::JurosRecCh},
    {"jurosrecca", &TotaisPeriodo::JurosRecCA},
    {"devolucao", &TotaisPeriodo::Devolucao},
    {"devolucaocr", &TotaisPeriodo::Devolucaocr},
    {"devolucaoprd", &TotaisPeriodo::Devolucaoprd},
    {"renegociacao", &TotaisPeriodo::Renegociacao},
    {"jurosrenegociacao", &TotaisPeriodo::JurosRenegoc},
    {"descontocapitalrn", &TotaisPeriodo::DescontoCapRN},
    {"perdao", &TotaisPeriodo::Perdao},
    {"jurosperdao", &TotaisPeriodo::Jurosperdao},
    {"descontovenda", &TotaisPeriodo::DescontoVenda},
    {"descontoreceb", &TotaisPeriodo::DescontoReceb},
    {"descontorecebjuros", &TotaisPeriodo::DescontoRecebJuros},
};

} // namespace totaisperiodo

// A period without rows gives zeros, not an error.
TotaisPeriodo somarPeriodo(Connection& conexao, const FiltroPeriodo& filtro)
{
    using namespace totaisperiodo;
    TotaisPeriodo t;
    // Open registers: any ledger line of the period (and branch); no operator filter.
    Params pa{{QStringLiteral("di"), filtro.dataInicial}, {QStringLiteral("df"), filtro.dataFinal}};
    // The branch is matched exactly here and by prefix in the other queries, which is why this
    // query has its own condition and parameters.
    QString condAbertos;
    if (!filtro.filial.trimmed().isEmpty() &&
        filtro.filial.trimmed().compare(QLatin1String("Todas"), Qt::CaseInsensitive) != 0) {
        condAbertos = QStringLiteral(" and codigofilial = :filial");
        pa.emplace_back(QStringLiteral("filial"), filtro.filial.left(5));
    }
    // True when the period has no ledger line at all, so a period that never had a movement also
    // counts as closed. One row is enough to decide, hence the limit.
    t.caixasencerrados = conexao
                             .select(QStringLiteral("select 1 from caixa where data between :di and :df") +
                                         condAbertos + QStringLiteral(" limit 1"),
                                     pa)
                             .isEmpty();

    Params p{{QStringLiteral("di"), filtro.dataInicial}, {QStringLiteral("df"), filtro.dataFinal}};
    const QString cond = filtros(filtro, p);
    // The opening balance and supplies are taken from the first day only: daily balances of 100,
    // 120 and 90 give 100, where a plain sum would give 310. Without a row on that day both are 0.
    QStringList somas{QStringLiteral("coalesce(sum(case when data = :di then saldo else 0 end),0) saldo"),
                      QStringLiteral("coalesce(sum(case when data = :di then suprimento else 0 end),0) suprimento"),
                      QStringLiteral("coalesce(sum(qtdcupons),0) qtdcupons")};
    // Each sum keeps its column's name as alias, because the loop after the query reads it back
    // under that name. A new total needs only an entry in colunas and its field.
    for (const auto& [coluna, campo] : colunas)
        somas << QStringLiteral("coalesce(sum(`%1`),0) `%1`").arg(QLatin1String(coluna));
    // Sums without a group by return exactly one row even when nothing matches, so the fields are
    // read without testing for an empty result.
    const DataSet s = conexao.select(QStringLiteral("select ") + somas.join(QStringLiteral(", ")) +
                                         QStringLiteral(" from caixassoma where data between :di and :df") + cond,
                                     p);
    t.saldoInicial = s.field(QStringLiteral("saldo")).asCurrency();
    t.suprimento = s.field(QStringLiteral("suprimento")).asCurrency();
    t.qtdcupons = int(s.field(QStringLiteral("qtdcupons")).asInteger());
    for (const auto& [coluna, campo] : colunas)
        t.*campo = s.field(QLatin1String(coluna)).asCurrency();

    // Both hours come from one row, the earliest by date and then by inc, even when the period
    // covers several days.
    if (!filtro.operador.trimmed().isEmpty()) {
        const DataSet primeiro = conexao.select(
            QStringLiteral(
                "select time_format(horaabertura, '%H:%i:%s') abertura, time_format(horafechamento, '%H:%i:%s')"
                " fechamento from caixassoma where data between :di and :df") +
                cond + QStringLiteral(" order by data, inc limit 1"),
            p);
        if (!primeiro.isEmpty()) {
            t.abertura = primeiro.field(QStringLiteral("abertura")).asString();
            t.fechamento = primeiro.field(QStringLiteral("fechamento")).asString();
        }
    }

    // Cancelled sales are left out, and each row counts net of its share of the discount and with
    // its share of the charges: 100 - 5 + 2 = 97. When not requested, ReceitaVenda keeps its
    // initial value; the balances below do not use it.
    if (filtro.somarVendas)
        t.ReceitaVenda =
            conexao
            .select(QStringLiteral("select coalesce(sum(total - ratdesc + rateioencargos),0) totalcupom"
                                   " from vendaarquivo where data between :di and :df and cancelado = 'N'") +
                        cond,
                    p)
            .field(QStringLiteral("totalcupom"))
            .asCurrency();

    // Receipts by slip or deposit are taken out of the receipts: 300 received, with 50 by slip and
    // 20 by deposit, add 230. Neither suprimento nor financiamento is added.
    t.creditos = t.saldoInicial + t.Dinheiro + t.Cheque + t.ChequeFi + t.ChequepreFi + t.Chequepre + t.EmprestimoCH +
                 t.TrocaCH + t.cartao + t.agentefi + t.ticket + (t.recebimento - t.RecebimentoBl - t.Recebimentodc) +
                 t.Receitas;
    t.Debitos = t.sangria;
    // diferenca carries its own sign: credits of 1000, withdrawals of 200 and a shortage of -5
    // give 795.
    t.saldoCaixa = t.creditos - t.Debitos + t.diferenca;
    t.creditoscr = t.CrediarioVenda + t.crediario + t.JurosRenegoc + t.CrediarioServicos;
    // Interest is taken out of the receipts, except the cheque and card interest, which is added
    // back; discounts and the forgiven principal also reduce the debt. Receipts of 300 with
    // interest of 30, of which 5 by cheque and 3 by card, a discount of 10 and 20 forgiven
    // including 4 of interest give 300 - 30 + 5 + 3 + 10 + 16 = 304.
    t.Debitoscr =
        t.recebimento - t.ReceitaJuros + t.JurosRecCh + t.JurosRecCA + t.DescontoReceb + (t.Perdao - t.Jurosperdao);
    return t;
}

} // namespace cash
