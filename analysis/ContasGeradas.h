#pragma once
// The store-credit instalments a branch's sales generated in a period (the archived till lines of
// payment type "CR"), and the total a branch received on customer accounts in a period (the archived
// receipt lines of known customers, renegotiations and returns optional).

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QStringList>

class Connection;

namespace gerencial {

struct ContasGeradas {
    DataSet parcelas; // documento, Nrparcela, nome, data, vencimento, valor; by date, name, document, due date
    int documentos = 0;
    Currency total;
};
ContasGeradas contasGeradas(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim);

struct FiltroRecebidas {
    QString filial;
    QDate inicio, fim;
    bool renegociacao = true; // "RN" lines counted
    bool devolucao = true;    // "DV" lines counted
};
Currency totalRecebido(Connection& c, const FiltroRecebidas& f);

// The operator's filialacesso is "Todas": he may see every branch.
bool operadorDeTodasAsFiliais(Connection& c, const QString& operador);
// The branch entries ("code description") an operator may choose: every branch, or only the login
// branch when the operator's filialacesso is not "Todas".
QStringList filiaisDoOperador(Connection& c, const QString& operador, const QString& filialLogin);

} // namespace gerencial
