/*
 * Works out and stores the ways of paying a receipt that go beyond a plain payment line. Cheques
 * are computed in memory by gerarCheques and then written by gravarCheques to caixas, where the
 * workstation's address and the type 'CH' set them apart from its other lines. For a product
 * return, the functions look up its totals, compare its value with the amount and check whether
 * the sale left cards or cheques open. For instalments, planoPorValor only plans over a listing
 * already read, and pagarPorConta then claims a single row in the database.
 */
#include "credit/PagamentosExtrato.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QVariant>

namespace credito {

// For 100.00 in 3 cheques the share is 33.33 and the first cheque becomes 100.00 - 66.66 = 33.34.
// The correction can also go down: 200.00 in 3 gives a share of 66.67 and a first cheque of 66.66.
std::vector<ChequeGerado> gerarCheques(Currency valor, int quantidade, QDate primeiro, qint64 primeiroNumero)
{
    // At least 1, which rules out a division by zero and guarantees that r[0] exists below.
    const int n = std::max(1, quantidade);
    const Currency cota = (valor / std::int64_t(n)).rounded(2);
    std::vector<ChequeGerado> r;
    r.reserve(size_t(n));
    // Each date is counted from the first one, not from the previous cheque, so a short month does
    // not shift the rest: a first date on the 31st of January gives the end of February and then
    // the 31st of March.
    for (int i = 0; i < n; ++i)
        r.push_back({cota, primeiro.addMonths(i), primeiroNumero + i});
    // The remainder of the division, whatever its size, goes to the first cheque: the cheques always
    // add up to the amount.
    r[0].valor = valor - cota * std::int64_t(n - 1);
    return r;
}

// taxaDia is a percentage per day: 0.1 over 30 days on 200.00 gives 0.1 x 30 x 200 / 100 = 6.00.
// Rounding happens once, at the end, so the daily fractions are not lost.
Currency jurosCheque(Currency taxaDia, int dias, Currency valor)
{
    if (dias <= 0 || taxaDia <= Currency())
        return Currency();
    return (taxaDia * Currency::fromUnits(dias) * valor / Currency::fromUnits(100)).rounded(2);
}

// The type filter keeps the workstation's other payment lines, which temOutrasLinhas looks for.
void apagarCheques(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("delete from caixas where EnderecoIP=:ip and tipopagamento='CH'"),
           {{QStringLiteral("ip"), estacao}});
}

void gravarCheques(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipoReceb,
                   const DadosCheque& d, const std::vector<ChequeGerado>& cheques, bool primeira, Currency juros,
                   Currency desconto, Currency encargos)
{
    // Clearing first makes a second call replace the cheques instead of adding to them; an empty
    // list therefore just removes the old ones.
    apagarCheques(c, s.estacao);
    for (size_t i = 0; i < cheques.size(); ++i) {
        const bool comJuros = primeira && i == 0;
        // Both dates of the line come from the database's current_date, not from the workstation's
        // clock. :valor is bound once and fills both valor and valorCheque.
        c.exec(QStringLiteral(
                   "insert into caixas (CodigoFilial, EnderecoIP, nome, codigocliente, valor, dataexe, data, "
                   "vencimento, tipopagamento, operador, dpfinanceiro, banco, agencia, cheque, valorCheque, "
                   "NomeCheque, cpfcnpjch, jurosch, numeroCartao, VrJuros, vrdesconto, encargos) values (:filial, "
                   ":ip, :nome, :cliente, :valor, current_date, current_date, :venc, 'CH', :operador, :dp, :banco, "
                   ":agencia, :cheque, :valor, :nomech, :cpf, :jurosch, '0', :juros, :desconto, :encargos)"),
               {{QStringLiteral("filial"), s.filial},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("nome"), cliente.nome.left(50)},
                {QStringLiteral("cliente"), cliente.codigo},
                {QStringLiteral("valor"), QVariant::fromValue(cheques[i].valor)},
                {QStringLiteral("venc"), cheques[i].vencimento},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("dp"), tipoReceb},
                {QStringLiteral("banco"), d.banco.left(15)},
                {QStringLiteral("agencia"), d.agencia.left(8)},
                {QStringLiteral("cheque"), cheques[i].numero},
                {QStringLiteral("nomech"), d.nome.left(30)},
                {QStringLiteral("cpf"), d.cpf.left(14)},
                {QStringLiteral("jurosch"), QVariant::fromValue(d.jurosch)},
                {QStringLiteral("juros"), QVariant::fromValue(comJuros ? juros : Currency())},
                {QStringLiteral("desconto"), QVariant::fromValue(comJuros ? desconto : Currency())},
                {QStringLiteral("encargos"), QVariant::fromValue(comJuros ? encargos : Currency())}});
    }
}

// coalesce turns the null sum of a workstation without cheques into 0. The result is converted
// from text to Currency, without passing through a floating-point type here.
Currency somaCheques(Connection& c, const QString& estacao)
{
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from caixas where EnderecoIP=:ip and "
                                "tipopagamento='CH'"),
                 {{QStringLiteral("ip"), estacao}})
            .toString());
}

bool temOutrasLinhas(Connection& c, const QString& estacao)
{
    return c.scalar(QStringLiteral("select count(*) from caixas where EnderecoIP=:ip and tipopagamento<>'CH'"),
                    {{QStringLiteral("ip"), estacao}})
               .toLongLong() > 0;
}

QStringList nomesBancos(Connection& c)
{
    const DataSet r = c.select(QStringLiteral("select descricao from bancos order by codigo"));
    QStringList l;
    for (int i = 0; i < r.recordCount(); ++i)
        l << r.field(i, QStringLiteral("descricao")).asString();
    return l;
}

std::optional<ResumoDevolucao> resumoDevolucao(Connection& c, qint64 numero)
{
    // A return has several item rows. The gross value is summed over them, while fechamento is
    // taken with max so that a value repeated on the rows is not multiplied. The group by matters
    // for the empty case: without it the aggregates would give one row of nulls, and the isEmpty
    // test below would not notice that nothing matched.
    const DataSet r =
        c.select(QStringLiteral("select max(documento) documento, max(classe) classe, max(vendedor) vendedor, "
                                "sum(quantidade*preco) bruto, max(abatimentofechamento) fechamento from devolucao "
                                "where numero=:n and encerrado='S' and finalizada='N' group by numero"),
                 {{QStringLiteral("n"), numero}});
    if (r.isEmpty())
        return std::nullopt;
    ResumoDevolucao d;
    d.bruto = r.field(0, QStringLiteral("bruto")).asCurrency();
    d.fechamento = r.field(0, QStringLiteral("fechamento")).asCurrency();
    d.documento = r.field(0, QStringLiteral("documento")).asInteger();
    d.classe = r.field(0, QStringLiteral("classe")).asString();
    d.vendedor = r.field(0, QStringLiteral("vendedor")).asString();
    return d;
}

// Both sides are rounded to the cent, so 10.001 against 10.00 is accepted. An empty string means
// accepted; bruto is the gross value, not fechamento.
QString recusaValorDevolucao(Currency valor, Currency bruto, bool maiorQueRecebimento)
{
    if (maiorQueRecebimento || valor.rounded(2) == bruto.rounded(2))
        return {};
    return QStringLiteral("Valor do recebimento diferente da devolução !\r\n\r\nValor da Dev:") + QStringLiteral("R$") +
           bruto.format(u"##0.00") + QStringLiteral("\r\nValor do Rec:") + QStringLiteral("R$") +
           valor.format(u"##0.00");
}

// Several instalments can belong to one document, so repeats are dropped and first appearance sets
// the order: "documento=7 or documento=5 or documento=7" gives 7, 5.
QList<qint64> documentosSelecionados(const QString& docs)
{
    QList<qint64> l;
    static const QRegularExpression numero(QStringLiteral("documento=(\\d+)"));
    for (auto it = numero.globalMatch(docs); it.hasNext();) {
        const qint64 n = it.next().captured(1).toLongLong();
        if (!l.contains(n))
            l << n;
    }
    return l;
}

namespace {

// "documento IN (:d0, :d1 ...)" over the sale and the receipt's documents, every number bound.
QString listaDocumentos(qint64 documento, const QList<qint64>& outros, Params& p)
{
    // The sale always comes first, so the list is never empty and the in (...) stays valid SQL.
    // Sale 10 with others 10 and 12 gives "documento in (:d0,:d1)" with 10 and 12 added to p.
    QList<qint64> todos{documento};
    for (qint64 d : outros)
        if (!todos.contains(d))
            todos << d;
    QStringList nomes;
    for (int i = 0; i < todos.size(); ++i) {
        const QString n = QStringLiteral("d%1").arg(i);
        nomes << QLatin1Char(':') + n;
        p.push_back({n, todos[i]});
    }
    return QStringLiteral("documento in (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

bool vendaTemCartoes(Connection& c, qint64 documento)
{
    return c.scalar(QStringLiteral("select count(*) from movcartoes where documento=:d and depositado='N'"),
                    {{QStringLiteral("d"), documento}})
               .toLongLong() > 0;
}

bool vendaTemCheques(Connection& c, qint64 documento, const QList<qint64>& outros)
{
    Params p;
    // Built in its own statement because the call also fills p; within a single call the order in
    // which arguments are evaluated is not guaranteed.
    const QString em = listaDocumentos(documento, outros, p);
    return c.scalar(QStringLiteral("select count(*) from cheques where ") + em + QStringLiteral(" and depositado='N'"),
                    p)
               .toLongLong() > 0;
}

// With interest of 5.00, a payment of 30.00 gives 5.00 to interest, and one of 3.00 goes to it
// entirely.
Currency jurosPorConta(Currency valor, Currency jurosParcela)
{
    return valor >= jurosParcela ? jurosParcela : valor;
}

// The test for quitado='N' and the marking are one update, so when two workstations try the same
// row, just one changes it and gets true.
bool pagarPorConta(Connection& c, qint64 inc, Currency valor, Currency juros, const QString& estacao)
{
    return c.exec(QStringLiteral("update crmovclientes set quitado='S', vrjuros=:juros, valorpago=:valor, ip=:ip "
                                 "where inc=:inc and quitado='N' and valoratual > 0"),
                  {{QStringLiteral("juros"), QVariant::fromValue(juros)},
                   {QStringLiteral("valor"), QVariant::fromValue(valor)},
                   {QStringLiteral("ip"), estacao},
                   {QStringLiteral("inc"), inc}}) > 0;
}

// With valor 250, vlrPago 0 and three free instalments of 100, rows 0 and 1 are marked and row 2
// takes 50 on account. With 200, rows 0 and 1 are marked and the walk ends there. Nothing is
// written here; the caller applies the plan.
PlanoPorValor planoPorValor(const DataSet& parcelas, Currency valor, Currency vlrPago)
{
    PlanoPorValor p;
    Currency pago = vlrPago;
    for (int i = 0; i < parcelas.recordCount(); ++i) {
        // Can be true just on the first row, when vlrPago already exceeds the amount: pago grows
        // only by instalments that fit.
        if (valor < pago)
            break;
        const Currency corrigido = parcelas.field(i, QStringLiteral("valorcorrigido")).asCurrency();
        const bool marcada = parcelas.field(i, QStringLiteral("quitado")).asString() == QLatin1String("S");
        // Strictly less, so an instalment that uses up the amount exactly is marked whole and not
        // paid on account.
        if (valor < pago + corrigido) {
            const Currency resto = valor - pago;
            if (resto.isZero())
                break; // the amount ends on a whole instalment: nothing is paid on account
            if (marcada) {
                p.parcelaOcupada = true;
                break;
            }
            p.porConta = i;
            p.valorPorConta = resto;
            break;
        }
        // Its value is not added to pago either, so the amount still available moves on to the
        // next row.
        if (marcada)
            continue; // another workstation's (or an earlier) mark: left alone
        p.marcar << i;
        pago += corrigido;
    }
    return p;
}

} // namespace credito
