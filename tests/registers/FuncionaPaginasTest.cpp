// The employee form's care pages and what the planning prescribes for the employee: the attendance, absence and
// CAT deletes in the employee's transaction, the procedure and risk lists, the workplaces, the PPP's manual
// final date and file names.
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include "FuncionaFixture.h"
#include "PedidosPorNome.h"
#include "care/regras/BlocoAtendimento.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FuncionaPlanejamento.h"

namespace {

using registers::OcupacaoAtual;

// Adds the care data of employee 100 on top of the base fixture: attendances, an open absence and
// a CAT.
class Paginas : public Funciona {
protected:
    void SetUp() override {
        Funciona::SetUp();
        auto& b = sessao->Banco();
        // Two attendances: 51 released, 52 not; each with details, a clinical record and a CID.
        for (const auto& [atend, liberado] : {std::pair{51, true}, std::pair{52, false}}) {
            b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "DtaAtestado"},
                        {1, 100, atend, liberado ? QVariant(QDate(2025, 1, 10)) : QVariant()});
            b.insertRow("ExClinAd", {"CodAtend"}, {atend});
            b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 100, atend, 0});
            b.insertRow("EXAMECID", {"CodAtend", "CID10"}, {atend, "J45"});
            b.insertRow("FCLINICA", {"CodCli", "CodFunc", "CodFClinica", "CodAtend"}, {1, 100, atend + 100, atend});
            b.insertRow("Anamnese", {"CodFClinica"}, {atend + 100});
        }
        // An open absence (the employee on leave) and a CAT.
        b.exec("UPDATE FUNCIONA SET Afastado = '0' WHERE CodFunc = 100");
        // Absence 61 has an exit date and no return date, which is the state the new-absence
        // button refuses.
        b.insertRow("Absentei", {"CodCli", "CodFunc", "CodAbsenteismo", "DtaSaida"}, {1, 100, 61, QDate(2026, 3, 1)});
        b.insertRow("AbsentAd", {"CodAbsenteismo", "Obs"}, {61, "GRIPE"});
        b.insertRow("CAT", {"CodCli", "CodFunc", "CodCATInt"}, {1, 100, 71});
        b.insertRow("CATAD", {"CodCATInt"}, {71});
        // Refresh lets the open employee table see the direct UPDATE of Afastado.
        fun().Refresh();
    }
};

// On page 2, deleting 51 is refused because it is released. Deleting 52 asks to save and then to
// confirm. After OK, 52's rows are gone from all five tables, 51's rows remain, and DBConecDBVesk
// has no transaction left open.
TEST_F(Paginas, AttendanceDeleteTakesItsDetailsRecordAndCidsUnlessReleased) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        ASSERT_EQ(sessao->Atendimento().TbExameCli.RecordCount(), 2);
        ASSERT_TRUE(sessao->Atendimento().TbExameCli.Locate("CodAtend", {51}));
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
        messages.expectInfo(u("SUPER, operação abortada. O Atestado (ASO) deste Exame já foi liberado."));
        ui::press(f.BtnExcluiExameCli);
        ASSERT_TRUE(sessao->Atendimento().TbExameCli.Locate("CodAtend", {52}));
        // The refused delete left the employee in edit: the save question comes first.
        messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                        "momento. Deseja realmente prosseguir?"));
        // This is the delete confirmation; its text isn't checked.
        messages.expectQuestion(true);
        ui::press(f.BtnExcluiExameCli);
        ui::press(f.BtnOk);
    });
    for (const char* t : {"ExameCli", "ExClinAd", "EXAMEASO", "EXAMECID", "FCLINICA"}) {
        EXPECT_EQ(linhas(QString(t) + " WHERE CodAtend = 52"), 0) << t;
        EXPECT_EQ(linhas(QString(t) + " WHERE CodAtend = 51"), 1) << t;
    }
    // Anamnese has no CodAtend column, so the whole table is counted: of records 151 and 152, only
    // one may remain after 52's delete.
    EXPECT_EQ(linhas("Anamnese"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// The attendance list names the exam kind ("Periódico"), not its stored code.
TEST_F(Paginas, AttendanceListNamesTheExamKind) {
    // Stores code '4' in TipoExVovezedezir of attendance 51. processEvents lets the page fill its
    // grid before the model is read, and the column is found by its header, not by its position.
    sessao->Banco().exec("UPDATE ExameCli SET TipoExVovezedezir = '4' WHERE CodAtend = 51");
    fun().Refresh();
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        QApplication::processEvents();
        const QAbstractItemModel* m = f.DBGridExameCli->model();
        int coluna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == u("Exame"))
                coluna = c;
        ASSERT_GE(coluna, 0);
        QStringList tipos;
        for (int r = 0; r < m->rowCount(); ++r)
            tipos << m->index(r, coluna).data().toString();
        EXPECT_TRUE(tipos.contains(u("Periódico"))) << m->rowCount() << ":" << tipos.join(',').toStdString();
        EXPECT_FALSE(tipos.contains("4"));
        ui::press(f.BtnCancelar);
    });
}

// The attendance list's "Apto" names the ASO result of a released attendance, and nothing before the release
// (when the result is only the "0" every attendance starts with).
TEST_F(Paginas, AttendanceListNamesTheResultOnceReleased) {
    // Each case sets Apto and the release of attendance 51 and gives the text the "Apto" column
    // must show.
    const struct {
        const char* apto;
        bool liberado;
        const char* mostrado;
    } casos[] = {{"0", false, ""},
                 {"0", true, "Apto sem Restrição"},
                 {"1", true, "Apto com Restrição"},
                 {"2", true, "Inapto"},
                 {"3", true, "Inapto - Incapacidade Temporária"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        sessao->Banco().exec("UPDATE ExameCli SET Apto = ?, DtaAtestado = ? WHERE CodAtend = 51",
                             {QString(c.apto), c.liberado ? QVariant(QDate(2025, 1, 10)) : QVariant()});
        // Attendance 52 is put back each round, released on 09/01/2025 with Apto '0', so that only
        // 51's row changes between cases.
        sessao->Banco().exec("UPDATE ExameCli SET Apto = '0', DtaAtestado = '2025-01-09' WHERE CodAtend = 52");
        fun().Refresh();
        edita(100, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(2);
            QApplication::processEvents();
            db::Table& atendimentos = sessao->Atendimento().TbExameCli;
            ASSERT_TRUE(atendimentos.Locate("CodAtend", {51}));
            const QAbstractItemModel* m = f.DBGridExameCli->model();
            int coluna = -1;
            for (int col = 0; col < m->columnCount(); ++col)
                if (m->headerData(col, Qt::Horizontal).toString() == u("Apto"))
                    coluna = col;
            ASSERT_GE(coluna, 0);
            // This local list hides the fixture's linhas inside the lambda. Each entry joins
            // column 0, read as the attendance code, with the "Apto" cell, e.g. "51=Inapto".
            QStringList linhas;
            for (int r = 0; r < m->rowCount(); ++r)
                linhas << m->index(r, 0).data().toString() + "=" + m->index(r, coluna).data().toString();
            EXPECT_TRUE(linhas.contains("51=" + u(c.mostrado))) << linhas.join(',').toStdString();
            ui::press(f.BtnCancelar);
        });
    }
}

// The first press is refused because 52 is not released, and the cancel question is answered yes.
// With every attendance then released, FrmNovAtend is registered, its handler gives up, and the
// employee table must still be in dsBrowse.
TEST_F(Paginas, NewAttendanceWaitsForTheLastRelease) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        messages.expectInfo(u("SUPER, operação abortada. O Atestado do último Exame ainda não foi Liberado."));
        ui::press(f.BtnNovoExameCli);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado = '2026-01-01'");
    // The attendance wizard (the care's) opens; given up, it made no attendance and the employee is left as he was.
    PedidosPorNome pedidos;
    pedidos.Formulario(sessao->Fabricas(), QStringLiteral("FrmNovAtend"));
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(2);
        modal.expect("FrmNovAtend", PedidosPorNome::Desiste);
        ui::press(f.BtnNovoExameCli);
        EXPECT_EQ(fun().State(), db::dsBrowse);
        ui::press(f.BtnOk);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Page 4 refuses a new absence while the last one has no return date. Deleting that absence sets
// Afastado back to "1" in the form. On page 5, deleting the only CAT disables its button. After
// OK, all four tables are empty and "1" is stored.
TEST_F(Paginas, AbsenceAndCatDeletes) {
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(4);
        messages.expectInfo(u("SUPER, operação abortada. Ainda não foi informado a Data de Retorno do Último "
                              "Absenteísmo."));
        ui::press(f.BtnNovoAbsentei);
        messages.expectQuestion(true);
        ui::press(f.BtnExcluiAbsentei);
        EXPECT_EQ(fun()["Afastado"].AsString(), "1");
        f.PageCFunc->SetActivePageIndex(5);
        messages.expectQuestion(true);
        ui::press(f.BtnExcluiCat);
        EXPECT_FALSE(f.BtnExcluiCat->isEnabled());
        ui::press(f.BtnOk);
    });
    for (const char* t : {"Absentei", "AbsentAd", "CAT", "CATAD"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_EQ(linhas("FUNCIONA WHERE CodFunc = 100 AND Afastado = '1'"), 1);
}

// The head office's planning and an open sub-location's: each exam once (the head office's first), kinds and
// workplaces filtering; the risks of the ASO.
TEST_F(Paginas, PlannedProceduresAndRisks) {
    // Exam 10 is planned at both workplaces with opposite flags, so the list of 3 holds it once,
    // taken from workplace 0.
    auto& b = sessao->Banco();
    const QStringList campos{"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Admissional", "Periodico"};
    b.insertRow("PEREXAMP", campos, {1, 0, 7, 9, 10, "S", "N"});
    b.insertRow("PEREXAMP", campos, {1, 0, 7, 9, 11, "N", "S"});
    b.insertRow("PEREXAMP", campos, {1, 3, 7, 9, 10, "N", "S"});  // the head office's wins
    b.insertRow("PEREXAMP", campos, {1, 3, 7, 9, 12, "S", "S"});
    const OcupacaoAtual o{1, 100, 7, 9, QDate(2025, 1, 1)};
    const auto lista = registers::ProcedimentosPlanejados(b, o);
    ASSERT_EQ(lista.size(), 3);
    struct Caso {
        int tipo, posto;
        QList<int> exames;
    } casos[] = {{1, 0, {10, 12}}, {4, 0, {11, 12}}, {1, 4, {10}}, {1, 3, {10, 12}}, {2, 0, {}}};
    for (const Caso& c : casos) {
        QList<int> vistos;
        for (const auto& p : lista)
            if (registers::ProcedimentoVale(p, c.tipo, c.posto))
                vistos << p.codExame;
        EXPECT_EQ(vistos, c.exames) << c.tipo << "/" << c.posto;
    }
    // With every ASO flag at '0' and risk 91's ASO at '0', the call with false returns one risk,
    // at workplace 0. Once the head office's AGRISCOP rows are '1', only the call with true
    // returns a risk, and that risk is workplace 3's.
    b.exec("UPDATE AGRISCOP SET ASO = '0'");
    b.exec("UPDATE RISCOS SET ASO = '0' WHERE CodRisco = 91");
    b.exec("UPDATE PostoTra SET ASO = '0'");
    b.exec("UPDATE FuncPos SET ASO = '0'");
    auto riscos = registers::RiscosExistentes(b, o, false);
    ASSERT_EQ(riscos.size(), 1);
    EXPECT_EQ(riscos.first().codPosto, 0);
    b.exec("UPDATE AGRISCOP SET ASO = '1' WHERE CodPosto = 0");
    riscos = registers::RiscosExistentes(b, o, true);
    ASSERT_EQ(riscos.size(), 1);
    EXPECT_EQ(riscos.first().codPosto, 3);
    EXPECT_TRUE(registers::RiscosExistentes(b, o, false).isEmpty());
}

TEST_F(Paginas, AdditionalInformationPageListsTheWorkplacesAndProcedures) {
    auto& b = sessao->Banco();
    // The Fantasia stored holds a double quote and a single quote (the '' is SQL's escape). The
    // combo must show "Matriz (ACME MATRIZ)" without them, with FILIAL at index 0.
    b.exec("UPDATE CLIENTES SET Fantasia = 'ACME \"MATRIZ''' WHERE CodCli = 1");
    b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Admissional"},
                {1, 0, 7, 9, 0, "S"});
    sessao->Cadastros().TbClientes.Refresh();
    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(6);
        ASSERT_EQ(f.DBLookupCBPostoTra->count(), 2);
        EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "Matriz (ACME MATRIZ)");
        EXPECT_EQ(f.DBLookupCBPostoTra->itemText(0), "FILIAL");
        EXPECT_EQ(f.CdsPerExamP.RecordCount(), 1);
        // setCurrentIndex alone doesn't emit activated, so the test emits it to make the form
        // filter its procedure list, which then has no rows.
        f.ComboBTipoExame->setCurrentIndex(1);
        emit f.ComboBTipoExame->activated(1);
        EXPECT_EQ(f.CdsPerExamP.RecordCount(), 0);
        f.RadioBtnRiscos->click();
        EXPECT_TRUE(f.DBGridAgRiscoP->isVisibleTo(&f));
        ui::press(f.BtnOk);
    });
}

// The text comes in mask form: the blank mask "  /  /    " asks for the date, a date equal to the
// start is refused, and the next day returns an empty message. An impossible date such as
// 31/02/2025 is also refused, and the out pointer may be null.
TEST(PPP, ManualFinalDate) {
    const QDate inicio(2025, 1, 1);
    struct Caso {
        const char* texto;
        const char* erro;
    } casos[] = {
        {"  /  /    ", "é obrigatório o preenchimento da Data Final do PPP."},
        {"01/01/2025", "a Data Final não pode ser menor ou igual a Data do Inicio."},
        {"02/01/2025", ""},
    };
    for (const Caso& c : casos) {
        QDate d;
        EXPECT_EQ(registers::VerificaDataFinalPPP(c.texto, inicio, &d), QString::fromUtf8(c.erro)) << c.texto;
    }
    EXPECT_FALSE(registers::VerificaDataFinalPPP("31/02/2025", inicio, nullptr).isEmpty());
}

// The path is docs + "PPP(s)/" + folder + "/name (code).pdf". An empty Fantasia uses the company
// code (7). A '/' becomes '_' in both parts. A folder of ".." becomes "_", while a name of ".."
// stays, since " (5).pdf" follows it. The employee code keeps the namesakes 100 and 101 apart.
TEST(PPP, FileNamesStayInTheirFolderAndNamesakesKeepTheirOwn) {
    const QString docs = "/docs/";
    struct Caso {
        const char* fantasia;
        int cli;
        const char* nome;
        int func;
        const char* arquivo;
    } casos[] = {
        {"ACME", 1, "JOAO DA SILVA", 100, "/docs/PPP(s)/ACME/JOAO DA SILVA (100).pdf"},
        {"ACME", 1, "JOAO DA SILVA", 101, "/docs/PPP(s)/ACME/JOAO DA SILVA (101).pdf"},
        {"", 7, "MARIA", 5, "/docs/PPP(s)/7/MARIA (5).pdf"},
        {"A/B", 1, "X/../Y", 5, "/docs/PPP(s)/A_B/X_.._Y (5).pdf"},
        {"..", 1, "..", 5, "/docs/PPP(s)/_/.. (5).pdf"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(registers::ArquivoPPP(docs, c.fantasia, c.cli, c.nome, c.func), c.arquivo) << c.nome;
}

}  // namespace
