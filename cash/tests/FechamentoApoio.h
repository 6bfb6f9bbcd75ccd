#pragma once
// What the closing tests share: the day's sale items of branch 00001 and the daily closing's options, as
// the closing window passes them; a workstation whose next COMMIT a cluster refuses.

#include "cash/FechamentoDiario.h"
#include "platform/testkit/ProxyMariaDB.h"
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

// A workstation connected through a relay that refuses its next COMMIT as a cluster refuses a transaction
// that lost certification against another node's write (1213, nothing kept).
struct EstacaoRecusadaNoCommit {
    EstacaoRecusadaNoCommit()
    {
        conexao.setSettings(proxy.atraves(servidor));
        proxy.recusarProximoCommit(
            1213, "WSREP detected deadlock/conflict and aborted the transaction. Try restarting the transaction",
            false);
    }
    static ConnectionSettings porTcp()
    {
        ConnectionSettings s = testkit::databaseSettings();
        s.unixSocket.clear();
        return s;
    }
    ConnectionSettings servidor = porTcp();
    testkit::ProxyMariaDB proxy{servidor.host, servidor.port};
    Connection conexao{QStringLiteral("pelo-proxy")};
};

} // namespace cashtest
