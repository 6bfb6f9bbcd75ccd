#include "core/Parametros.h"

#include "core/DataModules.h"

LinhaParametros::LinhaParametros(const DataSet& rows)
{
    linha_ = DataSet(rows.fields());
    if (!rows.isEmpty()) {
        std::vector<QVariant> valores;
        valores.reserve(rows.fieldCount());
        for (int c = 0; c < rows.fieldCount(); ++c)
            valores.push_back(rows.value(0, c));
        linha_.appendRow(std::move(valores));
    }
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
