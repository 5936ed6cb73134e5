// A folder an earlier program billed, whose deletes kept nothing of the months they gave back, as this program first
// opens it: each gap of several monthly billing months between two titles of a company is kept as those months given
// back, each with its own days; the rest as it is. Written once, by the first workstation to start, whichever start
// together with it.
#include <functional>
#include <vector>

#include "CobrancaFixture.h"
#include "EstacoesIniciando.h"

#include "finance/regras/RegistroCadeia.h"

namespace {

using namespace construtores;

class DevolvidosAoAbrir : public EstacoesIniciando {
protected:
    // A title of `anoMes` (2026) as the earlier program accepted it: due on `dia`, its period from the day after the
    // same day of the month before; `linhas` of `codCli` and of each company in `outras` (a branch billed on it).
    void titulo(int codCli, int anoMes, int dia = 10, const std::vector<int>& outras = {}) {
        const QDate vencimento(anoMes / 100, anoMes % 100, dia);
        const int doc = criaTituloCobrado(sessao->Banco(), codCli, anoMes, vencimento,
                                          vencimento.addMonths(-1).addDays(1), vencimento);
        for (int e : outras)
            insere("CtaRecMv", {{"CodDoctoInt", doc}, {"CodCli", e}, {"CodPosto", 0}, {"CodExame", -10},
                                {"VlrUnitario", 100.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "0"},
                                {"Calcula", "0"}});
    }
    // The same, its period as given.
    void tituloDe(int codCli, int anoMes, const QDate& inicio, const QDate& fim) {
        criaTituloCobrado(sessao->Banco(), codCli, anoMes, QDate(anoMes / 100, anoMes % 100, 10), inicio, fim);
    }
    // The folder as this program has not read it yet: its mark back.
    void pendente() { insere("CtaDevolucaoAnterior", {{"Pendente", "1"}}); }
    // The months given back of a company: "month:start-end (title's company)".
    QStringList devolvidos(int codCli) {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select("SELECT AnoMesCobranca, DtaIniPeriodo, DtaFimPeriodo, CodCliTitulo FROM CtaPeriodoDevolvido "
                         "WHERE CodCli = ? ORDER BY 1",
                         {codCli})
                 .rows)
            r << QString("%1:%2-%3 (%4)")
                     .arg(l[0].toInt())
                     .arg(l[1].toDate().toString("dd/MM/yyyy"), l[2].toDate().toString("dd/MM/yyyy"))
                     .arg(l[3].toInt() == codCli ? "propria" : "matriz");
        return r;
    }
};

TEST_F(DevolvidosAoAbrir, EachGapOfSeveralMonthlyMonthsIsKeptAsThoseMonthsGivenBack) {
    struct Caso {
        const char* nome;
        Campos contrato;
        std::function<void(int)> titulos;
        QStringList esperados;
    };
    const std::vector<Caso> casos{
        {"February and March deleted between January and April",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
         },
         {"202602:11/01/2026-10/02/2026 (propria)", "202603:11/02/2026-10/03/2026 (propria)"}},
        {"February to April deleted between January and May",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202605);
         },
         {"202602:11/01/2026-10/02/2026 (propria)", "202603:11/02/2026-10/03/2026 (propria)",
          "202604:11/03/2026-10/04/2026 (propria)"}},
        {"due on the 20th, February and March deleted",
         {{"DiaVencimento", 20}},
         [this](int c) {
             titulo(c, 202601, 20);
             titulo(c, 202604, 20);
         },
         {"202602:21/01/2026-20/02/2026 (propria)", "202603:21/02/2026-20/03/2026 (propria)"}},
        {"one month deleted: billed as it is", {}, [this](int c) {
             titulo(c, 202601);
             titulo(c, 202603);
         },
         {}},
        {"months never run, their days on the next title", {}, [this](int c) {
             titulo(c, 202601);
             tituloDe(c, 202604, QDate(2026, 1, 11), QDate(2026, 4, 10));
         },
         {}},
        {"a quarterly contract's months between its cycles",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
         },
         {}},
        {"February given back by this program's delete, March by an earlier one's",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
             insere("CtaPeriodoDevolvido", {{"CodCli", c}, {"AnoMesCobranca", 202602}, {"CodCliTitulo", c},
                                              {"DtaVencimento", QDate(2026, 2, 10)}, {"DtaIniPeriodo", QDate(2026, 1, 11)},
                                              {"DtaFimPeriodo", QDate(2026, 2, 10)}});
         },
         {"202602:11/01/2026-10/02/2026 (propria)"}},
    };
    std::vector<std::pair<int, const Caso*>> empresas;
    for (const Caso& k : casos) {
        Campos campos{{"Nome", k.nome}};
        campos.insert(k.contrato);
        const int c = cria(campos);
        k.titulos(c);
        empresas.emplace_back(c, &k);
    }
    // A head office whose January and April titles carry its branch's lines, as an earlier program wrote them.
    const int matriz = cria({{"Nome", "MATRIZ"}, {"TipoEmpresa", "1"}});
    const int filial = cria({{"Nome", "FILIAL"}, {"TipoEmpresa", "3"}, {"CodMatriz", matriz}});
    titulo(matriz, 202601, 10, {filial});
    titulo(matriz, 202604, 10, {filial});
    // Not read yet: nothing is written by the session already open.
    ASSERT_EQ(linhas("CtaPeriodoDevolvido"), 1);
    pendente();
    iniciaOutra();
    for (const auto& [c, k] : empresas)
        EXPECT_EQ(devolvidos(c), k->esperados) << k->nome;
    const QStringList daMatriz{"202602:11/01/2026-10/02/2026 (matriz)", "202603:11/02/2026-10/03/2026 (matriz)"};
    EXPECT_EQ(devolvidos(filial), daMatriz) << "the branch's months, given back by its head office's title";
    EXPECT_EQ(devolvidos(matriz).size(), 2);
    EXPECT_EQ(linhas("CtaDevolucaoAnterior"), 0) << "read once";
    // A gap left since (another program deleting without a record): a later start reads nothing again.
    const int depois = cria({{"Nome", "DEPOIS"}});
    titulo(depois, 202601);
    titulo(depois, 202604);
    iniciaOutra();
    EXPECT_TRUE(devolvidos(depois).isEmpty());
}

// Four workstations starting together on a folder with 200 companies whose February and March an earlier program
// deleted: each start ends well, each month is kept once, and the folder is read once.
TEST_F(DevolvidosAoAbrir, WorkstationsStartingTogetherKeepEachMonthOnce) {
    constexpr int kEmpresas = 200;
    for (int i = 0; i < kEmpresas; ++i) {
        const int e = cria({{"Nome", QString("EMPRESA %1").arg(i)}});
        titulo(e, 202601);
        titulo(e, 202604);
    }
    pendente();
    ASSERT_NO_FATAL_FAILURE(iniciamJuntas());
    iniciaOutra();
    EXPECT_EQ(linhas("CtaPeriodoDevolvido"), 2 * kEmpresas);
    EXPECT_EQ(sessao->Banco()
                  .select("SELECT count(*) FROM CtaPeriodoDevolvido WHERE AnoMesCobranca = 202602 AND DtaIniPeriodo = ?",
                          {QDate(2026, 1, 11)})
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              kEmpresas);
    EXPECT_EQ(linhas("CtaDevolucaoAnterior"), 0);
}

}  // namespace
