#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace ui {

// An edit mask in the old program's notation: "mask;keep;blank", e.g. "99/99/9999;1; " or
// "99.999.999/9999-99;0; ".
//   0 digit required     9 digit optional      # digit or sign optional
//   L letter required    l letter optional     A letter/digit required   a letter/digit optional
//   C any char required  c any char optional   > upper case from here    < lower case    <> no case
//   \x the literal x     _ a blank literal     ! (ignored)               anything else is a literal
// `keep` 1 stores the literals with the value, 0 drops them; `blank` is shown in empty positions.
// Without the last two parts literals are kept and the blank is '_'.
class EditMask {
public:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind = Kind::Literal;
        bool required = false;
        QChar literal;
        Case letterCase = Case::Keep;
    };

    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return slots_.isEmpty(); }
    bool keepsLiterals() const { return keepLiterals_; }
    QChar blank() const { return blank_; }
    const QList<Slot>& positions() const { return slots_; }

    // Whether `c` may stand in slot `i`, and the character after the slot's case rule.
    bool accepts(qsizetype i, QChar c) const;
    QChar adjusted(qsizetype i, QChar c) const;

    // Stored value -> text shown in the edit, blanks in empty positions. A value stored with its
    // literals is read position by position; one stored without them fills the input positions.
    QString display(const QString& stored) const;
    // Text shown -> value to store. Literals kept: the whole text with blanks as spaces (an empty date
    // reads "  /  /    "). Literals dropped: the input characters, trailing blanks removed.
    QString stored(const QString& display) const;
    // Every required position filled.
    bool complete(const QString& display) const;
    // The same mask in Qt's QLineEdit::inputMask notation.
    QString qtInputMask() const;

private:
    QList<Slot> slots_;
    bool keepLiterals_ = true;
    QChar blank_ = u'_';
};

}  // namespace ui
