#pragma once

#include <QLabel>

namespace ui {

// A label that acts as a link: bold, hand cursor, underlined while the mouse is over it, `clicked`
// on a left click.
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

private:
    void setUnderline(bool on);
};

}  // namespace ui
