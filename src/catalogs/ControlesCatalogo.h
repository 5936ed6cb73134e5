#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class ControlBuilder;
class DBEdit;
}  // namespace ui

namespace catalogs {

class FormCatalogo;

// The pieces most catalog forms are made of.
// The number, shown read-only ("DBEdCodigo").
ui::DBEdit* CodigoSomenteLeitura(ui::ControlBuilder& b, const QString& campo, const QString& rotulo);
// The description ("DBEdDescricao"), on its own row.
ui::DBEdit* Descricao(ui::ControlBuilder& b);
// The twelve priorities of a measure ("Solução Imediata", "2 Meses" ... "12 Meses"), stored as index + 1.
QStringList Prioridades();

}  // namespace catalogs
