#include "platform/ui/FormScroll.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QWindow>

namespace ui {

namespace {

// The form's layout once its content scrolls: the frame over the client area, the foot, if any, under it at its
// natural height. The frame's hints are asked afresh each time (a layout item would keep the frame's hints from
// before the content last changed).
class FormScrollLayout : public QLayout {
public:
    FormScrollLayout(QWidget* form, FormScroll* frame, QLayoutItem* foot, const QMargins& footMargins, int gap)
        : QLayout(form), frame_(frame), footMargins_(footMargins), gap_(gap) {
        setContentsMargins(0, 0, 0, 0);
        if (!foot)
            return;
        // Adopted before it is held: a strip of controls (a widget) is already the form's and laid out, so Qt
        // looks for it in the form's layout, this one, and would take out and delete the item holding it.
        if (QLayout* linha = foot->layout())
            addChildLayout(linha);
        else if (QWidget* w = foot->widget())
            addChildWidget(w);
        foot_ = foot;
    }
    ~FormScrollLayout() override { delete foot_; }

    // What the foot takes under the frame, the gap above it and the margins around it included; nothing while
    // it shows nothing.
    QSize footRoom(bool minimum) const {
        if (!foot_ || foot_->isEmpty())
            return {0, 0};
        const int largura = minimum ? foot_->minimumSize().width() : foot_->sizeHint().width();
        return {largura + footMargins_.left() + footMargins_.right(), footHeight() + gap_ + footMargins_.bottom()};
    }
    QSize sizeHint() const override { return withFoot(frame_->sizeHint(), false); }
    QSize minimumSize() const override { return withFoot(frame_->minimumSizeHint(), true); }
    Qt::Orientations expandingDirections() const override {
        return frame_->sizePolicy().expandingDirections();
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        QRect acima = r;
        if (foot_ && !foot_->isEmpty()) {
            const int h = footHeight();
            const QRect pe(r.left() + footMargins_.left(), r.bottom() + 1 - footMargins_.bottom() - h,
                           r.width() - footMargins_.left() - footMargins_.right(), h);
            foot_->setGeometry(pe);
            acima.setBottom(pe.top() - 1 - gap_);
        }
        frame_->setGeometry(acima);
    }
    // The frame is never an item; the foot is the one item laid out here.
    void addItem(QLayoutItem* item) override { delete item; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? foot_ : nullptr; }
    QLayoutItem* takeAt(int index) override {
        if (index != 0 || !foot_)
            return nullptr;
        QLayoutItem* item = foot_;
        foot_ = nullptr;
        return item;
    }
    int count() const override { return foot_ ? 1 : 0; }

private:
    int footHeight() const {
        return qBound(foot_->minimumSize().height(), foot_->sizeHint().height(), foot_->maximumSize().height());
    }
    QSize withFoot(QSize frame, bool minimum) const {
        const QSize pe = footRoom(minimum);
        return {qMax(frame.width(), pe.width()), frame.height() + pe.height()};
    }

    FormScroll* frame_;
    QLayoutItem* foot_ = nullptr;
    QMargins footMargins_;
    int gap_;
};

// A control that scrolls by itself, holds pages or frames a group of its own (a grid, a memo, a page control, a
// group box), or has one inside: a row holding it is part of the content, not its foot. A combo's list is a
// window of its own, not inside it.
bool scrollsOrGroups(const QWidget* w) {
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabWidget*>(w) ||
        qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QGroupBox*>(w))
        return true;
    for (const QObject* o : w->children())
        if (const auto* filho = qobject_cast<const QWidget*>(o); filho && !filho->isWindow() && scrollsOrGroups(filho))
            return true;
    return false;
}

void widgetsOfItem(QLayoutItem* item, QList<QWidget*>& out) {
    if (QWidget* w = item->widget())
        out << w;
    else if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            widgetsOfItem(l->itemAt(i), out);
}

// The foot of a form laid out top to bottom: its last row (trailing stretches aside), under something else,
// when it holds a push button, nothing that scrolls or groups (above), is no taller than a few buttons and no
// wider than `room` (a wider one scrolls with the content rather than be squeezed). Taken out of `content`;
// null when there is none.
QLayoutItem* takeFoot(QLayout& content, int room) {
    auto* box = qobject_cast<QBoxLayout*>(&content);
    if (!box || box->direction() != QBoxLayout::TopToBottom)
        return nullptr;
    int ultima = box->count() - 1;
    while (ultima >= 0 && box->itemAt(ultima)->spacerItem())
        --ultima;
    if (ultima < 1)
        return nullptr;
    QLayoutItem* linha = box->itemAt(ultima);
    QList<QWidget*> controles;
    widgetsOfItem(linha, controles);
    int alturaBotao = 0;
    for (const QWidget* w : controles) {
        if (scrollsOrGroups(w))
            return nullptr;
        const auto* botao = qobject_cast<const QPushButton*>(w);
        if (!botao)
            botao = w->findChild<QPushButton*>();
        if (botao)
            alturaBotao = qMax(alturaBotao, botao->sizeHint().height());
    }
    const QMargins margens = content.contentsMargins();
    if (alturaBotao == 0 || linha->minimumSize().height() > 3 * alturaBotao ||
        linha->minimumSize().width() + margens.left() + margens.right() > room)
        return nullptr;
    return box->takeAt(ultima);
}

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
    // The foot leaves the content first, so its controls stay the form's own when the content moves.
    QLayoutItem* foot = takeFoot(*content, roomOnScreen(form).width());
    const QMargins margens = content->contentsMargins();
    const int espaco = qMax(0, content->spacing());
    if (foot)
        content->setContentsMargins(margens.left(), margens.top(), margens.right(), 0);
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
    frame->outer_ = new FormScrollLayout(&form, frame, foot,
                                         QMargins(margens.left(), 0, margens.right(), margens.bottom()), espaco);
    return frame;
}

QWidget* FormScroll::footWidget() const {
    QLayoutItem* pe = outer_ ? outer_->itemAt(0) : nullptr;
    return pe ? pe->widget() : nullptr;
}

QLayout* FormScroll::footLayout() const {
    QLayoutItem* pe = outer_ ? outer_->itemAt(0) : nullptr;
    return pe ? pe->layout() : nullptr;
}

QSize FormScroll::footRoom(bool minimum) const {
    return outer_ ? static_cast<const FormScrollLayout*>(outer_.data())->footRoom(minimum) : QSize(0, 0);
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

// The content's size, no larger than the room the screen leaves above the foot; a dimension cut there leaves
// room for the bar that scrolls it.
QSize FormScroll::fit(QSize content) const {
    const QSize room = roomOnScreen(*window()) - QSize(0, footRoom(false).height());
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
    const QSize pe = footRoom(true);
    return {qMax(needed.width(), pe.width()), needed.height() + pe.height()};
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
