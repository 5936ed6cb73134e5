#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

// The golden page dump of a report. A missing golden file fails; VESK_UPDATE_GOLDEN=1 rewrites it (then
// review the difference before committing it).
inline void checkGolden(const QString& name, const report::Pages& pages) {
    const QString actual = report::dumpPages(pages);
    const QString path = QStringLiteral(REPORTS_GOLDEN_DIR "/") + name;
    if (qEnvironmentVariableIntValue("VESK_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(REPORTS_GOLDEN_DIR));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly))
        << "golden file missing: " << path.toStdString() << " (run with VESK_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), actual.toStdString());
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
