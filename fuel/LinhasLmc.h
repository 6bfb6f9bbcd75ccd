#pragma once
// The lines of an LMC day: tank measurements (lmctanque), deliveries received (lmcrecebido) and nozzle
// readings (lmcvendas), with the lists their windows offer. Each line belongs to a day (lmcid) and
// its fuel (lmccodigoproduto).

#include "fuel/FolhaLmc.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace postos {

// The day being edited.
struct DiaLmc {
    int id = 0;
    QString codigoProduto;
    QDate data;
};

struct LinhasDiaLmc {
    std::vector<LinhaTanqueLmc> tanques;
    std::vector<RecebimentoLmc> recebidos;
    std::vector<VendaBicoLmc> vendas;
};
// Every line of a day, in the order they were written.
LinhasDiaLmc linhasDoDia(Connection& c, int lmcId);

// cdsLMCTanque: idlinha, tanque, abertura, fechamentofisico of the day, by line.
DataSet tanquesDoDia(Connection& c, const DiaLmc& dia);
void incluirTanqueLmc(Connection& c, const DiaLmc& dia, const LinhaTanqueLmc& l);
// Changes the opening and closing of the day's line of that tank; false when there is none.
bool alterarTanqueLmc(Connection& c, const DiaLmc& dia, const LinhaTanqueLmc& l);
void excluirTanqueLmc(Connection& c, int idLinha);
// The tank list: "id-descricao" of each tank holding the fuel, by number.
QStringList itensTanquesDoCombustivel(Connection& c, const QString& codigoProduto);
// The number before "-" of a list item (0 when there is none).
int numeroDoItem(const QString& item);

// cdsLMCRecebido: idlinha, notafiscal, data, tanque, volumerecebido of the day, by line.
DataSet recebidosDoDia(Connection& c, const DiaLmc& dia);
void incluirRecebidoLmc(Connection& c, const DiaLmc& dia, const RecebimentoLmc& r);
// Changes the invoice, date and volume of the line; false when it no longer exists.
bool alterarRecebidoLmc(Connection& c, int idLinha, const RecebimentoLmc& r);
void excluirRecebidoLmc(Connection& c, int idLinha);

// cdsLMCVendas: idlinha, tanque, bico, fechamento, abertura, afericoes, vendasbico of the day, by line.
DataSet vendasDoDia(Connection& c, const DiaLmc& dia);
void incluirVendaLmc(Connection& c, const DiaLmc& dia, const VendaBicoLmc& v);
// Changes the readings of the day's line of that nozzle and tank; false when there is none.
bool alterarVendaLmc(Connection& c, const DiaLmc& dia, const VendaBicoLmc& v);
void excluirVendaLmc(Connection& c, int idLinha);
// The nozzle list: "inc - descricao" of each nozzle of the fuel on that tank, by nozzle.
QStringList itensBicosDoTanque(Connection& c, const QString& codigoProduto, int tanque);
// 5.3 proposed: the highest totaliser of the nozzle's fuellings on that date (0 when none).
Currency maiorEncerrante(Connection& c, int bico, const QDate& data);

} // namespace postos
