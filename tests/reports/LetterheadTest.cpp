/*
 * Tests the letterhead texts built from the provider table Prestado. The footer comes from the
 * session's provider through PreencheCabecalhoRel. The certificate's lines come from a query read
 * by TimbradoAtestado after MascarasPrestadora has run on it. Date-in-words and exam-type marks
 * are tested as well. The fixture empties Prestado and stores blank fields as SQL NULL, so each
 * case chooses which parts are missing. The expected strings show the joining rule: a missing part
 * drops out together with its separator, but a missing first part still leaves a leading " - ".
 */
#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "common/PreencheCabecalhoRel.h"
#include "common/TextosRelatorio.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

struct Prestadora {
    QString endereco, bairro, cidade, cep, uf, fone, fax, homePage, email;
};

struct CasoTimbrado {
    const char* nome;
    Prestadora p;
    const char* enderecoRodape;
    const char* contatoRodape;
    const char* contatoAtestado;
};

class Letterhead : public PrincFixture, public ::testing::WithParamInterface<CasoTimbrado> {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        // Cleared so that the only providers are the ones each test adds.
        sessao->Banco().exec("delete from Prestado");  // the installation's own provider of a fresh folder
    }
    void addProvider(int cod, const QString& nome, const Prestadora& p) {
        sessao->Banco().insertRow(
            "Prestado", {"CodPrestadora", "Nome", "Endereco", "Bairro", "Cidade", "Cep", "UF", "Fone", "Fax", "HomePage",
                         "Email"},
            {cod, nome, nulo(p.endereco), nulo(p.bairro), nulo(p.cidade), nulo(p.cep), nulo(p.uf), nulo(p.fone),
             nulo(p.fax), nulo(p.homePage), nulo(p.email)});
    }
    // A blank QString becomes a null QVariant, so an empty field in a case is stored as missing,
    // not as ''.
    static QVariant nulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
};

const Prestadora completa{"Rua A, 10", "Centro", "Campinas", "13010000", "SP", "1932320000", "1932320001",
                          "www.vesk.com.br", "contato@vesk.com.br"};

TEST_P(Letterhead, FooterAndCertificateLines) {
    const CasoTimbrado& c = GetParam();
    addProvider(1, "CLINICA", c.p);
    // No company is current here, so this is the first provider by code.
    const common::CabecalhoRel rodape = common::PreencheCabecalhoRel(*sessao);
    EXPECT_EQ(rodape.Endereco, QString::fromUtf8(c.enderecoRodape));
    EXPECT_EQ(rodape.Contato, QString::fromUtf8(c.contatoRodape));
    EXPECT_EQ(rodape.Nome, "CLINICA");

    db::Query q(&sessao->DBConecDBVesk);
    q.SQL = {"select * from Prestado"};
    q.Open();
    // The masks go on the open query before TimbradoAtestado reads it. That is how 13010000 prints
    // as 13010-000 and 1932320000 as (19)3232-0000.
    common::MascarasPrestadora(q);
    const common::CabecalhoRel atestado = common::TimbradoAtestado(q);
    EXPECT_EQ(atestado.Endereco, QString::fromUtf8(c.enderecoRodape));  // the address is built the same way
    EXPECT_EQ(atestado.Contato, QString::fromUtf8(c.contatoAtestado));
}

// SemEndereco keeps the separator before Centro. In SoFax, the contact lines start with a space
// and with " - " respectively.
INSTANTIATE_TEST_SUITE_P(
    Casos, Letterhead,
    ::testing::Values(
        CasoTimbrado{"Completa", completa, "Rua A, 10 - Centro - Campinas - 13010-000 - SP",
                     "Tel.:(19)3232-0000 Fax.:(19)3232-0001  www.vesk.com.br",
                     "Fone: (19)3232-0000 - Fax: (19)3232-0001 - www.vesk.com.br    -    e-mail: contato@vesk.com.br"},
        CasoTimbrado{"SemEndereco", {"", "Centro", "", "", "", "", "", "", ""}, " - Centro", "", ""},
        CasoTimbrado{"SoFax", {"Rua B", "", "", "", "", "", "1932320001", "", ""}, "Rua B", " Fax.:(19)3232-0001",
                     " - Fax: (19)3232-0001"},
        CasoTimbrado{"SemContato", {"Rua C", "", "Campinas", "", "SP", "", "", "", ""}, "Rua C - Campinas - SP", "",
                     ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The current company's provider; with no company, the first provider by code.
TEST_F(Letterhead, TheCurrentCompanysProviderElseTheFirst) {
    // Inserted in the reverse order of their codes, so "first by code" is not just "first
    // inserted".
    addProvider(2, "SEGUNDA", {"Rua Dois", "", "", "", "", "", "", "", ""});
    addProvider(1, "PRIMEIRA", {"Rua Um", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(common::PreencheCabecalhoRel(*sessao).Endereco, "Rua Um");
    // Company 5 is linked to provider 2. TbClientes is reopened so it sees the new row, then
    // located so that company 5 is current.
    sessao->Banco().insertRow("Clientes", {"CodCli", "Nome", "CodPrestadora"}, {5, "EMPRESA", 2});
    sessao->Cadastros().TbClientes.Close();
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {5}));
    // The provider table must be active for the current company's provider to be found.
    if (!sessao->TbPrestadoraP.Active())
        sessao->TbPrestadoraP.Open();
    EXPECT_EQ(common::PreencheCabecalhoRel(*sessao).Endereco, "Rua Dois");
    EXPECT_EQ(common::PreencheCabecalhoRel(*sessao).Nome, "SEGUNDA");
}

TEST(DateInWords, ProviderCityAndWorkingDate) {
    // The day always has two digits and the month is written out in capitals.
    EXPECT_EQ(common::DataPorExtenso("Campinas", QDate(2008, 3, 5)), QString::fromUtf8("Campinas, 05 de MARÇO de 2008"));
    EXPECT_EQ(common::DataPorExtenso("Jundiaí", QDate(2026, 12, 31)), QString::fromUtf8("Jundiaí, 31 de DEZEMBRO de 2026"));
}

TEST_F(Letterhead, DateInWordsOnTheWorkingDate) {
    addProvider(1, "PRIMEIRA", {"", "", "Campinas", "", "", "", "", "", ""});
    // The city is the provider's and the date is the session's working date.
    EXPECT_EQ(common::DataPorExtenso(*sessao), QString::fromUtf8("Campinas, 10 de MARÇO de 2026"));
}

TEST(ExamTypeMarks, OnlyTheBoxOfAnIndexFromZeroToFour) {
    // The indices -1, 5 and 9 fall outside the boxes 0 to 4, so they mark no box at all.
    for (int indice : {-1, 0, 1, 2, 3, 4, 5, 9})
        for (int caixa = 0; caixa < 5; ++caixa)
            EXPECT_EQ(common::MarcaTipoExame(indice, caixa), indice == caixa ? "X" : "")
                << indice << " " << caixa;
}

}  // namespace
