#pragma once
// Retaining products: units that leave the sales floor for a while without being sold (sent to a
// technical-assistance company, lent, set aside as damaged). One retention is a produtosretidos row
// naming the destination company (assistenciaprodutos) and, when the units come from stock, a move
// from the product's quantidade to its qtdretida.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>

struct Sessao;

namespace retencao {

// The three kinds of retention, as "Tipo :" lists them.
const QStringList& tipos();
// The names of the destination companies, in name order.
QStringList destinos(Connection& c);

// The product at the branch (codigo, descricao, quantidade, custo, customedio, precovenda); empty when
// none. A text of more than 10 characters is looked up as a barcode.
DataSet produto(Connection& c, const QString& filial, const QString& texto);

struct Retencao {
    QString filial; // the branch whose stock moves and whose row it is
    QString codigo;
    QString produto; // the product name shown
    Currency quantidade;
    QString tipo;
    bool baixarEstoque = true;
    QString assistencia;
    QDate previsao;
    QString contacto;
    QString codigocli;
    QString obs;
};

enum class Resultado {
    Feita,
    ProdutoAusente,  // no row of the product at the branch
    QuantidadeMaior, // units from stock beyond the stock (read from the locked row)
};

// Moves the units from stock when asked and inserts the row (costs and price from the product), in one
// transaction.
Resultado reter(Connection& c, const Sessao& s, const Retencao& r);

} // namespace retencao
