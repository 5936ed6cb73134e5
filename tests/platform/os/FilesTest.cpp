/*
 * Tests os::DataArquivo and os::ApagaArquivos. DataArquivo gives a file's modification time, or an
 * invalid QDateTime when the file is missing. ApagaArquivos deletes the files in a folder that
 * match a wildcard mask and returns how many it deleted. Each test builds its files in a fresh
 * TempFolders tree, then checks what is left through entries.
 */
#include "platform/os/Files.h"

#include "TempFolders.h"
#include "Printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(DataArquivo, IsTheModificationTime) {
    TempFolders t;
    const QString file = t.data() + "/x.txt";
    touch(file);
    const QDateTime when(QDate(2019, 3, 7), QTime(14, 25, 36));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The braces close the file before DataArquivo reads its time back.
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(os::DataArquivo(file), when);
    EXPECT_FALSE(os::DataArquivo(t.data() + "/missing.txt").isValid());
}

QStringList entries(const QString& folder) {
    // Hidden entries and folders are listed too, so a hidden file or folder kept or deleted shows
    // up; sorting by name makes the comparison independent of directory order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ApagaArquivos, DeletesOnlyVisibleFilesMatchingTheMaskInThatFolder) {
    TempFolders t;
    const QString d = t.data() + "/";
    for (const char* name : {"PDOXUSRS.LCK", "paradox.lck", "CLIENTES.DB", ".hidden.LCK"})
        touch(d + name);
    QDir(d).mkpath("folder.LCK");
    QDir(t.root()).mkpath("other");
    touch(t.root() + "/other/keep.LCK");

    // The mask carries the folder, as callers write it; a mask naming another folder changes nothing there.
    EXPECT_EQ(os::ApagaArquivos(d, d + "*.LCK"), 2);
    // The count of 2 is PDOXUSRS.LCK and paradox.lck, so the match ignores case. The hidden file,
    // the folder and the .DB file stay.
    EXPECT_EQ(entries(d), QStringList({".hidden.LCK", "CLIENTES.DB", "folder.LCK"}));
    EXPECT_EQ(os::ApagaArquivos(d, t.root() + "/other/*.LCK"), 0);
    EXPECT_TRUE(QFile::exists(t.root() + "/other/keep.LCK"));
}

TEST(ApagaArquivos, RemovesAWorkTableWithItsCompanions) {
    TempFolders t;
    const QString d = t.data() + "/";
    for (const char* name : {"tf_7.db", "tf_7.px", "tf_7.mb", "tf_71.db", "ct_7.db"})
        touch(d + name);
    // The .db, .px and .mb files go (3); tf_71.db stays because the mask needs a dot right after
    // the 7.
    EXPECT_EQ(os::ApagaArquivos(d, d + "tf_7.*"), 3);
    EXPECT_EQ(entries(d), QStringList({"ct_7.db", "tf_71.db"}));
}

TEST(ApagaArquivos, NothingMatchingDeletesNothing) {
    TempFolders t;
    touch(t.data() + "/a.db");
    EXPECT_EQ(os::ApagaArquivos(t.data(), "*.LCK"), 0);
    // An empty mask deletes nothing, and a missing folder gives 0 rather than failing.
    EXPECT_EQ(os::ApagaArquivos(t.data(), ""), 0);
    EXPECT_EQ(os::ApagaArquivos(t.data() + "/missing", "*"), 0);
    EXPECT_EQ(entries(t.data()), QStringList({"a.db"}));
}

} // namespace
