/*
 * Serialises a document as a PDF 1.4 file in memory, and savePdf puts that on disk. writePdf goes
 * over the pages twice: first to number the fonts and write the pictures, then to write each
 * page's drawing commands, which refer to those by name. Object numbers are reserved before the
 * objects are written, so they can refer to one another in any order, and the builder notes the
 * byte offsets for the closing cross-reference table. The model measures y downwards and PDF
 * upwards, so y is subtracted from the page height throughout.
 */
#include "platform/report/PdfWriter.h"

#include "platform/files/TextFiles.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

namespace report {

namespace {

// The library's error manager must stay the first member: pdfJpegErrorExit receives a pointer to
// it and casts that to the whole struct.
struct JpegErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's own handler ends the process, and this function must not return to the library, so it
// jumps back to the setjmp in readJpegInfo.
void pdfJpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorJump*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Drops the library's warnings and trace messages, which would otherwise go to the error output.
void pdfJpegSilence(j_common_ptr, int) {}

QByteArray deflateBytes(const QByteArray& in)
{
    // compressBound gives the largest size the result can have; compress2 then replaces it with
    // the real size, to which the buffer is cut. A failure gives an empty array.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(int(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(int(size));
    return out;
}

// PDF numbers may not use an exponent, hence the fixed format with three decimals.
QByteArray num(double v)
{
    QByteArray s = QByteArray::number(v, 'f', 3);
    // "12.500" becomes "12.5" and "10.000" becomes "10"; the test for a point stops the loop
    // there, so the zero of "10" survives.
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    // A tiny negative such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    if (s == "-0")
        s = "0";
    return s;
}

// PDF keeps separate colours for outlines (RG) and for fills and text (rg), with components from 0
// to 1.
QByteArray colourOps(const QColor& c, bool stroke)
{
    return num(c.redF()) + ' ' + num(c.greenF()) + ' ' + num(c.blueF()) + (stroke ? " RG\n" : " rg\n");
}

// A literal string in Windows-1252 with the PDF escapes.
QByteArray pdfString(const QString& text)
{
    QByteArray bytes = textfiles::toCp1252(text);
    QByteArray out = "(";
    for (char ch : bytes) {
        // Without the unsigned cast a byte above 127 could be negative and print as a long octal
        // number, cut short by the buffer.
        auto c = static_cast<unsigned char>(ch);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 32 || c > 126) {
            // "é" is byte E9 and is written as \351; five chars hold the backslash, three digits
            // and the terminator.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += ')';
    return out;
}

// Text string of the document information (UTF-16BE with its byte-order mark).
QByteArray pdfTextString(const QString& text)
{
    // Written as a hexadecimal string, four digits per UTF-16 unit, so nothing needs escaping:
    // "Aé" gives <FEFF004100E9>.
    QByteArray out = "<FEFF";
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// These are the names of the standard PDF fonts, which need no embedding. The name also serves as
// the key under which writePdf shares a font between texts.
QByteArray baseFontName(const Font& f)
{
    switch (f.family) {
    case FontFamily::Courier:
        return f.bold ? (f.italic ? "Courier-BoldOblique" : "Courier-Bold")
                      : (f.italic ? "Courier-Oblique" : "Courier");
    case FontFamily::Times:
        return f.bold ? (f.italic ? "Times-BoldItalic" : "Times-Bold") : (f.italic ? "Times-Italic" : "Times-Roman");
    case FontFamily::Helvetica:
        break;
    }
    return f.bold ? (f.italic ? "Helvetica-BoldOblique" : "Helvetica-Bold")
                  : (f.italic ? "Helvetica-Oblique" : "Helvetica");
}

// A rectangle with rounded corners as a path: four lines joined by quarter circles (Bezier curves).
QByteArray roundedPath(const BoxOp& b, double pageHeight)
{
    // The radius is limited to half of the shorter side so that the corners cannot overlap: a box
    // of 20 by 10 with radius 8 gets 5.
    const double r = std::min({b.radius, b.w / 2, b.h / 2});
    const double k = r * 0.5523; // control distance of a quarter circle
    const double l = b.x, rt = b.x + b.w;
    // On a page 841.89 high, a box at y 100 with height 50 has its top at 741.89 and its bottom at
    // 691.89.
    const double top = pageHeight - b.y, bot = pageHeight - b.y - b.h;
    auto pt = [](double x, double y) { return num(x) + ' ' + num(y) + ' '; };
    // The path starts at the left end of the bottom edge and runs anticlockwise; the closing "h"
    // joins it up. It is not painted here, so the caller must add the painting operator.
    QByteArray p = pt(l + r, bot) + "m ";
    p += pt(rt - r, bot) + "l ";
    p += pt(rt - r + k, bot) + pt(rt, bot + r - k) + pt(rt, bot + r) + "c ";
    p += pt(rt, top - r) + "l ";
    p += pt(rt, top - r + k) + pt(rt - r + k, top) + pt(rt - r, top) + "c ";
    p += pt(l + r, top) + "l ";
    p += pt(l + r - k, top) + pt(l, top - r + k) + pt(l, top - r) + "c ";
    p += pt(l, bot + r) + "l ";
    p += pt(l, bot + r - k) + pt(l + r - k, bot) + pt(l + r, bot) + "c h ";
    return p;
}

// An image object in two parts; the /Length in `dict` must equal the size of `data`.
struct PdfImage {
    QByteArray dict;
    QByteArray data;
};

bool makeImage(const ImageOp& op, PdfImage* out)
{
    JpegInfo info;
    // JPEG bytes go into the file unchanged, without loss or recompression. If the header cannot
    // be read, the data gets a second chance through QImage below.
    if (op.kind == ImageKind::Jpeg && readJpegInfo(op.data, &info)) {
        QByteArray space = info.components == 1 ? "/DeviceGray" : info.components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
        out->dict = "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(info.width) + " /Height " +
                    QByteArray::number(info.height) + " /ColorSpace " + space +
                    " /BitsPerComponent 8 /Filter /DCTDecode /Length " + QByteArray::number(op.data.size()) + " >>";
        out->data = op.data;
        return true;
    }
    QImage img = QImage::fromData(op.data);
    if (img.isNull())
        return false;
    // Transparent parts are laid on white paper.
    QImage rgb(img.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&rgb);
        p.drawImage(0, 0, img);
    }
    QByteArray samples;
    samples.reserve(rgb.width() * rgb.height() * 3);
    // QImage pads its rows to a multiple of four bytes while PDF expects them packed, so rows are
    // copied one by one: 5 pixels use 15 bytes of a 16-byte row.
    for (int y = 0; y < rgb.height(); ++y)
        samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    out->data = deflateBytes(samples);
    out->dict = "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                QByteArray::number(rgb.height()) +
                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                QByteArray::number(out->data.size()) + " >>";
    return true;
}

// Collects the file's bytes and the position of each numbered object. Numbers start at 1, so
// object n has its offset at index n - 1. A reserved number must be written later, or its offset
// stays 0 in the cross-reference table.
class PdfBuilder {
public:
    int reserve()
    {
        offsets_.push_back(0);
        return int(offsets_.size());
    }
    void begin(int obj)
    {
        // Taken before the object's heading is appended, because the cross-reference entry must
        // point at the object number itself.
        offsets_[obj - 1] = out_.size();
        out_ += QByteArray::number(obj) + " 0 obj\n";
    }
    void end() { out_ += "\nendobj\n"; }
    void object(int obj, const QByteArray& body)
    {
        begin(obj);
        out_ += body;
        end();
    }
    void stream(int obj, const QByteArray& dict, const QByteArray& data)
    {
        begin(obj);
        // The line break before "endstream" is not part of the data, so /Length counts `data`
        // alone.
        out_ += dict + "\nstream\n" + data + "\nendstream";
        end();
    }
    QByteArray& out() { return out_; }
    const std::vector<qint64>& offsets() const { return offsets_; }

private:
    QByteArray out_;
    std::vector<qint64> offsets_;
};

} // namespace

bool readJpegInfo(const QByteArray& bytes, JpegInfo* info)
{
    if (!isJpeg(bytes))
        return false;
    jpeg_decompress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = pdfJpegErrorExit;
    err.mgr.emit_message = pdfJpegSilence;
    // Errors raised by the library calls below return here with a nonzero value; the decoder is
    // then released and the picture refused.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // The decoder reads straight from `bytes`, which must stay alive until it is destroyed.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // Reads just the header, which is enough for the size and the number of components; no pixels
    // are decoded.
    jpeg_read_header(&cinfo, TRUE);
    info->width = int(cinfo.image_width);
    info->height = int(cinfo.image_height);
    info->components = cinfo.num_components;
    jpeg_destroy_decompress(&cinfo);
    return info->width > 0 && info->height > 0;
}

QByteArray writePdf(const Document& doc)
{
    PdfBuilder b;
    // The four bytes above 127 in the second line are the customary sign to transfer tools that
    // the file is binary.
    b.out() = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // These take numbers 1 to 4 up front, because the pages refer to the page tree and the
    // resources long before those are written.
    const int catalog = b.reserve();
    const int pagesObj = b.reserve();
    const int infoObj = b.reserve();
    const int resources = b.reserve();

    // Fonts and pictures used anywhere, each written once.
    QMap<QByteArray, int> fontObj;
    QMap<QByteArray, QByteArray> fontKey;
    // One entry per picture operation, in drawing order, for the second pass to read back by
    // position. An entry is added even for a picture that cannot be decoded, or later pictures on
    // the page would get the wrong name.
    std::vector<std::vector<QByteArray>> pageImageNames(doc.pages.size());
    QByteArray xobjects;
    int imageCount = 0;
    QHash<QByteArray, QByteArray> imageNames;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        for (const Op& op : doc.pages[p].ops) {
            if (auto* t = std::get_if<TextOp>(&op)) {
                QByteArray name = baseFontName(t->font);
                if (!fontObj.contains(name)) {
                    fontObj[name] = b.reserve();
                    // The size already counts the font just added, so the names run F1, F2 and so
                    // on.
                    fontKey[name] = "F" + QByteArray::number(fontObj.size());
                }
            } else if (auto* im = std::get_if<ImageOp>(&op)) {
                // A picture repeated on many pages (a logo on every label) is written once.
                auto same = imageNames.constFind(im->data);
                if (same != imageNames.constEnd()) {
                    pageImageNames[p].push_back(same.value());
                    continue;
                }
                PdfImage pi;
                QByteArray imName;
                if (makeImage(*im, &pi)) {
                    int obj = b.reserve();
                    imName = "Im" + QByteArray::number(++imageCount);
                    b.stream(obj, pi.dict, pi.data);
                    xobjects += "/" + imName + " " + QByteArray::number(obj) + " 0 R ";
                }
                // A failed picture is remembered under an empty name, so its repeats are not
                // decoded again.
                imageNames.insert(im->data, imName);
                pageImageNames[p].push_back(imName);
            }
        }
    }

    QByteArray kids;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        QByteArray c;
        // Moves on with each picture operation, in step with the first pass; both loops must visit
        // the operations in the same order.
        size_t imageIndex = 0;
        for (const Op& op : page.ops) {
            if (auto* t = std::get_if<TextOp>(&op)) {
                // Font and horizontal scale last beyond the end of a text object, so they are set
                // anew for each text and a condensed one does not affect the next.
                c += "BT\n/" + fontKey[baseFontName(t->font)] + ' ' + num(t->font.size) + " Tf\n" +
                     num(t->font.stretch) + " Tz\n" + colourOps(t->colour, false) + "1 0 0 1 " + num(t->x) + ' ' +
                     num(page.height - t->y) + " Tm\n" + pdfString(t->text) + " Tj\nET\n";
            } else if (auto* l = std::get_if<LineOp>(&op)) {
                c += num(l->width) + " w\n" + colourOps(l->colour, true) + num(l->x1) + ' ' + num(page.height - l->y1) +
                     " m " + num(l->x2) + ' ' + num(page.height - l->y2) + " l S\n";
            } else if (auto* bx = std::get_if<BoxOp>(&op)) {
                // PDF's "re" takes the lower-left corner, hence the height is subtracted along
                // with y.
                QByteArray rect = bx->radius > 0 ? roundedPath(*bx, page.height)
                                                 : num(bx->x) + ' ' + num(page.height - bx->y - bx->h) + ' ' +
                                                       num(bx->w) + ' ' + num(bx->h) + " re ";
                bool stroke = bx->lineWidth > 0;
                if (bx->filled)
                    c += colourOps(bx->fill, false);
                if (stroke)
                    c += num(bx->lineWidth) + " w\n" + colourOps(bx->colour, true);
                // Fill and outline give B, fill alone f, outline alone S. With neither, "n"
                // discards the path, which must be ended before the next command.
                c += rect + (bx->filled ? (stroke ? "B\n" : "f\n") : (stroke ? "S\n" : "n\n"));
            } else if (auto* im = std::get_if<ImageOp>(&op)) {
                // The index advances before the name is tested, so a picture that is left out
                // still uses up its entry.
                QByteArray name = pageImageNames[p][imageIndex++];
                if (!name.isEmpty())
                    c += "q " + num(im->w) + " 0 0 " + num(im->h) + ' ' + num(im->x) + ' ' +
                         num(page.height - im->y - im->h) + " cm /" + name + " Do Q\n";
            }
        }
        QByteArray packed = deflateBytes(c);
        int contentObj = b.reserve();
        b.stream(contentObj, "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode >>", packed);
        int pageObj = b.reserve();
        // Pages share one resources object, so a font or picture name means the same thing
        // throughout the file.
        b.object(pageObj, "<< /Type /Page /Parent " + QByteArray::number(pagesObj) + " 0 R /MediaBox [0 0 " +
                              num(page.width) + ' ' + num(page.height) + "] /Resources " +
                              QByteArray::number(resources) + " 0 R /Contents " + QByteArray::number(contentObj) +
                              " 0 R >>");
        kids += QByteArray::number(pageObj) + " 0 R ";
    }

    QByteArray fonts;
    for (auto it = fontObj.cbegin(); it != fontObj.cend(); ++it) {
        // WinAnsiEncoding matches the Windows-1252 bytes that pdfString writes; changing one
        // without the other would garble accented letters.
        b.object(it.value(),
                 "<< /Type /Font /Subtype /Type1 /BaseFont /" + it.key() + " /Encoding /WinAnsiEncoding >>");
        fonts += "/" + fontKey[it.key()] + ' ' + QByteArray::number(it.value()) + " 0 R ";
    }
    b.object(resources,
             "<< /ProcSet [/PDF /Text /ImageC /ImageB] /Font << " + fonts + ">> /XObject << " + xobjects + ">> >>");
    b.object(pagesObj, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(doc.pages.size()) + " >>");
    b.object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pagesObj) + " 0 R >>");
    b.object(infoObj, "<< /Title " + pdfTextString(doc.title) + " /Producer " +
                          pdfTextString(QStringLiteral("TOLV.net")) + " >>");

    // Must be read before "xref" is appended, since startxref gives the position of that word.
    qint64 xref = b.out().size();
    QByteArray& out = b.out();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list.
    out += "xref\n0 " + QByteArray::number(qint64(b.offsets().size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 off : b.offsets())
        out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qint64(b.offsets().size()) + 1) + " /Root " +
           QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(infoObj) + " 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

bool savePdf(const Document& doc, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing PDF as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write(writePdf(doc));
    // An earlier write error also makes commit fail, so this one test covers the write above.
    // `error` may be null when the caller wants no message.
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace report
