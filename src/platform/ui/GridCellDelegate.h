#pragma once

#include <QFont>
#include <QStyledItemDelegate>

#include <array>

namespace ui {

// Paints a grid's text cells straight with the painter: the background or the selection, the text in its
// colour, face and alignment, cut with "…" when it does not fit. The style's item layout costs several times
// a cell's text, and a browse paints every visible cell on each change; check boxes and the keyboard's focus
// frame still go the style's way, and editing is the styled delegate's.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The view draws the lines between cells over whole cells: a cell is painted without its right and bottom
    // pixel, where the line goes.
    void SetGridLines(bool on) { gridLines_ = on; }

private:
    // Whether a text surely fits a width, from its characters' advances: a text that fits is drawn without
    // being measured first, which would shape it as often again as drawing it does.
    bool surelyFits(const QFont& font, const QString& text, int width) const;

    bool gridLines_ = false;
    mutable QFont advancesFont_;
    mutable std::array<float, 256> advances_{};  // Latin-1; 0: not yet measured
};

}  // namespace ui
