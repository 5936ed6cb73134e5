// Who saves an absence: opened from an attendance, the attendance's "&Confirma" commits it (and its close
// discards it, asking first); at the reception desk, on the desk's own employee source, the absence window
// ends the transaction itself: it commits what it or the CAT window posted, and rolls back only when nothing
// was posted.
#include "AbsenteismoFixture.h"
#include "care/LigacaoTemporaria.h"
#include "common/FormulariosAbertos.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using care::TFrmAbsenteismo;
using care::TFrmAtend;

const char* const kSairAbertura =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";

// The reception desk as the absence window sees it: open, with an employee source of its own.
class RecepcaoDeTeste : public ui::Form, public common::RecepcaoAtendimento {
public:
    RecepcaoDeTeste(ui::Context& context, db::DataSet& funcionarios)
        : ui::Form(context, QStringLiteral("FrmEmpAtend")), fonte_(&funcionarios) {}
    const db::DataSource& FonteFuncionario() const override { return fonte_; }
    db::DataSource& Fonte() { return fonte_; }
    void NomeFuncionario(const QString&) override {}

private:
    db::DataSource fonte_;
};

class AberturaAbsenteismo : public AbsenteismoFixture {
protected:
    // A saved periodic attendance of JOAO by doctor 10, opened again browsing and handed to `passo`.
    void atendimentoSalvo(const std::function<void(TFrmAtend&)>& passo) {
        assistente(100, [](care::TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        atend().TbExameCli.Refresh();
        modal.expect("FrmAtend", [&](ui::Form& w) { passo(static_cast<TFrmAtend&>(w)); });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    }
    void limpa() {
        for (const char* t : {"Absentei", "AbsentAd", "AbsenCID", "CAT"})
            sessao->Banco().exec(QString("DELETE FROM ") + t);
        sessao->Banco().exec("UPDATE FUNCIONA SET Afastado = '1'");
        fun().Refresh();
    }
};

TEST_F(AberturaAbsenteismo, FromTheAttendanceItsConfirmaCommitsTheAbsence) {
    const std::tuple<const char*, bool, int, const char*> casos[] = {{"attendance confirmed", true, 1, "0"},
                                                                     {"attendance closed unsaved", false, 0, "1"}};
    for (const auto& [nome, confirma, linhasAusencia, marca] : casos) {
        SCOPED_TRACE(nome);
        int codAtend = 0;
        atendimentoSalvo([&](TFrmAtend& f) {
            codAtend = atend().TbExameCli["CodAtend"].AsInteger();
            messages.expectQuestion(true, u("SUPER, Deseja realmente Registrar Absenteísmo?"));
            modal.expect("FrmAbsenteismo", [&](ui::Form& w) {
                auto& a = static_cast<TFrmAbsenteismo&>(w);
                const db::Table& aus = atend().TbAbsentei;
                EXPECT_EQ(aus["CodAtend"].AsInteger(), codAtend);
                EXPECT_EQ(aus["CodMedico"].AsInteger(), 10);
                EXPECT_EQ(aus["CodSetor"].AsInteger(), 7);
                EXPECT_EQ(a.EdDscMedico->text(), "ANA");
                ui::press(a.BtnOk);
            });
            ui::press(f.BtnAbsenteismo);
            EXPECT_EQ(atend().TbAbsentei.MasterFields(), "CodCli;CodFunc");
            EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
            EXPECT_EQ(atend().TbExameCli.State(), db::dsBrowse);
            if (confirma) {
                ui::press(f.BtnOk);
            } else {
                messages.expectQuestion(true, u(kSairAbertura));
                ui::press(f.BtnCancelar);
            }
        });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(linhas("Absentei WHERE CodAtend = ?", {codAtend}), linhasAusencia);
        EXPECT_EQ(afastado(), marca);
        limpa();
    }
}

// At the desk nothing above the window holds the transaction: the window commits what was posted (the
// absence, or the absence and the CAT confirmed under it) and rolls back when nothing was.
TEST_F(AberturaAbsenteismo, AtTheDeskTheWindowEndsTheTransaction) {
    struct Caso {
        const char* nome;
        int fim;  // 0 "&Confirma", 1 "C&ancelar", 2 "Emitir CAT" confirmed there, then "C&ancelar"
        int ausencias, cats;
        const char* afastado;
    };
    const Caso casos[] = {{"confirmed", 0, 1, 0, "0"}, {"cancelled", 1, 0, 0, "1"}, {"CAT confirmed", 2, 1, 1, "0"}};
    ASSERT_TRUE(fun().Locate("CodFunc", {100}));
    RecepcaoDeTeste recepcao(context, fun());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            db::Table& aus = atend().TbAbsentei;
            const care::LigacaoTemporaria ligacao(aus, &recepcao.Fonte(), QStringLiteral("CodCli;CodFunc"));
            aus.Insert();
            modal.expect("FrmAbsenteismo", [&](ui::Form& w) {
                auto& f = static_cast<TFrmAbsenteismo&>(w);
                if (c.fim == 0) {
                    ui::press(f.BtnOk);
                } else if (c.fim == 1) {
                    messages.expectQuestion(true, u(kSairAbertura));
                    ui::press(f.BtnCancelar);
                } else {
                    messages.expectQuestion(true).expectQuestion(true);
                    cat(true, [this] { EXPECT_EQ(atend().TbCat.State(), db::dsInsert); });
                    ui::press(f.BtnEmitirCAT);
                    ui::press(f.BtnCancelar);
                }
            });
            sessao->Fabricas().Cria("FrmAbsenteismo", *sessao)->ShowModal();
        }
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(fun().State(), db::dsBrowse);
        EXPECT_EQ(linhas("Absentei"), c.ausencias);
        EXPECT_EQ(linhas("CAT WHERE CodAbsenteismo IN (SELECT CodAbsenteismo FROM Absentei)"), c.cats);
        EXPECT_EQ(afastado(), c.afastado);
        limpa();
    }
}

}  // namespace
