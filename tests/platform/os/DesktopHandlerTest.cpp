#include "platform/os/DesktopHandler.h"

#include "platform/os/OpenFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "EnvGuard.h"

namespace {

void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A desktop with no programs registered: its own data and config folders, no desktop environment.
class DesktopVazio : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            GTEST_SKIP() << "xdg-mime is not installed";
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("data/applications"));
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        // The system's type database stays visible, so a file's type is still known; its programs do not.
        const QString tipos =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, "mime", QStandardPaths::LocateDirectory);
        if (tipos.isEmpty())
            GTEST_SKIP() << "no MIME database";
        QDir(dir.path()).mkpath(QStringLiteral("sistema"));
        ASSERT_TRUE(QFile::link(tipos, dir.path() + QStringLiteral("/sistema/mime")));
        env.emplace(dir.path());
    }

    struct Env {
        explicit Env(const QString& root)
            : dataHome("XDG_DATA_HOME", (root + "/data").toUtf8()),
              dataDirs("XDG_DATA_DIRS", (root + "/sistema").toUtf8()),
              configHome("XDG_CONFIG_HOME", (root + "/config").toUtf8()),
              configDirs("XDG_CONFIG_DIRS", (root + "/nenhum").toUtf8()),
              desktop("XDG_CURRENT_DESKTOP", ""), session("DESKTOP_SESSION", "") {}
        EnvGuard dataHome, dataDirs, configHome, configDirs, desktop, session;
    };

    QTemporaryDir dir;
    std::optional<Env> env;
};

TEST_F(DesktopVazio, AFileNobodyOpensIsNotHandedOverAsOpened) {
    const QString docx = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    EXPECT_FALSE(os::desktopHandlerFor(docx));

    // The opener must say so without starting anything, so the caller can name the saved file.
    const QString arquivo = dir.path() + QStringLiteral("/PPRA.docx");
    write(arquivo, "x");
    int chamadas = 0;
    const os::UrlOpener abre = os::onlyWithHandler([&](const QUrl&) { return ++chamadas, true; });
    EXPECT_FALSE(os::openFile(arquivo, abre));
    EXPECT_EQ(chamadas, 0);
    // An address is not a file: it goes to the opener as before.
    EXPECT_TRUE(abre(QUrl(QStringLiteral("https://empresa.com.br"))));
    EXPECT_EQ(chamadas, 1);
}

TEST_F(DesktopVazio, ARegisteredProgramCounts) {
    write(dir.path() + QStringLiteral("/data/applications/vesk-teste.desktop"),
          "[Desktop Entry]\nType=Application\nName=Teste\nExec=true %f\nMimeType=application/x-vesk-teste;\n");
    write(dir.path() + QStringLiteral("/config/mimeapps.list"),
          "[Default Applications]\napplication/x-vesk-teste=vesk-teste.desktop\n");
    EXPECT_TRUE(os::desktopHandlerFor(QStringLiteral("application/x-vesk-teste")));
}

} // namespace
