/*
 * Reads a zip archive from memory and turns the first worksheet into a map from cell reference to
 * kind, value and format. The bytes of each part are found through the central directory, unpacked
 * and checked against their CRC, then handed to an XML reader. Shared texts and cell styles are
 * loaded before the sheet, because its cells refer to both by index. Errors travel as text up to
 * one function, which reports them as test failures and lets the caller go on with empty bytes.
 */
#include "platform/testkit/LeitorXlsx.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zlib.h>

namespace testkit {

namespace {

// Compared by parte() to tell an absent member from a damaged archive: only absence is forgiven
// for an optional part.
const QString semMembro = QStringLiteral("não tem o membro");

// Each byte passes through quint8 because char may be signed, and a byte such as 0xff would
// otherwise spread ones over the high bits. The caller keeps i + 1 inside the array.
quint32 le16(const QByteArray& b, qsizetype i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8;
}

// Bytes 50 4b 05 06 give 0x4b50 and 0x0605, joined as 0x06054b50.
quint32 le32(const QByteArray& b, qsizetype i)
{
    return le16(b, i) | le16(b, i + 2) << 16;
}

// The member's bytes, or an error text. The central directory at the end of the archive gives each
// member's method and sizes (the local headers may leave them to a trailing descriptor).
QByteArray membro(const QByteArray& zip, const QString& nome, QString& erro)
{
    // The end-of-central-directory record: 22 bytes and a comment of up to 65535.
    qsizetype fim = -1;
    // Searched backwards from the last place the record fits. With fewer than 22 bytes i starts
    // negative, the loop does not run and the error below is returned.
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i) {
        if (le32(zip, i) == 0x06054b50u) {
            fim = i;
            break;
        }
    }
    if (fim < 0) {
        erro = QStringLiteral("não é um arquivo zip");
        return {};
    }
    const quint32 entradas = le16(zip, fim + 10);
    qsizetype p = qsizetype(le32(zip, fim + 16));
    for (quint32 k = 0; k < entradas; ++k) {
        if (p + 46 > zip.size() || le32(zip, p) != 0x02014b50u) {
            erro = QStringLiteral("diretório central danificado");
            return {};
        }
        const quint32 metodo = le16(zip, p + 10);
        const quint32 crc = le32(zip, p + 16);
        const qsizetype comprimido = qsizetype(le32(zip, p + 20));
        const qsizetype tamanho = qsizetype(le32(zip, p + 24));
        const qsizetype n = le16(zip, p + 28), extra = le16(zip, p + 30), comentario = le16(zip, p + 32);
        const qsizetype local = qsizetype(le32(zip, p + 42));
        const QString esteNome = QString::fromUtf8(zip.mid(p + 46, n));
        // Moves to the next entry before the name is tested, so that `continue` does not read the
        // same one again. A 13-byte name with no extra field or comment advances 59 bytes.
        p += 46 + n + extra + comentario;
        if (esteNome != nome)
            continue;
        if (local + 30 > zip.size() || le32(zip, local) != 0x04034b50u) {
            erro = QStringLiteral("cabeçalho local danificado");
            return {};
        }
        // The local header's own name and extra lengths are used, since its extra field may differ
        // in length from the central directory's.
        const qsizetype inicio = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        if (inicio + comprimido > zip.size()) {
            erro = QStringLiteral("membro truncado");
            return {};
        }
        QByteArray saida;
        if (metodo == 0) {
            saida = zip.mid(inicio, comprimido);
        } else if (metodo == 8) {
            // Sized in advance from the directory, so a single inflate call with Z_FINISH must
            // produce the whole member.
            saida.resize(tamanho);
            z_stream z{};
            // Negative window bits select raw deflate, the form zip stores, with no zlib header or
            // trailer.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
                erro = QStringLiteral("zlib não iniciou");
                return {};
            }
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + inicio));
            z.avail_in = uInt(comprimido);
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = uInt(tamanho);
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END || qsizetype(z.total_out) != tamanho) {
                erro = QStringLiteral("dados comprimidos danificados");
                return {};
            }
        } else {
            erro = QStringLiteral("método de compressão %1 não lido").arg(metodo);
            return {};
        }
        // The CRC covers the uncompressed bytes, so stored and deflated members share this check.
        if (crc32(0, reinterpret_cast<const Bytef*>(saida.constData()), uInt(saida.size())) != crc) {
            erro = QStringLiteral("CRC não confere");
            return {};
        }
        return saida;
    }
    erro = semMembro;
    return {};
}

// The member; a missing one fails the test unless it is optional.
QByteArray parte(const QString& arquivo, const QString& nome, bool opcional)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "planilha não abre: " << arquivo.toStdString();
        return {};
    }
    QString erro;
    const QByteArray b = membro(f.readAll(), nome, erro);
    if (!erro.isEmpty() && !(opcional && erro == semMembro))
        ADD_FAILURE() << arquivo.toStdString() << ": " << nome.toStdString() << ": " << erro.toStdString();
    return b;
}

// The number format of each cell style (the index a cell's "s" attribute names): its format code, the
// built-in ones of dates by their own numbers.
QStringList formatosDosEstilos(const QString& arquivo)
{
    // Formats declared in the file are added to these or replace them. An id found in neither
    // yields an empty code, which reads as a plain number.
    QMap<int, QString> codigos;
    for (int id = 14; id <= 22; ++id)
        codigos[id] = QStringLiteral("dd/mm/yyyy"); // the built-in date and time formats
    QStringList porEstilo;
    QXmlStreamReader x(parte(arquivo, QStringLiteral("xl/styles.xml"), true));
    // Other sections of the stylesheet, such as cellStyleXfs, hold xf elements too; counting them
    // would shift the indexes that cells use.
    bool emCellXfs = false;
    // An absent stylesheet arrives as empty bytes: the first readNext raises an error, atEnd turns
    // true and the list stays empty.
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codigos[x.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                x.attributes().value(QStringLiteral("formatCode")).toString();
        else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = true;
        else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
            emCellXfs = false;
        else if (emCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            porEstilo << codigos.value(x.attributes().value(QStringLiteral("numFmtId")).toInt());
    }
    return porEstilo;
}

// Whether a number format shows a date: d, m or y outside its quoted texts.
bool ehData(const QString& codigo)
{
    // Toggled at each quote, so the d in "dia" 0 is skipped. An m alone does not decide, as it
    // also stands for minutes: hh:mm returns false.
    bool citado = false;
    for (QChar ch : codigo) {
        if (ch == u'"')
            citado = !citado;
        else if (!citado && (ch == u'd' || ch == u'y' || ch == u'D' || ch == u'Y'))
            return true;
    }
    return false;
}

} // namespace

QByteArray parteXlsx(const QString& arquivo, const QString& nome)
{
    return parte(arquivo, nome, false);
}

QMap<QString, CelulaXlsx> celulasXlsx(const QString& arquivo)
{
    QStringList compartilhados;
    {
        // A sheet of numbers only has no table of shared texts.
        QXmlStreamReader x(parte(arquivo, QStringLiteral("xl/sharedStrings.xml"), true));
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                dentro = true;
                atual.clear();
            } else if (dentro && x.isStartElement() && x.name() == QLatin1String("t")) {
                // Appended, because a text with mixed formatting is split into several t elements
                // within one si.
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                compartilhados << atual;
                dentro = false;
            }
        }
    }
    const QStringList formatos = formatosDosEstilos(arquivo);
    QMap<QString, CelulaXlsx> out;
    QXmlStreamReader x(parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo, formato;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
            // A cell without an "s" attribute converts to 0 and takes the first style.
            formato = formatos.value(x.attributes().value(QStringLiteral("s")).toInt());
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // A shared text's v is its index in the table. Otherwise, under a date format,
            // 45292.75 becomes 2024-01-01, the fraction of the day being dropped.
            if (tipo == QLatin1String("s"))
                out[ref] = {QStringLiteral("s"), compartilhados.value(v.toInt())};
            else if (tipo.isEmpty() && ehData(formato))
                // Days since 30/12/1899, as spreadsheets count them.
                out[ref] = {QStringLiteral("d"),
                            QDate(1899, 12, 30).addDays(qint64(v.toDouble())).toString(Qt::ISODate), formato};
            else
                out[ref] = {tipo.isEmpty() ? QStringLiteral("n") : tipo, v, formato};
        }
    }
    return out;
}

} // namespace testkit
