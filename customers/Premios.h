#pragma once
// The loyalty prizes: the catalogue (list, search, new, change, delete, the proposed number) and the
// redemption, which takes a prize's points off a customer's loyalty value. A redemption writes, in one
// transaction, the lowered loyalty value, the prize's quantity less one and either a stock write-off
// of the linked product (type "B", through the hook app/ installs) or an expense of the prize's cost
// (cash::lancar) carrying the value taken off, which the expense's deletion gives back.
//
//   const auto r = clientes::resgatarPremio(c, sessao, regra, resgate);

#include "customers/Registro.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <functional>
#include <optional>

class Connection;
struct Sessao;

namespace clientes {

struct Premio {
    qint64 id = 0;
    QString codigo;
    QString descricao;
    Currency quantidade, custo, preco, pontos;
    QString produtovinculado = QStringLiteral("0"); // "0" when none
    bool baixaEstoque() const { return !produtovinculado.trimmed().isEmpty() && produtovinculado.trimmed() != u"0"; }
};

Premio premioDaLinha(const DataSet& d, int linha);

// The prizes of at most `pontos` points, by description.
DataSet listarPremios(Connection& c, Currency pontos);
// The prizes whose code (porCodigo) or description begins with the text, with no points limit.
DataSet pesquisarPremios(Connection& c, bool porCodigo, const QString& texto);

// The prize of the highest number and the number proposed for a new one: that number plus one (taken
// as a number, so "10" follows "9"), "1" for an empty catalogue.
struct ProximoPremio {
    QString codigo = QStringLiteral("1");
    bool temUltimo = false;
    QString ultimoCodigo, ultimaDescricao;
};
ProximoPremio proximoCodigo(Connection& c);

void cadastrarPremio(Connection& c, const Premio& p);
// Throws DbError when no row has the prize's id.
void alterarPremio(Connection& c, const Premio& p);
void excluirPremio(Connection& c, qint64 id);

// The stock write-off of a prize's linked product (quantity 1, type "B"), run inside the redemption's
// transaction on its connection.
struct BaixaBonus {
    QString produto;
    QString destino;
    qint64 codigocliente = 0;
    QString cliente;
};
using BaixarEstoque = std::function<void(Connection&, const Sessao&, const BaixaBonus&)>;

struct Resgate {
    Premio premio;
    qint64 codigocliente = 0;
    QString cliente;
    // The expense road (a prize without a linked product): account and sub-account codes.
    QString conta, subconta;
    QString ip; // workstation key of the expense row
};

struct ResultadoResgate {
    Currency abatimento; // the money the prize's points stand for
    Currency retirado;   // what was actually taken off the loyalty value (never below zero)
    qint64 despesa = 0;  // the expense posting's number (0 on the stock road)
};

// None when the points rule is not set (a step or points of zero): nothing may be redeemed.
std::optional<Currency> abatimentoDoPremio(const Premio& p, const RegraFidelidade& regra);

// Posts the redemption, all or nothing. The rule must be set (abatimentoDoPremio); throws DbError
// and writes nothing when a step fails.
ResultadoResgate resgatarPremio(Connection& c, const Sessao& sessao, const RegraFidelidade& regra, const Resgate& r,
                                const BaixarEstoque& baixarEstoque);

// The history of the expense of a redemption.
QString historicoResgate(const Resgate& r);

} // namespace clientes
