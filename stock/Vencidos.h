#pragma once
// Expired-products documents: goods of a branch going back to one supplier (contvencidos header,
// produtosvencidos items with the product's figures on the day). Items are entered while the document is
// open; closing it sets the goods aside: quantidade (and the shelf part of qtdprateleiras) down,
// qtdvencidos up, so that the follow-up (AcertoVencidos.h) settles what is set aside.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QStringList>

class Connection;
struct Sessao;

namespace estoque {

// The number proposed before a document is created: the highest of all branches plus one.
qint64 proximoNumeroVencidos(Connection& c);
// A new open document of the session's branch; its number.
qint64 criarDocumentoVencidos(Connection& c, const Sessao& s, const QString& fornecedor, const QString& obs);
// The header of the branch's document (empty when none).
DataSet documentoVencidos(Connection& c, qint64 numero, const QString& filial);
// Its items by product name.
DataSet itensVencidos(Connection& c, qint64 numero, const QString& filial);
// The branch's open documents, newest first.
DataSet vencidosAbertos(Connection& c, const QString& filial);
// Every supplier's company name, sorted.
QStringList empresasFornecedores(Connection& c);
// The product of the session's branch for a typed code: up to 7 characters the code; longer the barcode
// when product codes are automatic (configfinanc.prodcodaut), else the code. Empty when none.
DataSet produtoVencido(Connection& c, const Sessao& s, const QString& texto, bool codigoAutomatico);

struct ItemVencido {
    qint64 numero = 0;
    QString codigo;
    Currency quantidade;
    Currency qtdprateleiras;
    QDate vencimento;
    QString lote;
    QString fornecedor;
};

enum class InclusaoVencido {
    Incluido,
    ProdutoAusente,   // no row of the product at the branch
    DocumentoFechado, // the document is closed or has no header at the branch
};

// Inserts the item with the product's figures, only while its document is open.
InclusaoVencido incluirItemVencido(Connection& c, const Sessao& s, const ItemVencido& item);
// Deletes an item of an open document; false when nothing was deleted.
bool excluirItemVencido(Connection& c, const Sessao& s, qint64 numero, qint64 inc);

// Closes the document in one transaction: claims the header (open → closed); then, per product, the
// items summed lower quantidade and qtdprateleiras and raise qtdvencidos. Claiming nothing changes
// nothing (false).
bool encerrarVencidos(Connection& c, const Sessao& s, qint64 numero);

} // namespace estoque
