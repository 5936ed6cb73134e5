// Moving employees between companies: with the clinical record (every row takes the destination's code, the
// destination's planning gains the occupation), without it (the records go, a new occupation in the
// destination), the stay history, open sub-locations, same-day transfers and a row held by another workstation;
// then the form over the company form's selection and the history dialog.
#include "../common/DuasEstacoes.h"
#include "FuncionaFixture.h"
#include "common/EngineHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UHistFTransf.h"
#include "registers/UTranfFunc.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/TransfereFuncionario.h"

#include <QComboBox>

namespace {

using registers::FuncionarioATransferir;

class Transfere : public Funciona {
protected:
    void SetUp() override {
        Funciona::SetUp();
        auto& b = sessao->Banco();
        // The sub-location is over: employee 100 may move.
        b.exec("UPDATE FuncPos SET DtaFinal = '2025-06-30'");
        // Employee 101: no occupation, no dates; a clinical record and an attendance with its CID.
        b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {1, 101, "MARIA", "999", "0"});
        b.insertRow("FuncAd", {"CodCli", "CodFunc"}, {1, 101});
        b.insertRow("FuncComp", {"CodCli", "CodFunc", "NomeMae"}, {1, 101, "ANA"});
        b.insertRow("FuncObs", {"CodCli", "CodFunc", "Obs"}, {1, 101, "NOTA"});
        b.insertRow("FCLINICA", {"CodCli", "CodFunc", "CodFClinica"}, {1, 101, 31});
        b.insertRow("Antecede", {"CodFClinica"}, {31});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend"}, {1, 101, 41});
        b.insertRow("EXAMECID", {"CodAtend", "CID10"}, {41, "J45"});
        b.insertRow("OBSEXAMC", {"CodAtend", "ObsMedica"}, {41, "OBS"});
        // The destination's planning already has a sector.
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Ordem", "Status"}, {2, 0, 8, 4, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {2, 0, 8, 9, "0"});
    }
    registers::ResultadoTransferencia transfere(int origem, int destino, const QList<FuncionarioATransferir>& l) {
        return registers::TransfereFuncionarios(*sessao, origem, destino, l, 1);
    }
    QString texto(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QStringLiteral("<none>") : r.first().first().toString();
    }
};

TEST_F(Transfere, WithTheRecordEveryRowMovesAndTheDestinationPlanningGainsTheOccupation) {
    const auto r = transfere(1, 2, {{100, {}, {}, true}});
    EXPECT_EQ(r.transferidos, 1);
    EXPECT_TRUE(r.avisos.isEmpty());
    for (const char* t : {"FUNCIONA", "FuncAd", "FuncSTFC", "HRASTFC", "HFUNSTFC", "HEPIAG", "FuncPos"}) {
        EXPECT_EQ(linhas(QString(t) + " WHERE CodFunc = 100 AND CodCli = 1"), 0) << t;
        EXPECT_GT(linhas(QString(t) + " WHERE CodFunc = 100 AND CodCli = 2"), 0) << t;
    }
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodSetor = 7 AND CodFuncao = 9"), 1);
    EXPECT_EQ(linhas("FuncSTFC WHERE CodFunc = 100"), 3);
    // Ordem: the destination's highest + 1, not a count of every company's sectors.
    EXPECT_EQ(texto("SELECT Ordem FROM SETORTRA WHERE CodCli = 2 AND CodSetor = 7"), "5");
    EXPECT_EQ(linhas("FUNCAOST WHERE CodCli = 2 AND CodSetor = 7 AND CodFuncao = 9 AND CodCBO = '782510' AND "
                     "TempoExposicao = '0800' AND AtividadePPRA = '1'"),
              1);
    EXPECT_EQ(texto("SELECT AtividadeCBO FROM STFCObs WHERE CodCli = 2"), "OPERA MAQUINAS");
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 100 AND DtaInicio = '2025-01-01' AND DtaTransf = '2026-03-10' AND "
                     "CodCli = 1 AND CodUsuario = 1"),
              1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Transfere, WithTheRecordAndAChosenPairTheCurrentOccupationIsRepointed) {
    transfere(1, 2, {{100, 8, 9, true}});
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 2 AND CodSetor = 8"), 1);
    for (const char* t : {"FuncSTFC", "HRASTFC", "HFUNSTFC", "HEPIAG", "FuncPos"})
        EXPECT_EQ(linhas(QString(t) + " WHERE CodCli = 2 AND CodSetor = 8 AND DtaInicio = '2025-01-01'"), 1) << t;
    EXPECT_EQ(linhas("FuncSTFC WHERE CodSetor = 7"), 2);  // the older occupations keep theirs
    EXPECT_EQ(linhas("SETORTRA WHERE CodCli = 2 AND CodSetor = 7"), 0);
}

// "Sem Prontuário": the records go (with their children, the attendance's CIDs among them); the employee arrives
// with the chosen occupation from today (no start, no admission), the companions follow.
TEST_F(Transfere, WithoutTheRecordTheRecordsGoAndANewOccupationStarts) {
    transfere(1, 2, {{101, 8, 9, false}});
    for (const char* t : {"FCLINICA WHERE CodFunc = 101", "Antecede", "ExameCli", "EXAMECID", "OBSEXAMC"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 101 AND CodCli = 2 AND CodSetor = 8 AND CodFuncao = 9 AND "
                     "DtaInicio = '2026-03-10'"),
              1);
    EXPECT_EQ(linhas("FuncSTFC WHERE CodFunc = 101 AND CodCli = 2 AND CodPosto = 0 AND DtaInicio = '2026-03-10' AND "
                     "PreenchCBO = '1' AND DtaCad = '2026-03-10'"),
              1);
    for (const char* t : {"FuncAd", "FuncComp", "FuncObs"})
        EXPECT_EQ(linhas(QString(t) + " WHERE CodFunc = 101 AND CodCli = 2"), 1) << t;
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101 AND DtaInicio = '2026-03-10'"), 1);
    // Without a chosen pair the employee arrives with no occupation, its history gone.
    transfere(1, 2, {{100, {}, {}, false}});
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 2 AND CodSetor IS NULL AND DtaInicio IS NULL"), 1);
    for (const char* t : {"FuncSTFC", "HRASTFC", "HFUNSTFC", "HEPIAG", "FuncPos"})
        EXPECT_EQ(linhas(QString(t) + " WHERE CodFunc = 100"), 0) << t;
}

TEST_F(Transfere, OpenSubLocationOrAThirdTransferTheSameDayLeavesTheEmployee) {
    sessao->Banco().exec("UPDATE FuncPos SET DtaFinal = NULL");
    sessao->Banco().exec("UPDATE FUNCIONA SET DtaAdm = '2025-05-01' WHERE CodFunc = 101");
    auto r = transfere(1, 2, {{100, {}, {}, true}, {101, {}, {}, true}});
    EXPECT_EQ(r.transferidos, 1);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos.first(), u("Existe Sublocações em Aberto no funcionário \"JOAO\", não será possível efetuar a "
                                  "Transferência do mesmo."));
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 1"), 1);
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 100"), 0);
    // 101 went 1 -> 2 today; back 2 -> 1 the same day records that day; a third would repeat it.
    r = transfere(2, 1, {{101, {}, {}, true}});
    EXPECT_EQ(r.transferidos, 1);
    r = transfere(1, 2, {{101, {}, {}, true}});
    EXPECT_EQ(r.transferidos, 0);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos.first(), u("O funcionário \"MARIA\" já foi transferido hoje, não será possível efetuar a "
                                  "Transferência do mesmo."));
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 101 AND CodCli = 1"), 1);
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101"), 2);
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101 AND DtaInicio = '2025-05-01' AND CodCli = 1"), 1);
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101 AND DtaInicio = '2026-03-10' AND CodCli = 2"), 1);
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101 AND DtaInicio = '2026-03-11'"), 0);
}

// A row of the second employee held by another workstation: that employee is undone whole, the first stays moved.
TEST_F(Transfere, ARowHeldElsewhereUndoesThatEmployeeAndEndsTheRun) {
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = outra->select("SELECT rowid FROM ExameCli WHERE CodFunc = 101").rows.first().first().toLongLong();
    outra->lockRow("ExameCli", rid);
    try {
        transfere(1, 2, {{100, {}, {}, true}, {101, {}, {}, true}});
        ADD_FAILURE() << "no error";
    } catch (const registers::ErroTransferencia& e) {
        EXPECT_EQ(e.Funcionario, "MARIA");
        EXPECT_EQ(e.Transferidos, 1);
        EXPECT_FALSE(e.Mensagem.isEmpty());
    }
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 2"), 1);
    for (const char* t : {"FUNCIONA", "FuncAd", "FuncComp", "FCLINICA", "ExameCli"})
        EXPECT_EQ(linhas(QString(t) + " WHERE CodFunc = 101 AND CodCli = 1"), 1) << t;
    EXPECT_EQ(linhas("hftransf WHERE CodFunc = 101"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    outra->releaseRow("ExameCli", rid);
    // Confirmed again over the same selection: only the employee still at the origin moves and is counted.
    const auto r = transfere(1, 2, {{100, {}, {}, true}, {101, {}, {}, true}});
    EXPECT_EQ(r.transferidos, 1);
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc IN (100, 101) AND CodCli = 2"), 2);
}

// The form over the company form's selection: the destination's refusals, its planning lists, "Sem Prontuário".
TEST_F(Transfere, FormMovesTheSelectionToTheDestination) {
    db::Table selecao(&sessao->DBConecDBVesk);
    QString nome = common::CriaTabelaTemporaria(*sessao, selecao, "tf_");
    sessao->Banco().insertRow(nome, {"CodCli", "CodFunc", "CodSetorOri", "CodFuncaoOri", "Prontuario"},
                              {1, 100, 7, 9, "0"});
    sessao->Banco().insertRow(nome, {"CodCli", "CodFunc", "Prontuario"}, {1, 101, "0"});
    auto form = ui::Form::create<registers::TFrmTransfFunciona>(context, *sessao, nome);
    modal.expect("FrmTransfFunciona", [&](ui::Form& f) {
        auto& t = static_cast<registers::TFrmTransfFunciona&>(f);
        EXPECT_EQ(t.Caption(), u("Vesk - Transferência de Funcionário"));
        EXPECT_EQ(t.EdNomeCliOri->text(), "ACME LTDA");
        EXPECT_EQ(t.TbTransfFunc.RecordCount(), 2);
        EXPECT_EQ(t.TbTransfFunc["Nome"].AsString(), "JOAO");
        EXPECT_FALSE(t.DBLookupCBSetorTra->isEnabled());
        messages.expectInfo(u("SUPER, é obrigatório informar a Empresa Destino."));
        ui::press(t.BtnOk);
        t.EdCodCliDes->setText("1");
        t.EdCodCliDesExit();
        messages.expectInfo(u("SUPER, operação abortada. Você deve selecionar uma Empresa diferente da Empresa de "
                              "Origem. Caso tenha dúvidas consulte o administrador operacional ou o suporte do "
                              "sistema."));
        ui::press(t.BtnOk);
        t.EdCodCliDes->setText("2");
        t.EdCodCliDesExit();
        EXPECT_EQ(t.EdNomeCliDes->text(), "OUTRA");
        ASSERT_TRUE(t.DBLookupCBSetorTra->isEnabled());
        ASSERT_EQ(t.DBLookupCBSetorTra->count(), 1);
        t.DBLookupCBSetorTra->setCurrentIndex(0);
        emit t.DBLookupCBSetorTra->activated(0);
        ASSERT_EQ(t.DBLookupCBFuncaoST->count(), 1);
        t.DBLookupCBFuncaoST->setCurrentIndex(0);
        emit t.DBLookupCBFuncaoST->activated(0);
        t.TbTransfFunc.Last();
        t.DBCheckBProntuario->click();
        EXPECT_EQ(t.TbTransfFunc["Prontuario"].AsString(), "1");
        messages.expectQuestion(true, u("SUPER, Deseja realmente transferir o(s) funcionário(s) para essa Empresa "
                                        "OUTRA ?"));
        messages.expectInfo(u("SUPER, Operação realizada com êxito. 2 Funcionário(s) Transferido(s)."));
        ui::press(t.BtnOk);
    });
    form->ShowModal();
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 2 AND CodSetor = 8"), 1);
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 101 AND CodCli = 2 AND CodSetor IS NULL"), 1);
    EXPECT_EQ(linhas("FCLINICA"), 0);
    form.reset();
    common::ApagaTabelaTemporaria(selecao, nome);
}

// The stays shown for the employee from its form, with the company left by name.
TEST_F(Transfere, HistoryDialogShowsTheStays) {
    transfere(1, 2, {{100, {}, {}, true}});
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {2}));
    fun().Refresh();
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(1);
        modal.expect("FrmHFTransf", [&](ui::Form& d) {
            auto& h = static_cast<registers::TFrmHFTransf&>(d);
            EXPECT_EQ(h.Caption(), u("Vesk - Histórico de Transferências"));
            ASSERT_EQ(h.TbHFTransf.RecordCount(), 1);
            EXPECT_EQ(h.TbHFTransf["Empresa"].AsString(), "ACME LTDA");
            EXPECT_EQ(h.TbHFTransf["Usuario"].AsString(), "SUPER");
            EXPECT_EQ(h.TbHFTransf["DtaInicio"].AsDate(), QDate(2025, 1, 1));
            ui::press(h.BtnFechar);
        });
        ui::press(f.BtnHistTransf);
        ui::press(f.BtnOk);
    });
}

}  // namespace

namespace {

// The stays are edited only through the employee in edit; a view-only user gets a read-only grid.
TEST_F(Transfere, HistoryGridEditsThroughTheEmployeeOrNotAtAll) {
    transfere(1, 2, {{100, {}, {}, true}});
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {2}));
    fun().Refresh();
    for (const char* direito : {"1", "2"}) {
        sessao->Banco().exec("DELETE FROM Usuarios WHERE CodUsuario = 2");
        addUser(2, "ANA", "abc", "N", {{"CFunciona", direito}, {"CFuncSTFC", "1"}, {"CCtaRec", "0"}});
        logAs("ANA");
        edita(100, [&](TFrmFunciona& f) {
            modal.expect("FrmHFTransf", [&](ui::Form& d) {
                auto& h = static_cast<registers::TFrmHFTransf&>(d);
                const bool edita = QString(direito) == "2";
                EXPECT_EQ(h.DBGridHFTransf->ReadOnly(), !edita) << direito;
                if (edita) {
                    h.TbHFTransf.Edit();
                    EXPECT_EQ(fun().State(), db::dsEdit);
                    h.TbHFTransf["DtaTransf"].SetAsDate(QDate(2026, 3, 9));
                }
                EXPECT_THROW(h.TbHFTransf.Append(), ui::Abort);
                ui::press(h.BtnFechar);
            });
            ui::press(f.BtnHistTransf);
            if (fun().State() == db::dsEdit)
                messages.expectQuestion(true);  // leave without saving: the change goes with the employee
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(linhas("hftransf WHERE DtaTransf = '2026-03-10'"), 1) << direito;
    }
}

}  // namespace

namespace {

// B's transfer form left open over its selection (JOAO) while A, at its own employee form, has JOAO's record in
// edit, then gives it up; with nothing changed B's run moves him as always. The run holds each employee in its
// transaction before it reads him: A's pending change stops it there, naming him, with nothing of his moved; once
// A's form let him go, the same confirmation moves him as he is now.
class TransfereEstacoes : public DuasEstacoes<Transfere> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    // B's form over a selection of JOAO to company 2, confirmed by `passo`.
    void transfereB(const std::function<void(registers::TFrmTransfFunciona&)>& passo) {
        b->Cadastros().TbClientes.Open();
        ASSERT_TRUE(b->Cadastros().TbClientes.Locate("CodCli", {1}));
        b->Cadastros().TbFunciona.Open();
        db::Table selecao(&b->DBConecDBVesk);
        QString nome = common::CriaTabelaTemporaria(*b, selecao, "tf_");
        b->Banco().insertRow(nome, {"CodCli", "CodFunc", "Prontuario"}, {1, 100, "0"});
        auto form = ui::Form::create<registers::TFrmTransfFunciona>(contextoB, *b, nome);
        modalB.expect("FrmTransfFunciona", [&](ui::Form& f) {
            auto& t = static_cast<registers::TFrmTransfFunciona&>(f);
            t.EdCodCliDes->setText("2");
            t.EdCodCliDesExit();
            passo(t);
            if (t.ModalResult() == ui::Form::mrNone)
                ui::press(t.BtnCancelar);
        });
        form->ShowModal();
        form.reset();
        common::ApagaTabelaTemporaria(selecao, nome);
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
    }
    const QString kPergunta = u("SUPER, Deseja realmente transferir o(s) funcionário(s) para essa Empresa OUTRA ?");
    const QString kExito = u("SUPER, Operação realizada com êxito. 1 Funcionário(s) Transferido(s).");
};

TEST_F(TransfereEstacoes, TheRunReadsEachEmployeeUnderItsOwnLock) {
    for (const bool aEdita : {true, false}) {
        SCOPED_TRACE(aEdita ? "JOAO in edit on A" : "nothing changed");
        transfereB([&](registers::TFrmTransfFunciona& t) {
            if (!aEdita) {
                mensagensB.expectQuestion(true, kPergunta);
                mensagensB.expectInfo(kExito);
                ui::press(t.BtnOk);
                return;
            }
            edita(100, [&](TFrmFunciona& fa) {
                fun().Edit();
                fun()["Nome"].SetAsString("JOAO DA SILVA");
                mensagensB.expectQuestion(true, kPergunta);
                mensagensB.expectInfo();
                ui::press(t.BtnOk);
                EXPECT_TRUE(mensagensB.boxes().last().text.endsWith(u("Funcionário: JOAO"))) << mensagensB.boxes().last().text.toStdString();
                EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 1"), 1);
                EXPECT_EQ(linhas("hftransf WHERE CodFunc = 100"), 0);
                messages.expectQuestion(true);
                ui::press(fa.BtnCancelar);
            });
            mensagensB.expectQuestion(true, kPergunta);
            mensagensB.expectInfo(kExito);
            ui::press(t.BtnOk);
        });
        EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND CodCli = 2 AND Nome = 'JOAO'"), 1);
        sessao->Banco().exec("UPDATE FUNCIONA SET CodCli = 1 WHERE CodFunc = 100");
        sessao->Banco().exec("DELETE FROM hftransf");
    }
}

}  // namespace
