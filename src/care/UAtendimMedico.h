#pragma once

#include <QStringList>

#include <functional>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"

namespace care {

// The examining doctor's list: names with their title while closed, plain names while dropped down (the list
// reads alphabetically that way); dropping it down first tells the form, which remembers the current doctor.
class ComboMedicoAtendimento : public ui::DBLookupComboBox {
public:
    ComboMedicoAtendimento(db::DataSource* medicos, QWidget* parent) : ui::DBLookupComboBox(parent), medicos_(medicos) {}

    std::function<void()> AoAbrirLista;

    void showPopup() override {
        if (AoAbrirLista)
            AoAbrirLista();
        mostraNomes(QStringLiteral("Nome"));
        ui::DBLookupComboBox::showPopup();
    }
    void hidePopup() override {
        ui::DBLookupComboBox::hidePopup();
        mostraNomes(QStringLiteral("NomeCompleto"));
    }

private:
    // The items are the list's rows in order (as the lookup loads them), so the i-th row names the i-th item.
    void mostraNomes(const QString& campo) {
        db::DataSet* lista = medicos_ ? medicos_->DataSet() : nullptr;
        if (!lista || !lista->Active() || lista->IsEmpty())
            return;
        db::Field* nome = lista->FindField(campo);
        if (!nome)
            return;
        QStringList nomes;
        lista->VisitRows(1 - lista->RecNo(), lista->RecordCount(), [&](int) { nomes << nome->AsString(); });
        if (nomes.size() != count())
            return;
        for (int i = 0; i < count(); ++i)
            setItemText(i, nomes.at(i));
    }

    db::DataSource* medicos_;
};

}  // namespace care
