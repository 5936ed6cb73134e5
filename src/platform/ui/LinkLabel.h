#pragma once

#include <QLabel>

namespace ui {

// A label that acts as a link: bold, hand cursor, underlined while the mouse is over it, `clicked`
// on a left click. The hover's underline is painted, never put in the font: the font's underline is the
// owner's (a form marking the label to click next) and outlives the mouse passing over.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hovered_ = false;
};

}  // namespace ui
