#pragma once

#include <QDate>

#include <vector>

#include "FinanceiroFixture.h"
#include "finance/regras/AceiteCobranca.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Field.h"

namespace construtores {

// A client company with a contract billed by account 1 on day 10, monthly, fixed amount 100,00, nothing else
// charged, no taxes retained, by invoice, slips printed by the provider.
inline int criaContrato(db::Database& b, const Campos& campos = {}) {
    Campos c{{"TipoEmpresa", "0"}, {"CodCtaInt", 1}, {"DiaVencimento", 10}, {"DiasUteis", "0"}, {"DiaFechamento", 0},
             {"TipoVencimento", "0"}, {"TipoContrato", "2"}, {"VlrCobrado", 100.0}, {"CobrExInclui", "0"},
             {"CobrExSemResult", "0"}, {"PPRA", "1"}, {"CobrPPRA", "0"}, {"PPP", "1"}, {"CobrPPP", "0"},
             {"NMensalExOcup", "1"}, {"NMensalExComp", "1"}, {"NMensalAdCobr", "1"}, {"RetemContrib", "1"},
             {"RetemISS", "1"}, {"RetemIR", "1"}, {"TaxaBanco", "1"}, {"TipoImpresso", "0"},
             {"BoletoImpressao", "1"}, {"CobrExAd", "1"}, {"CobrExDe", "1"}, {"CobrExMF", "1"}, {"CobrExPe", "1"},
             {"CobrExRT", "1"}, {"TipoTabDesc", "1"}, {"AdExcedDesc", "1"}, {"TipoCobrFunc", "0"}};
    c.insert(campos);
    return criaEmpresa(b, c);
}

inline void criaFuncionarios(db::Database& b, int codCli, int n, const Campos& campos = {}) {
    Campos c{{"Cobrar", "0"}, {"DtaAdm", QDate(2007, 1, 10)}};
    c.insert(campos);
    for (int i = 0; i < n; ++i)
        criaFuncionario(b, codCli, c);
}

// An exam of an attendance: the occupational one (code 0) of a type, or a complementary one charged apart.
inline void criaExameAso(db::Database& b, int codCli, int codExame, const QDate& data, const Campos& campos = {}) {
    static int atendimento = 0;
    Campos c{{"CodCli", codCli}, {"CodFunc", 1}, {"CodAtend", ++atendimento}, {"CodExame", codExame},
             {"TipoExVovezedezir", "4"}, {"DtaExame", data}, {"ExCoberto", "0"}, {"ResultExame", "S"}};
    c.insert(campos);
    insere(b, "EXAMEASO", c);
}

}  // namespace construtores

// A billing run in a fresh data folder: account 1 (bank 341, A4 slips, fee 2,50, carteira 109), the record
// counter of receivables, the run's work tables.
class CobrancaFixture : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        construtores::criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 1}, {"Carteira", "109"}, {"VlrTxBanco", 2.5},
                                                          {"NossoNumero", 1500.0}});
        tabelas = std::make_unique<finance::TabelasCobranca>(*sessao);
    }
    void TearDown() override {
        tabelas.reset();
        FinanceiroFixture::TearDown();
    }
    int cria(const construtores::Campos& campos = {}) { return construtores::criaContrato(sessao->Banco(), campos); }

    finance::ResultadoCobranca gera(int mes = 3, int ano = 2026, finance::OpcoesCobranca o = {}) {
        o.CodCtaInt = o.CodCtaInt ? o.CodCtaInt : 1;
        o.Mes = mes;
        o.Ano = ano;
        mes_ = mes;
        ano_ = ano;
        tabelas->Cria();
        tabelas->Abre();
        finance::GeracaoCobranca g(*sessao, sessao->DBConecDBVesk2, o);
        if (g.Seleciona() == 0)
            return {};
        return g.Gera(tabelas->TbCobr, tabelas->TbItCobr);
    }
    void aceita() { finance::AceitaCobranca(*sessao, tabelas->TbCobr, tabelas->TbItCobr, tabelas->TbCobrObs, {mes_, ano_, 1}); }

    struct Linha {
        int doc, cli, posto, exame, qtde, parcela;
        double unitario;
        QString calcula, origem, ppra;
    };
    std::vector<Linha> itens(int codCli = 0) {
        std::vector<Linha> r;
        db::Table& t = tabelas->TbItCobr;
        for (t.First(); !t.Eof(); t.Next()) {
            const auto f = [&t](const char* n) -> db::Field& { return t[QString::fromLatin1(n)]; };
            if (codCli && f("CodCli").AsInteger() != codCli)
                continue;
            r.push_back({f("CodDoctoInt").AsInteger(), f("CodCli").AsInteger(), f("CodPosto").AsInteger(),
                         f("CodExame").AsInteger(), f("Qtde").AsInteger(), f("Parcela").AsInteger(),
                         f("VlrUnitario").AsCurrency().toDouble(), f("Calcula").AsString(), f("TipoOrigem").AsString(),
                         f("PgtoPPRA").AsString()});
        }
        return r;
    }
    // The document of a company: its total, or -1 when it has none.
    double totalDe(int codCli) {
        db::Table& t = tabelas->TbCobr;
        return t.Locate("CodCli", {codCli}) ? t["VlrTotal"].AsCurrency().toDouble() : -1.0;
    }
    // The sum of the line totals of a document.
    double somaLinhas(int doc) {
        double s = 0;
        for (const Linha& l : itens())
            if (l.doc == doc)
                s += l.calcula == "0" ? l.qtde * l.unitario : l.unitario;
        return s;
    }

    std::unique_ptr<finance::TabelasCobranca> tabelas;
    int mes_ = 3, ano_ = 2026;
};
