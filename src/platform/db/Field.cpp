/*
 * Reads and writes one column of a dataset's current row, converting between the stored field form
 * and the typed accessors, and builds the texts that edits and grids show. Every reader starts
 * from held(), which returns the record buffer's variant by reference. It then tests blankness
 * with isBlank before converting in place or through toFieldForm or dateOf. Every writer goes
 * through SetValue into the dataset's private setFieldValue. Text and DisplayText defer to
 * OnGetText when it is set; otherwise they format through the FieldFormat helpers.
 */
#include "platform/db/Field.h"

#include <QFile>
#include <QTime>

#include "platform/db/DataSet.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/FieldFormat.h"

namespace db {

namespace {

// Decimals shown for money: the field's size, or 2 when the size is zero or negative.
int moneyPlaces(const Field& f) { return f.Size() > 0 ? f.Size() : 2; }

}  // namespace

Field::Field(db::DataSet* ds, QString name, FieldType type, int size, db::FieldKind kind)
    : ds_(ds), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

const QVariant& Field::held() const {
    static const QVariant none;
    const auto* d = ds_->d.get();
    // A shared static empty variant is returned when the slot is -1 (closed) or outside the
    // record, so the reference stays valid and reads as blank.
    return slot_ >= 0 && slot_ < d->rec.size() ? d->rec.at(slot_) : none;
}

QVariant Field::Value() const { return held(); }

bool Field::IsNull() const { return isBlank(held()); }

void Field::SetValue(const QVariant& value) { ds_->d->setFieldValue(*this, value); }

// In edit state, the copy saved in old at that slot is returned. During an insert there is no
// earlier row, so the result is null. In any other state the current value counts as the old one.
QVariant Field::OldValue() const {
    const auto* d = ds_->d.get();
    if (d->state == dsEdit && slot_ >= 0 && slot_ < d->old.size())
        return d->old.at(slot_);
    if (d->state == dsInsert)
        return {};
    return Value();
}

void Field::Clear() { SetValue(QVariant()); }

QString Field::AsString() const {
    const QVariant& v = held();
    if (isBlank(v))
        return {};
    switch (type_) {
    // Money and Float go through plainNumber: up to fifteen significant digits, no exponent, and a
    // decimal comma, so 1234.5 gives "1234,5".
    case FieldType::Money: return plainNumber(v.value<Currency>().toDouble());
    case FieldType::Float: return plainNumber(v.toDouble());
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight shows as its date alone in dd/MM/yyyy; any other time
        // adds hh:mm:ss.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Logical: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    // A text value is copied straight from the variant's storage, without QVariant::toString's
    // conversion.
    default: return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString();
    }
}

void Field::SetAsString(const QString& value) { SetValue(value); }

int Field::AsInteger() const {
    const QVariant& v = held();
    // An integer field's value read in place (a walk reads millions): a typed null holds 0, as a blank one reads.
    if (v.typeId() == QMetaType::Int && type_ != FieldType::Money && type_ != FieldType::Text && type_ != FieldType::Memo)
        return *static_cast<const int*>(v.constData());
    if (isBlank(v))
        return 0;
    // A text or memo must parse as a whole integer after trimming; "12,5" or "abc" throws
    // EngineError quoting the text.
    if (type_ == FieldType::Text || type_ == FieldType::Memo) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok)
            throw EngineError(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
        return n;
    }
    // Money is rounded to zero decimals by Currency::round before the scaled units are divided by
    // Currency::Scale, so the result is the rounded whole amount.
    if (type_ == FieldType::Money)
        return int(v.value<Currency>().round(0).units() / Currency::Scale);
    return v.toInt();
}

void Field::SetAsInteger(int value) { SetValue(value); }

double Field::AsFloat() const {
    const QVariant& v = held();
    if (isBlank(v))
        return 0;
    if (type_ == FieldType::Money)
        return v.value<Currency>().toDouble();
    if (type_ == FieldType::Text || type_ == FieldType::Memo)
        return toFieldForm(v, FieldType::Float).toDouble();
    return v.toDouble();
}

void Field::SetAsFloat(double value) { SetValue(value); }

Currency Field::AsCurrency() const {
    const QVariant& v = held();
    // At the field's own decimals (a money field of four keeps them all), as toFieldForm reads it. A money
    // value is read before the blank test: a typed null holds zero, which is what a blank one gives.
    const int size = type_ == FieldType::Money ? size_ : 0;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return static_cast<const Currency*>(v.constData())->round(size > 0 ? qMin(size, 4) : 2);
    if (isBlank(v))
        return {};
    return toFieldForm(v, FieldType::Money, size).value<Currency>();
}

void Field::SetAsCurrency(Currency value) {
    // Only a money field receives the Currency itself; any other type receives its double value.
    SetValue(type_ == FieldType::Money ? QVariant::fromValue(value) : QVariant(value.toDouble()));
}

QDateTime Field::AsDateTime() const {
    const QVariant& v = held();
    if (isBlank(v))
        return {};
    switch (type_) {
    case FieldType::Date: return QDateTime(v.toDate(), QTime(0, 0));
    // A time alone is placed on 1899-12-30, the same day formatDateTime uses for a bare time.
    case FieldType::Time: return QDateTime(QDate(1899, 12, 30), v.toTime());
    case FieldType::DateTime: return v.toDateTime();
    default: return toFieldForm(v, FieldType::DateTime).toDateTime();
    }
}

// An invalid date-time is written as null.
void Field::SetAsDateTime(const QDateTime& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }

QDate Field::AsDate() const {
    const QVariant& v = held();
    if (isBlank(v))
        return {};
    // AsDateTime's date, without the local date-time on the way.
    switch (type_) {
    case FieldType::Date: return v.toDate();
    case FieldType::Time: return QDate(1899, 12, 30);
    case FieldType::DateTime: return v.toDateTime().date();
    default: return dateOf(v);
    }
}

void Field::SetAsDate(const QDate& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }

bool Field::AsBoolean() const {
    const QVariant& v = held();
    if (isBlank(v))
        return false;
    // Text goes through toFieldForm's Logical parsing, so "S", "SIM" or "1" read as true, and
    // unknown text throws.
    return toFieldForm(v, FieldType::Logical).toBool();
}

void Field::SetAsBoolean(bool value) { SetValue(value); }

QByteArray Field::AsBytes() const {
    const QVariant& v = held();
    if (isBlank(v))
        return {};
    // A byte array is returned as it is; any other value is read as text and encoded in UTF-8.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// A blob keeps the raw bytes; any other type gets them decoded as UTF-8 text.
void Field::SetAsBytes(const QByteArray& value) {
    if (type_ == FieldType::Blob)
        SetValue(value);
    else
        SetValue(QString::fromUtf8(value));
}

// Returns false only when the file cannot be opened; otherwise the whole content replaces the
// field's value through SetAsBytes.
bool Field::LoadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SetAsBytes(f.readAll());
    return true;
}

QString Field::Text() const {
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<Field&>(*this), t, false);
        return t;
    }
    if (type_ == FieldType::Money && !IsNull())
        return AsCurrency().toPlainString(moneyPlaces(*this)).replace(QLatin1Char('.'), QLatin1Char(','));
    return AsString();
}

void Field::SetText(const QString& text) {
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

QString Field::DisplayText() const {
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<Field&>(*this), t, true);
        return t;
    }
    // Null shows as an empty cell before any format or mask is tried.
    if (IsNull())
        return {};
    switch (type_) {
    case FieldType::Money:
        // Without a DisplayFormat, money uses Currency::toString at moneyPlaces; with one, the
        // value goes through formatNumber as a double.
        return displayFormat_.isEmpty() ? AsCurrency().toString(moneyPlaces(*this)) : formatNumber(displayFormat_, AsFloat());
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return displayFormat_.isEmpty() ? AsString() : formatNumber(displayFormat_, AsFloat());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return displayFormat_.isEmpty() ? AsString() : formatDateTime(displayFormat_, Value());
    case FieldType::Text:
        // A text with an EditMask is shown with the mask's literals laid in by formatMaskText.
        return editMask_.isEmpty() ? AsString() : formatMaskText(editMask_, AsString());
    case FieldType::Blob:
        // Blob content is never shown; the grid gets this fixed marker instead.
        return QStringLiteral("(BLOB)");
    case FieldType::Memo:
        return AsString();
    default:
        return AsString();
    }
}

}  // namespace db
