#pragma once

#include <QPointer>
#include <QScrollArea>

class QLayout;

namespace ui {

// A form's whole content in a frame that scrolls, so the form is never larger than its screen's available area:
// its size hints are the content's, bounded by that area (less the window frame), and a scroll bar appears only
// when the content needs more room. While the content fits, nothing of it shows: no frame, no bar, and keys
// reach the form as before (Enter, Esc and the arrows are the form's, never the frame's). The focus is kept in
// sight as it moves.
//
// The form's bottom row of buttons (its foot: the last row of a form laid out top to bottom, holding a push
// button and nothing that scrolls itself) stays below the frame, so "&Confirma" and "C&ancelar" are in sight
// however far the content scrolls.
class FormScroll : public QScrollArea {
    Q_OBJECT
public:
    // Moves `form`'s layout, with the controls it lays out, into a frame that becomes the form's only child in
    // a layout of its own, with the foot, if any, under it. The form's layout() is that new layout from then on.
    static FormScroll* wrap(QWidget& form);

    // The content's controls asked for their hints again, after the form set itself up (FormShow): a control
    // hidden on a page not shown tells its layout nothing, and the hint kept for it would stay the one from
    // before.
    void refreshHints();

    // The form's client size at which nothing of the content scrolls, `width` wide or as narrow as the content
    // allows: the content's minimum, taller where a wrapped text needs more height at that width, and the foot.
    QSize roomNeeded(int width) const;

    // The foot kept under the frame; null when the form has none.
    QWidget* footWidget() const;
    QLayout* footLayout() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The room a top-level window has on its screen for its client area.
    static QSize roomOnScreen(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit FormScroll(QWidget* form);
    void relayForm();
    QSize fit(QSize content) const;
    QSize footRoom(bool minimum) const;  // what the foot takes under the frame, its gap and margins included

    QPointer<QLayout> outer_;  // the form's layout: the frame and the foot
};

}  // namespace ui
