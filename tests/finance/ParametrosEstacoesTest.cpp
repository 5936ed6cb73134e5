// The system parameters saved on another workstation reach this one's next computation: workstation A started
// (its parameters read at its start), B's clerk saves "Personalização", then A's billing run, a title's
// retentions, the invoice and receipt prints, A's own "Personalização" and the planning's guard use what B saved.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "CobrancaFixture.h"
#include "SegundaEstacao.h"
#include "catalogs/UPersona.h"
#include "common/FormulariosAbertos.h"
#include "finance/UCtaRec.h"
#include "finance/UPNF.h"
#include "finance/UPRecibo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "planning/regras/PlanejamentoBloqueio.h"
#include "platform/db/MemDataSet.h"
#include "platform/report/Controls.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;

// The planning wizard showing a planning past its validity, as the planning's guard asks it.
class PlanejamentoVencido : public ui::Form, public common::AssistentePlanejamento {
public:
    explicit PlanejamentoVencido(ui::Context& context) : ui::Form(context, QStringLiteral("FrmPlanejPCMSO")) {}
    int PaginaAtiva() const override { return 0; }
    void CaptionBloqueioPosto(const QString&) override {}
    bool ValidadeVencida() const override { return true; }
    QDate FimValidade() const override { return QDate(2025, 12, 31); }
};

class ParametrosEstacoes : public ComSegundaEstacao<CobrancaFixture> {
protected:
    void SetUp() override {
        ComSegundaEstacao<CobrancaFixture>::SetUp();
        if (HasFatalFailure())
            return;
        sessao->Banco().exec("UPDATE psystem SET PctISS = 2, PctIR = 1.5, VlrIR = 1, PctContribSoc = 1, PctPIS = 0.65, "
                             "PctCofins = 3, PctReajuste = 0, ImpostoRecibo = '0', BloqPlanejVencido = '1', "
                             "PrxMaxAltAtend = 30");
        // A's main window opened the parameters when it started, before B's change.
        sessao->TbPSystem.Open();
        empresa = cria({{"Nome", "RETEM TUDO"}, {"RetemISS", "0"}, {"RetemIR", "0"}, {"RetemContrib", "0"}});
        insere("EXAMES", {{"CodExame", 901}, {"Descricao", "CONSULTORIA"}, {"TipoCadastro", "0"}});
        insere("NF", {{"CodNFInt", 50}, {"CodNF", 321}, {"CodCli", empresa}, {"TipoCliente", "1"},
                      {"DtaEmissao", QDate(2026, 3, 2)}, {"DtaVencimento", QDate(2026, 3, 30)}, {"VlrTotal", 100.0},
                      {"VlrContrib", 0.0}, {"VlrISS", 0.0}, {"VlrIR", 0.0}, {"VlrDesconto", 0.0},
                      {"TipoOrigem", "3"}, {"Status", "0"}});
        insere("NFIt", {{"CodNFInt", 50}, {"CodCli", empresa}, {"CodPosto", 0}, {"CodExame", 901},
                        {"VlrUnitario", 100.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "5"}, {"Calcula", "0"}});
    }

    // B's clerk opens "Personalização", does `passo` and confirms.
    void personalizaEmB(const std::function<void(catalogs::TFrmPersonaliza&)>& passo) {
        modalB.expect("FrmPersonaliza", [&](ui::Form& f) {
            QApplication::setActiveWindow(&f);  // the keys go through the form first, as on screen
            auto& p = static_cast<catalogs::TFrmPersonaliza&>(f);
            passo(p);
            ui::press(p.BtnConfirma);
        });
        ui::Form::create<catalogs::TFrmPersonaliza>(contextoB, *b)->ShowModal();
    }
    static std::function<void(catalogs::TFrmPersonaliza&)> digita(const char* edit, const char* texto) {
        return [edit, texto](catalogs::TFrmPersonaliza& f) {
            auto* e = f.findChild<ui::DBEdit*>(QString::fromLatin1(edit));
            ASSERT_NE(e, nullptr) << edit;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(texto));
        };
    }
    static std::function<void(catalogs::TFrmPersonaliza&)> clica(const char* caixa) {
        return [caixa](catalogs::TFrmPersonaliza& f) {
            auto* c = f.findChild<ui::DBCheckBox*>(QString::fromLatin1(caixa));
            ASSERT_NE(c, nullptr) << caixa;
            c->click();
        };
    }

    // A's billing run for March: the company's document's field as the review page shows it.
    QString cobrado(const char* campo) {
        gera();
        db::Table& doc = tabelas->TbCobr;
        if (!doc.Locate("CodCli", {empresa}))
            return "<no document>";
        return doc[QString::fromLatin1(campo)].DisplayText();
    }
    // A's clerk opens a new receivable of 100,00 (two items) of the company and ticks its ISS box: the ISS the form shows.
    QString retencaoISS() {
        const int cod = criaReceber(sessao->Banco(), {{"CodCli", empresa}}, 2);
        QString iss;
        abreRegistroEm<finance::TFrmCtaRec>(*sessao, modal, 30, "FrmCtaRec", sessao->Financeiro().TbCtaRec,
                                            "CodDoctoInt", cod, [&](finance::TFrmCtaRec& f) {
                                                f.DBCheckBRetemISS->setFocus();
                                                f.DBCheckBRetemISS->click();
                                                iss = f.findChild<ui::DBEdit*>("DBEdVlrISS")->text();
                                                ui::press(f.BtnOk);
                                            });
        return iss;
    }
    // A prints the invoice: the ISS amount and the item line's rate.
    QString notaFiscal() {
        finance::TQRListFrmNF r(*sessao, 50);
        r.Prepare();
        return r.control<report::Label>("QRLbVlrISS").Caption + " " + r.control<report::Label>("QRLbPctISS1").Caption;
    }
    // A prints a receivable's receipt: the caption of its second value box.
    QString recibo() {
        const int cod = criaReceber(sessao->Banco(), {{"CodCli", empresa}, {"CodRecibo", 12}, {"VlrTotal", 120.0},
                                                      {"VlrContrib", 4.5}, {"VlrISS", 6.0}, {"VlrIR", 4.0}});
        finance::TFrmPRecibo r(*sessao, finance::TFrmPRecibo::Origem::Titulo, cod);
        r.Prepare();
        return r.control<report::Label>("QRLbCapValor2").Caption;
    }
    // A's clerk opens "Personalização": the default readjustment percentage it shows.
    QString personalizacao() {
        QString pct;
        modal.expect("FrmPersonaliza", [&](ui::Form& f) {
            auto& p = static_cast<catalogs::TFrmPersonaliza&>(f);
            pct = p.findChild<ui::DBEdit*>("DBEdPctReajuste")->text();
            ui::press(p.BtnCancelar);
        });
        ui::Form::create<catalogs::TFrmPersonaliza>(context, *sessao)->ShowModal();
        return pct;
    }
    // A changes a planning past its validity: allowed, or refused (the message is expected by the case).
    QString planejamentoVencido() {
        PlanejamentoVencido assistente(context);
        db::MemDataSet cliAdAdm;
        cliAdAdm.AddField("PlanejOcupBloq", db::FieldType::Text, 1);
        cliAdAdm.CreateDataSet();
        cliAdAdm.Append();
        cliAdAdm["PlanejOcupBloq"].SetAsString("1");
        cliAdAdm.Post();
        try {
            planning::VerificaPlanejBloq(*sessao, 0, cliAdAdm);
        } catch (const ui::Abort&) {
            return "recusado";
        }
        return "permitido";
    }

    int empresa = 0;
};

// Each setting a computation reads, changed on B after A started: A's next computation takes B's value.
TEST_F(ParametrosEstacoes, ASettingSavedOnAnotherWorkstationIsTheOneTheNextComputationUses) {
    const QString vencido = u("SUPER, operação abortada. Prazo de VALIDADE (31/12/2025) do Planejamento está vencido.");
    const struct Caso {
        const char* nome;
        std::function<void(catalogs::TFrmPersonaliza&)> muda;
        std::function<QString()> calcula;
        QString antes, depois;
        QString recusa;  // the message A's computation shows after the change
    } casos[] = {
        {"ISS of a billing run", digita("DBEdPctISS", "5"), [&] { return cobrado("VlrISS"); }, "2,00", "5,00", {}},
        {"IR of a billing run", digita("DBEdPctIR", "2"), [&] { return cobrado("VlrIR"); }, "1,50", "2,00", {}},
        {"least IR of a billing run", digita("DBEdVlrIR", "2"), [&] { return cobrado("VlrIR"); }, "2,00", "0,00", {}},
        {"social contribution of a billing run", digita("DBEdPctContribSoc", "2"),
         [&] { return cobrado("VlrContrib"); }, "4,65", "5,65", {}},
        {"PIS of a billing run", digita("DBEdPctPIS", "1.65"), [&] { return cobrado("VlrContrib"); }, "5,65", "6,65", {}},
        {"Cofins of a billing run", digita("DBEdPctCofins", "4"), [&] { return cobrado("VlrContrib"); }, "6,65",
         "7,65", {}},
        {"ISS of a title's retention", digita("DBEdPctISS", "3"), [&] { return retencaoISS(); }, "5,00", "3,00", {}},
        {"ISS of the invoice print", digita("DBEdPctISS", "4"), [&] { return notaFiscal(); }, "R$ 3,00 3%",
         "R$ 4,00 4%", {}},
        {"taxes of the receipt", clica("DBCheckBImpostoRecibo"), [&] { return recibo(); },
         "VALOR COFINS/PIS/CSLL:", "", {}},
        {"Personalização opened on A", digita("DBEdPctReajuste", "7"), [&] { return personalizacao(); }, "0,00%",
         "7,00%", {}},
        {"expired planning (planning)", clica("DBCheckBBloqPlanejVencido"), [&] { return planejamentoVencido(); },
         "permitido", "recusado", vencido},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.calcula(), c.antes) << c.nome << ", before";
        personalizaEmB(c.muda);
        if (!c.recusa.isEmpty())
            messages.expectInfo(c.recusa);
        EXPECT_EQ(c.calcula(), c.depois) << c.nome << ", after B saved";
        EXPECT_EQ(messages.pending(), 0) << c.nome;
    }
}

// A's "Personalização" opened after B saved shows B's values; while A's clerk types, what A computes meanwhile
// neither reads the row again nor saves it; A's confirmation saves what was typed and keeps B's other values.
TEST_F(ParametrosEstacoes, PersonalizacaoOnThisWorkstationShowsWhatIsStoredAndItsTypingIsLeftAlone) {
    personalizaEmB([](catalogs::TFrmPersonaliza& f) {
        digita("DBEdPctISS", "5")(f);
        digita("DBEdPctIR", "2")(f);
    });
    modal.expect("FrmPersonaliza", [&](ui::Form& f) {
        QApplication::setActiveWindow(&f);
        auto& p = static_cast<catalogs::TFrmPersonaliza&>(f);
        EXPECT_EQ(p.DBEdPctISS->text(), "5,00%");
        digita("DBEdPctISS", "6")(p);
        emit p.DtsPSystem.updateData();
        ASSERT_EQ(sessao->TbPSystem.State(), db::dsEdit);
        notaFiscal();
        EXPECT_EQ(sessao->TbPSystem.State(), db::dsEdit) << "the typing was posted or undone";
        EXPECT_EQ(valor("PctISS FROM psystem").toDouble(), 5.0);
        ui::press(p.BtnConfirma);
    });
    ui::Form::create<catalogs::TFrmPersonaliza>(context, *sessao)->ShowModal();
    EXPECT_EQ(valor("PctISS FROM psystem").toDouble(), 6.0);
    EXPECT_EQ(valor("PctIR FROM psystem").toDouble(), 2.0) << "B's value written over";
    EXPECT_EQ(notaFiscal(), "R$ 6,00 6%");
}

}  // namespace
