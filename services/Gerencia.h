#pragma once
// The workshop board ("Gerência de OS's", table gerenciaservicos): one row per scheduled order with its
// customer, vehicle, driver, work status and planned delivery date and half-hour slot; the lists of
// the workshop's employee, operator and seller combos; the delivery of an order. Every value is bound;
// a typed prefix matches its '%' and '_' as themselves.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace oficina {

// The 22 half-hour delivery slots, "08:00" to "18:30".
QStringList horariosEntrega();
// The work statuses the board offers; the last one finishes a row.
QStringList statusGerencia();
inline const QString statusFinalizada = QStringLiteral("FINALIZADA");

// The first name of an employee as the workshop lists it: the name up to and including its first
// blank (the blank kept), or its first 20 characters when it has none.
QString primeiroNome(const QString& nome);
// The branch's employees by name: their first names (delivery person, producer, employee filter).
QStringList funcionariosPrimeiroNome(Connection& c, const QString& filial);
// The branch's employees by name: the first 10 characters of each name (the board's driver).
QStringList funcionariosMotorista(Connection& c, const QString& filial);
// The branch's operators (senhas), in table order.
QStringList operadoresDaFilial(Connection& c, const QString& filial);
// The branch's active sellers by name, each "codigo nome".
QStringList vendedoresAtivos(Connection& c, const QString& filial);

// The grid's filter: one condition at a time, and the finished-only condition on every query.
struct FiltroGerencia {
    enum class Por { Todos, Data, Cliente, OS };
    Por por = Por::Todos;
    QDate data;    // Data: dataentrega equal to it
    QString texto; // Cliente, OS: the value begins with it
    bool somenteFinalizadas = false;
};
// The branch's rows matching the filter, by delivery date and slot.
DataSet linhasGerencia(Connection& c, const QString& filial, const FiltroGerencia& f);

// One row as the entry panel holds it.
struct LinhaGerencia {
    int os = 0;
    QString cliente, motor, motorista, status;
    QDate dataEntrega;
    QString horaEntrega;
};

// The slot is free when the branch has no row at that date and slot, or its first such row has no
// customer (finished rows count too).
bool horarioLivre(Connection& c, const QDate& data, const QString& hora, const QString& filial);
// A new open row of the branch (situacao left to its default 0).
void incluirGerencia(Connection& c, const LinhaGerencia& l, const QString& filial);
// Changes every row of the order (any branch); with a finishing date and hour the rows are finished
// (situacao 1). Returns the rows changed.
qint64 alterarGerencia(Connection& c, const LinhaGerencia& l, std::optional<QDate> dataFinalizacao = {},
                       const QString& horaFinalizacao = {});
void excluirGerencia(Connection& c, int id);

// The delivery of an order ("Entrega", "Data da saída para entrega"): its delivery person and day.
// False when the branch has no such order.
bool gravarEntrega(Connection& c, int numero, const QString& filial, const QString& entrega, const QDate& data);

} // namespace oficina
