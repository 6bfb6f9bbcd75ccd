#pragma once
// Stock moved from one product code to another at a branch, recorded in transprd: to the product
// linked to the origin (codigovinculado = the origin's code; converted by package sizes, the
// destination's cost derived from the origin's package cost) or to any code typed (one for one).
// A transfer of the current day can be cancelled, which gives both products their quantities back.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

struct Sessao;

namespace transferencia {

// The product of the table already linked to the code, at any branch (its code); empty when none.
QString codigoJaVinculado(Connection& c, const QString& tabela, const QString& codigo);
// The product linked to the origin at the branch (codigo, descricao, unidade, embalagem); empty when none.
DataSet produtoVinculado(Connection& c, const QString& tabela, const QString& origem, const QString& filial);
// A product of the branch by code (codigo, descricao, unidade, embalagem, quantidade); empty when none.
DataSet produto(Connection& c, const QString& tabela, const QString& codigo, const QString& filial);

struct Transferencia {
    QString filial; // the branch whose rows move (the register's filter)
    QString codigo; // origin
    QString descricao;
    QString codigodestino;
    QString descricaodestino;
    bool vinculada = false; // to the product linked to the origin
    Currency quantidade;    // taken from the origin
    QString historico;
};

enum class Resultado {
    Feita,
    QuantidadeInvalida, // not above zero
    MesmoProduto,       // destination equal to the origin
    OrigemAusente,
    DestinoAusente, // no destination row (for a linked one: no row linked to the origin)
    EmbalagemZero,  // a package size of zero in a linked transfer
};

struct ResultadoTransferencia {
    Resultado resultado = Resultado::Feita;
    Currency quantidadeDestino; // added to the destination
    qint64 inc = 0;             // the transprd row
};

// Takes the quantity from the origin (quantidade and qtdprateleiras), adds the destination quantity
// to the destination, and inserts the transprd row, in one transaction on rows locked first. A linked
// transfer adds quantity x origin package / destination package, sets the destination's custo to the
// origin's custo / origin package and its margemlucro to ((precovenda / custo) - 1) x 100 (kept when
// the cost is zero).
ResultadoTransferencia transferir(Connection& c, const Sessao& s, const Transferencia& t);

// The transfers of a period at the branches whose code starts with the text, in the order made.
DataSet listar(Connection& c, const QDate& inicio, const QDate& fim, const QString& filial);

enum class Cancelamento {
    Feito,
    OutroDia,       // made on another day than the working date
    JaCancelada,    // the row is gone (cancelled meanwhile, on this or another workstation)
    ProdutoAusente, // origin or destination has no row at the transfer's branch (nothing changed)
};

// Gives the origin back its quantity (quantidade and qtdprateleiras) and takes the destination
// quantity from the destination, in the transfer branch's table, and deletes the row, in one
// transaction that claims the row first, so a transfer is reversed once whoever cancels it.
Cancelamento cancelar(Connection& c, qint64 inc, const QDate& hoje);

} // namespace transferencia
