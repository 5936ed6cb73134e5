#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"

namespace registers {

// The state of an address: a combo over the field "UF" holding the state's abbreviation.
inline ui::DBComboBox* ComboUF(QWidget* pai, db::DataSource* fonte) {
    static const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    auto* uf = new ui::DBComboBox(pai);
    uf->setObjectName(QStringLiteral("DBComboBoxUF"));
    QStringList valores;
    for (const char* s : ufs)
        valores << QString::fromLatin1(s);
    uf->Values = valores;
    uf->SetItems(valores);
    uf->SetDataSource(fonte);
    uf->SetDataField(QStringLiteral("UF"));
    uf->setMaximumWidth(70);
    return uf;
}

}  // namespace registers
