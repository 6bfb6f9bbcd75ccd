#include "platform/db/TextoDoErro.h"

#include "platform/db/Retentativa.h"

#include <QtGlobal>

namespace db {

namespace {

// Connector and server codes of a connection that is gone or could not be made: 2002/2003 no server
// at the address, 2005 unknown host, 2006 server gone, 2013 lost during the query, 2055 lost at a
// system call, 2026 TLS failure; 1927 the session was killed, 1053 the server is shutting down, 4031
// the server closed an idle session, 1047 the cluster node is not ready.
bool conexaoPerdida(unsigned codigo)
{
    switch (codigo) {
    case 2002:
    case 2003:
    case 2005:
    case 2006:
    case 2013:
    case 2026:
    case 2055:
    case 1927:
    case 1053:
    case 4031:
    case 1047:
        return true;
    default:
        return false;
    }
}

} // namespace

TipoFalha tipoDaFalha(const DbError& e)
{
    // 1644: a SIGNAL of one of the program's routines, whose text is written for the operator.
    if (!e.doServidor() || e.code() == 0 || e.code() == 1644)
        return TipoFalha::Propria;
    if (ehConflito(e))
        return TipoFalha::Conflito;
    if (conexaoPerdida(e.code()))
        return TipoFalha::ConexaoPerdida;
    return TipoFalha::Recusa;
}

QString frasePara(TipoFalha tipo)
{
    switch (tipo) {
    case TipoFalha::Conflito:
        return QStringLiteral("Outra estação gravava os mesmos dados ao mesmo tempo e esta operação foi desfeita: "
                              "nada dela foi gravado. Pressione de novo para repetir.");
    case TipoFalha::ConexaoPerdida:
        return QStringLiteral("A conexão com o servidor de banco de dados caiu e a operação pode não ter sido "
                              "concluída. Verifique a rede, confira se ela foi gravada e, se não foi, pressione "
                              "de novo.");
    case TipoFalha::Recusa:
        return QStringLiteral("O servidor de banco de dados recusou esta operação, que não foi gravada. Confira os "
                              "dados e pressione de novo; se a recusa se repetir, informe ao suporte a mensagem "
                              "abaixo.");
    case TipoFalha::Propria:
        break;
    }
    return {};
}

void registrarFalha(const DbError& e)
{
    qWarning("Banco de dados: erro %u: %s", e.code(), qUtf8Printable(e.message()));
}

QString textoAoOperador(const DbError& e)
{
    const TipoFalha tipo = tipoDaFalha(e);
    if (tipo == TipoFalha::Propria)
        return e.message();
    registrarFalha(e);
    return frasePara(tipo) + QStringLiteral("\r\rMensagem do servidor (%1): %2").arg(e.code()).arg(e.message());
}

} // namespace db
