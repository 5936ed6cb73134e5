// A supplier's professional on a full disk. The professional's "&Confirma" writes its row into the supplier's unit
// and commits nothing: a write the disk refuses keeps the dialog open with what was typed, in the disk's words, and
// its "C&ancelar" closes it at one press. What commits is the supplier's: its "&Confirma" refused closes it as
// cancelled, and so does the early save of a new supplier before its first professional. Said once each time; once
// there is room another workstation reads the supplier and its professionals as they were.
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ComDiscoCheio.h"
#include "FornecedoresFixture.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBCheckBox.h"
#include "registers/UEngenh.h"
#include "registers/UForneced.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

struct CasoEngenh {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    const char* acao;  // "edita", "novo": the professional's confirm on a full disk; "fornecedor", "primeiro"
};

void PrintTo(const CasoEngenh& c, std::ostream* os) { *os << c.nome; }

const QString DescarteEngenh = QString::fromUtf8(" As alterações pendentes foram descartadas.");

// The engineering supplier on a disk that fills as each case says.
class EngenhDiscoCheio : public teste::ComDiscoCheio<fornecedores_teste::FornecedorEngenharia, CasoEngenh> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        disco->PreparaServidor(*outra, {"FORNECED", "Engenh", "NroSeq"});
    }
    // Supplier 7 opened with "Editar"; every dialog expected of `passo` opened.
    void edita(const std::function<void(registers::TFrmForneced&)>& passo) {
        FornecedorEngenharia::edita(7, passo);
        EXPECT_EQ(modal.pending(), 0);
    }
    // A new supplier, CNPJ 11.222.333/0001-81; every dialog expected of `passo` opened.
    void novo(const std::function<void(registers::TFrmForneced&)>& passo) {
        FornecedorEngenharia::novo("11222333000181", passo);
        EXPECT_EQ(modal.pending(), 0);
    }
    // What the clerk was told last, in the disk's words (and, for a refused commit, that nothing was kept).
    void dito(bool descartado) {
        ASSERT_FALSE(messages.boxes().isEmpty());
        const QString texto = messages.boxes().last().text;
        if (descartado)
            EXPECT_TRUE(texto.endsWith(DescarteEngenh) && disco->Recusa(texto.chopped(DescarteEngenh.size()))) << texto.toStdString();
        else
            EXPECT_TRUE(disco->Recusa(texto)) << texto.toStdString();
    }
    // A form that should have closed: the clerk confirms what it shows.
    static void fechado(registers::TFrmForneced& f) {
        EXPECT_FALSE(f.isVisible()) << "left open after the refusal";
        EXPECT_EQ(f.ModalResult(), ui::Form::mrCancel);
        if (f.isVisible())
            ui::press(f.BtnOk);
    }
};

TEST_P(EngenhDiscoCheio, NothingIsReportedSavedThatWasNot) {
    const QString acao = GetParam().acao;
    const auto confirma = sessao->ConfirmaTransacao;
    // For the supplier's commits: the disk fills as its unit commits.
    const auto encheNoCommit = [&] {
        sessao->ConfirmaTransacao = [&](db::Connection& c) {
            disco->Enche();
            confirma(c);
        };
    };
    if (acao == "edita" || acao == "novo") {
        edita([&](registers::TFrmForneced& f) {
            modal.expect("FrmEngenh", [&](ui::Form& d) {
                auto& e = static_cast<registers::TFrmEngenh&>(d);
                db::DataSet& p = *e.DtsTabela.DataSet();
                if (p.State() == db::dsBrowse)
                    p.Edit();
                p["Nome"].SetAsString("ANA MARIA");
                disco->Enche();
                if (acao == "novo")
                    messages.expectQuestion(false, u("SUPER, Não foi possível gerar o Nº do registro. Tenta Novamente ?"));
                else
                    messages.expectError();
                ui::press(e.BtnOk);
                if (acao == "edita")
                    dito(false);
                // Kept open with what was typed, never closed as saved.
                EXPECT_TRUE(e.isVisible());
                EXPECT_EQ(p["Nome"].AsString(), "ANA MARIA");
                // One press of "C&ancelar" closes it.
                messages.expectQuestion(true);
                ui::press(e.BtnCancelar);
                EXPECT_FALSE(e.isVisible()) << "a second press needed";
                if (e.isVisible())
                    ui::press(e.BtnCancelar);
            });
            if (acao == "novo")
                ui::press(f.BtnNoEngenh);
            else
                ui::press(f.BtnEdEngenh);
            disco->Libera();
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(sessao->RetornoDialogo, 1);
    } else if (acao == "fornecedor") {
        edita([&](registers::TFrmForneced& f) {
            modal.expect("FrmEngenh", [&](ui::Form& d) {
                auto& e = static_cast<registers::TFrmEngenh&>(d);
                (*e.DtsTabela.DataSet())["Nome"].SetAsString("BRUNO");
                ui::press(e.BtnOk);
            });
            ui::press(f.BtnNoEngenh);
            encheNoCommit();
            messages.expectError();
            ui::press(f.BtnOk);
            dito(true);
            fechado(f);
        });
        EXPECT_EQ(sessao->RetornoDialogo, 2);
    } else {
        novo([&](registers::TFrmForneced& f) {
            sessao->Cadastros().TbForneced["Nome"].SetAsString("SEGURANCA TOTAL");
            f.DBCheckBEng->click();
            encheNoCommit();
            messages.expectError();
            ui::press(f.BtnNoEngenh);
            dito(true);
            fechado(f);
        });
        EXPECT_EQ(sessao->RetornoDialogo, 2);
    }
    sessao->ConfirmaTransacao = confirma;
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    // Room again: any refused unit's undo is made with no one asking; the supplier and its professionals as they
    // were, nothing held.
    disco->Libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
    EXPECT_EQ(le("FORNECED"), 1);
    EXPECT_EQ(le("Engenh"), 1);
    EXPECT_EQ(le("Engenh WHERE CodFor = 7 AND CodEngenh = 1 AND Nome = 'ANA'"), 1);
    nadaPreso("UPDATE Engenh SET Nome = 'OUTRA ESTACAO' WHERE CodFor = 7");
}

INSTANTIATE_TEST_SUITE_P(
    Disco, EngenhDiscoCheio,
    ::testing::Values(CasoEngenh{"AnEditedProfessionalConfirmed", teste::DiscoCheio::Modo::Limite, "edita"},
                      CasoEngenh{"ANewProfessionalConfirmed", teste::DiscoCheio::Modo::Limite, "novo"},
                      CasoEngenh{"TheSupplierConfirmedAfterANewProfessional", teste::DiscoCheio::Modo::Limite, "fornecedor"},
                      CasoEngenh{"ANewSuppliersFirstProfessional", teste::DiscoCheio::Modo::Limite, "primeiro"},
                      CasoEngenh{"SmallDiskAnEditedProfessionalConfirmed", teste::DiscoCheio::Modo::Pequeno, "edita"},
                      CasoEngenh{"SmallDiskANewSuppliersFirstProfessional", teste::DiscoCheio::Modo::Pequeno, "primeiro"}),
    [](const ::testing::TestParamInfo<CasoEngenh>& info) { return std::string(info.param.nome); });

}  // namespace
