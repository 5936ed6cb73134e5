#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

namespace ui {

class Form;

// The forms alive now, by their names ("FrmClientes"). A form enters when it is made and leaves when it is
// destroyed; code that depends on another form being open asks here, and reaches what it needs of that form
// through a small interface the form implements (as<Interface> needs Form.h included where it is used).
class OpenForms {
public:
    void add(Form& form);
    void remove(const Form& form);

    Form* find(const QString& name) const;
    bool exists(const QString& name) const { return find(name) != nullptr; }

    // The open form of that name as the interface it implements, or null.
    template <class Interface>
    Interface* as(const QString& name) const {
        return dynamic_cast<Interface*>(find(name));
    }

private:
    // Two forms of one name may live at once (a form opening another of its kind): the latest answers, and
    // the earlier answers again once the latest is gone.
    QMultiHash<QString, QPointer<Form>> forms_;
};

}  // namespace ui
