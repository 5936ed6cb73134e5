#pragma once

#include <QString>

namespace db {
class Table;
}

namespace common {

class Sessao;

// The control-measure dialog (registered by the catalogs as "FrmMedControle"), with which every form attaches
// a measure of the actions and goals catalog to something of its own.
inline constexpr auto FormularioMedControle = "FrmMedControle";

enum class ModoMedida {
    Catalogo = 0,      // a risk's, an agent's or a template's measure: notes in the measure's own Obs
    Planejamento = 1,  // a company planning's measure: notes table, execution date, annual schedule
    AcaoEmpresa = 2,   // a company action or goal: notes table, execution date
};

// What the caller sets before showing it: its measure table (on the row to edit, or with a new row inserted
// while the chosen catalog measure is the current row of TbAcoesMet), the mode, the caption, the risk-grade
// panel (agent measures) and, in the planning modes, the notes table.
struct MedidaControle {
    db::Table* medidas = nullptr;
    ModoMedida modo = ModoMedida::Catalogo;
    QString titulo;
    bool grauRisco = false;
    db::Table* notas = nullptr;
};

// The form's side: takes the caller's settings before it is shown.
class DialogoMedidaControle {
public:
    virtual ~DialogoMedidaControle() = default;
    virtual void Configura(const MedidaControle& medida) = 0;
};

// Shows the dialog modally; its modal result.
int MostraMedidaControle(Sessao& sessao, const MedidaControle& medida);

}  // namespace common
