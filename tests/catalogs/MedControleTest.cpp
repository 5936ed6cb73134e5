// The control-measure dialog in a company planning: the schedule under the company action the catalog
// measure names, and the notes row kept only while it holds text.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UMedControle.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/MedidaControle.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;

// Drives the control-measure dialog through common::MostraMedidaControle in planning mode. The
// planned measures live in CLIACMET, and their notes in CliAcObs as a detail table keyed on seven
// fields. SetUp seeds catalog action 9, of type "4"; measure 5, of type "3", which names 9 through
// CodAcoesCad; measure 6, of type "3", which names none; and a planned company action 9 for
// company 1, workplace 1. nova positions the catalog and inserts a new planned row; mostra runs
// the dialog, whose handler must be queued first. TearDown frees the tables before the fixture
// ends the session.
class MedControle : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet"}, {9, "PROGRAMA AUDITIVO", "4"});
        sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade", "CodAcoesCad"},
                                  {5, "AUDIOMETRIAS", "3", "2", 9});
        sessao->Banco().insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "TipoAcoesMet", "Prioridade"},
                                  {6, "SINALIZAR", "3", "1"});
        // The company's action, planned for workplace 1 of company 1.
        sessao->Banco().insertRow("CLIACMET", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco",
                                               "CodAcoesMet", "TipoAcoesMet"},
                                  {1, 1, 0, 0, 0, 0, 9, "4"});
        // Built here because the tables need the session's connection. The unique_ptr lets
        // TearDown destroy them before that connection goes.
        tabelas = std::make_unique<Tabelas>(&sessao->DBConecDBVesk);
        medidas().SetTableName("CLIACMET");
        tabelas->notas.SetTableName("CliAcObs");
        // The notes follow the current measure through all seven key fields; with CodAcoesMet
        // among them, two measures on the same agent keep separate notes.
        tabelas->notas.SetMasterSource(&tabelas->dsMedidas);
        tabelas->notas.SetMasterFields("CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco;CodAcoesMet");
        medidas().Open();
        sessao->Catalogos().TbAcoesMet.Open();
    }
    // A new planned measure of an agent, from the catalog measure `cod` of level 3.
    void nova(int cod) {
        ASSERT_TRUE(sessao->Catalogos().TbAcoesMet.Locate("CodAcoesMet", {cod}));
        // Tag 3 marks the catalog measure as level 3 for the dialog; the first test sets it back
        // to 0 when it ends.
        sessao->Catalogos().TbAcoesMet.Tag = 3;
        medidas().Insert();
        // Company 1, workplace 1, sector 2, function 3, risk 1, agent 10. Sector 2 keeps these
        // rows apart from the seeded company action in sector 0, so the queries below filter on
        // CodSetor = 2.
        const std::pair<const char*, int> chave[] = {{"CodCli", 1}, {"CodPosto", 1}, {"CodSetor", 2},
                                                     {"CodFuncao", 3}, {"CodRisco", 1}, {"CodAgRisco", 10}};
        for (const auto& [campo, valor] : chave)
            medidas()[campo].SetAsInteger(valor);
    }
    int mostra() {
        // Planning mode, the dialog caption, false, and the notes table the dialog writes to.
        common::MedidaControle m{&medidas(), common::ModoMedida::Planejamento, u("Vesk - Medida de Controle"), false,
                                &tabelas->notas};
        return common::MostraMedidaControle(*sessao, m);
    }
    // Renders each result row as its fields joined by "|", with NULL as an empty field, for
    // whole-row comparisons.
    QStringList linhas(const QString& sql) {
        QStringList r;
        for (const auto& row : sessao->Banco().select(sql).rows) {
            QStringList campos;
            for (const QVariant& v : row)
                campos << v.toString();
            r << campos.join('|');
        }
        return r;
    }

    void TearDown() override {
        // Reset before the fixture's teardown, which ends the session whose connection the tables
        // use.
        tabelas.reset();
        PrincFixture::TearDown();
    }

    // The planning's measure table and its notes, made once the session exists.
    struct Tabelas {
        explicit Tabelas(db::Connection* c) : medidas(c), dsMedidas(&medidas), notas(c) {}
        db::Table medidas;
        db::DataSource dsMedidas;
        db::Table notas;
    };
    std::unique_ptr<Tabelas> tabelas;
    db::Table& medidas() { return tabelas->medidas; }
};

TEST_F(MedControle, APlannedMeasureIsScheduledUnderTheCompanyActionItsCatalogMeasureNames) {
    struct Caso {
        int medida;
        const char* cronograma;
        bool acao;
    };
    // Measure 5 names action 9, so it is scheduled "Associado a Ação / Meta" with the company
    // lookup enabled; measure 6 is independent and its lookup is disabled and blank.
    for (const Caso& c : {Caso{5, "Associado a Ação / Meta", true}, Caso{6, "Como Ação Independente", false}}) {
        nova(c.medida);
        modal.expect("FrmMedControle", [&](ui::Form& form) {
            auto& m = static_cast<catalogs::TFrmMedControle&>(form);
            // Checks that the dialog opens at 341 pixels high.
            EXPECT_EQ(m.height(), 341);
            EXPECT_EQ(m.ComboBCronograma->currentText(), u(c.cronograma));
            EXPECT_EQ(m.DBLookupCBAcoesEmp->isEnabled(), c.acao);
            EXPECT_EQ(m.DBLookupCBAcoesEmp->currentText(), c.acao ? "PROGRAMA AUDITIVO" : "");
            EXPECT_TRUE(m.DBEdDtaExecucao->isVisibleTo(&m));
            m.DBMemoObs->setFocus();
            QTest::keyClicks(m.DBMemoObs, "MEDIR");
            ui::press(m.BtnOk);
        });
        EXPECT_EQ(mostra(), ui::Form::mrOk);
    }
    // Measure 5 gets type 3, priority 2, schedule 2 and company action 9. Measure 6 gets priority
    // 1, schedule 1 and no company action. Both priorities come from the catalog rows.
    EXPECT_EQ(linhas("SELECT CodAcoesMet, TipoAcoesMet, Prioridade, Cronograma, CodAcoesEmp FROM CLIACMET "
                     "WHERE CodSetor = 2 ORDER BY CodAcoesMet"),
              (QStringList{"5|3|2|2|9", "6|3|1|1|"}));
    // Each measure got its own notes row with the typed text.
    EXPECT_EQ(linhas("SELECT CodAcoesMet, Obs FROM CliAcObs ORDER BY 1"), (QStringList{"5|MEDIR", "6|MEDIR"}));

    // Restores the Tag that nova set on the session's catalog table.
    sessao->Catalogos().TbAcoesMet.Tag = 0;
}

// A change to the notes alone ("Copiar", "Limpar", typing) is saved by "&Confirma"; emptied, the row goes.
TEST_F(MedControle, ANotesChangeAloneIsSaved) {
    // The methodology text that "Copiar" puts into the notes.
    sessao->Banco().exec("UPDATE AcoesMet SET Metodologia = 'AVALIAR' WHERE CodAcoesMet = 5");
    // An existing planned measure 5 whose key matches the notes row the loop inserts.
    sessao->Banco().insertRow("CLIACMET", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco",
                                           "CodAcoesMet", "TipoAcoesMet"},
                              {1, 1, 2, 3, 1, 10, 5, "3"});
    struct Caso {
        const char* nome;
        std::function<void(catalogs::TFrmMedControle&)> muda;
        QStringList notas;
    };
    // Copying replaces MEDIR with AVALIAR, typing appends " JA", and clearing empties the notes,
    // so the row must go.
    const Caso casos[] = {
        {"Copiar", [](catalogs::TFrmMedControle& m) { ui::press(m.BtnCopiarMetodologia); }, {"AVALIAR"}},
        {"typing",
         [](catalogs::TFrmMedControle& m) {
             m.DBMemoObs->setFocus();
             // Moves to the end so that " JA" is appended rather than inserted before MEDIR.
             m.DBMemoObs->moveCursor(QTextCursor::End);
             QTest::keyClicks(m.DBMemoObs, " JA");
         },
         {"MEDIR JA"}},
        {"Limpar", [](catalogs::TFrmMedControle& m) { ui::press(m.BtnLimparMetodologia); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts again from a single MEDIR note, so the cases do not depend on one
        // another.
        sessao->Banco().exec("DELETE FROM CliAcObs");
        sessao->Banco().insertRow("CliAcObs", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco",
                                               "CodAcoesMet", "Obs"},
                                  {1, 1, 2, 3, 1, 10, 5, "MEDIR"});
        // Refresh and Locate make measure 5 current, so the notes detail shows its row.
        medidas().Refresh();
        ASSERT_TRUE(medidas().Locate("CodAcoesMet;CodSetor", {5, 2}));
        modal.expect("FrmMedControle", [&](ui::Form& form) {
            auto& m = static_cast<catalogs::TFrmMedControle&>(form);
            EXPECT_EQ(m.DBMemoObs->toPlainText(), "MEDIR");
            c.muda(m);
            ui::press(m.BtnOk);
        });
        EXPECT_EQ(mostra(), ui::Form::mrOk);
        EXPECT_EQ(linhas("SELECT Obs FROM CliAcObs"), c.notas);
        // After saving the notes alone, the measure table is back in browse with no pending edit.
        EXPECT_EQ(medidas().State(), db::dsBrowse);
    }
}

}  // namespace
