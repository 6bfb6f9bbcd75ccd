#pragma once
// What the fiscal printer took on a workstation's open coupon: the discount of its subtotal and each
// payment, written the moment the printer accepted it (table pagamentoscupom, keyed by the workstation
// and the coupon's number). A payment printed on the coupon cannot be taken back, so the sale must be
// recorded with exactly these payments: a payment screen opened again on that coupon (after Esc, or
// after the program ended in the middle of a payment) takes them as paid (retomarPagamentos) instead
// of letting the cashier pay the sale a second time in another kind.

#include "platform/db/Currency.h"
#include "pos/Pagamento.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

class Connection;

namespace pos {

struct PagamentoNoCupom {
    FormaPagamento forma = FormaPagamento::Dinheiro;
    QString descricao; // the printer's name for it ("Dinheiro", "Cartao", "Devolucao" ...)
    Currency valor;
    QString referencia; // the number of the return a return credit uses
};

struct PagamentosDoCupom {
    // The discount the coupon's subtotal took; none while the coupon has not been totalised.
    std::optional<Currency> desconto;
    std::vector<PagamentoNoCupom> pagamentos;

    bool vazio() const { return !desconto && pagamentos.empty(); }
    // What the coupon took in one kind (cash: everything handed over, change included).
    Currency valor(FormaPagamento forma) const;
    // What the coupon took in every kind.
    Currency total() const;
    bool temForma(FormaPagamento forma) const;
    // The printer's name and the reference of the last payment of a kind ("" when none).
    QString descricao(FormaPagamento forma) const;
    QString referencia(FormaPagamento forma) const;
    // "Cartao R$ 100,00" / "Dinheiro R$ 30,00 e Cartao R$ 70,00", as the tape shows them.
    QString texto() const;

private:
    // The last payment of a kind, or none.
    const PagamentoNoCupom* ultimo(FormaPagamento forma) const;
};

// The payments of a sale the coupon has not taken yet, in the order of the payment fields, each with
// the printer's usual name for its kind: what the sale pays in a kind beyond what the coupon took in it
// (cash: beyond everything handed over). A sale is recorded only once the coupon has taken them all.
std::vector<PagamentoNoCupom> pagamentosForaDoCupom(const Pagamento& p, const PagamentosDoCupom& cupom);

// The payment field's code of a kind, as the rows of pagamentoscupom keep it ("DH", "CR", ...).
QString codigoForma(FormaPagamento forma);
// The payment-line types (caixas.tipopagamento) a kind writes: cards "CA", "FI" and "FN"; the others
// their own code.
std::vector<QString> tiposDaForma(FormaPagamento forma);

// Records what the printer took (each in its own statement: the printer has already printed it).
// The subtotal's discount is kept once per coupon: the first one the printer took.
void anotarSubtotalCupom(Connection& c, const QString& estacao, const QString& coo, Currency desconto);
void anotarPagamentoCupom(Connection& c, const QString& estacao, const QString& coo, const PagamentoNoCupom& p);
// What the coupon numbered coo of the workstation took (the rows of another coupon are not its).
PagamentosDoCupom pagamentosDoCupom(Connection& c, const QString& estacao, const QString& coo);
// The sale ended (recorded or its coupon cancelled): its rows go.
void esquecerPagamentosCupom(Connection& c, const QString& estacao);

// The workstation's payment lines (caixas) added up per kind.
std::map<FormaPagamento, Currency> linhasPorForma(Connection& c, const QString& estacao);

// What the workstation's payment lines say of a sale's card and customer: the first card line's card,
// number and count of instalments (the part after "/" of its nrparcela), and the customer of the cheque
// or store-credit lines (code 0 when none) and the number of store-credit instalments.
struct DadosDasLinhas {
    QString cartao, numeroCartao, parcelasCartao, nomeCliente;
    qint64 codigoCliente = 0;
    int parcelasCrediario = 0;
};
DadosDasLinhas dadosDasLinhas(Connection& c, const QString& estacao);

// A payment screen opened on a coupon that has taken payments already.
struct RetomadaPagamentos {
    enum class Situacao {
        Nenhuma,  // the coupon took nothing yet: the screen starts as usual
        Completa, // the payments on the coupon pay the sale: it is recorded with them
        Parcial,  // they pay part of it: they stay, and the cashier takes the rest
        Diverge,  // a payment on the coupon has no payment lines to match it: the sale cannot be recorded
    };
    Situacao situacao = Situacao::Nenhuma;
    // The sale as the coupon has it: the amount due less the coupon's discount, the discount, what each
    // kind paid (cash: what stays in the till), the change and what the customer handed over.
    Pagamento pagamento;
    // The kind whose lines do not match (Diverge).
    std::optional<FormaPagamento> divergente;
};
// `p`: the sale as the screen opened it (amount due before any discount); `linhas`: linhasPorForma.
// Payments other than cash must have lines of the same amount; a cash line is written again from the
// coupon when it is missing or differs (writing it is the caller's: gravarPagamentos).
RetomadaPagamentos retomarPagamentos(const Pagamento& p, const PagamentosDoCupom& cupom,
                                     const std::map<FormaPagamento, Currency>& linhas);

} // namespace pos
