#pragma once
// A finished product return used as a payment on the payment screen: the closed, unused return read by
// its number and valued by its items, the message when the typed amount differs, and the workstation's
// "DV" payment line. The recording claims the return (GravacaoVenda.cpp), so it pays one sale only.

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QString>

class Connection;

namespace pos {

struct CreditoDevolucao {
    Currency valor;           // sum of quantity times price of its items, to the cent; 0 when not found
    Currency liquido;         // its abatimentofechamento
    Currency custo;           // sum of quantity times cost of its items
    QString classe;           // its sales class
    bool doDocumento = false; // it came from a sale document (documento above 0)
};

// The return numbered `numero` when closed and not yet used; an unknown or used one has the value 0.
CreditoDevolucao lerCreditoDevolucao(Connection& c, const QString& numero);

// The cost of the returned goods of return `numero` (sum of quantity times cost of its items), which the
// recording takes off the sale's cost.
Currency custoDaDevolucao(Connection& c, const QString& numero);

// Why return `numero` cannot pay a sale ("" when it can): unknown, not yet closed, or already used
// (naming the document whose sale or refund used it).
QString devolucaoIndisponivel(Connection& c, const QString& numero);

// The message when the amount typed differs from the return's value.
QString mensagemValorDevolucao(Currency correto, Currency informado);

// The sale's charges and discount carried by a payment line.
struct EncargosLinha {
    Currency encargos, desconto;
};

// The workstation's return-credit line: its earlier "DV" lines go unless `manter` (fixed instalments),
// then one line of `valor`; it carries the sale's charges and discount only when given (a plan fixed
// by a front end whose first line it is).
void gravarCreditoDevolucao(Connection& c, const Sessao& s, Currency valor, bool manter = false,
                            const EncargosLinha* encargos = nullptr);

} // namespace pos
