/*
 * Parses a mask string once into a list of slots, one per shown position, each an input kind with
 * a required flag and a case rule, or a fixed literal; case markers, '!' and a trailing lone
 * backslash make no slot. display and stored translate between the value kept in the data and the
 * text in the edit through those slots. accepts and adjusted decide each position, complete checks
 * the required ones, and qtInputMask rewrites the slots in Qt's notation. The shown text is always
 * indexed by slot position.
 */
#include "platform/ui/EditMask.h"

namespace ui {

namespace {

bool isInput(const EditMask::Slot& s) { return s.kind != EditMask::Kind::Literal; }

}  // namespace

EditMask::EditMask(const QString& mask) {
    // Split off ";keep;blank" from the end; a "\;" inside the mask is a literal semicolon.
    QString body = mask;
    QList<QString> tail;
    // At most two parts come off the end, each cut at the last ';' not preceded by a backslash.
    // For example, "99/99/9999;1; " gives tail ["1", " "] and body "99/99/9999"; a third ';'
    // further left stays in the body and becomes a literal.
    for (int part = 0; part < 2; ++part) {
        qsizetype cut = -1;
        for (qsizetype i = body.size() - 1; i >= 0; --i) {
            if (body[i] == u';' && (i == 0 || body[i - 1] != u'\\')) {
                cut = i;
                break;
            }
        }
        if (cut < 0)
            break;
        tail.prepend(body.mid(cut + 1));
        body.truncate(cut);
    }
    // Anything but "0" keeps the literals; with only one part cut off, the blank stays '_'.
    if (!tail.isEmpty())
        keepLiterals_ = tail[0].trimmed() != QStringLiteral("0");
    if (tail.size() > 1 && !tail[1].isEmpty())
        blank_ = tail[1][0];

    // The case rule in force is stamped on every following slot, literals included, until another
    // marker changes it.
    Case letterCase = Case::Keep;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        Slot slot;
        slot.letterCase = letterCase;
        switch (c.unicode()) {
        case '\\':
            // A trailing backslash with nothing after it is dropped without making a slot.
            if (i + 1 < body.size())
                slot.literal = body[++i];
            else
                continue;
            break;
        case '>': letterCase = Case::Upper; continue;
        case '<':
            // '<>' is read as one marker, so it resets to no case rather than lowercasing.
            if (i + 1 < body.size() && body[i + 1] == u'>') {
                ++i;
                letterCase = Case::Keep;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        case '!': continue;
        case '0': slot.kind = Kind::Digit; slot.required = true; break;
        case '9': slot.kind = Kind::Digit; break;
        case '#': slot.kind = Kind::DigitOrSign; break;
        case 'L': slot.kind = Kind::Letter; slot.required = true; break;
        case 'l': slot.kind = Kind::Letter; break;
        case 'A': slot.kind = Kind::LetterOrDigit; slot.required = true; break;
        case 'a': slot.kind = Kind::LetterOrDigit; break;
        case 'C': slot.kind = Kind::Any; slot.required = true; break;
        case 'c': slot.kind = Kind::Any; break;
        case '_': slot.literal = u' '; break;
        default: slot.literal = c; break;
        }
        slots_.append(slot);
    }
}

bool EditMask::accepts(qsizetype i, QChar c) const {
    if (i < 0 || i >= slots_.size())
        return false;
    const Slot& s = slots_[i];
    switch (s.kind) {
    case Kind::Literal: return c == s.literal;
    case Kind::Digit: return c.isDigit();
    case Kind::DigitOrSign: return c.isDigit() || c == u'+' || c == u'-';
    case Kind::Letter: return c.isLetter();
    case Kind::LetterOrDigit: return c.isLetterOrNumber();
    case Kind::Any: return c.isPrint();
    }
    return false;
}

QChar EditMask::adjusted(qsizetype i, QChar c) const {
    if (i < 0 || i >= slots_.size())
        return c;
    switch (slots_[i].letterCase) {
    case Case::Upper: return c.toUpper();
    case Case::Lower: return c.toLower();
    case Case::Keep: return c;
    }
    return c;
}

QString EditMask::display(const QString& stored) const {
    QString out;
    out.reserve(slots_.size());
    qsizetype next = 0;  // next stored character when literals are not stored
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        QChar c;
        // Stored with literals, the value lines up with the slots one to one. Without them, only
        // input slots consume stored characters: "3112" under "99/99/9999" shows "31/12/" followed
        // by blanks.
        if (keepLiterals_) {
            c = i < stored.size() ? stored[i] : QChar(u' ');
        } else if (isInput(s)) {
            c = next < stored.size() ? stored[next++] : QChar(u' ');
        }
        if (!isInput(s))
            out += s.literal;
        else if (c == u' ' || c == blank_ || !accepts(i, c))
            out += blank_;
        else
            out += adjusted(i, c);
    }
    return out;
}

QString EditMask::stored(const QString& display) const {
    QString out;
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!isInput(s)) {
            if (keepLiterals_)
                out += s.literal;
            continue;
        }
        // Shown text shorter than the mask reads as blanks there; blanks and refused characters
        // are stored as spaces.
        const QChar c = i < display.size() ? display[i] : blank_;
        out += (c == blank_ || !accepts(i, c)) ? QChar(u' ') : adjusted(i, c);
    }
    // Only trailing spaces are cut, so an inner gap keeps its place for display to read back.
    if (!keepLiterals_) {
        while (out.endsWith(u' '))
            out.chop(1);
    }
    return out;
}

bool EditMask::complete(const QString& display) const {
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].required)
            continue;
        if (i >= display.size() || display[i] == blank_ || !accepts(i, display[i]))
            return false;
    }
    return true;
}

QString EditMask::qtInputMask() const {
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    QString out;
    Case current = Case::Keep;
    for (const Slot& s : slots_) {
        if (s.letterCase != current) {
            out += s.letterCase == Case::Upper ? u'>' : s.letterCase == Case::Lower ? u'<' : u'!';
            current = s.letterCase;
        }
        switch (s.kind) {
        case Kind::Literal:
            if (meta.contains(s.literal))
                out += u'\\';
            out += s.literal;
            break;
        // Qt's digit letters are the other way round: its '9' is a required digit and its '0' an
        // optional one.
        case Kind::Digit: out += s.required ? u'9' : u'0'; break;
        case Kind::DigitOrSign: out += u'#'; break;
        case Kind::Letter: out += s.required ? u'A' : u'a'; break;
        case Kind::LetterOrDigit: out += s.required ? u'N' : u'n'; break;
        case Kind::Any: out += s.required ? u'X' : u'x'; break;
        }
    }
    // An empty mask yields an empty string, which Qt takes as no mask at all.
    if (!out.isEmpty()) {
        out += u';';
        out += blank_;
    }
    return out;
}

}  // namespace ui
