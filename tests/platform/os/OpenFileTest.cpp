/*
 * Tests os::openFile, which makes an absolute local-file URL from the path of an existing file. It
 * hands that URL to an os::UrlOpener and returns the opener's answer. Recorder stands in for the
 * opener: it stores each URL and answers with its answer field. The tests check both what was
 * passed and how the result is reported. A missing file, a folder or an empty path never reaches
 * the opener.
 */
#include "platform/os/OpenFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

#include "Printers.h"
#include "TempFolders.h"

namespace {

struct Recorder {
    std::vector<QUrl> opened;
    bool answer = true;
    os::UrlOpener opener() {
        // Captures this, so the Recorder must outlive every opener it hands out; each test uses
        // them within its own scope.
        return [this](const QUrl& url) {
            opened.push_back(url);
            return answer;
        };
    }
};

QString writeFile(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions only work in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    return path;
}

TEST(OpenFile, HandsTheFileAsALocalUrl) {
    TempFolders folders;
    // Blanks, an accent and characters that mean something in a URL must reach the handler unchanged.
    const QString path = writeFile(folders.documents() + QStringLiteral("/PPRA Ação #1 50% (2).docx"));
    Recorder recorder;
    EXPECT_TRUE(os::openFile(path, recorder.opener()));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_TRUE(recorder.opened[0].isLocalFile());
    // Comparing through toLocalFile undoes the URL encoding of blanks, '#', '%' and the accent, so
    // the round trip must give back the same absolute path.
    EXPECT_EQ(recorder.opened[0].toLocalFile(), QFileInfo(path).absoluteFilePath());
}

TEST(OpenFile, ARelativePathIsMadeAbsolute) {
    TempFolders folders;
    writeFile(folders.documents() + QStringLiteral("/doc.docx"));
    const QString old = QDir::currentPath();
    QDir::setCurrent(folders.documents());
    Recorder recorder;
    const bool opened = os::openFile(QStringLiteral("doc.docx"), recorder.opener());
    // Restored before any check, so a failure cannot leave the process in the temporary folder
    // that TempFolders removes.
    QDir::setCurrent(old);
    EXPECT_TRUE(opened);
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(QDir(folders.documents()).absoluteFilePath("doc.docx")));
}

TEST(OpenFile, OnlyAnExistingFileReachesTheOpener) {
    TempFolders folders;
    Recorder recorder;
    EXPECT_FALSE(os::openFile(folders.documents() + QStringLiteral("/missing.docx"), recorder.opener()));
    EXPECT_FALSE(os::openFile(folders.documents(), recorder.opener()));  // a folder
    EXPECT_FALSE(os::openFile(QString(), recorder.opener()));
    EXPECT_TRUE(recorder.opened.empty());
}

TEST(OpenFile, NoHandlerIsReported) {
    TempFolders folders;
    const QString path = writeFile(folders.documents() + QStringLiteral("/doc.docx"));
    Recorder recorder;
    recorder.answer = false;
    EXPECT_FALSE(os::openFile(path, recorder.opener()));
    // The opener is called once and its false is passed through; an empty UrlOpener also gives
    // false.
    EXPECT_EQ(recorder.opened.size(), 1u);
    EXPECT_FALSE(os::openFile(path, os::UrlOpener()));
}

} // namespace
