#pragma once

#include <QImage>
#include <QPointF>

class QPainter;

namespace report {

class Pages;

// Paints one laid-out page on any painter: the page's top-left corner at `origin` (device units), at
// `pixelsPerMm`. Draws nothing outside the page's own items (no background).
void paintPage(QPainter& painter, const Pages& pages, int index, double pixelsPerMm, QPointF origin = {});

// The page as an image at `dpi`, on white.
QImage renderPage(const Pages& pages, int index, double dpi);

}  // namespace report
