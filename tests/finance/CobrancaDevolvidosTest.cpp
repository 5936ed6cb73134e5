// A folder an earlier program or release billed, as this program first opens it: what each title billed is read,
// step by step, from its lines, its period and its cycle; the months given back keep their steps; a gap of days between
// two titles (a delete that kept no record) is given back as one span of the months between them, the previous
// release's months out of such a gap joined back into it; and each company's chain says where its steps have reached.
// Read once, by the first workstation to start, whichever start together with it.
#include <functional>
#include <vector>

#include "CobrancaFixture.h"
#include "EstacoesIniciando.h"

#include "finance/regras/PassosCobranca.h"

namespace {

using namespace construtores;

class DevolvidosAoAbrir : public EstacoesIniciando {
protected:
    // A title of `anoMes` (2026) as an earlier program accepted it: due on `dia`, its period from the day after the
    // same day of the month before; `linhas` of `codCli` (code, quantity), and the contract of each company in
    // `outras` (a branch billed on it).
    int titulo(int codCli, int anoMes, int dia = 10, const std::vector<int>& outras = {},
               const QList<QPair<int, int>>& linhas = {{-10, 1}}) {
        const QDate vencimento(anoMes / 100, anoMes % 100, dia);
        const int doc = criaTituloCobrado(sessao->Banco(), codCli, anoMes, vencimento,
                                          vencimento.addMonths(-1).addDays(1), vencimento, linhas);
        for (int e : outras)
            insere("CtaRecMv", {{"CodDoctoInt", doc}, {"CodCli", e}, {"CodPosto", 0}, {"CodExame", -10},
                                {"VlrUnitario", 100.0}, {"Qtde", 1}, {"Parcela", 0}, {"TipoOrigem", "0"},
                                {"Calcula", "0"}});
        return doc;
    }
    // The same, its period as given (none: kept without one, as an earlier version did).
    int tituloDe(int codCli, int anoMes, const QDate& inicio, const QDate& fim,
                 const QList<QPair<int, int>>& linhas = {{-10, 1}}) {
        return criaTituloCobrado(sessao->Banco(), codCli, anoMes, QDate(anoMes / 100, anoMes % 100, 10), inicio, fim,
                                 linhas);
    }
    // The cycle of a periodic contract that fell due on title `doc`, from `inicio` when its acceptance kept it.
    void ciclo(int doc, int codCli, const QDate& data, const QDate& inicio = {}) {
        Campos campos{{"CodDoctoInt", doc}, {"CodCli", codCli}, {"DtaCicloCobranca", data}};
        if (inicio.isValid())
            campos.insert("DtaIniCiclo", inicio);
        insere("CtaCiclo", campos);
    }
    // A month the previous release's delete gave back, as it kept it: its period and cycle, no step.
    void devolvido(int codCli, int anoMes, const QDate& inicio, const QDate& fim, const QDate& ciclo = {},
                   const QDate& inicioCiclo = {}) {
        Campos campos{{"CodCli", codCli}, {"AnoMesCobranca", anoMes}, {"CodCliTitulo", codCli},
                      {"DtaVencimento", QDate(anoMes / 100, anoMes % 100, 10)}, {"DtaIniPeriodo", inicio},
                      {"DtaFimPeriodo", fim}};
        if (ciclo.isValid())
            campos.insert("DtaCicloCobranca", ciclo);
        if (inicioCiclo.isValid())
            campos.insert("DtaIniCiclo", inicioCiclo);
        insere("CtaPeriodoDevolvido", campos);
    }

    static QString dia(const QVariant& v) { return v.isNull() ? "" : v.toDate().toString("dd/MM/yy"); }
    // The period and each step of a row, "P=11/01/26-10/02/26 V=... O=- C=- F=-", from its columns DtaIni<step>,
    // DtaFim<step> in the steps' order, from column `de` on.
    static QString passos(const QVariantList& l, int de) {
        QStringList r;
        const char* const nomes[] = {"P", "V", "O", "C", "F"};
        for (int i = 0; i < finance::kPassos; ++i) {
            const QVariant& ini = l.value(de + 2 * i);
            const QVariant& fim = l.value(de + 2 * i + 1);
            r << QString("%1=%2").arg(QLatin1String(nomes[i]), fim.isNull() ? "-" : dia(ini) + "-" + dia(fim));
        }
        return r.join(' ');
    }
    static QString colunasDosPassos() {
        QStringList c;
        for (finance::Passo p : finance::kTodosPassos)
            c << "DtaIni" + finance::SufixoPasso(p) << "DtaFim" + finance::SufixoPasso(p);
        return c.join(", ");
    }
    // What each title billed the company, by month: "month: steps".
    QStringList cobrados(int codCli) {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select(QString("SELECT AnoMesCobranca, %1 FROM CtaPeriodo WHERE CodCli = ? ORDER BY 1").arg(colunasDosPassos()),
                         {codCli})
                 .rows)
            r << QString("%1: %2").arg(l[0].toInt()).arg(passos(l, 1));
        return r;
    }
    // The months given back of a company: "month[-last month]: steps (the title's company)".
    QStringList devolvidos(int codCli) {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco()
                 .select(QString("SELECT AnoMesCobranca, AnoMesAte, CodCliTitulo, %1 FROM CtaPeriodoDevolvido WHERE "
                                 "CodCli = ? ORDER BY 1")
                             .arg(colunasDosPassos()),
                         {codCli})
                 .rows)
            r << QString("%1%2: %3 (%4)")
                     .arg(l[0].toInt())
                     .arg(l[1].isNull() ? QString() : "-" + l[1].toString())
                     .arg(passos(l, 3))
                     .arg(l[2].toInt() == codCli ? "propria" : "matriz");
        return r;
    }
    // Where the company's steps have reached: "P=... V=... O=... C=... F=... ciclo=... aceita=..."; "-": no record.
    QString cadeia(int codCli) {
        const QVariantList l =
            sessao->Banco()
                .select("SELECT DtaFimCobranca, DtaFimValor, DtaFimExOcup, DtaFimExComp, DtaFimFunc, DtaUltCiclo, "
                        "DtaUltTitulo FROM CtaCadeia WHERE CodCli = ?",
                        {codCli})
                .rows.value(0);
        if (l.isEmpty())
            return "-";
        const auto d = [](const QVariant& v) { return v.isNull() ? QString("-") : dia(v); };
        return QString("P=%1 V=%2 O=%3 C=%4 F=%5 ciclo=%6 aceita=%7")
            .arg(d(l[0]), d(l[1]), d(l[2]), d(l[3]), d(l[4]), d(l[5]), d(l[6]));
    }
};

TEST_F(DevolvidosAoAbrir, EachFolderShapeIsReadIntoTheStepsOfItsBills) {
    struct Caso {
        const char* nome;
        Campos contrato;
        std::function<void(int)> pasta;
        QStringList cobrados, devolvidos;
        QString cadeia;
    };
    const QString mensal = "V=11/12/25-10/01/26 O=- C=- F=-";
    const std::vector<Caso> casos{
        {"February and March deleted between January and April: one span of both, every step",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
         },
         {"202601: P=11/12/25-10/01/26 " + mensal, "202604: P=11/03/26-10/04/26 V=11/03/26-10/04/26 O=- C=- F=-"},
         {"202602-202603: P=11/01/26-10/03/26 V=11/01/26-10/03/26 O=11/01/26-10/03/26 C=11/01/26-10/03/26 "
          "F=11/01/26-10/03/26 (propria)"},
         "P=10/04/26 V=10/04/26 O=10/03/26 C=10/03/26 F=10/03/26 ciclo=- aceita=-"},
        {"February to April deleted between January and May",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202605);
         },
         {},
         {"202602-202604: P=11/01/26-10/04/26 V=11/01/26-10/04/26 O=11/01/26-10/04/26 C=11/01/26-10/04/26 "
          "F=11/01/26-10/04/26 (propria)"},
         {}},
        {"due on the 20th, February and March deleted",
         {{"DiaVencimento", 20}},
         [this](int c) {
             titulo(c, 202601, 20);
             titulo(c, 202604, 20);
         },
         {},
         {"202602-202603: P=21/01/26-20/03/26 V=21/01/26-20/03/26 O=21/01/26-20/03/26 C=21/01/26-20/03/26 "
          "F=21/01/26-20/03/26 (propria)"},
         {}},
        {"one month deleted: given back too",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202603);
         },
         {},
         {"202602-202602: P=11/01/26-10/02/26 V=11/01/26-10/02/26 O=11/01/26-10/02/26 C=11/01/26-10/02/26 "
          "F=11/01/26-10/02/26 (propria)"},
         {}},
        {"months never run, their days on the next title: no gap",
         {},
         [this](int c) {
             titulo(c, 202601);
             tituloDe(c, 202604, QDate(2026, 1, 11), QDate(2026, 4, 10));
         },
         {"202601: P=11/12/25-10/01/26 " + mensal, "202604: P=11/01/26-10/04/26 V=11/01/26-10/04/26 O=- C=- F=-"},
         {},
         "P=10/04/26 V=10/04/26 O=- C=- F=- ciclo=- aceita=-"},
        {"a quarterly contract's cycles: the months between them billed nothing, the second cycle from the first",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601), c, QDate(2026, 1, 10));
             ciclo(titulo(c, 202604), c, QDate(2026, 4, 10));
             insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 4, 10)}});
         },
         {"202601: P=11/12/25-10/01/26 " + mensal, "202604: P=11/03/26-10/04/26 V=11/01/26-10/04/26 O=- C=- F=-"},
         {},
         "P=10/04/26 V=10/04/26 O=- C=- F=- ciclo=10/04/26 aceita=10/04/26"},
        {"February given back by the previous release's delete, March by an earlier program's",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
         },
         {},
         {"202602: P=11/01/26-10/02/26 V=11/01/26-10/02/26 O=11/01/26-10/02/26 C=11/01/26-10/02/26 "
          "F=11/01/26-10/02/26 (propria)",
          "202603-202603: P=11/02/26-10/03/26 V=11/02/26-10/03/26 O=11/02/26-10/03/26 C=11/02/26-10/03/26 "
          "F=11/02/26-10/03/26 (propria)"},
         {}},
        {"the previous release's months out of one gap: joined back into it",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
             devolvido(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10));
         },
         {},
         {"202602-202603: P=11/01/26-10/03/26 V=11/01/26-10/03/26 O=11/01/26-10/03/26 C=11/01/26-10/03/26 "
          "F=11/01/26-10/03/26 (propria)"},
         {}},
        {"a cycle the previous release gave back: every step over its cycle",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601), c, QDate(2026, 1, 10));
             devolvido(c, 202604, QDate(2026, 3, 11), QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 1, 11));
         },
         {},
         {"202604: P=11/03/26-10/04/26 V=11/01/26-10/04/26 O=11/01/26-10/04/26 C=11/01/26-10/04/26 "
          "F=11/01/26-10/04/26 (propria)"},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=10/04/26 aceita=-"},
        {"a month off a cycle the previous release gave back: its exams, not its contract value",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601), c, QDate(2026, 1, 10));
             ciclo(titulo(c, 202604), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
         },
         {},
         {"202602: P=11/01/26-10/02/26 V=- O=11/01/26-10/02/26 C=11/01/26-10/02/26 F=- (propria)"},
         {}},
        {"a cycle title's steps with a line over its cycle; an exam step without one billed nothing",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {-4, 3}, {7, 2}}), c, QDate(2026, 4, 10), QDate(2026, 1, 10));
         },
         {"202604: P=11/03/26-10/04/26 V=10/01/26-10/04/26 O=10/01/26-10/04/26 C=10/01/26-10/04/26 F=-"},
         {},
         {}},
        {"an earlier version's cycle title after two titles without the contract's value: its steps from the day "
         "after the last value",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             tituloDe(c, 202510, {}, {});
             tituloDe(c, 202511, {}, {}, {});
             tituloDe(c, 202512, {}, {}, {});
             tituloDe(c, 202601, {}, {}, {{-10, 1}, {7, 92}});
         },
         {"202510: P=11/09/25-10/10/25 V=11/09/25-10/10/25 O=- C=- F=-", "202511: P=11/10/25-10/11/25 V=- O=- C=- F=-",
          "202512: P=11/11/25-10/12/25 V=- O=- C=- F=-",
          "202601: P=11/12/25-10/01/26 V=11/10/25-10/01/26 O=- C=11/10/25-10/01/26 F=-"},
         {},
         "P=10/01/26 V=10/01/26 O=- C=10/01/26 F=- ciclo=- aceita=-"},
        {"a month off a cycle given back, the next cycle billing its exams from before it: the cycle keeps them",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601, 10, {}, {{-10, 1}, {7, 92}}), c, QDate(2026, 1, 10), QDate(2025, 10, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
             tituloDe(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10), {});
             ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {7, 90}}), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
         },
         {"202601: P=11/12/25-10/01/26 V=11/10/25-10/01/26 O=- C=11/10/25-10/01/26 F=-",
          "202603: P=11/02/26-10/03/26 V=- O=- C=- F=-",
          "202604: P=11/03/26-10/04/26 V=11/01/26-10/04/26 O=- C=11/01/26-10/04/26 F=-"},
         {"202602: P=11/01/26-10/02/26 V=- O=11/01/26-10/02/26 C=- F=- (propria)"},
         "P=10/04/26 V=10/04/26 O=10/02/26 C=10/04/26 F=- ciclo=10/04/26 aceita=-"},
        {"a month off a cycle given back, the month after it billing the exams the cycle held before: the month keeps "
         "its own",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601, 10, {}, {{-10, 1}, {7, 92}}), c, QDate(2026, 1, 10), QDate(2025, 10, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
             tituloDe(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10), {{7, 28}});
             ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {7, 31}}), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
         },
         {"202601: P=11/12/25-10/01/26 V=11/10/25-10/01/26 O=- C=11/10/25-10/01/26 F=-",
          "202603: P=11/02/26-10/03/26 V=- O=- C=11/02/26-10/03/26 F=-",
          "202604: P=11/03/26-10/04/26 V=11/01/26-10/04/26 O=- C=11/03/26-10/04/26 F=-"},
         {"202602: P=11/01/26-10/02/26 V=- O=11/01/26-10/02/26 C=11/01/26-10/02/26 F=- (propria)"},
         {}},
        {"an earlier version's titles without a period: each from the one before it up to its due date",
         {},
         [this](int c) {
             for (int m : {202601, 202602, 202603})
                 tituloDe(c, m, {}, {});
         },
         {"202601: P=11/12/25-10/01/26 " + mensal, "202602: P=11/01/26-10/02/26 V=11/01/26-10/02/26 O=- C=- F=-",
          "202603: P=11/02/26-10/03/26 V=11/02/26-10/03/26 O=- C=- F=-"},
         {},
         {}},
        {"a document emptied by hand on the billing review keeps its days",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             titulo(c, 202601);
             insere("CtaCicloAvulso", {{"CodCli", c}, {"DtaCicloCobranca", QDate(2026, 4, 10)}, {"AnoMesCobranca", 202604},
                                       {"DtaFimPeriodo", QDate(2026, 4, 10)}});
         },
         {},
         {},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=10/04/26 aceita=-"},
        {"a company without a title goes on from the end its registry extras kept",
         {},
         [this](int c) { insere("CliAdReg", {{"CodCli", c}, {"DtaFimCobranca", QDate(2026, 3, 10)}}); },
         {},
         {},
         "P=10/03/26 V=10/03/26 O=10/03/26 C=10/03/26 F=10/03/26 ciclo=- aceita=-"},
        {"a last billing date typed in Última cobrança is no acceptance's",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             titulo(c, 202601);
             insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 2, 10)}});
         },
         {},
         {},
         "P=10/01/26 V=10/01/26 O=- C=- F=- ciclo=- aceita=-"},
    };
    std::vector<std::pair<int, const Caso*>> empresas;
    for (const Caso& k : casos) {
        Campos campos{{"Nome", k.nome}};
        campos.insert(k.contrato);
        const int c = cria(campos);
        k.pasta(c);
        empresas.emplace_back(c, &k);
    }
    // A head office whose January and April titles carry its branch's lines, as an earlier program wrote them.
    const int matriz = cria({{"Nome", "MATRIZ"}, {"TipoEmpresa", "1"}});
    const int filial = cria({{"Nome", "FILIAL"}, {"TipoEmpresa", "3"}, {"CodMatriz", matriz}});
    titulo(matriz, 202601, 10, {filial});
    titulo(matriz, 202604, 10, {filial});
    primeiraAbertura();
    for (const auto& [c, k] : empresas) {
        if (!k->cobrados.isEmpty()) {
            EXPECT_EQ(cobrados(c), k->cobrados) << k->nome;
        }
        EXPECT_EQ(devolvidos(c), k->devolvidos) << k->nome;
        if (!k->cadeia.isEmpty()) {
            EXPECT_EQ(cadeia(c), k->cadeia) << k->nome;
        }
    }
    const QString lacuna = "P=11/01/26-10/03/26 V=11/01/26-10/03/26 O=11/01/26-10/03/26 C=11/01/26-10/03/26 "
                           "F=11/01/26-10/03/26";
    EXPECT_EQ(devolvidos(filial), QStringList({"202602-202603: " + lacuna + " (matriz)"}))
        << "the branch's gap, given back by its head office's titles";
    EXPECT_EQ(devolvidos(matriz), QStringList({"202602-202603: " + lacuna + " (propria)"}));
    EXPECT_EQ(linhas("CtaPassoAnterior") + linhas("CtaDevolucaoAnterior"), 0) << "read once";
    // A gap left since (another program deleting without a record): a later start reads nothing again.
    const int depois = cria({{"Nome", "DEPOIS"}});
    titulo(depois, 202601);
    titulo(depois, 202604);
    iniciaOutra();
    EXPECT_TRUE(devolvidos(depois).isEmpty());
    EXPECT_EQ(cadeia(depois), "-");
}

// A month the span of a gap holds, billed first, bills the whole span with one contract value; the other months of it
// bill nothing, and no run names it any more.
TEST_F(DevolvidosAoAbrir, AGapIsBilledWholeByTheFirstOfItsMonthsRun) {
    const int c = cria({{"Nome", "PADARIA ALFA"}, {"CobrExInclui", "2"}});
    titulo(c, 202601);
    titulo(c, 202605);
    for (QDate d(2026, 1, 11); d <= QDate(2026, 5, 10); d = d.addDays(1))
        criaExameAso(sessao->Banco(), c, 7, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    primeiraAbertura();
    finance::OpcoesCobranca o;
    o.CodEmpresa = c;
    clock.setWorkingDate(QDate(2026, 6, 1));
    gera(3, 2026, o);
    EXPECT_EQ(totalDe(c), 100 + 10.0 * QDate(2026, 1, 11).daysTo(QDate(2026, 4, 10)) + 10) << "11/01 to 10/04, one value";
    aceita();
    for (int m : {2, 4})
        EXPECT_EQ(gera(m, 2026, o).documentos, 0) << m;
    EXPECT_EQ(linhas("CtaPeriodoDevolvido"), 0);
}

// Four workstations starting together on a folder with 200 companies whose February and March an earlier program
// deleted: each start ends well, each gap is kept once as one span, each company's chain once, and the folder is read
// once.
TEST_F(DevolvidosAoAbrir, WorkstationsStartingTogetherReadTheFolderOnce) {
    constexpr int kEmpresas = 200;
    for (int i = 0; i < kEmpresas; ++i) {
        const int e = cria({{"Nome", QString("EMPRESA %1").arg(i)}});
        titulo(e, 202601);
        titulo(e, 202604);
    }
    insere("CtaPassoAnterior", {{"Pendente", "1"}});
    ASSERT_NO_FATAL_FAILURE(iniciamJuntas());
    iniciaOutra();
    EXPECT_EQ(linhas("CtaPeriodoDevolvido"), kEmpresas);
    EXPECT_EQ(sessao->Banco()
                  .select("SELECT count(*) FROM CtaPeriodoDevolvido WHERE AnoMesCobranca = 202602 AND AnoMesAte = 202603 "
                          "AND DtaIniPeriodo = ? AND DtaFimExComp = ?",
                          {QDate(2026, 1, 11), QDate(2026, 3, 10)})
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              kEmpresas);
    EXPECT_EQ(linhas("CtaCadeia"), kEmpresas);
    EXPECT_EQ(linhas("CtaPeriodo WHERE DtaFimValor IS NOT NULL"), 2 * kEmpresas);
    EXPECT_EQ(linhas("CtaPassoAnterior"), 0);
}

}  // namespace
