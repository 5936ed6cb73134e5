#pragma once

#include <QPoint>
#include <QWidget>

#include "platform/chart/Chart.h"

namespace chart {

// A chart on a form. It repaints whenever it is given a new chart value; with panning on, dragging the mouse
// moves the view along the chosen axes (the chart value itself stays as given, and a new value starts from
// its own ranges again).
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void setChart(Chart chart);
    const Chart& chart() const { return chart_; }
    // The chart as it is shown: the value with the axes moved by panning.
    Chart shown() const;

    void setPanning(Qt::Orientations orientations) { panning_ = orientations; }
    Qt::Orientations panning() const { return panning_; }

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Chart chart_;
    Qt::Orientations panning_;
    double panX_ = 0, panY_ = 0;  // value units the axes are moved by
    QPoint dragFrom_;
    bool dragging_ = false;
};

}  // namespace chart
