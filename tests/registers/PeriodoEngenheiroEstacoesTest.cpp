// Two workstations on one folder: B's company form left open on "Laudos", its list of the PPRA responsible's
// periods showing ANA's open period, while A ends that period and starts BRUNO's, or deletes it; then B deletes the
// period it shows. The delete decides from the period as it is once B holds the company.
#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "DuasEstacoes.h"
#include "platform/db/Connection.h"
#include "platform/ui/PageControl.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

class PeriodoEngenheiroEstacoes : public DuasEstacoes<Clientes> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    void SetUp() override {
        DuasEstacoes<Clientes>::SetUp();
        if (HasFatalFailure())
            return;
        auto& banco = sessao->Banco();
        banco.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
        banco.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {8, "OUTRA ENGENHARIA", "0"});
        banco.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {7, 1, "ANA ENGENHEIRA", "0"});
        banco.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {8, 2, "BRUNO ENGENHEIRO", "0"});
        banco.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "Status", "CodPrestadora", "TipoDocto", "NroDocto",
                                     "TipoContrato", "PPRA", "CobrPPRA", "PPP", "VlrPPRA", "VlrPPP"},
                        {7, "BETA", "BETA", "2", 1, "1", "11222333000181", "0", "0", "0", "1", 50.0, 30.0});
        banco.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {7, "1"});
    }
    // B's company form on company 7, "Laudos", handed to `passo`; then closed by "C&ancelar" (asked when changed).
    void empresaB(const std::function<void(registers::TFrmClientes&)>& passo) {
        db::Table& cli = b->Cadastros().TbClientes;
        if (!cli.Active())
            cli.Open();
        cli.Refresh();
        ASSERT_TRUE(cli.Locate("CodCli", {7}));
        modalB.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(4);
            passo(f);
            if (cli.State() != db::dsBrowse)
                mensagensB.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        common::CadastroAcao(*b, 22, common::CadastroEditar);
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_EQ(mensagensB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    }
    QStringList periodos() {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco().select("SELECT CodFor, DtaInicio, DtaFinal FROM CliEngen WHERE CodCli = 7 ORDER BY DtaInicio").rows)
            r << QString("%1:%2:%3").arg(l.value(0).toString(), l.value(1).toString(), l.value(2).isNull() ? "-" : l.value(2).toString());
        return r;
    }
    QString engenhariaDaEmpresa() {
        const QVariant v = sessao->Banco().select("SELECT CodEngPPRA FROM CLIENTES WHERE CodCli = 7").rows.first().first();
        return v.isNull() ? QString("-") : v.toString();
    }
};

// B's list shows ANA's period from 05/01/2026, open, the company's PPRA engineering ENGENHARIA SEGURA. Before B
// deletes it, A ends it on 31/03/2026 and starts BRUNO's period (OUTRA ENGENHARIA) on 01/04/2026, or deletes it. B's
// "E&xcluir", "Sim": the period is read again with the company held. Ended, the delete is refused saying how the
// period is now, and nothing changes (before: ANA's ended period was deleted and the company lost its engineering,
// with BRUNO's period open); deleted, it is refused saying so. Unchanged, the open period goes and the company's
// engineering with it, as always. A refused press leaves the company as it was, not in edit.
TEST_F(PeriodoEngenheiroEstacoes, APeriodsDeleteDecidesFromThePeriodAsItIsNow) {
    enum class MudancaA { Nenhuma, Encerra, Exclui };
    struct Caso {
        const char* nome;
        MudancaA a;
        const char* recusa;  // null: deleted
        QStringList periodos;
        const char* engenharia;
    };
    const Caso casos[] = {
        {"nothing changed", MudancaA::Nenhuma, nullptr, {}, "-"},
        {"ended by A, BRUNO's period started", MudancaA::Encerra,
         "operação abortada. O Período de 05/01/2026 do Responsável pelos Registros Ambientais foi alterado em outra "
         "estação: agora de ANA ENGENHEIRA, com Data Final 31/03/2026.",
         {"7:2026-01-05:2026-03-31", "8:2026-04-01:-"}, "8"},
        {"deleted by A", MudancaA::Exclui,
         "operação abortada. O Período de 05/01/2026 do Responsável pelos Registros Ambientais foi excluído em outra estação.",
         {}, "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& banco = sessao->Banco();
        banco.exec("DELETE FROM CliEngen");
        banco.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio"}, {7, 7, 1, QDate(2026, 1, 5)});
        banco.exec("UPDATE CLIENTES SET CodEngPPRA = 7 WHERE CodCli = 7");
        empresaB([&](registers::TFrmClientes& f) {
            ASSERT_EQ(f.TbCliEngen.RecordCount(), 1);
            switch (c.a) {
            case MudancaA::Nenhuma:
                break;
            case MudancaA::Encerra:
                banco.exec("UPDATE CliEngen SET DtaFinal = ? WHERE CodCli = 7", {QDate(2026, 3, 31)});
                banco.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio"}, {7, 8, 2, QDate(2026, 4, 1)});
                banco.exec("UPDATE CLIENTES SET CodEngPPRA = 8 WHERE CodCli = 7");
                break;
            case MudancaA::Exclui:
                banco.exec("DELETE FROM CliEngen WHERE CodCli = 7");
                banco.exec("UPDATE CLIENTES SET CodEngPPRA = NULL WHERE CodCli = 7");
                break;
            }
            mensagensB.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
            if (c.recusa)
                mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(f.BtnExcluirCliEngen);
            if (c.recusa) {
                EXPECT_EQ(b->Cadastros().TbClientes.State(), db::dsBrowse);
                EXPECT_EQ(f.TbCliEngen.RecordCount(), c.periodos.size());
            }
        });
        EXPECT_EQ(periodos(), c.periodos);
        EXPECT_EQ(engenhariaDaEmpresa(), c.engenharia);
    }
}

}  // namespace
