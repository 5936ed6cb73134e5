/*
 * Tests os::NomeWindows on os-release files. It returns PRETTY_NAME, or NAME when that is missing
 * or empty. It strips single or double quotes and resolves backslash escapes inside double quotes.
 * It skips comments and blank lines and trims blanks. It gives an empty name when neither key is
 * present or the file cannot be read.
 */
#include "platform/os/OsRelease.h"

#include "TempFolders.h"
#include "Printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct ReleaseCase {
    const char* name;
    const char* content;
    QString expected;
};

TEST(NomeWindows, ReadsTheProductNameOfOsRelease) {
    const ReleaseCase cases[] = {
        {"pretty name", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"name when no pretty name", "ID=x\nNAME=Fedora\n", "Fedora"},
        {"empty pretty name falls back", "PRETTY_NAME=\"\"\nNAME='Alpine Linux'\n", "Alpine Linux"},
        {"escapes in double quotes", "PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$x\"\n", "Say \"hi\" \\ $x"},
        {"comments and blanks skipped", "# PRETTY_NAME=no\n\n  PRETTY_NAME=Arch  \n", "Arch"},
        {"neither key", "ID=debian\nVERSION_ID=12\n", ""},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh folder per case, so no file left by one case can affect the next.
        TempFolders t;
        const QString path = t.root() + "/os-release";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        // The case's name goes into the failure message, since one EXPECT serves the whole table.
        EXPECT_EQ(os::NomeWindows(path), c.expected) << c.name;
    }
}

TEST(NomeWindows, AnUnreadableFileGivesAnEmptyName) {
    TempFolders t;
    EXPECT_EQ(os::NomeWindows(t.root() + "/missing"), QString());
}

} // namespace
