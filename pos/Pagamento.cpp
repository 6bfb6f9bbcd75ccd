#include "pos/Pagamento.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QVariant>
#include <initializer_list>

namespace pos {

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
    return const_cast<Pagamento&>(*this).valor(forma);
}

Currency somaPagamentos(const Pagamento& p)
{
    return p.dinheiro + p.crediario + p.ticket + p.cheque + p.cartao + p.devolucao;
}

Currency restoParaForma(const Pagamento& p, FormaPagamento forma)
{
    using F = FormaPagamento;
    std::initializer_list<F> antes;
    switch (forma) {
    case F::Crediario:
        antes = {F::Cheque, F::Cartao};
        break;
    case F::Ticket:
        antes = {F::Cheque, F::Crediario};
        break;
    case F::Cheque:
        antes = {F::Crediario, F::Ticket};
        break;
    case F::Cartao:
        antes = {F::Cheque, F::Crediario, F::Ticket};
        break;
    case F::Devolucao:
        antes = {F::Cheque, F::Cartao, F::Crediario, F::Ticket};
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
    return (percentual / 100 * base).rounded(2);
}

Currency maximoDesconto(Currency devido, Currency fatorMaiorDesconto, Currency maximoArredondamento)
{
    return (devido * fatorMaiorDesconto / 100).rounded(2) + maximoArredondamento;
}

Currency percentualDoDesconto(Currency desconto, Currency totalAntes)
{
    return totalAntes > Currency() ? desconto * 100 / totalAntes : Currency::fromUnits(100);
}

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

void gravarPagamentos(Connection& c, const Sessao& s, const Pagamento& p)
{
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), {{QStringLiteral("ip"), s.estacao}});
        if (p.dinheiro == Currency())
            return;
        const QString historico = dinheiroDeEntrada(p) ? QStringLiteral("historico,") : QString();
        const QString entrada = dinheiroDeEntrada(p) ? QStringLiteral("'Entrada',") : QString();
        c.exec(QStringLiteral("insert into caixas (enderecoIP,valor,dataexe,data,tipopagamento,encargos,vrdesconto,") +
                   historico +
                   QStringLiteral("operador,nome) values (:ip,:valor,current_date(),current_date(),'DH',:encargos,"
                                  ":desconto,") +
                   entrada + QStringLiteral(":operador,:nome)"),
               {{QStringLiteral("ip"), s.estacao},
                {QStringLiteral("valor"), QVariant::fromValue(p.dinheiro)},
                {QStringLiteral("encargos"), QVariant::fromValue(p.encargos)},
                {QStringLiteral("desconto"), QVariant::fromValue(p.desconto)},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("nome"), p.nome}});
    });
}

} // namespace pos
