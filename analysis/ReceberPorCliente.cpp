/*
 * Reads the open instalments (valoratual above zero) joined to their customers, as a list or as
 * overall sums. The list and the totals append the same filter conditions to the same from clause,
 * so under one filter they cover the same instalments. The condition text and its bound values
 * grow together in one Condicoes object, and both must reach select. The amount expressions are
 * shared as well, which keeps a customer's sums equal to the sum of that customer's detailed rows.
 */
#include "analysis/ReceberPorCliente.h"

#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"

namespace gerencial {

namespace {

// The amounts of one instalment; an interest the refresh left empty counts as none.
const char* const capital = "c.valoratual - c.jurosacumulado";
// With valoratual 110, jurosacumulado 10, vrjuros 5 and encargos 20, capital is 100, juros 15,
// total 115 and investido 80; capital plus juros gives total.
const char* const juros = "ifnull(c.vrjuros, 0) + c.jurosacumulado";
// Without the ifnull, an instalment with a null vrjuros would give a null total and drop out of
// the sum, while its capital still counted.
const char* const total = "ifnull(c.vrjuros, 0) + c.valoratual";
const char* const investido = "c.valoratual - c.jurosacumulado - c.encargos";

// Turns the filter into conditions and their values; a field left empty adds nothing. Whatever
// condition names a placeholder must push its value in the same branch, or text and parameters no
// longer match.
Condicoes condicoes(const FiltroReceberCliente& f)
{
    Condicoes w;
    if (!f.area.isEmpty())
        w.igual(QStringLiteral("cli.codarea"), QStringLiteral("area"), f.area);
    if (!f.situacao.isEmpty()) {
        // In SQL a null situacao satisfies neither = nor <>, so a customer without one is left out
        // by both forms.
        if (f.excetoSituacao) {
            w.livre(QStringLiteral("cli.situacao <> :situacao"));
            w.valores.push_back({QStringLiteral("situacao"), f.situacao});
        } else {
            w.igual(QStringLiteral("cli.situacao"), QStringLiteral("situacao"), f.situacao);
        }
    }
    if (!f.classe.isEmpty())
        w.igual(QStringLiteral("c.classe"), QStringLiteral("classe"), f.classe);
    if (!f.cidade.isEmpty())
        w.igual(QStringLiteral("cli.cidade"), QStringLiteral("cidade"), f.cidade);
    if (!f.vendedor.isEmpty())
        w.igual(QStringLiteral("c.vendedor"), QStringLiteral("vendedor"), f.vendedor);
    if (!f.operador.isEmpty())
        w.igual(QStringLiteral("c.usuario"), QStringLiteral("operador"), f.operador);
    // A customer without a do-not-charge-before date is no pre-dated customer.
    if (!f.preDatados)
        w.livre(QStringLiteral("(cli.datacobranca is null or cli.datacobranca <= current_date)"));
    if (!f.cobrador.isEmpty())
        w.igual(QStringLiteral("c.cobrador"), QStringLiteral("cobrador"), f.cobrador);
    if (!f.setor.isEmpty() && f.setor != QLatin1String("Todos"))
        w.igual(QStringLiteral("c.dpfinanceiro"), QStringLiteral("setor"), f.setor);
    // Overdue needs both a due date before f.hoje and at least f.diasAtraso in the stored
    // diasdecorrido, so the result depends on that column being up to date.
    if (f.tipo == TipoReceber::Atrasado) {
        w.livre(QStringLiteral("c.vencimento < :hoje and c.diasdecorrido >= :dias"));
        w.valores.push_back({QStringLiteral("hoje"), f.hoje});
        w.valores.push_back({QStringLiteral("dias"), f.diasAtraso});
    }
    if (f.boleto)
        w.livre(QStringLiteral("c.tipopagamento = 'BL'"));
    if (f.spc)
        w.livre(QStringLiteral("c.spc = 'S'"));
    // Both ends of the period are included. For a type that is neither Periodo nor Atrasado, no
    // restriction on dates is added here.
    if (f.tipo == TipoReceber::Periodo) {
        w.livre(f.porEmissao ? QStringLiteral("c.datacompra between :inicio and :fim")
                             : QStringLiteral("c.vencimento between :inicio and :fim"));
        w.valores.push_back({QStringLiteral("inicio"), f.inicio});
        w.valores.push_back({QStringLiteral("fim"), f.fim});
    }
    if (!f.filial.isEmpty() && f.filial != QLatin1String("Todas"))
        w.igual(QStringLiteral("c.codigofilial"), QStringLiteral("filial"), f.filial);
    return w;
}

// The text ends inside its where clause, so further conditions can follow directly; the fixed
// first condition means there is a where even with no filter set.
QString de()
{
    return QStringLiteral(" from crmovclientes c join clientes cli on cli.Codigo = c.codigo where c.valoratual > 0");
}

QString somas()
{
    return QStringLiteral("sum(%1) as capital, sum(%2) as capitalinvestido, sum(c.encargos) as encargos,"
                          " sum(%3) as juros, sum(%4) as total")
        .arg(QLatin1String(capital), QLatin1String(investido), QLatin1String(juros), QLatin1String(total));
}

} // namespace

// Gives one row per customer, or one per instalment when detalhado is set. maioresDevedores acts
// on the grouped list only, and rota on the detailed one only.
DataSet receberPorCliente(Connection& c, const FiltroReceberCliente& f)
{
    const Condicoes w = condicoes(f);
    if (!f.detalhado) {
        const QString ordem = f.maioresDevedores > 0
                                  ? QStringLiteral(" order by total desc, cli.Nome, cli.Codigo limit :limite")
                                  : QStringLiteral(" order by cli.Nome, cli.Codigo");
        // The limit is bound only when the text contains :limite, so the shared values are copied
        // first and extended here. Name and code after the total settle which of two equal debtors
        // falls within the limit.
        Params v = w.valores;
        if (f.maioresDevedores > 0)
            v.push_back({QStringLiteral("limite"), f.maioresDevedores});
        return c.select(QStringLiteral("select cli.Codigo as codigo, cli.Nome as nome, ") + somas() + de() + w.sql +
                            QStringLiteral(" group by cli.Codigo") + ordem,
                        v);
    }
    // One row per instalment (the row's own key), so no grouping is needed.
    const QString colunas =
        QStringLiteral(
            "select cli.Codigo as codigo, cli.Nome as nome, %1 as capital, %2 as capitalinvestido, c.encargos,"
            " %3 as juros, %4 as total, c.valoratual, c.valor, ifnull(c.valorcorrigido, c.valoratual) as"
            " valorcorrigido, c.documento, c.datacompra, c.vencimento, c.diasdecorrido, c.vendedor, cli.apelido,"
            " cli.endereco, cli.numero, cli.cidade, cli.bairro, cli.cep, cli.situacao, cli.cpf, cli.telefone,"
            " cli.telefone2, cli.celular")
            .arg(QLatin1String(capital), QLatin1String(investido), QLatin1String(juros), QLatin1String(total));
    // The route order follows the address so that neighbouring customers come together. Both
    // orders keep a customer's instalments by due date, and c.inc fixes the order of those due on
    // one day.
    const QString ordem =
        f.rota ? QStringLiteral(" order by cli.estado, cli.cidade, cli.sequenciarota, cli.endereco, cli.numero,"
                                " cli.Codigo, c.vencimento, c.inc")
               : QStringLiteral(" order by cli.Nome, cli.Codigo, c.vencimento, c.inc");
    return c.select(colunas + de() + w.sql + ordem, w.valores);
}

// Sums over the filtered instalments, ignoring detalhado, rota and maioresDevedores: with a list
// limited to the 10 largest debtors, these totals still cover all the matching customers.
TotaisReceber totaisReceber(Connection& c, const FiltroReceberCliente& f)
{
    const Condicoes w = condicoes(f);
    const DataSet d = c.select(QStringLiteral("select ifnull(sum(%1), 0) as capital, ifnull(sum(%2), 0) as juros,"
                                              " count(*) as parcelas")
                                       .arg(QLatin1String(capital), QLatin1String(juros)) +
                                   de() + w.sql,
                               w.valores);
    // An aggregate without group by returns one row even when nothing matches, so row 0 can be
    // read; the ifnull turns the null sums of that case into zero.
    TotaisReceber t;
    t.capital = d.field(0, QStringLiteral("capital")).asCurrency();
    t.juros = d.field(0, QStringLiteral("juros")).asCurrency();
    t.parcelas = d.field(0, QStringLiteral("parcelas")).asInteger();
    return t;
}

} // namespace gerencial
