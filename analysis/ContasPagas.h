#pragma once
// The money received from customers in a period, one row per document and payment type: either the
// archived till lines of the receipts (who took the money) or the paid store-credit instalments with
// the operator of the sale that created them.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace gerencial {

struct FiltroContasPagas {
    bool operadorDaVenda = false; // the paid instalments instead of the till lines
    QDate inicio, fim;
    QString filial;   // empty: every branch
    QString operador; // empty: every operator
    QString situacao; // empty: every customer situation
    bool renegociacao = false, devolucao = false, perdao = false; // "RN", "DV", "PD" kept
    QString cidade;   // the beginning of the customer's city; empty: any
    bool detalhado = false; // till lines: only customers registered in the line's branch
};

// Columns: codigocliente, nome, documento, tipopagamento, data, total, dpfinanceiro, operador, situacao,
// endereco, numero, cidade, cpf, identidade; ordered by customer name, customer code and payment type.
DataSet contasPagas(Connection& c, const FiltroContasPagas& f);

} // namespace gerencial
