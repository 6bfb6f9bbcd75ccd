#pragma once
// Commission on receivables: what each seller earns on store-credit instalments, on the services'
// monthly fees (department "Servicos", at the seller's receipt rate `recebimento`) and on sales
// ("Venda", at the store-credit rate `crediario`). Released: the paid instalments whose commission is
// still unpaid (crmovclientespagas); retained: the open instalments (crmovclientes). A seller with a
// rate of 0 for a kind earns nothing there. Every row keeps the keys of the instalments it sums, so a
// payment marks exactly those.

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace comissao {

enum class SituacaoCR { Liberada, AReceber };
enum class EspecieCR { Servicos, Vendas };

struct LinhaComissaoCR {
    QString codigo, nome; // the seller
    Currency valor;       // sum of the instalments' Valor
    Currency percentual;  // the seller's rate of the kind
    Currency comissao;    // valor x rate / 100
    QString observacao, email;
    qint64 Clicodigo = 0; // a customer of the grouped instalments
    QString CliNome;
    QString documento;            // the document, when grouped by document
    std::vector<qint64> parcelas; // inc of every instalment summed
};

struct ComissoesCR {
    std::vector<LinhaComissaoCR> linhas;
    Currency SomaTotal; // sum of the rows' commission
};

// The rows of one kind: one per seller (ordered by seller code), or, for one seller, one per document
// (porDocumento). A seller's row matches the seller of the instalment's branch.
ComissoesCR comissoesCR(Connection& c, SituacaoCR situacao, EspecieCR especie, const QString& vendedor = QString(),
                        bool porDocumento = false);

// The subject of the customers' list e-mail, by the list button pressed.
QString assuntoListaCR(SituacaoCR situacao, EspecieCR especie);

// The body of the customers' list e-mail: "RELAÇÃO DE CLIENTES", a blank line, one line per row
// (customer code, the name's first 50 characters, " R$: " and the commission), 42 "-" and the total.
QStringList corpoEmailClientes(const std::vector<LinhaComissaoCR>& linhas, const QString& total);

} // namespace comissao
