#pragma once

#include <QString>

#include <cstdio>

#include "platform/ui/Messages.h"

namespace bench {

// The benches expect no message box: one would mean a refused step, so it is printed, and every question
// is answered No.
class NoBoxes : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "box: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString& text) override {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        return false;
    }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

}  // namespace bench
