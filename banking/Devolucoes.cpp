/*
 * Returns a deposited or passed-on cheque as unpaid and lists the cheques returned in a period.
 * verificarAbertura reads the current cheque and answers a refusal, while devolver leaves the
 * change itself to one stored procedure call in a transaction. devolver does not repeat that
 * check: devolvido tells the caller whether the procedure still found the cheque in a state to
 * return.
 */
#include "banking/Devolucoes.h"

#include "core/Sessao.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace banking::devolucoes {

namespace {

QString p(const char* nome)
{
    return QString::fromUtf8(nome);
}

} // namespace

Recusa verificarAbertura(Connection& c, const QString& ip, bool listaVazia, qint64 idAtual)
{
    if (listaVazia)
        return {p("Nenhum cheque selecionado! "), QLatin1Char('E')};
    const DataSet d = c.select(p("select depositado, repassado, semfundo, marcado = 'X' and ip = :ip as meu"
                                 " from cheques where id = :id"),
                               {{p("ip"), ip}, {p("id"), idAtual}});
    // The listing on screen may be older than the table, so a cheque that is gone gets the same
    // refusal as an empty listing.
    if (d.isEmpty())
        return {p("Nenhum cheque selecionado! "), QLatin1Char('E')};
    // Either flag is enough to go on; the refusal needs both to differ from 'S'. The mark is
    // tested last, so a cheque in the wrong state is told so whether or not it is marked.
    if (d.field(p("depositado")).asString() != QLatin1String("S") &&
        d.field(p("repassado")).asString() != QLatin1String("S"))
        return {QStringLiteral("Cheque ainda não foi depositado, nem repasado !"), QLatin1Char('C')};
    if (d.field(p("semfundo")).asString() == QLatin1String("S"))
        return {QStringLiteral("Cheque já foi devolvido!"), QLatin1Char('C')};
    if (d.field(p("meu")).asInteger() == 0)
        return {p("Marque um cheque para devolver! "), QLatin1Char('E')};
    return {};
}

Resultado devolver(Connection& c, const Sessao& s, qint64 id)
{
    Resultado r;
    db::emTransacao(c, [&] {
        const std::vector<DataSet> res =
            c.call(p("CALL BancoDevolverCheque(:id, :op, :f)"),
                   {{p("id"), id}, {p("op"), s.operador}, {p("f"), s.filial}});
        // No row at all is an error; a row with linhas 0 is the normal answer for a cheque that
        // could no longer be returned.
        if (res.empty() || res.front().isEmpty())
            throw DbError(0, p("A rotina de devolução não devolveu resultado."));
        const DataSet& d = res.front();
        r = Resultado();
        r.devolvido = d.field(p("linhas")).asInteger() > 0;
        r.valor = d.field(p("valor")).asCurrency();
        r.valorcheque = d.field(p("valorcheque")).asCurrency();
        r.interpolador = d.field(p("interpolador")).asString();
        r.conta = d.field(p("conta")).asString();
    });
    return r;
}

cheques::Listagem devolvidos(Connection& c, const QDate& dataI, const QDate& dataF, const QString& cpf,
                             const QString& filial)
{
    // The condition and its parameters are built once and used by both queries below, so a new
    // filter added here narrows the rows and the totals alike. Both end dates are included.
    QString onde = p(" where semfundo = 'S' and datadevolvido between :i and :fi");
    Params ps{{p("i"), dataI}, {p("fi"), dataF}};
    if (!cpf.trimmed().isEmpty()) {
        // The parentheses keep the "or" inside the period and semfundo conditions; without them a
        // match on cpfcheque alone would bring in cheques that were never returned.
        onde += p(" and (cpf = :c or cpfcheque = :c2)");
        ps.push_back({p("c"), cpf.trimmed()});
        ps.push_back({p("c2"), cpf.trimmed()});
    }
    // A blank branch, or one starting with "Todas", leaves the listing unfiltered. Otherwise the
    // first five characters are the code: "00001 Centro" filters by "00001".
    if (!filial.trimmed().isEmpty() && !filial.startsWith(QLatin1String("Todas"))) {
        onde += p(" and codigofilial = :f");
        ps.push_back({p("f"), filial.left(5)});
    }
    cheques::Listagem l;
    l.linhas = c.select(p("select * from cheques") + onde + p(" order by vencimento"), ps);
    const DataSet t = c.select(p("select coalesce(sum(valorcheque), 0) as total, coalesce(sum(valordesconto), 0)"
                                 " as descontos, count(cheque) as quantidade from cheques") +
                                   onde,
                               ps);
    l.total = t.field(p("total")).asCurrency();
    l.descontos = t.field(p("descontos")).asCurrency();
    l.quantidade = t.field(p("quantidade")).asInteger();
    return l;
}

} // namespace banking::devolucoes
