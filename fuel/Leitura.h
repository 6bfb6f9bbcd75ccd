#pragma once
// The fuelling step of a poll of the pump monitor: the controller's next finished fuelling goes to the
// spool, then every pending fuelling, oldest first, is stored (its fuel's LMC day row made sure of,
// then its row) and leaves the spool.

#include "devices/ControladorBombas.h"
#include "fuel/Spool.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace postos {

// A fuelling stored by the poll, as its pop-up shows it.
struct AbastecimentoLido {
    int id = 0;
    QString canal;
    QString descricao;
    QString hora;
    Currency valor;
    Currency litros;
};

// LeAbastecimento, then the spool stored. A database error is thrown after the fuellings stored before
// it have left the spool; the rest stay for the next poll.
std::vector<AbastecimentoLido> lerAbastecimentos(bombas::Controlador& ctl, Connection& c, Spool& spool,
                                                 const QString& ip, const QString& filial, const QDate& hoje);
// Stores what the spool holds (the first half of a poll, and after a restart).
std::vector<AbastecimentoLido> gravarPendentes(Connection& c, Spool& spool, const QString& ip, const QString& filial,
                                               const QDate& hoje);

} // namespace postos
