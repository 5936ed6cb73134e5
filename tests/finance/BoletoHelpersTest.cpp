// The slip and bank helpers of the session: the slip filled from a receivable, the bank-account counters
// (in one process, across working days and in two processes at once), the CNAB folders and the retained
// taxes. Each test works in a fresh data folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <memory>

#include "../common/PrincFixture.h"
#include "banking/Titulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/EnderecoPagador.h"
#include "finance/regras/PastasCnab.h"
#include "finance/regras/PreencheBoleto.h"
#include "finance/regras/Retencoes.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"

namespace {

using banking::TTipoInscricao;
using db::Currency;
using finance::PreencheBoleto;

class BoletoHelpers : public PrincFixture {
protected:
    // A view of `tabela` on the bare alias, standing on the row whose `chave` is `valor`.
    db::Table& abre(const QString& tabela, const QString& chave = {}, const QVariant& valor = {}) {
        // Each table is its own view on DBVesk2008 instead of the session's shared tables, so the
        // filler reads rows independently of what the session has open.
        auto t = std::make_unique<db::Table>(&sessao->DBVesk2008);
        t->Name = tabela;
        t->SetTableName(tabela);
        t->Open();
        if (!chave.isEmpty()) {
            EXPECT_TRUE(t->Locate(chave, {valor})) << tabela.toStdString() << " has no row " << chave.toStdString();
        }
        // The unique_ptr keeps each table at a fixed address, so references returned earlier stay
        // valid as the vector grows; clearing tabelas ends them all.
        tabelas.push_back(std::move(t));
        return *tabelas.back();
    }
    // value(0) gives an empty list when the query returns no rows.
    QVariantList linha(const QString& sql) { return sessao->Banco().select(sql).rows.value(0); }

    // The provider that issues slips, one client with its billing data, one provider that owes, a bank
    // account and its slip parameters.
    void cadastros() {
        // Provider 11 issues the slips and is made current in TbPrestadorasAux at the end;
        // provider 12 stands as a debtor in another test.
        insere("PRESTADO", {{"CodPrestadora", 11}, {"Nome", "CLINICA VESK LTDA"}, {"NroDocto", "11222333000181"},
                            {"Endereco", "RUA DAS FLORES 10"}, {"Bairro", "CENTRO"}, {"Cidade", "SAO PAULO"},
                            {"UF", "SP"}, {"Cep", "01001000"}, {"Email", "vesk@clinica.com.br"}});
        insere("PRESTADO", {{"CodPrestadora", 12}, {"Nome", "PARCEIRA SAUDE SA"}, {"NroDocto", "44555666000172"},
                            {"Endereco", "AV PARCEIRA 200"}, {"Bairro", "BELA VISTA"}, {"Cidade", "CAMPINAS"},
                            {"UF", "SP"}, {"Cep", "13010000"}, {"Email", "contas@parceira.com.br"}});
        insere("CLIENTES", {{"CodCli", 7}, {"Nome", "JOSE DA SILVA"}, {"NroDocto", "12345678909"}, {"TipoDocto", "0"},
                            {"Endereco", "RUA DO CLIENTE 1"}, {"Bairro", "VILA"}, {"Cidade", "SANTOS"}, {"UF", "SP"},
                            {"Cep", "11010000"}, {"Email", "jose@cliente.com.br"}});
        // The client's billing address in the _C fields, which a client's slip is sent to.
        insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Bairro_C", "PORTO"},
                            {"Cidade_C", "GUARUJA"}, {"UF_C", "SP"}, {"Cep_C", "11410000"},
                            {"Email", "cobranca@cliente.com.br"}});
        // The account's counters (RemessaNumero 0, NossoNumero 41) are what the counter tests
        // start from; the receivable carries its own NossoNumero 00000042.
        insere("CtaBanco", {{"CodCtaInt", 3}, {"BancoCodigo", "341"}, {"AgenciaCodigo", "0057"},
                            {"AgenciaDigito", "1"}, {"ContaNumero", "12345"}, {"ContaDigito", "6"},
                            {"CedenteCodigo", "7890"}, {"CedenteDigito", "2"}, {"RemessaNumero", 0},
                            {"NossoNumero", 41.0}});
        // Instructions 1 and 3 are set and Instrucao2 is not; the expected instruction list has no
        // entry for it.
        sessao->Banco().exec("UPDATE Bancopar SET Instrucao1 = 'NAO RECEBER APOS 30 DIAS', Instrucao3 = "
                             "'MULTA DE 2%' WHERE BancoCodigo = '341'");
        // Totals used by the first fill test: 100,00 plus the 2,50 fee and 1,00 interest, minus
        // contribution 1, ISS 2, income tax 3 and discount 4.
        insere("CTAREC", {{"CodDoctoInt", 501}, {"CodDocto", 15}, {"CodCli", 7}, {"CodCtaInt", 3},
                          {"DtaEmissao", QDate(2026, 3, 2)}, {"DtaVencimento", QDate(2026, 3, 31)},
                          {"VlrTotal", 100.0}, {"VlrTxBanco", 2.5}, {"VlrJuros", 1.0}, {"VlrContrib", 1.0},
                          {"VlrISS", 2.0}, {"VlrIR", 3.0}, {"VlrDesconto", 4.0}, {"Carteira", "109"},
                          {"NossoNumero", "00000042"}, {"BoletoImpressao", "1"}, {"TipoCliente", "1"}});
        // Instrucao4 on the receivable's notes row follows the bank's instructions on the slip.
        insere("CtaRecOb", {{"CodDoctoInt", 501}, {"Instrucao4", "REFERENTE A MARCO"}});
        sessao->TbPrestadorasAux.Open();
        // An ASSERT inside a void helper returns only from cadastros; the calling test goes on.
        ASSERT_TRUE(sessao->TbPrestadorasAux.Locate("CodPrestadora", {11}));
    }
    banking::TcbTitulo& preenche(const QString& tipoCliente, const QString& pagadorTabela = "CLIENTES",
                                 const QString& pagadorChave = "CodCli", int pagador = 7) {
        // Each table is opened and placed on its row; tipoCliente "1" makes the debtor a client,
        // "0" a provider, as the later tests pass them.
        PreencheBoleto(*sessao, abre("CTAREC", "CodDoctoInt", 501), abre("CtaRecOb", "CodDoctoInt", 501),
                       abre("CtaBanco", "CodCtaInt", 3), abre("Bancopar", "BancoCodigo", "341"),
                       abre(pagadorTabela, pagadorChave, pagador), abre("CliAdAdm", "CodCli", 7), tipoCliente);
        // The filler writes into the session's single slip, which keeps its values between fills;
        // that is why the next test plants stale payer bank data.
        return sessao->Financeiro().cbTitulo1;
    }

    std::vector<std::unique_ptr<db::Table>> tabelas;
};

TEST_F(BoletoHelpers, TheSessionHoldsTheSlipAndTheCollectionWithTheirStoredDefaults) {
    const banking::TcbTitulo& t = sessao->Financeiro().cbTitulo1;
    EXPECT_EQ(t.Name, "cbTitulo1");
    EXPECT_EQ(t.TipoOcorrencia, banking::toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.Cedente.TipoInscricao, banking::tiPessoaFisica);
    EXPECT_EQ(t.Sacado.TipoInscricao, banking::tiPessoaFisica);
    EXPECT_EQ(t.AceiteDocumento, banking::adNao);
    EXPECT_EQ(t.EspecieDocumento, banking::edDuplicataMercantil);
    EXPECT_EQ(t.EmissaoBoleto, banking::ebBancoEmite);
    const banking::TcbCobranca& c = sessao->Financeiro().cbCobranca1;
    EXPECT_EQ(c.Name, "cbCobranca1");
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_EQ(c.LayoutArquivo, banking::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, banking::tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_F(BoletoHelpers, PreencheBoletoFillsTheSlipFromAClientsReceivable) {
    cadastros();
    // Stale payer bank data from an earlier fill, which the filler must clear (checked at the
    // end).
    sessao->Financeiro().cbTitulo1.Sacado.ContaBancaria.Banco.SetCodigo("237");  // left by an earlier slip
    sessao->Financeiro().cbTitulo1.Sacado.ContaBancaria.NumeroConta = "999";
    const banking::TcbTitulo& t = preenche("1");

    // Not the session default ebBancoEmite; the receivable has BoletoImpressao "1".
    EXPECT_EQ(t.EmissaoBoleto, banking::ebClienteEmite);
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.DataVencimento, QDate(2026, 3, 31));
    EXPECT_EQ(t.DataDocumento, QDate(2026, 3, 2));
    // The provider's 14-digit document makes the assignor a company.
    EXPECT_EQ(t.Cedente.TipoInscricao, banking::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "11222333000181");
    EXPECT_EQ(t.Cedente.Nome, "CLINICA VESK LTDA");
    EXPECT_EQ(t.Cedente.CodigoCedente, "7890");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "2");
    EXPECT_EQ(t.Cedente.Endereco.Rua, "RUA DAS FLORES 10");
    EXPECT_EQ(t.Cedente.Endereco.Bairro, "CENTRO");
    EXPECT_EQ(t.Cedente.Endereco.Cidade, "SAO PAULO");
    EXPECT_EQ(t.Cedente.Endereco.Estado, "SP");
    EXPECT_EQ(t.Cedente.Endereco.CEP, "01001000");
    EXPECT_EQ(t.Cedente.Endereco.EMail, "vesk@clinica.com.br");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, "1");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    // SeuNumero is the internal code 501 and NumeroDocumento the document code 15.
    EXPECT_EQ(t.SeuNumero, "501");
    EXPECT_EQ(t.NumeroDocumento, "15");
    EXPECT_EQ(t.NossoNumero, "00000042");
    EXPECT_EQ(t.Carteira, "109");
    // 100 + 2,50 + 1,00 - (1 + 2 + 3 + 4)
    EXPECT_EQ(t.ValorDocumento, Currency::fromString("93,50"));
    // Bank instructions come first, then the receivable's note, then a fee line, here 2,50.
    EXPECT_EQ(t.Instrucoes, (QStringList{"NAO RECEBER APOS 30 DIAS", "MULTA DE 2%", "REFERENTE A MARCO",
                                         "TAXA BANCO R$ 2,50"}));
    // A client's slip goes to its billing address.
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "12345678909");
    EXPECT_EQ(t.Sacado.Nome, "JOSE DA SILVA");
    // The billing address from CliAdAdm, not the client's own row.
    EXPECT_EQ(t.Sacado.Endereco.Rua, "CAIXA POSTAL 99");
    EXPECT_EQ(t.Sacado.Endereco.Bairro, "PORTO");
    EXPECT_EQ(t.Sacado.Endereco.Cidade, "GUARUJA");
    EXPECT_EQ(t.Sacado.Endereco.Estado, "SP");
    EXPECT_EQ(t.Sacado.Endereco.CEP, "11410000");
    EXPECT_EQ(t.Sacado.Endereco.EMail, "cobranca@cliente.com.br");
    EXPECT_TRUE(t.Sacado.ContaBancaria.Banco.Codigo().isEmpty());
    EXPECT_TRUE(t.Sacado.ContaBancaria.NumeroConta.isEmpty());
    // Untouched by the filler: the session's defaults.
    EXPECT_EQ(t.EspecieDocumento, banking::edDuplicataMercantil);
}

TEST_F(BoletoHelpers, PreencheBoletoGivesAProviderDebtorItsOwnAddressAsACompany) {
    cadastros();
    // With "0" the debtor is read from PRESTADO row 12, with its own address and e-mail instead of
    // CliAdAdm's.
    const banking::TcbTitulo& t = preenche("0", "PRESTADO", "CodPrestadora", 12);
    EXPECT_EQ(t.Sacado.TipoInscricao, banking::tiPessoaJuridica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "44555666000172");
    EXPECT_EQ(t.Sacado.Nome, "PARCEIRA SAUDE SA");
    EXPECT_EQ(t.Sacado.Endereco.Rua, "AV PARCEIRA 200");
    EXPECT_EQ(t.Sacado.Endereco.Bairro, "BELA VISTA");
    EXPECT_EQ(t.Sacado.Endereco.Cidade, "CAMPINAS");
    EXPECT_EQ(t.Sacado.Endereco.CEP, "13010000");
    EXPECT_EQ(t.Sacado.Endereco.EMail, "contas@parceira.com.br");
}

// A company whose billing address is blank (saved before the form copied its invoicing address into it) bills to
// its invoicing address; any of the four fields that make a billing address keeps the billing one, street or not
// (the slip is then refused for it). A state or an e-mail alone makes no address.
TEST_F(BoletoHelpers, PreencheBoletoTakesTheInvoicingAddressOnlyWhenTheBillingOneIsBlank) {
    cadastros();
    // The invoicing (_F) address differs from the billing one in every field, UF RJ included, so
    // each result shows which address was taken.
    sessao->Banco().exec("UPDATE CLIENTES SET Endereco_F = 'RUA DA NOTA 5', Bairro_F = 'GONZAGA', Cidade_F = 'SANTOS', "
                         "UF_F = 'RJ', Cep_F = '11060001' WHERE CodCli = 7");
    struct Caso {
        const char* descricao;
        QVariantList cobranca;  // Endereco_C, Bairro_C, Cidade_C, Cep_C; UF_C is SP in every case
        const char* rua;
        const char* bairro;
        const char* cidade;
        const char* uf;
        const char* cep;
    };
    // A null QVariant binds SQL NULL, standing for a blank field.
    const QVariant nulo;
    const Caso casos[] = {
        {"billing address", {"CAIXA POSTAL 99", "PORTO", "GUARUJA", "11410000"}, "CAIXA POSTAL 99", "PORTO", "GUARUJA",
         "SP", "11410000"},
        {"billing blank", {nulo, nulo, nulo, nulo}, "RUA DA NOTA 5", "GONZAGA", "SANTOS", "RJ", "11060001"},
        {"billing only a district", {nulo, "PORTO", nulo, nulo}, "", "PORTO", "", "SP", ""},
        {"billing only a city", {nulo, nulo, "GUARUJA", nulo}, "", "", "GUARUJA", "SP", ""},
        {"billing only a CEP", {nulo, nulo, nulo, "11410000"}, "", "", "", "SP", "11410000"},
        {"billing only a street", {"CAIXA POSTAL 99", nulo, nulo, nulo}, "CAIXA POSTAL 99", "", "", "SP", ""},
    };
    for (const Caso& c : casos) {
        sessao->Banco().exec("UPDATE CliAdAdm SET Endereco_C = ?, Bairro_C = ?, Cidade_C = ?, Cep_C = ?, UF_C = 'SP' "
                             "WHERE CodCli = 7",
                             c.cobranca);
        // abre opens fresh views on each fill, so each case reads the row just updated.
        const banking::TcbTitulo& t = preenche("1");
        EXPECT_EQ(t.Sacado.Endereco.Rua, c.rua) << c.descricao;
        EXPECT_EQ(t.Sacado.Endereco.Bairro, c.bairro) << c.descricao;
        EXPECT_EQ(t.Sacado.Endereco.Cidade, c.cidade) << c.descricao;
        EXPECT_EQ(t.Sacado.Endereco.Estado, c.uf) << c.descricao;
        EXPECT_EQ(t.Sacado.Endereco.CEP, c.cep) << c.descricao;
        // The e-mail comes from CliAdAdm whichever address is used.
        EXPECT_EQ(t.Sacado.Endereco.EMail, "cobranca@cliente.com.br") << c.descricao;
    }
    // A company with no CliAdAdm row at all reads its invoicing address; a provider debtor its own, whatever a
    // CliAdAdm row of its code holds.
    db::Table& semLinha = abre("CliAdAdm");
    // The range -1 to -1 leaves no CliAdAdm row current, standing for a client without one.
    semLinha.SetRange({-1}, {-1});
    // The last argument is false for a client debtor and true for a provider debtor, whose own
    // address is used.
    const finance::EnderecoPagador e = finance::EnderecoDoPagador(abre("CLIENTES", "CodCli", 7), semLinha, false);
    EXPECT_EQ(e.Rua, "RUA DA NOTA 5");
    EXPECT_EQ(e.Cep, "11060001");
    const finance::EnderecoPagador p =
        finance::EnderecoDoPagador(abre("PRESTADO", "CodPrestadora", 12), abre("CliAdAdm", "CodCli", 7), true);
    EXPECT_EQ(p.Rua, "AV PARCEIRA 200");
    EXPECT_EQ(p.Cep, "13010000");
}

// What a bank refuses a payer's address for (237's reasons 47 and 48, 341's 10 and 11), in the clerk's words.
TEST(FaltaNoEndereco, NamesAMissingStreetAndACepThatIsNotEightDigits) {
    struct Caso {
        const char* rua;
        const char* cep;
        const char* falta;
    };
    // An empty or blank street is missing; the CEP must be eight digits, so 7 or 9 characters or a
    // dash are refused and so is 00000000; two faults are joined with "e".
    const Caso casos[] = {
        {"RUA A 1", "01001000", ""},
        {"", "01001000", "sem Endereço"},
        {"   ", "01001000", "sem Endereço"},
        {"RUA A 1", "", "sem CEP"},
        {"RUA A 1", "  ", "sem CEP"},
        {"RUA A 1", "00000000", "CEP 00000000 inválido"},
        {"RUA A 1", "0100100", "CEP 0100100 inválido"},
        {"RUA A 1", "01001-00", "CEP 01001-00 inválido"},
        {"RUA A 1", "010010001", "CEP 010010001 inválido"},
        {"", "", "sem Endereço e sem CEP"},
        {"", "00000000", "sem Endereço e CEP 00000000 inválido"},
    };
    for (const Caso& c : casos) {
        finance::EnderecoPagador e;
        e.Rua = QString::fromUtf8(c.rua);
        e.Cep = QString::fromUtf8(c.cep);
        EXPECT_EQ(finance::FaltaNoEndereco(e), QString::fromUtf8(c.falta)) << c.rua << "|" << c.cep;
    }
}

TEST_F(BoletoHelpers, PreencheBoletoSendsThePayersKindItsDocumentHas) {
    cadastros();
    // A CPF sent as a CNPJ would be read by the bank as another taxpayer.
    const struct {
        QVariant tipoDocto;
        TTipoInscricao esperado;
    } casos[] = {
        {"0", banking::tiPessoaFisica},   {"1", banking::tiPessoaJuridica}, {"2", banking::tiOutro},
        {"7", banking::tiPessoaJuridica}, {QVariant(), banking::tiPessoaJuridica},
    };
    for (const auto& c : casos) {
        sessao->Banco().exec("UPDATE CLIENTES SET TipoDocto = ? WHERE CodCli = 7", {c.tipoDocto});
        EXPECT_EQ(preenche("1").Sacado.TipoInscricao, c.esperado) << c.tipoDocto.toString().toStdString();
        // Clearing tabelas drops the views, so the next fill opens new ones on the updated
        // CLIENTES row.
        tabelas.clear();
    }
}

TEST_F(BoletoHelpers, PreencheBoletoNumbersAndPricesTheDocumentByItsFields) {
    cadastros();
    const struct {
        const char* nome;
        QVariant codNF;
        QVariant parcela;
        QVariant deducao;  // each of VlrContrib, VlrISS, VlrIR, VlrDesconto
        QVariant taxa;
        QVariant local;
        QString numero;
        const char* valor;
        QString ultimaInstrucao;
        QString localEsperado;
    } casos[] = {
        {"invoice number first", 880, "2", 0.0, 2.5, QVariant(), "880", "103,50", "TAXA BANCO R$ 2,50",
         "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
        {"instalment after the code", QVariant(), "2", 1.0, 0.0, "PAGAR NA AGENCIA", "15/2", "97,00",
         "REFERENTE A MARCO", "PAGAR NA AGENCIA"},
        {"grouped fee", QVariant(), QVariant(), 0.0, 1234.5, QVariant(), "15", "1.335,50",
         "TAXA BANCO R$ 1.234,50", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    };
    for (const auto& c : casos) {
        sessao->Banco().exec("UPDATE CTAREC SET CodNF = ?, Parcela = ?, VlrContrib = ?, VlrISS = ?, VlrIR = ?, "
                             "VlrDesconto = ?, VlrTxBanco = ?",
                             {c.codNF, c.parcela, c.deducao, c.deducao, c.deducao, c.deducao, c.taxa});
        // A null LocalPagamento gives the default place; a stored one is used as written.
        sessao->Banco().exec("UPDATE Bancopar SET LocalPagamento = ? WHERE BancoCodigo = '341'", {c.local});
        const banking::TcbTitulo& t = preenche("1");
        EXPECT_EQ(t.NumeroDocumento, c.numero) << c.nome;
        EXPECT_EQ(t.ValorDocumento, Currency::fromString(c.valor)) << c.nome;
        EXPECT_EQ(t.Instrucoes.value(t.Instrucoes.size() - 1), c.ultimaInstrucao) << c.nome;
        EXPECT_EQ(t.LocalPagamento, c.localEsperado) << c.nome;
        tabelas.clear();
    }
}

// --- bank-account counters

class ContadoresBanco : public BoletoHelpers {
protected:
    void SetUp() override {
        BoletoHelpers::SetUp();
        // The only account, with remittance 0, our-number 41 and no RemessaData.
        insere("CtaBanco", {{"CodCtaInt", 3}, {"BancoCodigo", "341"}, {"RemessaNumero", 0}, {"NossoNumero", 41.0}});
        addUser(1, "ANA", "", "S");
        logAs("ANA");
    }
    db::Table& conta() {
        // The account is opened once and kept as the first table, so every call works on the same
        // view and its state.
        if (tabelas.empty())
            abre("CtaBanco", "CodCtaInt", 3);
        return *tabelas.front();
    }
    // For RemessaNumero the number is returned as text; for NossoNumero the result is empty and
    // the new value is left in the account row.
    QString proximo(const QString& contador) { return finance::ProximoNroBanco(*sessao, conta(), contador); }
    struct Guardado {
        int numero;
        QDate data;
        int dia;
        double nosso;
    };
    Guardado guardado() {
        const QVariantList r = linha("SELECT RemessaNumero, RemessaData, RemessaDia, NossoNumero FROM CtaBanco");
        // RemessaDia counts the files sent on RemessaData.
        return {r.value(0).toInt(), r.value(1).toDate(), r.value(2).toInt(), r.value(3).toDouble()};
    }
    void hoje(const QDate& data) { clock.setWorkingDate(data); }
};

TEST_F(ContadoresBanco, RemittanceNumbersNeverRepeatAndCountTheDaysFiles) {
    // An account that never sent a file: 1, then 2 (never 1 twice); the day's sequence restarts each day.
    const struct {
        QDate dia;
        const char* numero;
        int guardado;
        int doDia;
    } passos[] = {
        {QDate(2026, 3, 10), "1", 2, 1},
        {QDate(2026, 3, 10), "2", 3, 2},
        {QDate(2026, 3, 10), "3", 4, 3},
        {QDate(2026, 3, 11), "4", 5, 1},
        {QDate(2026, 4, 1), "5", 6, 1},
        {QDate(2026, 4, 1), "6", 7, 2},
    };
    // The number returned is the stored counter, which then holds one more; the day count restarts
    // when the working date differs from RemessaData, so 11/03 gives 4 with day 1.
    for (const auto& p : passos) {
        hoje(p.dia);
        EXPECT_EQ(proximo("RemessaNumero"), p.numero);
        const Guardado g = guardado();
        EXPECT_EQ(g.numero, p.guardado);
        EXPECT_EQ(g.data, p.dia);
        EXPECT_EQ(g.dia, p.doDia) << p.numero;
        // Each call ends with the row posted, not left in edit.
        EXPECT_EQ(conta().State(), db::dsBrowse);
    }
    EXPECT_EQ(messages.boxes().size(), 0);
}

TEST_F(ContadoresBanco, AnAccountStartingAtOneOrMoreKeepsItsNumbers) {
    for (const int inicio : {1, 2, 57}) {
        // RemessaData NULL makes each pass a new day; a stored 0 or 1 both hand out 1 first, and 2
        // or 57 are handed out as stored.
        sessao->Banco().exec("UPDATE CtaBanco SET RemessaNumero = ?, RemessaData = NULL", {inicio});
        // Dropping the view makes the next call read the row as just updated.
        tabelas.clear();
        EXPECT_EQ(proximo("RemessaNumero"), QString::number(inicio));
        EXPECT_EQ(proximo("RemessaNumero"), QString::number(inicio + 1));
        EXPECT_EQ(guardado().numero, inicio + 2);
    }
}

TEST_F(ContadoresBanco, AWorkingDateBeforeTheLastRemittanceIsRefusedBeforeAnythingChanges) {
    hoje(QDate(2026, 3, 10));
    EXPECT_EQ(proximo("RemessaNumero"), "1");
    const Guardado antes = guardado();

    hoje(QDate(2026, 3, 9));
    // A working date before RemessaData is refused with this message and ui::Abort.
    messages.expectInfo("ANA, operação abortada. A data do seu computador está menor que a data da Última "
                        "Remessa Bancária. Favor verificar.");
    EXPECT_THROW(proximo("RemessaNumero"), ui::Abort);
    EXPECT_EQ(conta().State(), db::dsBrowse) << "the row is left in edit";
    const Guardado depois = guardado();
    EXPECT_EQ(depois.numero, antes.numero);
    EXPECT_EQ(depois.data, antes.data);
    EXPECT_EQ(depois.dia, antes.dia);
    // The view also still shows the stored counter: nothing was written to it.
    EXPECT_EQ(conta()["RemessaNumero"].AsInteger(), antes.numero) << "the shown row keeps the stored counter";

    // The row is free: another workstation can take the lock at once.
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = linha("SELECT rowid FROM CtaBanco").value(0).toLongLong();
    EXPECT_NO_THROW(outra->lockRow("CtaBanco", rid));
    outra->releaseRow("CtaBanco", rid);

    hoje(QDate(2026, 3, 10));
    // Back on the right date numbering goes on at 2, with no number lost.
    EXPECT_EQ(proximo("RemessaNumero"), "2");
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(ContadoresBanco, OurNumberAdvancesByOneAndALockedRowChangesNothing) {
    // The our-number comes back empty; the new value, 42, is read from the row.
    EXPECT_EQ(proximo("NossoNumero"), "");
    EXPECT_EQ(conta()["NossoNumero"].AsFloat(), 42.0);
    EXPECT_EQ(guardado().nosso, 42.0);

    // Another workstation moved it meanwhile: the count goes on from the stored value, not the shown one.
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 90");
    EXPECT_EQ(proximo("NossoNumero"), "");
    EXPECT_EQ(guardado().nosso, 91.0);

    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = linha("SELECT rowid FROM CtaBanco").value(0).toLongLong();
    // With the row locked by the other connection, both counters raise EngineError of kind
    // RecordLocked.
    outra->lockRow("CtaBanco", rid);
    for (const char* contador : {"NossoNumero", "RemessaNumero"}) {
        try {
            proximo(contador);
            // ADD_FAILURE marks the test failed but goes on to the next counter.
            ADD_FAILURE() << contador << ": a locked account gave a number";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
        }
        // The failed call leaves the row in browse.
        EXPECT_EQ(conta().State(), db::dsBrowse);
    }
    EXPECT_EQ(guardado().nosso, 91.0);
    // The remittance counter is still the 0 set in SetUp.
    EXPECT_EQ(guardado().numero, 0);
}

TEST_F(ContadoresBanco, TwoProcessesTakingNumbersAtOnceNeverShareOne) {
    const QString saida = temp.root() + "/worker.txt";
    const QString travado = temp.root() + "/locked";
    const int cada = 25;

    // This workstation holds the account while the other starts, so the other meets the lock at least once.
    conta().Edit();
    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The worker is given the data folder, how many numbers to take, its output file, the
    // lock-signal file and the working date, so both processes number on the same day.
    worker.start(QStringLiteral(CONTADORES_WORKER), {folders.dataFolder, QString::number(cada), saida, travado,
                                                     clock.today().toString(Qt::ISODate)});
    QElapsedTimer relogio;
    relogio.start();
    // Polls every 5 ms for up to 20 s, and stops early if the worker has exited.
    while (!QFile::exists(travado) && worker.state() != QProcess::NotRunning && relogio.elapsed() < 20000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(travado)) << "the other process never met the locked account";
    conta().Cancel();

    // Both take numbers now; a locked account is tried again, as the user would.
    QList<int> remessas, nossos;
    // 25 rounds, each taking a remittance number and an our-number; a RecordLocked refusal is
    // tried again after 1 ms, and any other error ends the test.
    for (int i = 0; i < cada; ++i) {
        for (const char* contador : {"RemessaNumero", "NossoNumero"}) {
            for (;;) {
                try {
                    const QString r = proximo(contador);
                    if (r.isEmpty())
                        nossos << int(conta()["NossoNumero"].AsFloat());
                    else
                        remessas << r.toInt();
                    break;
                } catch (const db::EngineError& e) {
                    ASSERT_EQ(e.kind(), db::EngineError::Kind::RecordLocked) << e.what();
                    QThread::msleep(1);
                }
            }
        }
    }
    ASSERT_TRUE(worker.waitForFinished(60000));
    ASSERT_EQ(worker.exitCode(), 0);

    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each worker line holds a remittance number and an our-number; lines without two parts, such
    // as the empty last one, are skipped.
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> partes = l.split(' ');
        if (partes.size() == 2) {
            remessas << partes.at(0).toInt();
            nossos << partes.at(1).toInt();
        }
    }
    // 50 of each: 25 taken here and 25 by the worker.
    ASSERT_EQ(remessas.size(), 2 * cada);
    ASSERT_EQ(nossos.size(), 2 * cada);
    const QSet<int> r(remessas.begin(), remessas.end()), n(nossos.begin(), nossos.end());
    EXPECT_EQ(r.size(), 2 * cada) << "a remittance number was handed out twice";
    EXPECT_EQ(n.size(), 2 * cada) << "an our-number was handed out twice";
    // Together the two processes must hand out exactly 1 to 50 and 42 to 91, with no gap and no
    // repeat.
    for (int i = 1; i <= 2 * cada; ++i) {
        EXPECT_TRUE(r.contains(i)) << "remittance " << i << " missing";
        EXPECT_TRUE(n.contains(41 + i)) << "our-number " << 41 + i << " missing";
    }
    const Guardado g = guardado();
    // Stored remittance counter 51, day count 50 since all fall on one day, our-number 91.
    EXPECT_EQ(g.numero, 2 * cada + 1);
    EXPECT_EQ(g.dia, 2 * cada);
    EXPECT_EQ(g.nosso, 41.0 + 2 * cada);
}

// --- CNAB folders and retained taxes

TEST_F(BoletoHelpers, NomeBancoMakesTheBanksFolderInsideTheCnabTree) {
    // base + c.pasta adds no separator, so documentsFolder must end in one.
    const QString base = folders.documentsFolder;
    const struct {
        const char* codigo;
        const char* tipo;
        QString pasta;
    } casos[] = {
        {"341", "0", "CNAB/ITAU/REMESSA"},
        {" 237 ", "1", "CNAB/BRADESCO/RETORNO"},
        {"001", "2", "CNAB/BANCO DO BRASIL/RETORNO"},
        {"275", "0", "CNAB/REAL/REMESSA"},
        {"347", "0", "CNAB/SUDAMERIS/REMESSA"},
        {"353", "0", "CNAB/SANTANDER/REMESSA"},
        {"356", "0", "CNAB/ABNAMRO/REMESSA"},
        {"104", "0", "CNAB/104/REMESSA"},
        // Codes from stored data never leave the tree.
        {"../x", "0", "CNAB/.._x/REMESSA"},
        {"..", "1", "CNAB/_/RETORNO"},
        {"/etc", "0", "CNAB/_etc/REMESSA"},
        {"", "0", "CNAB/_/REMESSA"},
    };
    for (const auto& c : casos) {
        const QString pasta = finance::NomeBanco(*sessao, c.codigo, c.tipo);
        EXPECT_EQ(pasta, base + c.pasta) << c.codigo;
        // NomeBanco also creates the folder.
        EXPECT_TRUE(QFileInfo(pasta).isDir()) << c.codigo;
        // Canonical paths resolve any "..", so the prefix check holds for the odd codes as well.
        EXPECT_TRUE(QFileInfo(pasta).canonicalFilePath().startsWith(QFileInfo(base + "CNAB").canonicalFilePath()))
            << c.codigo;
    }
    EXPECT_FALSE(QFileInfo::exists(base + "x")) << "../x climbed out of the CNAB folder";
    // The session's UnidadePrograma, when set, is the base.
    sessao->UnidadePrograma = temp.root() + "/outra/";
    EXPECT_EQ(finance::NomeBanco(*sessao, "341", "0"), temp.root() + "/outra/CNAB/ITAU/REMESSA");
}

TEST_F(BoletoHelpers, CalculaRetencoesRetainsWhatTheDocumentSaysInFixedPoint) {
    // Emptied first, so the row inserted next is the only parameters row.
    sessao->Banco().exec("DELETE FROM psystem");
    insere("psystem", {{"CodPrestadora", 1}, {"PctContribSoc", 1.0}, {"PctPIS", 0.65}, {"PctCofins", 3.0},
                       {"PctIR", 2.0}, {"PctISS", 5.0}, {"VlrIR", 15.0}});
    db::Table& p = abre("psystem", "CodPrestadora", 1);
    db::Table& d = abre("CTAREC");
    // A "0" flag retains and a "1" does not; the contribution rate is 1 + 0,65 + 3 = 4,65%, ISS
    // 5%, and income tax 2% only when above the VlrIR 15,00 threshold, as the cases show.
    const struct {
        const char* nome;
        const char* total;
        const char* taxa;
        const char* desconto;
        const char* retem;  // RetemContrib, RetemISS, RetemIR
        const char* irDigitado;
        const char* contrib;
        const char* iss;
        const char* ir;
    } casos[] = {
        // base 1000,00: 4,65% 46,50; 5% 50,00; 2% 20,00, above the threshold 15,00.
        {"all retained", "990,00", "15,00", "5,00", "000", "0", "46,50", "50,00", "20,00"},
        // base 750,00: 2% is exactly the threshold: not retained, the typed value cleared.
        {"income tax at the threshold", "750,00", "0", "0", "110", "3,00", "0", "0", "0"},
        {"income tax a cent above", "750,50", "0", "0", "110", "3,00", "0", "0", "15,01"},
        // Nothing retained: contribution and ISS cleared, the typed income tax kept.
        {"none retained", "1000,00", "0", "0", "111", "7,77", "0", "0", "7,77"},
    };
    for (const auto& c : casos) {
        d.Append();
        d["CodDoctoInt"].SetAsInteger(900);
        d["VlrTotal"].SetAsCurrency(Currency::fromString(c.total));
        d["VlrTxBanco"].SetAsCurrency(Currency::fromString(c.taxa));
        d["VlrDesconto"].SetAsCurrency(Currency::fromString(c.desconto));
        d["RetemContrib"].SetAsString(QString(QChar(c.retem[0])));
        d["RetemISS"].SetAsString(QString(QChar(c.retem[1])));
        d["RetemIR"].SetAsString(QString(QChar(c.retem[2])));
        // 99 is planted so that a cleared or recomputed value is seen to change.
        d["VlrContrib"].SetAsCurrency(Currency(99));
        d["VlrISS"].SetAsCurrency(Currency(99));
        d["VlrIR"].SetAsCurrency(Currency::fromString(c.irDigitado));
        finance::CalculaRetencoes(p, d);
        EXPECT_EQ(d["VlrContrib"].AsCurrency(), Currency::fromString(c.contrib)) << c.nome;
        EXPECT_EQ(d["VlrISS"].AsCurrency(), Currency::fromString(c.iss)) << c.nome;
        EXPECT_EQ(d["VlrIR"].AsCurrency(), Currency::fromString(c.ir)) << c.nome;
        // Cancel drops the appended row, so each case starts from a clean append.
        d.Cancel();
    }

    // A document that is not being edited is left alone.
    insere("CTAREC", {{"CodDoctoInt", 901}, {"VlrTotal", 1000.0}, {"RetemContrib", "0"}, {"VlrContrib", 1.0}});
    // Refresh lets the view see the row inserted through the database.
    d.Refresh();
    ASSERT_TRUE(d.Locate("CodDoctoInt", {901}));
    finance::CalculaRetencoes(p, d);
    // The row is in browse, so nothing is computed and the stored 1 stays.
    EXPECT_EQ(d["VlrContrib"].AsCurrency(), Currency(1));
    // Through the session: its parameters' row.
    d.Edit();
    // The session overload finds the parameters row itself: 1000,00 × 4,65% = 46,50.
    finance::CalculaRetencoes(*sessao, d);
    EXPECT_EQ(d["VlrContrib"].AsCurrency(), Currency::fromString("46,50"));
    d.Cancel();
}

}  // namespace
