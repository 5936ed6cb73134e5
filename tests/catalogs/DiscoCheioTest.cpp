// A register form whose save the disk refuses: a new equipment with a calibration date, the disk full between the
// item's write and its commit. The clerk is told once that nothing was saved and that the disk must be freed;
// while it is full every new save is refused in the same words; once there is room, the next save, or the same
// item again, is saved on a clean connection, what another workstation reads holds it and nothing of the refused
// one, and nothing stays held, the program closed or not.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "DiscoCheio.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UEquipamento.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"

namespace {

struct CasoCadastro {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    const char* depois;  // "save" another item, "close" after saving one, "retry" the same item
};

void PrintTo(const CasoCadastro& c, std::ostream* os) { *os << c.nome; }

class DiscoCheioCadastro : public PrincFixture, public ::testing::WithParamInterface<CasoCadastro> {
protected:
    void SetUp() override {
        disco = std::make_unique<teste::DiscoCheio>(GetParam().modo, temp.data());
        if (const std::string porque = disco->Indisponivel(); !porque.empty())
            GTEST_SKIP() << porque;
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        outra = db::Database::open({temp.data(), &esquema, "outra@estacao"});
        disco->PreparaServidor(*outra, {"Equipame", "EquipAfe"});
    }
    void TearDown() override {
        if (disco)
            disco->Libera();
        PrincFixture::TearDown();
        outra.reset();
        disco.reset();
    }

    // "&Novo" on the equipment register: a calibration date added to the history, the name typed, "&Confirma".
    void novoEquipamento(const QString& nome, const std::function<void(catalogs::TFrmEquipamento&)>& confirma) {
        modal.expect("FrmEquipamento", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmEquipamento&>(form);
            f.DBEdDtaAfericao->setFocus();
            f.DBEdDtaAfericao->setCursorPosition(0);
            QTest::keyClicks(f.DBEdDtaAfericao, "10022026");
            ui::press(f.BtnNoAfeAudio);
            QWidget* descricao = f.findChild<QWidget*>("DBEdDescricao");
            descricao->setFocus();
            QTest::keyClicks(descricao, nome);
            confirma(f);
        });
        common::CadastroAcao(*sessao, 12, common::CadastroNovo);
        EXPECT_EQ(modal.pending(), 0);
    }
    int le(const QString& sql) { return outra->select("SELECT count(*) FROM " + sql).rows.first().first().toInt(); }
    int itens(const QString& nome) {
        return le(QStringLiteral("Equipame e JOIN EquipAfe a ON a.CodEquipamento = e.CodEquipamento WHERE e.Descricao = '%1'")
                      .arg(nome));
    }

    std::unique_ptr<teste::DiscoCheio> disco;
    const db::Schema esquema = programa::ProgramSchema();  // another workstation's: it outlives this one's session
    std::unique_ptr<db::Database> outra;
};

TEST_P(DiscoCheioCadastro, ARefusedSaveIsToldOnceAndNothingOfItStaysWhileTheNextSaveDoes) {
    const QString depois = GetParam().depois;
    const auto salva = sessao->SalvaAlteracoes;
    // The disk fills between the item's write and its commit.
    sessao->SalvaAlteracoes = [&](db::DataSet& ds) {
        salva(ds);
        disco->Enche();
    };
    novoEquipamento("AUDIOMETRO NOVO", [&](catalogs::TFrmEquipamento& f) {
        messages.expectError();
        ui::press(f.BtnOk);
        ASSERT_EQ(messages.boxes().size(), 1);
        const QString dito = messages.boxes().last().text;
        const QString descarte = QString::fromUtf8(" As alterações pendentes foram descartadas.");
        EXPECT_TRUE(dito.endsWith(descarte) && disco->Recusa(dito.chopped(descarte.size()))) << dito.toStdString();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction()) << "a transaction whose commit was refused is never carried on";
        ui::press(f.BtnCancelar);
    });
    sessao->SalvaAlteracoes = salva;

    // While the disk is full, a new item is refused before its form opens, in the disk's words.
    try {
        common::CadastroAcao(*sessao, 12, common::CadastroNovo);
        ADD_FAILURE() << "a new item began on a full disk";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(disco->Recusa(e.message())) << e.message().toStdString();
    }

    disco->Libera();
    const QString seguinte = depois == "retry" ? "AUDIOMETRO NOVO" : "OSCILOSCOPIO";
    novoEquipamento(seguinte, [](catalogs::TFrmEquipamento& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    if (depois == "close") {
        // The program closes: what it reported saved stays.
        PrincFixture::TearDown();
    }
    EXPECT_EQ(itens("AUDIOMETRO NOVO"), depois == "retry" ? 1 : 0);
    EXPECT_EQ(le("Equipame"), 1);
    EXPECT_EQ(le("EquipAfe"), 1);
    EXPECT_EQ(itens(seguinte), 1);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_journal"), 0);
    EXPECT_EQ(le("_locks"), 0);
    const QList<QVariantList> linhas = outra->select("SELECT rowid FROM Equipame").rows;
    ASSERT_FALSE(linhas.isEmpty());
    try {
        const qint64 linha = linhas.first().first().toLongLong();
        outra->lockRow("Equipame", linha);
        outra->updateRow("Equipame", linha, {"Modelo"}, {"OUTRA ESTACAO"});
    } catch (const db::EngineError& e) {
        ADD_FAILURE() << "held: " << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disco, DiscoCheioCadastro,
    ::testing::Values(CasoCadastro{"ThenAnotherItem", teste::DiscoCheio::Modo::Limite, "save"},
                      CasoCadastro{"ThenAnotherItemAndTheClose", teste::DiscoCheio::Modo::Limite, "close"},
                      CasoCadastro{"ThenTheSameItemAgain", teste::DiscoCheio::Modo::Limite, "retry"},
                      CasoCadastro{"SmallDiskThenAnotherItemAndTheClose", teste::DiscoCheio::Modo::Pequeno, "close"},
                      CasoCadastro{"SmallDiskThenTheSameItemAgain", teste::DiscoCheio::Modo::Pequeno, "retry"}),
    [](const ::testing::TestParamInfo<CasoCadastro>& info) { return std::string(info.param.nome); });

}  // namespace
