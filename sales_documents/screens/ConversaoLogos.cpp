/*
 * Converts up to three BMP pictures of a folder to JPEG, one after another. A failure marks the
 * whole result as Erro but does not stop the remaining pictures.
 */
#include "sales_documents/screens/ConversaoLogos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace documentos {

namespace {

// The file of the folder whose name is `nome` without regard to case; empty when there is none.
QString arquivoDaPasta(const QDir& pasta, const QString& nome)
{
    // Names are compared by hand because a file system may tell upper from lower case.
    for (const QString& f : pasta.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(f);
    return {};
}

} // namespace

ConversaoLogos converterLogos(const QString& pasta)
{
    const QDir dir(pasta);
    // pdv.bmp decides for all three: without it pdv2.bmp and pdv3.bmp stay as they are.
    if (arquivoDaPasta(dir, QStringLiteral("pdv.bmp")).isEmpty())
        return ConversaoLogos::Nenhuma;
    bool erro = false;
    for (const char* nome : {"pdv", "pdv2", "pdv3"}) {
        const QString bmp = arquivoDaPasta(dir, QString::fromLatin1(nome) + QStringLiteral(".bmp"));
        if (bmp.isEmpty())
            continue;
        const QString jpeg = dir.filePath(QString::fromLatin1(nome) + QStringLiteral(".jpeg"));
        const QImage imagem(bmp, "BMP");
        if (imagem.isNull() || !imagem.save(jpeg, "JPEG")) {
            erro = true;
            continue;
        }
        QImageReader lida(jpeg, "JPEG");
        // A JPEG that cannot be read gives a null image of size 0 x 0, which differs from the
        // source's size, so the BMP is kept.
        if (lida.read().size() != imagem.size()) {
            erro = true;
            continue;
        }
        if (!QFile::remove(bmp))
            erro = true;
    }
    return erro ? ConversaoLogos::Erro : ConversaoLogos::Convertidas;
}

} // namespace documentos
