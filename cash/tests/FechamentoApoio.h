#pragma once
// What the tests of the daily closing at the same moment share: the day's sale items of branch 00001 and the
// closing's options, as the closing window passes them.

#include "cash/FechamentoDiario.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>

namespace cashtest {

// Sale items of the day for the closing to archive.
inline void itensDoDia(int quantos)
{
    if (quantos > 0)
        testkit::db().exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total)"
                                          " select seq, '00001', 'ANA', 'A1', 1 from seq_1_to_%1")
                               .arg(quantos));
}

inline cash::OpcoesFechamentoDiario opcoesFechamento()
{
    cash::OpcoesFechamentoDiario o;
    o.filial = QStringLiteral("00001");
    o.operador = QStringLiteral("ANA");
    o.ip = QStringLiteral("10.0.0.1");
    o.dataencerr = QDate::currentDate();
    o.somarNoFechamento = true;
    return o;
}

} // namespace cashtest
