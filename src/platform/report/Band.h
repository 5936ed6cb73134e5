#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/report/Controls.h"

namespace db {
class DataSet;
}

namespace report {

enum class BandType { Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail, GroupFooter, Summary,
                      PageFooter, Child };

// A horizontal strip of a report: its controls (boxes relative to the band) and its before-print event,
// which may hide it for this time (PrintBand = false) or change its controls, height and visibility.
// A height-0 band prints nothing but its event still runs each time the band is due.
class Band {
public:
    Band(BandType type, QString name, double heightMm) : Type(type), Name(std::move(name)), Height(heightMm) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const BandType Type;
    QString Name;
    double Height;          // mm; memos with AutoStretch grow it
    bool Enabled = true;    // false: neither the event nor the band (nor its children)
    bool AlignToBottom = false;  // placed at the bottom of the page's body (a new page when it no longer fits)
    bool ForceNewPage = false;   // group header: each group after the first starts a page
    // A band that does not fit what is left of the page fills it and goes on at the top of the next one
    // (keeping its first stretching line with what stands above it); otherwise it moves to the next page whole.
    bool AllowSplit = false;
    // A text that stretches moves the controls that start below its box down by what it grew, so none is
    // printed over; otherwise they stay where they were drawn.
    bool PushDown = false;
    // A band that never ends a sheet: held until the band printed after it is placed, and moved to the next
    // sheet with it when the two do not fit what is left (a company's row with its activity line). A group
    // header keeps with next by default, its child bands with it: a group's heading goes with its first row.
    bool KeepWithNext = false;
    // Group header: printed again (as it first printed, its events not run again) under the page header of
    // each new sheet its group carries on to, so a continued group says whose rows these are.
    bool ReprintOnNewPage = false;
    // With AllowSplit: a band that goes on to the next sheet prints its head there again first (what stands
    // above its first stretching text: the caption of a list that carries on).
    bool RepeatHeadOnSplit = false;
    std::function<void(Band& band, bool& PrintBand)> BeforePrint;

    // Group header: the key that starts a group (a field of the report's dataset, or a function of the
    // current row), and its footer.
    QString KeyField;
    std::function<QVariant()> Key;
    Band* Footer = nullptr;
    // Sub-detail: its dataset, walked for each row of the report's dataset (linked as master-detail).
    db::DataSet* DataSet = nullptr;

    // A child band prints right after this one whenever this one is due (its own event decides).
    Band& AddChild(const QString& name, double heightMm);
    Band* Child() const { return child_.get(); }

    template <class C, class... Args>
    C& Add(Args&&... args) {
        controls_.push_back(std::make_unique<C>(std::forward<Args>(args)...));
        return static_cast<C&>(*controls_.back());
    }
    Label& AddLabel(const QString& name, QRectF boxMm, const QString& caption);
    DBText& AddField(const QString& name, QRectF boxMm, db::DataSet& dataSet, const QString& field);
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    Control* FindControl(const QString& name) const;

private:
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<Band> child_;
};

}  // namespace report
