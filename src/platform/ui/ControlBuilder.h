#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

namespace db {
class DataSource;
class Field;
}  // namespace db

namespace ui {

// What a field is edited with, from its declaration: text, numbers and money in an edit (money
// right-aligned, "1.234,56" away from the focus, a typed "." taken as ","), dates and times in a
// masked edit, memos in a multi-line edit, logical fields in a check box, lookup fields in a combo
// over their lookup dataset.
enum class ControlKind { Text, Integer, Money, Date, Time, Memo, Logical, Lookup };
ControlKind controlKindOf(const db::Field& field);

// Builds a form's controls from the fields of one data source, in rows of label + control laid on a
// grid, each control named as the caller says (objectName) and in tab order as added:
//
//     ui::ControlBuilder b(this, &DSRiscos);
//     b.field("CodRisco", "DBEdtCodigo").label("Código").width(6);
//     b.field("Descricao", "DBEdtDescricao");
//     b.row();
//     b.field("Obs", "DBMemoObs");
//     QLineEdit* usuario = b.edit("EditUsuario", "Usuário").maxLength(10).upperCase().as<QLineEdit>();
//
// The label is the field's display label unless given; a text field's width follows its size, its
// mask is the field's unless given; a memo takes the rest of its row. Loading values into the controls
// never puts the dataset in edit.
// edit() makes an unbound line edit (a ui::MaskEdit) with the same layout.
class ControlBuilder {
public:
    // One placed control, to adjust right after it was added.
    class Item {
    public:
        Item& label(const QString& text, const QString& name = {});
        Item& width(int chars);          // in average characters
        Item& mask(const QString& mask);  // edit mask in the old notation ("99/99/9999;1; ")
        Item& hint(const QString& text);
        Item& span(int columns);          // grid columns the control takes (-1: to the row's end)
        // Unbound edits.
        Item& maxLength(int chars);
        Item& upperCase();
        Item& password();

        QWidget* widget() const { return control_; }
        QLabel* labelWidget() const { return label_; }
        template <class W>
        W* as() const {
            return qobject_cast<W*>(control_.data());
        }

    private:
        friend class ControlBuilder;
        Item(ControlBuilder& builder, QWidget* control, QLabel* label, int row, int column)
            : builder_(builder), control_(control), label_(label), row_(row), column_(column) {}
        ControlBuilder& builder_;
        QPointer<QWidget> control_;
        QPointer<QLabel> label_;
        int row_, column_;
    };

    // Lays the controls on `parent`'s grid layout (made when it has none).
    ControlBuilder(QWidget* parent, db::DataSource* source = nullptr);
    // Lays them on the given grid from `firstRow` on.
    ControlBuilder(QGridLayout* grid, db::DataSource* source = nullptr, int firstRow = 0);
    ControlBuilder(const ControlBuilder&) = delete;
    ControlBuilder& operator=(const ControlBuilder&) = delete;

    // A control for the field, as its declaration says. A field the data source's dataset does not
    // have is a programming error (std::logic_error).
    Item& field(const QString& fieldName, const QString& controlName);
    // A combo storing `keyField` of the chosen row of `listSource`, showing its `listField`.
    Item& lookup(const QString& fieldName, const QString& controlName, db::DataSource* listSource,
                 const QString& keyField, const QString& listField);
    // A check box storing `checked` / `unchecked` in a one-character flag.
    Item& check(const QString& fieldName, const QString& controlName, const QString& caption, const QString& checked,
                const QString& unchecked);
    // An unbound line edit.
    Item& edit(const QString& controlName, const QString& label);
    // The next controls go on a new row.
    void row();

    QGridLayout* grid() const { return grid_; }

private:
    Item& place(QWidget* control, const QString& labelText, int span = 1);
    QWidget* parentWidget() const;

    QGridLayout* grid_;
    db::DataSource* source_;
    int row_;
    int column_ = 0;
    QPointer<QWidget> last_;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace ui
