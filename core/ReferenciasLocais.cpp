#include "core/ReferenciasLocais.h"

#include "platform/files/Paths.h"

#include <QFile>
#include <QXmlStreamReader>

namespace referencias {

std::vector<Registro> ler(const QString& arquivo)
{
    QFile f(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\") + arquivo));
    if (!f.exists())
        f.setFileName(QStringLiteral(":/referencias/") + arquivo);
    std::vector<Registro> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("ROW")) {
            Registro reg;
            for (const QXmlStreamAttribute& a : x.attributes())
                reg.insert(a.name().toString(), a.value().toString());
            r.push_back(std::move(reg));
        }
    }
    return r;
}

QStringList estados()
{
    QStringList l;
    for (const Registro& r : ler(QStringLiteral("uf.xml")))
        l << r.value(QStringLiteral("SiglaUF")).trimmed() + QStringLiteral(" - ") +
                 r.value(QStringLiteral("NomeUF")).trimmed();
    return l;
}

QStringList municipios(const QString& uf)
{
    QStringList l;
    for (const Registro& r : ler(QStringLiteral("localidades.xml")))
        if (r.value(QStringLiteral("UFLOC")).trimmed() == uf &&
            r.value(QStringLiteral("TIPO")).trimmed() == QLatin1String("M"))
            l << r.value(QStringLiteral("NOMELOC")).trimmed();
    return l;
}

static QStringList tipos(const QString& arquivo)
{
    QStringList l;
    for (const Registro& r : ler(arquivo))
        l << r.value(QStringLiteral("nomeTipo")).trimmed();
    return l;
}

QStringList tiposEndereco()
{
    return tipos(QStringLiteral("tipoEndereco.xml"));
}

QStringList tiposBairro()
{
    return tipos(QStringLiteral("tipoBairro.xml"));
}

} // namespace referencias
