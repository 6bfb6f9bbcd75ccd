/*
 * Loads client-dataset XML into an in-memory DataSet and derives plain string lists from it. The
 * list functions go through lerCatalogo, which takes the bytes from conteudo, parses them and
 * copies the rows as text. Nothing is cached, so each call reads and parses its file again, and
 * the std::runtime_error of a failed read or parse passes through the list functions to their
 * caller.
 */
#include "customers/Catalogos.h"

#include "platform/files/Paths.h"

#include <QFile>
#include <pugixml.hpp>
#include <stdexcept>

namespace clientes {

namespace {

QByteArray conteudo(const QString& arquivo)
{
    // The installation folder's copy wins. One that exists but cannot be opened also falls through
    // to the built-in copy.
    QFile local(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\") + arquivo));
    if (local.exists() && local.open(QIODevice::ReadOnly))
        return local.readAll();
    QFile embutido(QStringLiteral(":/catalogos/") + arquivo);
    if (!embutido.open(QIODevice::ReadOnly))
        throw std::runtime_error(("arquivo de referência ausente: " + arquivo).toStdString());
    return embutido.readAll();
}

} // namespace

DataSet lerCatalogo(const QString& arquivo)
{
    const QByteArray texto = conteudo(arquivo);
    pugi::xml_document doc;
    if (!doc.load_buffer(texto.constData(), size_t(texto.size())))
        throw std::runtime_error(("arquivo de referência ilegível: " + arquivo).toStdString());
    const pugi::xml_node pacote = doc.child("DATAPACKET");
    std::vector<FieldInfo> campos;
    // The declared field types are ignored; columns keep the order of METADATA.
    for (const pugi::xml_node f : pacote.child("METADATA").child("FIELDS").children("FIELD"))
        campos.push_back({QString::fromUtf8(f.attribute("attrname").value()), FieldType::String, 0});
    DataSet d(campos);
    for (const pugi::xml_node r : pacote.child("ROWDATA").children("ROW")) {
        std::vector<QVariant> linha;
        // Cells are looked up by field name, so the attribute order in a ROW does not matter. An
        // absent attribute gives empty text, which keeps the row as wide as campos.
        for (const FieldInfo& c : campos)
            linha.push_back(QString::fromUtf8(r.attribute(c.name.toUtf8().constData()).value()));
        d.appendRow(std::move(linha));
    }
    return d;
}

QStringList estadosDoCatalogo()
{
    const DataSet d = lerCatalogo(QStringLiteral("uf.xml"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("SiglaUF")).asString().trimmed() + QStringLiteral(" - ") +
                 d.field(i, QStringLiteral("NomeUF")).asString().trimmed();
    return l;
}

QStringList cidadesDoCatalogo(const QString& uf)
{
    const DataSet d = lerCatalogo(QStringLiteral("localidades.xml"));
    QStringList l;
    // The state is compared whole and case-sensitively: pass the bare code "PE", not an entry of
    // estadosDoCatalogo such as "PE - Pernambuco".
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.field(i, QStringLiteral("UFLOC")).asString() == uf &&
            d.field(i, QStringLiteral("TIPO")).asString() == "M")
            l << d.field(i, QStringLiteral("NOMELOC")).asString().trimmed();
    return l;
}

QStringList tiposDoCatalogo(const QString& arquivo)
{
    const DataSet d = lerCatalogo(arquivo);
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("nomeTipo")).asString();
    return l;
}

} // namespace clientes
