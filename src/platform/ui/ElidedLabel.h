#pragma once

#include <QLabel>

namespace ui {

// A one-line label that never widens its window: it asks for no width of its own and shows as much of its text
// as fits, ending in "…" where it is cut. text() stays the whole text, and so does the tooltip of a cut one.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as it shows at the label's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace ui
