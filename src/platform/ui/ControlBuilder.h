#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/ui/DataSetModel.h"

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class DataSource;
class Field;
}  // namespace db

namespace ui {

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class MaskEdit;

// A push button under its object name (tests and the focus order find controls by name), its caption
// possibly with an "&" accelerator. Never a default button: Enter in the form's edits belongs to the form's
// own key handling. For controls a form places itself (a strip in a box layout); the builder's button()
// makes the same.
QPushButton* namedButton(const QString& caption, const QString& controlName, QWidget* parent);
// A read-only edit showing a value the form sets, taking no focus; the builder's display() makes the same.
QLineEdit* displayEdit(const QString& controlName, QWidget* parent);

// What a field is edited with, from its declaration: text, numbers and money in an edit (money
// right-aligned, "1.234,56" away from the focus, typed as shown or with a point for the comma), dates and times in a
// masked edit, memos in a multi-line edit, logical fields in a check box, lookup fields in a combo
// over their lookup dataset.
enum class ControlKind { Text, Integer, Money, Date, Time, Memo, Logical, Lookup };
ControlKind controlKindOf(const db::Field& field);

// Builds a form's controls, in rows laid on a grid, each control named as the caller says (objectName)
// and in tab order as added. A control with a label takes two cells, the label's and its own; in the
// flow of a row every control sits in the cell after its label's, so controls of consecutive rows line
// up under each other (one without a label leaves its label's cell empty).
//
//     ui::ControlBuilder b(this, &DtsClientes);
//     b.field("CodPrestadora", "DBEdCodPrestadora").label("Prestadora").width(6);
//     EdNomePrestadora = b.display("EdNomePrestadora").beside().span(2);  // unbound, read-only
//     BtnBuscaPrestadora = b.button("Busca", "BtnBuscaPrestadora").beside();
//     b.row();
//     RadioGTipoDocto = b.radio("TipoDocto", "RadioGTipoDocto", "Tipo Documento", {"CPF", "CNPJ", "CEI"},
//                               {"0", "1", "2"}).at(0).rows(2);
//     b.field("NroDocto", "DBEdNroDocto").label("Nº do CNPJ");
//     b.row();                                  // the group still holds column 0 here: the row starts after it
//     b.field("NroIE", "DBEdNroIE").label("Nº Insc. Estadual");
//     ComboBStatus = b.combo("Status", "ComboBStatus", {"Sim", "Não"}).label("Com contrato").at(4);
//     b.row();
//     DBEdFone = b.phone("Fone", "DBEdFone").label("Telefone");
//     b.field("DtaCad", "DBEdDtaCad").label("Cadastro").readOnly();
//     b.row();
//     DBGridCliTFone = b.dataGrid("DBGridCliTFone", &DtsTContCli, {{"Numero", "Número", 120}})
//                          .label("Outros telefones").stretch();
//
// The label of a field is its display label unless given; a text field's width follows its size, its
// mask is the field's unless given; a memo and a grid take the rest of their row. Loading values into the
// controls never puts the dataset in edit.
class ControlBuilder {
public:
    // One placed control, to adjust right after it was added (see Control).
    class Placement {
    public:
        virtual ~Placement() = default;
        Placement(const Placement&) = delete;
        Placement& operator=(const Placement&) = delete;

        QWidget* widget() const { return control_; }
        QLabel* labelWidget() const { return label_; }
        template <class W>
        W* as() const {
            return qobject_cast<W*>(control_.data());
        }

    protected:
        Placement(ControlBuilder& builder, QWidget* control) : builder_(builder), control_(control) {}
        void setLabel(const QString& text, const QString& name);
        void setWidth(int chars);
        void setMask(const QString& mask);
        void setHint(const QString& text);
        void setSpan(int columns);
        void setMaxLength(int chars);
        void setUpperCase();
        void setPassword();
        void setReadOnly(bool readOnly);
        void placeAt(int column);
        void placeBeside();
        void placePacked();
        void setRows(int rows);
        void setAlignment(Qt::Alignment alignment);
        void setStretch(int factor);

    private:
        friend class ControlBuilder;
        // Where the control's first cell comes from: the row's flow, a given column, or right after the
        // control placed before it.
        enum class Anchor { Flow, Column, Beside };
        int controlColumn() const;
        int start() const;  // the first cell: the label's, else the control's
        int end() const;    // the column after the control's cells
        void lay();
        void refuseWhenPacked(const char* what) const;

        ControlBuilder& builder_;
        QPointer<QWidget> control_;
        QPointer<QLabel> label_;
        Placement* previous_ = nullptr;
        QHBoxLayout* box_ = nullptr;  // the cell's box when controls are packed after this one
        Placement* host_ = nullptr;   // the control whose cell this one is packed in
        Anchor anchor_ = Anchor::Flow;
        int anchorColumn_ = 0;
        int row_ = 0;
        int span_ = 1;
        int rows_ = 1;
        Qt::Alignment alignment_;
        Qt::Alignment labelAlignment_;
    };

    // A placed control of class W, to adjust; it converts to the W* itself:
    //     QPushButton* BtnBusca = b.button("Busca", "BtnBusca").beside();
    template <class W>
    class Control : public Placement {
    public:
        // The label's text (and object name); a control made without one gets it in the cell before it.
        // A check box or a group takes the text as its own caption.
        Control& label(const QString& text, const QString& name = {}) {
            setLabel(text, name);
            return *this;
        }
        Control& width(int chars) {  // in average characters
            setWidth(chars);
            return *this;
        }
        Control& mask(const QString& editMask) {  // edit mask in the old notation ("99/99/9999;1; ")
            setMask(editMask);
            return *this;
        }
        Control& hint(const QString& text) {
            setHint(text);
            return *this;
        }
        Control& span(int columns) {  // grid columns the control takes (-1: to the row's end)
            setSpan(columns);
            return *this;
        }
        // Unbound edits.
        Control& maxLength(int chars) {
            setMaxLength(chars);
            return *this;
        }
        Control& upperCase() {
            setUpperCase();
            return *this;
        }
        Control& password() {
            setPassword();
            return *this;
        }
        // An edit or memo that shows its field and takes no typing nor Tab focus; a grid edited in its
        // cells with false. A programming error for other controls (std::logic_error).
        Control& readOnly(bool on = true) {
            setReadOnly(on);
            return *this;
        }
        // Placement in the row: from grid column `column` (its label there, the control after it), or
        // right after the control added before it, in that control's row. The next controls follow it.
        Control& at(int column) {
            placeAt(column);
            return *this;
        }
        Control& beside() {
            placeBeside();
            return *this;
        }
        // In the cell of the control added before it, right after that one, both at their natural width (a
        // date and its "Calend" button, a strip of buttons); its label, if any, between them. Placed with
        // that control from then on: at, beside, span, rows and align are for it.
        Control& packed() {
            placePacked();
            return *this;
        }
        // Grid rows the control takes from its own down; the controls of the rows below flow around it.
        Control& rows(int count) {
            setRows(count);
            return *this;
        }
        Control& align(Qt::Alignment alignment) {  // within its cells (Qt::AlignLeft: no wider than it needs)
            setAlignment(alignment);
            return *this;
        }
        Control& stretch(int factor = 1) {  // the control's row takes the spare height
            setStretch(factor);
            return *this;
        }

        operator W*() const { return this->template as<W>(); }

    private:
        friend class ControlBuilder;
        Control(ControlBuilder& builder, QWidget* control) : Placement(builder, control) {}
    };
    using Item = Control<QWidget>;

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
    Control<DBLookupComboBox>& lookup(const QString& fieldName, const QString& controlName, db::DataSource* listSource,
                                      const QString& keyField, const QString& listField);
    // A check box storing `checked` / `unchecked` in a one-character flag.
    Control<DBCheckBox>& check(const QString& fieldName, const QString& controlName, const QString& caption,
                               const QString& checked, const QString& unchecked);
    // A combo of fixed items storing the chosen one's value (`values`), or its index as text from
    // `indexBase` on ("0" or "1" for the first item).
    Control<DBComboBox>& combo(const QString& fieldName, const QString& controlName, const QStringList& items,
                               const QStringList& values = {});
    Control<DBComboBox>& combo(const QString& fieldName, const QString& controlName, const QStringList& items,
                               int indexBase);
    // A group of radio buttons, one per item, storing the chosen one's value (its caption without values).
    Control<DBRadioGroup>& radio(const QString& fieldName, const QString& controlName, const QString& caption,
                                 const QStringList& items, const QStringList& values = {});
    // A telephone edit: typed digits shown as "(19)3232-0000" or "(19)98765-4321", stored as digits only.
    Control<DBEdit>& phone(const QString& fieldName, const QString& controlName);
    // A grid over `source` (any data source) with the given columns: field, title, width in pixels.
    // Read-only unless told (readOnly(false)).
    Control<DBGrid>& dataGrid(const QString& controlName, db::DataSource* source, const QList<GridColumn>& columns);

    // Unbound controls.
    // A line edit.
    Control<MaskEdit>& edit(const QString& controlName, const QString& label);
    // A push button; its caption may carry an "&" accelerator. Never a default button: Enter in the
    // form's edits belongs to the form's own key handling.
    Control<QPushButton>& button(const QString& caption, const QString& controlName);
    // A read-only edit showing a value the form sets (a name beside its code, a computed age); it takes
    // no focus. Without a label unless given.
    Control<QLineEdit>& display(const QString& controlName, const QString& label = QString());
    // A text in the form's font (a caption the form changes, a status).
    Control<QLabel>& text(const QString& controlName, const QString& caption = QString());
    // A widget the form made itself (a group box, a page control, a picture), placed like the others.
    template <class W>
    Control<W>& add(W* control, const QString& label = QString()) {
        return put(control, label);
    }

    // The next controls go on a new row.
    void row();

    QGridLayout* grid() const { return grid_; }

private:
    template <class W>
    Control<W>& put(W* control, const QString& label, int span = 1) {
        auto* item = new Control<W>(*this, control);
        settle(std::unique_ptr<Placement>(item), label, span);
        return *item;
    }
    void settle(std::unique_ptr<Placement> item, const QString& label, int span);
    void chainTabOrder(QWidget* control);
    // The first column from `from` on where `width` cells of `row` are free of the taller controls above.
    int freeColumn(int row, int from, int width) const;
    void moved(const Placement& item);
    QWidget* parentWidget() const;

    QGridLayout* grid_;
    db::DataSource* source_;
    int row_;
    int column_ = 0;
    QPointer<QWidget> last_;
    std::vector<std::unique_ptr<Placement>> items_;
};

}  // namespace ui
