/*
 * Draws a label as a link: bold with a hand cursor from construction, plus a hover flag that enter
 * and leave events set, clear and repaint on. The hover underline is drawn over the label's own
 * painting rather than put in the font. A left-button release inside the label emits clicked.
 */
#include "platform/ui/LinkLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ui {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QLabel::leaveEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hovered_ || font().underline() || text().isEmpty())
        return;
    const QFontMetrics fm = fontMetrics();
    const QRect texto = style()->itemTextRect(fm, contentsRect(), alignment(), isEnabled(), text());
    // The line sits on the text's baseline (the text rectangle's top plus the ascent), moved down
    // by the font's own underline offset.
    const int y = texto.top() + fm.ascent() + fm.underlinePos();
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), fm.lineWidth()));
    painter.drawLine(texto.left(), y, texto.right(), y);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace ui
