#pragma once

#include <QDate>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/AceiteCobranca.h"
#include "finance/regras/GeracaoCobranca.h"
#include "finance/regras/TabelasCobranca.h"
#include "platform/db/Field.h"
#include "programa/ProgramSchema.h"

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
    // Contas a Receber > Excluir of the company's receivable of a month, as the register procedure deletes it.
    void excluiReceber(int codCli, int anoMes) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        const int cod = valor(QString("CodDoctoInt FROM CTAREC WHERE CodCli = %1 AND AnoMesCobranca = %2")
                                  .arg(codCli)
                                  .arg(anoMes))
                            .toInt();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {cod})) << anoMes;
        common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
        ASSERT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cod)), 0) << anoMes;
    }

    finance::ResultadoCobranca gera(int mes = 3, int ano = 2026, finance::OpcoesCobranca o = {}) {
        o.CodCtaInt = o.CodCtaInt ? o.CodCtaInt : 1;
        o.Mes = mes;
        o.Ano = ano;
        mes_ = mes;
        ano_ = ano;
        // The work tables are made at the test's first run and emptied for each later one: made afresh they cost
        // a server a fifth of a second a run, which a year of runs repeats. The billing form makes them afresh
        // for every run, as its own tests take it (and drops them when closed: then they are made again here).
        if (tabelas->Existem() && sessao->Banco().tableExists(tabelas->NomeCobr())) {
            tabelas->Fecha();
            for (const QString& t : {tabelas->NomeCobr(), tabelas->NomeItCobr(), tabelas->NomeCobrObs(),
                                     tabelas->NomeCobrExcluida()})
                sessao->Banco().exec("DELETE FROM " + t);
        } else {
            tabelas->Cria();
        }
        tabelas->Abre();
        finance::GeracaoCobranca g(*sessao, sessao->DBConecDBVesk2, o);
        if (g.Seleciona() == 0)
            return {};
        return g.Gera(tabelas->TbCobr, tabelas->TbItCobr);
    }
    void aceita() { finance::AceitaCobranca(*sessao, tabelas->TbCobr, tabelas->TbItCobr, tabelas->TbCobrObs, {mes_, ano_, 1}); }

    // The folder as this program first opens it, with the titles an earlier program billed written into it: its mark
    // back, then a workstation starting, which reads them.
    void primeiraAbertura() {
        insere("CtaPassoAnterior", {{"Pendente", "1"}});
        std::make_unique<common::Sessao>(context, clock, folders, programa::Programa()).reset();
    }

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

    // Keyed on the title's company (which no form changes; its number the clerk may): every exam `codExame` of
    // [de, ate] lies inside the period of exactly one of its accepted titles with a period (open or settled; an
    // earlier version's title keeps none, but this program's reading of it does), each title bills the company's own exams
    // its period holds and no more, and no exam outside [de, ate] is billed. A periodic contract bills
    // its exams at its cycle: a cycle's title holds the days from the end of the cycle before (or `de`) to its
    // own period's end, the others none.
    void cadaExameUmaVez(int codCli, int codExame, const QDate& de, const QDate& ate, const std::string& nome,
                         bool porCiclo = false) {
        struct Periodo {
            QDate inicio, fim;
            int qtde;
            bool ciclo;
        };
        std::vector<Periodo> periodos;
        const char* const familias[][3] = {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}};
        for (const auto& f : familias)
            for (const QVariantList& l :
                 sessao->Banco()
                     .select(QString("SELECT coalesce(t.DtaIniPeriodo, p.DtaIniPeriodo), coalesce(t.DtaFimPeriodo, "
                                     "p.DtaFimPeriodo), (SELECT coalesce(sum(m.Qtde), 0) FROM %1 m WHERE m.CodDoctoInt = "
                                     "t.CodDoctoInt AND m.CodExame = ? AND m.CodCli = t.%3), (SELECT count(*) FROM %1 m "
                                     "WHERE m.CodDoctoInt = t.CodDoctoInt AND m.CodExame = -10 AND m.CodCli = t.%3) FROM %2 "
                                     "t LEFT JOIN CtaPeriodo p ON p.CodDoctoInt = t.CodDoctoInt AND p.CodCli = t.%3 WHERE "
                                     "t.%3 = ? AND coalesce(t.DtaFimPeriodo, p.DtaFimPeriodo) IS NOT NULL ORDER BY 2")
                                 .arg(f[1], f[0], f[2]),
                             {codExame, codCli})
                     .rows)
                periodos.push_back({l[0].toDate(), l[1].toDate(), l[2].toInt(), l[3].toInt() > 0});
        if (porCiclo) {
            std::sort(periodos.begin(), periodos.end(), [](const Periodo& a, const Periodo& b) { return a.fim < b.fim; });
            QDate depois = de;
            for (Periodo& p : periodos) {
                if (!p.ciclo) {
                    p.inicio = p.fim.addDays(1);  // off the cycle: no day
                    continue;
                }
                p.inicio = depois;
                depois = p.fim.addDays(1);
            }
        }
        // A month run after a later one that billed its days shows its own period on its title, with no exam of it:
        // the days are the later title's, inside whose period its own lies.
        std::vector<Periodo> comDias;
        for (const Periodo& p : periodos)
            if (p.qtde > 0 || std::none_of(periodos.begin(), periodos.end(), [&p](const Periodo& o) {
                    return o.qtde > 0 && o.inicio <= p.inicio && p.fim <= o.fim;
                }))
                comDias.push_back(p);
        periodos = comDias;
        const QList<QVariantList> exames =
            sessao->Banco()
                .select("SELECT DtaExame FROM EXAMEASO WHERE CodCli = ? AND CodExame = ?", {codCli, codExame})
                .rows;
        for (const Periodo& p : periodos) {
            if (p.fim < de)
                continue;  // an earlier version's, which billed days before `de`
            int n = 0;
            for (const QVariantList& e : exames)
                n += p.inicio <= e[0].toDate() && e[0].toDate() <= p.fim;
            EXPECT_EQ(p.qtde, n) << nome << ": the title of " << p.inicio.toString("dd/MM/yyyy").toStdString() << " to "
                                 << p.fim.toString("dd/MM/yyyy").toStdString();
        }
        int dentro = 0, foraDeUm = 0;
        for (const QVariantList& e : exames) {
            const QDate d = e[0].toDate();
            if (d < de || ate < d)
                continue;
            ++dentro;
            int n = 0;
            for (const Periodo& p : periodos)
                n += p.inicio <= d && d <= p.fim;
            if (n != 1 && ++foraDeUm <= 3)
                ADD_FAILURE() << nome << ": the exam of " << d.toString("dd/MM/yyyy").toStdString() << " lies in " << n
                              << " periods";
        }
        EXPECT_EQ(foraDeUm, 0) << nome << ": exams not in exactly one period";
        EXPECT_EQ(valor(QString("coalesce(sum(Qtde), 0) FROM CtaRecMv WHERE CodCli = %1 AND CodExame = %2")
                            .arg(codCli)
                            .arg(codExame))
                          .toInt() +
                      valor(QString("coalesce(sum(Qtde), 0) FROM CtaMovMv WHERE CodCli = %1 AND CodExame = %2")
                                .arg(codCli)
                                .arg(codExame))
                          .toInt(),
                  dentro)
            << nome << ": the exams billed are those of " << de.toString("dd/MM/yyyy").toStdString() << " to "
            << ate.toString("dd/MM/yyyy").toStdString();
    }

    std::unique_ptr<finance::TabelasCobranca> tabelas;
    int mes_ = 3, ano_ = 2026;
};
