#pragma once

#include <vector>

#include "platform/report/Controls.h"
#include "platform/report/PageModel.h"
#include "platform/report/TextWrap.h"

namespace report {

class Band;
class Pages;
class Report;

// The layout of one report into pages (see Report). Internal to the report layer.
class Layout {
public:
    Layout(Report& report, Pages& pages);
    void run();

private:
    struct Content {
        std::vector<Emitted> entries;
        double height = 0;
    };

    void startPage();
    void finishPage(bool last);
    void newPage();
    void printBand(Band& band);
    Content produce(Band& band);
    Content produce(Band& band, Pages& pages);
    double footerReserve();
    void printFooter();
    void place(Band& band, Content& content);
    void emitAt(const Content& content, double x, double y);
    bool leadFits(const Content& content) const;
    void placeSplit(Content& content, double x);
    void flushColumns();
    void walk();
    void walkSubDetails();
    std::vector<QVariant> groupKeys() const;

    Report& report_;
    Pages& pages_;
    TextMetrics metrics_;
    Page page_;
    bool pageOpen_ = false;
    bool inFixedBand_ = false;  // page header, column header or footer being placed: no page breaks
    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    int column_ = 0;
    double rowHeight_ = 0;

    Band* title_ = nullptr;
    Band* pageHeader_ = nullptr;
    Band* columnHeader_ = nullptr;
    Band* detail_ = nullptr;
    Band* summary_ = nullptr;
    Band* pageFooter_ = nullptr;
    std::vector<Band*> groups_;
    std::vector<Band*> subDetails_;
};

}  // namespace report
