// The technical-report dialog over a fixture company, and the workplace page's list buttons through a stand-in
// workplace form: defaults, the validity a year on, the checks and the receipt's as tables, the renewal of
// earlier reports, the undated report reused.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosFixture.h"
#include "PedidosPorNome.h"
#include "common/USearch.h"
#include "common/ControlesBusca.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "registers/LaudosPosto.h"
#include "common/PostoAberto.h"
#include "registers/UCliLaudo.h"
#include "common/Utf8.h"

namespace {

using common::u;

// The workplace form as the report page sees it.
class PostoFalso : public ui::Form, public common::PostoTrabalhoAberto {
public:
    // Built on the test's context under the name FrmPostoTra. It answers with a fixed workplace
    // code and edit flag.
    PostoFalso(ui::Context& c, int posto, bool editando)
        : ui::Form(c, QStringLiteral("FrmPostoTra")), posto_(posto), editando_(editando) {}
    int CodPostoAtual() const override { return posto_; }
    bool PostoEmEdicao() const override { return editando_; }
    // Counts the saves and leaves edit, so a later Novo no longer asks to save.
    void GravaPosto() override {
        ++gravacoes;
        editando_ = false;
    }
    int gravacoes = 0;

private:
    int posto_;
    bool editando_;
};

// Seeds two suppliers, 10 and 11, that differ in their Eng flag, and professional 1 under supplier
// 10.
class Laudos : public DialogosFixture {
protected:
    void SetUp() override {
        DialogosFixture::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {10, "ENGENHARIA SA", "0"});
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {11, "LABORATORIO", "1"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {10, 1, "JOAO ENGENHEIRO"});
    }
    void abre(db::Table& t, const std::function<void(registers::TFrmCliLaudo&)>& passo) {
        modal.expect("FrmCliLaudo", [&](ui::Form& f) { passo(static_cast<registers::TFrmCliLaudo&>(f)); });
        registers::AbreCliLaudo(*sessao, t);
        EXPECT_EQ(modal.pending(), 0);
    }
    // Prepares the service first, then appends to the CliLaudo detail table, so the dialog opens
    // inserting. The table is returned so tests can read and set its fields.
    db::Table& novo(int servico) {
        exame(servico);
        auto& t = detalhe("CliLaudo");
        t.Append();
        return t;
    }
    // Seeds a report row for the company at one workplace and service, with a date and status.
    void laudo(int posto, int servico, const QVariant& data, const char* status) {
        sessao->Banco().insertRow("CliLaudo", {"CodCli", "CodPosto", "CodExame", "DtaLaudo", "Status"},
                                  {kEmpresa, posto, servico, data, status});
    }
};

// Without a date the report is only ordered: no supplier, professional or validity needed. Saving it ends the
// renewal of the company's earlier reports of the service at every workplace, and of no other service.
TEST_F(Laudos, ANewReportTakesTheServiceAndEndsTheRenewalOfEarlierOnes) {
    // Two earlier -40 reports, at workplaces 0 and 3, and one -41 report, all with status '0'.
    laudo(0, -40, QDate(2025, 1, 1), "0");
    laudo(3, -40, QDate(2025, 6, 1), "0");
    laudo(3, -41, QDate(2025, 6, 1), "0");
    auto& t = novo(-40);
    abre(t, [&](registers::TFrmCliLaudo& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Laudo - Incluindo Novo Registro");
        EXPECT_EQ(f.EdDscLaudo->text(), "LAUDO DE RUIDO");
        // The new report takes workplace 0 and the defaults: value 250, cost option "1" and status
        // "0".
        EXPECT_EQ(t["CodPosto"].AsInteger(), 0);
        EXPECT_EQ(t["VlrLaudo"].AsCurrency(), db::Currency(250));
        EXPECT_EQ(t["CustoLaudo"].AsString(), "1");
        EXPECT_EQ(t["Status"].AsString(), "0");
        // The status box stays hidden while the report has no date; the validity test sees it
        // shown once a date is typed.
        EXPECT_FALSE(f.DBCheckBStatus->isVisibleTo(&f));
        // Cost option "1" leaves the cost value not editable; option "2" in the supplier test
        // opens it.
        EXPECT_FALSE(f.DBEdVlrCustoLaudo->isEnabled() && !f.DBEdVlrCustoLaudo->isReadOnly());
        // Only one of the two seeded suppliers is listed.
        EXPECT_EQ(f.DBLkCBForneced->count(), 1);  // engineering suppliers only
        ui::press(f.BtnOk);
    });
    // RetornoDialogo is 1 after OK and 2 after cancel.
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(true);
    // Both earlier -40 reports, at workplaces 0 and 3, turn to status '1'. The new undated one
    // stays '0', and the -41 report is left as it was.
    EXPECT_EQ(linhas("CliLaudo WHERE CodExame = -40 AND Status = '1'"), 2);
    EXPECT_EQ(linhas("CliLaudo WHERE CodExame = -40 AND Status = '0' AND DtaLaudo IS NULL AND CodPosto = 0"), 1);
    EXPECT_EQ(linhas("CliLaudo WHERE CodExame = -41 AND Status = '0'"), 1);
}

// Cancelling the company undoes the report and the renewal change with it.
TEST_F(Laudos, TheCompanysCancelUndoesTheReportAndTheRenewalChange) {
    laudo(0, -40, QDate(2025, 1, 1), "0");
    auto& t = novo(-40);
    abre(t, [&](registers::TFrmCliLaudo& f) { ui::press(f.BtnOk); });
    // The rollback leaves only the seeded report, still at status '0'.
    fechaEmpresa(false);
    EXPECT_EQ(linhas("CliLaudo"), 1);
    EXPECT_EQ(linhas("CliLaudo WHERE Status = '0'"), 1);
}

// The date typed, the validity set before typing (invalid for none) and the validity expected
// afterwards.
struct CasoValidade {
    const char* nome;
    QDate data, validadeAntes, validadeDepois;
};

class Validade : public Laudos, public ::testing::WithParamInterface<CasoValidade> {};

TEST_P(Validade, AReportDateFillsAnEmptyValidityAYearOn) {
    const CasoValidade& c = GetParam();
    auto& t = novo(-40);
    abre(t, [&](registers::TFrmCliLaudo& f) {
        // Only the last case seeds a validity, and the typed date must not overwrite it.
        if (c.validadeAntes.isValid())
            t["DtaValidade"].SetAsDate(c.validadeAntes);
        // Typed and left, as a user does: the edit hands its text to the field only after its exit ran.
        QTest::keyClick(f.DBEdDtaLaudo, Qt::Key_Home);
        // The date is typed as eight digits, for example 10032026 for 10 March 2026, after Home
        // has put the cursor at the edit's start.
        QTest::keyClicks(f.DBEdDtaLaudo, c.data.toString("ddMMyyyy"));
        // Sending focus-out by hand runs the exit handler without moving focus to another widget.
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f.DBEdDtaLaudo, &sai);
        EXPECT_EQ(t["DtaLaudo"].AsDate(), c.data);
        // The validity is a year on: 2026-03-10 gives 2027-03-10, while 2008-02-29 gives
        // 2009-02-28 because 2009 has no 29 February.
        EXPECT_EQ(t["DtaValidade"].AsDate(), c.validadeDepois);
        EXPECT_TRUE(f.DBCheckBStatus->isVisibleTo(&f));
        // Cancelling an insert asks for confirmation; answering yes closes without saving.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    fechaEmpresa(false);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Validade,
    ::testing::Values(CasoValidade{"LeapDayEndsOnTheLastOfFebruary", QDate(2008, 2, 29), {}, QDate(2009, 2, 28)},
                      CasoValidade{"SameDayNextYear", QDate(2026, 3, 10), {}, QDate(2027, 3, 10)},
                      CasoValidade{"LastDayOfTheYear", QDate(2026, 12, 31), {}, QDate(2027, 12, 31)},
                      CasoValidade{"AnExistingValidityStays", QDate(2026, 3, 10), QDate(2026, 9, 1),
                                   QDate(2026, 9, 1)}),
    [](const auto& info) { return std::string(info.param.nome); });

// Supplier and professional codes, where 0 means left empty, whether the validity is set, and the
// expected message or null.
struct CasoChecagem {
    const char* nome;
    int fornecedor, profissional;
    bool validade;
    const char* mensagem;
};

class Checagens : public Laudos, public ::testing::WithParamInterface<CasoChecagem> {};

TEST_P(Checagens, ADatedReportNeedsSupplierProfessionalAndValidity) {
    const CasoChecagem& c = GetParam();
    auto& t = novo(-40);
    abre(t, [&](registers::TFrmCliLaudo& f) {
        // The date makes the report dated, so all three fields become required.
        t["DtaLaudo"].SetAsDate(QDate(2026, 3, 1));
        if (c.fornecedor)
            t["CodFor"].SetAsInteger(c.fornecedor);
        if (c.profissional)
            t["CodEngenh"].SetAsInteger(c.profissional);
        if (c.validade)
            t["DtaValidade"].SetAsDate(QDate(2027, 3, 1));
        if (c.mensagem) {
            messages.expectInfo("SUPER, " + u(c.mensagem));
            ui::press(f.BtnOk);
            // Posted events are flushed so that a close queued by OK would already have hidden the
            // form.
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(f.isVisible());
            // The refused save keeps the table inserting, so the record is still there for the
            // cancel below.
            EXPECT_EQ(t.State(), db::dsInsert);
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        } else {
            ui::press(f.BtnOk);
        }
    });
    fechaEmpresa(true);
    // The commit stores a row only when the case expects no message.
    EXPECT_EQ(linhas("CliLaudo"), c.mensagem ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Checagens,
    ::testing::Values(CasoChecagem{"NoSupplier", 0, 1, true, "é obrigatório o preenchimento do Fornecedor."},
                      CasoChecagem{"NoProfessional", 10, 0, true,
                                   "é obrigatório o preenchimento do Engenheiro / Técnico de Segurança."},
                      CasoChecagem{"NoValidity", 10, 1, false, "é obrigatório o preenchimento da Data da Validade."},
                      CasoChecagem{"Complete", 10, 1, true, nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

// Report, validity and delivery dates of a stored report. Each failing case leaves exactly one of
// them invalid.
struct CasoRecibo {
    const char* nome;
    QDate laudo, validade, entrega;
    const char* mensagem;
};

class Recibo : public Laudos, public ::testing::WithParamInterface<CasoRecibo> {};

TEST_P(Recibo, TheReceiptNeedsTheThreeDates) {
    const CasoRecibo& c = GetParam();
    sessao->Banco().insertRow("CliLaudo", {"CodCli", "CodPosto", "CodExame", "DtaLaudo", "DtaValidade", "DtaEntrega"},
                              {kEmpresa, 0, -40, c.laudo, c.validade, c.entrega});
    // Records report requests by name, with only TQRListFormProtocPPRA registered.
    PedidosPorNome pedidos;
    pedidos.Relatorio(sessao->Fabricas(), QStringLiteral("TQRListFormProtocPPRA"));
    auto& t = detalhe("CliLaudo");
    abre(t, [&](registers::TFrmCliLaudo& f) {
        // The table is not appended, so the dialog opens viewing the stored report.
        EXPECT_EQ(f.Caption(), "Vesk - Laudo - Visualizando Registro");
        if (c.mensagem)
            messages.expectInfo("SUPER, " + u(c.mensagem));
        // With a date missing, the click shows the message and requests no report.
        emit f.LbImprProtocEntr->clicked();
        EXPECT_EQ(pedidos.Nomes(), c.mensagem ? QStringList{} : QStringList{"TQRListFormProtocPPRA"});
        ui::press(f.BtnCancelar);
    });
    // Nothing was edited, so the rollback finds the table in browse.
    fechaEmpresa(false, db::dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recibo,
    ::testing::Values(
        CasoRecibo{"NoReportDate", {}, QDate(2027, 1, 1), QDate(2026, 1, 5), "é obrigatório o preenchimento do Laudo."},
        CasoRecibo{"NoValidity",
                   QDate(2026, 1, 1),
                   {},
                   QDate(2026, 1, 5),
                   "é obrigatório o preenchimento da Validade do Laudo."},
        CasoRecibo{"NoDelivery",
                   QDate(2026, 1, 1),
                   QDate(2027, 1, 1),
                   {},
                   "é obrigatório o preenchimento da Entrega do Laudo."},
        CasoRecibo{"AllThree", QDate(2026, 1, 1), QDate(2027, 1, 1), QDate(2026, 1, 5), nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Excluir" beside the supplier clears supplier and professional; "Valor Fechado" opens the cost.
TEST_F(Laudos, SupplierExclusionAndClosedCost) {
    // Cost option "2" with the supplier and the professional set.
    sessao->Banco().insertRow("CliLaudo", {"CodCli", "CodPosto", "CodExame", "CodFor", "CodEngenh", "CustoLaudo"},
                              {kEmpresa, 0, -40, 10, 1, "2"});
    auto& t = detalhe("CliLaudo");
    abre(t, [&](registers::TFrmCliLaudo& f) {
        EXPECT_FALSE(f.DBEdVlrCustoLaudo->isReadOnly());
        EXPECT_EQ(f.DBLkCBEngenh->currentText(), "JOAO ENGENHEIRO");
        // Clearing puts the table into edit and nulls both codes.
        emit f.LbExForneced->clicked();
        EXPECT_EQ(t.State(), db::dsEdit);
        EXPECT_TRUE(t["CodFor"].IsNull());
        EXPECT_TRUE(t["CodEngenh"].IsNull());
        t["CustoLaudo"].SetAsString("0");
        // The change handler is called directly after the field is set, and it turns the cost
        // read-only for option "0".
        f.ComboBCustoLaudoChange();
        EXPECT_TRUE(f.DBEdVlrCustoLaudo->isReadOnly());
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    // The commit keeps the cleared codes and option "0".
    EXPECT_EQ(linhas("CliLaudo WHERE CodFor IS NULL AND CodEngenh IS NULL AND CustoLaudo = '0'"), 1);
}

// The workplace page's search carries the services caption rather than the exams one.
class LaudosPosto : public Laudos {
protected:
    // The search typed down to the service, confirmed with Enter.
    void escolhe(const char* texto) {
        modal.expect("FrmSearch", [=](ui::Form& f) {
            auto& s = static_cast<common::TFrmSearch&>(f);
            EXPECT_EQ(s.Caption(), u("Vesk - Pesquisa - Laudos e Serviços"));
            s.SearchEdit->setFocus();
            QTest::keyClicks(s.SearchEdit, texto);
            QTest::keyClick(s.SearchEdit, Qt::Key_Return);
        });
    }
};

// The workplace being edited is saved first; a new report takes the workplace's place; a second "Novo" of the
// same service opens the undated report instead of adding one.
TEST_F(LaudosPosto, NewSavesTheWorkplaceFirstAndReusesTheUndatedReport) {
    PostoFalso posto(context, 5, true);
    auto& t = detalhe("CliLaudo");
    registers::LaudosDoPosto pagina(*sessao, t);
    // Opens the page on workplace 5, which has no reports yet.
    pagina.AbrePagina(kEmpresa, 5);
    EXPECT_FALSE(pagina.TemLaudos());
    // The expectations are queued in the order Novo uses them: the save question, the search, then
    // the dialog.
    messages.expectQuestion(true, u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. "
                                    "Deseja realmente prosseguir ?"));
    escolhe("LAUDO");
    modal.expect("FrmCliLaudo", [&](ui::Form& f) {
        // Tag 0 marks a new report; Tag 1 below marks the existing undated report reopened.
        EXPECT_EQ(f.Tag, 0);
        EXPECT_EQ(t["CodPosto"].AsInteger(), 5);
        ui::press(static_cast<registers::TFrmCliLaudo&>(f).BtnOk);
    });
    pagina.BtnNoCliLaudoClick(registers::LaudosDoPosto::Botao::Novo);
    // The workplace is saved once, and GravaPosto cleared the edit flag, so the second Novo asks
    // no save question.
    EXPECT_EQ(posto.gravacoes, 1);
    EXPECT_TRUE(pagina.TemLaudos());
    escolhe("LAUDO");
    modal.expect("FrmCliLaudo", [&](ui::Form& f) {
        // The second Novo for the same service finds the undated report and opens it instead of
        // appending.
        EXPECT_EQ(f.Tag, 1);
        ui::press(static_cast<registers::TFrmCliLaudo&>(f).BtnOk);
    });
    pagina.BtnNoCliLaudoClick(registers::LaudosDoPosto::Botao::Novo);
    EXPECT_EQ(modal.pending(), 0);
    fechaEmpresa(true);
    // A single row for workplace 5 and service -40 shows that no second report was added.
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 5 AND CodExame = -40"), 1);
    pagina.FechaPagina();
}

// "No" to the save question ends silently; "Excluir" asks and deletes inside the company's transaction.
TEST_F(LaudosPosto, DeclinedSaveDoesNothingAndDeleteAsks) {
    // Reports at workplaces 5 and 6; only workplace 5 is on the page.
    laudo(5, -40, QDate(2025, 1, 1), "0");
    laudo(6, -40, QDate(2025, 1, 1), "0");
    PostoFalso posto(context, 5, true);
    auto& t = detalhe("CliLaudo");
    registers::LaudosDoPosto pagina(*sessao, t);
    pagina.AbrePagina(kEmpresa, 5);
    EXPECT_TRUE(pagina.TemLaudos());
    messages.expectQuestion(false);
    // Answering "no" to the save question aborts with ui::Abort before any save or delete.
    EXPECT_THROW(pagina.BtnNoCliLaudoClick(registers::LaudosDoPosto::Botao::Excluir), ui::Abort);
    EXPECT_EQ(posto.gravacoes, 0);
    messages.expectQuestion(true);
    // Yes to the save question, then yes to the delete question.
    messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
    pagina.BtnNoCliLaudoClick(registers::LaudosDoPosto::Botao::Excluir);
    EXPECT_FALSE(pagina.TemLaudos());
    // The delete stays inside the open transaction until fechaEmpresa commits it.
    EXPECT_TRUE(emTransacao());
    fechaEmpresa(true);
    EXPECT_EQ(linhas("CliLaudo"), 1);
    // The report at workplace 6 is untouched.
    EXPECT_EQ(linhas("CliLaudo WHERE CodPosto = 6"), 1);
}

}  // namespace
