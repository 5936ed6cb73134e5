#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ErroNaoRegistrado.h"
#include "PaginasImpressas.h"
#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "TextosLongos.h"
#include "care/RegistraFormularios.h"
#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "common/Sessao.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "reports/EntradasImpressao.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/RegistraFormularios.h"

namespace {

using reports::ValoresImpressao;

// The chooser's items that make a report, by position.
std::vector<int> comRelatorio() {
    std::vector<int> itens;
    const auto& entradas = reports::EntradasImpressao();
    for (int i = 0; i < int(entradas.size()); ++i)
        if (entradas[i].faz)
            itens.push_back(i);
    return itens;
}

// The sample folder's companies with an activity and an invoicing address, so the lists that join them print.
class EntradasComRelatorio : public ReportsFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
        b.exec("update Clientes set CodCNAE = '86101', Endereco_F = 'Rua X, 1', Cidade_F = 'Campinas', UF_F = 'SP'");
    }
};

// Each item's maker over the sample folder, every company and the month of "today".
TEST_P(EntradasComRelatorio, PagesAsKept) {
    const int item = GetParam();
    const std::unique_ptr<common::FormRelatorio> rel =
        reports::EntradasImpressao().at(item).faz(*sessao, umMes(item, QDate(2026, 3, 1)));
    checkGolden(QStringLiteral("entrada_%1.txt").arg(item, 2, 10, QLatin1Char('0')), rel->Prepare());
}

INSTANTIATE_TEST_SUITE_P(Escolha, EntradasComRelatorio, ::testing::ValuesIn(comRelatorio()),
                         [](const auto& info) { return "Item" + std::to_string(info.param); });

// The same folder with every name, address, contact and description as long as its field takes.
class EntradasComTextosLongos : public EntradasComRelatorio {
protected:
    void SetUp() override {
        EntradasComRelatorio::SetUp();
        auto& b = sessao->Banco();
        std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
        campos.push_back({"CliAdAdm", "CodCli", "Contato", 50, "CONTATO"});
        valores = textos_longos::alongaTodos(b, campos);
        // Employees are numbered within their company.
        for (const QVariantList& f : b.select("SELECT CodCli, CodFunc FROM Funciona").rows) {
            const QString semente = QStringLiteral("PESSOA%1E%2Z").arg(f.value(0).toInt()).arg(f.value(1).toInt());
            valores << textos_longos::texto(50, semente);
            b.exec("UPDATE Funciona SET Nome = ? WHERE CodCli = ? AND CodFunc = ?",
                   {valores.back(), f.value(0), f.value(1)});
        }
    }
    QStringList valores;
};

// Each list prints each value it shows whole: smaller type, then more lines, never cut at a column's edge. A
// sheet of labels is the exception: its labels are cut to size on the paper, so a label cannot grow.
TEST_P(EntradasComTextosLongos, EveryValueItShowsPrintsWhole) {
    const int item = GetParam();
    const std::unique_ptr<common::FormRelatorio> rel =
        reports::EntradasImpressao().at(item).faz(*sessao, umMes(item, QDate(2026, 3, 1)));
    if (rel->Page.Columns > 1)
        GTEST_SKIP() << "a sheet of labels keeps each label's size";
    const report::Pages p = rel->Prepare();
    valoresInteiros(p, valores);
    EXPECT_EQ(sobrepostos(p), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Escolha, EntradasComTextosLongos, ::testing::ValuesIn(comRelatorio()),
                         [](const auto& info) { return "Item" + std::to_string(info.param); });

// The company form's and the workplace form's reports are asked for by name, through the factories.
class NomesRelatorios : public ReportsFixture {
protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        reports::RegistraFormularios(sessao->Fabricas(), printing);
        care::RegistraFormularios(sessao->Fabricas(), printing);  // the NTEP statement
    }
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

QStringList* avisos = nullptr;
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& texto) {
    if (avisos)
        avisos->append(texto);
}

// A name nothing registered is a programming error: logged and told with the name, and nothing printed.
TEST_F(NomesRelatorios, AnUnregisteredNameIsAnInternalErrorAndChangesNothing) {
    const QString nome = QStringLiteral("TQRListFrmInexistente");
    EXPECT_FALSE(sessao->Fabricas().PreparaRelatorio(nome, *sessao, {}).has_value());
    messages.expectError(ErroNaoRegistrado(nome));
    QStringList registrados;
    avisos = &registrados;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    sessao->Fabricas().ExecutaRelatorio(nome, *sessao, common::Destino::Imprimir, {});
    qInstallMessageHandler(anterior);
    avisos = nullptr;
    ASSERT_EQ(registrados.size(), 1);
    EXPECT_TRUE(registrados.first().contains(nome)) << registrados.first().toStdString();
    EXPECT_TRUE(setup.requests().empty());
    EXPECT_TRUE(printers.jobs().empty());
}

// A registered report is made with the caller's options, prepared, and run through the frame.
TEST_F(NomesRelatorios, ARegisteredNameMakesItsReportWithTheCallersOptions) {
    int codCli = 0;
    sessao->Fabricas().RegistraRelatorio(
        QStringLiteral("TQRListFormEmpresas"),
        [&codCli](common::Sessao& s, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
            codCli = o.CodCli;
            ValoresImpressao v;
            v.Contrato = ValoresImpressao::ContratoTodos;
            return std::make_unique<reports::TQRListFormEmpresas>(s, v);
        });
    common::OpcoesRelatorio opcoes;
    opcoes.CodCli = 10;
    const std::optional<report::Pages> paginas =
        sessao->Fabricas().PreparaRelatorio(QStringLiteral("TQRListFormEmpresas"), *sessao, opcoes);
    ASSERT_TRUE(paginas.has_value());
    EXPECT_EQ(codCli, 10);
    EXPECT_TRUE(textsOf(*paginas).contains("ALFA LTDA"));
    setup.expect(report::ScriptedPrintSetup::accept());
    messages.expectQuestion(true, "ANA, posso iniciar a impressão?");
    sessao->Fabricas().ExecutaRelatorio(QStringLiteral("TQRListFormEmpresas"), *sessao, common::Destino::Imprimir,
                                        opcoes);
    EXPECT_EQ(printers.jobs().size(), 1u);
}

}  // namespace
