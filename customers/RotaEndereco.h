#pragma once
// The delivery route: the cities, districts and streets of the customers, the customers of a street
// in route order, the automatic numbering from a row on, the area of every listed customer and the
// hand edits of route position and area. Each writing operation is one transaction.

#include "platform/db/Connection.h"

#include <QStringList>
#include <vector>

namespace clientes {

QStringList cidadesRota(Connection& c);
// "TODOS" first, then the districts of the city.
QStringList bairrosRota(Connection& c, const QString& cidade);
// "TODOS" first, then the streets of the city (of the district unless it is "TODOS").
QStringList enderecosRota(Connection& c, const QString& cidade, const QString& bairro);

// codigo, nome, endereco, numero, sequenciarota, area of the customers of the city (street and district
// unless "TODOS"), by state, city, route position, street and number.
DataSet clientesRota(Connection& c, const QString& cidade, const QString& bairro, const QString& endereco);

// Route positions 1, 2, 3 ... for the customers in the order given.
void numerarRota(Connection& c, const std::vector<qint64>& codigos);
// The area code (the first four characters of the chosen item; empty writes an empty area) of every
// customer given.
void atribuirArea(Connection& c, const std::vector<qint64>& codigos, const QString& area);

struct EdicaoRota {
    qint64 codigo = 0;
    int sequenciarota = 0;
    QString area;
};
// Writes the route position and area of each edited customer, by code.
void gravarEdicoesRota(Connection& c, const std::vector<EdicaoRota>& edicoes);

} // namespace clientes
