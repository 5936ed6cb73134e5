// The slip of a receivable from "Emitir boleto" and the payer's address: a company saved before its billing address
// was copied from the invoicing one prints the invoicing one; a payer (company or provider) without a street or with
// a CEP no bank takes is refused naming the título, before the slip takes its nosso número.
#include <QPushButton>

#include <memory>
#include <vector>

#include "CtaRecFixture.h"
#include "NomeDoCaso.h"
#include "banking/boleto/BoletoTitulo.h"
#include "finance/UPBoleto.h"
#include "finance/UPRecibo.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"

namespace receber {
namespace {

class BoletoEndereco : public ContasReceber {
protected:
    // Company 9, saved before: its invoicing address typed; its CliAdAdm row holds other data (a state alone is no
    // address) and no street, district, city or CEP.
    void empresaSalvaAntes() {
        criaEmpresa(sessao->Banco(), {{"CodCli", 9}, {"Nome", "NOVA EMPRESA LTDA"}, {"NroDocto", "11444777000161"},
                                      {"CodCtaInt", 1}, {"BoletoImpressao", "1"}, {"Endereco_F", "RUA DA NOTA 5"},
                                      {"Bairro_F", "GONZAGA"}, {"Cidade_F", "SANTOS"}, {"UF_F", "SP"},
                                      {"Cep_F", "11060001"}});
        insere("CliAdAdm", {{"CodCli", 9}, {"Contato", "MARIA"}, {"UF_C", "RJ"}});
    }
    // What another workstation reads.
    QVariant lido(const QString& sql) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        return outra->select("SELECT " + sql).rows.value(0).value(0);
    }
    QString nossoNumeroDe(int cod) {
        return lido(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString();
    }
};

// The A4 slip of company 9: the invoicing address where the billing one would be, and the account's number taken.
TEST_F(BoletoEndereco, ACompanySavedBeforePrintsItsInvoicingAddressOnItsA4Slip) {
    empresaSalvaAntes();
    const int cod = titulo({{"CodCli", 9}});
    edita(cod, [&](TFrmCtaRec& f) {
        bool mostrado = false;
        modal.expect("FrmPreview", [&](ui::Form& p) {
            mostrado = true;
            EXPECT_TRUE(p.Caption().endsWith(u("Sacado: NOVA EMPRESA LTDA"))) << p.Caption().toStdString();
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        saida(f, 1);
        EXPECT_TRUE(mostrado);
        ui::press(f.BtnCancelar);
    });
    // The payer's lines the slip printed.
    const banking::ConteudoBoleto c =
        banking::ConteudoDoBoleto(sessao->Financeiro().cbTitulo1, sessao->Relogio().today());
    EXPECT_EQ(c.SacadoRuaNumeroComplemento, "RUA DA NOTA 5,    ");
    EXPECT_EQ(c.SacadoCEPBairroCidadeEstado, "11060-001    GONZAGA    SANTOS    SP");
    EXPECT_EQ(nossoNumeroDe(cod), "41");
    EXPECT_EQ(lido("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 42.0);
    // Nothing stored was rewritten for it.
    EXPECT_TRUE(lido("Endereco_C FROM CliAdAdm WHERE CodCli = 9").isNull());
}

// The continuous-form slip of the same company prints the same address.
TEST_F(BoletoEndereco, ACompanySavedBeforePrintsItsInvoicingAddressOnItsContinuousSlip) {
    empresaSalvaAntes();
    const int cod = titulo({{"CodCli", 9}, {"CodCtaInt", 2}});
    edita(cod, [&](TFrmCtaRec& f) {
        previa(u("Vesk - Boleto Bancário"));
        saida(f, 1);
        ui::press(f.BtnCancelar);
    });
    finance::TFrmPBoleto boleto(*sessao, "001", cod);
    const QString pagina = report::dumpPages(boleto.Prepare());
    for (const char* texto : {"RUA DA NOTA 5", "SANTOS", "11060-001", "GONZAGA"})
        EXPECT_TRUE(pagina.contains(QString::fromLatin1(texto))) << texto << "\n" << pagina.toStdString();
    EXPECT_TRUE(boleto.SemEndereco().isEmpty());
}

// Each payer a bank would not take, company or provider, on the A4 and the continuous-form account: the clerk is
// told which título, whose address and what it lacks; no number is taken, the title stays at rest.
struct CasoSemEndereco {
    const char* descricao;
    std::vector<const char*> estraga;  // what the payer's register holds instead
    int codCli;
    const char* tipoCliente;
    int conta;
    const char* linha;  // the título's line in the message
};

void PrintTo(const CasoSemEndereco& c, std::ostream* os) { *os << c.descricao; }

class PagadorSemEndereco : public BoletoEndereco, public ::testing::WithParamInterface<CasoSemEndereco> {};

TEST_P(PagadorSemEndereco, IsRefusedBeforeTheSlipTakesItsNumber) {
    const CasoSemEndereco& c = GetParam();
    for (const char* sql : c.estraga)
        sessao->Banco().exec(QString::fromUtf8(sql));
    const int cod = titulo({{"CodCli", c.codCli}, {"TipoCliente", c.tipoCliente}, {"CodCtaInt", c.conta},
                            {"CodDocto", 3001}, {"Parcela", "2"}});
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectInfo(u("SUPER, operação abortada. Endereço do sacado incompleto:\n") + u(c.linha) +
                            u("\nComplete o endereço no cadastro do sacado. O boleto não foi emitido."));
        saida(f, 1);
        EXPECT_EQ(sessao->Financeiro().TbCtaRec.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_TRUE(nossoNumeroDe(cod).isEmpty());
    EXPECT_EQ(lido("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 41.0);
    EXPECT_FALSE(v2().InTransaction());
}

const CasoSemEndereco kSemEndereco[] = {
    {"company with neither address, A4",
     {"DELETE FROM CliAdAdm WHERE CodCli = 7", "UPDATE CLIENTES SET Endereco_F = NULL, Cidade_F = NULL WHERE CodCli = 7"},
     7, "1", 1, "Título 3001/2 - Empresa 7 CLIENTE: sem Endereço e sem CEP"},
    {"company billing CEP all zeros, A4", {"UPDATE CliAdAdm SET Cep_C = '00000000' WHERE CodCli = 7"}, 7, "1", 1,
     "Título 3001/2 - Empresa 7 CLIENTE: CEP 00000000 inválido"},
    // A billing address begun (its city and CEP) is the company's: its invoicing street does not stand in.
    {"company billing address without street, A4", {"UPDATE CliAdAdm SET Endereco_C = NULL WHERE CodCli = 7"}, 7, "1",
     1, "Título 3001/2 - Empresa 7 CLIENTE: sem Endereço"},
    {"company billing CEP of seven digits, A4", {"UPDATE CliAdAdm SET Cep_C = '1141000' WHERE CodCli = 7"}, 7, "1", 1,
     "Título 3001/2 - Empresa 7 CLIENTE: CEP 1141000 inválido"},
    {"company with no address, continuous form", {}, 8, "1", 2,
     "Título 3001/2 - Empresa 8 OUTRO: sem Endereço e sem CEP"},
    {"provider CEP with a letter, A4", {"UPDATE PRESTADO SET Cep = '1301000X' WHERE CodPrestadora = 2"}, 2, "0", 1,
     "Título 3001/2 - Prestadora 2 PARCEIRA: CEP 1301000X inválido"},
    {"provider without street, continuous form", {"UPDATE PRESTADO SET Endereco = NULL WHERE CodPrestadora = 2"}, 2,
     "0", 2, "Título 3001/2 - Prestadora 2 PARCEIRA: sem Endereço"},
    {"provider without CEP, A4", {"UPDATE PRESTADO SET Cep = NULL WHERE CodPrestadora = 2"}, 2, "0", 1,
     "Título 3001/2 - Prestadora 2 PARCEIRA: sem CEP"},
};

INSTANTIATE_TEST_SUITE_P(Casos, PagadorSemEndereco, ::testing::ValuesIn(kSemEndereco),
                         [](const ::testing::TestParamInfo<CasoSemEndereco>& i) {
                             return NomeDoCaso(i.index, i.param.descricao);
                         });

// The receipt is no slip: no bank refuses it, and the clerk hands it to whoever paid. A company saved before prints
// its invoicing address on it; one with no address at all gets its receipt with the address line left to be written.
TEST_F(BoletoEndereco, TheReceiptPrintsTheAddressItHasAndIsNeverRefusedForIt) {
    empresaSalvaAntes();
    const int antes = titulo({{"CodCli", 9}});
    const int semNada = titulo({{"CodCli", 8}, {"CodCtaInt", 2}});
    for (int cod : {antes, semNada}) {
        edita(cod, [&](TFrmCtaRec& f) {
            messages.expectQuestion(true, u("SUPER, esta operação irá gerar o Recibo. Deseja realmente prosseguir?"));
            previa(u("Vesk - Recibo"));
            saida(f, 2);
            ui::press(f.BtnCancelar);
        });
        EXPECT_GT(lido(QString("CodRecibo FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toInt(), 0) << cod;
    }
    finance::TFrmPRecibo recibo(*sessao, finance::TFrmPRecibo::Origem::Titulo, antes);
    const QString pagina = report::dumpPages(recibo.Prepare());
    for (const char* texto : {"RUA DA NOTA 5 - GONZAGA", "SANTOS", "SP"})
        EXPECT_TRUE(pagina.contains(QString::fromLatin1(texto))) << texto << "\n" << pagina.toStdString();
}

}  // namespace
}  // namespace receber
