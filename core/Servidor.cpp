#include "core/Servidor.h"

#include "core/DataModules.h"

QString VersaoServidor()
{
    Connection& c = _dm().ConnecDm;
    QString versao;
    try {
        DataSet ds = c.select(QStringLiteral("select version() as versao "));
        if (!ds.isEmpty())
            versao = ds.field(0, QStringLiteral("versao")).asString();
    } catch (...) {
        c.close();
        throw;
    }
    c.close();
    return versao;
}
