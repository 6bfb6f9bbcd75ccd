#pragma once
// Card, finance-company, financing-agent and voucher payments of the payment screen: the work rows of
// caixas one per instalment ("CA", "FI", "FN", "TI"), written by these functions alone. Card numbers
// are kept masked (all but the last four digits as "*"); the full number is written nowhere.
//
//   pos::gravarParcelasCartao(c, sessao, linha, pos::parcelasCartao(valor, 3, false, sessao.data));

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace pos {

// "4111111111111111" -> "************1111"; four digits or fewer stay as they are.
QString mascararCartao(const QString& numero);

// The smallest positive instalment limit (parcelamentomax) among the products of the workstation's
// sale; 0 when none has one. `tabelaProdutos` comes from Sessao::tabelaDeProdutos().
int limiteParcelasProdutos(Connection& c, const QString& tabelaProdutos, const QString& ip);

// Deletes the workstation's card rows ("CA", "FI", "FN"; with vouchers also "TI") and its rows of
// value 0; other workstations' rows are never touched.
void apagarLinhasCartao(Connection& c, const QString& ip, bool comTickets);

struct ParcelaCartao {
    Currency valor;
    QDate vencimento;
};
// The instalments of one card: the amount divided to the cent, the rounding rest on the first row so
// that the rows add up to the amount; a debit card is due the day after the working date, any other
// card k months after it.
std::vector<ParcelaCartao> parcelasCartao(Currency valor, int parcelas, bool debito, QDate dataTrabalho);

struct LinhaCartao {
    QString tipo;             // cartoes.tipo: "CA", "FI", "FN" or "TI"
    QString cartao;           // the card's description as chosen
    QString numero;           // as typed; stored masked
    QString nome;             // holder's name
    QString parcelasTexto;    // the count as typed ("3")
    bool comEncargos = false; // this row carries the sale's charges and discount
    Currency encargos, desconto;
    bool entrada = false; // historico "Entrada" on the first row
};
// One row per instalment, in one transaction.
void gravarParcelasCartao(Connection& c, const Sessao& s, const LinhaCartao& l,
                          const std::vector<ParcelaCartao>& parcelas);

// One card of a payment split over several cards: what it is written with and its instalments.
struct CartaoLancado {
    LinhaCartao linha;
    std::vector<ParcelaCartao> parcelas;
    Currency valor() const;
};
// The workstation's card rows (with vouchers also "TI") rewritten whole from the cards of the payment,
// in one transaction: the rows written before go, so each card is there once however often it was
// confirmed.
void regravarCartoes(Connection& c, const Sessao& s, bool comTickets, const std::vector<CartaoLancado>& cartoes);

} // namespace pos
