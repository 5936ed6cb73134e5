/*
 * Paints grid cells by hand and leaves check boxes and the keyboard focus frame to the styled
 * delegate. paint takes all its roles in one multiData call. It elides the text only when
 * surelyFits cannot vouch for it; surelyFits caches Latin-1 character advances for one font at a
 * time.
 */
#include "platform/ui/GridCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace ui {

bool GridCellDelegate::surelyFits(const QFont& font, const QString& text, int width) const {
    // The advance cache holds one font at a time: a different font clears it, so cells that
    // alternate fonts measure again.
    if (font != advancesFont_) {
        advancesFont_ = font;
        advances_.fill(0);
    }
    const QFontMetricsF metrics(font);
    // No character is wider than maxWidth, so 8 characters with a maxWidth of 10 need at most 80
    // pixels and fit 90 without summing advances.
    if (metrics.maxWidth() * text.size() <= width)
        return true;
    // Shaping only narrows a row of Latin letters (kerning), never widens it; a pixel spare for rounding.
    qreal sum = 1;
    for (const QChar c : text) {
        // There is no cache slot beyond Latin-1, so the answer is no, and the caller elides with
        // an exact measure.
        if (c.unicode() > 0xff)
            return false;
        float& advance = advances_[c.unicode()];
        if (advance == 0)
            advance = static_cast<float>(metrics.horizontalAdvance(c)) + 0.01f;
        sum += advance;
        if (sum > width)
            return false;
    }
    return true;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // With grid lines the cell loses its last pixel column and row; the fills, the text and the
    // styled fallback all use this rect.
    const QRect cell = gridLines_ ? option.rect.adjusted(0, 0, -1, -1) : option.rect;
    std::array<QModelRoleData, 6> roles{{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::CheckStateRole),
                                         QModelRoleData(Qt::TextAlignmentRole), QModelRoleData(Qt::ForegroundRole),
                                         QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::FontRole)}};
    index.multiData(roles);
    const bool focusFrame = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
    if (roles[1].data().isValid() || focusFrame) {
        QStyleOptionViewItem styled = option;
        styled.rect = cell;
        QStyledItemDelegate::paint(painter, styled, index);
        return;
    }
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    // The selection takes priority over the model's background; with neither, the view's own
    // background shows.
    if (selected)
        painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
    else if (roles[4].data().isValid())
        painter->fillRect(cell, roles[4].data().value<QBrush>());
    const QString text = roles[0].data().toString();
    if (text.isEmpty())
        return;
    QFont font = option.font;
    if (roles[5].data().isValid())
        font = roles[5].data().value<QFont>().resolve(option.font);
    QColor colour = option.palette.color(group, QPalette::Text);
    if (selected)
        colour = option.palette.color(group, QPalette::HighlightedText);
    else if (roles[3].data().isValid())
        colour = roles[3].data().value<QBrush>().color();
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The text is inset by the focus-frame margin plus one pixel on each side, and elision
    // measures against this narrower width.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = cell.adjusted(margin, 0, -margin, 0);
    // Only a text that may be wider than its cell is measured.
    const QString shown = surelyFits(font, text, area.width())
                              ? text
                              : QFontMetrics(font).elidedText(text, option.textElideMode, area.width());
    const int alignment = roles[2].data().isValid() ? roles[2].data().toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    // The view sets its own pen and font for what it draws after a cell: the painter's state is changed only
    // where a cell needs another, not saved and restored around every cell.
    if (painter->font() != font)
        painter->setFont(font);
    // A pen with no line style would draw nothing even in the right colour, so its style is
    // checked too.
    if (painter->pen().color() != colour || painter->pen().style() != Qt::SolidLine)
        painter->setPen(colour);
    painter->drawText(area, alignment | Qt::TextSingleLine, shown);
}

}  // namespace ui
