/*
 * Computes the payment screen's figures on a Pagamento value and writes its cash part to caixas.
 * The discount functions work on plain amounts, receberDinheiro splits the cash into what stays
 * and the change, and restoParaForma finds what is left for another kind. gravarPagamentos then
 * stores the cash line, while somaLinhasPagamento adds up the rows of the table rather than the
 * value. Set devido first: the cash split, the rest and the "Entrada" mark are all measured
 * against it.
 */
#include "pos/Pagamento.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "pos/PagamentosCupom.h"

#include <QVariant>
#include <span>

namespace pos {

// Returns a reference, so callers can write a kind's amount through it, as retomarPagamentos does.
// Devolucao leaves the switch and is returned at the end, which gives every path a result.
Currency& Pagamento::valor(FormaPagamento forma)
{
    switch (forma) {
    case FormaPagamento::Dinheiro:
        return dinheiro;
    case FormaPagamento::Crediario:
        return crediario;
    case FormaPagamento::Ticket:
        return ticket;
    case FormaPagamento::Cheque:
        return cheque;
    case FormaPagamento::Cartao:
        return cartao;
    case FormaPagamento::Devolucao:
        break;
    }
    return devolucao;
}

Currency Pagamento::valor(FormaPagamento forma) const
{
    // The cast only lets both overloads share one switch; the amount is read and returned as a
    // copy, so the const object is not changed.
    return const_cast<Pagamento&>(*this).valor(forma);
}

Currency somaPagamentos(const Pagamento& p)
{
    return p.dinheiro + p.crediario + p.ticket + p.cheque + p.cartao + p.devolucao;
}

// Takes the cash and the listed kinds off the amount due. For a card with 100 due, 20 in cash and
// 30 in cheque, the result is 50. The field's own amount is not taken off, except for Dinheiro,
// whose list is empty and which gives devido less dinheiro. The result is negative when those
// kinds already exceed the amount due.
Currency restoParaForma(const Pagamento& p, FormaPagamento forma)
{
    using F = FormaPagamento;
    // The kinds paid before each one (arrays that outlive the loop, not a temporary list).
    static constexpr F antesCrediario[] = {F::Cheque, F::Cartao};
    static constexpr F antesTicket[] = {F::Cheque, F::Crediario};
    static constexpr F antesCheque[] = {F::Crediario, F::Ticket};
    static constexpr F antesCartao[] = {F::Cheque, F::Crediario, F::Ticket};
    static constexpr F antesDevolucao[] = {F::Cheque, F::Cartao, F::Crediario, F::Ticket};
    std::span<const F> antes;
    switch (forma) {
    case F::Crediario:
        antes = antesCrediario;
        break;
    case F::Ticket:
        antes = antesTicket;
        break;
    case F::Cheque:
        antes = antesCheque;
        break;
    case F::Cartao:
        antes = antesCartao;
        break;
    case F::Devolucao:
        antes = antesDevolucao;
        break;
    case F::Dinheiro:
        break;
    }
    Currency resto = p.devido - p.dinheiro;
    for (F f : antes)
        resto -= p.valor(f);
    return resto;
}

Currency descontoPorPercentual(Currency percentual, Currency base)
{
    // Rounds once, after the multiplication: 7.5 percent of 33.33 is 2.49975, which gives 2.50.
    return (percentual / 100 * base).rounded(2);
}

Currency maximoDesconto(Currency devido, Currency fatorMaiorDesconto, Currency maximoArredondamento)
{
    // Only the percentage part is rounded; the allowance is added whole. With 80.00 due, 5 percent
    // and an allowance of 0.50, the limit is 4.00 + 0.50 = 4.50.
    return (devido * fatorMaiorDesconto / 100).rounded(2) + maximoArredondamento;
}

Currency percentualDoDesconto(Currency desconto, Currency totalAntes)
{
    // The test also keeps a zero total out of the division. A discount of 5 on 50 gives 10.
    return totalAntes > Currency() ? desconto * 100 / totalAntes : Currency::fromUnits(100);
}

namespace {
// Holds accented UTF-8 text, so the messages convert it with fromUtf8 before inserting it.
const char* const kOndeSeDefine = "\"1 - Arquivos\" > \"9 - Configurações\" > \"Configurações financeira e "
                                  "parâmetros\", aba \"Faturamento\"";
} // namespace

// The unit of `valor` follows `etapa`: a percentage in 0, R$ in 1. A value equal to a limit
// passes, and an `etapa` other than 0 and 1 is not limited here.
QString recusaDesconto(int etapa, Currency valor, Currency descontoPercentual, const LimitesDesconto& l)
{
    const QString onde = QString::fromUtf8(kOndeSeDefine);
    if (etapa == 0 && valor > l.maiorPercentual)
        return QStringLiteral("Desconto de %1 % acima do permitido: o maior desconto na venda é %2 %.\r"
                              "(\"Maior desconto na venda :\" em %3.)")
            .arg(valor.format(u"##0.00"), l.maiorPercentual.format(u"##0.00"), onde);
    if (etapa != 1)
        return {};
    // After a percentage, the amount counts as a rounding and has its own, tighter test before the
    // sale's limit. With an allowance of 0.50 and a sale limit of 4.50, an amount of 0.80 is
    // refused after a percentage but accepted without one.
    if (descontoPercentual > Currency() && valor > l.maiorArredondamento)
        return QStringLiteral("Arredondamento de R$ %1 acima do permitido: o maior arredondamento é R$ %2.\r"
                              "(\"Maior arredondamento :\" em %3.)")
            .arg(valor.format(u"##0.00"), l.maiorArredondamento.format(u"##0.00"), onde);
    if (valor > l.maximoDaVenda)
        return QStringLiteral("Desconto de R$ %1 acima do permitido: o maior desconto desta venda é R$ %2.\r"
                              "(\"Maior desconto na venda :\" %3 % do total e \"Maior arredondamento :\" R$ %4, "
                              "em %5.)")
            .arg(valor.format(u"##0.00"), l.maximoDaVenda.format(u"##0.00"), l.maiorPercentual.format(u"##0.00"),
                 l.maiorArredondamento.format(u"##0.00"), onde);
    return {};
}

QString descontoDesativado()
{
    return QStringLiteral("Desconto desativado nesta filial: o maior desconto na venda é 0.00 %.\r"
                          "Para dar descontos, defina \"Maior desconto na venda :\" em %1.")
        .arg(QString::fromUtf8(kOndeSeDefine));
}

// With 80 due and 100 handed over, dinheiro becomes 80, troco 20 and totalPago 100. Capping
// dinheiro at devido matters later: dinheiroDeEntrada takes any difference between the two as an
// entry.
void receberDinheiro(Pagamento& p, Currency entregue)
{
    p.dinheiro = entregue;
    if (entregue < p.devido) {
        p.totalPago = entregue;
    } else if (entregue > p.devido) {
        p.totalPago = entregue;
        p.troco = entregue - p.devido;
        p.dinheiro = p.devido; // the cash line records only what stays in the till
    }
}

bool dinheiroDeEntrada(const Pagamento& p)
{
    return p.dinheiro != p.devido;
}

void gravarPagamentos(Connection& c, const Sessao& s, const Pagamento& p, std::span<const FormaPagamento> mantidas)
{
    // The delete and the insert share a transaction, so a failed insert does not leave the
    // workstation without its earlier lines.
    db::emTransacao(c, [&] {
        QString apagar = QStringLiteral("delete from caixas where enderecoip=:ip");
        Params params{{QStringLiteral("ip"), s.estacao}};
        QStringList tipos;
        for (FormaPagamento f : mantidas) {
            for (const QString& t : tiposDaForma(f)) {
                // Each type gets its own numbered parameter, numbered by the list's size before
                // the append. Keeping Cartao gives "not in (:t0,:t1,:t2)" bound to CA, FI and FN;
                // mid(1) drops the colon for the parameter's name.
                tipos << QStringLiteral(":t") + QString::number(tipos.size());
                params.push_back({tipos.back().mid(1), t});
            }
        }
        if (!tipos.isEmpty())
            apagar += QStringLiteral(" and tipopagamento not in (") + tipos.join(QLatin1Char(',')) + QLatin1Char(')');
        c.exec(apagar, params);
        // Without cash the work ends with the delete; this return leaves only the lambda.
        if (p.dinheiro == Currency())
            return;
        // The column and its value are added under the same condition and at the same position,
        // after vrdesconto and before operador. Moving one without the other would shift the
        // values into the wrong columns.
        const QString historico = dinheiroDeEntrada(p) ? QStringLiteral("historico,") : QString();
        const QString entrada = dinheiroDeEntrada(p) ? QStringLiteral("'Entrada',") : QString();
        c.exec(QStringLiteral("insert into caixas (enderecoIP,CodigoFilial,valor,dataexe,data,tipopagamento,encargos,vrdesconto,") +
                   historico +
                   QStringLiteral("operador,nome) values (:ip,:filial,:valor,current_date(),current_date(),'DH',:encargos,"
                                  ":desconto,") +
                   entrada + QStringLiteral(":operador,:nome)"),
               {{QStringLiteral("ip"), s.estacao},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("valor"), QVariant::fromValue(p.dinheiro)},
                {QStringLiteral("encargos"), QVariant::fromValue(p.encargos)},
                {QStringLiteral("desconto"), QVariant::fromValue(p.desconto)},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("nome"), p.nome}});
    });
}

Currency somaLinhasPagamento(Connection& c, const QString& estacao)
{
    // A sum without grouping yields one row even when no line matches, so row 0 can be read, and
    // coalesce makes its null a 0.
    return c
        .select(QStringLiteral("select coalesce(sum(valor),0) as soma from caixas where enderecoip=:ip"),
                {{QStringLiteral("ip"), estacao}})
        .field(0, QStringLiteral("soma"))
        .asCurrency();
}

} // namespace pos
