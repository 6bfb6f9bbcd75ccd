#pragma once
// The sale on the payment screen as a value: the amount due, the discount granted, what is paid in
// each kind, the change and what the customer handed over. The payment screen shows it and updates it
// from its fields; the computations are the plain functions below, and the workstation's payment lines
// (caixas) are written from it by gravarPagamentos alone.

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QString>
#include <span>

class Connection;

namespace pos {

enum class FormaPagamento { Dinheiro, Crediario, Ticket, Cheque, Cartao, Devolucao };

struct Pagamento {
    Currency devido;       // the amount due: the items' subtotal less the discount granted
    Currency baseDesconto; // the items' value without promotional discount (the base of a % discount)
    Currency desconto;     // the discount on the sale, R$ (carried by the cash line)
    Currency encargos;     // the sale's charges (carried by the cash line)
    Currency dinheiro, crediario, ticket, cheque, cartao, devolucao; // paid in each kind
    Currency troco;                                                  // cash handed over beyond the amount due
    Currency totalPago;                                              // what the customer handed over
    QString nome; // the name on the payment lines: "*" and the loyalty card's holder

    Currency& valor(FormaPagamento forma);
    Currency valor(FormaPagamento forma) const;
};

// Every kind added up.
Currency somaPagamentos(const Pagamento& p);

// What a payment field takes when the operator enters it: the amount due less the cash and the kinds
// paid before it (store credit: cheque and card; vouchers: cheque and store credit; cheque: store credit
// and vouchers; card: cheque, store credit and vouchers; return credit: all four of them).
Currency restoParaForma(const Pagamento& p, FormaPagamento forma);

// A percentage discount of the base, in R$ rounded to the cent.
Currency descontoPorPercentual(Currency percentual, Currency base);

// The largest discount of a sale: fatmaiordesvenda percent of the amount due, rounded to the cent, plus
// the rounding allowance maxarredondamento.
Currency maximoDesconto(Currency devido, Currency fatorMaiorDesconto, Currency maximoArredondamento);

// The discount as a percentage of the sale's total before it; 100 for a sale of nothing.
Currency percentualDoDesconto(Currency desconto, Currency totalAntes);

// The branch's limits of the payment screen's discount (configfinanc): "Maior desconto na venda :"
// (fatmaiordesvenda, a percentage; 0 turns the discount off), "Maior arredondamento :"
// (maxarredondamento, R$), and the largest discount of this sale (maximoDesconto, or the rounding alone
// when the sale has no item without a discount of its own).
struct LimitesDesconto {
    Currency maiorPercentual;
    Currency maiorArredondamento;
    Currency maximoDaVenda;
};
// Why the discount box refuses what was typed, whoever might release it (a supervisor's release lifts
// no limit), and where the limit is set; empty when the limits allow it. `etapa` 0: a percentage; 1: an
// amount in R$, a rounding when `descontoPercentual` (what the percentage gave) is above 0.
QString recusaDesconto(int etapa, Currency valor, Currency descontoPercentual, const LimitesDesconto& l);
// Why the discount box stays closed when the branch's largest discount is 0.
QString descontoDesativado();

// Cash handed over (already rounded to the cent). Beyond the amount due: the change is the excess, the
// cash paid stays at the amount due and the customer handed over all of it. Short of it: the cash paid
// and handed over are the amount. Exactly the amount due: the cash paid is the amount; the change and
// the amount handed over stay as they were.
void receberDinheiro(Pagamento& p, Currency entregue);

// The cash paid is short of the amount due: its payment line is an entry ("Entrada") and the rest is
// taken by the other kinds.
bool dinheiroDeEntrada(const Pagamento& p);

// Rewrites the workstation's payment lines (caixas) as the value holds them, in one transaction: the
// lines written before go, and a cash line of what stays in the till ('DH', with the sale's charges and
// discount, "Entrada" when short of the amount due) is written when cash was paid. The other kinds'
// lines are written by their own screens.
// The lines of the kinds in `mantidas` stay as they are (payments the coupon has taken already).
void gravarPagamentos(Connection& c, const Sessao& s, const Pagamento& p, std::span<const FormaPagamento> mantidas = {});

// Every payment line of the workstation added up: what the recording turns into the sale's payments.
Currency somaLinhasPagamento(Connection& c, const QString& estacao);

} // namespace pos
