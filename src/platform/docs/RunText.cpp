/*
 * Converts between caller values, the run text kept with kBreak and kTab markers, and the XML
 * content of a run. toRunText normalises line ends and drops characters XML cannot carry.
 * runContentXml splits run text at the markers into escaped text elements with break and tab
 * elements between them. plainText turns the markers back into '\n' and '\t'.
 */
#include "platform/docs/RunText.h"

namespace docs {

namespace {

// XML 1.0's Char production: #x9 | #xA | #xD | [#x20-#xD7FF] | [#xE000-#xFFFD] | [#x10000-#x10FFFF].
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Escapes what element content cannot hold as is; quotes are left alone because this text only
// goes into element content.
void appendEscaped(QString& out, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\r': out += QLatin1String("&#13;"); break;  // a bare CR would be read back as a line feed
        default: out += c;
        }
    }
}

}  // namespace

QString toRunText(const QString& value) {
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        if (c == u'\r') {
            // A CR followed by LF counts as one break: "a\r\nb" gives a, break, b, while "a\r\rb"
            // gives two breaks.
            if (i + 1 < n && value[i + 1] == u'\n')
                ++i;
            out += kBreak;
        } else if (c == u'\n') {
            out += kBreak;
        } else if (c == u'\t') {
            out += kTab;
        } else if (c.isHighSurrogate() && i + 1 < n && value[i + 1].isLowSurrogate()) {
            if (allowedInXml(QChar::surrogateToUcs4(c, value[i + 1]))) {
                out += c;
                out += value[i + 1];
            }
            ++i;
        } else if (!c.isSurrogate() && allowedInXml(c.unicode())) {
            out += c;
        }
    }
    return out;
}

QString runContentXml(const QString& runText, const QString& prefix) {
    const QString p = prefix.isEmpty() ? QString() : prefix + u':';
    QString out;
    qsizetype start = 0;
    // Writes source text from start up to end as one text element, skipping empty stretches so
    // adjacent markers produce no empty elements.
    auto flushText = [&](qsizetype end) {
        if (end > start) {
            out += u'<' + p + QLatin1String("t xml:space=\"preserve\">");
            appendEscaped(out, QStringView(runText).mid(start, end - start));
            out += QLatin1String("</") + p + QLatin1String("t>");
        }
    };
    for (qsizetype i = 0; i < runText.size(); ++i) {
        const QChar c = runText[i];
        if (c != kBreak && c != kTab)
            continue;
        flushText(i);
        // Prefix "w" and text a, break, b give a w:t holding "a", a w:br, then a w:t holding "b".
        out += u'<' + p + (c == kBreak ? QLatin1String("br/>") : QLatin1String("tab/>"));
        start = i + 1;
    }
    flushText(runText.size());
    if (out.isEmpty())  // a run emptied by a replacement keeps an empty text element
        out = u'<' + p + QLatin1String("t/>");
    return out;
}

QString plainText(const QString& runText) {
    QString out = runText;
    out.replace(kBreak, u'\n');
    out.replace(kTab, u'\t');
    return out;
}

}  // namespace docs
