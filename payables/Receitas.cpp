/*
 * Posts, lists, cancels and reassigns revenue in movreceitas, and reads the company lines for a
 * receipt. Posting and cancelling go through stored procedures inside a transaction; the query and
 * the account change use SQL put together here. Accounts reach the posting as "code name" items,
 * cut by codigoItemReceita and nomeItemReceita, whereas the filter and the account change take
 * separate codes. The id that lancarReceita returns is what identifies the posting to
 * cancelarReceita and alterarContaReceita.
 */
#include "payables/Receitas.h"

#include "core/Interpolador.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace payables {

namespace {

bool todasReceitas(const QString& s)
{
    return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("Todas");
}

} // namespace

// For "00012 Vendas" this gives "00012"; nomeItemReceita starts at index 6, past the separator at
// index 5, and gives "Vendas". An item shorter than seven characters has an empty name.
QString codigoItemReceita(const QString& item)
{
    return item.left(5);
}

QString nomeItemReceita(const QString& item)
{
    return item.mid(6, 30);
}

ReceitaLancada lancarReceita(Connection& c, const LancamentoReceita& l)
{
    ReceitaLancada r;
    bool ok = false;
    // Empty text does not parse, so ok is false and cheque 0 is sent.
    const qint64 cheque = l.cheque.trimmed().toLongLong(&ok);
    db::emTransacao(c, [&] {
        r.interpolador = interpolador::novo(c);
        // The history is put in capitals before it is cut, since toUpper can lengthen text (ß
        // becomes SS) and the result must still fit 70 characters.
        const auto res = c.call(
            QStringLiteral("call payables_revenue_post(:k, :ip, :g, :f, :df, :v, :c, :dc, :s, :ds, :op, :h, :b, :ch)"),
            {{QStringLiteral("k"), r.interpolador},
             {QStringLiteral("ip"), l.ip},
             {QStringLiteral("g"), l.grupo},
             {QStringLiteral("f"), l.filial},
             {QStringLiteral("df"), l.dataFiscal},
             {QStringLiteral("v"), QVariant::fromValue(l.valor)},
             {QStringLiteral("c"), codigoItemReceita(l.contaItem)},
             {QStringLiteral("dc"), nomeItemReceita(l.contaItem)},
             {QStringLiteral("s"), codigoItemReceita(l.subcontaItem)},
             {QStringLiteral("ds"), nomeItemReceita(l.subcontaItem)},
             {QStringLiteral("op"), l.operador},
             {QStringLiteral("h"), l.historico.toUpper().left(70)},
             {QStringLiteral("b"), l.contaBancaria.trimmed()},
             {QStringLiteral("ch"), ok ? cheque : qint64(0)}});
        r.id = res.empty() || res.front().isEmpty() ? 0 : res.front().field(0, QStringLiteral("id_inc")).asInteger();
    });
    return r;
}

DataSet contasReceitaDaFilial(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from receitas where codigofilial = :f order by conta"),
                    {{QStringLiteral("f"), filial}});
}

ConsultaReceitas consultarReceitas(Connection& c, const FiltroReceitas& f)
{
    QString onde = f.dataFiscal ? QStringLiteral(" where datafiscal between :i and :fim")
                                : QStringLiteral(" where data between :i and :fim");
    onde += QStringLiteral(" and operador like :op and codigofilial like :fil");
    // A blank operator becomes % and matches every one, but filial gets no such default: "%" has
    // to be given for all branches, and an empty text matches only an empty code.
    Params p{{QStringLiteral("i"), f.inicio},
             {QStringLiteral("fim"), f.fim},
             {QStringLiteral("op"), f.operador.trimmed().isEmpty() ? QStringLiteral("%") : f.operador.trimmed()},
             {QStringLiteral("fil"), f.filial.left(5)}};
    if (!todasReceitas(f.conta)) {
        onde += QStringLiteral(" and conta = :c");
        p.push_back({QStringLiteral("c"), f.conta.left(5)});
    }
    if (!todasReceitas(f.subconta)) {
        onde += QStringLiteral(" and subconta = :s");
        p.push_back({QStringLiteral("s"), f.subconta.left(5)});
    }
    // The upper bound switches the whole range: 100 to 500 filters both ends, inclusive, while a
    // maximum of zero adds no condition whatever the minimum is.
    if (!f.valorMaximo.isZero()) {
        onde += QStringLiteral(" and valor between :vmin and :vmax");
        p.push_back({QStringLiteral("vmin"), QVariant::fromValue(f.valorMinimo)});
        p.push_back({QStringLiteral("vmax"), QVariant::fromValue(f.valorMaximo)});
    }
    ConsultaReceitas r;
    r.linhas = c.select(QStringLiteral("select * from movreceitas") + onde + QStringLiteral(" order by id_inc"), p);
    // Summed from the fetched rows and not by a second query, so the total agrees with the lines
    // returned.
    for (int i = 0; i < r.linhas.recordCount(); ++i)
        r.total += r.linhas.field(i, QStringLiteral("valor")).asCurrency();
    return r;
}

// Works on the values alone, without a query, and the first failing test wins: a closed posting of
// another branch is reported as belonging to another branch. An empty branch on the posting is
// refused as well.
QString recusaCancelamento(const QString& filialLancamento, const QString& encerrado, const QDate& data,
                           const QString& filialLogin, const QDate& dataTrabalho)
{
    if (filialLancamento.isEmpty() || filialLancamento != filialLogin)
        return QStringLiteral("Não é possível excluir lançamento de outra filial !");
    if (encerrado == QLatin1String("S"))
        return QStringLiteral("Não é possível excluir. O caixa deste lançamento já foi encerrado !");
    if (data != dataTrabalho)
        return QStringLiteral("Data diferente do dia !");
    return QString();
}

// Does not call recusaCancelamento: the procedure receives the login branch and the working date,
// and its recusa column is handed on unchanged.
QString cancelarReceita(Connection& c, qint64 id, const QString& filialLogin, const QDate& dataTrabalho)
{
    QString recusa;
    db::emTransacao(c, [&] {
        const auto res = c.call(QStringLiteral("call payables_revenue_cancel(:id, :f, :d)"),
                                {{QStringLiteral("id"), id},
                                 {QStringLiteral("f"), filialLogin},
                                 {QStringLiteral("d"), dataTrabalho}});
        recusa = res.empty() || res.front().isEmpty() ? QString()
                                                      : res.front().field(0, QStringLiteral("recusa")).asString();
    });
    return recusa;
}

// Code and description are stored side by side on the row and nothing here looks the description
// up, so the caller must pass a matching pair. The limits of 5, 30 and 70 characters are the ones
// lancarReceita applies.
bool alterarContaReceita(Connection& c, qint64 id, const QString& filial, const ContaLancamento& n)
{
    return c.exec(QStringLiteral("update movreceitas set conta = :c, subconta = :s, descricaoconta = :dc,"
                                 " descricaosubconta = :ds, historico = :h where id_inc = :id and codigofilial = :f"),
                  {{QStringLiteral("c"), n.conta.left(5)},
                   {QStringLiteral("s"), n.subconta.left(5)},
                   {QStringLiteral("dc"), n.descricaoConta.left(30)},
                   {QStringLiteral("ds"), n.descricaoSubconta.left(30)},
                   {QStringLiteral("h"), n.historico.toUpper().left(70)},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("f"), filial}}) > 0;
}

ReciboReceita cabecalhoRecibo(Connection& c, const QString& filial)
{
    ReciboReceita r;
    const DataSet d = c.select(QStringLiteral("select * from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return r;
    // The row comes from select *, so a column the table lacks is detected here and yields an
    // empty text.
    const auto campo = [&](const char* n) {
        const QString nome = QString::fromLatin1(n);
        return d.hasField(nome) ? d.field(0, nome).asString() : QString();
    };
    r.fantasia = campo("fantasia");
    r.endereco = campo("endereco");
    r.bairro = campo("bairro");
    r.cidade = campo("cidade");
    r.estado = campo("estado");
    r.telefone = campo("telefone1");
    return r;
}

} // namespace payables
