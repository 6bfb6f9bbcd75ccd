/*
 * Checks copying a file and shrinking a picture against real files in a temporary directory that
 * disappears with each test. The helpers write and read raw bytes, so a test can tell an untouched
 * file from one rewritten with the same picture. The resampling is also called directly on small
 * pixel buffers, where the expected bytes can be worked out by hand.
 */
#include "core/screens/ArquivosImagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray h2Conteudo(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A failed ASSERT leaves only this helper, not the test that called it; the test goes on with the
// failure recorded.
void h2Escrever(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString h2FotoJpeg(const QTemporaryDir& dir, int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    QString path = dir.filePath(QStringLiteral("foto.jpg"));
    EXPECT_TRUE(img.save(path, "JPG", 90));
    return path;
}

} // namespace

TEST(CopiarArquivo, CopiesBytesAndDate)
{
    QTemporaryDir dir;
    QString origem = dir.filePath(QStringLiteral("a.bin"));
    QByteArray dados;
    // The remainder by 251 gives a pattern that does not line up with blocks of a power of two, so
    // a repeated or misplaced block would change the bytes.
    for (int i = 0; i < 5000; ++i)
        dados += char(i % 251);
    h2Escrever(origem, dados);
    {
        // ReadWrite keeps the content, which WriteOnly would truncate. The inner scope closes the
        // file before it is copied, so the date is already in place.
        QFile f(origem);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)), QFileDevice::FileModificationTime);
    }
    QString destino = dir.filePath(QStringLiteral("b.bin"));
    EXPECT_TRUE(CopiarArquivo(origem, destino));
    EXPECT_EQ(h2Conteudo(destino), dados);
    EXPECT_EQ(QFileInfo(destino).lastModified(), QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
}

TEST(CopiarArquivo, RefusesSameNameMissingSourceAndUnwritableDestination)
{
    QTemporaryDir dir;
    QString origem = dir.filePath(QStringLiteral("a.txt"));
    h2Escrever(origem, "abc");
    EXPECT_FALSE(CopiarArquivo(origem, origem));
    EXPECT_EQ(h2Conteudo(origem), QByteArray("abc"));
    EXPECT_FALSE(CopiarArquivo(dir.filePath(QStringLiteral("nada.txt")), dir.filePath(QStringLiteral("c.txt"))));
    EXPECT_FALSE(CopiarArquivo(origem, dir.filePath(QStringLiteral("nao/existe/c.txt"))));
}

TEST(ReduzirImagem, WiderPictureIsShrunkInPlace)
{
    QTemporaryDir dir;
    QString path = h2FotoJpeg(dir, 800, 301);
    ReduzirImagem(path, 420);
    QImageReader r(path);
    EXPECT_EQ(r.size(), QSize(420, 158)); // 420 * 301 / 800 = 158.03
    // The temporary file beside the picture must be gone once the smaller one has taken its place.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("foto.$$$"))));
}

TEST(ReduzirImagem, PictureAsWideAsTheLimitOrUnreadableIsLeftAlone)
{
    QTemporaryDir dir;
    // A width equal to the limit counts as fitting. Comparing bytes rather than sizes matters,
    // because saving a JPEG again would alter the file at the same dimensions.
    QString path = h2FotoJpeg(dir, 420, 100);
    QByteArray antes = h2Conteudo(path);
    ReduzirImagem(path, 420);
    EXPECT_EQ(h2Conteudo(path), antes);
    QString texto = dir.filePath(QStringLiteral("nao.jpg"));
    h2Escrever(texto, "isto nao e uma foto");
    ReduzirImagem(texto, 10);
    EXPECT_EQ(h2Conteudo(texto), QByteArray("isto nao e uma foto"));
    ReduzirImagem(QString(), 10);
}

TEST(ReduzirImagem, BilinearResamplingInFixedPoint)
{
    // Equal sizes: the same bytes.
    QByteArray um("\x01\x02\x03", 3);
    EXPECT_EQ(ReamostrarBilinear(um, 1, 1, 1, 1), um);
    // Two pixels across into one: x step = (2-1)*65536/1, the first column is sampled with fx = 0.
    QByteArray dois("\x0A\x14\x1E\x64\xC8\xFF", 6);
    // Pixels are three bytes each: 10, 20, 30 and then 100, 200, 255. Sampling starts exactly on
    // the first, so the second must leave no trace in the result.
    QByteArray r = ReamostrarBilinear(dois, 2, 1, 1, 1);
    ASSERT_EQ(r.size(), 3);
    // Weight of the top-left pixel 65536, of the bottom-left (same row) 1: (10*65536 + 10*1) >> 16 = 10.
    EXPECT_EQ(uchar(r[0]), 10);
    EXPECT_EQ(uchar(r[1]), 20);
    EXPECT_EQ(uchar(r[2]), 30);
    // A uniform picture stays uniform.
    QByteArray cinza(4 * 4 * 3, char(77));
    QByteArray menor = ReamostrarBilinear(cinza, 4, 4, 2, 2);
    for (char c : menor)
        EXPECT_EQ(uchar(c), 77);
}
