#pragma once

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/MemDataSet.h"
#include "platform/os/Clock.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/ui/Context.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"

// Scripted boxes, modal forms and printer setups that fail the running test on anything unexpected.
struct ScriptedReportUi {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    ui::ScriptedMessages messages{&ScriptedReportUi::fail};
    ui::ScriptedModal modal{&ScriptedReportUi::fail};
    ui::Context context{messages, &modal};
    report::ScriptedPrintSetup setup{&ScriptedReportUi::fail};
};

// A working clock fixed at 05/03/2008 10:30, whatever the real date.
inline std::unique_ptr<os::Clock> fixedClock() {
    auto clock = std::make_unique<os::Clock>([] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); });
    clock->setNow(QDateTime(QDate(2008, 3, 5), QTime(10, 30)));
    return clock;
}

// Rows of (Grupo, Codigo, Nome): `count` rows, a new group every `perGroup` rows.
inline void fillRows(db::MemDataSet& rows, int count, int perGroup = 1000000) {
    rows.AddField("Grupo", db::FieldType::Integer);
    rows.AddField("Codigo", db::FieldType::Integer);
    rows.AddField("Nome", db::FieldType::Text, 40);
    rows.CreateDataSet();
    for (int i = 1; i <= count; ++i) {
        rows.Append();
        rows["Grupo"] = (i - 1) / perGroup + 1;
        rows["Codigo"] = i;
        rows["Nome"] = QStringLiteral("Nome %1").arg(i);
        rows.Post();
    }
    rows.First();
}

// The text items of a page (1-based), in painting order.
inline QStringList pageTexts(const report::Pages& pages, int page) {
    const report::Page p = pages.page(page - 1);
    QStringList texts;
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text)
            texts << p.text(item);
    return texts;
}

// The texts of every page, "|" between pages.
inline QString allTexts(const report::Pages& pages) {
    QStringList out;
    for (int p = 1; p <= pages.count(); ++p)
        out << pageTexts(pages, p).join(QLatin1Char(','));
    return out.join(QLatin1Char('|'));
}

// Runs a poppler tool and returns its standard output.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
