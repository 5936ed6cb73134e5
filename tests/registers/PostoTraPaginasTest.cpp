// The workplace form's "Outros laudos" and "Relatórios" pages and the delivery receipts of "Complemento", over a
// stored workplace: the reports saved and undone with the workplace, each document's refusals, the PPRA's
// signatures as the open form offers them.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <QAbstractItemView>

#include <gtest/gtest.h>

#include "PedidosPorNome.h"
#include "PostosFixture.h"
#include "common/FaixaDetalhe.h"
#include "common/ControlesBusca.h"
#include "common/PostoAberto.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliLaudo.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;
using postos_teste::PostosTrabalho;

class PaginasPosto : public PostosTrabalho {
protected:
    void SetUp() override {
        PostosTrabalho::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1 WHERE CodCli = 5");
        sessao->Cadastros().TbClientes.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {5}));
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PlanejOcup", "TipoDocto"},
                    {5, 1, "FILIAL", "0", "0", "1"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-40, "LAUDO DE RUIDO", 250.0, "1"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-41, "ERGONOMIA", 90.0, "1"});
        // The company's own report and another workplace's: not on this workplace's page.
        laudo(0, -40, QDate(2025, 1, 1));
        laudo(2, -40, QDate(2025, 1, 1));
        pedidos.Relatorios(sessao->Fabricas(),
                           {"TQRListFormFunciona", "TQRListFrmPPRA", "TQRListFrmReconhPPRA", "TQRListFrmAcoesMet",
                            "TQRListFrmPCMSO2", "TQRListFrmPCMSO", "GeraDocPPRA", "TQRListFormProtocPPRA"});
    }
    PedidosPorNome pedidos;
    void laudo(int posto, int servico, const QVariant& data) {
        sessao->Banco().insertRow("CliLaudo", {"CodCli", "CodPosto", "CodExame", "DtaLaudo", "Status"},
                                  {5, posto, servico, data, "0"});
    }
    // The service search typed down to `texto` and confirmed.
    void escolhe(const char* texto) {
        modal.expect("FrmSearch", [=](ui::Form& f) {
            auto& s = static_cast<common::TFrmSearch&>(f);
            EXPECT_EQ(s.Caption(), u("Vesk - Pesquisa - Laudos e Serviços"));
            s.SearchEdit->setFocus();
            QTest::keyClicks(s.SearchEdit, texto);
            QTest::keyClick(s.SearchEdit, Qt::Key_Return);
        });
    }
    static void relatorio(registers::TFrmPostoTra& f, int indice) {
        f.PageCPostoTra->SetActivePageIndex(3);
        f.Relatorios.ComboBRelatorio->setCurrentIndex(indice);
    }
};

// Reports added and deleted on page 2 are kept by "&Confirma" and undone by "C&ancelar", with the workplace.
TEST_F(PaginasPosto, ReportsAreSavedAndUndoneWithTheWorkplace) {
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "confirmed" : "cancelled");
        sessao->Banco().exec("DELETE FROM CliLaudo WHERE CodPosto = 1");
        sessao->Banco().exec("UPDATE CliLaudo SET Status = '0'");
        laudo(1, -41, QDate(2025, 3, 1));
        edita(1, [&](registers::TFrmPostoTra& f) {
            f.PageCPostoTra->SetActivePageIndex(2);
            EXPECT_EQ(f.TbCliLaudo.RecordCount(), 1);
            EXPECT_EQ(f.TbCliLaudo["DscLaudo"].AsString(), "ERGONOMIA");
            EXPECT_TRUE(f.OutrosLaudos->BtnExcluir->isEnabled());
            // The workplace is only shown: nothing to save first.
            escolhe("LAUDO");
            modal.expect("FrmCliLaudo", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliLaudo&>(d).BtnOk); });
            ui::press(f.OutrosLaudos->BtnNovo);
            EXPECT_EQ(modal.pending(), 0);
            EXPECT_EQ(f.TbCliLaudo.RecordCount(), 2);
            ASSERT_TRUE(f.TbCliLaudo.Locate("CodExame", {-41}));
            // The workplace is being edited now: "E&xcluir" saves it first, which keeps the new report.
            messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o "
                                            "momento. Deseja realmente prosseguir ?"));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
            ui::press(f.OutrosLaudos->BtnExcluir);
            EXPECT_EQ(f.TbCliLaudo.RecordCount(), 1);
            EXPECT_EQ(f.TbCliLaudo["DscLaudo"].AsString(), "LAUDO DE RUIDO");
            if (!confirma)
                messages.expectQuestion(true);  // the workplace is in edit again: the cancel asks
            ui::press(confirma ? f.BtnOk : f.BtnCancelar);
        });
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 1 AND CodExame = -40"), 1);
        EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 1 AND CodExame = -41"), confirma ? 0 : 1);
        // The new report of the service ended the renewal of the company's earlier ones.
        EXPECT_EQ(linhas("CliLaudo WHERE CodPosto IN (0, 2) AND Status = '1'"), 2);
        fechaEmpresa(confirma);
    }
}

// What page 2 does after nothing was saved goes with "C&ancelar": a deleted report comes back, a new one is gone.
TEST_F(PaginasPosto, ACancelUndoesThePagesUnsavedWork) {
    laudo(1, -41, QDate(2025, 3, 1));
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(2);
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.OutrosLaudos->BtnExcluir);
        EXPECT_EQ(f.TbCliLaudo.RecordCount(), 0);
        EXPECT_EQ(sessao->Cadastros().TbPostoTra.State(), db::dsEdit);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 1 AND CodExame = -41"), 1);
    // And after a save step: the report the dialog wrote afterwards is undone, the saved workplace kept.
    edita(1, [&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", " NORTE");
        f.PageCPostoTra->SetActivePageIndex(2);
        messages.expectQuestion(true);
        escolhe("LAUDO");
        modal.expect("FrmCliLaudo", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliLaudo&>(d).BtnOk); });
        ui::press(f.OutrosLaudos->BtnNovo);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 1 AND Nome = 'FILIAL NORTE'"), 1);
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 1 AND CodExame = -40"), 0);
    EXPECT_EQ(linhas("CliLaudo WHERE Status = '1'"), 0);
    fechaEmpresa(false);
}

// A new workplace gets its number when page 2's "&Novo" saves it, and its report is filed under that number.
TEST_F(PaginasPosto, ANewWorkplacesReportTakesItsNumber) {
    novo([&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", "FILIAL SUL");
        f.PageCPostoTra->SetActivePageIndex(2);
        EXPECT_FALSE(f.OutrosLaudos->BtnEditar->isEnabled());
        messages.expectQuestion(true);
        escolhe("ERGO");
        modal.expect("FrmCliLaudo", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliLaudo&>(d).BtnOk); });
        ui::press(f.OutrosLaudos->BtnNovo);
        EXPECT_TRUE(f.Numerado());
        EXPECT_EQ(f.TbCliLaudo.RecordCount(), 1);
        EXPECT_TRUE(f.OutrosLaudos->BtnEditar->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 21"), 1);
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 21 AND CodExame = -41"), 1);
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto < 0"), 0);
    fechaEmpresa(true);
}

// Each document's own checks, on "&Visualizar" and "&Imprimir" alike; past them the document is asked for by name.
TEST_F(PaginasPosto, EachDocumentsRefusals) {
    struct Caso {
        const char* nome;
        int item;
        const char* postoSql;    // the workplace's dates
        const char* modeloPPRA;  // the provider's layouts
        const char* mensagem;    // after "SUPER, "; null: the document asked for
        const char* relatorio = nullptr;
    };
    const char* semDatas = "UPDATE PostoTra SET DtaPPRA = NULL, DtaValPPRA = NULL, DtaPCMSO = NULL, DtaValPCMSO = NULL";
    const char* comDatas = "UPDATE PostoTra SET DtaPPRA = '2025-01-01', DtaValPPRA = '2025-12-31', "
                           "DtaPCMSO = '2025-01-01', DtaValPCMSO = '2025-12-31'";
    const char* soInicio = "UPDATE PostoTra SET DtaPPRA = '2025-01-01', DtaValPPRA = NULL, DtaPCMSO = '2025-01-01', "
                           "DtaValPCMSO = NULL";
    const char* ppraSemDatas = "é obrigatório o preenchimento da Data Inicial e Final do PPRA.";
    const char* pcmsoSemDatas = "é obrigatório o preenchimento da Data Inicial e Final do PCMSO.";
    const Caso casos[] = {
        {"employees list needs nothing", 0, semDatas, "0", nullptr, "TQRListFormFunciona"},
        {"PPRA annex I needs nothing", 2, semDatas, "0", nullptr, "TQRListFrmReconhPPRA"},
        {"PPRA annex II needs nothing", 3, semDatas, "0", nullptr, "TQRListFrmAcoesMet"},
        {"PCMSO annex needs nothing", 5, semDatas, "0", nullptr, "TQRListFrmPCMSO"},
        {"PPRA without dates", 1, semDatas, "0", ppraSemDatas},
        {"PPRA without validity", 1, soInicio, "0", ppraSemDatas},
        {"PPRA standard layout", 1, comDatas, "0", nullptr, "TQRListFrmPPRA"},
        {"PPRA word-processor layout", 1, comDatas, "2", nullptr, "GeraDocPPRA"},
        {"PPRA customised layout is told", 1, comDatas, "1",
         "operação abortada. O modelo personalizado do PPRA não está disponível."},
        {"PCMSO without dates", 4, semDatas, "0", pcmsoSemDatas},
        {"PCMSO without validity", 4, soInicio, "0", pcmsoSemDatas},
        {"PCMSO standard layout", 4, comDatas, "0", nullptr, "TQRListFrmPCMSO2"},
        {"PCMSO customised layout is told", 4, comDatas, "1",
         "operação abortada. O modelo personalizado do PCMSO não está disponível."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec(c.postoSql);
        sessao->Banco().exec("UPDATE PRESTADO SET TipoPPRA = ?, TipoPCMSO = ?", {c.modeloPPRA, c.modeloPPRA});
        edita(1, [&](registers::TFrmPostoTra& f) {
            relatorio(f, c.item);
            for (QPushButton* b : {f.Relatorios.BtnVisRel, f.Relatorios.BtnImprRel}) {
                pedidos.Limpa();
                if (c.mensagem)
                    messages.expectInfo(u("SUPER, ") + u(c.mensagem));
                ui::press(b);
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_EQ(pedidos.Nomes(), c.relatorio ? QStringList{c.relatorio} : QStringList{});
            }
            ui::press(f.BtnOk);
        });
        fechaEmpresa(true);
    }
}

// The "Relatório" list drops below the box, on the current entry, as the company form's does.
TEST_F(PaginasPosto, TheReportListDropsBelowOnTheCurrentEntry) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        auto& r = f.Relatorios;
        f.PageCPostoTra->SetActivePageIndex(3);
        r.ComboBRelatorio->setCurrentIndex(4);
        r.ComboBRelatorio->showPopup();
        const QWidget* lista = r.ComboBRelatorio->view()->window();
        ASSERT_TRUE(lista->isVisible());
        EXPECT_FALSE(lista->geometry().contains(r.ComboBRelatorio->mapToGlobal(r.ComboBRelatorio->rect().center())));
        EXPECT_EQ(r.ComboBRelatorio->view()->currentIndex().row(), 4);
        r.ComboBRelatorio->hidePopup();
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
}

// Page 3 opens on the employees list; the signature boxes show only for the PPRA, the engineer and the
// coordinating doctor exclude each other, and the open form offers the choice to the documents.
TEST_F(PaginasPosto, TheSignatureOptionsAreTheOpenWorkplacesOwn) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        auto& r = f.Relatorios;
        f.PageCPostoTra->SetActivePageIndex(3);
        EXPECT_EQ(r.ComboBRelatorio->currentIndex(), 0);
        EXPECT_EQ(r.ComboBRelatorio->count(), 6);
        EXPECT_EQ(r.ComboBRelatorio->currentText(), u("Listagem de Funcionários - Posto de Trabalho"));
        EXPECT_FALSE(r.PanelAssinatura->isVisibleTo(&f));
        r.ComboBRelatorio->setCurrentIndex(1);
        EXPECT_TRUE(r.PanelAssinatura->isVisibleTo(&f));
        auto* aberto = sessao->Formularios().as<common::PostoTrabalhoAberto>("FrmPostoTra");
        ASSERT_TRUE(aberto);
        EXPECT_EQ(aberto->CodPostoAtual(), 1);
        struct Passo {
            QCheckBox* caixa;
            bool engenheiro, tecnico1, medico, engenheiroHabilitado, medicoHabilitado;
        };
        const Passo passos[] = {
            {nullptr, true, true, false, true, false},            // as the page opens
            {r.CheckBTec1PPRA, true, false, false, true, false},  // a technician out
            {r.CheckBEngenhPPRA, false, false, false, true, true},
            {r.CheckBCliMedRe, false, false, true, false, true},
            {r.CheckBCliMedRe, false, false, false, true, true},
        };
        for (const Passo& p : passos) {
            if (p.caixa)
                p.caixa->click();
            const common::AssinaturasPPRA a = aberto->Assinaturas();
            EXPECT_EQ(a.Engenheiro, p.engenheiro);
            EXPECT_EQ(a.Tecnico1, p.tecnico1);
            EXPECT_TRUE(a.Tecnico2);
            EXPECT_EQ(a.MedicoCoordenador, p.medico);
            EXPECT_EQ(r.CheckBEngenhPPRA->isEnabled(), p.engenheiroHabilitado);
            EXPECT_EQ(r.CheckBCliMedRe->isEnabled(), p.medicoHabilitado);
        }
        // Leaving the page and coming back keeps the choice; the menu starts again on the list.
        r.CheckBCliMedRe->click();
        f.PageCPostoTra->SetActivePageIndex(0);
        f.PageCPostoTra->SetActivePageIndex(3);
        EXPECT_EQ(r.ComboBRelatorio->currentIndex(), 0);
        EXPECT_TRUE(aberto->Assinaturas().MedicoCoordenador);
        EXPECT_FALSE(aberto->Assinaturas().Engenheiro);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
}

// The delivery receipts of "Complemento": available once the programme's date is set, they need the delivery
// date, then ask for the receipt by name.
TEST_F(PaginasPosto, TheDeliveryReceiptsNeedTheDeliveryDate) {
    struct Caso {
        const char* nome;
        bool pcmso;
        const char* sql;
        bool habilitado;
        const char* mensagem;  // after "SUPER, "; null: the receipt asked for
    };
    const Caso casos[] = {
        {"PPRA without its date", false, "UPDATE PostoTra SET DtaPPRA = NULL, DtaEntPPRA = NULL", false, nullptr},
        {"PPRA not delivered", false, "UPDATE PostoTra SET DtaPPRA = '2025-01-01', DtaEntPPRA = NULL", true,
         "é necessário informar a Data da Entrega."},
        {"PPRA delivered", false, "UPDATE PostoTra SET DtaPPRA = '2025-01-01', DtaEntPPRA = '2025-01-10'", true, nullptr},
        {"PCMSO not delivered", true, "UPDATE PostoTra SET DtaPCMSO = '2025-01-01', DtaEntPCMSO = NULL", true,
         "é necessário informar a Data da Entrega."},
        {"PCMSO delivered", true, "UPDATE PostoTra SET DtaPCMSO = '2025-01-01', DtaEntPCMSO = '2025-01-10'", true,
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec(c.sql);
        edita(1, [&](registers::TFrmPostoTra& f) {
            f.PageCPostoTra->SetActivePageIndex(1);
            auto* link = qobject_cast<ui::LinkLabel*>((c.pcmso ? f.PCMSO : f.PPRA).LbImprProtoc);
            ASSERT_TRUE(link);
            EXPECT_EQ(link->isEnabled(), c.habilitado);
            if (c.habilitado) {
                pedidos.Limpa();
                if (c.mensagem)
                    messages.expectInfo(u("SUPER, ") + u(c.mensagem));
                QTest::mouseClick(link, Qt::LeftButton);
                EXPECT_EQ(messages.pending(), 0);
                EXPECT_EQ(pedidos.Nomes(), c.mensagem ? QStringList{} : QStringList{"TQRListFormProtocPPRA"});
            }
            ui::press(f.BtnOk);
        });
        fechaEmpresa(true);
    }
}

}  // namespace
