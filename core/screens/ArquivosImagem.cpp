/*
 * Copies files and shrinks JPEG pictures in place, each picture going through an interpolation
 * routine that works on plain byte arrays. The shrinking step decodes the file, packs its rows
 * without padding, resamples them and writes the result under the original name, while the
 * original waits under a reserve name. The functions share no state. Failures show up as a false
 * result or as an untouched picture, never as a message to the operator.
 */
#include "core/screens/ArquivosImagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

bool CopiarArquivo(const QString& Origem, const QString& Destino)
{
    // Opening the destination truncates it, so copying a file onto itself would empty it before
    // the first read.
    if (Origem == Destino)
        return false;
    QFile origem(Origem);
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    // The size is taken once and bounds the loop: a source that shrinks meanwhile gives a read of
    // 0 bytes and the copy fails.
    const qint64 tamanho = origem.size();
    const QDateTime data = QFileInfo(Origem).lastModified();
    const QFile::Permissions atributos = origem.permissions();
    QFile destino(Destino);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 copiado = 0;
    char bloco[2048];
    while (copiado < tamanho) {
        // A 5000-byte file is read as 2048, 2048 and 904 bytes.
        const qint64 lidos = origem.read(bloco, qMin<qint64>(sizeof bloco, tamanho - copiado));
        if (lidos <= 0 || destino.write(bloco, lidos) != lidos) {
            destino.close();
            destino.remove();
            return false;
        }
        copiado += lidos;
    }
    // Buffered bytes go out before the date is set, because a later write would move the
    // modification time to the present.
    destino.flush();
    destino.setFileTime(data, QFileDevice::FileModificationTime);
    destino.close();
    // Permissions come last, once the copy is closed, so a read-only source does not get in the
    // way of writing.
    QFile::setPermissions(Destino, atributos);
    return true;
}

QByteArray ReamostrarBilinear(const QByteArray& origem, int larguraOrigem, int alturaOrigem, int largura, int altura)
{
    if (largura == larguraOrigem && altura == alturaOrigem)
        return origem;
    // Invalid sizes on either side return this zero-filled buffer, so the steps below never divide
    // by zero.
    QByteArray destino(qsizetype(largura) * altura * 3, '\0');
    if (largura <= 0 || altura <= 0 || larguraOrigem <= 0 || alturaOrigem <= 0)
        return destino;
    auto px = [&](int x, int y, int c) -> std::int64_t {
        return static_cast<unsigned char>(origem.at((qsizetype(y) * larguraOrigem + x) * 3 + c));
    };
    // Source columns advanced per target column, in 1/65536ths. From 4 columns to 2 the step is 3
    // * 65536 / 2 = 98304, so x = 1 falls at column 1 with fraction 32768, halfway to column 2.
    const std::int64_t passoX = std::llround(double(larguraOrigem - 1) * 65536.0 / largura);
    const std::int64_t passoY = std::llround(double(alturaOrigem - 1) * 65536.0 / altura);
    for (int y = 0; y < altura; ++y) {
        const std::int64_t py = std::int64_t(y) * passoY;
        const int r1 = int(py / 65536);
        // The last row, like the last column below, is its own neighbour, which keeps a source one
        // pixel high or wide within bounds.
        const int r2 = r1 + 1 < alturaOrigem ? r1 + 1 : r1;
        const std::int64_t fy = py % 65536;
        for (int x = 0; x < largura; ++x) {
            const std::int64_t pxX = std::int64_t(x) * passoX;
            const int c1 = int(pxX / 65536);
            const int c2 = c1 + 1 < larguraOrigem ? c1 + 1 : c1;
            const std::int64_t fx = pxX % 65536;
            const std::int64_t e = std::llround(double(fx) * double(65536 - fy) / 65536.0);
            const std::int64_t f = std::llround(double(fx) * double(fy + 1) / 65536.0);
            // Weights of the four neighbours: the upper pair adds up to 65536 - fy and the lower
            // pair to fy + 1, 65537 in total. With fx = 32768 and fy = 0 they are 32768, 32768, 0
            // and 1.
            const std::int64_t w1 = (65536 - fy) - e, w2 = e, w3 = (fy + 1) - f, w4 = f;
            for (int c = 0; c < 3; ++c) {
                const std::int64_t soma =
                    px(c1, r1, c) * w1 + px(c2, r1, c) * w2 + px(c1, r2, c) * w3 + px(c2, r2, c) * w4;
                destino[(qsizetype(y) * largura + x) * 3 + c] = char(std::clamp<std::int64_t>(soma >> 16, 0, 255));
            }
        }
    }
    return destino;
}

void ReduzirImagem(const QString& Arquivo, int LarguraMaxima)
{
    const QFileInfo info(Arquivo);
    if (info.fileName().isEmpty() || LarguraMaxima <= 0)
        return;
    QImageReader leitor(Arquivo, "jpeg");
    QImage imagem = leitor.read();
    if (imagem.isNull())
        return;
    if (imagem.width() <= LarguraMaxima)
        return;
    imagem = imagem.convertToFormat(QImage::Format_RGB888);
    const int largura = LarguraMaxima;
    // A 3000 x 2000 picture reduced to 1000 gets height 667; the minimum of 1 keeps a very wide,
    // flat picture from ending up with no rows.
    const int altura = qMax(1, int(std::lround(double(LarguraMaxima) * imagem.height() / imagem.width())));
    QByteArray origem;
    origem.reserve(qsizetype(imagem.width()) * imagem.height() * 3);
    // QImage pads each row to a multiple of 4 bytes (5 pixels take 16, not 15), so rows are copied
    // one at a time, here and on the way back.
    for (int y = 0; y < imagem.height(); ++y)
        origem.append(reinterpret_cast<const char*>(imagem.constScanLine(y)), imagem.width() * 3);
    const QByteArray pixels = ReamostrarBilinear(origem, imagem.width(), imagem.height(), largura, altura);
    QImage nova(largura, altura, QImage::Format_RGB888);
    for (int y = 0; y < altura; ++y)
        memcpy(nova.scanLine(y), pixels.constData() + qsizetype(y) * largura * 3, size_t(largura) * 3);

    const QString reserva = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".$$$");
    // QFile::rename does not overwrite, so a leftover reserve file would block setting the
    // original aside.
    QFile::remove(reserva);
    if (!QFile::rename(Arquivo, reserva))
        return;
    QDir().mkpath(info.path());
    QImageWriter escritor(Arquivo, "jpeg");
    escritor.setQuality(75);
    if (escritor.write(nova)) {
        QFile::remove(reserva);
    } else {
        // Whatever the failed write left behind must go first, or the original could not take its
        // name back.
        QFile::remove(Arquivo);
        QFile::rename(reserva, Arquivo);
    }
}
