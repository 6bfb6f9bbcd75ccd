#pragma once
// The fuellings in the database (table abastecimento): recording one read from the pump controller,
// selecting it for the sale in progress on the workstation that read it, marking the sold ones, and
// the look-ups of the fuel-station data module T_dmp. Each takes the connection (T_dmp's in the
// program) and the workstation and branch it acts for.

#include "devices/ControladorBombas.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace postos {

// A fuelling as it is stored: the controller's record with its date read.
struct Abastecimento {
    bombas::RegistroAbastecimento r;
    QDate data;
};

// InsertAbastecimento: stores the fuelling for the workstation ip and branch and returns its id. The
// same fuelling (branch, channel, record number, date and time) stored again gives the id of the row
// already there and changes nothing.
int InsertAbastecimento(Connection& c, const Abastecimento& a, const QString& ip, const QString& filial);

// SelecionaAbastecimento: selects the open fuelling of that id when this workstation read it in this
// branch; returns the workstation's selected total either way.
Currency SelecionaAbastecimento(Connection& c, int id, const QString& ip, const QString& filial);
// The amount selected on the workstation (0 when none).
Currency totalSelecionado(Connection& c, const QString& ip, const QString& filial);
// Unselects one fuelling of the workstation; false when it was not selected there.
bool desmarcarAbastecimento(Connection& c, int id, const QString& ip);
// Unselects every open fuelling this workstation selected (a monitor being opened).
void desmarcarDaEstacao(Connection& c, const QString& ip);

// UpdateAbastecimento for the sale being recorded: marks exactly those open fuellings sold with the
// document and operator and unselects them. When any of them is no longer open (sold meanwhile) it
// throws DbError with fuellingsJaVendidos() and marks nothing: the sale is rolled back.
void UpdateAbastecimento(Connection& c, const std::vector<int>& ids, int documento, const QString& finalizado,
                         const QString& usuario);
QString abastecimentosJaVendidos();

// RetornaICMS / RetornaTributacao: the head-office product's ICMS rate (0 when missing) and tax code
// ("" when missing).
int RetornaICMS(Connection& c, const QString& codigoProduto);
QString RetornaTributacao(Connection& c, const QString& codigoProduto);

// The open fuellings of every workstation and branch for the monitor's pop-ups (apenasNaoSelecionados:
// the unselected ones only), in id order: id, canal, totaldinheiro, totallitros, hora, descricao.
DataSet abastecimentosAbertos(Connection& c, bool apenasNaoSelecionados);
// One open fuelling in that shape (empty when it is no longer open and unselected).
DataSet abastecimentoAberto(Connection& c, int id);

// cdsAbSelecionado: the fuellings selected on the workstation, in id order.
DataSet abastecimentosSelecionados(Connection& c, const QString& ip);

// The nozzle of a channel: its product code and description (empty when no nozzle has it).
struct ProdutoDoBico {
    QString codigo;
    QString descricao;
};
ProdutoDoBico produtoDoCanal(Connection& c, const QString& canal);
// The channel of the nozzle at that automation index ("" when none).
QString canalDoIndice(Connection& c, int indice);

} // namespace postos
