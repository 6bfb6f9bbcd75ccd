/*
 * Turns the XML reference files into records and picks trimmed lists out of them. Every list
 * function goes through ler, which opens and parses its file again on each call and caches
 * nothing, so its exceptions reach the caller of any list.
 */
#include "core/ReferenciasLocais.h"

#include "platform/files/Paths.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace referencias {

std::vector<Registro> ler(const QString& arquivo)
{
    // The installation folder's copy (its name matched without regard to case), else the built-in one.
    QFile f(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\") + arquivo));
    if (!f.exists())
        f.setFileName(QStringLiteral(":/referencias/") + arquivo);
    // The built-in copy stands in only for an absent file: an installed one that exists but cannot
    // be opened ends here.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("arquivo de referência ausente: " + arquivo).toStdString());
    std::vector<Registro> r;
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("ROW")) {
            Registro reg;
            for (const QXmlStreamAttribute& a : x.attributes())
                reg.insert(a.name().toString(), a.value().toString());
            r.push_back(std::move(reg));
        }
    }
    // A parse error ends the loop just as the end of the file does; without this check a damaged
    // file would pass for a shorter list.
    if (x.hasError())
        throw std::runtime_error(("arquivo de referência ilegível: " + arquivo).toStdString());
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
    // uf is compared exactly, case included, so it must be the bare code and not a whole line from
    // estados().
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
