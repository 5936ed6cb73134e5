/*
 * Company lists, labels and ID cards are checked against seeded companies, most of them through
 * reports built directly from a ValoresImpressao without the chooser window. The fixture adds
 * activities, invoicing addresses, label rows and employees around a contract minimum. Tests call
 * Prepare and compare pages with golden files, captions, or the CodCli list a query returns.
 * Parameterised suites drive the count cases and the bound filters of the list query.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "platform/db/Query.h"
#include "platform/report/Controls.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormEmpresas.h"

namespace {

using reports::ValoresImpressao;

// Companies with activities, invoicing addresses, labels flags and employee counts around the contract minimum.
class CompanyLists : public ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"47113", "COMERCIO VAREJISTA", "2"});
        // Company 10 gets a contract minimum of 10, a tax number, account 1 and a full invoicing
        // address, so the account, tax-number and address cases match it alone.
        b.exec("update Clientes set CodCNAE = '86101', QtdeFContrato = 10, Fantasia = 'ALFA', NroDocto = "
               "'12345678000190', CodCtaInt = 1, Endereco_F = 'Rua X, 1', Bairro_F = 'Centro', Cidade_F = 'Campinas', "
               "Cep_F = '13010000', UF_F = 'SP' where CodCli = 10");
        // Company 11 has no district. That produces the empty part in its joined address and
        // prints the street alone on its label.
        b.exec("update Clientes set CodCNAE = '47113', QtdeFContrato = 10, Endereco_F = 'Av Y, 2', Cidade_F = "
               "'Jundiai', Cep_F = '13200000', UF_F = 'SP' where CodCli = 11");
        b.exec("update Clientes set CodCNAE = '86101' where CodCli = 12");
        // Only company 11 has Etiqueta "0", and the individual-label cases expect it alone.
        for (int cod : {10, 11, 12})
            b.insertRow("CliAdReg", {"CodCli", "Etiqueta"}, {cod, cod == 11 ? "0" : "1"});
        // BETA: 12 active (one already there), so above its minimum of 10; a dismissed one of its own bond and
        // a dismissed one of another bond.
        for (int i = 2; i <= 12; ++i)
            criaFuncionario(b, 11, {{"CodFunc", i}, {"Nome", QStringLiteral("FUNC %1").arg(i)}});
        // Two dismissed employees: one of the company's own bond, one of bond 1. Only the first
        // counts as dismissed.
        criaFuncionario(b, 11, {{"CodFunc", 20}, {"Nome", "DEM"}, {"Status", "1"}});
        criaFuncionario(b, 11, {{"CodFunc", 21}, {"Nome", "DEM2"}, {"Status", "1"}, {"Vinculo", "1"}});
    }
    // ContratoTodos drops the contract filter, so every company with an activity reaches the
    // report.
    static ValoresImpressao todos(int item) {
        ValoresImpressao v;
        v.Item = item;
        v.Contrato = ValoresImpressao::ContratoTodos;
        return v;
    }
    static QList<int> codigos(db::Query& q) {
        QList<int> out;
        // Walks the query from its first row to Eof and leaves the cursor at the end.
        for (q.First(); !q.Eof(); q.Next())
            out << q["CodCli"].AsInteger();
        return out;
    }
};

TEST_F(CompanyLists, CompanyListGolden) {
    reports::TQRListFormEmpresas rel(*sessao, todos(0));
    const report::Pages pages = rel.Prepare();
    checkGolden("empresas.txt", pages);
    // Item 0 keeps the child band at zero height; the CIPA variant gives it height.
    EXPECT_EQ(rel.ChildBand1->Height, 0);
    // ALFA: 3 active (one of another bond) under a minimum of 10 shows 10; BETA 12 over 10 shows 12 and one
    // dismissed of its own bond.
    EXPECT_EQ(rel.QRLbTotAtivos->Caption, QString::number(10 + 12 + 0 + 0 + 0));
    EXPECT_EQ(rel.QRLbTotDemitidos->Caption, "2");
    EXPECT_EQ(rel.QRLbQtdeEmpresas->Caption, "5");
}

struct CasoContagem {
    const char* cnae;
    const char* ativos;
    const char* demitidos;
    const char* total;
};

class CompanyCounts : public CompanyLists, public ::testing::WithParamInterface<CasoContagem> {};

// ALFA: 3 active (one of another bond) under a minimum of 10; BETA: 12 over 10; the dismissed of another
// bond are not counted.
TEST_P(CompanyCounts, ActiveAtLeastTheMinimumDismissedOfOwnBond) {
    ValoresImpressao v = todos(0);
    v.CodCNAE = GetParam().cnae;
    v.CodPrestadora = 1;
    reports::TQRListFormEmpresas rel(*sessao, v);
    rel.Prepare();
    ASSERT_EQ(rel.Empresas, 1);
    EXPECT_EQ(rel.QRLbAtivos->Caption, GetParam().ativos);
    EXPECT_EQ(rel.QRLbDemitidos->Caption, GetParam().demitidos);
    EXPECT_EQ(rel.QRLbTotal->Caption, GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Casos, CompanyCounts,
                         ::testing::Values(CasoContagem{"86101", "10", "1", "4"}, CasoContagem{"47113", "12", "1", "13"}));

struct CasoFiltro {
    const char* nome;
    ValoresImpressao v;
    QList<int> codigos;
};

// Starts from ContratoTodos, so each case sets only the filter it tests.
ValoresImpressao com(std::function<void(ValoresImpressao&)> f) {
    ValoresImpressao v;
    v.Contrato = ValoresImpressao::ContratoTodos;
    f(v);
    return v;
}

class CompanyFilters : public CompanyLists, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(CompanyFilters, BoundFilters) {
    db::Query q(&sessao->DBConecDBVesk2);
    // The function fills both the statement and its parameters; the query is opened directly, with
    // no report involved.
    reports::ConsultaListaEmpresas(GetParam().v, q);
    q.Open();
    EXPECT_EQ(codigos(q), GetParam().codigos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CompanyFilters,
    ::testing::Values(CasoFiltro{"Todas", com([](auto&) {}), {10, 11, 12, 13, 14}},
                      CasoFiltro{"PorNome", com([](auto& v) { v.Ordem = 1; }), {10, 11, 13, 14, 12}},
                      CasoFiltro{"GrauRisco3", com([](auto& v) { v.GrauRisco = true; v.CodCNAE = "3"; }), {10, 12}},
                      CasoFiltro{"Cnae", com([](auto& v) { v.CodCNAE = "47113"; }), {11}},
                      CasoFiltro{"Bloqueada", com([](auto& v) { v.Contrato = 3; }), {13}},
                      CasoFiltro{"Prestadora2", com([](auto& v) { v.CodPrestadora = 2; }), {12}},
                      CasoFiltro{"Conta", com([](auto& v) { v.CodContaInt = 1; }), {10}},
                      CasoFiltro{"Cnpj", com([](auto& v) { v.NroDocto = "12345678000190"; }), {10}},
                      CasoFiltro{"CnpjInjecao", com([](auto& v) { v.NroDocto = "1' or '1'='1"; }), {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CompanyLists, CipaVariantGolden) {
    reports::TQRListFormEmpresas rel(*sessao, todos(1));
    const report::Pages pages = rel.Prepare();
    checkGolden("empresas_cipa.txt", pages);
    EXPECT_EQ(rel.QRLbTitulo->Caption, "RELATÓRIO DE EMPRESAS PARA CURSO CIPA");
    EXPECT_EQ(rel.QRLabel15->Caption, "Grau Risco");
    EXPECT_GT(rel.ChildBand1->Height, 0);
    // The activity prints in its mask, 8610-1.
    EXPECT_TRUE(textsOf(pages).contains("8610-1"));
}

TEST_F(CompanyLists, AddressListGolden) {
    reports::TQRListFormEmp2 rel(*sessao, todos(2));
    const report::Pages pages = rel.Prepare();
    checkGolden("empresas_endereco.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("Rua X, 1 - Centro - Campinas - 13010-000 - SP"));
    // Parts are joined by " - " even when one is empty, with the postal code masked.
    EXPECT_TRUE(t.contains("Av Y, 2 -  - Jundiai - 13200-000 - SP"));  // every part joined
    EXPECT_FALSE(t.contains("DELTA BLOQUEADA"));                       // no activity: absent
}

TEST_F(CompanyLists, LabelsTwoAcrossFourteenAPage) {
    auto& b = sessao->Banco();
    // Fourteen more labelled companies bring the total to 17 labels, which at fourteen a page need
    // two pages.
    for (int i = 100; i < 114; ++i) {
        b.insertRow("Clientes", {"CodCli", "Nome", "CodCNAE", "Status", "Endereco_F"},
                    {i, QStringLiteral("EMPRESA %1").arg(i), "47113", "0", "Rua Z"});
        b.insertRow("CliAdReg", {"CodCli", "Etiqueta"}, {i, "1"});
    }
    reports::TQRLabelFormEtiqEmp rel(*sessao, todos(3));
    const report::Pages pages = rel.Prepare();
    ASSERT_EQ(pages.count(), 2);  // 17 labels
    checkGolden("etiquetas.txt", pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains("Av Y, 2"));  // no district: the street alone
    EXPECT_TRUE(t.contains("A/C.: MARIA"));

    // The check box selects individual labels: the query keeps only company 11.
    ValoresImpressao individual = todos(3);
    individual.CheckBox1 = true;
    reports::TQRLabelFormEtiqEmp marcadas(*sessao, individual);
    EXPECT_EQ(codigos(marcadas.Query1), QList<int>({11}));
}

// The company form writes no CliAdReg row until its label box is touched: such a company is labelled all the
// same, and left out of the individual labels as unmarked.
TEST_F(CompanyLists, ACompanyWithoutItsLabelRowIsLabelled) {
    sessao->Banco().insertRow("Clientes", {"CodCli", "Nome", "CodCNAE", "Status", "Endereco_F", "Cidade_F"},
                              {40, "ACME LTDA", "47113", "0", "Rua Nova, 9", "Itu"});
    // Company 40 has no CliAdReg row, yet appears both with contract 0 and with every contract.
    for (int contrato : {0, ValoresImpressao::ContratoTodos}) {
        SCOPED_TRACE(contrato);
        ValoresImpressao v = todos(3);
        v.Contrato = contrato;
        reports::TQRLabelFormEtiqEmp rel(*sessao, v);
        EXPECT_TRUE(codigos(rel.Query1).contains(40));
        const QStringList t = textsOf(rel.Prepare());
        EXPECT_TRUE(t.contains("ACME LTDA"));
        EXPECT_TRUE(t.contains("Rua Nova, 9"));
    }
    ValoresImpressao individual = todos(3);
    individual.CheckBox1 = true;
    reports::TQRLabelFormEtiqEmp marcadas(*sessao, individual);
    EXPECT_EQ(codigos(marcadas.Query1), QList<int>({11}));
}

TEST_F(CompanyLists, IdCardsTwoAcrossTenAPageOddLastEmptyRight) {
    // Employee 30 brings company 11 to 13 active cards. At ten a page, the second page holds
    // three.
    criaFuncionario(sessao->Banco(), 11, {{"CodFunc", 30}, {"Nome", "FUNC 30"}});
    reports::TQRLabelFormCarteira rel(*sessao);
    reports::ConsultaCarteirinhasEmpresa(11, rel.Query1);
    rel.Abre();
    const report::Pages pages = rel.Prepare();  // 13 active employees
    ASSERT_EQ(pages.count(), 2);
    checkGolden("carteirinhas.txt", pages);
    const report::Page ultima = pages.page(1);
    QList<int> colunas;  // x of each card's company name on the last page
    // The x of each card's company name tells its column. The first and third cards share the left
    // column.
    for (const report::Item& item : ultima.items)
        if (item.kind == report::ItemKind::Text && ultima.text(item) == "BETA SA")
            colunas << int(item.x);
    ASSERT_EQ(colunas.size(), 3);
    EXPECT_EQ(colunas[0], colunas[2]);  // the third card starts a row on the left; the right stays empty
    EXPECT_NE(colunas[0], colunas[1]);
}

TEST_F(CompanyLists, IdCardsFromTheSelectionTable) {
    auto& b = sessao->Banco();
    b.exec("create table \"ct_7_teste\" (CodCli integer, CodFunc integer, primary key (CodCli, CodFunc))");
    // Employee 99 of company 10 matches no employee, so only the two names of company 11 are read.
    b.exec("insert into \"ct_7_teste\" values (11, 3), (11, 4), (10, 99)");  // 99 no longer exists
    reports::TQRLabelFormCarteira rel(*sessao);
    reports::ConsultaCarteirinhasSelecao("ct_7_teste", rel.Query1);
    rel.Abre();
    QStringList nomes;
    for (rel.Query1.First(); !rel.Query1.Eof(); rel.Query1.Next())
        nomes << rel.Query1["DscFunciona"].AsString();
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({"FUNC 3", "FUNC 4"}));
    // A table name with a double quote is refused with std::invalid_argument before any statement
    // runs.
    EXPECT_THROW(reports::ConsultaCarteirinhasSelecao("ct_7\"; drop table Clientes; --", rel.Query1),
                 std::invalid_argument);
}

}  // namespace
