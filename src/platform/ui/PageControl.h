#pragma once

#include <QTabWidget>

namespace ui {

// Pages with tabs that can be hidden; page indexes stay those of the design whatever is hidden.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Adds a page holding a fresh widget and returns that widget.
    QWidget* AddPage(const QString& caption);
    int PageCount() const { return count(); }
    QWidget* Page(int index) const { return widget(index); }
    void SetTabVisible(int index, bool visible) { setTabVisible(index, visible); }
    bool TabVisible(int index) const { return isTabVisible(index); }
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index) { setCurrentIndex(index); }
};

}  // namespace ui
