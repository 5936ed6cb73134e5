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
    void printBand(Band& band, bool heading = false);
    Content produce(Band& band);
    Content produce(Band& band, Pages& pages);
    double footerReserve();
    void printFooter();
    void place(Band& band, Content& content);
    void placeHeld(const Band* next, const Content* content);
    void reprintHeadings();
    void emitAt(const Content& content, double x, double y);
    static double leadHeight(const Content& content);
    bool leadFits(const Content& content) const;
    void placeSplit(const Band& band, Content& content, double x);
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

    // Bands that keep with the next (group headings) wait here until the band after them is placed.
    struct Held {
        Band* band;
        Content content;
        int group;  // the group whose heading it is, or -1
    };
    std::vector<Held> held_;
    int headingOf_ = -1;                      // the group whose heading is being printed
    std::vector<bool> open_;                  // per group: its heading placed, its footer not yet
    std::vector<std::vector<Content>> printedHeadings_;  // per group: its heading as placed
};

}  // namespace report
