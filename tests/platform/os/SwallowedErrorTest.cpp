/*
 * Checks that os::logSwallowed writes one Qt warning naming the place and the caught error: the
 * exception's message for a std::exception, and "unknown error" for anything else, including a
 * call made outside any catch.
 */
#include "platform/os/SwallowedError.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Where captura stores warnings; null outside a Captura, so stray warnings are dropped.
QStringList* capturados = nullptr;

void captura(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (capturados && tipo == QtWarningMsg)
        capturados->append(texto);
}

// Installs captura for its lifetime and restores the previous handler on destruction, so other
// tests keep their normal logging.
struct Captura {
    QStringList textos;
    QtMessageHandler anterior;
    Captura() {
        capturados = &textos;
        anterior = qInstallMessageHandler(captura);
    }
    ~Captura() {
        qInstallMessageHandler(anterior);
        capturados = nullptr;
    }
};

}  // namespace

TEST(SwallowedErrorTest, WritesWhereAndWhatOfTheCaughtError) {
    Captura c;
    try {
        throw std::runtime_error("the row is locked");
    } catch (...) {
        os::logSwallowed("closing the company form");
    }
    try {
        throw 42;
    } catch (...) {
        os::logSwallowed("undoing a step");
    }
    os::logSwallowed("outside a catch");
    ASSERT_EQ(c.textos.size(), 3);
    EXPECT_EQ(c.textos[0], "closing the company form: error ignored while cleaning up: the row is locked");
    EXPECT_EQ(c.textos[1], "undoing a step: error ignored while cleaning up: unknown error");
    EXPECT_EQ(c.textos[2], "outside a catch: error ignored while cleaning up: unknown error");
}
