#include "core/Parametros.h"

#include "core/DataModules.h"

LinhaParametros::LinhaParametros(const DataSet& rows) : linha_(rows)
{
    // A copy shares the field index and the unread values with the screens' dataset: taking the
    // parameters costs nothing where a screen takes them at every item of a sale. Only the first row
    // is read.
    linha_.first();
}

QString LinhaParametros::texto(const QString& coluna) const
{
    if (linha_.isEmpty() || !linha_.hasField(coluna))
        return {};
    return linha_.field(0, coluna).asString();
}

QString LinhaParametros::letra(const QString& coluna) const
{
    return texto(coluna).trimmed().toUpper();
}

bool LinhaParametros::sim(const QString& coluna) const
{
    return letra(coluna) == QLatin1String("S");
}

qint64 LinhaParametros::inteiro(const QString& coluna) const
{
    if (linha_.isEmpty() || !linha_.hasField(coluna))
        return 0;
    const Field f = linha_.field(0, coluna);
    if (f.type() == FieldType::String)
        return f.asString().trimmed().toLongLong();
    return f.asInteger();
}

Currency LinhaParametros::valor(const QString& coluna) const
{
    if (linha_.isEmpty() || !linha_.hasField(coluna))
        return Currency();
    const Field f = linha_.field(0, coluna);
    if (f.type() == FieldType::String)
        return Currency::fromString(f.asString().trimmed());
    return f.asCurrency();
}

Parametros parametrosAtuais()
{
    return Parametros{LinhaParametros(_dm().ClientDataSetCf), LinhaParametros(_dm5().ClientDataSetECF)};
}
