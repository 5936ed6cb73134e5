#pragma once

#include <QDate>

#include <functional>

namespace db {
class DataSet;
class Query;
class Table;
}  // namespace db

namespace common {

class Sessao;

// The one-date dialog of the planning (registered by the planning as "FrmNovDtaPlanej"): the PPRA and PCMSO
// dates of a company or a workplace, an attendance's ASO release and leaving dates, a cheque's compensation.
inline constexpr auto FormularioNovDtaPlanej = "FrmNovDtaPlanej";

enum class ModoNovDtaPlanej {
    PPRAEmpresa = 0,
    PCMSOEmpresa = 1,
    PPRAPosto = 2,
    PCMSOPosto = 3,
    Atendimento = 6,
    Cheque = 7,
};

// What the attendance form does with the date: its own checks and writes. A refusal or an abort thrown from
// here keeps the dialog open with nothing written by the dialog, for another date; on a removal (the date shown,
// read-only) it closes the dialog as cancelled.
class DatasAtendimento {
public:
    virtual ~DatasAtendimento() = default;
    // `data` is the date confirmed (on a removal, the date shown, being removed); `resultado` the result combo's
    // index.
    virtual void ConfirmaData(const QDate& data, int resultado) = 0;
};

// The caller's rows. Only those of the mode are read. In the planning modes the dialog's work (the agents' start
// dates, the planning row, the responsible period, the posts and the company's save) is one unit: when any of it
// fails or the user gives it up, every date is as it was and the dialog stays open.
struct NovDtaPlanej {
    ModoNovDtaPlanej modo = ModoNovDtaPlanej::PPRAEmpresa;
    int subModo = 0;
    int usuarioConfirmado = 0;  // the logged user or the one who confirmed the secured operation
    // company modes
    db::Table* TbClientes = nullptr;
    db::Table* TbCliAdAdm = nullptr;
    db::Table* TbCliEngen = nullptr;
    db::Table* TbCliMedRe = nullptr;
    // The company form's save of its row, run when that row is being edited: its checks, then the post whose
    // after-post commits. Unset: the row's plain post.
    std::function<void()> GravaEmpresa;
    // workplace modes
    db::Table* TbPostoTra = nullptr;
    // The workplace form's engineer list; its last row's period is the one a new date starts (run again after).
    db::Query* QryPosEngRe = nullptr;
    // A new workplace's save step (its checks, its number drawn, its rows moved to it, the posts whose last
    // commits), run in place of the plain posts while it still carries its provisional code. Unset: the posts.
    std::function<void()> GravaPosto;
    // attendance mode: its row (DtaAtestado, DtaAtestado2, Apto) and what confirming does
    db::Table* TbAtendimento = nullptr;
    DatasAtendimento* atendimento = nullptr;
    // cheque mode: the cheque row, left in edit with DtaStatus set; the caller posts
    db::Table* TbCheques = nullptr;
};

// The form's side: takes the caller's settings before it is shown.
class DialogoNovDtaPlanej {
public:
    virtual ~DialogoNovDtaPlanej() = default;
    virtual void Configura(const NovDtaPlanej& dados) = 0;
    virtual bool Confirmado() const = 0;
};

// Shows the dialog modally; whether it was confirmed.
bool MostraNovDtaPlanej(Sessao& sessao, const NovDtaPlanej& dados);

}  // namespace common
