/*
 * Maps the families the forms declare to the families that print them, and builds the Qt font used
 * for painting. installFonts registers the font files and name substitutions once, from the shared
 * substitute table; printedFamily and printedFont look a family up in that table; toQFont calls
 * installFonts first, then builds the font from the printed family.
 */
#include "platform/report/Fonts.h"

#include <QDir>
#include <QFontDatabase>

#include <mutex>

namespace report {

namespace {

struct Substitute {
    const char* declared;
    const char* printed;
    bool bold;
};

// Each entry: declared family, the family it prints with, and whether that face must be bold to
// stand in for it.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans", false},
    {"Arial Black", "Liberation Sans", true},
    {"Arial Narrow", "Liberation Sans", false},
    {"MS Sans Serif", "Liberation Sans", false},
    {"Times New Roman", "Liberation Serif", false},
    {"Courier New", "Liberation Mono", false},
};

}  // namespace

void installFonts() {
    static std::once_flag once;
    // call_once keeps the same files from being added twice and makes concurrent first callers
    // wait for one registration.
    std::call_once(once, [] {
        // Debian's fonts-liberation2; loaded by path so fontconfig's preferences do not matter.
        const QDir dir(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
        for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(file));
        for (const Substitute& s : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.declared), QString::fromLatin1(s.printed));
    });
}

QString printedFamily(const QString& declaredFamily, bool* forcesBold) {
    if (forcesBold)
        *forcesBold = false;
    for (const Substitute& s : kSubstitutes) {
        // The match ignores case: "arial black" gives "Liberation Sans" with forcesBold true.
        if (declaredFamily.compare(QLatin1String(s.declared), Qt::CaseInsensitive) == 0) {
            if (forcesBold)
                *forcesBold = s.bold;
            return QString::fromLatin1(s.printed);
        }
    }
    // An unlisted family prints as declared, with forcesBold left false.
    return declaredFamily;
}

TextFont printedFont(const TextFont& declared) {
    TextFont printed = declared;
    bool bold = false;
    printed.family = printedFamily(declared.family, &bold);
    // Bold is OR-ed, so a declared bold is never cleared.
    printed.bold = declared.bold || bold;
    return printed;
}

QFont toQFont(const TextFont& declared) {
    installFonts();
    const TextFont printed = printedFont(declared);
    QFont font(printed.family);
    font.setPointSizeF(printed.pointSize);
    font.setBold(printed.bold);
    font.setItalic(printed.italic);
    font.setUnderline(printed.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace report
