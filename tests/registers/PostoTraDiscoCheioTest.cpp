// The workplace form on a full disk. "&Confirma" whose commit the disk refuses (the company's post at the end of
// the save): the clerk is told once that nothing was saved and the form closes as cancelled, never as confirmed
// with nothing saved; another workstation reads the workplace as it was. "C&ancelar" whose undo the disk refuses
// (a responsible added meanwhile): one press closes it, told once; once there is room the undo is made and
// nothing of it stays.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ComDiscoCheio.h"
#include "PostosFixture.h"
#include "common/FaixaDetalhe.h"
#include "common/UConfirm.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/ui/PageControl.h"
#include "registers/UPosResp.h"

namespace {

using common::u;

struct CasoPosto {
    const char* nome;
    teste::DiscoCheio::Modo modo;
    const char* acao;  // "novo", "edita": "&Confirma" refused at its commit; "fecha": the close's commit refused;
                       // "cancela": the undo refused
};

void PrintTo(const CasoPosto& c, std::ostream* os) { *os << c.nome; }

const QString DescartePosto = QString::fromUtf8(" As alterações pendentes foram descartadas.");

class PostoDiscoCheio : public teste::ComDiscoCheio<postos_teste::PostosTrabalho, CasoPosto> {
protected:
    void SetUp() override {
        ComDiscoCheio::SetUp();
        if (IsSkipped())
            return;
        // A saved workplace whose PPRA another firm makes: its responsibles are typed names.
        sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PPRATerceirizado", "DtaPPRA", "TipoDocto"},
                                  {5, 1, "FILIAL", "0", "0", "2026-01-15", "1"});
        disco->PreparaServidor(*outra, {"PostoTra", "PosEngRe", "CLIENTES", "PostoObs"});
    }
    // The one message the clerk saw (after the cancel's question, when asked): the disk's words and that nothing
    // was kept.
    void ditoUmaVez(qsizetype antes, bool perguntou) {
        ASSERT_EQ(messages.boxes().size(), antes + (perguntou ? 2 : 1));
        const QString dito = messages.boxes().last().text;
        EXPECT_TRUE(dito.endsWith(DescartePosto) && disco->Recusa(dito.chopped(DescartePosto.size()))) << dito.toStdString();
    }
};

TEST_P(PostoDiscoCheio, TheFormClosesAsCancelledAfterSayingSoOnce) {
    const QString acao = GetParam().acao;
    const qsizetype caixas = messages.boxes().size();
    const auto confirma = sessao->ConfirmaTransacao;
    // The disk fills as the workplace's unit commits.
    sessao->ConfirmaTransacao = [&](db::Connection& c) {
        disco->Enche();
        confirma(c);
    };
    const auto recusado = [&](registers::TFrmPostoTra& f, QPushButton* botao) {
        const bool cancela = botao == f.BtnCancelar || botao == f.BtnStatus;
        if (cancela)
            messages.expectQuestion(true);
        messages.expectError();
        ui::press(botao);
        ditoUmaVez(caixas, cancela);
        EXPECT_FALSE(f.isVisible()) << "left open after the refusal";
        EXPECT_EQ(f.ModalResult(), ui::Form::mrCancel);
        // A form left open: the clerk confirms what it shows.
        if (f.isVisible())
            ui::press(f.BtnOk);
    };
    if (acao == "novo") {
        novo([&](registers::TFrmPostoTra& f) {
            digita(f, "DBEdNome", "OBRA NOVA");
            recusado(f, f.BtnOk);
        });
    } else if (acao == "edita") {
        edita(1, [&](registers::TFrmPostoTra& f) {
            digita(f, "DBEdNome", " NORTE");
            recusado(f, f.BtnOk);
        });
    } else if (acao == "fecha") {
        sessao->Banco().exec("UPDATE PostoTra SET DtaInicio = '2025-01-01', DtaFinal = '2026-03-01' WHERE CodPosto = 1");
        edita(1, [&](registers::TFrmPostoTra& f) {
            f.PageCPostoTra->SetActivePageIndex(1);
            ASSERT_EQ(f.BtnStatus->text(), "Fechar Posto");
            modal.expect("FrmConfirm", [](ui::Form& form) {
                auto& c = static_cast<common::TFrmConfirm&>(form);
                c.EditUsuario->setText("SUPER");
                c.EditSenha->setText("SENHA");
                ui::press(c.BtnConfirma);
            });
            recusado(f, f.BtnStatus);
        });
    } else {
        edita(1, [&](registers::TFrmPostoTra& f) {
            f.PageCPostoTra->SetActivePageIndex(1);
            modal.expect("FrmPostoResp", [](ui::Form& form) {
                auto& r = static_cast<registers::TFrmPostoResp&>(form);
                db::DataSet& t = *r.DtsTabela.DataSet();
                t["Nome"].SetAsString("JOSE");
                t["DtaInicio"].SetAsDate(QDate(2026, 1, 15));
                ui::press(r.BtnOk);
            });
            ui::press(f.Responsaveis->BtnNovo);
            EXPECT_EQ(f.QryPosEngRe.RecordCount(), 1);
            disco->Enche();
            recusado(f, f.BtnCancelar);
        });
    }
    sessao->ConfirmaTransacao = confirma;
    EXPECT_EQ(sessao->RetornoDialogo, 2) << "reported confirmed with nothing saved";
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // The company row is the company form's: nothing of the workplace's unit keeps it pending.
    if (acao == "novo")
        fechaEmpresa(false, sessao->Cadastros().TbClientes.State());
    else
        fechaEmpresa(false);

    // Room again: the refused unit's undo is made with no one asking; the other workstation reads the workplace as it
    // was, and nothing stays held.
    disco->Libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return le("_tx") == 0; }, 30000));
    EXPECT_EQ(le("PostoTra"), 1);
    EXPECT_EQ(le("PostoTra WHERE CodPosto = 1 AND Nome = 'FILIAL' AND Status = '0'"), 1);
    EXPECT_EQ(le("PosEngRe"), 0);
    nadaPreso("UPDATE PostoTra SET Contato = 'OUTRA ESTACAO' WHERE CodPosto = 1");
    // The clerk opens it again and the same change is kept.
    edita(1, [&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", " NORTE");
        if (acao == "fecha")
            messages.expectQuestion(true, u("SUPER, foi informada a Data Final do Fechamento do Posto de Trabalho, porem "
                                            "não foi confirmado o fechamento do mesmo. Deseja realmente prosseguir?"));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(le("PostoTra WHERE CodPosto = 1 AND Nome = 'FILIAL NORTE'"), 1);
    fechaEmpresa(true);
    EXPECT_EQ(le("_tx"), 0);
    EXPECT_EQ(le("_locks"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Disco, PostoDiscoCheio,
    ::testing::Values(CasoPosto{"ANewWorkplaceConfirmed", teste::DiscoCheio::Modo::Limite, "novo"},
                      CasoPosto{"AnEditedWorkplaceConfirmed", teste::DiscoCheio::Modo::Limite, "edita"},
                      CasoPosto{"AResponsibleAddedThenCancelled", teste::DiscoCheio::Modo::Limite, "cancela"},
                      CasoPosto{"AWorkplaceClosed", teste::DiscoCheio::Modo::Limite, "fecha"},
                      CasoPosto{"SmallDiskAnEditedWorkplaceConfirmed", teste::DiscoCheio::Modo::Pequeno, "edita"},
                      CasoPosto{"SmallDiskAResponsibleAddedThenCancelled", teste::DiscoCheio::Modo::Pequeno, "cancela"}),
    [](const ::testing::TestParamInfo<CasoPosto>& info) { return std::string(info.param.nome); });

}  // namespace
