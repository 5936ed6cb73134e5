#pragma once

#include <QString>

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

}  // namespace catalogs
