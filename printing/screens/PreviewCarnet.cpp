/*
 * Turns a booklet layout into positioned texts and paints them into an off-screen image.
 * desenhoPreview computes the positions without painting, desenhar renders them into imagem_ and
 * asks for a repaint, and paintEvent copies the finished image, so a layout change shows after the
 * next desenhar.
 */
#include "printing/screens/PreviewCarnet.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace printing {

std::vector<TextoPreview> desenhoPreview(const LayoutGerador& layout, const DataSet& campos)
{
    std::vector<TextoPreview> out;
    // Cells past the area are not drawn: a layout of any size costs at most the area's cells.
    const int largura = std::min(int(layout.tamanhoLargura), LarguraPreview / 7);
    // The area holds 720 / 7 = 102 columns and 315 / 12 = 26 rows, so at most 2652 dots.
    const int altura = std::min(int(layout.tamanhoAltura), AlturaPreview / 12);
    for (int l = 1; l <= altura; ++l)
        for (int c = 1; c <= largura; ++c)
            out.push_back({7 * c, 12 * l, QStringLiteral(".")});
    for (int i = 0; i < campos.recordCount(); ++i) {
        const CampoGerador f = campoDaLinha(campos, i);
        // Positions round to the nearest pixel: column 10.5 gives 73.5, drawn at 74.
        out.push_back({int(std::lround(7 * f.coluna)), int(std::lround(12 * f.linha)), f.campo + f.campo2 + f.campo3});
    }
    return out;
}

PreviewCarnet::PreviewCarnet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgPreview"));
    setFixedSize(LarguraPreview, AlturaPreview);
    imagem_ = QImage(LarguraPreview, AlturaPreview, QImage::Format_RGB32);
    imagem_.fill(palette().color(QPalette::ToolTipBase));
}

void PreviewCarnet::desenhar(const LayoutGerador& layout, const DataSet& campos)
{
    imagem_.fill(palette().color(QPalette::ToolTipBase));
    QPainter p(&imagem_);
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setPixelSize(10);
    p.setFont(fonte);
    p.setPen(palette().color(QPalette::ToolTipText));
    // drawText takes the baseline, while the positions are top-left corners, hence the added
    // ascent.
    const int subida = QFontMetrics(fonte).ascent();
    for (const TextoPreview& t : desenhoPreview(layout, campos))
        p.drawText(t.x, t.y + subida, t.texto);
    p.end();
    update();
}

void PreviewCarnet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, imagem_);
}

} // namespace printing
