// The contract readjustment: the prices by the company form's rule, which contracts take part, the window and
// the overdue ones, and the run as one unit (a held row asks again; No leaves every contract as it was).
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include "FinanceiroFixture.h"
#include "common/FormularioPorNome.h"
#include "finance/UReaj_Contrato.h"
#include "finance/regras/ReajusteContratos.h"
#include "platform/ui/Abort.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;
using finance::FiltroReajuste;
using finance::ReajustaContratos;

// Builds client contracts and runs the readjustment on the fixture's session, with a standard
// percentage of 5 unless a test passes another.
class Reajuste : public FinanceiroFixture {
protected:
    // Defaults give an active contract ("0"), kind "2", price 150 and a 2026 contract period. The
    // given fields go over the defaults, and the tests rely on that to change them. The CliAdAdm
    // row sets the company's own 10 % and "0" for the automatic readjustment.
    int contrato(const construtores::Campos& cliente, const construtores::Campos& adm = {}) {
        construtores::Campos c{{"Status", "0"}, {"TipoContrato", "2"}, {"VlrCobrado", 150.0},
                               {"DtaIniContrato", QDate(2026, 1, 1)}, {"DtaFinContrato", QDate(2026, 12, 31)}};
        c.insert(cliente);
        const int cod = criaEmpresa(sessao->Banco(), c);
        construtores::Campos a{{"CodCli", cod}, {"PctReajuste", 10.0}, {"Reajuste", "0"}};
        a.insert(adm);
        insere("CliAdAdm", a);
        return cod;
    }
    // Reads one numeric column of the client, "VlrCobrado" by default, through the fixture's valor
    // helper.
    double preco(int cod, const char* campo = "VlrCobrado") {
        return valor(QString("%1 FROM CLIENTES WHERE CodCli = %2").arg(campo).arg(cod)).toDouble();
    }
    // Keeps only the count of contracts the run selected, not how many it readjusted.
    int executa(const FiltroReajuste& f = {}, double padrao = 5) { return executaTudo(f, padrao).selecionados; }
    // The callback is asked when a row is held elsewhere. Here it fails the test and answers
    // false, because no test using this helper holds a row.
    finance::ResultadoReajuste executaTudo(const FiltroReajuste& f = {}, double padrao = 5) {
        return ReajustaContratos(*sessao, f, db::Currency::fromDouble(padrao), [](const QString&) {
            ADD_FAILURE() << "nothing is held";
            return false;
        });
    }
};

// Each case is traced from the company's percentage and price to the expected result.
TEST_F(Reajuste, PricesByTheCompanyFormsRule) {
    struct Caso {
        const char* nome;
        double pctCliente;
        double valor;
        double esperado;
    };
    // 150 × 1.10 = 165. A percentage of 0 falls back to the standard 5 %: 150 × 1.05 = 157.5. 21.7
    // × 1.0735 = 23.29495, stored as 23.3. A negative percentage of -3 also falls back to the
    // standard 5 %.
    const Caso casos[] = {{"its own 10 %", 10, 150, 165}, {"the standard 5 %", 0, 150, 157.5},
                          {"7,35 % exactly", 7.35, 21.7, 23.3}, {"a negative percentage counts as none", -3, 150, 157.5}};
    QList<int> codigos;
    for (const Caso& c : casos)
        codigos << contrato({{"VlrCobrado", c.valor}}, {{"PctReajuste", c.pctCliente}});
    EXPECT_EQ(executa(), 4);
    for (int i = 0; i < codigos.size(); ++i)
        EXPECT_DOUBLE_EQ(preco(codigos[i]), casos[i].esperado) << casos[i].nome;
}

// Without any percentage above 0 nothing of the client changes, not even its end date.
TEST_F(Reajuste, BothPercentagesZeroChangeNothing) {
    // Both the company's percentage and the standard one (passed as 0 below) are zero.
    const int cod = contrato({}, {{"PctReajuste", 0.0}});
    FiltroReajuste f;
    f.renovaDataFinal = true;
    const finance::ResultadoReajuste r = executaTudo(f, 0);
    // The contract is still selected; only the count of readjusted ones stays at 0.
    EXPECT_EQ(r.selecionados, 1);
    EXPECT_EQ(r.reajustados, 0);
    EXPECT_DOUBLE_EQ(preco(cod), 150);
    // The end date is unchanged even though renovaDataFinal was asked for.
    EXPECT_EQ(valor(QString("DtaFinContrato FROM CLIENTES WHERE CodCli = %1").arg(cod)).toDate(), QDate(2026, 12, 31));
}

// Which prices change with the contract's kind and options.
TEST_F(Reajuste, BandsPPRAAndExamsFollowTheContract) {
    // A contract charged per employee (kind "0"). Its discount bands, PPRA (billed with CobrPPRA
    // "1"), PPP and the additional-exam price all rise. Its end date falls on 29 February.
    const int porFuncionario = contrato({{"TipoContrato", "0"}, {"PPRA", "0"}, {"CobrPPRA", "1"}, {"VlrPPRA", 100.0},
                                         {"PPP", "0"}, {"VlrPPP", 20.0}, {"VlrExAd", 30.0}, {"VlrAvaliacao", 0.0},
                                         {"DtaFinContrato", QDate(2028, 2, 29)}});
    // A contract charged per exam (kind "1"), with PPRA billed as "2" and PPP "1". Its bands, PPRA
    // and PPP stay as they are.
    const int porExame = contrato({{"TipoContrato", "1"}, {"PPRA", "0"}, {"CobrPPRA", "2"}, {"VlrPPRA", 100.0},
                                   {"PPP", "1"}, {"VlrPPP", 20.0}, {"DtaFinContrato", QDate(2026, 12, 31)}});
    for (int cod : {porFuncionario, porExame}) {
        insere("CliDesco", {{"CodCli", cod}, {"Qtde", 10}, {"VlrCobrado", 50.0}});
        // A band priced 0 shows that a zero price stays zero after the readjustment.
        insere("CliDesco", {{"CodCli", cod}, {"Qtde", 20}, {"VlrCobrado", 0.0}});
        insere("CliCobEx", {{"CodCli", cod}, {"CodExame", 5}, {"VlrExame", 40.0}});
    }
    FiltroReajuste f;
    f.renovaDataFinal = true;
    f.examesComplementares = true;
    executa(f);
    const auto banda = [this](int cod, int qtde) {
        return valor(QString("VlrCobrado FROM CliDesco WHERE CodCli = %1 AND Qtde = %2").arg(cod).arg(qtde)).toDouble();
    };
    // 50 × 1.10 = 55.
    EXPECT_DOUBLE_EQ(banda(porFuncionario, 10), 55);
    EXPECT_DOUBLE_EQ(banda(porFuncionario, 20), 0);
    EXPECT_DOUBLE_EQ(banda(porExame, 10), 50);
    // 100 × 1.10 = 110.
    EXPECT_DOUBLE_EQ(preco(porFuncionario, "VlrPPRA"), 110);
    EXPECT_DOUBLE_EQ(preco(porExame, "VlrPPRA"), 100);
    EXPECT_DOUBLE_EQ(preco(porFuncionario, "VlrPPP"), 22);
    EXPECT_DOUBLE_EQ(preco(porExame, "VlrPPP"), 20);
    EXPECT_DOUBLE_EQ(preco(porFuncionario, "VlrExAd"), 33);
    // An assessment price of 0 also stays 0.
    EXPECT_DOUBLE_EQ(preco(porFuncionario, "VlrAvaliacao"), 0);
    // The exam rows rise on both kinds of contract: 40 × 1.10 = 44, so two rows.
    EXPECT_EQ(linhas("CliCobEx WHERE VlrExame = 44"), 2);
    // Renewal moves the end date on by a year. 2029 has no 29 February, so it lands on the 28th.
    EXPECT_EQ(valor(QString("DtaFinContrato FROM CLIENTES WHERE CodCli = %1").arg(porFuncionario)).toDate(),
              QDate(2029, 2, 28));
    // Without the option the exams keep their prices.
    executa();
    // Both rows are still at exactly 44, so neither moved to 48.4.
    EXPECT_EQ(linhas("CliCobEx WHERE VlrExame = 44"), 2);
}

// Which contracts take part: active, in the automatic readjustment, inside the window (or overdue).
TEST_F(Reajuste, WhichContractsTakePart) {
    // Ends 2026-12-31, inside the window set below.
    const int dentro = contrato({});
    // Status "1" and "3" are not active, so they stay out.
    const int cancelado = contrato({{"Status", "1"}});
    const int bloqueado = contrato({{"Status", "3"}});
    // Reajuste "1" leaves the company out of the automatic readjustment.
    const int foraDoAutomatico = contrato({}, {{"Reajuste", "1"}});
    // Ended in 2021, before the window: this is the overdue case.
    const int antigo = contrato({{"DtaIniContrato", QDate(2020, 1, 1)}, {"DtaFinContrato", QDate(2021, 1, 1)}});
    // Ends in mid-2027, after the window.
    const int depois = contrato({{"DtaFinContrato", QDate(2027, 6, 30)}});
    FiltroReajuste janela;
    janela.inicial = QDate(2026, 1, 1);
    janela.final = QDate(2026, 12, 31);
    EXPECT_EQ(executa(janela), 1);
    EXPECT_DOUBLE_EQ(preco(dentro), 165);
    for (int cod : {cancelado, bloqueado, foraDoAutomatico, antigo, depois})
        EXPECT_DOUBLE_EQ(preco(cod), 150) << cod;
    // Overdue contracts now join the run, but the one after the window still does not.
    janela.atrasados = true;
    EXPECT_EQ(executa(janela), 2);
    // 165 × 1.10 = 181.5.
    EXPECT_DOUBLE_EQ(preco(dentro), 181.5);  // a second run raises again
    EXPECT_DOUBLE_EQ(preco(antigo), 165);
    EXPECT_DOUBLE_EQ(preco(depois), 150);
}

// A discount band held elsewhere: asked; No leaves every contract of the run as it was.
TEST_F(Reajuste, AHeldRowAskedAndGivenUpChangesNothing) {
    const int primeiro = contrato({});
    const int segundo = contrato({{"TipoContrato", "0"}});
    insere("CliDesco", {{"CodCli", segundo}, {"Qtde", 10}, {"VlrCobrado", 50.0}});
    // A second connection on the same data folder holds the only CliDesco row, the band of the
    // second contract.
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    outra->lockRow("CliDesco", sessao->Banco().select("select rowid from CliDesco").rows.first().first().toLongLong());
    QStringList perguntas;
    // Answering false to the question ends the run with ui::Abort.
    EXPECT_THROW(ReajustaContratos(*sessao, {}, db::Currency(5),
                                   [&](const QString& nome) {
                                       perguntas << nome;
                                       return false;
                                   }),
                 ui::Abort);
    // The user is asked once, and "EMPRESA" is the name passed to the question.
    EXPECT_EQ(perguntas, QStringList{"EMPRESA"});
    // Neither contract keeps a change and no transaction is left open, so the run is undone as one
    // unit.
    EXPECT_DOUBLE_EQ(preco(primeiro), 150);
    EXPECT_DOUBLE_EQ(preco(segundo), 150);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// A client row held elsewhere and freed while the user is asked: tried again, the run goes on.
TEST_F(Reajuste, AHeldClientIsTriedAgain) {
    const int cod = contrato({});
    // A second connection holds the client row itself.
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = sessao->Banco().select(QString("select rowid from CLIENTES where CodCli = %1").arg(cod)).rows.first().first().toLongLong();
    outra->lockRow("CLIENTES", rid);
    int vezes = 0;
    // The callback frees the row by closing the other connection, then answers true so the row is
    // tried again.
    ReajustaContratos(*sessao, {}, db::Currency(5), [&](const QString&) {
        ++vezes;
        outra.reset();
        return true;
    });
    // One question is enough, and the retried row gets the 10 %: 150 × 1.10 = 165.
    EXPECT_EQ(vezes, 1);
    EXPECT_DOUBLE_EQ(preco(cod), 165);
}

// The window: "Reajustar Contratos" without dates asks twice, then tells the run is done.
TEST_F(Reajuste, TheFormRunsTheReadjustment) {
    const int cod = contrato({});
    auto form = common::CriaFormulario(*sessao, "FrmReaj_Contrato");
    auto& f = static_cast<finance::TFrmReaj_Contrato&>(*form);
    modal.expect("FrmReaj_Contrato", [&](ui::Form&) {
        // A start after the end is refused, but only after the confirmation question.
        f.MaskEdDtaIni->setText("31/12/2026");
        f.MaskEdDtaFin->setText("01/01/2026");
        messages.expectQuestion(true, u("SUPER, deseja realmente Reajustar os Contratos?"));
        messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final."));
        ui::press(f.BtnReajuste);
        // Without dates the run has no window. The second question is answered yes before the
        // success message.
        f.MaskEdDtaIni->clear();
        f.MaskEdDtaFin->clear();
        messages.expectQuestion(true, u("SUPER, deseja realmente Reajustar os Contratos?"));
        messages.expectQuestion(true);
        messages.expectInfo(u("SUPER, Operação realizada com êxito."));
        ui::press(f.BtnReajuste);
        // The progress bar is hidden again once the run ends.
        EXPECT_TRUE(f.PrgBar01->isHidden());
        f.Close();
    });
    form->ShowModal();
    EXPECT_DOUBLE_EQ(preco(cod), 165);
}


// A run that readjusted no contract says so and why, never that it was done: the end date is not renewed then.
TEST_F(Reajuste, ARunThatChangesNothingSaysSo) {
    struct Caso {
        const char* nome;
        // A negative percentage here means the company is created without a CliAdAdm row.
        double pctCliente;  // below 0: the company has no CliAdAdm row
        double padrao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no company takes part", -1, 5,
         "SUPER, Nenhum contrato foi reajustado: nenhuma empresa com contrato ativo e reajuste automático está na "
         "seleção."},
        {"no percentage above 0", 0, 0,
         "SUPER, Nenhum contrato foi reajustado: as empresas selecionadas não têm percentual de reajuste maior que "
         "zero e o Percentual Padrão de Reajuste de Contrato também é zero."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's company rows so that only this case's company can take part.
        sessao->Banco().exec("DELETE FROM CliAdAdm");
        // A company without a CliAdAdm row is not in the automatic readjustment, so nothing is
        // selected.
        const int cod = c.pctCliente < 0 ? criaEmpresa(sessao->Banco(), {{"Status", "0"}, {"VlrCobrado", 150.0},
                                                                         {"DtaFinContrato", QDate(2026, 12, 31)}})
                                         : contrato({}, {{"PctReajuste", c.pctCliente}});
        // The standard percentage lives in psystem. The open TbPSystem table is refreshed so the
        // form reads the new value.
        sessao->Banco().exec("UPDATE psystem SET PctReajuste = ?", {c.padrao});
        if (sessao->TbPSystem.Active())
            sessao->TbPSystem.Refresh();
        auto form = common::CriaFormulario(*sessao, "FrmReaj_Contrato");
        auto& f = static_cast<finance::TFrmReaj_Contrato&>(*form);
        modal.expect("FrmReaj_Contrato", [&](ui::Form&) {
            // End-date renewal is asked for, yet the check after the form shows the date must stay
            // as it was.
            f.CheckBDtaFinContrato->setChecked(true);
            messages.expectQuestion(true, u("SUPER, deseja realmente Reajustar os Contratos?"));
            messages.expectQuestion(true);
            messages.expectInfo(u(c.mensagem));
            ui::press(f.BtnReajuste);
            f.Close();
        });
        form->ShowModal();
        EXPECT_DOUBLE_EQ(preco(cod), 150);
        EXPECT_EQ(valor(QString("DtaFinContrato FROM CLIENTES WHERE CodCli = %1").arg(cod)).toDate(),
                  QDate(2026, 12, 31));
    }
}

}  // namespace
