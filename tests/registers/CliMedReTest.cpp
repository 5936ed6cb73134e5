// The doctor-period dialog over a fixture company: a new period from the PCMSO date makes its doctor the
// coordinating doctor and commits with the company; an end date leaves the coordinator; the checks as a table.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registers/UCliMedResp.h"
#include "common/Utf8.h"

namespace {

using common::u;

class MedicoResponsavel : public DialogosFixture {
protected:
    // Registers the expected form before calling AbreCliMedRe, so the modal hook catches it and
    // runs passo while the dialog is shown. A pending count of 0 afterwards proves that the form
    // opened and the step ran. The company's CliAdAdm detail is handed to the dialog.
    void abre(db::Table& t, const std::function<void(registers::TFrmCliMedRe&)>& passo) {
        auto& adm = detalhe("CliAdAdm");
        modal.expect("FrmCliMedRe", [&](ui::Form& f) { passo(static_cast<registers::TFrmCliMedRe&>(f)); });
        registers::AbreCliMedRe(*sessao, t, adm);
        EXPECT_EQ(modal.pending(), 0);
    }
    // Reads the stored CLIENTES row rather than the open table, so it reflects only what has been
    // written to the database.
    int coordenador() { return valor("SELECT CodMedCoord FROM CLIENTES WHERE CodCli = ?", {kEmpresa}).toInt(); }
};

TEST_F(MedicoResponsavel, ANewPeriodStartsOnThePCMSODateAndMakesItsDoctorTheCoordinator) {
    // Set before opening so that the new period's start is taken from the PCMSO date, 2026-02-01.
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaPCMSO = '2026-02-01'");
    auto& t = detalhe("CliMedRe");
    t.Append();
    abre(t, [&](registers::TFrmCliMedRe& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Cliente - Responsável pela Monitoração Biológica - Incluindo Novo Registro"));
        // A new period hides the end-date editor; it becomes visible only when an existing period
        // is opened.
        EXPECT_FALSE(f.DBEdDtaFinal->isVisibleTo(&f));
        EXPECT_EQ(t["DtaInicio"].AsDate(), QDate(2026, 2, 1));
        EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 3, 10));
        // Only doctors are offered.
        QStringList medicos;
        for (int i = 0; i < f.DBLkCBMedico->count(); ++i)
            medicos << f.DBLkCBMedico->itemText(i);
        // Exactly these two names are expected, so any other user appearing in the lookup fails
        // the test.
        EXPECT_EQ(medicos, (QStringList{"DRA", "DRB"}));
        t["CodUsuario"].SetAsInteger(3);
        // The confirmation is prefixed with the logged user's name and answered Yes, which lets
        // the OK go through.
        messages.expectQuestion(true, "SUPER, deseja realmente prosseguir? ");
        ui::press(f.BtnOk);
    });
    // OK leaves 1 here, while a cancelled dialog leaves 2.
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    // The period is committed with the company's post, and the transaction is closed afterwards.
    fechaEmpresa(true, db::dsBrowse);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(coordenador(), 3);
    EXPECT_EQ(linhas("CliMedRe WHERE CodCli = ? AND CodUsuario = 3 AND DtaInicio = '2026-02-01'", {kEmpresa}), 1);
}

TEST_F(MedicoResponsavel, WithoutAPCMSODateTheStartStaysEmptyAndIsNotRequired) {
    auto& t = detalhe("CliMedRe");
    t.Append();
    abre(t, [&](registers::TFrmCliMedRe& f) {
        // With no PCMSO date the start stays null, and OK still passes the checks.
        EXPECT_TRUE(t["DtaInicio"].IsNull());
        t["CodUsuario"].SetAsInteger(2);
        messages.expectQuestion(true);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true, db::dsBrowse);
    EXPECT_EQ(linhas("CliMedRe WHERE DtaInicio IS NULL AND CodUsuario = 2"), 1);
    EXPECT_EQ(coordenador(), 2);
}

// Ending a period (the open period shown again) leaves the coordinating doctor as it was.
TEST_F(MedicoResponsavel, AnEndDateLeavesTheCoordinatorUnchanged) {
    // Doctor 3 is preset as coordinator, while the stored period belongs to doctor 2. An unchanged
    // 3 at the end therefore shows that the end date did not touch the coordinator.
    sessao->Banco().exec("UPDATE CLIENTES SET CodMedCoord = 3");
    sessao->Banco().insertRow("CliMedRe", {"CodCli", "CodUsuario", "DtaInicio"}, {kEmpresa, 2, QDate(2025, 1, 1)});
    // The company is refreshed so its detail tables see the row inserted directly.
    cli().Refresh();
    auto& t = detalhe("CliMedRe");
    abre(t, [&](registers::TFrmCliMedRe& f) {
        // Tag 1 marks a dialog opened on an existing period.
        EXPECT_EQ(f.Tag, 1);
        EXPECT_TRUE(f.DBEdDtaFinal->isVisibleTo(&f));
        // The period is shown in browse state, so it must be put in edit before the end date can
        // be set.
        t.Edit();
        t["DtaFinal"].SetAsDate(QDate(2026, 1, 31));
        messages.expectQuestion(true);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true, db::dsBrowse);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(coordenador(), 3);
    EXPECT_EQ(linhas("CliMedRe WHERE DtaFinal = '2026-01-31'"), 1);
}

// A company not numbered yet is left to its own form's save (which numbers it): the period waits in the
// company's transaction.
TEST_F(MedicoResponsavel, ACompanyNotNumberedYetIsNotPostedByTheDialog) {
    // A negative code marks a company that has not been numbered yet.
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {-3, "NOVA"});
    cli().Refresh();
    ASSERT_TRUE(cli().Locate("CodCli", {-3}));
    // A table of its own, restricted to CodCli -3, holds the new period.
    db::Table t(&sessao->DBConecDBVesk2);
    t.SetTableName("CliMedRe");
    t.Open();
    t.SetRange({-3}, {-3});
    cli().Edit();
    t.Append();
    abre(t, [&](registers::TFrmCliMedRe& f) {
        t["CodUsuario"].SetAsInteger(2);
        messages.expectQuestion(true);
        ui::press(f.BtnOk);
    });
    // Only the in-memory company row carries the new coordinator, and the transaction stays open.
    EXPECT_EQ(cli()["CodMedCoord"].AsInteger(), 2);
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(false);
    // Abandoning the company's edit discards the period, so no row is ever written.
    EXPECT_EQ(linhas("CliMedRe"), 0);
    t.Close();
}

struct CasoMedico {
    const char* nome;
    int medico;
    QDate inicio, fim;
    // A doctor of 0 clears the field, and an invalid QDate leaves that date as stored.
    const char* mensagem;  // null: the question, answered No
};

class ChecagensMedico : public MedicoResponsavel, public ::testing::WithParamInterface<CasoMedico> {};

TEST_P(ChecagensMedico, NothingIsSavedAndTheDialogStays) {
    const CasoMedico& c = GetParam();
    // The stored row, doctor 2 with no dates, must be identical after every case.
    sessao->Banco().insertRow("CliMedRe", {"CodCli", "CodUsuario"}, {kEmpresa, 2});
    auto& t = detalhe("CliMedRe");
    abre(t, [&](registers::TFrmCliMedRe& f) {
        t.Edit();
        if (c.medico)
            t["CodUsuario"].SetAsInteger(c.medico);
        else
            t["CodUsuario"].Clear();
        if (c.inicio.isValid())
            t["DtaInicio"].SetAsDate(c.inicio);
        if (c.fim.isValid())
            t["DtaFinal"].SetAsDate(c.fim);
        if (c.mensagem)
            messages.expectInfo("SUPER, " + u(c.mensagem));
        else
            messages.expectQuestion(false);
        ui::press(f.BtnOk);
        // Flushes posted events so that any deferred close would have happened before visibility
        // is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(f.isVisible());
        // Still in edit: the refused OK neither posted nor cancelled the period.
        EXPECT_EQ(t.State(), db::dsEdit);
        // Cancelling asks its own question, which is answered Yes.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    fechaEmpresa(false);
    EXPECT_EQ(linhas("CliMedRe WHERE CodUsuario = 2 AND DtaInicio IS NULL AND DtaFinal IS NULL"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagensMedico,
    ::testing::Values(
        CasoMedico{"NoDoctor", 0, {}, {}, "é obrigatório o preenchimento do Médico Resposável."},
        CasoMedico{"EndWithoutStart", 2, {}, QDate(2026, 1, 1), "é obrigatório o preenchimento da Data do Inicio."},
        CasoMedico{"EndBeforeStart", 2, QDate(2026, 1, 2), QDate(2026, 1, 1),
                   "a Data do Inicio não pode ser maior que a Data Final."},
        CasoMedico{"QuestionAnsweredNo", 3, QDate(2026, 1, 1), QDate(2026, 1, 1), nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
