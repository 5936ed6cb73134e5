#include "platform/ui/FormScroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace ui {

namespace {

// The form's layout once its content scrolls: the frame over the whole client area, its hints asked afresh each
// time (a layout item would keep the frame's hints from before the content last changed).
class FormScrollLayout : public QLayout {
public:
    FormScrollLayout(QWidget* form, FormScroll* frame) : QLayout(form), frame_(frame) {
        setContentsMargins(0, 0, 0, 0);
    }
    QSize sizeHint() const override { return frame_->sizeHint(); }
    QSize minimumSize() const override { return frame_->minimumSizeHint(); }
    Qt::Orientations expandingDirections() const override {
        return frame_->sizePolicy().expandingDirections();
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        frame_->setGeometry(r);
    }
    // The frame is its only content, never an item: nothing else is laid out here.
    void addItem(QLayoutItem* item) override { delete item; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

private:
    FormScroll* frame_;
};

}  // namespace

FormScroll::FormScroll(QWidget* form) : QScrollArea(form) {
    setObjectName(QStringLiteral("FormScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    // A control the focus moves to (a refused field, the next one in the tab order) is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
}

FormScroll* FormScroll::wrap(QWidget& form) {
    QLayout* content = form.layout();
    if (!content)
        return nullptr;
    auto* frame = new FormScroll(&form);
    // The form takes its first size as it did with the content's own layout: a frame expands only where the
    // content does.
    const Qt::Orientations cresce = content->expandingDirections();
    frame->setSizePolicy(cresce & Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                         cresce & Qt::Vertical ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    auto* inner = new QWidget(frame);
    inner->setObjectName(QStringLiteral("FormScrollContent"));
    // Takes the layout from the form, and with it the controls it lays out (Qt reparents them).
    inner->setLayout(content);
    frame->setWidget(inner);  // the frame now filters the content's events (eventFilter below)
    new FormScrollLayout(&form, frame);
    return frame;
}

QSize FormScroll::roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QMargins frame;
    if (const QWindow* handle = window.windowHandle())
        frame = handle->frameMargins();
    // Before the window manager has framed the window, its title bar is as high as the style says one is.
    if (frame.isNull())
        frame = QMargins(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0);
    const QSize available = screen->availableGeometry().size();
    return {available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom()};
}

// The content's size, no larger than the room on the screen; a dimension cut there leaves room for the bar
// that scrolls it.
QSize FormScroll::fit(QSize content) const {
    const QSize room = roomOnScreen(*window());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize s = content;
    if (s.height() > room.height()) {
        s.setHeight(room.height());
        s.setWidth(s.width() + bar);
    }
    if (s.width() > room.width()) {
        s.setWidth(room.width());
        s.setHeight(qMin(s.height() + bar, room.height()));
    }
    return s;
}

void FormScroll::refreshHints() {
    if (!widget())
        return;
    for (QWidget* w : widget()->findChildren<QWidget*>())
        w->updateGeometry();
}

QSize FormScroll::roomNeeded(int width) const {
    const QWidget* content = widget();
    if (!content)
        return {};
    QSize needed = content->minimumSizeHint();
    // Measured as if the vertical bar were there: a bar shown while the window was smaller narrows the content
    // and stays unless the height suffices at that width too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (content->hasHeightForWidth())
        needed.setHeight(qMax(needed.height(), content->heightForWidth(qMax(width - bar, needed.width()))));
    return needed;
}

QSize FormScroll::sizeHint() const {
    return widget() ? fit(widget()->sizeHint().expandedTo(widget()->minimumSizeHint())) : QScrollArea::sizeHint();
}

QSize FormScroll::minimumSizeHint() const {
    return widget() ? fit(widget()->minimumSizeHint()) : QScrollArea::minimumSizeHint();
}

bool FormScroll::eventFilter(QObject* watched, QEvent* event) {
    // The content's own layout changed (a control shown or hidden, a longer text): the form lays itself out
    // again from the new hints.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        relayForm();
    return QScrollArea::eventFilter(watched, event);
}

bool FormScroll::viewportEvent(QEvent* event) {
    // The content's hints changed (it asks its parent, the viewport, to lay it out again): so did the frame's,
    // and the form lays itself out at once, as it did when the content was its own.
    if (event->type() == QEvent::LayoutRequest)
        relayForm();
    return QScrollArea::viewportEvent(event);
}

void FormScroll::relayForm() {
    updateGeometry();
    if (QWidget* form = parentWidget()) {
        QEvent pedido(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(form, &pedido);
    }
}

void FormScroll::keyPressEvent(QKeyEvent* event) {
    // The keys a control leaves go on to the form, as they did before the frame was there.
    event->ignore();
}

}  // namespace ui
