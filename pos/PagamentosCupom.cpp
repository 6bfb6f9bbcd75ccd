/*
 * Keeps a record of what the printer took on a coupon and rebuilds the sale's payments from it.
 * The anotar functions add rows to pagamentoscupom, and pagamentosDoCupom reads them back in
 * order, separating the subtotal's discount from the payments. retomarPagamentos compares that
 * result with the caixas totals from linhasPorForma and decides whether the sale is complete,
 * partial or divergent. pagamentosForaDoCupom works the other way and lists what the sale pays
 * beyond the coupon. esquecerPagamentosCupom clears the rows once the sale has ended.
 */
#include "pos/PagamentosCupom.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QStringList>
#include <QVariant>

namespace pos {

namespace {

using F = FormaPagamento;

// The kinds in the order of the payment fields.
constexpr F kFormas[] = {F::Dinheiro, F::Crediario, F::Ticket, F::Cheque, F::Cartao, F::Devolucao};

// Inverts codigoForma by trying each kind, so the codes are written in one place only. The match
// is exact, and a code of no kind, such as the subtotal's, gives nullopt.
std::optional<F> formaDoCodigo(const QString& codigo)
{
    for (F f : kFormas) {
        if (codigoForma(f) == codigo)
            return f;
    }
    return std::nullopt;
}

// Marks the discount row in the same column that holds the kinds' codes, so it must stay different
// from everything codigoForma returns.
const QString kSubtotal = QStringLiteral("DS");

// The printer's name of each kind, as the payment screen sends it.
QString descricaoNoCupom(F f)
{
    switch (f) {
    case F::Dinheiro:
        return QStringLiteral("Dinheiro");
    case F::Crediario:
        return QStringLiteral("Crediario");
    case F::Ticket:
        return QStringLiteral("Ticket");
    case F::Cheque:
        return QStringLiteral("Cheque");
    case F::Cartao:
        return QStringLiteral("Cartao");
    case F::Devolucao:
        break;
    }
    return QStringLiteral("Devolucao");
}

} // namespace

QString codigoForma(FormaPagamento forma)
{
    switch (forma) {
    case F::Dinheiro:
        return QStringLiteral("DH");
    case F::Crediario:
        return QStringLiteral("CR");
    case F::Ticket:
        return QStringLiteral("TI");
    case F::Cheque:
        return QStringLiteral("CH");
    case F::Cartao:
        return QStringLiteral("CA");
    case F::Devolucao:
        break;
    }
    return QStringLiteral("DV");
}

// gravarPagamentos uses these types to choose the lines it keeps, and linhasPorForma to add lines
// up. A type listed under two kinds would be counted in both.
std::vector<QString> tiposDaForma(FormaPagamento forma)
{
    if (forma == F::Cartao)
        return {QStringLiteral("CA"), QStringLiteral("FI"), QStringLiteral("FN")};
    return {codigoForma(forma)};
}

std::vector<PagamentoNoCupom> pagamentosForaDoCupom(const Pagamento& p, const PagamentosDoCupom& cupom)
{
    std::vector<PagamentoNoCupom> r;
    for (F f : kFormas) {
        // With 50 on the card in the sale and 30 on the coupon, 20 is still to be taken. Cash of
        // 80 against 100 handed over gives -20, so nothing is listed.
        const Currency falta = p.valor(f).rounded(2) - cupom.valor(f);
        if (falta > Currency())
            r.push_back({f, descricaoNoCupom(f), falta, QString()});
    }
    return r;
}

Currency PagamentosDoCupom::valor(FormaPagamento forma) const
{
    // A coupon can hold several payments of one kind, so they are added up; a kind it did not take
    // gives 0.
    Currency soma;
    for (const PagamentoNoCupom& p : pagamentos) {
        if (p.forma == forma)
            soma += p.valor;
    }
    return soma;
}

Currency PagamentosDoCupom::total() const
{
    Currency soma;
    for (const PagamentoNoCupom& p : pagamentos)
        soma += p.valor;
    return soma;
}

// Searches from the end, so the latest payment of the kind wins. The pointer goes into
// `pagamentos` and is good only while that vector is unchanged.
const PagamentoNoCupom* PagamentosDoCupom::ultimo(FormaPagamento forma) const
{
    for (auto p = pagamentos.rbegin(); p != pagamentos.rend(); ++p) {
        if (p->forma == forma)
            return &*p;
    }
    return nullptr;
}

bool PagamentosDoCupom::temForma(FormaPagamento forma) const
{
    return ultimo(forma) != nullptr;
}

QString PagamentosDoCupom::descricao(FormaPagamento forma) const
{
    const PagamentoNoCupom* p = ultimo(forma);
    return p ? p->descricao : QString();
}

QString PagamentosDoCupom::referencia(FormaPagamento forma) const
{
    const PagamentoNoCupom* p = ultimo(forma);
    return p ? p->referencia : QString();
}

QString PagamentosDoCupom::texto() const
{
    QStringList partes;
    for (const PagamentoNoCupom& p : pagamentos)
        partes << p.descricao + QStringLiteral(" R$ ") +
                      p.valor.format(u"##0.00").replace(QLatin1Char('.'), QLatin1Char(','));
    // Handles none and one, so that takeLast below has a part to take and " e " joins two sides.
    // Three parts read "Dinheiro R$ 10,00, Ticket R$ 20,00 e Cartao R$ 70,00".
    if (partes.size() < 2)
        return partes.join(QString());
    const QString ultima = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

void anotarSubtotalCupom(Connection& c, const QString& estacao, const QString& coo, Currency desconto)
{
    // The insert selects nothing when the coupon already has its subtotal row, so a repeated call
    // leaves the first discount in place. A discount of 0 is stored too: the row itself shows that
    // the subtotal was taken.
    c.exec(QStringLiteral("insert into pagamentoscupom (id, coo, forma, valor) select :id, :coo, :forma, :valor "
                          "from dual where not exists (select 1 from pagamentoscupom where id=:id and coo=:coo "
                          "and forma=:forma)"),
           {{QStringLiteral("id"), estacao},
            {QStringLiteral("coo"), coo},
            {QStringLiteral("forma"), kSubtotal},
            {QStringLiteral("valor"), QVariant::fromValue(desconto)}});
}

// Has no duplicate check, because two equal payments of one kind can both be real. Call it once
// for each payment the printer accepted.
void anotarPagamentoCupom(Connection& c, const QString& estacao, const QString& coo, const PagamentoNoCupom& p)
{
    c.exec(QStringLiteral("insert into pagamentoscupom (id, coo, forma, descricao, valor, referencia) values (:id, "
                          ":coo, :forma, :descricao, :valor, :referencia)"),
           {{QStringLiteral("id"), estacao},
            {QStringLiteral("coo"), coo},
            {QStringLiteral("forma"), codigoForma(p.forma)},
            {QStringLiteral("descricao"), p.descricao.left(20)},
            {QStringLiteral("valor"), QVariant::fromValue(p.valor)},
            {QStringLiteral("referencia"), p.referencia.left(20)}});
}

PagamentosDoCupom pagamentosDoCupom(Connection& c, const QString& estacao, const QString& coo)
{
    PagamentosDoCupom r;
    // The order by seq matters: ultimo takes the last element as the latest payment.
    const DataSet d = c.select(QStringLiteral("select forma, descricao, valor, referencia from pagamentoscupom where "
                                              "id=:id and coo=:coo order by seq"),
                               {{QStringLiteral("id"), estacao}, {QStringLiteral("coo"), coo}});
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString forma = d.field(i, QStringLiteral("forma")).asString();
        const Currency valor = d.field(i, QStringLiteral("valor")).asCurrency();
        if (forma == kSubtotal) {
            r.desconto = valor;
            continue;
        }
        // A row whose code belongs to no kind is left out of the payments.
        if (const auto f = formaDoCodigo(forma))
            r.pagamentos.push_back({*f, d.field(i, QStringLiteral("descricao")).asString(), valor,
                                    d.field(i, QStringLiteral("referencia")).asString()});
    }
    return r;
}

void esquecerPagamentosCupom(Connection& c, const QString& estacao)
{
    // Deletes by workstation alone, so rows of its other coupons go as well.
    c.exec(QStringLiteral("delete from pagamentoscupom where id=:id"), {{QStringLiteral("id"), estacao}});
}

std::map<FormaPagamento, Currency> linhasPorForma(Connection& c, const QString& estacao)
{
    std::map<FormaPagamento, Currency> r;
    const DataSet d = c.select(QStringLiteral("select tipopagamento, sum(valor) as soma from caixas where "
                                              "enderecoip=:ip group by tipopagamento"),
                               {{QStringLiteral("ip"), estacao}});
    for (int i = 0; i < d.recordCount(); ++i) {
        // Trimming and upper case let the stored type match the codes of tiposDaForma.
        const QString tipo = d.field(i, QStringLiteral("tipopagamento")).asString().trimmed().toUpper();
        for (F f : kFormas) {
            for (const QString& t : tiposDaForma(f)) {
                // Adds instead of assigning because several types feed one kind: CA 50 and FI 30
                // give Cartao 80. A kind without lines has no entry in the map.
                if (t == tipo)
                    r[f] += d.field(i, QStringLiteral("soma")).asCurrency();
            }
        }
    }
    return r;
}

DadosDasLinhas dadosDasLinhas(Connection& c, const QString& estacao)
{
    DadosDasLinhas r;
    const DataSet cartao = c.select(QStringLiteral("select cartao, numerocartao, nrparcela from caixas where "
                                                   "enderecoip=:ip and tipopagamento in ('CA','FI','FN','TI') "
                                                   "order by inc limit 1"),
                                    {{QStringLiteral("ip"), estacao}});
    if (!cartao.isEmpty()) {
        r.cartao = cartao.field(0, QStringLiteral("cartao")).asString();
        r.numeroCartao = cartao.field(0, QStringLiteral("numerocartao")).asString();
        // Takes what follows the slash: "1/3" gives "3", and a text without a slash gives an empty
        // string.
        r.parcelasCartao = cartao.field(0, QStringLiteral("nrparcela")).asString().section(QLatin1Char('/'), 1);
    }
    const DataSet cliente = c.select(QStringLiteral("select nome, codigocliente from caixas where enderecoip=:ip and "
                                                    "tipopagamento in ('CR','CH') and codigocliente<>0 order by inc "
                                                    "limit 1"),
                                     {{QStringLiteral("ip"), estacao}});
    if (!cliente.isEmpty()) {
        r.nomeCliente = cliente.field(0, QStringLiteral("nome")).asString();
        r.codigoCliente = cliente.field(0, QStringLiteral("codigocliente")).asInteger();
    }
    // Counts the store-credit lines, each standing for one instalment.
    r.parcelasCrediario = int(c.scalar(QStringLiteral("select count(*) from caixas where enderecoip=:ip and "
                                                      "tipopagamento='CR'"),
                                       {{QStringLiteral("ip"), estacao}})
                                  .toLongLong());
    return r;
}

// For example, 105 due with a discount of 5 leaves 100. If the coupon took 70 by card and 50 in
// cash, the cash needed is 30, so dinheiro is 30, troco 20 and totalPago 50. With card lines of 70
// the result is Completa, with any other card total Diverge.
RetomadaPagamentos retomarPagamentos(const Pagamento& p, const PagamentosDoCupom& cupom,
                                     const std::map<FormaPagamento, Currency>& linhas)
{
    RetomadaPagamentos r;
    r.pagamento = p;
    // Clears the amounts the screen held, so that only what the coupon took counts; the name and
    // the charges stay as they came in `p`.
    r.pagamento.dinheiro = r.pagamento.crediario = r.pagamento.ticket = Currency();
    r.pagamento.cheque = r.pagamento.cartao = r.pagamento.devolucao = Currency();
    r.pagamento.troco = r.pagamento.totalPago = Currency();
    if (cupom.desconto) {
        r.pagamento.desconto = *cupom.desconto;
        // Starts from the amount before any discount; passing a `p` already reduced would take the
        // discount off twice.
        r.pagamento.devido = p.devido - *cupom.desconto;
    }
    // Leaves with Nenhuma, but a discount already on the coupon has been applied by now.
    if (cupom.pagamentos.empty())
        return r;
    const auto linha = [&](F f) {
        const auto it = linhas.find(f);
        return it == linhas.end() ? Currency() : it->second;
    };
    Currency outros;
    for (F f : kFormas) {
        // Cash is not compared: the coupon holds all that was handed over, while its line holds
        // only what stays in the till, so the two differ whenever there is change.
        if (f == F::Dinheiro || !cupom.temForma(f))
            continue;
        const Currency v = cupom.valor(f);
        // Only the first mismatch in field order is kept, but the loop goes on so that the other
        // amounts are still filled in and added to `outros`.
        if (linha(f) != v && !r.divergente)
            r.divergente = f;
        r.pagamento.valor(f) = v;
        outros += v;
    }
    const Currency entregue = cupom.valor(F::Dinheiro);
    Currency restoDinheiro = r.pagamento.devido - outros;
    // When the other kinds alone exceed the amount due, no cash is needed, and all the cash handed
    // over becomes change.
    if (restoDinheiro < Currency())
        restoDinheiro = Currency();
    r.pagamento.dinheiro = entregue < restoDinheiro ? entregue : restoDinheiro;
    r.pagamento.totalPago = entregue;
    if (entregue > r.pagamento.dinheiro)
        r.pagamento.troco = entregue - r.pagamento.dinheiro;
    // Divergence is tested first, so a coupon that covers the whole amount is still reported as
    // Diverge when its lines do not match.
    if (r.divergente)
        r.situacao = RetomadaPagamentos::Situacao::Diverge;
    else if (entregue + outros >= r.pagamento.devido)
        r.situacao = RetomadaPagamentos::Situacao::Completa;
    else
        r.situacao = RetomadaPagamentos::Situacao::Parcial;
    return r;
}

} // namespace pos
