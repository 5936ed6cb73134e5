/*
 * Keeps the registry of live forms as a multi-hash of guarded pointers. add registers forms that
 * have a name, remove drops the form together with any entries whose form is already destroyed,
 * and find returns the newest form still alive.
 */
#include "platform/ui/OpenForms.h"

#include "platform/ui/Form.h"

namespace ui {

void OpenForms::add(Form& form) {
    if (!form.objectName().isEmpty())
        forms_.insert(form.objectName(), QPointer<Form>(&form));
}

void OpenForms::remove(const Form& form) {
    for (auto it = forms_.begin(); it != forms_.end();) {
        if (it.value().isNull() || it.value().data() == &form)
            it = forms_.erase(it);
        else
            ++it;
    }
}

Form* OpenForms::find(const QString& name) const {
    // values() lists the latest insertion first.
    for (const QPointer<Form>& form : forms_.values(name))
        if (form)
            return form.data();
    return nullptr;
}

}  // namespace ui
