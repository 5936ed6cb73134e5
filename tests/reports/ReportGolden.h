#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "GoldenFiles.h"

#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

// The golden page dump of a report.
inline void checkGolden(const QString& name, const report::Pages& pages) {
    checkGoldenFile(QStringLiteral(REPORTS_GOLDEN_DIR), name, report::dumpPages(pages));
}

// The text items of every page, in painting order.
inline QStringList textsOf(const report::Pages& pages) {
    QStringList texts;
    for (int i = 0; i < pages.count(); ++i) {
        const report::Page p = pages.page(i);
        for (const report::Item& item : p.items)
            if (item.kind == report::ItemKind::Text)
                texts << p.text(item);
    }
    return texts;
}
