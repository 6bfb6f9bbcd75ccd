/*
 * Exports a customer list to a spreadsheet in two stages: the sheet is built and closed under a
 * temporary name, and only then does it take the target's name. The headings and the field names
 * are parallel lists, so a new column means extending both at the same position. Errors leave as
 * exceptions, after the temporary file is removed.
 */
#include "customers/PlanilhaClientes.h"

#include "platform/xlsx/Planilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace clientes {

void exportarPlanilhaClientes(const QString& caminho, const DataSet& lista)
{
    // Written beside the target first, then put in its place.
    const QFileInfo alvo(caminho);
    // Same folder as the target, so the final rename stays on one volume; "lista.xlsx" is built as
    // ".~lista.xlsx".
    const QString temporario = alvo.absoluteDir().filePath(QStringLiteral(".~") + alvo.fileName());
    QFile::remove(temporario);
    try {
        xlsx::Planilha p(temporario, QStringLiteral("Clientes"));
        p.titulo(QStringLiteral("TOLV.net Clientes"));
        const QStringList titulos = {QStringLiteral("CODIGO"),   QStringLiteral("NOME"),   QStringLiteral("FANTASIA/APELIDO"),
                                     QStringLiteral("SITUACAO"), QStringLiteral("CIDADE"), QStringLiteral("TELEFONE")};
        const QStringList campos = {QStringLiteral("codigo"),   QStringLiteral("nome"),   QStringLiteral("apelido"),
                                    QStringLiteral("situacao"), QStringLiteral("cidade"), QStringLiteral("telefone")};
        for (int c = 0; c < titulos.size(); ++c)
            p.texto(0, c, titulos[c]);
        for (int i = 0; i < lista.recordCount(); ++i) {
            // Row 0 holds the headings, so list row i goes to sheet row i + 1.
            p.numero(i + 1, 0, Currency::fromUnits(lista.field(i, campos[0]).asInteger()), 0);
            for (int c = 1; c < campos.size(); ++c) {
                const QString v = lista.field(i, campos[c]).asString();
                if (!v.isEmpty())
                    p.texto(i + 1, c, v);
            }
        }
        p.fechar();
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    // QFile::rename refuses to overwrite, so an existing target has to go first.
    if (QFile::exists(caminho) && !QFile::remove(caminho)) {
        QFile::remove(temporario);
        throw std::runtime_error("o arquivo existente não pode ser substituído");
    }
    if (!QFile::rename(temporario, caminho)) {
        QFile::remove(temporario);
        throw std::runtime_error("o arquivo não pode ser gravado na pasta escolhida");
    }
}

} // namespace clientes
