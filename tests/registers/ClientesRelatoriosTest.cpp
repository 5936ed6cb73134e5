// The company form's reports page: which controls each entry shows, the PPRA signatures, and each entry's
// refusals before its report.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "PedidosPorNome.h"
#include "common/UCalend.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

// Fixture for the reports page, using company 7 (status "2", provider 1, a CNPJ document) with an
// empty CliAdAdm row, so no PPRA or PCMSO dates are set until a test writes them.
class ClientesRelatorios : public Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        // Registers each report entry's name, and FrmConvoca, with `pedidos` through the session
        // factories. A press of a report button is then recorded by name and can be read back with
        // Nomes().
        sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                                  {7, "BETA", "2", 1, "1", "11222333000181"});
        sessao->Banco().insertRow("CliAdAdm", {"CodCli"}, {7});
        for (const auto& e : registers::TFrmClientes::EntradasRelatorio())
            pedidos.Relatorio(sessao->Fabricas(), e.relatorio);
        pedidos.Formulario(sessao->Fabricas(), QStringLiteral("FrmConvoca"));
    }
    // What the entry at `indice` asks for by name: the convocation window or its report.
    static QStringList pedido(int indice) {
        if (indice == 14 || indice == 15)
            return {QStringLiteral("FrmConvoca")};
        return {registers::TFrmClientes::EntradasRelatorio().at(indice).relatorio};
    }
    PedidosPorNome pedidos;
    // Runs the optional SQL in `depois` before TbClientes opens, so the form reads the changed
    // row. The FrmClientes expectation must be registered before CadastroAcao shows the form. It
    // puts the form on page 8, runs `passo` and presses BtnOk. A failed Locate returns from this
    // helper before the form opens.
    void relatorios(const std::function<void(registers::TFrmClientes&)>& passo, const QString& depois = {}) {
        if (!depois.isEmpty())
            sessao->Banco().exec(depois);
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(8);
            passo(f);
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
    }
    // AjustaRelatorio is called after the index is set, because it adjusts the controls to the
    // entry now current.
    static void escolhe(registers::TFrmClientes& f, int indice) {
        f.ComboBRelatorio->setCurrentIndex(indice);
        f.AjustaRelatorio();
    }
};

TEST_F(ClientesRelatorios, EachEntryShowsItsControls) {
    struct Caso {
        int indice;
        bool convoca, ordem, fichas, assinaturas;
        const char* botao;
    };
    // Each row gives the entry and its expected state. Only 14 and 15 enable BtnConvoca, and they
    // disable the view and print buttons. Only 15 labels it "Relatório Anual". 16 and 20 show the
    // copies and exam-kind controls, and 8 shows the signatures panel.
    const Caso casos[] = {
        {0, false, true, false, false, "Convocar"},   {2, false, true, false, false, "Convocar"},
        {3, false, false, false, false, "Convocar"},  {8, false, false, false, true, "Convocar"},
        {14, true, false, false, false, "Convocar"},  {15, true, false, false, false, "Relatório Anual"},
        {16, false, false, true, false, "Convocar"},  {20, false, false, true, false, "Convocar"},
        {21, false, false, false, false, "Convocar"},
    };
    relatorios([&](registers::TFrmClientes& f) {
        QWidget* pagina = f.PageCCliente->Page(8);
        // The list holds 22 entries and opens on the first.
        EXPECT_EQ(f.ComboBRelatorio->count(), 22);
        EXPECT_EQ(f.ComboBRelatorio->currentIndex(), 0);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.indice);
            // A start date is typed before each choice, so the next check proves that choosing an
            // entry clears it.
            f.MaskEdDtaIni->SetText("01/01/2026");
            escolhe(f, c.indice);
            EXPECT_TRUE(f.MaskEdDtaIni->Empty());
            EXPECT_EQ(f.BtnConvoca->isEnabled(), c.convoca);
            EXPECT_EQ(f.BtnVisRel->isEnabled(), !c.convoca);
            EXPECT_EQ(f.BtnImprRel->isEnabled(), !c.convoca);
            EXPECT_EQ(f.BtnConvoca->text(), u(c.botao));
            // isVisibleTo(pagina) judges visibility relative to page 8, so it does not depend on
            // whether that page is on screen.
            EXPECT_EQ(f.ComboBOrdem->isVisibleTo(pagina), c.ordem);
            // The order box stays on "Nome" whichever entry is chosen.
            EXPECT_EQ(f.ComboBOrdem->currentText(), "Nome");
            EXPECT_EQ(f.MaskEdNroCopias->isVisibleTo(pagina), c.fichas);
            EXPECT_EQ(f.ComboBExVovezedezir->isVisibleTo(pagina), c.fichas);
            EXPECT_EQ(f.PanelAssinatura->isVisibleTo(pagina), c.assinaturas);
        }
        // These defaults still hold after every listed entry has been chosen in turn.
        EXPECT_EQ(f.ComboBExVovezedezir->currentText(), u("Periódico"));
        EXPECT_EQ(f.CondicaoExame, "Perexamp.Periodico   = 'S'");
        EXPECT_EQ(f.MaskEdNroCopias->text(), "2");
    });
}

// The engineer and the coordinating doctor exclude each other on the PPRA.
TEST_F(ClientesRelatorios, EngineerAndCoordinatingDoctorExcludeEachOther) {
    relatorios([&](registers::TFrmClientes& f) {
        // Entry 8 is the PPRA. It starts with the engineer checked, which disables the doctor box.
        // Each click re-enables the box the other one disabled.
        escolhe(f, 8);
        EXPECT_TRUE(f.CheckBEngenhPPRA->isChecked());
        EXPECT_FALSE(f.CheckBCliMedRe->isEnabled());
        f.CheckBEngenhPPRA->click();
        EXPECT_TRUE(f.CheckBCliMedRe->isEnabled());
        f.CheckBCliMedRe->click();
        EXPECT_FALSE(f.CheckBEngenhPPRA->isEnabled());
        f.CheckBCliMedRe->click();
        EXPECT_TRUE(f.CheckBEngenhPPRA->isEnabled());
    });
}

TEST_F(ClientesRelatorios, EachEntryRefusesWhatItCannotPrint) {
    struct Caso {
        int indice;
        const char* inicio;
        const char* fim;
        const char* mensagem;  // after "SUPER, "; null: the entry's report or window asked for
    };
    // Entry 0 needs both dates, even when the start date is given. Entry 15 with a valid period
    // still stops on the CNAE, since company 7 has none. Entries 8 and 12 stop because CliAdAdm
    // holds no PPRA or PCMSO dates. Entry 2 goes on with no dates.
    const Caso casos[] = {
        {0, "", "", "é obrigatório o preenchimento do Dia do Vencimento."},
        {0, "01/03/2026", "", "é obrigatório o preenchimento do Dia do Vencimento."},
        {0, "01/03/2026", "31/03/2026", nullptr},
        {4, "", "31/03/2026", "operação abortada. É necessário informar a data inicial."},
        {5, "01/03/2026", "", "operação abortada. É necessário informar a data final."},
        {6, "01/04/2026", "31/03/2026", "operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"},
        {6, "01/03/2026", "31/03/2026", nullptr},
        {14, "01/04/2026", "31/03/2026", "operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"},
        {15, "", "", "operação abortada. É necessário informar a data inicial."},
        {15, "01/01/2025", "31/12/2025", "operação abortada. CNAE não encontrado."},
        {8, "", "", "é obrigatório o preenchimento da Data Inicial e Final do PPRA."},
        {12, "", "", "é obrigatório o preenchimento da Data Inicial e Final do PCMSO."},
        {2, "", "", nullptr},
    };
    relatorios([&](registers::TFrmClientes& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.indice);
            // The entry is chosen before the dates are typed, because choosing clears the start
            // date.
            escolhe(f, c.indice);
            f.MaskEdDtaIni->SetText(c.inicio);
            f.MaskEdDtaFin->SetText(c.fim);
            // Clearing the recorder first means Nomes() reflects only this press.
            pedidos.Limpa();
            // When no message is expected, entries 14 and 15 open FrmConvoca, which is expected
            // and then cancelled through Desiste.
            if (c.mensagem)
                messages.expectInfo("SUPER, " + u(c.mensagem));
            else if (c.indice == 14 || c.indice == 15)
                modal.expect("FrmConvoca", PedidosPorNome::Desiste);
            // Entries 14 and 15 are started with BtnConvoca, since their view button is disabled.
            ui::press(c.indice == 14 || c.indice == 15 ? f.BtnConvoca : f.BtnVisRel);
            EXPECT_EQ(messages.pending(), 0);
            // A refusal asks for nothing by name.
            EXPECT_EQ(pedidos.Nomes(), c.mensagem ? QStringList{} : pedido(c.indice));
        }
    });
}

// With both dates of the document the PPRA and the PCMSO go on to their reports.
TEST_F(ClientesRelatorios, PPRAAndPCMSOWithTheirDatesGoOn) {
    relatorios([&](registers::TFrmClientes& f) {
        for (int i : {8, 12}) {
            escolhe(f, i);
            pedidos.Limpa();
            ui::press(f.BtnImprRel);
            EXPECT_EQ(pedidos.Nomes(), pedido(i));
            ASSERT_EQ(pedidos.Opcoes().size(), 1u);
            // The single recorded option carries the entry index as its Variante, so 8 for the
            // PPRA and 12 for the PCMSO.
            EXPECT_EQ(pedidos.Opcoes().front().Variante, i);
        }
    }, "UPDATE CliAdAdm SET DtaPPRA = '2026-01-01', DtaValPPRA = '2027-01-01', DtaPCMSO = '2026-01-01', "
       "DtaValPCMSO = '2027-01-01'");
}

}  // namespace

namespace {

// A provider with a customised PPRA or PCMSO layout gets a message rather than nothing at all.
TEST_F(ClientesRelatorios, ACustomisedLayoutIsToldNotSilent) {
    // Marks every provider row's PPRA and PCMSO as the customised kind.
    sessao->Banco().exec("UPDATE PRESTADO SET TipoPPRA = '1', TipoPCMSO = '1'");
    relatorios([&](registers::TFrmClientes& f) {
        for (const char* documento : {"PPRA", "PCMSO"}) {
            // Maps the document to its entry: PPRA to 8 and PCMSO to 12.
            escolhe(f, QString(documento) == "PPRA" ? 8 : 12);
            messages.expectInfo(u("SUPER, operação abortada. O modelo personalizado do ") + documento +
                                u(" não está disponível."));
            ui::press(f.BtnVisRel);
            EXPECT_EQ(messages.pending(), 0);
        }
    }, "UPDATE CliAdAdm SET DtaPPRA = '2026-01-01', DtaValPPRA = '2027-01-01', DtaPCMSO = '2026-01-01', "
       "DtaValPCMSO = '2027-01-01'");
}

}  // namespace

namespace {

// The annual report counts the employees admitted by the period's end and not dismissed before its start,
// those dismissed after it included; at or below its risk grade's minimum the user is asked.
TEST_F(ClientesRelatorios, TheAnnualReportCountsAgainstTheRiskGradesMinimum) {
    auto& b = sessao->Banco();
    // Gives every CNAE row grade 3 and sets company 7's CNAE to 86305, so the CNAE lookup that
    // stopped entry 15 earlier now succeeds.
    b.exec("UPDATE CNAE SET GrauRisco = '3'");
    b.exec("UPDATE CLIENTES SET CodCNAE = '86305'");
    const QStringList campos{"CodCli", "CodFunc", "Nome", "Status", "Vinculo", "DtaAdm", "DtaDem"};
    // With the period 2025, employees 1 and 2 count. Employee 2 was dismissed only in 2026.
    // Employee 3 left before 2025, 4 was admitted after it, and 5 has Vinculo "1", so none of them
    // count. The count is 2: a minimum of 1 asks nothing, while a minimum of 2 asks.
    b.insertRow("FUNCIONA", campos, {7, 1, "ATIVO", "0", "0", "2024-01-10", QVariant()});
    b.insertRow("FUNCIONA", campos, {7, 2, "SAIU DEPOIS", "1", "0", "2024-01-10", "2026-02-01"});
    b.insertRow("FUNCIONA", campos, {7, 3, "SAIU ANTES", "1", "0", "2023-01-10", "2024-06-01"});
    b.insertRow("FUNCIONA", campos, {7, 4, "ENTROU DEPOIS", "0", "0", "2026-01-10", QVariant()});
    b.insertRow("FUNCIONA", campos, {7, 5, "OUTRO VINCULO", "0", "1", "2024-01-10", QVariant()});
    const QString pergunta = u("SUPER, Informamos que esta empresa não tem necessidade de gerar o relatório anual "
                               "devido a quantidade de funcionários dela ser inferior a quantidade mínima exigida pelo "
                               "seu Grau de Risco.Deseja realmente prosseguir?");
    struct Caso {
        int minimo;
        bool pergunta, sim;
    };
    // Each case gives the minimum, whether the question is expected and its answer. With minimum 0
    // the count is above it, so there is no question.
    const Caso casos[] = {{1, false, false}, {2, true, false}, {2, true, true}, {0, false, false}};
    relatorios([&](registers::TFrmClientes& f) {
        escolhe(f, 15);
        // Without a Parriemp row for grade 3, the press stops with the parameter message.
        sessao->Banco().exec("DELETE FROM Parriemp");  // a grade without its row
        messages.expectInfo(u("SUPER, operação abortada. Parâmentro de Grau de Risco não encontrado."));
        f.MaskEdDtaIni->SetText("01/01/2025");
        f.MaskEdDtaFin->SetText("31/12/2025");
        ui::press(f.BtnConvoca);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.minimo);
            // Each case replaces the only Parriemp row, so grade 3 has exactly one minimum.
            b.exec("DELETE FROM Parriemp");
            b.insertRow("Parriemp", {"GrauRisco", "QtdeMinFuncRelAnual"}, {"3", c.minimo});
            if (c.pergunta)
                messages.expectQuestion(c.sim, pergunta);
            if (!c.pergunta || c.sim)
                modal.expect("FrmConvoca", [](ui::Form& janela) {
                    EXPECT_EQ(janela.Caption(), u("Vesk - Geração do Relatório Anual"));
                    PedidosPorNome::Desiste(janela);
                });
            ui::press(f.BtnConvoca);
            EXPECT_EQ(messages.pending(), 0);
        }
    });
}

}  // namespace

namespace {

// "Calend" opens on the date typed (today when none) with the edge's caption and writes the choice back.
TEST_F(ClientesRelatorios, ThePeriodCalendarsWriteTheChosenDate) {
    relatorios([&](registers::TFrmClientes& f) {
        // Entry 4 uses both period dates. With the start date empty, its calendar opens titled
        // with the " Inicial" suffix.
        escolhe(f, 4);
        modal.expect("FrmCalend", [&](ui::Form& d) {
            EXPECT_EQ(d.Caption(), common::TFrmCalend::CaptionBase() + u(" Inicial"));
            ui::press(static_cast<common::TFrmCalend&>(d).BtnOk);
        });
        ui::press(f.BtnDtaIni);
        // Pressing OK on a calendar that opened with no date writes the session clock's today, not
        // the machine date.
        EXPECT_EQ(f.MaskEdDtaIni->Date(), sessao->Relogio().today());
        f.MaskEdDtaFin->SetText("15/07/2025");
        // The end calendar opens on the typed 15/07/2025, and Cancel leaves the edit as it was.
        modal.expect("FrmCalend", [&](ui::Form& d) {
            EXPECT_EQ(d.Caption(), common::TFrmCalend::CaptionBase() + u(" Final"));
            EXPECT_EQ(static_cast<common::TFrmCalend&>(d).Calendar1->selectedDate(), QDate(2025, 7, 15));
            ui::press(static_cast<common::TFrmCalend&>(d).BtnCancelar);
        });
        ui::press(f.BtnDtaFin);
        EXPECT_EQ(f.MaskEdDtaFin->Date(), QDate(2025, 7, 15));
    });
}

// The "Relatório" list drops below the box with the current entry highlighted. Laid over the box, the long list
// was pushed to the screen's edge and the entry under the pointer resting on the box ("Relatório de Histórico dos
// Exames Realizados", whatever was current) took the highlight.
TEST_F(ClientesRelatorios, TheReportListOpensOnTheCurrentEntry) {
    relatorios([&](registers::TFrmClientes& f) {
        // Entry 20 is chosen so that the highlighted row must follow the current entry rather than
        // the first one.
        escolhe(f, 20);
        f.ComboBRelatorio->showPopup();
        const QWidget* lista = f.ComboBRelatorio->view()->window();
        ASSERT_TRUE(lista->isVisible());
        // The popup's window must not cover the box centre, in global coordinates, so the list
        // opens clear of the box.
        EXPECT_FALSE(lista->geometry().contains(f.ComboBRelatorio->mapToGlobal(f.ComboBRelatorio->rect().center())));
        EXPECT_EQ(f.ComboBRelatorio->view()->currentIndex().row(), 20);
        f.ComboBRelatorio->hidePopup();
    });
}

}  // namespace
