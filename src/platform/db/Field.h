#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

#include "platform/db/Currency.h"
#include "platform/db/TableDef.h"

namespace db {

class DataSet;
struct DataSetPrivate;

enum FieldKind { fkData, fkCalculated, fkLookup };

// One column of a dataset's current row. Fields belong to their dataset (found by name with FieldByName or
// FindField) and keep their settings (labels, masks, handlers) across Close/Open. Reading gives the current
// row's value; writing needs the dataset in edit or insert state (or inside OnCalcFields, for calculated
// fields) and runs OnValidate, then OnChange.
//
//     TbClientes.FieldByName("Nome").SetAsString("ACME");
//     TbClientes["Status"] = "0";
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    Field& operator=(const QVariant& value) {
        SetValue(value);
        return *this;
    }

    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    db::FieldKind FieldKind() const { return kind_; }
    db::DataSet* DataSet() const { return ds_; }

    // Values. A null reads as "" / 0 / false / invalid date; an empty text is stored as null.
    bool IsNull() const;
    QVariant Value() const;  // invalid QVariant when null
    void SetValue(const QVariant& value);
    QVariant OldValue() const;  // the value before the current edit began
    void Clear();

    QString AsString() const;  // dates 'dd/mm/yyyy', numbers with a decimal comma, no grouping
    void SetAsString(const QString& value);
    int AsInteger() const;
    void SetAsInteger(int value);
    double AsFloat() const;
    void SetAsFloat(double value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    QDate AsDate() const;
    void SetAsDate(const QDate& value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBytes() const;  // memo and blob contents
    void SetAsBytes(const QByteArray& value);
    bool LoadFromFile(const QString& path);  // blob: a picture file; false when unreadable

    // Texts for controls: Text is what an edit shows and accepts (OnSetText may take over the parsing);
    // DisplayText is what a grid shows (OnGetText, else DisplayFormat or EditMask).
    QString Text() const;
    void SetText(const QString& text);
    QString DisplayText() const;

    // Presentation.
    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& label) { label_ = label; }
    const QString& EditMask() const { return editMask_; }  // e.g. "99.999.999/9999-99;0;_"
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    const QString& DisplayFormat() const { return displayFormat_; }  // "#,##0.00", "dd/mm/yyyy"
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }  // Post refuses a null
    void SetRequired(bool required) { required_ = required; }

    // Lookup fields: the value of LookupResultField in the row of LookupDataSet whose LookupKeyFields
    // equal this dataset's KeyFields.
    db::DataSet* LookupDataSet() const { return lookupDataSet_; }
    const QString& KeyFields() const { return keyFields_; }
    const QString& LookupKeyFields() const { return lookupKeyFields_; }
    const QString& LookupResultField() const { return lookupResultField_; }

    int Tag = 0;
    std::function<void(Field&)> OnChange;    // after a new value is set
    std::function<void(Field&)> OnValidate;  // before; an exception refuses the value
    std::function<void(Field&, const QString& text)> OnSetText;
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;

private:
    friend class db::DataSet;
    friend struct DataSetPrivate;
    Field(db::DataSet* ds, QString name, FieldType type, int size, db::FieldKind kind);
    // The value in the record, read in place (a report's walk reads every field of millions of rows).
    const QVariant& held() const;

    db::DataSet* ds_;
    QString name_;
    FieldType type_;
    int size_;
    db::FieldKind kind_;
    int slot_ = -1;  // position in the dataset's record buffer (-1 while closed)
    int column_ = -1;  // column of the row source, for data fields
    bool persistent_ = false;  // added by the program, not made from the row source at Open
    QString label_, editMask_, displayFormat_;
    bool visible_ = true, readOnly_ = false, required_ = false;
    db::DataSet* lookupDataSet_ = nullptr;
    QString keyFields_, lookupKeyFields_, lookupResultField_;
};

}  // namespace db
