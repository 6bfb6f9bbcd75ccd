/*
 * Closes the cheques and card instalments a workstation has marked, by handing the station to a
 * stored procedure inside a transaction and reading back the one row it answers. The marks live in
 * the database, so the checks and the postings share no state here beyond the station key. The
 * checks answer a refusal text, empty when there is none. The posting functions do not run them,
 * so a caller that wants the refusals has to ask first.
 */
#include "banking/Depositos.h"

#include "core/Sessao.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace banking::depositos {

namespace {

// Literals are decoded as UTF-8, so accented messages keep their letters; SQL text, parameter
// names and column names take the same way.
QString p(const char* nome)
{
    return QString::fromUtf8(nome);
}

// The one row a posting procedure answers with.
Resultado lerResultado(const std::vector<DataSet>& r)
{
    // A missing row is an error and not linhas 0, because 0 already means that nothing marked was
    // still open.
    if (r.empty() || r.front().recordCount() == 0)
        throw DbError(0, p("A rotina de depósito não devolveu resultado."));
    const DataSet& d = r.front();
    Resultado out;
    out.linhas = d.field(p("linhas")).asInteger();
    out.total = d.field(p("total")).asCurrency();
    // The fee column is optional, which lets one reader serve both procedures; without it taxa
    // keeps its default value.
    if (d.hasField(p("taxa")))
        out.taxa = d.field(p("taxa")).asCurrency();
    out.interpolador = d.field(p("interpolador")).asString();
    out.produtosDevolvidos = d.field(p("produtos")).asInteger() != 0;
    return out;
}

QString sn(bool b)
{
    return b ? p("S") : p("N");
}

} // namespace

Resultado depositarCheques(Connection& c, const Sessao& s, const DepositoCheques& d)
{
    Resultado r;
    db::emTransacao(c, [&] {
        // No cheque ids are sent: the procedure finds the rows by the station. The date is the
        // session's working date, while the card deposit sends the one chosen in its request.
        r = lerResultado(c.call(p("CALL BancoDepositarCheques(:ip, :op, :f, :d, :co, :dv, :bx, :vd, :t)"),
                                {{p("ip"), s.estacao},
                                 {p("op"), s.operador},
                                 {p("f"), s.filial},
                                 {p("d"), s.data},
                                 {p("co"), d.conta.trimmed()},
                                 {p("dv"), d.numeroDevolucao.trimmed()},
                                 {p("bx"), sn(d.baixarProdutos)},
                                 {p("vd"), d.vendedorDevolucao},
                                 {p("t"), s.tabelaDeProdutos()}}));
    });
    return r;
}

QString verificarDepositoCheques(Connection& c, const QString& ip, bool listaVazia)
{
    if (listaVazia)
        return p("Nenhum cheque selecionado! ");
    // One query answers the three questions. Over no rows sum() gives null, hence the coalesce to
    // 0, while count(*) gives 0 by itself. Three marked cheques with one deposited give dep 1 and
    // n 3, so the deposited refusal comes first.
    const DataSet d = c.select(p("select coalesce(sum(depositado = 'S'), 0) as dep, coalesce(sum(repassado = 'S'), 0)"
                                 " as rep, count(*) as n from cheques where marcado = 'X' and ip = :ip"),
                               {{p("ip"), ip}});
    if (d.field(p("dep")).asInteger() > 0)
        return p("Existe Cheque(s) já depositado(s)! ");
    if (d.field(p("n")).asInteger() == 0)
        return p("Marque um cheque! ");
    if (d.field(p("rep")).asInteger() > 0)
        return p("Marcado cheque(s) já repassado(s)! ");
    return QString();
}

QString verificarAberturaCartoes(Connection& c, const QString& ip, bool listaVazia, bool listaTemDepositado)
{
    if (listaVazia)
        return p("Nenhum cartao selecionado ! ");
    if (listaTemDepositado)
        return p("Impossível depositar. Parcela já depositada ! ");
    if (c.scalar(p("select count(*) from movcartoes where marcado = 'X' and ip = :ip and depositado <> 'S'"),
                 {{p("ip"), ip}})
            .toLongLong() == 0)
        return p("Marque uma parcela ! ");
    return QString();
}

Currency taxaMarcada(Connection& c, const QString& ip)
{
    // The brand is matched by its description, the lowest id winning among duplicates, and an
    // unknown brand counts as rate 0. Rows are rounded to four decimals and only the sum to cents:
    // three rows of 10.20 at 2% give 3 x 0.2040 = 0.6120, so 0.61, where rounding each row to
    // cents would give 0.60.
    return Currency::fromString(
               c.scalar(p("select coalesce(sum(round(m.valor * coalesce((select k.taxaadministracao from cartoes k"
                          " where k.descricao = m.cartao order by k.id limit 1), 0) / 100, 4)), 0) from movcartoes m"
                          " where m.marcado = 'X' and m.ip = :ip and m.depositado <> 'S'"),
                        {{p("ip"), ip}})
                   .toString())
        .rounded(2);
}

QString verificarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d)
{
    // Codes made of blanks count as missing, and a fee of exactly zero asks for no expense
    // account.
    if (taxaMarcada(c, s.estacao) > Currency() &&
        (d.contaDespesa.trimmed().isEmpty() || d.subcontaDespesa.trimmed().isEmpty()))
        return p("Existe taxa administrativa dos cartões ! Por favor escolha conta e sub-conta !");
    return QString();
}

Resultado depositarCartoes(Connection& c, const Sessao& s, const DepositoCartoes& d)
{
    Resultado r;
    db::emTransacao(c, [&] {
        // The expense codes are cut to their first five characters, while the descriptions go
        // whole.
        r = lerResultado(
            c.call(p("CALL BancoDepositarCartoes(:ip, :op, :g, :f, :d, :co, :dv, :bx, :t, :cd, :sd, :dc, :ds)"),
                   {{p("ip"), s.estacao},
                    {p("op"), s.operador},
                    {p("g"), s.grupo},
                    {p("f"), s.filial},
                    {p("d"), d.dataDeposito},
                    {p("co"), d.conta.trimmed()},
                    {p("dv"), d.numeroDevolucao.trimmed()},
                    {p("bx"), sn(d.baixarProdutos)},
                    {p("t"), s.tabelaDeProdutos()},
                    {p("cd"), d.contaDespesa.left(5)},
                    {p("sd"), d.subcontaDespesa.left(5)},
                    {p("dc"), d.descricaoConta},
                    {p("ds"), d.descricaoSubconta}}));
    });
    return r;
}

Devolucao procurarDevolucao(Connection& c, const QString& numero)
{
    Devolucao r;
    // The group by matters: without it the aggregates would answer one row of nulls for an unknown
    // number, and the isEmpty test below would not catch it. One line with finalizada 'S' makes
    // the whole return finalised. Lines of 2 x 10.00 and 1 x 5.50 give the value 25.50.
    const DataSet d = c.select(p("select max(finalizada = 'S') as fin, sum(quantidade * preco) as v,"
                                 " max(vendedor) as vendedor from devolucao"
                                 " where numero = :n and encerrado = 'S' group by numero"),
                               {{p("n"), numero.trimmed()}});
    if (d.isEmpty())
        return r;
    r.encontrada = true;
    r.finalizada = d.field(p("fin")).asInteger() != 0;
    r.valor = d.field(p("v")).asCurrency();
    r.vendedor = d.field(p("vendedor")).asString();
    return r;
}

} // namespace banking::depositos
