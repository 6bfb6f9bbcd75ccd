#include "banking/Extrato.h"

#include "core/Sessao.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace banking::extrato {

namespace {
QString p(const char* s)
{
    return QString::fromUtf8(s);
}

// The account's movements: of its number, on its bank or on none named (codigobanco 0); with no bank
// given, every movement of the number.
const char* daConta = " from movcontasbanco where conta = :conta and (:banco = 0 or codigobanco in (:banco, 0)) and ";

void somar(Connection& c, const QString& condicao, const Params& pr, Currency& cred, Currency& deb)
{
    const DataSet d = c.select(p("select coalesce(sum(valorcredito), 0) as c, coalesce(sum(valordebito), 0) as d") +
                                   p(daConta) + condicao,
                               pr);
    cred = d.field(p("c")).asCurrency();
    deb = d.field(p("d")).asCurrency();
}
} // namespace

Extrato calcular(Connection& c, const QString& conta, const QDate& inicio, const QDate& fim, const Currency& limite,
                 int codigobanco)
{
    Extrato e;
    const Params pr{{p("conta"), conta}, {p("banco"), codigobanco}, {p("i"), inicio}, {p("f"), fim}};
    Currency cr, db;
    // Summed on the index of account, date and amounts, without reading the rows.
    somar(c, p("data < :i"), {{p("conta"), conta}, {p("banco"), codigobanco}, {p("i"), inicio}}, cr, db);
    e.saldoAnterior = cr - db;
    e.movimentos = c.select(p("select inc, data, movimento, valorcredito, valordebito, cheque, historico, operador,"
                              " interpolador") +
                                p(daConta) + p("data between :i and :f order by data, inc"),
                            pr);
    // The period's sums are those of the rows listed (exact sums of four-decimal amounts), and the
    // final balance is the balance before the period plus them: the same figures as summing the
    // table again, with one statement instead of three.
    for (int r = 0; r < e.movimentos.recordCount(); ++r) {
        e.creditos += e.movimentos.field(r, p("valorcredito")).asCurrency();
        e.debitos += e.movimentos.field(r, p("valordebito")).asCurrency();
    }
    if (inicio <= fim) {
        e.saldoFinal = e.saldoAnterior + e.creditos - e.debitos;
    } else {
        somar(c, p("data <= :f"), {{p("conta"), conta}, {p("banco"), codigobanco}, {p("f"), fim}}, cr, db);
        e.saldoFinal = cr - db;
    }
    e.limite = limite;
    e.saldoReal = e.saldoFinal + limite;
    return e;
}

QString mensagem(Recusa r)
{
    switch (r) {
    case Recusa::SemMovimento:
    case Recusa::NaoExiste:
        return p("Nenhum lancamento encontrado !!! ");
    case Recusa::OutroDia:
        return QStringLiteral("Não é possível excluir com data diferente do dia !");
    case Recusa::ContaPaga:
        return QStringLiteral("Não é possível excluir contas pagas. Estorne em Contas a pagar!");
    case Recusa::Nenhuma:
        break;
    }
    return QString();
}

Recusa verificar(const DataSet& movimentos, int linha, const QDate& dataTrabalho)
{
    if (movimentos.isEmpty() || linha < 0 || linha >= movimentos.recordCount())
        return Recusa::SemMovimento;
    if (movimentos.field(linha, p("data")).asDate() != dataTrabalho)
        return Recusa::OutroDia;
    return Recusa::Nenhuma;
}

Recusa excluir(Connection& c, const Sessao& s, qint64 inc)
{
    QString recusa;
    db::emTransacao(c, [&] {
        const std::vector<DataSet> r = c.call(p("CALL BancoExcluirMovimento(:i, :d, :op)"),
                                              {{p("i"), inc}, {p("d"), s.data}, {p("op"), s.operador}});
        if (r.empty() || r.front().recordCount() == 0)
            throw DbError(0, p("A rotina de exclusão não devolveu resultado."));
        recusa = r.front().field(p("recusa")).asString();
    });
    if (recusa == QLatin1String("NaoExiste"))
        return Recusa::NaoExiste;
    if (recusa == QLatin1String("OutroDia"))
        return Recusa::OutroDia;
    if (recusa == QLatin1String("ContaPaga"))
        return Recusa::ContaPaga;
    return Recusa::Nenhuma;
}

} // namespace banking::extrato
