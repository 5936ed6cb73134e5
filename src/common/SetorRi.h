#pragma once

namespace db {
class Table;
}

namespace common {

class Sessao;

// The risk dialog of a sector template (registered by the sector templates as "FrmSetorRi"), on a row of one of
// three risk tables: a template sector's (origin 0), a template function's (1) or an attendance's (2).
inline constexpr auto FormularioSetorRi = "FrmSetorRi";

// The form's side: takes the caller's table, on the row to edit or with a new row appended, and its origin.
class DialogoSetorRi {
public:
    virtual ~DialogoSetorRi() = default;
    virtual void Configura(db::Table& riscos, int origem) = 0;
};

// Shows the dialog modally on `riscos`; its modal result.
int MostraSetorRi(Sessao& sessao, db::Table& riscos, int origem = 2);

}  // namespace common
