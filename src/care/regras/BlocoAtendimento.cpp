/*
 * Builds the care block's tables and wires their event handlers for the session. The constructor
 * only adds the calculated fields the forms show and ties DtsExameCli to TbExameCli; Liga assigns
 * the handlers. Edit and insert handlers check the user's editing right on the open form and set
 * its caption. They then put a master row in edit through MestreEmEdicao: the employee for
 * attendances, absences and CATs, or the attendance for its exams, complement and risks. Calc
 * handlers fill descriptions from common helpers or from lookups in EXAMES, RISCOS and AGRISCOS.
 */
#include "care/regras/BlocoAtendimento.h"

#include <memory>

#include "care/regras/NomesResultado.h"
#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "common/PrincCalculos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

QString textoDoBloco(const char* s) { return QString::fromUtf8(s); }

// The open form's right (level 2 of its column) and editing caption.
void direitoETitulo(common::Sessao& sessao, ui::Form& form, const char* direito, const char* titulo) {
    // Checks the connected user's type and the form's own right column for read-and-edit, then
    // sets the caption.
    common::VerificaPermissao(sessao.Msg(), sessao.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao.TbUsuarioConect[QString::fromLatin1(direito)], common::LerEditar, true, true);
    form.setWindowTitle(textoDoBloco(titulo));
}

}  // namespace

// Calculated fields are added here, before any table opens, with the text widths the lists show.
// Their values come from the OnCalcFields handlers that Liga sets.
BlocoAtendimento::BlocoAtendimento(common::Sessao& sessao) : sessao_(sessao) {
    DtsExameCli.SetDataSet(&TbExameCli);
    DtsExameCli.setObjectName(QStringLiteral("DtsExameCli"));
    TbExameCli.AddCalcField(QStringLiteral("DscExVovezedezir"), db::FieldType::Text, 20);
    TbExameCli.AddCalcField(QStringLiteral("DscApto"), db::FieldType::Text, 32);
    TbAbsentei.AddCalcField(QStringLiteral("TipoAbsenteismo_Calc"), db::FieldType::Text, 15);
    // What the attendance form's lists show beside the codes.
    TbExameAso.AddCalcField(QStringLiteral("DscExame"), db::FieldType::Text, 60);
    TbExameAso.AddCalcField(QStringLiteral("DscResultExame"), db::FieldType::Text, 13);
    TbRiscoASO.AddCalcField(QStringLiteral("DscRisco"), db::FieldType::Text, 15);
    TbRiscoASO.AddCalcField(QStringLiteral("CorRisco"), db::FieldType::Text, 10);
    TbRiscoASO.AddCalcField(QStringLiteral("TipoRisco"), db::FieldType::Text, 1);
    TbRiscoASO.AddCalcField(QStringLiteral("DscAgRisco"), db::FieldType::Text, 50);
}

// Returns the session's block by reference, so callers work on the session's tables rather than a
// copy.
BlocoAtendimento& BlocoAtendimento::De(common::PrincDataSets& sessao) { return sessao.Atendimento(); }

// The session takes ownership of the block through the unique_ptr.
void InstalaBloco(common::Sessao& sessao) { sessao.Instala(std::make_unique<BlocoAtendimento>(sessao)); }

void BlocoAtendimento::Liga() {
    // Adapts a member handler to the dataset callbacks by capturing this. The tables holding these
    // callbacks are members of the block, so the callbacks cannot outlive it.
    const auto handler = [this](void (BlocoAtendimento::*h)(db::DataSet&)) {
        return [this, h](db::DataSet& ds) { (this->*h)(ds); };
    };
    TbExameCli.BeforeEdit = handler(&BlocoAtendimento::TbExameCliBeforeEdit);
    TbExameAso.BeforeEdit = handler(&BlocoAtendimento::TbExameAsoBeforeEdit);
    TbAbsentei.BeforeEdit = handler(&BlocoAtendimento::TbAbsenteiBeforeEdit);
    TbCat.BeforeEdit = handler(&BlocoAtendimento::TbCatBeforeEdit);
    // Attendances, absences and CATs share one insert handler: a new row in any of them puts the
    // employee in edit.
    for (db::Table* t : {&TbExameCli, &TbAbsentei, &TbCat})
        t->BeforeInsert = handler(&BlocoAtendimento::TbExameCliBeforeInsert);
    // A new exam puts its attendance (TbExameCli) in edit, the same step that complement and risk
    // rows take on insert and edit.
    TbExameAso.BeforeInsert = handler(&BlocoAtendimento::TbExClinAdBeforeEdit);
    for (db::Table* t : {&TbExClinAd, &TbRiscoASO})
        t->BeforeInsert = t->BeforeEdit = handler(&BlocoAtendimento::TbExClinAdBeforeEdit);

    TbExameAso.OnNewRecord = handler(&BlocoAtendimento::TbExameAsoNewRecord);
    TbExameCli.OnCalcFields = handler(&BlocoAtendimento::TbExameCliCalcFields);
    TbAbsentei.OnCalcFields = handler(&BlocoAtendimento::TbAbsenteiCalcFields);
    TbExameAso.OnCalcFields = handler(&BlocoAtendimento::TbExameAsoCalcFields);
    TbRiscoASO.OnCalcFields = handler(&BlocoAtendimento::TbRiscoASOCalcFields);
    // A risk deleted from a browsing attendance belongs to its transaction too.
    TbRiscoASO.BeforeDelete = handler(&BlocoAtendimento::TbExClinAdBeforeEdit);

    // Typed times, after the dates the session's handler sets when the table opens.
    common::HorasCampos(sessao_.Msg(), TbAbsentei, {"HoraSaida", "HoraRetorno"});
    common::HorasCampos(sessao_.Msg(), TbCat, {"HoraAcidente"});
}

void BlocoAtendimento::TbExameCliBeforeEdit(db::DataSet&) {
    if (ui::Form* form = sessao_.Formularios().find(QStringLiteral("FrmAtend")))
        direitoETitulo(sessao_, *form, "CExVovezedezir", "Vesk - Atendimento - Alterando Registro");
    // Runs even when FrmAtend is closed: the employee row goes into edit whether or not the form
    // was found.
    common::MestreEmEdicao(sessao_.Cadastros().TbFunciona);
}

void BlocoAtendimento::TbExameAsoBeforeEdit(db::DataSet&) {
    if (ui::Form* form = sessao_.Formularios().find(QStringLiteral("FrmExameSolic")))
        direitoETitulo(sessao_, *form, "CExOcupExameAso", "Vesk - Resultado de Procedimento - Alterando Registro");
    // The master depends on which form is open. With FrmAtend it is the attendance; otherwise,
    // with FrmEmpAtend, it is the employee. With neither form open, no master is put in edit.
    if (sessao_.Formularios().exists(QStringLiteral("FrmAtend")))
        common::MestreEmEdicao(TbExameCli);
    else if (sessao_.Formularios().exists(QStringLiteral("FrmEmpAtend")))
        common::MestreEmEdicao(sessao_.Cadastros().TbFunciona);
}

void BlocoAtendimento::TbAbsenteiBeforeEdit(db::DataSet&) {
    if (ui::Form* form = sessao_.Formularios().find(QStringLiteral("FrmAbsenteismo")))
        direitoETitulo(sessao_, *form, "CExVovezedezir", "Vesk - Atendimento - Alterando Registro");
    common::MestreEmEdicao(sessao_.Cadastros().TbFunciona);
}

void BlocoAtendimento::TbCatBeforeEdit(db::DataSet&) {
    if (ui::Form* form = sessao_.Formularios().find(QStringLiteral("FrmCat")))
        direitoETitulo(sessao_, *form, "CCat", "Vesk - CAT - Alterando Registro");
    common::MestreEmEdicao(sessao_.Cadastros().TbFunciona);
}

void BlocoAtendimento::TbExameCliBeforeInsert(db::DataSet&) { common::MestreEmEdicao(sessao_.Cadastros().TbFunciona); }

void BlocoAtendimento::TbExClinAdBeforeEdit(db::DataSet&) { common::MestreEmEdicao(TbExameCli); }

// Defaults of a new exam. The exam kind is copied from TbExameCli's current row, so that table
// must be on the exam's attendance. The result is "N", the five flags are "0", the report is due
// ("1"), and the connected user is the author.
void BlocoAtendimento::TbExameAsoNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("CodPosto")].SetAsInteger(0);
    ds[QStringLiteral("TipoExVovezedezir")].SetAsString(TbExameCli[QStringLiteral("TipoExVovezedezir")].AsString());
    ds[QStringLiteral("ResultExame")].SetAsString(QStringLiteral("N"));
    for (const char* campo : {"Agravamento", "Vovezedezir", "RelAnual", "Realizacao", "RealizadoInterno"})
        ds[QString::fromLatin1(campo)].SetAsString(QStringLiteral("0"));
    ds[QStringLiteral("DeveLaudo")].SetAsString(QStringLiteral("1"));
    ds[QStringLiteral("CodUsuario")].SetValue(sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
}

void BlocoAtendimento::TbExameCliCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscExVovezedezir")].SetAsString(
        common::DescricaoTipoExame(ds[QStringLiteral("TipoExVovezedezir")].AsString()));
    // The name DscApto shows depends on both the aptitude code and whether a release date is set.
    ds[QStringLiteral("DscApto")].SetAsString(
        NomeResultadoASO(ds[QStringLiteral("Apto")].AsString(), !ds[QStringLiteral("DtaAtestado")].IsNull()));
}

void BlocoAtendimento::TbExameAsoCalcFields(db::DataSet& ds) {
    // Runs one query per calculated row. An exam code missing from EXAMES shows an empty
    // description.
    const auto linhas = sessao_.Banco()
                            .select(QStringLiteral("SELECT Descricao FROM EXAMES WHERE CodExame = ?"),
                                    {ds[QStringLiteral("CodExame")].AsInteger()})
                            .rows;
    ds[QStringLiteral("DscExame")].SetAsString(linhas.isEmpty() ? QString() : linhas.first().first().toString());
    ds[QStringLiteral("DscResultExame")].SetAsString(NomeResultadoExame(ds[QStringLiteral("ResultExame")].AsString()));
}

void BlocoAtendimento::TbRiscoASOCalcFields(db::DataSet& ds) {
    // The risk code is read once and used in both lookups; the agent is looked up by the pair of
    // risk and agent codes.
    const QVariant risco = ds[QStringLiteral("CodRisco")].AsInteger();
    const auto r = sessao_.Banco()
                       .select(QStringLiteral("SELECT Descricao, Cor, TipoRisco FROM RISCOS WHERE CodRisco = ?"), {risco})
                       .rows;
    const auto a = sessao_.Banco()
                       .select(QStringLiteral("SELECT Descricao FROM AGRISCOS WHERE CodRisco = ? AND CodAgRisco = ?"),
                               {risco, ds[QStringLiteral("CodAgRisco")].AsInteger()})
                       .rows;
    // Columns are read by position in the SELECT's order: Descricao, Cor, TipoRisco. A risk not
    // found empties all three, while a missing agent empties only DscAgRisco.
    ds[QStringLiteral("DscRisco")].SetAsString(r.isEmpty() ? QString() : r.first().at(0).toString());
    ds[QStringLiteral("CorRisco")].SetAsString(r.isEmpty() ? QString() : r.first().at(1).toString());
    ds[QStringLiteral("TipoRisco")].SetAsString(r.isEmpty() ? QString() : r.first().at(2).toString());
    ds[QStringLiteral("DscAgRisco")].SetAsString(a.isEmpty() ? QString() : a.first().first().toString());
}

// The absence type's description comes from the common helper, looked up by its code.
void BlocoAtendimento::TbAbsenteiCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("TipoAbsenteismo_Calc")].SetAsString(
        common::DescricaoTipoAbsenteismo(ds[QStringLiteral("TipoAbsenteismo")].AsString()));
}

}  // namespace care
