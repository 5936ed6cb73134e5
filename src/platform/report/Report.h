#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/Band.h"
#include "platform/report/Pages.h"

namespace db {
class DataSet;
}
namespace os {
class Clock;
}

namespace report {

enum class Paper { A4, Letter, Custom };

// Paper, orientation and margins in mm. Label sheets: Columns labels across (ColumnWidth wide, ColumnGap
// apart; width 0 shares the printable width), rows of labels RowGap apart, the detail band being one label;
// filled across, then down.
struct PageSetup {
    Paper PaperSize = Paper::A4;
    QSizeF CustomSizeMm;  // portrait width x height, for Paper::Custom
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    int Columns = 1;
    double ColumnWidth = 0;
    double ColumnGap = 0;
    double RowGap = 0;

    QSizeF sizeMm() const;  // oriented
};

// A report declared in code: its page, its bands (each band type once, except groups, sub-details and
// children), its dataset, and its events. Prepare lays it out once into pages; an exception from an event
// handler or a read ends the layout and reaches the caller (no pages, so no preview, print or file).
//
//     class TQRListFormEmpresas : public report::Report { ... }   // see docs/architecture.md
class Report {
public:
    explicit Report(const os::Clock& clock);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Title;  // preview caption, print job name, PDF title
    PageSetup Page;
    db::DataSet* DataSet = nullptr;  // the detail rows; none: fixed bands only
    bool PrintIfEmpty = true;        // an empty dataset still prints the fixed bands once
    bool FirstPageHeader = true;     // the page header prints on the first page
    bool LastPageFooter = true;      // the page footer prints on the last page
    std::function<void(Report&)> BeforePrint;  // once before the layout: counters reset here

    Band& AddBand(BandType type, const QString& name, double heightMm);
    // Groups nest in the order they are added (the first is the outermost). A group header keeps with its
    // group's first row (KeepWithNext).
    Band& AddGroupHeader(const QString& name, double heightMm, const QString& keyField);
    Band& AddGroupHeader(const QString& name, double heightMm, std::function<QVariant()> key);
    Band& AddGroupFooter(Band& header, const QString& name, double heightMm);
    Band& AddSubDetail(const QString& name, double heightMm, db::DataSet& dataSet);

    Band* FindBand(const QString& name) const;
    Control* FindControl(const QString& name) const;
    template <class C>
    C& control(const QString& name) const { return dynamic_cast<C&>(*FindControl(name)); }

    // During the layout: the page being filled, numbered through the whole job (composite reports run on),
    // and the page within this report.
    int PageNumber() const { return pageNumber_; }
    int ReportPageNumber() const { return reportPage_; }
    const os::Clock& clock() const { return clock_; }

    // A report that runs others after it as one job lays them out here too.
    virtual Pages Prepare();
    // Lays this report out after the pages already in `pages` (composite reports).
    void PrepareInto(Pages& pages);

    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }

private:
    friend class Layout;
    const os::Clock& clock_;
    std::vector<std::unique_ptr<Band>> bands_;
    int pageNumber_ = 0;
    int reportPage_ = 0;
};

// Several reports as one job: each laid out in its turn (its BeforePrint opening its data then, so a
// report may read the work tables an earlier one wrote), page numbers running on through the job.
class CompositeReport {
public:
    QString Title;
    std::vector<Report*> Reports;
    Pages Prepare();
};

}  // namespace report
