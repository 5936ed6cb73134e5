#include "platform/db/Collation.h"

#include <array>

namespace db {

namespace {

// Folded forms of U+0000..U+017F (Latin-1 and Latin Extended-A) computed once; beyond it the Unicode
// decomposition decides.
std::array<char16_t, 0x180> makeTable() {
    std::array<char16_t, 0x180> t{};
    for (int i = 0; i < 0x180; ++i) {
        const QChar c{char16_t(i)};
        QChar base = c;
        const QString d = c.decomposition();
        if (!d.isEmpty() && c.decompositionTag() == QChar::Canonical)
            base = d.at(0);
        t[i] = base.toUpper().unicode();
    }
    // Letters without a canonical decomposition but with a plain base in Portuguese use.
    t[0xD8] = t[0xF8] = u'O';  // Ø ø
    return t;
}

const std::array<char16_t, 0x180>& table() {
    static const std::array<char16_t, 0x180> t = makeTable();
    return t;
}

QChar foldSlow(QChar c) {
    QString d = QString(c).normalized(QString::NormalizationForm_D);
    // A few compatibility ideographs decompose to a character beyond the BMP: half of it is no character.
    if (d.isEmpty() || d.at(0).isSurrogate())
        return c;
    return d.at(0).toUpper();
}

bool likeAt(QStringView p, qsizetype pi, QStringView s, qsizetype si, QChar esc) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (!esc.isNull() && pc == esc && pi + 1 < p.size()) {
            if (si >= s.size() || foldChar(p[pi + 1]) != foldChar(s[si]))
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = si; k <= s.size(); ++k)
                if (likeAt(p, pi, s, k, esc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (pc != QLatin1Char('_') && foldChar(pc) != foldChar(s[si]))
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

}  // namespace

QChar foldChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? QChar(char16_t(u - 32)) : c;
    if (u < 0x180)
        return QChar(table()[u]);
    if (c.isSurrogate())
        return c;
    return foldSlow(c);
}

QString foldText(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    // Written through the buffer's pointer: indexing the string would check it for sharing at every character.
    QChar* to = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *to++ = u >= 0x80 ? foldChar(c) : QChar(char16_t(u >= 'a' && u <= 'z' ? u - 32 : u));
    }
    return out;
}

int comparePtBr(QStringView a, QStringView b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const char16_t fa = foldChar(a[i]).unicode();
        const char16_t fb = foldChar(b[i]).unicode();
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool likePtBr(QStringView pattern, QStringView text, QChar escape) { return likeAt(pattern, 0, text, 0, escape); }

}  // namespace db
