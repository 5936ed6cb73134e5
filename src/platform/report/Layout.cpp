#include "platform/report/Layout.h"

#include <algorithm>
#include <numeric>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

namespace report {

namespace {

constexpr double kEps = 1e-6;

// The walk steps the cursor with the dataset's controls disabled, so grids bound to it do not follow.
class ControlsOff {
public:
    explicit ControlsOff(db::DataSet& dataSet) : ds_(dataSet) { ds_.DisableControls(); }
    ~ControlsOff() { ds_.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    db::DataSet& ds_;
};

double chainHeight(const Band* band) {
    double h = 0;
    for (; band; band = band->Child())
        if (band->Enabled)
            h += band->Height;
    return h;
}

// Whether a band chain has text that stretches, so its height is known only once its texts are laid out.
bool stretches(const Band* band) {
    for (; band && band->Enabled; band = band->Child()) {
        for (const auto& control : band->Controls()) {
            const auto* text = dynamic_cast<const TextControl*>(control.get());
            if (text && text->Enabled && text->AutoStretch)
                return true;
        }
    }
    return false;
}

// What one control of a band put into the band's content.
struct Produced {
    const Control* control;
    size_t first, last;
};

// Moves each control of a PushDown band down by what the stretching texts above it grew: the deepest run of
// them, so texts side by side count once and texts one under the other add up. Answers how far the band's
// own bottom moves.
double pushDown(std::vector<Emitted>& entries, const std::vector<Produced>& produced, double bandHeight) {
    const size_t n = produced.size();
    std::vector<double> growth(n, 0.0);
    std::vector<bool> stretching(n, false);
    for (size_t i = 0; i < n; ++i) {
        const auto* text = dynamic_cast<const TextControl*>(produced[i].control);
        if (!text || !text->AutoStretch)
            continue;
        stretching[i] = true;
        double bottom = text->Box.bottom();
        for (size_t e = produced[i].first; e < produced[i].last; ++e)
            if (entries[e].grows)
                bottom = std::max(bottom, static_cast<double>(entries[e].item.y + entries[e].item.h));
        growth[i] = bottom - text->Box.bottom();
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return produced[a].control->Box.top() < produced[b].control->Box.top();
    });
    std::vector<double> shift(n, 0.0);
    double bandShift = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        const double top = produced[i].control->Box.top();
        for (size_t j = 0; j < k; ++j) {
            const size_t q = order[j];
            if (stretching[q] && produced[q].control->Box.bottom() <= top + kEps)
                shift[i] = std::max(shift[i], shift[q] + growth[q]);
        }
        if (stretching[i] && produced[i].control->Box.bottom() <= bandHeight + kEps)
            bandShift = std::max(bandShift, shift[i] + growth[i]);
        for (size_t e = produced[i].first; e < produced[i].last; ++e)
            entries[e].item.y += static_cast<float>(shift[i]);
    }
    return bandShift;
}

}  // namespace

Layout::Layout(Report& report, Pages& pages) : report_(report), pages_(pages) {
    for (const auto& b : report.bands_) {
        switch (b->Type) {
        case BandType::Title: title_ = b.get(); break;
        case BandType::PageHeader: pageHeader_ = b.get(); break;
        case BandType::ColumnHeader: columnHeader_ = b.get(); break;
        case BandType::GroupHeader: groups_.push_back(b.get()); break;
        case BandType::Detail: detail_ = b.get(); break;
        case BandType::SubDetail: subDetails_.push_back(b.get()); break;
        case BandType::Summary: summary_ = b.get(); break;
        case BandType::PageFooter: pageFooter_ = b.get(); break;
        case BandType::GroupFooter:
        case BandType::Child: break;  // reached through their header or parent
        }
    }
    open_.assign(groups_.size(), false);
    printedHeadings_.resize(groups_.size());
}

void Layout::run() {
    installFonts();
    report_.reportPage_ = 0;
    report_.pageNumber_ = pages_.count();
    if (report_.BeforePrint)
        report_.BeforePrint(report_);
    db::DataSet* ds = report_.DataSet;
    if (ds && !ds->Active())
        ds->Open();
    const bool empty = !ds || ds->IsEmpty();
    if (ds && empty && !report_.PrintIfEmpty)
        return;
    startPage();
    if (ds && !empty)
        walk();
    if (summary_)
        printBand(*summary_);
    placeHeld(nullptr, nullptr);
    finishPage(true);
}

std::vector<QVariant> Layout::groupKeys() const {
    std::vector<QVariant> keys;
    keys.reserve(groups_.size());
    for (const Band* g : groups_)
        keys.push_back(g->Key ? g->Key() : report_.DataSet->FieldByName(g->KeyField).Value());
    return keys;
}

void Layout::walk() {
    db::DataSet& ds = *report_.DataSet;
    ControlsOff off(ds);
    ds.First();
    const size_t groupCount = groups_.size();
    size_t startLevel = 0;
    bool first = true;
    while (!ds.Eof()) {
        for (size_t i = startLevel; i < groupCount; ++i) {
            Band& group = *groups_[i];
            if (group.ForceNewPage && group.Enabled && !first) {
                placeHeld(nullptr, nullptr);
                flushColumns();
                if (y_ > bodyTop_ + kEps)
                    newPage();
            }
            open_[i] = false;
            printedHeadings_[i].clear();
            headingOf_ = static_cast<int>(i);
            printBand(group);
            headingOf_ = -1;
        }
        if (detail_)
            printBand(*detail_);
        walkSubDetails();
        // A group's footer prints while the cursor is still on the group's last row: the next row is
        // only looked at, and its keys tell which groups end here (innermost first).
        size_t level = groupCount;
        if (groupCount > 0) {
            const std::vector<QVariant> keys = groupKeys();
            std::vector<QVariant> next;
            const int seen = ds.VisitRows(1, 1, [&](int) { next = groupKeys(); });
            if (seen == 0) {
                level = 0;
            } else {
                level = 0;
                while (level < groupCount && keys[level] == next[level])
                    ++level;
            }
        }
        for (size_t i = groupCount; i-- > level;) {
            if (groups_[i]->Footer)
                printBand(*groups_[i]->Footer);
            open_[i] = false;
        }
        ds.Next();
        first = false;
        startLevel = level;
    }
}

void Layout::walkSubDetails() {
    for (Band* sub : subDetails_) {
        if (!sub->Enabled || !sub->DataSet)
            continue;
        db::DataSet& detail = *sub->DataSet;
        if (!detail.Active())
            detail.Open();
        // The master's controls are off during the walk, so its details are re-linked by hand.
        if (db::DataSource* master = detail.MasterSource()) {
            detail.SetMasterSource(nullptr);
            detail.SetMasterSource(master);
        }
        ControlsOff off(detail);
        for (detail.First(); !detail.Eof(); detail.Next())
            printBand(*sub);
    }
}

void Layout::printBand(Band& band, bool heading) {
    if (!band.Enabled)
        return;
    bool print = true;
    if (band.BeforePrint)
        band.BeforePrint(band, print);
    // A heading waits for what prints after it (the fixed bands at a page's top never wait, nor a group header
    // that starts a sheet of its own: nothing stands above it to be parted from).
    const bool holds = !inFixedBand_ && (heading || (band.KeepWithNext && !band.ForceNewPage));
    if (print && band.Height > kEps) {
        Content content = produce(band);
        if (holds) {
            held_.push_back({&band, std::move(content), headingOf_});
        } else {
            if (!inFixedBand_)
                placeHeld(&band, &content);
            place(band, content);
            if (headingOf_ >= 0 && !inFixedBand_) {
                printedHeadings_[static_cast<size_t>(headingOf_)].push_back(content);
                open_[static_cast<size_t>(headingOf_)] = true;
            }
        }
    }
    // A group header's children are part of its heading.
    if (Band* child = band.Child())
        printBand(*child, holds && (heading || band.Type == BandType::GroupHeader));
}

void Layout::placeHeld(const Band* next, const Content* content) {
    if (held_.empty())
        return;
    std::vector<Held> held = std::move(held_);
    held_.clear();
    // The headings and the start of what follows them (a band that may split: down to its first stretching
    // line) go on together: to the next sheet when they do not fit what is left of this one.
    double need = 0;
    for (const Held& h : held)
        need += h.content.height;
    if (content) {
        const double lead = next->AllowSplit ? leadHeight(*content) : -1;
        need += lead >= 0 ? lead : content->height;
    }
    if (y_ + need > bodyBottom_ + kEps && y_ > bodyTop_ + kEps) {
        flushColumns();
        newPage();
    }
    for (Held& h : held) {
        place(*h.band, h.content);
        if (h.group >= 0) {
            printedHeadings_[static_cast<size_t>(h.group)].push_back(h.content);
            open_[static_cast<size_t>(h.group)] = true;
        }
    }
}

void Layout::reprintHeadings() {
    for (size_t g = 0; g < groups_.size(); ++g) {
        if (!open_[g] || !groups_[g]->ReprintOnNewPage)
            continue;
        for (const Content& c : printedHeadings_[g]) {
            emitAt(c, report_.Page.LeftMargin, y_);
            y_ += c.height;
        }
    }
    // The repeated headings open the sheet as the page header does: a band too tall for what is left below
    // them splits here instead of moving on again.
    bodyTop_ = y_;
}

Layout::Content Layout::produce(Band& band) { return produce(band, pages_); }

Layout::Content Layout::produce(Band& band, Pages& pages) {
    Content content;
    EmitContext context{pages, report_, metrics_, content.entries};
    std::vector<Produced> produced;
    for (const auto& control : band.Controls()) {
        if (!control->Enabled)
            continue;
        const size_t first = content.entries.size();
        control->produce(context);
        if (band.PushDown)
            produced.push_back({control.get(), first, content.entries.size()});
    }
    double height = band.Height;
    if (band.PushDown)
        height += pushDown(content.entries, produced, band.Height);
    for (const Emitted& e : content.entries)
        if (e.grows)
            height = std::max(height, static_cast<double>(e.item.y + e.item.h));
    const double growth = height - band.Height;
    if (growth > kEps)
        for (Emitted& e : content.entries)
            if (e.followsBand)
                e.item.h += static_cast<float>(growth);
    content.height = height;
    return content;
}

void Layout::place(Band& band, Content& content) {
    const PageSetup& setup = report_.Page;
    const double x = setup.LeftMargin;
    if (inFixedBand_) {
        emitAt(content, x, y_);
        y_ += content.height;
        return;
    }
    if (band.Type == BandType::Detail && setup.Columns > 1) {
        const double printable = page_.sizeMm.width() - setup.LeftMargin - setup.RightMargin;
        const double width = setup.ColumnWidth > 0
                                 ? setup.ColumnWidth
                                 : (printable - setup.ColumnGap * (setup.Columns - 1)) / setup.Columns;
        if (column_ == 0 && y_ + content.height > bodyBottom_ + kEps && y_ > bodyTop_ + kEps)
            newPage();
        emitAt(content, x + column_ * (width + setup.ColumnGap), y_);
        rowHeight_ = std::max(rowHeight_, content.height);
        if (++column_ == setup.Columns)
            flushColumns();
        return;
    }
    flushColumns();
    // A band that prints nothing (a gap between blocks) never opens a sheet: at a sheet's foot it takes what room
    // is left, so a group carried on is not named again over nothing but its gap.
    if (content.entries.empty() && y_ + content.height > bodyBottom_ + kEps) {
        y_ = std::max(y_, bodyBottom_);
        return;
    }
    if (band.AlignToBottom) {
        if (y_ + content.height > bodyBottom_ + kEps && y_ > bodyTop_ + kEps)
            newPage();
        y_ = std::max(y_, bodyBottom_ - content.height);
    }
    if (y_ + content.height > bodyBottom_ + kEps && y_ > bodyTop_ + kEps && !(band.AllowSplit && leadFits(content)))
        newPage();
    if (y_ + content.height <= bodyBottom_ + kEps) {
        emitAt(content, x, y_);
        y_ += content.height;
    } else {
        placeSplit(band, content, x);
    }
}

double Layout::leadHeight(const Content& content) {
    // The band down to its first stretching line, or -1 when nothing in it stretches.
    double lead = -1;
    for (const Emitted& e : content.entries)
        if (e.grows && (lead < 0 || e.item.y + e.item.h < lead))
            lead = e.item.y + e.item.h;
    return lead;
}

bool Layout::leadFits(const Content& content) const {
    // A split never leaves a heading alone at the page's foot: the band down to its first stretching line.
    const double lead = leadHeight(content);
    return lead >= 0 && y_ + lead <= bodyBottom_ + kEps;
}

void Layout::placeSplit(const Band& band, Content& content, double x) {
    // Taller than a page (or allowed to split): the band continues on the next pages, each item whole on
    // one page, in the order of its top (a memo's lines flow on); lines and boxes are cut at the page's body,
    // and those taller than a page's body (the frame of a long memo) start where they are and go on page
    // after page.
    auto top = [](const Emitted& e) { return std::min(e.item.y, e.item.y + e.item.h); };
    std::stable_sort(content.entries.begin(), content.entries.end(),
                     [&](const Emitted& a, const Emitted& b) { return top(a) < top(b); });
    // Frames, lines and fills cut at a page's bottom go on from the top of the next page's body.
    auto continues = [](const Item& item) {
        return (item.kind == ItemKind::Frame || item.kind == ItemKind::Line || item.kind == ItemKind::Fill)
               && item.h > 0;
    };
    // The head a band repeats on each sheet it goes on to: the texts above its first stretching line.
    Content head;
    double headHeight = 0;
    if (band.RepeatHeadOnSplit) {
        double first = -1;
        for (const Emitted& e : content.entries)
            if (e.grows && (first < 0 || e.item.y < first))
                first = e.item.y;
        for (const Emitted& e : content.entries)
            if (first > 0 && e.item.kind == ItemKind::Text && !e.grows && e.item.y + e.item.h <= first + kEps)
                head.entries.push_back(e);
        headHeight = head.entries.empty() ? 0 : first;
    }
    std::vector<Emitted> cut;
    double offset = y_;
    double pageStart = y_;
    double bottomOnPage = y_;
    for (const Emitted& e : content.entries) {
        const double itemTop = offset + top(e);
        const double itemBottom = itemTop + std::abs(e.item.h);
        if (itemBottom > bodyBottom_ + kEps && itemTop > pageStart + kEps
            && !(continues(e.item) && itemBottom - itemTop > bodyBottom_ - bodyTop_ + kEps
                 && itemTop < bodyBottom_ - kEps)) {
            newPage();
            if (headHeight > 0) {
                emitAt(head, x, y_);
                y_ += headHeight;
            }
            const double start = y_;
            offset = start - top(e);
            pageStart = start;
            bottomOnPage = start;
            std::vector<Emitted> stillCut;
            for (const Emitted& c : cut) {
                const double end = offset + c.item.y + c.item.h;
                if (end <= start + kEps)
                    continue;  // it ended in the part of the band left on the page before
                Content piece;
                piece.entries.push_back(c);
                Item& item = piece.entries.back().item;
                item.y = static_cast<float>(start - offset);
                item.h = static_cast<float>(std::min(end, bodyBottom_) - start);
                emitAt(piece, x, offset);
                bottomOnPage = std::max(bottomOnPage, offset + item.y + item.h);
                if (end > bodyBottom_ + kEps)
                    stillCut.push_back(c);
            }
            cut = std::move(stillCut);
        }
        Content one;
        one.entries.push_back(e);
        Item& item = one.entries.back().item;
        if (item.kind != ItemKind::Text && offset + item.y + item.h > bodyBottom_) {
            if (continues(item) && offset + item.y + item.h > bodyBottom_ + kEps)
                cut.push_back(e);
            item.h = static_cast<float>(std::max(0.0, bodyBottom_ - offset - item.y));
        }
        emitAt(one, x, offset);
        bottomOnPage = std::max(bottomOnPage, offset + item.y + item.h);
    }
    y_ = std::max(bottomOnPage, std::min(offset + content.height, bodyBottom_));
}

void Layout::emitAt(const Content& content, double x, double y) {
    for (const Emitted& e : content.entries) {
        Item item = e.item;
        item.x += static_cast<float>(x);
        item.y += static_cast<float>(y);
        switch (item.kind) {
        case ItemKind::Text:
            page_.addText(item, e.text);
            break;
        case ItemKind::Painted:
            item.ref = static_cast<qint32>(page_.vectors.size());
            page_.vectors.push_back(e.vector);
            page_.items.push_back(item);
            break;
        default:
            page_.items.push_back(item);
        }
    }
}

void Layout::flushColumns() {
    if (column_ > 0) {
        y_ += rowHeight_ + report_.Page.RowGap;
        column_ = 0;
        rowHeight_ = 0;
    }
}

void Layout::startPage() {
    const PageSetup& setup = report_.Page;
    ++report_.pageNumber_;
    ++report_.reportPage_;
    page_ = Page{};
    page_.sizeMm = setup.sizeMm();
    pageOpen_ = true;
    y_ = setup.TopMargin;
    column_ = 0;
    rowHeight_ = 0;
    const double footer = pageFooter_ && pageFooter_->Enabled ? footerReserve() : 0.0;
    bodyBottom_ = page_.sizeMm.height() - setup.BottomMargin - footer;
    inFixedBand_ = true;
    if (pageHeader_ && (report_.reportPage_ > 1 || report_.FirstPageHeader))
        printBand(*pageHeader_);
    // The title prints once, below the first page's header and above its column header.
    if (title_ && report_.reportPage_ == 1)
        printBand(*title_);
    if (columnHeader_)
        printBand(*columnHeader_);
    inFixedBand_ = false;
    bodyTop_ = y_;
}

void Layout::finishPage(bool last) {
    flushColumns();
    if (pageFooter_ && (!last || report_.LastPageFooter))
        printFooter();
    pages_.append(page_);
    page_ = Page{};
    pageOpen_ = false;
}

double Layout::footerReserve() {
    const double declared = chainHeight(pageFooter_);
    if (!stretches(pageFooter_))
        return declared;
    // A stretching footer keeps the room its texts take as they stand when the page starts (its events run
    // when it prints); it is measured aside, so the job's fonts and pictures are not touched.
    Pages scratch;
    double measured = 0;
    for (Band* band = pageFooter_; band && band->Enabled; band = band->Child())
        if (band->Height > kEps)
            measured += produce(*band, scratch).height;
    return std::max(declared, measured);
}

void Layout::printFooter() {
    // The footer's events run and its texts are laid out first, so a footer that grows beyond what was
    // reserved still ends at the bottom margin.
    const double bottom = page_.sizeMm.height() - report_.Page.BottomMargin;
    double top = bottom - chainHeight(pageFooter_);
    std::vector<Content> contents;
    double height = 0;
    for (Band* band = pageFooter_; band && band->Enabled; band = band->Child()) {
        bool print = true;
        if (band->BeforePrint)
            band->BeforePrint(*band, print);
        if (print && band->Height > kEps) {
            contents.push_back(produce(*band));
            height += contents.back().height;
        }
    }
    if (top + height > bottom + kEps)
        top = bottom - height;
    y_ = top;
    for (const Content& content : contents) {
        emitAt(content, report_.Page.LeftMargin, y_);
        y_ += content.height;
    }
}

void Layout::newPage() {
    finishPage(false);
    startPage();
    reprintHeadings();
}

}  // namespace report
