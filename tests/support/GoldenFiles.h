#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Compares a text with its golden file `folder/name`. A missing golden file fails; with VESK_UPDATE_GOLDEN=1
// the text is written as the new golden file instead (review the difference before committing it).
inline void checkGoldenFile(const QString& folder, const QString& name, const QString& actual) {
    const QString path = folder + QLatin1Char('/') + name;
    if (qEnvironmentVariableIntValue("VESK_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(folder);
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
