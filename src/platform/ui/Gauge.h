#pragma once

#include <QProgressBar>

namespace ui {

// Progress gauge of long operations, with the percentage shown.
class Gauge : public QProgressBar {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    void SetMaxValue(int max) { setMaximum(max); }
    void SetProgress(int value) { setValue(value); }
    int Progress() const { return value(); }
    // Moves on by `by` steps and lets the window repaint while the operation goes on.
    void AddProgress(int by = 1);
};

}  // namespace ui
