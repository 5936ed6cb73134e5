#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>

#include <vector>

class QPainter;

namespace report {

class Pages;

// Paints the pages of one job on one painter, the job's fonts made once for all its pages and the painter's
// font and pen set only where they change (a PDF of thousands of pages spends its time per item).
class PagePainter {
public:
    explicit PagePainter(const Pages& pages);
    void paint(QPainter& painter, int index, double pixelsPerMm, QPointF origin = {});

private:
    const Pages& pages_;
    std::vector<QFont> fonts_;
};

// Paints one laid-out page on any painter: the page's top-left corner at `origin` (device units), at
// `pixelsPerMm`. Draws nothing outside the page's own items (no background).
void paintPage(QPainter& painter, const Pages& pages, int index, double pixelsPerMm, QPointF origin = {});

// The page as an image at `dpi`, on white.
QImage renderPage(const Pages& pages, int index, double dpi);

}  // namespace report
