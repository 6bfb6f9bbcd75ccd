/*
 * Builds one select over movdespesas or movreceitas from a report filter. The period is always
 * present, the general or individual branch adds its own conditions, and the same where clause and
 * parameters then serve either the analytic or the synthetic form. Table and column names come
 * from fixed texts, while filter values travel as bound parameters.
 */
#include "payables/RelatorioContas.h"

#include "platform/db/Connection.h"

namespace payables {

DataSet dadosRelatorio(Connection& c, const FiltroRelatorio& f)
{
    const bool despesas = f.origem == OrigemRelatorio::Despesas;
    const QString tabela = despesas ? QStringLiteral("movdespesas") : QStringLiteral("movreceitas");
    // Revenue has no fixed part here, so the constant 0 keeps the fixa column present for both
    // origins.
    const QString fixa = despesas ? QStringLiteral("case when tipodespesa = 'F' then valor else 0 end")
                                  : QStringLiteral("0");
    QString onde = f.dataFiscal ? QStringLiteral(" where datafiscal between :i and :fim")
                                : QStringLiteral(" where data between :i and :fim");
    Params p{{QStringLiteral("i"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    if (f.geral) {
        if (!f.tipoContas.isEmpty()) {
            onde += despesas ? QStringLiteral(" and despesa = :k") : QStringLiteral(" and receita = :k");
            p.push_back({QStringLiteral("k"), f.tipoContas.left(1)});
        }
        if (despesas && !f.tipoDespesa.isEmpty()) {
            onde += QStringLiteral(" and tipodespesa = :t");
            p.push_back({QStringLiteral("t"), f.tipoDespesa.left(1)});
        }
    } else {
        // The individual report ignores tipoContas and tipoDespesa. It needs conta, since an empty
        // code would match only postings with an empty account.
        onde += QStringLiteral(" and conta = :c");
        p.push_back({QStringLiteral("c"), f.conta.left(5)});
        const QString sub = f.subconta.trimmed();
        if (!sub.isEmpty() && sub != QLatin1String("Todas")) {
            onde += QStringLiteral(" and subconta = :s");
            p.push_back({QStringLiteral("s"), sub.left(5)});
        }
        if (!despesas) {
            onde += QStringLiteral(" and grupo = :g");
            p.push_back({QStringLiteral("g"), f.grupo});
        }
    }
    const QString filial = f.filial.trimmed();
    if (!filial.isEmpty() && filial != QLatin1String("Todas")) {
        onde += QStringLiteral(" and codigofilial = :fil");
        p.push_back({QStringLiteral("fil"), filial.left(5)});
    }
    if (f.analitico)
        return c.select(QStringLiteral("select id_inc, conta, descricaoconta, subconta, descricaosubconta, data,"
                                       " datafiscal, valor, historico, ") +
                            fixa + QStringLiteral(" as fixa from ") + tabela + onde +
                            QStringLiteral(" order by conta, subconta, data, id_inc"),
                        p);
    // min picks one description per group, so an account whose text varies between postings still
    // makes a single row. Expenses of 100 with type F and 50 with type V in one sub-account give
    // valor 150 and fixa 100.
    return c.select(QStringLiteral("select conta, subconta, min(descricaoconta) as descricaoconta,"
                                   " min(descricaosubconta) as descricaosubconta, sum(valor) as valor, sum(") +
                        fixa + QStringLiteral(") as fixa from ") + tabela + onde +
                        QStringLiteral(" group by conta, subconta order by conta, subconta"),
                    p);
}

} // namespace payables
