/*
 * Works out the discount on cheques bought from a customer, keeps them as work rows in caixas and
 * records them together as one document. The rows are shared state in the database: a
 * workstation's address selects them and the department 'Troca CH' sets the batch apart from other
 * work of that station. Cheques are checked and priced first, then stored one by one, and the
 * totals are summed from the stored rows, not from memory. Recording changes every row of the
 * station, so rows outside the batch have to be gone before it starts.
 */
#include "credit/Factoring.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "pos/GravacaoVenda.h"

#include <QVariant>

namespace credito {

namespace {

// Starts with " and", so it can only follow an existing where condition, and any "order by" has to
// come after it.
const QString doLote = QStringLiteral(" and dpfinanceiro='Troca CH'");

} // namespace

Currency encargoFactoring(Currency valor, int dias, Currency taxaMes, FormulaFactoring f)
{
    // Past this guard days and rate are both positive, so the compound divisor below cannot be
    // zero.
    if (dias <= 0 || taxaMes <= Currency())
        return Currency();
    if (f == FormulaFactoring::Simples) {
        // The daily rate is fixed first and then multiplied: 1000.00 at 3% for 30 days gives 3 /
        // 30 = 0.1 and 1000 x 0.1 x 30 / 100 = 30.00.
        const Currency diaria = taxaMes / std::int64_t(30);
        return ((valor * diaria * std::int64_t(dias)) / std::int64_t(100)).rounded(2);
    }
    // V - V / (d x i / 3000 + 1) is V x d x i / (3000 + d x i): one exact quotient of integers (the
    // amount and the rate in ten-thousandths), rounded once to the cent, halves away from zero.
    const __int128 di = __int128(dias) * taxaMes.raw();
    // The product of two scaled numbers and the days is held in 128 bits so that it cannot
    // overflow before the division. For 1000.00, 30 days and 3%, di is 900,000 and the numerator
    // 9,000,000,000,000.
    const __int128 numerador = __int128(valor.raw()) * di;
    // The last factor, 100, makes the quotient come out in cents. In the same example it is
    // 30,900,000 x 100 = 3,090,000,000, and the charge 2912.6, rounded to 2913 cents, or 29.13.
    const __int128 denominador = (__int128(3000) * Currency::Scale + di) * (Currency::Scale / 100);
    // Integer division cuts toward zero, so the sign is set aside and half the divisor is added to
    // the magnitude; a negative amount then rounds like the positive one.
    const bool negativo = numerador < 0;
    const __int128 n = negativo ? -numerador : numerador;
    const __int128 centavos = (n + denominador / 2) / denominador;
    return Currency::fromRaw(std::int64_t(negativo ? -centavos : centavos) * (Currency::Scale / 100));
}

QString validarChequeFactoring(const ChequeFactoring& ch)
{
    // A field holding only spaces counts as empty, and the first one found ends the check.
    for (const QString& campo : {ch.banco, ch.agencia, ch.conta, ch.cheque, ch.cpfCnpj, ch.nome})
        if (campo.trimmed().isEmpty())
            return QStringLiteral("Todos os campos informativos do cheque tem que serem preenchidos !");
    return {};
}

void gravarChequeFactoring(Connection& c, const Sessao& s, const ClienteRecebimento& cliente,
                           const QString& dpFinanceiro, const ChequeFactoring& ch)
{
    db::emTransacao(c, [&] {
        // The first cheque of a station gets 1. The locking read and the insert share one
        // transaction, so the number is not released between them.
        const qint64 seq = c.scalar(QStringLiteral("select coalesce(max(sequencia),0)+1 from caixas where "
                                                   "enderecoip=:ip for update"),
                                    {{QStringLiteral("ip"), s.estacao}})
                               .toLongLong();
        // The amount goes to both valor and valorcheque, and texts are cut to fixed lengths. The
        // cheque number is stored as an integer, so "000123" becomes 123. Only a 'Troca CH' row
        // gets its department as historico.
        c.exec(QStringLiteral("insert into caixas (codigofilial,sequencia,enderecoIP,nome,codigocliente,valor,valorcheque,"
                              "dataexe,data,vencimento,tipopagamento,banco,agencia,cheque,nomecheque,operador,encargos,"
                              "nrparcela,dpfinanceiro,historico,jurosfactoring,contacorrentecheque,cpfcnpjch) values "
                              "(:filial,:seq,:ip,:nome,:cliente,:valor,:valor,current_date(),current_date(),:venc,'CH',"
                              ":banco,:agencia,:cheque,:nomech,:operador,:encargo,'01/01',:dp,:hist,:taxa,:conta,:cpf)"),
               {{QStringLiteral("filial"), s.filial},
                {QStringLiteral("seq"), seq},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("nome"), cliente.nome.left(50)},
                {QStringLiteral("cliente"), cliente.codigo},
                {QStringLiteral("valor"), QVariant::fromValue(ch.valor)},
                {QStringLiteral("venc"), ch.vencimento},
                {QStringLiteral("banco"), ch.banco.left(15)},
                {QStringLiteral("agencia"), ch.agencia.left(8)},
                {QStringLiteral("cheque"), ch.cheque.toLongLong()},
                {QStringLiteral("nomech"), ch.nome.left(40)},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("encargo"), QVariant::fromValue(ch.encargo.rounded(2))},
                {QStringLiteral("dp"), dpFinanceiro},
                {QStringLiteral("hist"), dpFinanceiro == QLatin1String("Troca CH") ? dpFinanceiro : QString()},
                {QStringLiteral("taxa"), QVariant::fromValue(ch.taxa)},
                {QStringLiteral("conta"), ch.conta.left(15)},
                {QStringLiteral("cpf"), ch.cpfCnpj.left(14)}});
    });
}

DataSet loteFactoring(Connection& c, const QString& estacao)
{
    return c.select(QStringLiteral("select * from caixas where enderecoip=:ip") + doLote +
                        QStringLiteral(" order by sequencia"),
                    {{QStringLiteral("ip"), estacao}});
}

TotaisFactoring totaisFactoring(Connection& c, const QString& estacao)
{
    // A sum without grouping returns one row even for an empty batch, and coalesce turns its nulls
    // into 0, so reading row 0 below is valid.
    const DataSet r = c.select(QStringLiteral("select coalesce(sum(valor),0) as t, coalesce(sum(encargos),0) as j "
                                              "from caixas where enderecoip=:ip") +
                                   doLote,
                               {{QStringLiteral("ip"), estacao}});
    TotaisFactoring t;
    t.total = r.field(0, QStringLiteral("t")).asCurrency();
    t.juros = r.field(0, QStringLiteral("j")).asCurrency();
    // What the customer receives: cheques of 1000.00 with charges of 30.00 leave 970.00.
    t.liquido = t.total - t.juros;
    return t;
}

bool temLinhasForaDoLote(Connection& c, const QString& estacao)
{
    // Tests the same condition as the delete in descartarLinhasForaDoLote; change both together,
    // or the warning and the removal will disagree.
    return c
        .scalar(QStringLiteral("select 1 from caixas where enderecoip=:ip and dpfinanceiro<>'Troca CH' limit 1"),
                {{QStringLiteral("ip"), estacao}})
        .isValid();
}

void descartarLinhasForaDoLote(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and dpfinanceiro<>'Troca CH'"),
           {{QStringLiteral("ip"), estacao}});
}

void excluirChequeFactoring(Connection& c, const QString& estacao, int sequencia)
{
    // The batch condition keeps a row of another department with the same number from being
    // deleted. The remaining cheques are not renumbered.
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip and sequencia=:s") + doLote,
           {{QStringLiteral("ip"), estacao}, {QStringLiteral("s"), sequencia}});
}

int gravarLoteFactoring(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& classe)
{
    const TotaisFactoring t = totaisFactoring(c, s.estacao);
    pos::CabecalhoVenda cab;
    // Gross and total both carry the face value of the cheques; the discount travels separately in
    // encargos.
    cab.totalBruto = t.total;
    cab.total = t.total;
    cab.encargos = t.juros;
    cab.nome = cliente.nome;
    cab.codigoCliente = QString::number(cliente.codigo);
    cab.dpfinanceiro = QStringLiteral("Troca CH");
    cab.classe = classe.left(4);
    // The number of cheques in the batch stands as the number of instalments.
    cab.nrParcelas = QString::number(loteFactoring(c, s.estacao).recordCount());
    int doc = 0;
    db::emTransacao(c, [&] {
        // The customer given here replaces the one stored with each cheque, so the whole batch
        // ends under one customer. It has to precede gravarVenda, which is given only the station
        // and the header, not the rows.
        c.exec(QStringLiteral("update caixas set nome=:nome, codigocliente=:c, historico='Troca CH' where enderecoip=:ip"),
               {{QStringLiteral("nome"), cliente.nome.left(50)},
                {QStringLiteral("c"), cliente.codigo},
                {QStringLiteral("ip"), s.estacao}});
        doc = pos::gravarVenda(c, cab, s.estacao, s.filial, s.operador, QStringLiteral("0"));
    });
    return doc;
}

} // namespace credito
