#pragma once
// The tanks and nozzles of the station (tables tanque and bico) and the answers of the controller
// commands the configuration sends.

#include "devices/ControladorBombas.h"
#include "fuel/Abastecimentos.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace postos {

// cdsTanque: id, codigoproduto, descricao, capacidade, quantidade, by id.
DataSet tanques(Connection& c);
// Inserts a tank with the quantity it holds (0 when not given) and returns its number, given by the
// database.
int incluirTanque(Connection& c, const QString& codigoProduto, Currency capacidade, Currency quantidade = Currency());
// Changes a tank's fuel, capacity and the quantity it holds; false when no tank has that number.
bool alterarTanque(Connection& c, int id, const QString& codigoProduto, Currency capacidade,
                   Currency quantidade = Currency());
bool tanqueTemBicos(Connection& c, int id);
void excluirTanque(Connection& c, int id);
// The tank list of the nozzle group: "id-descricao", by id.
QStringList itensTanques(Connection& c);
// The fuel of a tank (empty when no such tank).
ProdutoDoBico produtoDoTanque(Connection& c, int id);

// A product looked up by code in the branch's product table (tabela from the fixed list).
ProdutoDoBico produtoPorCodigo(Connection& c, const QString& tabela, const QString& filial, const QString& codigo);

// cdsBico: inc, canal, indiceautomacao, ordem, codigoproduto, descricao, precovenda, legenda, tanque, by canal.
DataSet bicos(Connection& c);

struct Bico {
    int inc = 0; // the row changed (0 when including)
    QString canal;
    int ordem = 0;
    QString codigoProduto;
    Currency preco;
    QString legenda;
    int tanque = 0;
    int indice = 0;
};
// Why a nozzle cannot be written as it is ("" when it can): the channel of two characters, the index
// from 1 to 44, an existing tank, and channel and index not taken by another nozzle.
QString conferirBico(Connection& c, const Bico& b);
// Inserts (b.inc 0) or changes the nozzle; the caller has checked it.
void gravarBico(Connection& c, const Bico& b);
bool bicoTemAbastecimentos(Connection& c, const QString& canal);
void excluirBico(Connection& c, const QString& canal);

// The mode button: by the first letter of the mode ('L' release, 'B' block, 'A' authorise) the command
// for the channel, and the text the answer field ends with; any other text is a success without a
// command.
QString enviarModo(bombas::Controlador& ctl, const QString& modo, const QString& canal);

} // namespace postos
