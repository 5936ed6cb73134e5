#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ReportGolden.h"
#include "ReportsFixture.h"
#include "common/FormRelatorio.h"
#include "reports/EntradasImpressao.h"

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
    ValoresImpressao v;
    v.Item = item;
    v.Contrato = ValoresImpressao::ContratoTodos;
    v.DtaIni = QDate(2026, 3, 1);
    v.DtaFin = QDate(2026, 3, 31);
    v.TextoDtaIni = QStringLiteral("01/03/2026");
    v.TextoDtaFin = QStringLiteral("31/03/2026");
    const std::unique_ptr<common::FormRelatorio> rel = reports::EntradasImpressao().at(item).faz(*sessao, v);
    checkGolden(QStringLiteral("entrada_%1.txt").arg(item, 2, 10, QLatin1Char('0')), rel->Prepare());
}

INSTANTIATE_TEST_SUITE_P(Escolha, EntradasComRelatorio, ::testing::ValuesIn(comRelatorio()),
                         [](const auto& info) { return "Item" + std::to_string(info.param); });

}  // namespace
