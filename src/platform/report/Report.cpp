/*
 * Builds a report's bands and turns the report into pages. The Add functions create bands that the
 * report owns in insertion order, and the group and subdetail variants set the fields that tie a
 * band to its key, its footer or its dataset. Prepare starts a Pages with the report's title and
 * orientation and lets Layout fill it. CompositeReport runs each of its reports into one shared
 * Pages, so their pages follow one another.
 */
#include "platform/report/Report.h"

#include <stdexcept>

#include "platform/report/Layout.h"

namespace report {

QSizeF PageSetup::sizeMm() const {
    QSizeF size;
    switch (PaperSize) {
    case Paper::A4:
        size = QSizeF(210, 297);
        break;
    case Paper::Letter:
        size = QSizeF(215.9, 279.4);
        break;
    case Paper::Custom:
        size = CustomSizeMm;
        break;
    }
    // Sizes are stored as portrait, and landscape swaps them: A4 becomes 297 x 210 mm.
    return Orientation == QPageLayout::Landscape ? size.transposed() : size;
}

Report::Report(const os::Clock& clock) : clock_(clock) {}
Report::~Report() = default;

Band& Report::AddBand(BandType type, const QString& name, double heightMm) {
    bands_.push_back(std::make_unique<Band>(type, name, heightMm));
    // Bands are held through unique_ptr, so the returned reference stays valid as more bands are
    // added.
    return *bands_.back();
}

Band& Report::AddGroupHeader(const QString& name, double heightMm, const QString& keyField) {
    Band& band = AddBand(BandType::GroupHeader, name, heightMm);
    // Every group header is marked KeepWithNext; the overload used decides whether its key is a
    // field name or a function.
    band.KeepWithNext = true;
    band.KeyField = keyField;
    return band;
}

Band& Report::AddGroupHeader(const QString& name, double heightMm, std::function<QVariant()> key) {
    Band& band = AddBand(BandType::GroupHeader, name, heightMm);
    band.KeepWithNext = true;
    band.Key = std::move(key);
    return band;
}

Band& Report::AddGroupFooter(Band& header, const QString& name, double heightMm) {
    Band& band = AddBand(BandType::GroupFooter, name, heightMm);
    // The link is stored only on the header; the footer band holds no pointer back to it.
    header.Footer = &band;
    return band;
}

Band& Report::AddSubDetail(const QString& name, double heightMm, db::DataSet& dataSet) {
    Band& band = AddBand(BandType::SubDetail, name, heightMm);
    band.DataSet = &dataSet;
    return band;
}

Band* Report::FindBand(const QString& name) const {
    for (const auto& b : bands_) {
        // Each top-level band and its chain of children are searched case-insensitively, and the
        // first match wins.
        for (Band* band = b.get(); band; band = band->Child())
            if (band->Name.compare(name, Qt::CaseInsensitive) == 0)
                return band;
    }
    return nullptr;
}

Control* Report::FindControl(const QString& name) const {
    // Bands are searched in insertion order, so a duplicate control name resolves to the earliest
    // band holding it.
    for (const auto& b : bands_)
        if (Control* c = b->FindControl(name))
            return c;
    return nullptr;
}

Pages Report::Prepare() {
    Pages pages;
    pages.title = Title;
    pages.orientation = Page.Orientation;
    PrepareInto(pages);
    return pages;
}

void Report::PrepareInto(Pages& pages) {
    Layout layout(*this, pages);
    layout.run();
}

Pages CompositeReport::Prepare() {
    Pages pages;
    pages.title = Title;
    if (!Reports.empty())
        pages.orientation = Reports.front()->Page.Orientation;
    for (Report* report : Reports)
        report->PrepareInto(pages);
    return pages;
}

}  // namespace report
