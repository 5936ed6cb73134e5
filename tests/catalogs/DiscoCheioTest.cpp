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
#include "ComDiscoCheio.h"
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
    const char* depois;  // "save" another item, "close" after saving one, "retry" the same item; "new", "edit"
};

void PrintTo(const CasoCadastro& c, std::ostream* os) { *os << c.nome; }

class DiscoCheioCadastro : public teste::ComDiscoCheio<PrincFixture, CasoCadastro> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        catalogs::RegistraFormularios(sessao->Fabricas());
        disco->PreparaServidor(*outra, {"Equipame", "EquipAfe"});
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
    int itens(const QString& nome) {
        return le(QStringLiteral("Equipame e JOIN EquipAfe a ON a.CodEquipamento = e.CodEquipamento WHERE e.Descricao = '%1'")
                      .arg(nome));
    }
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

// After a refused save the form closes as cancelled: it never stays open on another record (a new item's
// neighbour, or the edited item as it was) for "&Confirma" to close as confirmed with nothing saved. Another
// workstation reads the item as it was; once there is room the clerk opens the form again and the save is kept.
class FormularioDiscoCheio : public DiscoCheioCadastro {
protected:
    // "&Alterar" on BALANCA: its name typed over, then `confirma`.
    void editaBalanca(const QString& nome, const std::function<void(catalogs::TFrmEquipamento&)>& confirma) {
        db::Table& t = sessao->Catalogos().TbEquipame;
        t.Refresh();
        ASSERT_TRUE(t.Locate("CodEquipamento", {balanca}));
        modal.expect("FrmEquipamento", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmEquipamento&>(form);
            auto* descricao = f.findChild<QLineEdit*>("DBEdDescricao");
            descricao->setFocus();
            descricao->selectAll();
            QTest::keyClicks(descricao, nome);
            confirma(f);
        });
        common::CadastroAcao(*sessao, 12, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    int balanca = 0;
};

TEST_P(FormularioDiscoCheio, ARefusedSaveClosesTheFormAsCancelled) {
    const bool novo = QString(GetParam().depois) == "new";
    novoEquipamento("BALANCA", [](catalogs::TFrmEquipamento& f) { ui::press(f.BtnOk); });
    balanca = sessao->Catalogos().TbEquipame["CodEquipamento"].AsInteger();
    const qsizetype caixas = messages.boxes().size();
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the item's unit commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    const auto recusado = [&](catalogs::TFrmEquipamento& f) {
        messages.expectError();
        ui::press(f.BtnOk);
        ASSERT_EQ(messages.boxes().size(), caixas + 1);
        const QString dito = messages.boxes().last().text;
        const QString descarte = QString::fromUtf8(" As alterações pendentes foram descartadas.");
        EXPECT_TRUE(dito.endsWith(descarte) && disco->Recusa(dito.chopped(descarte.size()))) << dito.toStdString();
        const QString mostrado = f.findChild<QLineEdit*>("DBEdDescricao")->text();
        EXPECT_FALSE(f.isVisible()) << "left open on \"" << mostrado.toStdString() << "\"";
        EXPECT_EQ(f.ModalResult(), ui::Form::mrCancel);
        // A form left open: the clerk confirms what it shows.
        if (f.isVisible())
            ui::press(f.BtnOk);
    };
    if (novo)
        novoEquipamento("AUDIOMETRO NOVO", recusado);
    else
        editaBalanca("BALANCA DE PRECISAO", recusado);
    sessao->ConfirmaTransacao = confirma;
    EXPECT_EQ(sessao->RetornoDialogo, 2) << "reported confirmed with nothing saved";
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    // Room again: the refused unit's undo is made with no one asking, and another workstation reads the item as
    // it was, free.
    disco->Libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
    EXPECT_EQ(le("Equipame"), 1);
    EXPECT_EQ(itens("BALANCA"), 1);
    EXPECT_EQ(le("EquipAfe"), 1);
    EXPECT_EQ(le("_locks"), 0);
    // The clerk opens the form again and the same save is kept.
    if (novo)
        novoEquipamento("AUDIOMETRO NOVO", [](catalogs::TFrmEquipamento& f) { ui::press(f.BtnOk); });
    else
        editaBalanca("BALANCA DE PRECISAO", [](catalogs::TFrmEquipamento& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(messages.boxes().size(), caixas + 1);
    EXPECT_EQ(le("Equipame"), novo ? 2 : 1);
    EXPECT_EQ(itens(novo ? "AUDIOMETRO NOVO" : "BALANCA DE PRECISAO"), 1);
    EXPECT_EQ(itens("BALANCA"), novo ? 1 : 0);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_journal"), 0);
    EXPECT_EQ(le("_locks"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disco, FormularioDiscoCheio,
    ::testing::Values(CasoCadastro{"ANewItemBesideAnother", teste::DiscoCheio::Modo::Limite, "new"},
                      CasoCadastro{"AnEditedItem", teste::DiscoCheio::Modo::Limite, "edit"},
                      CasoCadastro{"SmallDiskANewItemBesideAnother", teste::DiscoCheio::Modo::Pequeno, "new"}),
    [](const ::testing::TestParamInfo<CasoCadastro>& info) { return std::string(info.param.nome); });

}  // namespace
