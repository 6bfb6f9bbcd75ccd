/*
 * Replays a page's operations through QPainter in list order, in units of one point. renderPage
 * prepares a white image and a scaled painter, then uses the same paintPage as other callers. Text
 * is squeezed or widened to the width the page model computed, so alignment holds whichever font
 * the machine supplies.
 */
#include "platform/report/PagePainter.h"

#include <QPainter>

namespace report {

namespace {

// The families are listed in order of preference, and the style hint guides Qt's choice when none
// is installed.
QFont qtFont(const Font& f)
{
    QFont q;
    switch (f.family) {
    case FontFamily::Courier:
        q.setFamilies(
            {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        q.setStyleHint(QFont::TypeWriter);
        break;
    case FontFamily::Times:
        q.setFamilies(
            {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        q.setStyleHint(QFont::Serif);
        break;
    case FontFamily::Helvetica:
        q.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        q.setStyleHint(QFont::SansSerif);
        break;
    }
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    return q;
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Op& op : page.ops) {
        if (auto* t = std::get_if<TextOp>(&op)) {
            QFont f = qtFont(t->font);
            // Our points are the painter's units: size the font in those units.
            f.setPixelSize(qMax(1, int(t->font.size + 0.5)));
            painter.setFont(f);
            painter.setPen(t->colour);
            QFontMetricsF fm(f);
            double natural = fm.horizontalAdvance(t->text);
            double wanted = textWidth(t->text, t->font);
            // The inner save keeps the move and the scaling to this one text.
            painter.save();
            painter.translate(t->x, t->y);
            // A natural width of 50 and a wanted one of 45 scale by 0.9 horizontally; the font's
            // stretch takes effect here too, as part of textWidth. Empty text has no width and
            // skips the division.
            if (natural > 0 && wanted > 0)
                painter.scale(wanted / natural, 1.0);
            painter.drawText(QPointF(0, 0), t->text);
            painter.restore();
        } else if (auto* l = std::get_if<LineOp>(&op)) {
            painter.setPen(QPen(l->colour, l->width));
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (auto* b = std::get_if<BoxOp>(&op)) {
            // A QPen of width 0 would still draw a hairline, so a box without outline needs NoPen.
            painter.setPen(b->lineWidth > 0 ? QPen(b->colour, b->lineWidth) : QPen(Qt::NoPen));
            painter.setBrush(b->filled ? QBrush(b->fill) : QBrush(Qt::NoBrush));
            if (b->radius > 0)
                painter.drawRoundedRect(QRectF(b->x, b->y, b->w, b->h), b->radius, b->radius);
            else
                painter.drawRect(QRectF(b->x, b->y, b->w, b->h));
        } else if (auto* im = std::get_if<ImageOp>(&op)) {
            QImage img = QImage::fromData(im->data);
            if (!img.isNull())
                painter.drawImage(QRectF(im->x, im->y, im->w, im->h), img);
        }
    }
    painter.restore();
}

QImage renderPage(const Page& page, double dpi)
{
    double scale = dpi / 72.0;
    // At 96 dpi an A4 page of 595.28 by 841.89 points gives 794 by 1123 pixels; the minimum of 1
    // keeps the image valid.
    QImage img(qMax(1, int(page.width * scale + 0.5)), qMax(1, int(page.height * scale + 0.5)), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(scale, scale);
    paintPage(p, page);
    return img;
}

} // namespace report
