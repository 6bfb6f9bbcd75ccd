#pragma once
// What the cash-flow printouts read of the table the screen last built: one record of texts per row,
// in the table's order, with the columns of the layouts' data source (`rccFluxo`): the row as stored,
// each day and the line sum formatted "###,###.00" (an empty cell as zero), the running totals of the
// receipts and expenses delivered so far, the balance so far and the previous balance; and the
// parameters both layouts take.

#include "analysis/FluxoCaixa.h"

#include <QStringList>
#include <array>
#include <vector>

namespace gerencial {

struct RegistroFluxo {
    QString conta, descricao, tipo;
    std::array<QString, 31> dias;
    QString somalinha, totaldespesa, totalreceita;
    // The previous balance plus the receipts less the expenses delivered so far: on the last row it is
    // the month's final balance, day 31 of "SALDO".
    QString saldototal;
    QString saldotransportado;
    // The column's text by its name ("dia7", "somalinha"...); empty for an unknown name.
    QString valor(const QString& coluna) const;
};

// The column names in the order the source declares them.
QStringList colunasFonteFluxo();

// The records of a run from its first row; the totals start at zero at every call.
std::vector<RegistroFluxo> fonteFluxo(const std::vector<LinhaFluxo>& linhas, Currency saldoAnterior);

struct ParametrosFluxo {
    QString empresa, txtperiodo, nomerelatorio, saldotransportado;
};

ParametrosFluxo parametrosFluxo(const QString& fantasia, ModoFluxo modo, const QDate& inicio, const QDate& fim,
                                Currency saldoAnterior);

// "###,###.00", the mask of every amount of the source.
QString formatoFluxo(Currency v);

} // namespace gerencial
