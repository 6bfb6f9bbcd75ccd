#pragma once
// The designer's "Preview Carnet": a layout drawn on character cells, 7 pixels across and 12 down, in
// an area of 720 by 315 pixels in the tooltip colour: a "." in every cell of the layout's width and
// height, then each field's text (campo + campo2 + campo3) at its column and line.

#include "platform/db/DataSet.h"
#include "printing/GeradorLayouts.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace printing {

// A text of the preview with its top-left corner in pixels.
struct TextoPreview {
    int x = 0;
    int y = 0;
    QString texto;
};

constexpr int LarguraPreview = 720;
constexpr int AlturaPreview = 315;

// What the preview writes, dots first (only the cells inside the area), then the fields in line and
// column order.
std::vector<TextoPreview> desenhoPreview(const LayoutGerador& layout, const DataSet& campos);

class PreviewCarnet : public QWidget {
    Q_OBJECT
public:
    explicit PreviewCarnet(QWidget* parent = nullptr);
    void desenhar(const LayoutGerador& layout, const DataSet& campos);
    const QImage& imagem() const { return imagem_; }
    QSize sizeHint() const override { return {LarguraPreview, AlturaPreview}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage imagem_;
};

} // namespace printing
