// One main() for every test program: a QApplication (headless under QT_QPA_PLATFORM=offscreen) and GoogleTest.
// Several small test programs of a folder are built as one (vesk_test's PROGRAM, cmake/Vesk.cmake), each still
// a test of its own for CTest: VESK_TEST_SOURCES names its source files, and only the cases written in them run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases written in the files VESK_TEST_SOURCES lists (names separated by ',') as a GoogleTest filter; a
// filter given on the command line is left as it is. False when no case is written there.
bool restrictToSources() {
    const QStringList files = qEnvironmentVariable("VESK_TEST_SOURCES").split(u',', Qt::SkipEmptyParts);
    if (files.isEmpty() || GTEST_FLAG_GET(filter) != "*")
        return true;
    std::string cases;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!files.contains(QFileInfo(QString::fromUtf8(info.file())).fileName()))
                continue;
            if (!cases.empty())
                cases += ':';
            cases += std::string(suite.name()) + '.' + info.name();
        }
    }
    if (cases.empty())
        return false;
    GTEST_FLAG_SET(filter, cases);
    return true;
}

// VESK_TEST_SCREEN ("1024x768") gives the offscreen platform one screen of that size (its own is 800x600), for
// the tests of how windows fit the screens the program runs on. The platform reads the file as the application
// starts; the file goes once it has.
struct TelaDeTeste {
    QString arquivo;
    TelaDeTeste() {
        const QStringList medidas = qEnvironmentVariable("VESK_TEST_SCREEN").split(u'x');
        const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (medidas.size() != 2 || plataforma != QLatin1String("offscreen"))
            return;
        arquivo = QDir::temp().filePath(QStringLiteral("vesk-tela-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) {
            arquivo.clear();
            return;
        }
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"OffscreenScreen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(medidas.at(0).toInt())
                    .arg(medidas.at(1).toInt())
                    .toUtf8());
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + arquivo).toUtf8());
    }
    void lida() {
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TelaDeTeste tela;
    QApplication app(argc, argv);
    tela.lida();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    if (!restrictToSources()) {
        qCritical("no test case is written in %s", qPrintable(qEnvironmentVariable("VESK_TEST_SOURCES")));
        return 1;
    }
    return RUN_ALL_TESTS();
}
