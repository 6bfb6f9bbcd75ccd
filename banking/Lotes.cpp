/*
 * Lists the batch rows of a period, decides how a listed batch may be reversed, runs that reversal
 * for cheques, and fetches the receivables behind a batch or a period. The set that listar returns
 * is what analisar reads by column name, so the aliases in its queries have to stay in step with
 * the names read there. When analisar answers Confirmar, estornar takes the batch key and lets a
 * stored procedure do the writing. Nothing is kept between calls.
 */
#include "banking/Lotes.h"

#include "core/Sessao.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Like.h"

namespace banking::lotes {

namespace {
QString p(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

Tipo tipoDoTexto(const QString& t)
{
    if (t == QLatin1String("CA"))
        return Tipo::Cartoes;
    if (t == QLatin1String("CHR"))
        return Tipo::ChequesRepassados;
    // Anything other than the two exact texts above, an empty string included, counts as deposited
    // cheques.
    return Tipo::ChequesDepositados;
}

DataSet listar(Connection& c, const Filtro& f)
{
    Params pr{{p("i"), f.inicio}, {p("f"), f.fim}, {p("fi"), f.filial}};
    // The grouped queries give one line per key, so each other column needs an aggregate: two rows
    // of one key with 100.00 and 50.00 become one line with valor 150.00. The text ends in a comma
    // because each query appends its own total and estornado.
    const QString colunas = p("b.interpolador, min(b.data) as data, min(b.operador) as operador, min(b.contabancaria)"
                              " as contabancaria, min(b.tipopagamento) as tipopagamento, sum(b.despesas) as despesas,"
                              " sum(b.valor) as valor, ");
    // Cards get a constant 0 as estornado, which keeps the columns the same for both tables.
    if (f.tipo == Tipo::Cartoes)
        return c.select(p("select ") + colunas +
                            p("sum(b.valor) as total, 0 as estornado from dbcartoes b where b.data between :i and :f"
                              " and b.codigofilial = :fi and b.interpolador <> '' group by b.interpolador"
                              " order by data, b.interpolador"),
                        pr);
    const QString historico = f.tipo == Tipo::ChequesRepassados ? p("Repassados") : p("Depositados");
    pr.emplace_back(p("h"), historico);
    // The subquery has no date or branch condition, so a counter-row written after the listed
    // period still marks the batch as reversed.
    const QString estornado = p("exists(select 1 from dbcheques e where e.estornado = b.interpolador) as estornado");
    // Here valor stays the whole batch while total adds only the matching cheques: a batch of
    // 300.00 with one matching cheque of 100.00 shows 300.00 and 100.00. The exists condition
    // drops batches without a match, whose total would be null.
    if (f.tipo == Tipo::ChequesRepassados && f.porDestinatario) {
        pr.emplace_back(p("d"), db::prefixoLike(f.destinatario));
        return c.select(p("select b.interpolador, b.data, b.operador, b.contabancaria, b.tipopagamento, b.despesas,"
                          " b.valor, (select sum(ch.valor) from cheques ch where ch.interpolador = b.interpolador and"
                          " ch.destinatario like :d) as total, ") +
                            estornado +
                            p(" from dbcheques b where b.historico = :h and b.data between :i and :f and"
                              " b.codigofilial = :fi and b.interpolador <> '' and exists(select 1 from cheques ch"
                              " where ch.interpolador = b.interpolador and ch.destinatario like :d)"
                              " order by b.data, b.interpolador"),
                        pr);
    }
    return c.select(p("select ") + colunas + p("sum(b.valor) as total, ") + estornado +
                        p(" from dbcheques b where b.historico = :h and b.data between :i and :f"
                          " and b.codigofilial = :fi and b.interpolador <> '' group by b.interpolador"
                          " order by data, b.interpolador"),
                    pr);
}

QString mensagem(Estorno e)
{
    switch (e) {
    case Estorno::OutroDia:
        return p("Escolha um movimento do dia !");
    case Estorno::OutroOperador:
        return QStringLiteral("Não é possível excluir. Movimento de outro operador !");
    case Estorno::JaEstornado:
        return QStringLiteral("Este lote já foi estornado !");
    case Estorno::CartaoSemConta:
        return QStringLiteral("Lote de cartões sem conta bancária: não pode ser estornado aqui !");
    // These two outcomes let the operator go on, so they have no refusal text and the result is
    // empty.
    case Estorno::Extrato:
    case Estorno::Confirmar:
        break;
    }
    return QString();
}

AnaliseEstorno analisar(Connection& c, const Sessao& s, Tipo tipo, const DataSet& lista, int linha)
{
    AnaliseEstorno a;
    // The range tests come first so that the date is read only from an existing row. An empty
    // list, a bad row and another day all leave the default OutroDia.
    if (lista.isEmpty() || linha < 0 || linha >= lista.recordCount() ||
        lista.field(linha, p("data")).asDate() != s.data)
        return a;
    if (lista.field(linha, p("operador")).asString() != s.operador) {
        a.estorno = Estorno::OutroOperador;
        return a;
    }
    const QString conta = lista.field(linha, p("contabancaria")).asString().trimmed();
    // A blank account is not looked up. If several rows of the group carry the same account, the
    // lowest id is taken: of 4 and 9, 4.
    const QVariant id = conta.isEmpty() ? QVariant()
                                        : c.scalar(p("select id_conta from contasbanco where conta = :c and grupo = :g"
                                                     " order by id_conta limit 1"),
                                                   {{p("c"), conta}, {p("g"), s.grupo}});
    if (id.isValid() && !id.isNull()) {
        a.estorno = Estorno::Extrato;
        a.id_conta = id.toLongLong();
        return a;
    }
    // An account text without a row in contasbanco also gets here, just like a blank one.
    if (tipo == Tipo::Cartoes) {
        a.estorno = Estorno::CartaoSemConta;
        return a;
    }
    a.estorno = lista.field(linha, p("estornado")).asInteger() != 0 ? Estorno::JaEstornado : Estorno::Confirmar;
    return a;
}

Estorno estornar(Connection& c, const Sessao& s, const QString& k)
{
    QString recusa;
    db::emTransacao(c, [&] {
        const std::vector<DataSet> r = c.call(p("CALL BancoEstornarLoteCheques(:k, :f, :op)"),
                                              {{p("k"), k}, {p("f"), s.filial}, {p("op"), s.operador}});
        // Thrown inside the lambda, so that the failure reaches emTransacao before the transaction
        // is finished.
        if (r.empty() || r.front().recordCount() == 0)
            throw DbError(0, p("A rotina de estorno não devolveu resultado."));
        recusa = r.front().field(p("recusa")).asString();
    });
    // A key without a batch row: nothing of the day to reverse.
    if (recusa == QLatin1String("NaoExiste"))
        return Estorno::OutroDia;
    if (recusa == QLatin1String("JaEstornado"))
        return Estorno::JaEstornado;
    // After the call, Confirmar means that neither refusal came back, not that a question is still
    // open.
    return Estorno::Confirmar;
}

DataSet recebiveis(Connection& c, const FiltroRelatorio& f)
{
    Params pr{{p("fi"), f.filial}};
    // For cards only the key and the branch count; the period, porLancamento and the recipient are
    // ignored.
    if (f.tipo == Tipo::Cartoes) {
        pr.emplace_back(p("k"), f.interpolador);
        return c.select(p("select cartao, vencimento, datadeposito, numero, valor from movcartoes where"
                          " interpolador = :k and codigofilial = :fi order by vencimento, nome, cartao"),
                        pr);
    }
    // The parentheses make the conditions appended below apply to both repassado and depositado. A
    // cheque due on the 30th and exchanged on the 10th of the same month has dias 20.
    QString sql = p("select destinatario, vencimento, datarepasse, datatroca, cheque, valor, valordesconto,"
                    " datediff(vencimento, datatroca) as dias from cheques where (repassado = 'S' or depositado = 'S')"
                    " and codigofilial = :fi");
    if (f.porLancamento) {
        sql += p(" and interpolador = :k");
        pr.emplace_back(p("k"), f.interpolador);
    } else {
        sql += p(" and datarepasse between :i and :f");
        pr.emplace_back(p("i"), f.inicio);
        pr.emplace_back(p("f"), f.fim);
    }
    // Without a text the condition is left out altogether, so cheques with a null recipient stay
    // in the list.
    if (!f.destinatario.isEmpty()) {
        sql += p(" and destinatario like :d");
        pr.emplace_back(p("d"), db::contemLike(f.destinatario));
    }
    return c.select(sql + p(" order by vencimento, cliente, cheque"), pr);
}

} // namespace banking::lotes
