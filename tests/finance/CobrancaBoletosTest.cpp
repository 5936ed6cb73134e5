// The slips of an accepted billing run, emitted from the review page as a user does (A4 one, A4 several, the
// continuous form), each print job's pages against a golden page dump; the printer choice of the slips and of the
// invoices one after the other.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <vector>

#include "CobrancaFormFixture.h"
#include "../support/GoldenFiles.h"
#include "platform/db/Database.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"

namespace {

using common::u;
using finance::TFrmGerCobr;

// The fake printers, keeping each job's page dump. With VESK_GOLDEN_PNG set to a folder, every page is also
// written there as a PNG, to look at before a golden file is stored.
class PaginasImpressas : public report::FakePrinters {
public:
    using report::FakePrinters::FakePrinters;
    void print(const report::Pages& pages, const report::PrintRequest& request) override {
        dumps.push_back(report::dumpPages(pages));
        const QString pasta = qEnvironmentVariable("VESK_GOLDEN_PNG");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            for (int i = 0; i < pages.count(); ++i)
                report::savePng(pages, i, QString("%1/%2-%3-%4.png").arg(pasta, request.jobName).arg(dumps.size()).arg(i + 1),
                                110);
        }
        report::FakePrinters::print(pages, request);
    }
    std::vector<QString> dumps;
};

class CobrancaBoletos : public CobrancaFormFixture {
protected:
    void SetUp() override {
        CobrancaFormFixture::SetUp();
        sessao->Banco().exec("DELETE FROM Bancopar WHERE BancoCodigo = '341'");
        insere("Bancopar", {{"BancoCodigo", "341"}, {"LocalPagamento", u("ATÉ O VENCIMENTO EM QUALQUER BANCO")},
                            {"Instrucao1", u("NÃO RECEBER APÓS 30 DIAS")}, {"Instrucao3", "MULTA DE 2%"}});
        // The payee: the installation's own provider, and its code at the bank.
        sessao->Banco().exec("DELETE FROM PRESTADO WHERE CodPrestadora = 1");
        criaPrestadora(sessao->Banco(), {{"CodPrestadora", 1}, {"Nome", u("CLÍNICA VOVEZEDEZIR LTDA")},
                                         {"NroDocto", "12345678000195"}});
        sessao->Banco().exec("UPDATE CtaBanco SET CedenteCodigo = '12345', CedenteDigito = '6'");
        alfa = cria({{"Nome", "ALFA SERVICOS LTDA"}, {"NroDocto", "11222333000181"}, {"TaxaBanco", "0"}});
        insere("CliAdAdm", {{"CodCli", alfa}, {"Endereco_C", "RUA DAS FLORES 10"}, {"Bairro_C", "CENTRO"},
                            {"Cidade_C", "CAMPINAS"}, {"UF_C", "SP"}, {"Cep_C", "13010000"}});
        beta = cria({{"Nome", "BETA COMERCIO ME"}, {"NroDocto", "44555666000172"}, {"VlrCobrado", 1234.56}});
        insere("CliAdAdm", {{"CodCli", beta}, {"Endereco_C", "AV BRASIL 2000"}, {"Bairro_C", "JARDIM"},
                            {"Cidade_C", "SANTOS"}, {"UF_C", "SP"}, {"Cep_C", "11015000"}});
        // Its slip is the bank's: never printed here.
        cria({{"Nome", "GAMA BANCO"}, {"BoletoImpressao", "0"}});
    }
    // The run of the three companies, accepted, printed through `por`, the kind of print `tipo` chosen on the
    // review page (1: its slips).
    std::unique_ptr<TFrmGerCobr> aceitaParaImprimir(report::Printing& por, int tipo = 1) {
        auto f = abre(&por);
        gera(*f, 3);
        aceita(*f);
        f->ComboBTipoImpressao->setCurrentIndex(tipo);
        f->ComboBTipoImpressaoChange();
        return f;
    }
    std::unique_ptr<TFrmGerCobr> aceitaParaBoletos() { return aceitaParaImprimir(impressao); }
    // The preview of `titulo` printed on the current printer as it stands (the report's own question answered
    // first, when it asks one), then closed.
    void previaImprime(const QString& titulo, bool pergunta = false) {
        modal.expect("FrmPreview", [this, titulo, pergunta](ui::Form& p) {
            EXPECT_TRUE(p.Caption().contains(titulo)) << p.Caption().toStdString();
            if (pergunta)
                messages.expectQuestion(true, u("SUPER, posso iniciar a impressão?"));
            setup.expect(report::ScriptedPrintSetup::accept());
            ui::press(static_cast<report::PreviewForm&>(p).BtnPrint);
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
    }
    QString impresso() const {
        QString todos;
        for (const QString& d : paginas.dumps)
            todos += d;
        return todos;
    }

    int alfa = 0, beta = 0;
    PaginasImpressas paginas{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::Printing impressao{paginas, setup};
    PaginasImpressas nenhuma{temp.documents(), {}};
    report::Printing semImpressora{nenhuma, setup};
};

// "Boleto individual": the current document's slip previewed and printed: ALFA's 100,00 + 2,50 fee, due
// 10/03/2026, nosso número 1500 with its line and bar code, the payer's CNPJ and billing address.
TEST_F(CobrancaBoletos, OneA4SlipOfTheCurrentDocument) {
    auto f = aceitaParaBoletos();
    EXPECT_EQ(f->BtnImpressao->text(), u("&Emitir Boletos"));
    EXPECT_TRUE(f->CheckBSelecao->isChecked());
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {alfa}));
    previaImprime(u("Sacado: ALFA SERVICOS LTDA"));
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 1u);
    checkGoldenFile(FINANCE_GOLDEN_DIR, "boleto_a4_cobranca_um.txt", impresso());
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(alfa)).toString(), "1500");
    f->Close();
}

// Several A4 slips: one printer choice, then one job per slip the provider prints, each with its own number;
// the bank's slip is not printed.
TEST_F(CobrancaBoletos, SeveralA4SlipsOneJobEach) {
    auto f = aceitaParaBoletos();
    f->CheckBSelecao->setChecked(false);
    modal.expect("FrmPrintSetup", [](ui::Form& p) { ui::press(p.findChild<QPushButton*>("BtnOk")); });
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 2u);
    EXPECT_TRUE(paginas.dumps[0].contains("ALFA SERVICOS LTDA"));
    EXPECT_TRUE(paginas.dumps[1].contains("BETA COMERCIO ME"));
    EXPECT_FALSE(impresso().contains("GAMA BANCO"));
    checkGoldenFile(FINANCE_GOLDEN_DIR, "boleto_a4_cobranca_varios.txt", impresso());
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(beta)).toString(), "1501");
    f->Close();
}

// Several A4 slips on a machine with no printer installed: said in words before any printer is asked for, and
// no slip takes its number.
TEST_F(CobrancaBoletos, SeveralA4SlipsWithNoPrinterInstalled) {
    auto f = aceitaParaImprimir(semImpressora, 1);
    f->CheckBSelecao->setChecked(false);
    const int numerados = linhas("CTAREC WHERE NossoNumero IS NOT NULL");
    const double contador = valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble();
    messages.expectInfo(u("SUPER, operação abortada. Não há impressora instalada: os boletos não podem ser impressos."));
    ui::press(f->BtnImpressao);
    EXPECT_TRUE(nenhuma.dumps.empty());
    EXPECT_EQ(linhas("CTAREC WHERE NossoNumero IS NOT NULL"), numerados);
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), contador);
    f->Close();
}

// A run of a single document with "Boleto individual" unticked: the printer is asked for and the slip printed,
// as for several documents (before, a preview of it opened).
TEST_F(CobrancaBoletos, OneDocumentUntickedGoesToTheChosenPrinter) {
    sessao->Banco().exec(QString("UPDATE CLIENTES SET CodCtaInt = 2 WHERE CodCli <> %1").arg(alfa));
    auto f = abre(&impressao);
    gera(*f, 1);
    aceita(*f);
    f->ComboBTipoImpressao->setCurrentIndex(1);
    f->ComboBTipoImpressaoChange();
    f->CheckBSelecao->setChecked(false);
    modal.expect("FrmPrintSetup", [](ui::Form& p) { ui::press(p.findChild<QPushButton*>("BtnOk")); });
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 1u);
    EXPECT_TRUE(paginas.dumps[0].contains("ALFA SERVICOS LTDA"));
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(alfa)).toString(), "1500");
    f->Close();
}

// The invoices one after the other ("Vias Seqüenciais") on a machine with no printer installed: said in words
// before an empty printer list is offered, and no invoice is numbered.
TEST_F(CobrancaBoletos, SequentialInvoicesWithNoPrinterInstalled) {
    auto f = aceitaParaImprimir(semImpressora, 0);
    f->CheckBSelecao->setChecked(true);
    EXPECT_EQ(f->CheckBSelecao->text(), u("Vias Seqüenciais"));
    messages.expectInfo(u("SUPER, operação abortada. Não há impressora instalada: as notas fiscais não podem ser impressas."));
    ui::press(f->BtnImpressao);
    EXPECT_TRUE(nenhuma.dumps.empty());
    EXPECT_EQ(linhas("NF"), 0);
    EXPECT_FALSE(f->NotasEmitidas());
    f->Close();
}

// An account of continuous-form slips: the run's slips the provider prints, previewed as one job and printed.
TEST_F(CobrancaBoletos, ContinuousFormSlipsOfTheRun) {
    sessao->Banco().exec("UPDATE CtaBanco SET TipoBoleto = '0'");
    auto f = aceitaParaBoletos();
    previaImprime(u("Boleto"), true);
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 1u);
    EXPECT_FALSE(impresso().contains("GAMA BANCO"));
    checkGoldenFile(FINANCE_GOLDEN_DIR, "boleto_continuo_cobranca.txt", impresso());
    f->Close();
}

// The payer's address a slip carries. A company saved before its billing address was copied from the invoicing one
// (its CliAdAdm row without address) gets the invoicing address on its slip.
TEST_F(CobrancaBoletos, ACompanySavedBeforeGetsItsInvoicingAddressOnItsSlip) {
    sessao->Banco().exec("UPDATE CliAdAdm SET Endereco_C = NULL, Bairro_C = NULL, Cidade_C = NULL, Cep_C = NULL, "
                         "UF_C = NULL WHERE CodCli = ?",
                         {alfa});
    sessao->Banco().exec("UPDATE CLIENTES SET Endereco_F = 'RUA DA NOTA 5', Bairro_F = 'GONZAGA', Cidade_F = 'SANTOS', "
                         "UF_F = 'SP', Cep_F = '11060001' WHERE CodCli = ?",
                         {alfa});
    auto f = aceitaParaBoletos();
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {alfa}));
    previaImprime(u("Sacado: ALFA SERVICOS LTDA"));
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 1u);
    EXPECT_TRUE(impresso().contains("RUA DA NOTA 5,")) << impresso().toStdString();
    EXPECT_TRUE(impresso().contains("11060-001    GONZAGA    SANTOS    SP")) << impresso().toStdString();
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(alfa)).toString(), "1500");
    f->Close();
}

class CobrancaBoletosSemEndereco : public CobrancaBoletos {
protected:
    // BETA as a company with no address at all, its billing row gone.
    void SetUp() override {
        CobrancaBoletos::SetUp();
        sessao->Banco().exec("DELETE FROM CliAdAdm WHERE CodCli = ?", {beta});
    }
    // The run accepted while the account had no next nosso número (so its receivables have none), the account's
    // counter then set: the slips are what would number them.
    std::unique_ptr<TFrmGerCobr> aceitaSemNumeros() {
        sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 0");
        auto f = aceitaParaBoletos();
        sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 1500");
        return f;
    }
    QString recusa(const QString& consequencia) {
        const QVariantList t = sessao->Banco()
                                   .select(QString("SELECT CodDocto, Parcela FROM CTAREC WHERE CodCli = %1").arg(beta))
                                   .rows.value(0);
        return u("SUPER, operação abortada. Endereço do sacado incompleto:\nTítulo %1/%2 - Empresa %3 BETA COMERCIO ME: "
                 "sem Endereço e sem CEP\nComplete o endereço no cadastro do sacado. ")
                   .arg(t.value(0).toString(), t.value(1).toString())
                   .arg(beta) +
               consequencia;
    }
    // What another workstation reads.
    QVariant lido(const QString& sql) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        return outra->select("SELECT " + sql).rows.value(0).value(0);
    }
    void nadaNumerado() {
        EXPECT_EQ(lido("count(*) FROM CTAREC WHERE NossoNumero IS NOT NULL").toInt(), 0);
        EXPECT_EQ(lido("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 1500.0);
        EXPECT_TRUE(paginas.dumps.empty());
    }
};

// Several A4 slips: refused whole before any takes its number or a printer is asked for, naming BETA.
TEST_F(CobrancaBoletosSemEndereco, SeveralA4SlipsAreRefusedBeforeAnyIsNumbered) {
    auto f = aceitaSemNumeros();
    f->CheckBSelecao->setChecked(false);
    messages.expectInfo(recusa(u("Nenhum boleto foi emitido.")));
    ui::press(f->BtnImpressao);
    nadaNumerado();
    // Mended on the company's register, the same button prints both.
    insere("CliAdAdm", {{"CodCli", beta}, {"Endereco_C", "AV BRASIL 2000"}, {"Cep_C", "11015000"}});
    modal.expect("FrmPrintSetup", [](ui::Form& p) { ui::press(p.findChild<QPushButton*>("BtnOk")); });
    ui::press(f->BtnImpressao);
    EXPECT_EQ(paginas.dumps.size(), 2u);
    f->Close();
}

// "Boleto individual" of BETA: refused before it takes its number; ALFA's still prints.
TEST_F(CobrancaBoletosSemEndereco, TheCurrentDocumentsA4SlipIsRefusedBeforeItIsNumbered) {
    auto f = aceitaSemNumeros();
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {beta}));
    messages.expectInfo(recusa(u("O boleto não foi emitido.")));
    ui::press(f->BtnImpressao);
    nadaNumerado();
    EXPECT_TRUE(f->TbCobr["NossoNumero"].AsString().isEmpty());
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {alfa}));
    previaImprime(u("Sacado: ALFA SERVICOS LTDA"));
    ui::press(f->BtnImpressao);
    EXPECT_EQ(lido(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(alfa)).toString(), "1500");
    f->Close();
}

// The continuous form: no slip of the run is shown while one payer lacks its address.
TEST_F(CobrancaBoletosSemEndereco, ContinuousFormSlipsAreRefusedWhole) {
    sessao->Banco().exec("UPDATE CtaBanco SET TipoBoleto = '0'");
    auto f = aceitaSemNumeros();
    messages.expectInfo(recusa(u("Nenhum boleto foi emitido.")));
    ui::press(f->BtnImpressao);
    nadaNumerado();
    f->Close();
}

// BETA's address removed on another workstation while the clerk chooses the printer (after every slip took its
// number): ALFA's slip prints, BETA's does not and is named; its number stays on its receivable for a later print.
TEST_F(CobrancaBoletos, APayerEmptiedWhileThePrinterIsChosenIsNotPrintedAndNamed) {
    auto f = aceitaParaBoletos();
    f->CheckBSelecao->setChecked(false);
    modal.expect("FrmPrintSetup", [this](ui::Form& p) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        outra->exec("UPDATE CliAdAdm SET Endereco_C = NULL WHERE CodCli = ?", {beta});
        ui::press(p.findChild<QPushButton*>("BtnOk"));
    });
    const QVariantList t =
        sessao->Banco().select(QString("SELECT CodDocto, Parcela FROM CTAREC WHERE CodCli = %1").arg(beta)).rows.value(0);
    messages.expectInfo(u("SUPER, operação abortada. Endereço do sacado incompleto:\nTítulo %1/%2 - Empresa %3 BETA "
                          "COMERCIO ME: sem Endereço\nComplete o endereço no cadastro do sacado. Esses boletos não "
                          "foram impressos.")
                            .arg(t.value(0).toString(), t.value(1).toString())
                            .arg(beta));
    ui::press(f->BtnImpressao);
    ASSERT_EQ(paginas.dumps.size(), 1u);
    EXPECT_TRUE(paginas.dumps[0].contains("ALFA SERVICOS LTDA"));
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(beta)).toString(), "1501");
    f->Close();
}

}  // namespace
