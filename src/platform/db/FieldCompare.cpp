/*
 * Orders values and converts input from programs or users into the form each field type stores.
 * isBlank defines null for everything here: an empty text or byte array counts as null.
 * compareValues builds on isBlank to put blanks first and numbers before other kinds. toFieldForm
 * parses typed text with the small date, time and number parsers above it, and raises a Portuguese
 * EngineError through invalid when the text does not fit the type. dateOf reads dates directly and
 * reaches toFieldForm only when its own readings fail.
 */
#include "platform/db/FieldCompare.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <utility>

#include "platform/db/Collation.h"
#include "platform/db/Currency.h"
#include "platform/db/Errors.h"

namespace db {

namespace {

// Three-way result from operator< alone: -1, 0 or 1.
template <typename T>
int cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

double number(const QVariant& v) {
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    // Bool counts as a number, so true and false compare as 1 and 0 against integers.
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Bool:
        return true;
    default:
        return v.typeId() == qMetaTypeId<Currency>();
    }
}

// Formats are tried in order and the first valid parse wins. A two-digit year read below 1950
// moves up a century, so "01/02/49" gives 2049 while "01/02/50" stays 1950.
QDate parseDate(QString s) {
    s = s.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
        QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid()) {
            if (QLatin1String(f) == QLatin1String("dd/MM/yy") && d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QTime parseTime(const QString& s) {
    // Each format must match the whole trimmed text, and the first valid one wins; "h:mm" accepts
    // a one-digit hour such as "9:05".
    for (const char* f : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm"}) {
        QTime t = QTime::fromString(s.trimmed(), QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

// A typed date and time's parts ("dd/MM/yyyy hh:mm:ss", a date alone at midnight); either invalid where it is not one.
std::pair<QDate, QTime> typedDateTime(const QString& t) {
    // Only the first space splits the date from the time. With no space, the time is midnight and
    // so always valid.
    const int sp = t.indexOf(QLatin1Char(' '));
    return {parseDate(sp < 0 ? t : t.left(sp)), sp < 0 ? QTime(0, 0) : parseTime(t.mid(sp + 1))};
}

// The text a user typed that is not a value of the field's kind, said in the user's language.
enum class TypedKind { Number, Date, Time, DateTime, Logical };

// Never returns: the message names the expected kind, quotes the text exactly as given, and is
// thrown as an EngineError of kind General.
[[noreturn]] void invalid(const QString& text, TypedKind kind) {
    const char* what = "um valor numérico válido";
    switch (kind) {
    case TypedKind::Number: break;
    case TypedKind::Date: what = "uma data válida"; break;
    case TypedKind::Time: what = "uma hora válida"; break;
    case TypedKind::DateTime: what = "uma data e hora válida"; break;
    case TypedKind::Logical: what = "um valor lógico válido"; break;
    }
    throw EngineError(QStringLiteral("'%1' não é %2.").arg(text, QString::fromUtf8(what)));
}

// When a comma is present, points are taken as thousands separators and dropped, so "1.234,5"
// gives 1234.5. Without a comma the text is read as it is, so "1.5" gives 1.5.
double parseDouble(const QString& text, bool* ok) {
    QString s = text.trimmed();
    if (s.contains(QLatin1Char(',')))
        s = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble(ok);
}

// The text a value holds, read in place: sorting and searching compare texts millions of times.
const QString* textIn(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

}  // namespace

bool isBlank(const QVariant& v) {
    // Texts first, read in place (a null one holds an empty text): most values asked about are texts.
    const int type = v.typeId();
    if (type == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->isEmpty();
    // A typed null of any other type counts as blank, so a null int reads as blank even though it
    // holds 0.
    if (type == QMetaType::UnknownType || v.isNull())
        return true;
    // An empty byte array is blank as well, matching the empty-text rule.
    if (type == QMetaType::QByteArray)
        return static_cast<const QByteArray*>(v.constData())->isEmpty();
    return false;
}

int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool na = isBlank(a), nb = isBlank(b);
    // A single blank sorts first, and two blanks are equal, so an empty text equals a null.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const QString* ta = textIn(a);
    const QString* tb = textIn(b);
    if (ta && tb) {
        if (caseInsensitive)
            return comparePtBr(*ta, *tb);
        const int c = ta->compare(*tb);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.typeId() == qMetaTypeId<Currency>() && b.typeId() == qMetaTypeId<Currency>())
        return cmp(a.value<Currency>(), b.value<Currency>());
    if (isNumber(a) && isNumber(b)) {
        // Integers and bools compare exactly as 64-bit values; both sides go through double only
        // when one of them is a double or Currency.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double && a.typeId() != qMetaTypeId<Currency>()
            && b.typeId() != qMetaTypeId<Currency>())
            return cmp(a.toLongLong(), b.toLongLong());
        return cmp(number(a), number(b));
    }
    // Numbers sort before texts, texts before blobs, as in the engine.
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return cmp(a.toDate(), b.toDate());
    if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime)
        return cmp(a.toTime(), b.toTime());
    // When either side is a date-time, both are converted with toDateTime before comparing.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return cmp(a.toDateTime(), b.toDateTime());
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return cmp(a.toByteArray(), b.toByteArray());
    // Any remaining pair, such as a date against a text, is compared as text.
    const int c = a.toString().compare(b.toString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QDate dateOf(const QVariant& value) {
    if (isBlank(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString: {
        // A text is split and parsed here without building a QDateTime. Only text in neither typed
        // form, such as ISO with a 'T', goes on to toFieldForm.
        const auto [d, tm] = typedDateTime(textIn(value)->trimmed());
        if (d.isValid() && tm.isValid())
            return d;
        break;
    }
    default: break;
    }
    // Other types, and text not read above, take the full DateTime conversion, which throws on
    // text that is not a date-time.
    return toFieldForm(value, FieldType::DateTime).toDateTime().date();
}

QVariant toFieldForm(const QVariant& value, FieldType type, int size) {
    if (isBlank(value))
        return {};
    const bool text = isText(value);
    // A text is read in place. s stays empty for any non-text value, so a branch that tests s for
    // blank returns null for a non-text value it did not handle earlier.
    const QString s = text ? *static_cast<const QString*>(value.constData()) : QString();
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // A date becomes dd/MM/yyyy; any other non-text value uses QVariant::toString.
        QString t = text ? s
                         : value.typeId() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                               : value.toString();
        // Only Text is cut to its size: size 3 turns "ABCDE" into "ABC". Memo keeps any length.
        if (type == FieldType::Text && size > 0 && t.size() > size)
            t.truncate(size);
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        if (!text) {
            // Money is rounded to whole units before the scale is divided out, as in
            // Field::AsInteger.
            if (value.typeId() == qMetaTypeId<Currency>())
                return int(value.value<Currency>().round(0).units() / Currency::Scale);
            return value.toInt();
        }
        if (s.trimmed().isEmpty())
            return {};
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        if (!ok)
            invalid(s, TypedKind::Number);
        // Text for a SmallInt must fall within -32768 to 32767, or it throws as a bad number.
        if (type == FieldType::SmallInt && (n < -32768 || n > 32767))
            invalid(s, TypedKind::Number);
        return n;
    }
    case FieldType::Money: {
        // Kept at the field's decimals, as stored.
        const int places = size > 0 ? std::min(size, 4) : 2;
        if (value.typeId() == qMetaTypeId<Currency>())
            return QVariant::fromValue(value.value<Currency>().round(places));
        if (value.typeId() == QMetaType::Int)  // whole units: exact, no double on the way
            return QVariant::fromValue(Currency::fromUnits(qint64(*static_cast<const int*>(value.constData())) * Currency::Scale));
        // Any other non-text number goes through double and is then rounded to places.
        if (!text)
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()).round(places));
        if (s.trimmed().isEmpty())
            return {};
        bool ok = false;
        const Currency c = Currency::fromString(s, &ok);
        if (!ok)
            invalid(s, TypedKind::Number);
        return QVariant::fromValue(c.round(places));
    }
    case FieldType::Float: {
        // A non-text number, Currency included, becomes a double through number().
        if (!text)
            return number(value);
        if (s.trimmed().isEmpty())
            return {};
        bool ok = false;
        const double d = parseDouble(s, &ok);
        if (!ok)
            invalid(s, TypedKind::Number);
        return d;
    }
    case FieldType::Date: {
        // An invalid QDate is treated as null rather than as an error.
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().isValid() ? value : QVariant();
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        // An untouched date mask such as "/  /" or "/ /" counts as empty, not as bad input.
        if (s.trimmed().isEmpty() || s.trimmed() == QLatin1String("/  /") || s.trimmed() == QLatin1String("/ /"))
            return {};
        const QDate d = parseDate(s);
        if (!d.isValid())
            invalid(s, TypedKind::Date);
        return d;
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        // A lone ":" left by an empty time mask counts as empty.
        if (s.trimmed().isEmpty() || s.trimmed() == QLatin1String(":"))
            return {};
        const QTime t = parseTime(s);
        if (!t.isValid())
            invalid(s, TypedKind::Time);
        return t;
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QString t = s.trimmed();
        if (t.isEmpty())
            return {};
        // The typed form dd/MM/yyyy with an optional time is tried first. If either part fails, an
        // ISO date-time with optional milliseconds is accepted, and only after that does the text
        // throw.
        const auto [d, tm] = typedDateTime(t);
        if (!d.isValid() || !tm.isValid()) {
            const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (iso.isValid())
                return iso;
            invalid(s, TypedKind::DateTime);
        }
        return QDateTime(d, tm);
    }
    case FieldType::Logical: {
        // A non-text value uses QVariant::toBool, so any non-zero number reads as true.
        if (!text)
            return value.toBool();
        // Case is folded before matching. TRUE, T, S, SIM, 1 and Y mean true; FALSE, F, N, NAO,
        // NÃO and 0 mean false; anything else throws.
        const QString u = s.trimmed().toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("T") || u == QLatin1String("S")
            || u == QLatin1String("SIM") || u == QLatin1String("1") || u == QLatin1String("Y"))
            return true;
        if (u == QLatin1String("FALSE") || u == QLatin1String("F") || u == QLatin1String("N")
            || u == QLatin1String("NAO") || u == QStringLiteral("NÃO") || u == QLatin1String("0"))
            return false;
        invalid(s, TypedKind::Logical);
    }
    case FieldType::Blob: {
        // Text is stored as its UTF-8 bytes, and an empty result becomes null.
        const QByteArray b = text ? s.toUtf8() : value.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    // Reached only for a type that none of the cases above handles; the value is returned
    // unchanged.
    return value;
}

}  // namespace db
