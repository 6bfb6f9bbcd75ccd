/*
 * Passes a workstation's marked cheques on to a third party and posts what follows from it:
 * customer debt, pendencies of returned cheques, the batch row and the discount expense.
 * verificarAbertura, descontoMarcado and verificarDespesa serve the screen beforehand and lock
 * nothing, so repassar selects the cheques again under lock and repeats the expense check on their
 * own sum. Inside its transaction all sums and refusals come before the first write. The
 * workstation given to the screen checks must be the session's estacao, or they look at other
 * marks than the ones repassar claims.
 */
#include "banking/Repasses.h"

#include "core/Interpolador.h"
#include "core/Sessao.h"

#include "platform/db/Transaction.h"

#include <QStringList>

namespace banking::repasses {

namespace {

QString p(const char* nome)
{
    return QString::fromUtf8(nome);
}
QVariant m(const Currency& v)
{
    return QVariant::fromValue(v);
}

// The sub-account's own row decides whether it is an expense.
bool ehDespesa(Connection& c, const Repasse& r)
{
    const QVariant d = c.scalar(
        p("select despesa from despesasub where idconta = :c and idsubconta = :s and"
          " codigofilial = :f order by inc limit 1"),
        {{p("c"), r.contaDespesa.left(5)}, {p("s"), r.subcontaDespesa.left(5)}, {p("f"), r.filialDespesa.left(5)}});
    // Only an explicit "N" refuses: a sub-account with no row for the branch counts as an expense.
    // The codes are cut to 5 characters, just as repassar stores them, so the row checked is the
    // one posted to.
    return !(d.isValid() && d.toString() == QLatin1String("N"));
}

} // namespace

QString mensagem(Recusa r)
{
    switch (r) {
    case Recusa::SemConta:
        return p("Escolha conta e sub-conta!");
    case Recusa::NaoDespesa:
        return QStringLiteral("Conta não é uma despesa!");
    case Recusa::Nenhuma:
        break;
    }
    return QString();
}

QString verificarAbertura(Connection& c, const QString& ip, bool listaVazia, qint64 idAtual)
{
    // The order of the tests decides which message the operator gets: first the current cheque,
    // then the whole marked set. A current cheque both deposited and unmarked is reported as
    // deposited.
    if (listaVazia)
        return p("Nenhum cheque selecionado! ");
    const DataSet atual =
        c.select(p("select depositado, marcado = 'X' and ip = :ip as meu from cheques where id = :id"),
                 {{p("ip"), ip}, {p("id"), idAtual}});
    if (atual.isEmpty())
        return p("Nenhum cheque selecionado! ");
    if (atual.field(p("depositado")).asString() == QLatin1String("S"))
        return QStringLiteral("Cheque já foi selecionado! ");
    if (atual.field(p("meu")).asInteger() == 0)
        return p("Marque um cheque para repassar ! ");
    // A comparison yields 1 or 0 in MySQL, so each sum counts the rows that meet it: three marked
    // cheques with one deposited give dep 1 and n 3. A sum over no rows is null, which coalesce
    // turns into 0.
    const DataSet d = c.select(p("select coalesce(sum(depositado = 'S'), 0) as dep, coalesce(sum(repassado = 'S'), 0)"
                                 " as rep, count(*) as n from cheques where marcado = 'X' and ip = :ip"),
                               {{p("ip"), ip}});
    if (d.field(p("dep")).asInteger() > 0)
        return QStringLiteral("Selecione cheques não depositados. Cheque(s) já depositado(s)! ");
    if (d.field(p("n")).asInteger() == 0)
        return p("Marque um cheque! ");
    if (d.field(p("rep")).asInteger() > 0)
        return QStringLiteral("Cheque(s) já repassado(s)xxx !");
    return QString();
}

Currency descontoMarcado(Connection& c, const QString& ip)
{
    // The filter is the same as the claim in repassar and must change with it, or the discount
    // shown would differ from the one posted.
    return Currency::fromString(c.scalar(p("select coalesce(sum(valordesconto), 0) from cheques where marcado = 'X'"
                                           " and ip = :ip and depositado <> 'S' and repassado <> 'S'"),
                                         {{p("ip"), ip}})
                                    .toString());
}

Recusa verificarDespesa(Connection& c, const Repasse& r, const Currency& desconto)
{
    // Without a discount nothing is posted as an expense, so empty account fields are accepted.
    if (desconto <= Currency())
        return Recusa::Nenhuma;
    if (r.contaDespesa.trimmed().isEmpty() || r.subcontaDespesa.trimmed().isEmpty())
        return Recusa::SemConta;
    return ehDespesa(c, r) ? Recusa::Nenhuma : Recusa::NaoDespesa;
}

Resultado repassar(Connection& c, const Sessao& s, const Repasse& r)
{
    Resultado res;
    db::emTransacao(c, [&] {
        // Starting from an empty result keeps the sums right should the body run more than once;
        // they are added up with += below.
        res = Resultado();
        // The claim: this workstation's marked cheques still open, locked until the end.
        const DataSet ch = c.select(p("select id, valor, valorcheque, valordesconto, semfundo, interpolador,"
                                      " codigocliente, nomecheque from cheques where marcado = 'X' and ip = :ip and"
                                      " depositado <> 'S' and repassado <> 'S' for update"),
                                    {{p("ip"), s.estacao}});
        // Leaving here keeps linhas at 0 with no key drawn, which tells the caller that nothing
        // was open.
        if (ch.isEmpty())
            return;
        for (int i = 0; i < ch.recordCount(); ++i) {
            res.total += ch.field(i, p("valorcheque")).asCurrency();
            res.desconto += ch.field(i, p("valordesconto")).asCurrency();
        }
        // The discount of the rows claimed decides, not the one the screen showed when it checked.
        res.recusa = verificarDespesa(c, r, res.desconto);
        // A refusal also leaves linhas at 0, so callers must look at recusa before reading 0 as
        // "nothing marked". The totals are cleared because none of it was posted.
        if (res.recusa != Recusa::Nenhuma) {
            res.total = res.desconto = Currency();
            return;
        }
        // The key is drawn only once the batch is sure to be written, and the rows inserted below
        // share it.
        res.interpolador = interpolador::novo(c);
        QStringList ids;
        for (int i = 0; i < ch.recordCount(); ++i) {
            ids << ch.field(i, p("id")).asString();
            // The debt falls by valor, while the batch total adds up valorcheque; the two columns
            // are separate and must not be swapped.
            c.exec(
                p("update clientes set debitoch = debitoch - :v where codigo = :c"),
                {{p("v"), m(ch.field(i, p("valor")).asCurrency())}, {p("c"), ch.field(i, p("codigocliente")).value()}});
            if (ch.field(i, p("semfundo")).asString() != QLatin1String("S"))
                continue;
            // The pendency of its return is resolved and balanced by a resolved one of the opposite amount.
            c.exec(p("update pendencias set resolvido = 'S', operador = :op, dataresolucao = current_date"
                     " where interpolador = :k and interpolador <> ''"),
                   {{p("op"), s.operador}, {p("k"), ch.field(i, p("interpolador")).asString()}});
            // A returned cheque of 150.00 adds a row of -150.00, already resolved. The text drops
            // the first 11 characters of nomecheque and is cut to 60 with its "Cli: " prefix.
            c.exec(p("insert into pendencias (operador, descricao, data, setor, valor, interpolador, resolvido)"
                     " values (:op, 'Cheque devolvido', current_date, :se, :v, :k, 'S')"),
                   {{p("op"), s.operador},
                    {p("se"), (p("Cli: ") + ch.field(i, p("nomecheque")).asString().mid(11)).left(60)},
                    {p("v"), m(-ch.field(i, p("valorcheque")).asCurrency())},
                    {p("k"), res.interpolador}});
        }
        res.linhas = ch.recordCount();
        // The ids are those of the locked rows, so a cheque marked in the meantime is not swept
        // in. The list cannot be empty, which would be invalid SQL, because an empty claim has
        // already returned. Clearing semfundo and marcado waits until the loop has used the old
        // values.
        c.exec(p("update cheques set repassado = 'S', semfundo = 'N', datarepasse = :d, destinatario = :de,"
                 " operador = :op, interpolador = :k, marcado = '' where id in (") +
                   ids.join(QLatin1Char(',')) + p(")"),
               {{p("d"), s.data},
                {p("de"), r.destinatario.trimmed().left(50)},
                {p("op"), s.operador},
                {p("k"), res.interpolador}});
        // The total is gross and the discount stands beside it: cheques of 1000.00 with 30.00 off
        // are stored as valor 1000.00 and despesas 30.00, not as 970.00.
        c.exec(p("insert into dbcheques (codigofilial, valor, data, operador, interpolador, historico, despesas)"
                 " values (:f, :v, current_date, :op, :k, 'Repassados', :de)"),
               {{p("f"), s.filial},
                {p("v"), m(res.total)},
                {p("op"), s.operador},
                {p("k"), res.interpolador},
                {p("de"), m(res.desconto)}});
        // This is the same limit verificarDespesa uses, so whenever the expense is written its
        // account has been checked in this transaction. The workstation goes into the id column.
        if (res.desconto > Currency())
            c.exec(
                p("insert into movdespesas (id, grupo, codigofilial, data, valor, conta, subconta, despesa, operador,"
                  " historico, descricaoconta, descricaosubconta, sangria, interpolador, tipodespesa) values (:ip,"
                  " :g, :f, current_date, :v, :c, :s, 'S', :op, 'Desconto de cheques', :dc, :ds, 'N', :k, 'V')"),
                {{p("ip"), s.estacao},
                 {p("g"), s.grupo},
                 {p("f"), s.filial},
                 {p("v"), m(res.desconto)},
                 {p("c"), r.contaDespesa.left(5)},
                 {p("s"), r.subcontaDespesa.left(5)},
                 {p("op"), s.operador},
                 {p("dc"), r.descricaoConta.left(30)},
                 {p("ds"), r.descricaoSubconta.left(30)},
                 {p("k"), res.interpolador}});
    });
    return res;
}

} // namespace banking::repasses
