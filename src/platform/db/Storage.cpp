/*
 * Converts values between the forms the application passes and the forms the engine keeps, chosen
 * by each field's FieldType, and reads the stored date and time texts back quickly. toStorage
 * normalises strings, numbers, dates and Currency into one stored form per type and turns empty
 * text into null. fromStorage turns an engine value back into the field's C++ type, parsing
 * several text formats as fallbacks. storedDate and storedTime check fixed byte positions instead
 * of parsing formats.
 */
#include "platform/db/Storage.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace db {

namespace {

// The forms toStorage writes; the parsers below try them before the ISO forms.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

bool isType(const QVariant& v, QMetaType::Type t) { return v.metaType().id() == int(t); }

// Integer types count whole units and are scaled by Currency::Scale, so int 5 becomes fromUnits(5
// * Scale); text goes through fromString and any other type through its double.
Currency toCurrency(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    if (isType(v, QMetaType::QString))
        return Currency::fromString(v.toString());
    if (isType(v, QMetaType::Int) || isType(v, QMetaType::LongLong) || isType(v, QMetaType::UInt) ||
        isType(v, QMetaType::ULongLong) || isType(v, QMetaType::Short))
        return Currency::fromUnits(v.toLongLong() * Currency::Scale);
    return Currency::fromDouble(v.toDouble());
}

// Gives an invalid QTime when none of the three forms matches.
QTime parseStoredTime(const QString& s) {
    QTime t = QTime::fromString(s, kTimeFormat);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    return t;
}

// The last fallback reads only the first ten characters, so a text that begins with a yyyy-MM-dd
// date gives that date at midnight.
QDateTime parseDateTime(const QString& s) {
    QDateTime dt = QDateTime::fromString(s, kDateTime);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), kDateFormat);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// No checks of its own: callers confirm every character is a digit first. "0930" with n = 4 gives
// 930.
int storedNumber(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace

QDate storedDate(const char* s, int bytes) {
    // At least ten bytes, so text after the date is allowed; QDate's constructor gives an invalid
    // date for a month or day out of range.
    if (bytes < 10 || s[4] != '-' || s[7] != '-')
        return {};
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(s[i]))
            return {};
    return QDate(storedNumber(s, 4), storedNumber(s + 5, 2), storedNumber(s + 8, 2));
}

QTime storedTime(const char* s, int bytes) {
    // Exactly twelve bytes; QTime's constructor gives an invalid time for fields out of range,
    // such as an hour of 25.
    if (bytes != 12 || s[2] != ':' || s[5] != ':' || s[8] != '.')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (!isDigit(s[i]))
            return {};
    return QTime(storedNumber(s, 2), storedNumber(s + 3, 2), storedNumber(s + 6, 2), storedNumber(s + 9, 3));
}

// A size of 6 gives 4, a size of 3 gives 3, and a size of 0 or below gives 2.
int moneyDecimals(const FieldDef& field) { return field.size > 0 ? qMin(field.size, 4) : 2; }

QString sqlColumnType(FieldType type) {
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return QStringLiteral("TEXT");
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Logical:
        return QStringLiteral("INTEGER");
    case FieldType::Money:
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("TEXT");
}

QVariant toStorage(const QVariant& v, const FieldDef& f) {
    // Null is handled first, so each branch below sees a real value.
    if (!v.isValid() || v.isNull())
        return {};
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        // Byte arrays are decoded as UTF-8; the result is null when the text is empty.
        QString s = isType(v, QMetaType::QByteArray) ? QString::fromUtf8(v.toByteArray()) : v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        // Whitespace-only text is null; surrounding spaces are trimmed before the number is
        // parsed.
        if (isType(v, QMetaType::QString)) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const qint64 n = s.toLongLong(&ok);
            return ok ? QVariant(n) : QVariant(s);  // a non-number is stored as given; the engine keeps it
        }
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (isType(v, QMetaType::Double) || isType(v, QMetaType::Float))
            return QVariant(qint64(std::llround(v.toDouble())));
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QVariant(qint64(std::llround(v.value<Currency>().toDouble())));
        return QVariant(v.toLongLong());
    }
    case FieldType::Money: {
        // Only empty or whitespace text becomes null here; a Currency of zero is kept.
        if (isType(v, QMetaType::QString) && v.toString().trimmed().isEmpty())
            return {};
        // Kept a Currency: each engine binds it as its column takes money exactly (SQLite the REAL it stores,
        // the server its decimals), where a double would reach the server's numeric at fifteen digits.
        return QVariant::fromValue(toCurrency(v).round(moneyDecimals(f)));
    }
    case FieldType::Float:
        if (isType(v, QMetaType::QString)) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return {};
            // Number text is parsed through Currency::fromString and then stored as a double.
            return QVariant(Currency::fromString(s).toDouble());
        }
        if (v.metaType() == QMetaType::fromType<Currency>())
            return QVariant(v.value<Currency>().toDouble());
        return QVariant(v.toDouble());
    case FieldType::Date:
        if (isType(v, QMetaType::QDate))
            return v.toDate().isValid() ? QVariant(v.toDate().toString(kDateFormat)) : QVariant();
        if (isType(v, QMetaType::QDateTime))
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().date().toString(kDateFormat)) : QVariant();
        // Text of any other type is stored as given, without a check of its form.
        return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    case FieldType::Time:
        if (isType(v, QMetaType::QTime))
            return v.toTime().isValid() ? QVariant(v.toTime().toString(kTimeFormat)) : QVariant();
        if (isType(v, QMetaType::QDateTime))
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().time().toString(kTimeFormat)) : QVariant();
        return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    case FieldType::DateTime:
        if (isType(v, QMetaType::QDateTime))
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString(kDateTime)) : QVariant();
        if (isType(v, QMetaType::QDate))
            return v.toDate().isValid() ? QVariant(QDateTime(v.toDate(), QTime(0, 0)).toString(kDateTime))
                                        : QVariant();
        return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    case FieldType::Logical:
        if (isType(v, QMetaType::QString)) {
            // Trimmed and upper-cased, so " s " and "true" count as 1; any other non-empty text
            // gives 0.
            const QString s = v.toString().trimmed().toUpper();
            if (s.isEmpty())
                return {};
            return QVariant(qint64(s == QLatin1String("1") || s == QLatin1String("S") || s == QLatin1String("T") ||
                                   s == QLatin1String("TRUE") || s == QLatin1String("Y")));
        }
        // Any non-string goes through QVariant::toBool.
        return QVariant(qint64(v.toBool() ? 1 : 0));
    case FieldType::Blob: {
        // Text is stored as its UTF-8 bytes; an empty result is null.
        const QByteArray b = isType(v, QMetaType::QString) ? v.toString().toUtf8() : v.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return v;
}

QVariant fromStorage(const QVariant& v, const FieldDef& f) {
    // Null and invalid values stay an invalid QVariant, as in toStorage.
    if (!v.isValid() || v.isNull())
        return {};
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(isType(v, QMetaType::QByteArray) ? QString::fromUtf8(v.toByteArray()) : v.toString());
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return QVariant(int(v.toLongLong()));
    case FieldType::Money:
        // Rounding again to the field's decimals removes the binary fraction of the stored REAL.
        return QVariant::fromValue(toCurrency(v).round(moneyDecimals(f)));
    case FieldType::Float:
        return QVariant(v.toDouble());
    case FieldType::Date: {
        // A value the engine already gives as the field's type is returned as it is.
        if (isType(v, QMetaType::QDate))
            return v;
        // Only the first ten characters are read, so a date-time text yields its date.
        const QDate d = QDate::fromString(v.toString().left(10), kDateFormat);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Time: {
        if (isType(v, QMetaType::QTime))
            return v;
        const QTime t = parseStoredTime(v.toString());
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldType::DateTime: {
        if (isType(v, QMetaType::QDateTime))
            return v;
        const QDateTime dt = parseDateTime(v.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Logical:
        if (isType(v, QMetaType::QString)) {
            const QString s = v.toString().trimmed().toUpper();
            return QVariant(s == QLatin1String("1") || s == QLatin1String("S") || s == QLatin1String("T") ||
                            s == QLatin1String("TRUE"));
        }
        // Any non-zero number reads as true.
        return QVariant(v.toLongLong() != 0);
    case FieldType::Blob:
        return QVariant(isType(v, QMetaType::QString) ? v.toString().toUtf8() : v.toByteArray());
    }
    return v;
}

}  // namespace db
