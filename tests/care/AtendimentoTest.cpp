// The attendance form over the wizard's attendance and an existing one: the header, the physical-exam boxes by
// the provider's configuration, the doctor and clinic lists, the tab rights, the save with its notes and
// prescription, and every way out without saving leaving nothing behind.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/regras/Atendimento.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"

namespace {

using care::TFrmAtend;
using care::TFrmNovAtend;

const char* const kAtendimentoSaida =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";

class Atendimento : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1");
        sessao->Cadastros().TbClientes.Refresh();
        // Two clinics; doctors of the provider, of clinic 5 and of clinic 6, and a user who examines nobody.
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome", "Credenciada", "Status"}, {5, "CLINICA SUL", "0", "0"});
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome", "Credenciada", "Status"}, {6, "CLINICA NORTE", "0", "0"});
        const QStringList campos{"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "MedCoord",
                                 "UsuarioC", "CodCredenciada", "Status"};
        b.insertRow("Usuarios", campos, {10, "ANA", "ANA", "Dra.", "M", "S", "N", "1", QVariant(), "N"});
        b.insertRow("Usuarios", campos, {11, "BRUNO", "BRUNO", "", "M", "N", "S", "0", 5, "N"});
        b.insertRow("Usuarios", campos, {12, "CARLOS", "CARLOS", QVariant(), "M", "S", "N", "0", 6, "N"});
        b.insertRow("Usuarios", campos, {13, "DIEGO", "DIEGO", "Dr.", "M", "N", "N", "1", QVariant(), "N"});
    }
    // The wizard's periodic attendance of JOAO, then the attendance form handed to `passo`, as the employee
    // form's "&Novo" runs them.
    void novo(const std::function<void(TFrmAtend&)>& passo) {
        assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
        ASSERT_EQ(atend().TbExameCli.Tag, 1);
        abre(passo);
    }
    void abre(const std::function<void(TFrmAtend&)>& passo) {
        modal.expect("FrmAtend", [&](ui::Form& f) { passo(static_cast<TFrmAtend&>(f)); });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    }
    // A saved attendance of JOAO, opened again browsing.
    void existente(const std::function<void(TFrmAtend&)>& passo) {
        novo([&](TFrmAtend& f) {
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            ui::press(f.BtnOk);
        });
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        atend().TbExameCli.Refresh();
        ASSERT_FALSE(atend().TbExameCli.IsEmpty());
        abre(passo);
    }
    static QStringList itens(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    void semTransacao() {
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(fun().State(), db::dsBrowse);
    }
};

// A new attendance shows what the wizard left and the provider's captions; "&Confirma" without a doctor is
// refused, then saves the attendance, its notes (the empty prescription leaves no row), the complement's
// moment and the clinical exam's doctor in one commit; reopened, it is browsing and shows it all.
TEST_F(Atendimento, NewAttendanceSavedAndReopened) {
    novo([&](TFrmAtend& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Atendimento - Incluindo Novo Registro"));
        EXPECT_EQ(f.EdExVovezedezir->text(), u("Periódico"));
        EXPECT_EQ(f.EdRazaoSocial->text(), "ACME LTDA");
        EXPECT_EQ(f.EdDscFunciona->text(), "JOAO");
        EXPECT_EQ(f.EdNroRG->text(), "123");
        EXPECT_EQ(f.EdIdade->text(), "45");
        EXPECT_EQ(f.EdMeses->text(), "9");
        EXPECT_EQ(f.EdDscSetor->text(), "PRODUCAO");
        EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
        EXPECT_EQ(f.ComboBImprimir->currentText(), u("Atestado - ASO"));
        EXPECT_EQ(f.CheckExam[0]->text(), u("Cabeça e Pescoço"));
        EXPECT_EQ(f.CheckExam[19]->text(), u("Não Aplicavel"));
        EXPECT_TRUE(f.CheckExam[10]->isEnabled());
        EXPECT_EQ(itens(f.DBLookupCBMedico), QStringList({"Dra. ANA", "BRUNO", "CARLOS"}));
        EXPECT_TRUE(itens(f.DBLookupCBCredenciada).contains("CLINICA SUL"));
        f.CheckExam[1]->click();
        messages.expectInfo(u("SUPER, é obrigatório informar o Médico Examinador."));
        ui::press(f.BtnOk);
        escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
        f.PageCAtend->SetActivePageIndex(1);
        f.DBMemoObsMedica->setFocus();
        QTest::keyClicks(f.DBMemoObsMedica, "DOR LOMBAR");
        f.PageCAtend->SetActivePageIndex(2);
        ui::press(f.BtnOk);
    });
    semTransacao();
    EXPECT_EQ(valores("SELECT TipoExVovezedezir, CodMedExam, Exam01, Exam02, Status, Apto, CodUsuario, DtaCad "
                      "FROM ExameCli"),
              QStringList{"4|10|N|S|A|0|1|2026-03-10"});
    EXPECT_EQ(valores("SELECT ObsMedica FROM OBSEXAMC"), QStringList{"DOR LOMBAR"});
    EXPECT_EQ(valores("SELECT count(*) FROM RECEITUA"), QStringList{"0"});
    EXPECT_EQ(valores("SELECT CodExame, CodLaboratorio, Realizacao FROM EXAMEASO"), QStringList{"0|10|0"});
    EXPECT_EQ(valores("SELECT count(*) FROM ExClinAd WHERE DtaAlt IS NOT NULL"), QStringList{"1"});

    atend().TbExameCli.Refresh();
    abre([&](TFrmAtend& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Atendimento - Visualizando Registro"));
        EXPECT_EQ(f.DBLookupCBMedico->currentText(), "Dra. ANA");
        EXPECT_TRUE(f.CheckExam[1]->isChecked());
        EXPECT_EQ(f.EdExVovezedezir->text(), u("Periódico"));
        auto* aberto = sessao->Formularios().as<common::AtendimentoAberto>("FrmAtend");
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(aberto->TipoExame(), u("Periódico"));
        EXPECT_EQ(aberto->DescricaoSetor(), "PRODUCAO");
        f.PageCAtend->SetActivePageIndex(1);
        EXPECT_EQ(f.DBMemoObsMedica->Text(), "DOR LOMBAR");
        ui::press(f.BtnCancelar);
    });
    semTransacao();
}

// Every way out of a new attendance without saving ("C&ancelar" answered Yes, after a No that keeps the form)
// leaves no attendance, exam, risk, complement or notes row and no transaction.
TEST_F(Atendimento, NewAttendanceLeftByCancelLeavesNoRow) {
    novo([&](TFrmAtend& f) {
        escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
        f.PageCAtend->SetActivePageIndex(1);
        QTest::keyClicks(f.DBMemoObsMedica, "NOTA");
        messages.expectQuestion(false, u(kAtendimentoSaida));
        ui::press(f.BtnCancelar);
        EXPECT_TRUE(f.isVisible());
        messages.expectQuestion(true, u(kAtendimentoSaida));
        ui::press(f.BtnCancelar);
    });
    semTransacao();
    for (const char* t : {"ExameCli", "ExClinAd", "EXAMEASO", "RISCOASO", "OBSEXAMC"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_EQ(atend().TbExameCli.Tag, 0);
}

// The doctors' lists: every examining or coordinating doctor by name, the form of address only when there
// is one; a clinic's own doctors (bound); the provider's own.
TEST_F(Atendimento, DoctorLists) {
    const struct {
        care::ListaMedicos lista;
        int clinica;
        QStringList nomes;
    } casos[] = {
        {care::ListaMedicos::Todos, 0, {"10|Dra. ANA", "11|BRUNO", "12|CARLOS"}},
        {care::ListaMedicos::DaCredenciada, 5, {"11|BRUNO"}},
        {care::ListaMedicos::DaCredenciada, 6, {"12|CARLOS"}},
        {care::ListaMedicos::DaCredenciada, 7, {}},
        {care::ListaMedicos::Internos, 0, {"10|Dra. ANA"}},
    };
    for (const auto& c : casos) {
        db::Query q(&sessao->DBConecDBVesk);
        care::DefineMedicos(q, c.lista, c.clinica);
        q.Open();
        QStringList nomes;
        for (q.First(); !q.Eof(); q.Next())
            nomes << q["CodUsuario"].AsString() + "|" + q["NomeCompleto"].AsString();
        EXPECT_EQ(nomes, c.nomes) << static_cast<int>(c.lista) << " " << c.clinica;
    }
}

// A clinic chosen with MedCredenciada "0" clears the doctor, lists that clinic's doctors and records the
// clinical exam as done by the clinic; "Excluir" takes the clinic away, lists the provider's own doctors and
// gives the clinical exam back to the doctor. With the setting "1" the list stays whole.
TEST_F(Atendimento, ClinicChoiceAndRemoval) {
    for (const char* filtra : {"0", "1"}) {
        SCOPED_TRACE(filtra);
        sessao->Banco().exec(QStringLiteral("UPDATE psystem SET MedCredenciada = '%1'").arg(filtra));
        novo([&](TFrmAtend& f) {
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            escolhe(f.DBLookupCBCredenciada, f.DBLookupCBCredenciada->findData(5));
            const bool filtrado = QString(filtra) == "0";
            EXPECT_EQ(itens(f.DBLookupCBMedico),
                      filtrado ? QStringList{"BRUNO"} : QStringList({"Dra. ANA", "BRUNO", "CARLOS"}));
            EXPECT_EQ(atend().TbExameCli["CodMedExam"].IsNull(), filtrado);
            ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {0}));
            EXPECT_EQ(atend().TbExameAso["CodLaboratorio"].AsInteger(), 5);
            EXPECT_EQ(atend().TbExameAso["Realizacao"].AsString(), "3");
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(filtrado ? 11 : 10));
            f.LbExCredenciada->clicked();
            EXPECT_TRUE(atend().TbExameCli["CodCredenciada"].IsNull());
            EXPECT_EQ(itens(f.DBLookupCBMedico), QStringList{"Dra. ANA"});
            ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {0}));
            EXPECT_EQ(atend().TbExameAso["Realizacao"].AsString(), "0");
            EXPECT_EQ(atend().TbExameAso["CodLaboratorio"].IsNull(), filtrado);
            messages.expectQuestion(true, u(kAtendimentoSaida));
            ui::press(f.BtnCancelar);
        });
        semTransacao();
        EXPECT_EQ(linhas("EXAMEASO"), 0);
    }
}

// Tabs guarded by a right send a user without it back to "Exame Físico" with the message.
TEST_F(Atendimento, TabRights) {
    const struct {
        int aba;
        const char* direito;
    } casos[] = {{1, "CExOcupObsExamC"}, {2, "CExOcupReceitua"}, {4, "CExOcupExameAso"}, {6, "CExOcupAso"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direito);
        QHash<QString, QString> direitos{{"CExVovezedezir", "4"}, {"CFunciona", "4"}, {"CFuncFClinica", "4"},
                                         {"CExOcupObsExamC", "4"}, {"CExOcupReceitua", "4"},
                                         {"CExOcupExameAso", "4"}, {"CExOcupAso", "4"}};
        direitos[c.direito] = "0";
        sessao->Banco().exec("DELETE FROM Usuarios WHERE CodUsuario = 2");
        addUser(2, "MARIA", "abc", "N", direitos);
        logAs("MARIA");
        novo([&](TFrmAtend& f) {
            messages.expectInfo(u("MARIA, você não está habilitado(a) para executar esta opcão."));
            f.PageCAtend->SetActivePageIndex(c.aba);
            EXPECT_EQ(f.PageCAtend->ActivePageIndex(), 0);
            EXPECT_FALSE(f.PageCAtend->Page(c.aba)->isVisible());
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        semTransacao();
    }
}

// Saving an existing attendance whose notes were emptied deletes the notes row; a box whose configuration row
// is inactive or has no wording is disabled and shows no caption.
TEST_F(Atendimento, EmptiedNotesAndInactiveBoxes) {
    sessao->Banco().exec("UPDATE Cfg_aten SET Status = '1' WHERE Campo = 'Exam02'");
    sessao->Banco().exec("UPDATE Cfg_aten SET Descricao = '' WHERE Campo = 'Exam22'");
    existente([&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(1);
        QTest::keyClicks(f.DBMemoObsMedica, "X");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("OBSEXAMC"), 1);
    atend().TbExameCli.Refresh();
    abre([&](TFrmAtend& f) {
        EXPECT_FALSE(f.CheckExam[1]->isEnabled());
        EXPECT_FALSE(f.CheckExam[11]->isEnabled());
        EXPECT_EQ(f.CheckExam[11]->text(), QString());
        EXPECT_TRUE(f.CheckExam[0]->isEnabled());
        f.PageCAtend->SetActivePageIndex(1);
        f.DBMemoObsMedica->setFocus();
        f.DBMemoObsMedica->moveCursor(QTextCursor::End);
        QTest::keyClick(f.DBMemoObsMedica, Qt::Key_Backspace);
        ui::press(f.BtnOk);
    });
    semTransacao();
    EXPECT_EQ(linhas("OBSEXAMC"), 0);
    EXPECT_EQ(linhas("ExameCli"), 1);
}

// The ASO is laid out by the company's provider when that provider's configuration says so (provider 2,
// configuration type 1, its own layout), right after start, whatever provider row was read before: from the
// attendance form and from the employee form's blank ASO.
TEST_F(Atendimento, AsoLayoutOfTheCompanysProvider) {
    auto& b = sessao->Banco();
    b.exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
    criaPrestadora(b, {{"CodPrestadora", 2}, {"Nome", "PRESTADORA DOIS"}, {"TipoConfig", "1"}, {"TipoASO", "1"}});
    b.exec("UPDATE CLIENTES SET CodPrestadora = 2");
    sessao->Cadastros().TbClientes.Refresh();
    QStringList impressos;
    for (const QString r : {"TQRListFormAso", "TFrmPAso_Pers"})
        sessao->Fabricas().RegistraDocumento(r, [&impressos, r](common::Sessao& s, const common::OpcoesRelatorio&) {
            impressos << r + "|" + s.TbPrestadoraP["CodPrestadora"].AsString();
        });
    novo([&](TFrmAtend& f) {
        ASSERT_EQ(f.ComboBImprimir->currentText(), u("Atestado - ASO"));
        ui::press(f.BtnVisualizar);
        messages.expectQuestion(true, u(kAtendimentoSaida));
        ui::press(f.BtnCancelar);
    });
    semTransacao();
    edita(100, [&](TFrmFunciona& f) {
        ui::press(f.BtnAsoBranco);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(impressos, QStringList({"TFrmPAso_Pers|2", "TFrmPAso_Pers|2"}));
}

}  // namespace
