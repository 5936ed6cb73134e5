// The transfer of two employees whose run's commit the disk refuses (a file-size limit, a small file system where
// one may be mounted, a server's full disk), alone or after the second employee failed on a row held by another
// workstation: the clerk is told once that nothing was saved and which employees were not transferred, never that
// the first one was; while the disk is full confirming again is refused in the disk's words; once there is room
// another workstation reads both employees where they were, nothing held, and the same confirmation moves both.
#include <QTest>

#include "ComDiscoCheio.h"
#include "FuncionaFixture.h"
#include "common/EngineHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "registers/UTranfFunc.h"

namespace {

struct CasoTransfere {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    bool segundoPreso;  // MARIA's attendance held by another workstation: the run stops on her before its commit
};

void PrintTo(const CasoTransfere& c, std::ostream* os) { *os << c.nome; }

class TransfereDiscoCheio : public teste::ComDiscoCheio<Funciona, CasoTransfere> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        auto& b = sessao->Banco();
        b.exec("UPDATE FuncPos SET DtaFinal = '2025-06-30'");  // JOAO's sub-location is over: he may move
        b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status"}, {1, 101, "MARIA", "999", "0"});
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend"}, {1, 101, 41});
        disco->PreparaServidor(*outra, {"FUNCIONA", "hftransf", "FuncSTFC", "ExameCli", "SETORTRA", "FUNCAOST"});
    }
};

TEST_P(TransfereDiscoCheio, ARefusedCommitTransfersNoOneAndSaysWho) {
    const QString pergunta = u("SUPER, Deseja realmente transferir o(s) funcionário(s) para essa Empresa OUTRA ?");
    db::Table selecao(&sessao->DBConecDBVesk);
    QString nome = common::CriaTabelaTemporaria(*sessao, selecao, "tf_");
    for (int codFunc : {100, 101})
        sessao->Banco().insertRow(nome, {"CodCli", "CodFunc", "Prontuario"}, {1, codFunc, "0"});
    qint64 atendimento = 0;
    if (GetParam().segundoPreso) {
        atendimento = outra->select("SELECT rowid FROM ExameCli WHERE CodFunc = 101").rows.first().first().toLongLong();
        outra->lockRow("ExameCli", atendimento);
    }
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the run commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    auto form = ui::Form::create<registers::TFrmTransfFunciona>(context, *sessao, nome);
    modal.expect("FrmTransfFunciona", [&](ui::Form& f) {
        auto& t = static_cast<registers::TFrmTransfFunciona&>(f);
        t.EdCodCliDes->setText("2");
        t.EdCodCliDesExit();
        messages.expectQuestion(true, pergunta);
        messages.expectInfo();
        ui::press(t.BtnOk);
        const QString dito = messages.boxes().last().text;
        const QString descarte = u(" As alterações pendentes foram descartadas.\nFuncionário(s) não transferido(s): "
                                   "JOAO, MARIA.");
        const QString recusa = dito.mid(7).chopped(descarte.size());
        EXPECT_TRUE(dito.startsWith(u("SUPER, ")) && dito.endsWith(descarte) && disco->Recusa(recusa))
            << dito.toStdString();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction()) << "a transaction whose commit was refused is never carried on";
        sessao->ConfirmaTransacao = confirma;

        // Confirmed again while the disk is full: refused before anything is written, in the disk's words.
        messages.expectQuestion(true, pergunta);
        messages.expectError();
        ui::press(t.BtnOk);
        EXPECT_TRUE(disco->Recusa(messages.boxes().last().text)) << messages.boxes().last().text.toStdString();

        // Room again: with no one asking, the refused run is undone; another workstation reads both employees where
        // they were, nothing of the run, and nothing held.
        disco->Libera();
        EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
        if (atendimento)
            outra->releaseRow("ExameCli", atendimento);
        EXPECT_EQ(le("FUNCIONA WHERE CodCli = 1 AND CodFunc IN (100, 101)"), 2);
        EXPECT_EQ(le("FuncSTFC WHERE CodCli = 2"), 0);
        EXPECT_EQ(le("ExameCli WHERE CodCli = 2"), 0);
        EXPECT_EQ(le("SETORTRA WHERE CodCli = 2"), 0);
        EXPECT_EQ(le("hftransf"), 0);
        nadaPreso("UPDATE FUNCIONA SET NroRG = NroRG WHERE CodFunc IN (100, 101)");

        // The same confirmation moves both.
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(u("SUPER, Operação realizada com êxito. 2 Funcionário(s) Transferido(s)."));
        ui::press(t.BtnOk);
    });
    form->ShowModal();
    EXPECT_EQ(form->ModalResult(), ui::Form::mrOk);
    form.reset();
    common::ApagaTabelaTemporaria(selecao, nome);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(le("FUNCIONA WHERE CodCli = 2 AND CodFunc IN (100, 101)"), 2);
    EXPECT_EQ(le("ExameCli WHERE CodCli = 2 AND CodFunc = 101"), 1);
    EXPECT_EQ(le("hftransf WHERE CodCli = 1"), 2);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_locks"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disco, TransfereDiscoCheio,
    ::testing::Values(CasoTransfere{"TheRunsCommit", teste::DiscoCheio::Modo::Limite, false},
                      CasoTransfere{"TheCommitOfTheFirstAfterTheSecondFailed", teste::DiscoCheio::Modo::Limite, true},
                      CasoTransfere{"SmallDiskTheRunsCommit", teste::DiscoCheio::Modo::Pequeno, false}),
    [](const ::testing::TestParamInfo<CasoTransfere>& info) { return std::string(info.param.nome); });

}  // namespace
