/*
 * Turns the ledger lines of a scope's registers into printable cash movement rows, with one query
 * per group. The finished summary supplies the opening row, the register date and the first day
 * for withdrawals, so it must be calculated for the same scope beforehand. The rows go straight to
 * the movement through adicionar, and the order of the blocks is the order of the groups on paper.
 * Nothing is written to the database.
 */
#include "cash/MovimentoCaixa.h"

#include "platform/db/Connection.h"

namespace cash {

namespace movimento_caixa {

// Starts with " and " because it is appended to another condition. It keeps receipts out of the
// cash and cheque groups, as the receipt group further down lists them.
const QString naoRecebimento =
    QStringLiteral(" and dpfinanceiro not in ('Recebimento','Recebimento est','Recebimento s/j')");

// Puts condicao right after where and the scope's condition behind it, so condicao can't be empty
// and an or in it needs its own brackets. p arrives with the values condicao names, such as dept.
DataSet linhas(Connection& c, const EscopoCaixa& escopo, const QString& condicao, const QString& ordem, Params p = {})
{
    // Called before the select because the scope adds its values to p, which the query then needs.
    const QString cond = escopo.condicao(p);
    return c.select(QStringLiteral("select documento, data, vencimento, historico, nome, valor, Cartao, numeroCartao, "
                                   "ocorrencia from caixa where ") +
                        condicao + cond + (ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + ordem),
                    p);
}

} // namespace movimento_caixa

void montarMovimento(Connection& c, const EscopoCaixa& escopo, const ResumoCaixa& r, T_frmMovimentoDiarioCaixa& mov,
                     const QString& filtroDepartamento)
{
    using namespace movimento_caixa;
    // adicionar only appends, so a second run without clearing would double the rows.
    mov.Limpar();
    mov.adicionar({r.data,
                   {},
                   QStringLiteral("*"),
                   QStringLiteral("SALDO INICIAL"),
                   r.saldo,
                   {},
                   QStringLiteral("SALDO INICIAL"),
                   {}});
    if (r.Receitas > Currency())
        mov.adicionar({r.data,
                       {},
                       QStringLiteral("*"),
                       QStringLiteral("OUTRAS RECEITAS"),
                       r.Receitas,
                       {},
                       QStringLiteral("OUTRAS RECEITAS"),
                       {}});

    auto doc = [](const DataSet& d, int i) { return d.field(i, QStringLiteral("documento")).asString(); };
    auto txt = [](const DataSet& d, int i, const char* n) { return d.field(i, QLatin1String(n)).asString(); };
    auto val = [](const DataSet& d, int i) { return d.field(i, QStringLiteral("valor")).asCurrency(); };

    // Sorting by document puts the lines of one document next to each other, which
    // SomarPorDocumento needs: 30.00 and 20.00 in cash for one document become a single row of
    // 50.00. The department pattern narrows this group alone.
    DataSet dh = linhas(c, escopo, QStringLiteral("tipopagamento='DH' and dpfinanceiro like :dept") + naoRecebimento,
                        QStringLiteral("documento, data"), {{QStringLiteral("dept"), filtroDepartamento}});
    // adicionar cuts the joined text at 40 characters: a historico of 35 leaves room for the space
    // and 4 letters of the name.
    for (int i = 0; i < dh.recordCount(); ++i)
        mov.adicionar({r.data,
                       {},
                       doc(dh, i),
                       txt(dh, i, "historico") + QLatin1Char(' ') + txt(dh, i, "nome"),
                       val(dh, i),
                       {},
                       QStringLiteral("DINHEIRO"),
                       {}});
    DataSet ch = linhas(c, escopo, QStringLiteral("tipopagamento='CH'") + naoRecebimento, QStringLiteral("id"));
    for (int i = 0; i < ch.recordCount(); ++i)
        mov.adicionar({ch.field(i, QStringLiteral("data")).asDate(),
                       ch.field(i, QStringLiteral("vencimento")).asDate(),
                       doc(ch, i),
                       txt(ch, i, "nome"),
                       val(ch, i),
                       {},
                       QStringLiteral("CHEQUE"),
                       {}});
    DataSet ca =
        linhas(c, escopo, QStringLiteral("tipopagamento in ('CA','FN','FI')"), QStringLiteral("tipopagamento, id"));
    for (int i = 0; i < ca.recordCount(); ++i)
        mov.adicionar({ca.field(i, QStringLiteral("data")).asDate(),
                       ca.field(i, QStringLiteral("vencimento")).asDate(),
                       doc(ca, i),
                       txt(ca, i, "Cartao") + QStringLiteral(" - ") + txt(ca, i, "numeroCartao"),
                       val(ca, i),
                       {},
                       QStringLiteral("CARTAO"),
                       {}});
    DataSet cr = linhas(c, escopo, QStringLiteral("tipopagamento='CR'"), QStringLiteral("nome, vencimento"));
    for (int i = 0; i < cr.recordCount(); ++i)
        mov.adicionar(
            {r.data, {}, doc(cr, i), txt(cr, i, "nome"), val(cr, i), {}, QStringLiteral("VENDA DE CREDIARIO"), {}});
    DataSet rc =
        linhas(c, escopo, QStringLiteral("tipopagamento not in ('RN','DV','PD') and dpfinanceiro like 'Receb%'"),
               QStringLiteral("nome, data"));
    for (int i = 0; i < rc.recordCount(); ++i)
        mov.adicionar({r.data,
                       {},
                       doc(rc, i),
                       txt(rc, i, "nome"),
                       val(rc, i),
                       {},
                       QStringLiteral("RECEBIMENTO DE CREDIARIO"),
                       {}});

    // The register's withdrawals still open.
    if (r.dataInicial.isValid()) {
        // calcularResumo leaves the first day invalid when the scope has no ledger row; then no
        // withdrawals are listed.
        Params p{{QStringLiteral("inicio"), r.dataInicial}};
        // These are the conditions calcularResumo sums into r.sangria, so a change here must be
        // made there too, or the rows and the total no longer agree.
        const QString cond = escopo.condicao(p, QStringLiteral("id"));
        DataSet s =
            c.select(QStringLiteral("select id_inc, data, historico, valor from movdespesas where sangria='S' and "
                                    "encerrado<>'S' and data>=:inicio") +
                         cond + QStringLiteral(" order by id_inc"),
                     p);
        // The amount goes to Saida, and the group name is the one SomarPorDocumento tests to keep
        // these rows unmerged.
        for (int i = 0; i < s.recordCount(); ++i)
            mov.adicionar({s.field(i, QStringLiteral("data")).asDate(),
                           {},
                           s.field(i, QStringLiteral("id_inc")).asString(),
                           txt(s, i, "historico"),
                           {},
                           val(s, i),
                           QStringLiteral("DESPESA GERAL"),
                           QStringLiteral("S")});
    }

    DataSet df = linhas(c, escopo, QStringLiteral("dpfinanceiro='Diferenca'"), QStringLiteral("nome, data"));
    for (int i = 0; i < df.recordCount(); ++i) {
        // The sign picks the column and is kept: 5.00 goes to Entrada, while -5.00 goes to Saida
        // as -5.00.
        const Currency v = val(df, i);
        if (v.isZero())
            continue;
        mov.adicionar({r.data,
                       {},
                       QStringLiteral("*"),
                       txt(df, i, "ocorrencia"),
                       v > Currency() ? v : Currency(),
                       v < Currency() ? v : Currency(),
                       QStringLiteral("DIFERENCA"),
                       {}});
    }
}

} // namespace cash
