/*
 * Turns the report's selection into SQL text plus bound values and runs it over sale items or over
 * losses. A Consulta is filled step by step: table, a first clause that opens with "where", then
 * one " and ..." clause per active filter, so the where clause has to stay first. The same
 * Consulta serves the period totals and the detail rows, which differ in head and tail but share
 * clauses and values. The grouping step may set recusa instead of a clause; the functions that run
 * statements do not look at it, so callers test it first. Losses are deducted last, from totals
 * already computed.
 */
#include "sales_reports/VendasProdutos.h"

#include "core/SqlHeads.h"

namespace vendasprodutos {

namespace {

// Compared with case and in full, so these must stay equal to the defaults in Filtro; any other
// text becomes a filter value.
const QString todos = QStringLiteral("Todos");
const QString todas = QStringLiteral("Todas");

// Adds one clause and its value.
void filtro(Consulta& q, const QString& clausula, const QString& nome, const QVariant& valor)
{
    // Clause and value are added together so that no placeholder is left without its value; the
    // name is the placeholder without its colon.
    q.clausulas << clausula;
    q.valores.push_back({nome, valor});
}

// The clauses the sales and the losses statements share: returns, supplier, manufacturer, situation,
// branch, product, operator; below and above cost; group and section with their messages; the
// open-day scope. `itens` tells the sales statement (whose rows carry the workstation key) apart.
void filtrosComuns(const Filtro& f, Consulta& q, bool itens, bool vendedor)
{
    // Returns carry a negative quantity. Left in, they reduce the sums by themselves; when they
    // are not to be deducted, only positive quantities are read.
    if (!f.abaterDevolucoes)
        q.clausulas << QStringLiteral(" and quantidade>0 ");
    if (f.fornecedor != todos)
        filtro(q, QStringLiteral(" and fornecedor = :fornecedor"), QStringLiteral("fornecedor"), f.fornecedor);
    if (f.fabricante != todos)
        filtro(q, QStringLiteral(" and fabricante = :fabricante"), QStringLiteral("fabricante"), f.fabricante);
    if (f.situacao != todas)
        filtro(q, QStringLiteral(" and situacao = :situacao"), QStringLiteral("situacao"), f.situacao);
    // Five characters cover both cases: "Todas" is itself five long, and an item such as "00001
    // Centro" is cut to the code "00001".
    if (f.filial.left(5) != todas)
        filtro(q, QStringLiteral(" and codigofilial = :filial"), QStringLiteral("filial"), f.filial.left(5));
    // A blank code counts as no filter, and surrounding blanks are dropped so that the equality
    // can match.
    if (f.codigo != todos && !f.codigo.trimmed().isEmpty())
        filtro(q, QStringLiteral(" and codigo = :codigo"), QStringLiteral("codigo"), f.codigo.trimmed());
    if (f.operador != todos)
        filtro(q, QStringLiteral(" and operador = :operador"), QStringLiteral("operador"), f.operador);
    if (vendedor && f.vendedor != todos)
        filtro(q, QStringLiteral(" and vendedor = :vendedor"), QStringLiteral("vendedor"), f.vendedor.left(3));
    // Absolute values let a row with negative amounts be judged like a sale. A price equal to the
    // cost belongs to the second clause, so the two exclude each other and setting both flags
    // selects no row.
    if (f.somenteAbaixoCusto)
        q.clausulas << QStringLiteral(" and (abs(preco)<abs(custo))  ");
    if (f.ignorarAbaixoCusto)
        q.clausulas << QStringLiteral(" and (abs(preco)>=abs(custo))  ");
}

void filtrosAgrupamento(const Filtro& f, Consulta& q)
{
    if (f.agrupamento == Agrupamento::Grupos) {
        if (f.grupo.isEmpty()) {
            q.recusa = QStringLiteral("Escolha um grupo!");
            return;
        }
        if (f.grupo != todos) {
            filtro(q, QStringLiteral("  and grupo = :grupo"), QStringLiteral("grupo"), f.grupo);
            if (f.subgrupo.isEmpty()) {
                q.recusa = QStringLiteral("Escolha um sub-grupo!");
                return;
            }
            if (f.subgrupo != todos)
                filtro(q, QStringLiteral(" and subgrupo = :subgrupo"), QStringLiteral("subgrupo"), f.subgrupo);
        }
    } else if (f.agrupamento == Agrupamento::Secao) {
        if (f.secao.isEmpty()) {
            q.recusa = QStringLiteral("Escolha uma secão! ");
            return;
        }
        if (f.secao != todas)
            filtro(q, QStringLiteral(" and secao = :secao"), QStringLiteral("secao"), f.secao);
    }
}

// Narrows an open-day run to the operator, branch or workstation. Closed days return at once, and
// a scope other than "O", "F" or "T" adds nothing.
void filtroEscopo(const Filtro& f, Consulta& q, bool itens)
{
    if (!f.caixasAbertos)
        return;
    // The placeholders have names of their own, so this clause can stand beside the operator or
    // branch chosen on the screen without the two values sharing one name.
    if (f.escopo == QLatin1String("O"))
        filtro(q, QStringLiteral(" and operador = :operadorlogado"), QStringLiteral("operadorlogado"),
               f.operadorLogado);
    else if (f.escopo == QLatin1String("F"))
        filtro(q, QStringLiteral(" and codigofilial = :filiallogada"), QStringLiteral("filiallogada"), f.filialLogada);
    else if (f.escopo == QLatin1String("T") && itens)
        // The sale items keep the workstation's key in id.
        filtro(q, QStringLiteral(" and id = :estacao"), QStringLiteral("estacao"), f.estacao);
}

Currency campo(const DataSet& d, const char* nome)
{
    // Reads the first row only, which suits statements that give a single row of sums; a result
    // without rows yields a default Currency.
    return d.isEmpty() ? Currency() : d.field(0, QString::fromLatin1(nome)).asCurrency();
}

} // namespace

QString Consulta::texto(const QString& cauda) const
{
    // The table name is appended directly to the head, so the head has to end right after its
    // "from" and a blank.
    return sqlTotaisItensVenda + tabela + u'\n' + clausulas.join(u'\n') + u'\n' + cauda;
}

Consulta consulta(const Filtro& f)
{
    Consulta q;
    // Both tables are queried with the same clauses, so a column used in a filter has to exist in
    // each of them.
    q.tabela = f.caixasAbertos ? QStringLiteral("venda") : QStringLiteral("vendaarquivo");
    q.clausulas << QStringLiteral(" where data between :inicio and :fim");
    q.valores = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    q.clausulas << QStringLiteral(" and cancelado = 'N'");
    filtrosComuns(f, q, true, true);
    if (!f.cliente.isEmpty())
        filtro(q, QStringLiteral(" and codigocliente = :cliente "), QStringLiteral("cliente"), f.cliente);
    if (f.ecf == FiltroEcf::TodosEcf)
        q.clausulas << QStringLiteral(
            " and (ecfnumero is not null and left(ecfnumero,1)<>'' and left(ecfnumero,3)<>'000')");
    else if (f.ecf == FiltroEcf::Numero)
        filtro(q, QStringLiteral(" and ecfnumero = :ecfnumero"), QStringLiteral("ecfnumero"), f.ecfNumero);
    if (f.tipo != todos)
        filtro(q, QStringLiteral(" and tipo = :tipo"), QStringLiteral("tipo"), f.tipo);
    // A refusal does not stop the building: the clauses below are still added, and recusa alone
    // tells that the statement must not run.
    filtrosAgrupamento(f, q);
    filtroEscopo(f, q, true);
    // No ticked class means no clause, hence every class.
    if (!f.classes.isEmpty())
        filtro(q, QStringLiteral(" and classe in (:classes)"), QStringLiteral("classes"), f.classes);
    return q;
}

Consulta consultaPerdas(const Filtro& f)
{
    Consulta q;
    q.tabela = QStringLiteral("produtosperdas");
    q.clausulas << QStringLiteral(" where data between :inicio and :fim and tipo in ('P','D')");
    q.valores = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    // Only the shared filters apply to losses; customer, fiscal printer, sale type and item
    // classes are not carried over.
    filtrosComuns(f, q, false, false);
    filtrosAgrupamento(f, q);
    filtroEscopo(f, q, false);
    return q;
}

QString caudaDetalhe(const Filtro& f)
{
    // With any printer filter the layout and the chosen order are ignored.
    if (f.ecf != FiltroEcf::Todos)
        return QStringLiteral("  group by inc order by documento");
    QString ordem;
    if (f.ordem == QLatin1String("quantidade"))
        ordem = QStringLiteral(" ORDER BY  SUM(quantidade) DESC");
    else if (f.ordem == QLatin1String("Total Venda"))
        ordem = QStringLiteral(" ORDER BY SUM(total-ratdesc+rateioencargos) DESC");
    else if (f.ordem == QLatin1String("codigo") || f.ordem == QLatin1String("fornecedor"))
        ordem = QStringLiteral(" ORDER BY ") + f.ordem;
    else
        ordem = QStringLiteral(" ORDER BY produto");
    switch (f.agrupamento) {
    case Agrupamento::Produtos:
        // Grouping by the constant 'x' folds the whole selection into one row. The summarised
        // layouts leave the chosen order out.
        return f.analitico ? QStringLiteral("  group by codigo ") + ordem : QStringLiteral("  group by 'x'");
    case Agrupamento::Grupos:
        return f.analitico ? QStringLiteral("  group by  codigo, grupo,subgrupo") + ordem
                           : QStringLiteral("  group by grupo,subgrupo");
    case Agrupamento::Secao:
        return f.analitico ? QStringLiteral("  group by codigo, secao") + ordem : QStringLiteral("  group by secao");
    case Agrupamento::Fornecedor:
        return f.analitico ? QStringLiteral("  group by fornecedor") + ordem : QString();
    case Agrupamento::Grade:
        return f.analitico ? QStringLiteral("  group by codigo,grade ") + ordem : QString();
    }
    return QString();
}

QString caudaCurva(Curva curva, int itens)
{
    // Keeps the limit between 10 and 1000: a request for 5 rows gives 10, one for 5000 gives 1000.
    const int n = std::clamp(itens, 10, 1000);
    const QString chave = curva == Curva::Fornecedor ? QStringLiteral("fornecedor")
                          : curva == Curva::Grupo    ? QStringLiteral("grupo")
                                                     : QStringLiteral("codigo");
    return QStringLiteral(" group by %1 order by valorvenda desc limit %2").arg(chave).arg(n);
}

QString caudaMensal()
{
    // Months are grouped without their year, so the period should stay within one year; January of
    // two years would fall into the same row. With two branches a month gives up to two rows.
    return QStringLiteral(" group by codigofilial,month(data) order by month(data)");
}

QString textoTotais(const Consulta& q)
{
    // Only the sums the totals read, each written as the report's head writes it: the same values
    // without the server carrying every column of a year's items through a grouping.
    static const QString somas = QStringLiteral(
        "select sum(abs((quantidade*embalagem))*custo) as Valorcustos, sum(total-ratdesc+rateioencargos) as "
        "totalcupom, sum(ratdesc+descontovalor) as descontos, sum(total-ratdesc) as totalsemencargos, "
        "sum(abs((quantidade*embalagem))*customedio) as totalcustomedio, sum(round(total*cofins/100,2)) as "
        "totalcofins, sum(round(total*pis/100,2)) as totalpis, sum(round(total*despesasacessorias/100,2)) as "
        "totaldespesasacessorias from ");
    // There is no group by, so the server answers with exactly one row, whose sums are null when
    // nothing matches.
    return somas + q.tabela + u'\n' + q.clausulas.join(u'\n');
}

Totais totais(Connection& c, const Consulta& q, Currency aliquotaCsll)
{
    const DataSet d = c.select(textoTotais(q), q.valores);
    Totais t;
    t.custo = campo(d, "Valorcustos");
    t.venda = campo(d, "totalcupom");
    t.descontos = campo(d, "descontos");
    t.semEncargos = campo(d, "totalsemencargos");
    t.customedio = campo(d, "totalcustomedio");
    t.cofins = campo(d, "totalcofins");
    t.pis = campo(d, "totalpis");
    t.despesas = campo(d, "totaldespesasacessorias");
    // The rate applies to sale minus cost: a sale of 1000.00, a cost of 600.00 and a rate of 9
    // give 36.00. It is computed here, before any losses are deducted.
    t.csll = (t.venda - t.custo).percent(aliquotaCsll).rounded(2);
    t.tributos = t.cofins + t.pis + t.despesas + t.csll;
    return t;
}

DataSet detalhe(Connection& c, const Consulta& q, const Filtro& f)
{
    return c.select(q.texto(caudaDetalhe(f)), q.valores);
}

void abaterPerdas(Connection& c, const Filtro& f, Totais& t)
{
    const Consulta q = consultaPerdas(f);
    const DataSet d =
        c.select(QStringLiteral("select sum(quantidade) as quantidade, sum(quantidade*custo) as custo, "
                                "sum(quantidade*preco) as venda, sum(quantidade*customedio) as customedio "
                                "from produtosperdas\n") +
                     q.clausulas.join(u'\n'),
                 q.valores);
    // Needs totals already filled by totais(), and one call per set of totals, because each call
    // subtracts again. A sale of 1000.00 with losses of 50.00 becomes 950.00; csll and tributos
    // keep their earlier values.
    t.perdasCusto = campo(d, "custo");
    t.perdasVenda = campo(d, "venda");
    t.perdasCustomedio = campo(d, "customedio");
    t.venda -= t.perdasVenda;
    t.semEncargos -= t.perdasVenda;
    t.custo -= t.perdasCusto;
    t.customedio -= t.perdasCustomedio;
}

Currency quantidade(const DataSet& d, int linha)
{
    // The sum has no alias, so the column is found by the text of its expression; it must match
    // the head's spelling exactly.
    return d.field(linha, QStringLiteral("sum(quantidade*embalagem)")).asCurrency();
}

ClassesCurva classesCurva(int n)
{
    ClassesCurva k;
    if (n <= 0)
        return k;
    // Integer division rounds down and C takes the remainder, so the three sizes add up to n: 7
    // rows give 1, 2 and 4. The minimum of 1 puts a single row in class A, leaving B and C at
    // zero.
    k.a = std::max(1, n * 20 / 100);
    k.b = std::min(n * 30 / 100, n - k.a);
    k.c = n - k.a - k.b;
    return k;
}

} // namespace vendasprodutos
