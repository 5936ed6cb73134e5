#pragma once

#include <QWidget>

namespace report {

class Pages;

// Shows one page of a prepared report at a scale; only that page is read and drawn.
class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(const Pages& pages, QWidget* parent = nullptr);
    void setPage(int index);
    int page() const { return index_; }
    void setPixelsPerMm(double scale);
    double pixelsPerMm() const { return scale_; }
    QSize sizeHint() const override;
    static constexpr int kMargin = 8;  // grey around the paper, in pixels

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Pages& pages_;
    int index_ = 0;
    double scale_ = 1;
};

}  // namespace report
