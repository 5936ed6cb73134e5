/*
 * Tests os::sanitizeComponent and os::mapProgramPath. sanitizeComponent makes a text usable as one
 * folder or file name: separators and control characters become '_', surrounding blanks are
 * dropped, and a blank or dots-only name becomes "_". mapProgramPath joins a base folder, a fixed
 * backslash-separated subpath and data components. In the fixed part, separators become slashes,
 * and a leading root, a drive letter, "." and ".." are dropped. Each data component is sanitised.
 * Every mapped path is checked to stay under its base.
 */
#include "platform/os/ProgramPath.h"
#include "Printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct ComponentCase {
    const char* name;
    QString in;
    QString out;
};

TEST(SanitizeComponent, Table) {
    const ComponentCase cases[] = {
        {"plain name kept", "ACME Ltda", "ACME Ltda"},
        {"accents kept", QString::fromUtf8("José da Conceição"), QString::fromUtf8("José da Conceição")},
        {"slash cannot enter a subfolder", "a/b", "a_b"},
        {"backslash cannot either", "a\\b", "a_b"},
        {"parent folder refused", "..", "_"},
        {"current folder refused", ".", "_"},
        {"dots only refused", "....", "_"},
        {"traversal through separators", "../../etc", ".._.._etc"},
        {"control characters replaced", QString("x\ny") + QChar(0) + "z", "x_y_z"},
        {"delete character replaced", QString("a") + QChar(0x7f) + "b", "a_b"},
        {"blank name", "   ", "_"},
        {"empty name", "", "_"},
        {"surrounding blanks dropped", "  Nome  ", "Nome"},
        {"dotted name kept", "Empresa S.A.", "Empresa S.A."},
    };
    // Each case is named in its failure message, since one EXPECT covers the table.
    for (const auto& c : cases)
        EXPECT_EQ(os::sanitizeComponent(c.in), c.out) << c.name;
}

struct PathCase {
    const char* name;
    QString base;
    QString fixed;
    QStringList data;
    QString out;
};

TEST(MapProgramPath, Table) {
    const PathCase cases[] = {
        {"document folder", "/docs/", "PPRA(s)\\", {}, "/docs/PPRA(s)/"},
        {"base without slash", "/docs", "PCMSO(s)\\", {}, "/docs/PCMSO(s)/"},
        {"rooted bank tree", "/docs/", "\\CNAB\\ITAU\\REMESSA", {}, "/docs/CNAB/ITAU/REMESSA"},
        {"drive letter dropped", "/docs/", "C:\\CNAB\\", {}, "/docs/CNAB/"},
        {"picture in program folder", "/opt/vesk/", "img\\img_entr.jpg", {}, "/opt/vesk/img/img_entr.jpg"},
        {"fixed dots dropped", "/docs/", "..\\..\\etc\\.\\x", {}, "/docs/etc/x"},
        {"data components sanitised", "/docs/", "PPP(s)\\", {"ACME/SA", "JOAO.QRP"}, "/docs/PPP(s)/ACME_SA/JOAO.QRP"},
        {"data traversal stays inside", "/docs/", "PPP(s)\\", {"..", "../../x.QRP"}, "/docs/PPP(s)/_/.._.._x.QRP"},
        {"bank code from data", "/docs/", "\\CNAB\\", {"../999", "REMESSA"}, "/docs/CNAB/.._999/REMESSA"},
        {"empty subpath is the base", "/docs/", "", {}, "/docs/"},
    };
    // Examples: "../../x.QRP" becomes ".._.._x.QRP" because its slashes turn into '_', so the dots
    // left cannot climb; a lone ".." becomes "_".
    for (const auto& c : cases) {
        const QString path = os::mapProgramPath(c.base, c.fixed, c.data);
        EXPECT_EQ(path, c.out) << c.name;
        // A check that does not depend on the expected string: after cleaning, the path still
        // starts with the cleaned base.
        EXPECT_TRUE(QDir::cleanPath(path).startsWith(QDir::cleanPath(c.base))) << c.name;
    }
}

} // namespace
