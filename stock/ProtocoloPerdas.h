#pragma once
// Loss protocols: the losses and donations written off together under one CFOP (contperdas header,
// produtosperdas items of its numero). A protocol is open until it is closed; closing lowers the stock
// once, by its items, and marks it closed for good.
//
//   const qint64 n = estoque::criarProtocolo(c, sessao, "5927");
//   ... estoque::lancar(c, sessao, perda with numero n) ...
//   if (estoque::encerrarProtocolo(c, n) == estoque::EncerramentoPerdas::Encerrado) ...

#include "platform/db/DataSet.h"

#include <QString>

class Connection;
struct Sessao;

namespace estoque {

// A new open protocol of the session's branch, operator and workstation with the CFOP; its number.
qint64 criarProtocolo(Connection& c, const Sessao& s, const QString& cfop);
// The header (empty when there is none).
DataSet protocoloPerdas(Connection& c, qint64 numero);
// Its items in entry order.
DataSet itensProtocolo(Connection& c, qint64 numero);
// Every protocol of every branch, by number.
DataSet listaProtocolos(Connection& c);
// The CFOP's description in nfoperacao ("" when none).
QString descricaoCfop(Connection& c, const QString& codigo);
// Keeps the CFOP typed on an open protocol's header.
void gravarCfop(Connection& c, qint64 numero, const QString& cfop);
// Deletes an item of an open protocol; false when nothing was deleted (the protocol is closed or the
// item is gone).
bool excluirItemProtocolo(Connection& c, qint64 numero, qint64 inc);

enum class EncerramentoPerdas {
    Encerrado,
    NaoAberto, // closed already (by this or another workstation) or without header: nothing changed
    SemItens,  // nothing to write off: the protocol stays open
};

// Closes the protocol in one transaction: claims the header (open → closed), then lowers quantidade,
// qtddeposito and qtdprateleiras of each product by its items summed per product, each item on the
// product table of its own branch. Claiming nothing changes nothing. Throws DbError (nothing changed).
EncerramentoPerdas encerrarProtocolo(Connection& c, qint64 numero);

} // namespace estoque
