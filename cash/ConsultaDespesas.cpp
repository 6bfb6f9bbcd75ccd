/*
 * Builds and runs the SQL over movdespesas and fills the boxes that filter it. A filter becomes
 * one condition text with its bound values, used once for the rows and once for their sum, so both
 * must keep reading the same conditions. Rows already fetched can be passed on to the daily
 * movement printout without another query. The two updates find a posting by its id_inc and report
 * through the affected row count whether they took effect. No function here opens a transaction or
 * keeps state between calls, apart from the constant column list.
 */
#include "cash/ConsultaDespesas.h"

#include "cash/MovimentoDiario.h"
#include "platform/db/Connection.h"

namespace cash {

// This list is also what listarDespesas checks a sort column against, so a name added here becomes
// sortable and must be a real column of movdespesas.
const QStringList& colunasDespesas()
{
    static const QStringList l = {QStringLiteral("conta"),
                                  QStringLiteral("descricaoconta"),
                                  QStringLiteral("subconta"),
                                  QStringLiteral("descricaosubconta"),
                                  QStringLiteral("data"),
                                  QStringLiteral("datafiscal"),
                                  QStringLiteral("valor"),
                                  QStringLiteral("operador"),
                                  QStringLiteral("codigofilial"),
                                  QStringLiteral("historico"),
                                  QStringLiteral("sangria"),
                                  QStringLiteral("id_inc"),
                                  QStringLiteral("id")};
    return l;
}

namespace consulta_despesas {

// For use with "like": a blank filter becomes "%", which matches any text but not NULL. A % or _
// inside the given value also works as a wildcard.
QString ouTodos(const QString& v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("%") : v.trimmed();
}

// Conditions 1 to 7 of the list, which the total shares.
QString condicoes(const FiltroDespesas& f, Params& p)
{
    QString w = f.dataFiscal ? QStringLiteral(" where datafiscal between :ini and :fim")
                             : QStringLiteral(" where data between :ini and :fim");
    p.push_back({QStringLiteral("ini"), f.inicio});
    p.push_back({QStringLiteral("fim"), f.final});
    w += QStringLiteral(" and operador like :op");
    p.push_back({QStringLiteral("op"), ouTodos(f.operador)});
    // A blank branch adds no condition at all, so rows of every branch come back. A given code is
    // trimmed and cut to five characters before it is compared.
    if (!f.filial.trimmed().isEmpty()) {
        w += QStringLiteral(" and codigofilial = :fil");
        p.push_back({QStringLiteral("fil"), f.filial.trimmed().left(5)});
    }
    if (!f.contaEscolhida.trimmed().isEmpty()) {
        w += QStringLiteral(" and conta like :ce");
        p.push_back({QStringLiteral("ce"), f.contaEscolhida.trimmed().left(5)});
    }
    if (!f.subcontaEscolhida.trimmed().isEmpty()) {
        w += QStringLiteral(" and subconta = :se");
        p.push_back({QStringLiteral("se"), f.subcontaEscolhida.trimmed().left(5)});
    }
    // These preset codes apply on top of the chosen account and sub-account above. When both are
    // given a row must satisfy both, so a preset "101" with a chosen "202" finds nothing.
    w += QStringLiteral(" and conta like :cp and subconta like :sp and sangria like :sg");
    p.push_back({QStringLiteral("cp"), ouTodos(f.conta)});
    p.push_back({QStringLiteral("sp"), ouTodos(f.subconta)});
    // The appended wildcard makes this a prefix match: "S" becomes "S%", while the default "%"
    // becomes "%%" and matches any non-null mark.
    p.push_back({QStringLiteral("sg"), f.sangria + QLatin1Char('%')});
    return w;
}

} // namespace consulta_despesas

ListaDespesas listarDespesas(Connection& c, const FiltroDespesas& f)
{
    ListaDespesas r;
    Params p;
    QString sql = QStringLiteral("select * from movdespesas") + consulta_despesas::condicoes(f, p);
    Params pt = p;
    // The upper bound alone switches the range on: valor1 = 50 with valor2 = 0 filters nothing,
    // and valor1 = 0 with valor2 = 50 keeps 0 to 50.
    if (f.valor2 != Currency()) {
        sql += QStringLiteral(" and valor between :v1 and :v2");
        p.push_back({QStringLiteral("v1"), f.valor1.toSql()});
        p.push_back({QStringLiteral("v2"), f.valor2.toSql()});
    }
    // A column name cannot be a bound value, so it is pasted into the SQL only after an exact,
    // case-sensitive match in the list. Any other text, the empty one included, falls back to
    // id_inc.
    const QString ordem = colunasDespesas().contains(f.ordem) ? f.ordem : QStringLiteral("id_inc");
    // The posting number breaks ties, so rows with equal sort values keep a stable order.
    sql += QStringLiteral(" order by ") + ordem +
           (ordem == QLatin1String("id_inc") ? QString() : QStringLiteral(", id_inc"));
    r.linhas = c.select(sql, p);
    // The sum gets its own parameters, without v1 and v2, because its text does not name them. For
    // postings of 10, 50 and 200 and a range of 40 to 100, the list shows 50 and the total is 260.
    Params pTotal;
    const QString w = consulta_despesas::condicoes(f, pTotal);
    // coalesce turns the NULL that sum gives over no rows into 0.
    r.total = Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from movdespesas") + w, pTotal).toString());
    return r;
}

// Needs the columns despesa, subconta, descricaosubconta and valor in the rows. Each printed row
// carries the caller's date, not the posting's own, and the amount goes in as an outflow.
void adicionarAoMovimento(T_frmMovimentoDiarioCaixa& movimento, const DataSet& d, const QDate& data)
{
    for (int i = 0; i < d.recordCount(); ++i) {
        if (d.field(i, QStringLiteral("despesa")).asString() != QLatin1String("S"))
            continue;
        Matriz m;
        m.Data = data;
        // Sub-account "12" described as "Energia" prints as "12-Energia"; the 40-character limit
        // covers code, hyphen and description together.
        m.Historico = (d.field(i, QStringLiteral("subconta")).asString() + QLatin1Char('-') +
                       d.field(i, QStringLiteral("descricaosubconta")).asString())
                          .left(40);
        m.Saida = d.field(i, QStringLiteral("valor")).asCurrency();
        m.Origem = QStringLiteral("DESPESA GERAL");
        m.Despesa = d.field(i, QStringLiteral("despesa")).asString();
        movimento.adicionar(m);
    }
}

bool alterarContaDespesa(Connection& c, qint64 idInc, const QString& conta, const QString& descricaoConta,
                         const QString& subconta, const QString& descricaoSubconta, const QString& historico,
                         const QString& filial)
{
    // The despesa mark is looked up in the same statement from the target sub-account in the given
    // branch. When that pair does not exist there, the subselect gives NULL and coalesce keeps the
    // posting's present mark, though the accounts still change.
    return c.exec(QStringLiteral("update movdespesas set conta = :c, subconta = :s, descricaoconta = :dc,"
                                 " descricaosubconta = :ds, historico = :h, despesa = coalesce((select despesa"
                                 " from despesasub where idconta = :c and idsubconta = :s and codigofilial = :f"
                                 " limit 1), despesa) where id_inc = :n"),
                  {{QStringLiteral("c"), conta},
                   {QStringLiteral("s"), subconta},
                   {QStringLiteral("dc"), descricaoConta.left(40)},
                   {QStringLiteral("ds"), descricaoSubconta.left(40)},
                   {QStringLiteral("h"), historico.left(70)},
                   {QStringLiteral("f"), filial},
                   {QStringLiteral("n"), idInc}}) > 0;
}

bool marcarCaixaAdministrativo(Connection& c, qint64 idInc, const QString& operador, bool marcar)
{
    // The test for a blank mark sits inside the update, so when two operators try at once only one
    // changes the row. A second marking by the same operator also returns false.
    if (marcar)
        return c.exec(QStringLiteral("update movdespesas set OpCxAdm = :op where id_inc = :n and trim(OpCxAdm) = ''"),
                      {{QStringLiteral("op"), operador}, {QStringLiteral("n"), idInc}}) > 0;
    // Only the operator who holds the mark can clear it. The blank written here is what the trim
    // test above accepts as free.
    return c.exec(QStringLiteral("update movdespesas set OpCxAdm = ' ' where id_inc = :n and OpCxAdm = :op"),
                  {{QStringLiteral("op"), operador}, {QStringLiteral("n"), idInc}}) > 0;
}

QStringList codigosFiliais(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select codigofilial from filiais order by codigofilial"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString();
    return l;
}

QStringList operadoresDasFiliais(Connection& c, const QString& filial)
{
    // An operator name found on several rows of senhas is listed once.
    const DataSet d =
        c.select(QStringLiteral("select distinct operador from senhas where codigofilial like :f order by operador"),
                 {{QStringLiteral("f"), filial.isEmpty() ? QStringLiteral("%") : filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("operador")).asString();
    return l;
}

DataSet contasParaFiltro(Connection& c, const QString& filial)
{
    // Across branches the same code may carry different descriptions; grouping by code keeps one
    // row and min takes the first description in sort order.
    if (filial.isEmpty())
        return c.select(
            QStringLiteral("select conta, min(descricao) descricao from despesas group by conta order by conta"));
    return c.select(QStringLiteral("select conta, descricao from despesas where codigofilial = :f order by conta"),
                    {{QStringLiteral("f"), filial}});
}

DataSet subcontasParaFiltro(Connection& c, const QString& conta, const QString& filial)
{
    // The account still limits the list when the branch is empty, since sub-account codes are
    // looked up within their account.
    if (filial.isEmpty())
        return c.select(QStringLiteral("select idsubconta, min(descricao) descricao from despesasub"
                                       " where idconta = :c group by idsubconta order by idsubconta"),
                        {{QStringLiteral("c"), conta}});
    return c.select(QStringLiteral("select idsubconta, descricao from despesasub where"
                                   " idconta = :c and codigofilial = :f order by idsubconta"),
                    {{QStringLiteral("c"), conta}, {QStringLiteral("f"), filial}});
}

DataSet contasPorDescricao(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select conta, descricao from despesas where codigofilial = :f order by descricao"),
                    {{QStringLiteral("f"), filial}});
}

DataSet contaDaFilial(Connection& c, const QString& filial, const QString& conta)
{
    return c.select(
        QStringLiteral("select conta, descricao from despesas where codigofilial = :f and conta = :c limit 1"),
        {{QStringLiteral("f"), filial}, {QStringLiteral("c"), conta}});
}

// The sub-account is matched on branch, account and code together; no match gives an empty set.
DataSet subcontaDaFilial(Connection& c, const QString& filial, const QString& conta, const QString& subconta)
{
    return c.select(
        QStringLiteral("select idsubconta, descricao, despesa from despesasub where codigofilial = :f and idconta = :c"
                       " and idsubconta = :s limit 1"),
        {{QStringLiteral("f"), filial}, {QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}});
}

} // namespace cash
