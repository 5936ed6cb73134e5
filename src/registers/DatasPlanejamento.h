#pragma once

// The PPRA and PCMSO cycle of dates as the company form and the workplace form show it: the one active date
// label, the buttons that follow the dates, the fields a cycle clears and the confirmation before a date
// label opens the date dialog. Both forms hold the same controls over their own row (CliAdAdm or PostoTra).
#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace common {
class Sessao;
struct ConfirmDados;
}  // namespace common
namespace db {
class DataSet;
}
namespace ui {
class DBEdit;
class LinkLabel;
}  // namespace ui

namespace registers {

// A cycle's three date labels, in the order they become the active one.
enum class TipoDataPlanej { Levantamento = 0, Documento = 1, Validade = 2 };

// The label that opens the next date: the survey while neither date is set, the document date after the
// survey alone, the validity once the document date is set.
TipoDataPlanej RotuloAtivo(bool levantamento, bool documento);

// The controls of one cycle on a form.
struct ControlesCiclo {
    ui::LinkLabel* LbDtaVis = nullptr;
    ui::LinkLabel* LbDta = nullptr;
    ui::LinkLabel* LbDtaVal = nullptr;
    QPushButton* BtnExDta = nullptr;
    QPushButton* BtnNoDta = nullptr;
    QPushButton* BtnDtaEnt = nullptr;
    ui::DBEdit* EdDtaEnt = nullptr;
    QWidget* LbImprProtoc = nullptr;

    ui::LinkLabel* Rotulo(TipoDataPlanej tipo) const;
};

// The field names of a cycle on its row.
struct CamposCiclo {
    QString vis, dta, val, ent, cad, usuario;
};
CamposCiclo CamposDoCiclo(bool pcmso);

// What "Novo" and "Excluir" clear: PPRA request, survey, document, validity, registration and user; the
// PCMSO has no request date.
QStringList CamposLimposDoCiclo(bool pcmso);

// Refreshes a cycle's labels and buttons from its row: the active label blue, underlined, with the hand
// cursor (the survey label plain otherwise, the other two bold); the exclude button from the first date
// ("Excluir Datas" once the document is dated), "Novo" and the delivery controls from the document date.
void AtualizaCiclo(const ControlesCiclo& c, const db::DataSet& linha, bool pcmso);

// A click counts only on the active label (the one showing the hand cursor).
bool RotuloClicavel(const ui::LinkLabel* rotulo);

// The confirmation mode of a date label: 1-3 PPRA, 4-6 PCMSO (survey, document date, validity).
int ModoConfirmacao(bool pcmso, TipoDataPlanej tipo);

// Before a date label opens the date dialog: the security confirmation in the label's mode when the system
// parameter ConfirmSenhaPlanej is "0", else the logged user's right (CLaudosClientes for the PPRA,
// CPCMSOClientes for the PCMSO) at level 3; each refusal ends with the silent abort. Returns the user the new
// dates are recorded as: the one who confirmed, else the logged user.
int ConfirmaDataPlanej(common::Sessao& sessao, bool pcmso, TipoDataPlanej tipo, const common::ConfirmDados& dados);

}  // namespace registers
