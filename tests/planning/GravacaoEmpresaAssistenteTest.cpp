// The planning wizard saves the company through the company form's one save: "Salva e continua", "Salva e fecha" and
// an agent's removal. The fixture company was saved before the billing address was taken from the invoicing one
// (its "Cobrança" empty): each of these saves fills it, as another workstation reads it, and the company form behind
// the wizard says it is at rest again.
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "platform/db/Database.h"
#include "planning/UAgRiscoP.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace planejamento_teste;

class GravacaoPeloAssistente : public PlanejamentoFixture {
public:
    using PrincFixture::messages;
    using PrincFixture::modal;

    // The billing address as another workstation reads it.
    QString cobranca() {
        const db::Schema schema = programa::ProgramSchema();
        auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
        const auto r = outra->select("SELECT Endereco_C, Bairro_C, Cidade_C, Cep_C FROM CliAdAdm WHERE CodCli = ?",
                                     {Empresa})
                           .rows;
        QStringList c;
        for (const QVariant& v : r.value(0))
            c << v.toString();
        outra->closeAll();
        return c.join('|');
    }
    QString legendaEmpresa() {
        ui::Form* f = sessao->Formularios().find("FrmClientes");
        return f ? f->Caption() : QString("-");
    }
    // The agent's technique cleared in its dialog ("&Editar", "Excluir" beside the technique, "&Confirma"): the
    // company goes into edit.
    void limpaTecnica(TFrmPlanejPCMSO& w) {
        modal.expect("FrmAgRiscoP", [](ui::Form& f) {
            auto& a = static_cast<TFrmAgRiscoP&>(f);
            ui::press(a.findChild<QPushButton*>("BtnExTecnica"));
            ui::press(a.BtnOk);
        });
        ui::press(w.BtnEditar[TFrmPlanejPCMSO::PgAgRisco]);
    }
};

TEST_F(GravacaoPeloAssistente, EachSaveOfTheWizardFillsAnEmptyBillingAddress) {
    const QString copiado = "RUA A, 1|CENTRO|CAMPINAS|13000000";
    auto& b = sessao->Banco();
    construtores::insere(b, "Tecnicas", {{"CodTec", 1}, {"Descricao", "DOSIMETRIA"}});
    b.exec("UPDATE RISCOS SET Exposicao = '1' WHERE CodRisco = ?", {Risco1});
    struct Caso {
        const char* nome;
        std::function<void(GravacaoPeloAssistente&, TFrmPlanejPCMSO&)> salva;
    };
    const Caso casos[] = {
        {"Salva e continua",
         [](GravacaoPeloAssistente& t, TFrmPlanejPCMSO& w) {
             t.limpaTecnica(w);
             EXPECT_EQ(t.legendaEmpresa(), "Vesk - Empresa - Alterando Registro");
             ui::press(w.BtnSalvaContinua);
             EXPECT_TRUE(w.isVisible());
         }},
        {"Salva e fecha",
         [](GravacaoPeloAssistente& t, TFrmPlanejPCMSO& w) {
             t.limpaTecnica(w);
             ui::press(w.BtnSalvaFecha);
         }},
        {"an agent removed without history",
         [](GravacaoPeloAssistente& t, TFrmPlanejPCMSO& w) {
             t.messages.expectQuestion(true, PerguntaExcluir).expectInfo();
             t.modal.expect("FrmAgRiscoP", [&t](ui::Form& f) {
                 auto& a = static_cast<TFrmAgRiscoP&>(f);
                 a.CheckBHistorico->setChecked(false);
                 t.messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o "
                                         "Vesk salvou o seu trabalho realizado até momento."));
                 ui::press(a.BtnOk);
             });
             ui::press(w.BtnExcluir[TFrmPlanejPCMSO::PgAgRisco]);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.exec("UPDATE CliAdAdm SET Endereco_C = NULL, Bairro_C = NULL, Cidade_C = NULL, Cep_C = NULL, UF_C = NULL");
        b.exec("UPDATE CLIENTES SET PPP = '0'");
        b.exec("UPDATE AGRISCOP SET DtaInicio = ?, CodTec = 1", {QDate(2025, 6, 1)});
        assistente([&](TFrmPlanejPCMSO& w) {
            vaiPara(w, 0, Setor1, Funcao1, Risco1, Agente1);
            c.salva(*this, w);
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
            EXPECT_EQ(legendaEmpresa(), "Vesk - Empresa - Visualizando Registro");
            EXPECT_EQ(cobranca(), copiado);
            if (w.isVisible())
                ui::press(w.BtnSalvaFecha);
        });
        EXPECT_EQ(cobranca(), copiado);
    }
}

}  // namespace
