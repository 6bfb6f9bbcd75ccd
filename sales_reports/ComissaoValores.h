#pragma once
// Commission by payment type (per seller, or for all sellers of a branch together; and the general
// table of one line per seller) and the collectors' commission on the receipts they brought in. Every
// figure is a four-decimal money value summed exactly; a product value x rate / 100 is formed line by
// line with that line's own person's rate. And the expense sub-account through which a commission is
// paid.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace comissao {

// The payment types included ("Tipos de valores a serem inclusos na comissão").
struct Tipos {
    bool dinheiro = true, cartao = true, cheque = true, crediario = true, financeira = true, devolucao = true,
         recebimento = false;
};

struct PorValores {
    Currency Dinheiro, ComisDH, Cheque, ComisCH, cartao, ComisCA, crediario, comisCR, financeira, comisFN, recebimento,
        ComisRC, devolucao, comisDV;
    Currency ComissaoValor() const
    {
        return Dinheiro + Cheque + cartao + crediario + recebimento + devolucao + financeira;
    }
    Currency ComissaoLiq() const { return ComisDH + ComisCH + ComisCA + comisCR + ComisRC + comisDV + comisFN; }
};

enum class FonteRecebimento { ParcelasQuitadas, Caixa };

// One seller (code) or, with an empty code, every seller of the branch: each line at its own
// seller's rates, returns included (each seller's returns at that seller's return rate).
PorValores porValores(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                      const QString& vendedor, const Tipos& tipos, FonteRecebimento fonte);

// One line of the general table, keyed by the seller's code and showing the name.
struct LinhaGeral {
    QString codigo, nome;
    Currency dinheiro, cheque, cartao, crediario, financeira, recebimento, devolucao; // devolucao deducted (>= 0)
    Currency liquido() const { return dinheiro + cheque + cartao + crediario + financeira + recebimento - devolucao; }
};
std::vector<LinhaGeral> geralPorValores(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                                        const Tipos& tipos);

// Collectors' commission: a group per collector, or per customer of one collector.
struct GrupoCobranca {
    QString cobrador, nomeCobrador, cliente, documento;
    Currency recebido, capital, juros, encargos, comisCapital, comisJuros, comisEncargos;
    Currency liquido() const { return comisCapital + comisJuros + comisEncargos; }
};
struct Cobranca {
    std::vector<GrupoCobranca> grupos;
    Currency TotalRecebido, Capital, Juros, Encargos, ComisCapital, ComisJuros, comisEncargos, ComissaoLiq;
};
// cobrador empty: every collector. porCliente: a group per customer.
Cobranca cobranca(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& cobrador,
                  bool porCliente);

// The expense sub-account that pays a seller's or a collector's commission in a branch: the first by
// account code of those linked to that person, with its account's description.
enum class Beneficiario { Vendedor, Cobrador };
struct SubcontaComissao {
    QString idconta, idsubconta, descricaoSubconta, descricaoConta;
    QString textoConta() const { return idconta + u' ' + descricaoConta; }
    QString textoSubconta() const { return idsubconta + u' ' + descricaoSubconta; }
};
std::optional<SubcontaComissao> subcontaComissao(Connection& c, const QString& filial, Beneficiario quem,
                                                 const QString& codigo);
QString semSubconta(Beneficiario quem);

} // namespace comissao
