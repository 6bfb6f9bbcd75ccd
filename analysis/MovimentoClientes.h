#pragma once
// Customers by their movement: the top N by store-credit payments or by store-credit purchases in a
// period, the customers whose open instalments were bought more than N days ago, and the customers'
// purchases paid wholly in cash. Columns of every list: codigo, nome, cidade, and valor (the rankings
// and the cash purchases) or datacompra (the list without movement).

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace gerencial {

enum class Movimento { Pagamentos, Compras };

struct FiltroMovimento {
    QString filial; // the customer's branch; empty: every branch
    QString cidade; // the customer's exact city; empty: any
    QDate inicio, fim;
    int limite = 50;
    QString vendedor; // purchases only; empty: every seller
};

DataSet maisMovimentados(Connection& c, Movimento tipo, const FiltroMovimento& f);

// Every customer with an open instalment bought more than `dias` days before `hoje`, by name; the
// date printed is the latest such purchase.
DataSet semMovimento(Connection& c, const QString& filial, const QString& cidade, int dias, bool semRestricao,
                     const QDate& hoje);

// Per customer, the documents of the period paid wholly by one cash line ("DH"), every branch.
DataSet comprasAVista(Connection& c, const QString& cidade, const QDate& inicio, const QDate& fim);

} // namespace gerencial
