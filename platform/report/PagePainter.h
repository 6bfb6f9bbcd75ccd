#pragma once
// Draws a page of the model with QPainter, for the preview window and for pictures of a page.

#include "platform/report/Document.h"

#include <QImage>

class QPainter;

namespace report {

// Paints in page points; the caller sets the painter's scale.
void paintPage(QPainter& painter, const Page& page);
// The page as a white picture at the given resolution.
QImage renderPage(const Page& page, double dpi = 96);

} // namespace report
