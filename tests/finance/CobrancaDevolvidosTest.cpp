// A folder an earlier program or release billed, as this program first opens it: what each title billed is read,
// step by step, from its contract, its period and its cycle (a title off a cycle, from its lines); the months given
// back keep their steps; a gap of days between two titles (a delete that kept no record) is given back as one span of
// the months between them, the previous release's months split out of such a gap joined back into it, the months its
// own deletes gave back each kept alone; and each company's chain says where its steps have reached. Read once, by the
// first workstation to start, whichever start together with it; the next runs bill each day and each month's value
// once, as the older title billed them.
#include <functional>
#include <utility>
#include <vector>

#include "CobrancaFixture.h"
#include "EstacoesIniciando.h"

#include "common/CadastroAcao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/DevolvidosAnteriores.h"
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
                   const QDate& inicioCiclo = {}, int titular = 0) {
        Campos campos{{"CodCli", codCli}, {"AnoMesCobranca", anoMes}, {"CodCliTitulo", titular ? titular : codCli},
                      {"DtaVencimento", QDate(anoMes / 100, anoMes % 100, 10)}, {"DtaIniPeriodo", inicio},
                      {"DtaFimPeriodo", fim}};
        if (ciclo.isValid())
            campos.insert("DtaCicloCobranca", ciclo);
        if (inicioCiclo.isValid())
            campos.insert("DtaIniCiclo", inicioCiclo);
        insere("CtaPeriodoDevolvido", campos);
    }

    // A title the previous release accepted for month `anoMes` (2026 or 2025), due on the 10th: its period from the
    // 11th of the month before, `linhas` of `codCli` and `linhasFilial` of the branch `filial` billed on it, and the
    // period row it kept for each company it billed, with its month (that release kept no step).
    int tituloDaAnterior(int codCli, int anoMes, const QList<QPair<int, int>>& linhas, int filial = 0,
                         const QList<QPair<int, int>>& linhasFilial = {}) {
        const QDate vencimento(anoMes / 100, anoMes % 100, 10);
        const QDate inicio = vencimento.addMonths(-1).addDays(1);
        const int doc = criaTituloCobrado(sessao->Banco(), codCli, anoMes, vencimento, inicio, vencimento, linhas);
        insere("CtaPeriodo", {{"CodDoctoInt", doc}, {"CodCli", codCli}, {"DtaIniPeriodo", inicio},
                              {"DtaFimPeriodo", vencimento}, {"AnoMesCobranca", anoMes}});
        if (filial) {
            for (const auto& [exame, qtde] : linhasFilial)
                insere("CtaRecMv", {{"CodDoctoInt", doc}, {"CodCli", filial}, {"CodPosto", 0}, {"CodExame", exame},
                                    {"VlrUnitario", exame == -10 ? 100.0 : 10.0}, {"Qtde", qtde}, {"Parcela", 0},
                                    {"TipoOrigem", "0"}, {"Calcula", "0"}});
            insere("CtaPeriodo", {{"CodDoctoInt", doc}, {"CodCli", filial}, {"DtaIniPeriodo", inicio},
                                  {"DtaFimPeriodo", vencimento}, {"AnoMesCobranca", anoMes}});
        }
        return doc;
    }
    // The lines a month's title of a contract billed monthly carries, with the complementary exam charged apart each
    // day of its period (11th to 10th): the contract's value, then the exams.
    static QList<QPair<int, int>> doMes(int anoMes, bool valor = true) {
        const QDate vencimento(anoMes / 100, anoMes % 100, 10);
        QList<QPair<int, int>> r;
        if (valor)
            r << qMakePair(-10, 1);
        r << qMakePair(kComplementar, int(vencimento.addMonths(-1).daysTo(vencimento)));
        return r;
    }
    // One exam a day over [de, ate]: complementary (charged apart at 10,00) or occupational (periodic, priced by the
    // contract).
    void diarios(int codCli, const QDate& de, const QDate& ate, int codExame = kComplementar) {
        for (QDate d = de; d <= ate; d = d.addDays(1))
            criaExameAso(sessao->Banco(), codCli, codExame, d, {{"ExCoberto", "1"}, {"VlrExame", 10.0}});
    }
    // The company's month run alone on the first day of the month after it and accepted, as the billing form runs it:
    // its document's total as the review page shows it ("-": no document).
    QString cobra(int codCli, int anoMes) {
        clock.setWorkingDate(QDate(anoMes / 100, anoMes % 100, 1).addMonths(1));
        finance::OpcoesCobranca o;
        o.CodEmpresa = codCli;
        if (gera(anoMes % 100, anoMes / 100, o).documentos == 0)
            return QString("%1=-").arg(anoMes);
        const QString total = tabelas->TbCobr.Locate("CodCli", {codCli})
                                  ? tabelas->TbCobr["VlrTotal"].AsCurrency().toString(2)
                                  : QString("?");
        aceita();
        return QString("%1=%2").arg(anoMes).arg(total);
    }

    // A company's route across the upgrade: the folder an older program left, the clerk's work after this program's
    // first start, and what each run of that work billed ("202604=1.030,00").
    struct Rota {
        const char* nome;
        Campos contrato;
        std::function<void(int)> pasta;
        std::function<QStringList(int)> depois;
        QStringList cobram;
    };
    // Every route's folder written, read once at one first start, then each route's runs.
    void percorre(const std::vector<Rota>& rotas) {
        std::vector<int> empresas;
        for (const Rota& r : rotas) {
            Campos campos{{"Nome", QString(r.nome).left(70)}, {"CobrExInclui", "2"}};
            campos.insert(r.contrato);
            empresas.push_back(cria(campos));
            r.pasta(empresas.back());
        }
        primeiraAbertura();
        for (std::size_t i = 0; i < rotas.size(); ++i)
            EXPECT_EQ(rotas[i].depois(empresas[i]), rotas[i].cobram) << rotas[i].nome;
    }

    static constexpr int kComplementar = 7;
    static constexpr int kOcupacional = 0;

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
    // Every step of a bill over the same days.
    const auto todos = [](const QString& dias) { return QString("V=%1 O=%1 C=%1 F=%1").arg(dias); };
    const QString janeiro = "P=11/12/25-10/01/26 " + todos("11/12/25-10/01/26");
    const std::vector<Caso> casos{
        {"February and March deleted between January and April: one span of both, every step",
         {},
         [this](int c) {
             titulo(c, 202601);
             titulo(c, 202604);
         },
         {"202601: " + janeiro, "202604: P=11/03/26-10/04/26 " + todos("11/03/26-10/04/26")},
         {"202602-202603: P=11/01/26-10/03/26 V=11/01/26-10/03/26 O=11/01/26-10/03/26 C=11/01/26-10/03/26 "
          "F=11/01/26-10/03/26 (propria)"},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=- aceita=-"},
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
         {"202601: " + janeiro, "202604: P=11/01/26-10/04/26 " + todos("11/01/26-10/04/26")},
         {},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=- aceita=-"},
        {"a quarterly contract's cycles, the contract's value alone on them: the months between them billed nothing, "
         "each cycle every step from the cycle before",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601), c, QDate(2026, 1, 10));
             ciclo(titulo(c, 202604), c, QDate(2026, 4, 10));
             insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", QDate(2026, 4, 10)}});
         },
         {"202601: " + janeiro, "202604: P=11/03/26-10/04/26 " + todos("11/01/26-10/04/26")},
         {},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=10/04/26 aceita=10/04/26"},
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
        {"a month off a cycle the previous release gave back, the exams billed every month: its exams, not its contract "
         "value",
         {{"TipoVencimento", "2"}, {"NMensalExOcup", "0"}, {"NMensalExComp", "0"}},
         [this](int c) {
             ciclo(titulo(c, 202601), c, QDate(2026, 1, 10));
             ciclo(titulo(c, 202604), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
         },
         {},
         {"202602: P=11/01/26-10/02/26 V=- O=11/01/26-10/02/26 C=11/01/26-10/02/26 F=- (propria)"},
         {}},
        {"a cycle title billed every step over its cycle, a line of it left or not",
         {{"TipoVencimento", "2"}},
         [this](int c) { ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {-4, 3}}), c, QDate(2026, 4, 10), QDate(2026, 1, 10)); },
         {"202604: P=11/03/26-10/04/26 " + todos("10/01/26-10/04/26")},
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
         {"202510: P=11/09/25-10/10/25 " + todos("11/09/25-10/10/25"), "202511: P=11/10/25-10/11/25 V=- O=- C=- F=-",
          "202512: P=11/11/25-10/12/25 V=- O=- C=- F=-", "202601: P=11/12/25-10/01/26 " + todos("11/10/25-10/01/26")},
         {},
         "P=10/01/26 V=10/01/26 O=10/01/26 C=10/01/26 F=10/01/26 ciclo=- aceita=-"},
        {"a month off a cycle given back, the next cycle billing its exams from before it: the cycle keeps them",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601, 10, {}, {{-10, 1}, {7, 92}}), c, QDate(2026, 1, 10), QDate(2025, 10, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
             tituloDe(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10), {});
             ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {7, 90}}), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
         },
         {"202601: P=11/12/25-10/01/26 " + todos("11/10/25-10/01/26"), "202603: P=11/02/26-10/03/26 V=- O=- C=- F=-",
          "202604: P=11/03/26-10/04/26 " + todos("11/01/26-10/04/26")},
         {"202602: P=11/01/26-10/02/26 V=- O=- C=- F=- (propria)"},
         "P=10/04/26 V=10/04/26 O=10/04/26 C=10/04/26 F=10/04/26 ciclo=10/04/26 aceita=-"},
        {"a month off a cycle given back, the month after it billing the exams the cycle held before: the month keeps "
         "its own",
         {{"TipoVencimento", "2"}},
         [this](int c) {
             ciclo(titulo(c, 202601, 10, {}, {{-10, 1}, {7, 92}}), c, QDate(2026, 1, 10), QDate(2025, 10, 11));
             devolvido(c, 202602, QDate(2026, 1, 11), QDate(2026, 2, 10));
             tituloDe(c, 202603, QDate(2026, 2, 11), QDate(2026, 3, 10), {{7, 28}});
             ciclo(titulo(c, 202604, 10, {}, {{-10, 1}, {7, 31}}), c, QDate(2026, 4, 10), QDate(2026, 1, 11));
         },
         {"202601: P=11/12/25-10/01/26 " + todos("11/10/25-10/01/26"),
          "202603: P=11/02/26-10/03/26 V=- O=- C=11/02/26-10/03/26 F=-",
          "202604: P=11/03/26-10/04/26 V=11/01/26-10/04/26 O=11/01/26-10/04/26 C=11/03/26-10/04/26 F=11/01/26-10/04/26"},
         {"202602: P=11/01/26-10/02/26 V=- O=- C=11/01/26-10/02/26 F=- (propria)"},
         {}},
        {"an earlier version's titles without a period: each from the one before it up to its due date",
         {},
         [this](int c) {
             for (int m : {202601, 202602, 202603})
                 tituloDe(c, m, {}, {});
         },
         {"202601: " + janeiro, "202602: P=11/01/26-10/02/26 " + todos("11/01/26-10/02/26"),
          "202603: P=11/02/26-10/03/26 " + todos("11/02/26-10/03/26")},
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
         "P=10/01/26 V=10/01/26 O=10/01/26 C=10/01/26 F=10/01/26 ciclo=- aceita=-"},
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

// A title an older program accepted billed every step over the days it covered, as this program's own titles keep
// them, whatever lines are left on it: the runs after the first start bill neither those days again nor leave any
// day behind, to the cent. A periodic contract's title off its cycle alone is read by its lines.
TEST_F(DevolvidosAoAbrir, AnOlderTitleKeepsEveryDayItBilledWhateverLinesAreLeftOnIt) {
    const auto meses = [](int de, int ate) {
        std::vector<int> r;
        for (QDate m(de / 100, de % 100, 1); m <= QDate(ate / 100, ate % 100, 1); m = m.addMonths(1))
            r.push_back(m.year() * 100 + m.month());
        return r;
    };
    // A quarterly contract's cycle that fell due on a title of the previous release, from `inicio`.
    const auto cicloDaAnterior = [this](int c, int anoMes, const QList<QPair<int, int>>& linhas, const QDate& inicio) {
        const QDate vencimento(anoMes / 100, anoMes % 100, 10);
        ciclo(tituloDaAnterior(c, anoMes, linhas), c, vencimento, inicio);
        sessao->Banco().exec("DELETE FROM CliAdReg WHERE CodCli = ?", {c});
        insere("CliAdReg", {{"CodCli", c}, {"DtaUltCobranca", vencimento}});
    };
    const std::vector<Rota> rotas{
        {"complementary exams apart for a year, then the occupational ones too",
         {{"DtaIniContrato", QDate(2025, 1, 10)}, {"CobrExPe", "0"}, {"VlrExPe", 20.0}},
         [&](int c) {
             diarios(c, QDate(2025, 1, 11), QDate(2026, 4, 30));
             diarios(c, QDate(2025, 1, 11), QDate(2026, 4, 30), kOcupacional);
             for (int m : meses(202502, 202603))
                 tituloDaAnterior(c, m, doMes(m));
         },
         [this](int c) {
             sessao->Banco().exec("UPDATE CLIENTES SET CobrExInclui = '3' WHERE CodCli = ?", {c});
             return QStringList{cobra(c, 202604)};
         },
         {"202604=1.030,00"}},
        {"a month billed before its exams were recorded, deleted and run again",
         {},
         [this](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             for (int m : {202601, 202602, 202603})
                 titulo(c, m, 10, {}, doMes(m));
             titulo(c, 202604);
         },
         [this](int c) {
             excluiReceber(c, 202604);
             return QStringList{cobra(c, 202604), cobra(c, 202605)};
         },
         {"202604=410,00", "202605=400,00"}},
        {"the exam lines of the last month waived on the review page",
         {},
         [this](int c) {
             diarios(c, QDate(2026, 3, 11), QDate(2026, 7, 31));
             tituloDaAnterior(c, 202604, doMes(202604));
             tituloDaAnterior(c, 202605, doMes(202605));
             tituloDaAnterior(c, 202606, {{-10, 1}});
         },
         [this](int c) { return QStringList{cobra(c, 202607)}; },
         {"202607=400,00"}},
        {"a contract billing no value, a month with only a monthly charge",
         {{"TipoContrato", "1"}},
         [this](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             titulo(c, 202601, 10, {}, doMes(202601, false));
             titulo(c, 202602, 10, {}, doMes(202602, false));
             insere("CtaRecMv", {{"CodDoctoInt", titulo(c, 202603, 10, {}, {})}, {"CodCli", c}, {"CodPosto", 0},
                                 {"CodExame", 13}, {"VlrUnitario", 20.0}, {"Qtde", 1}, {"Parcela", 0},
                                 {"TipoOrigem", "1"}, {"Calcula", "0"}});
         },
         [this](int c) { return QStringList{cobra(c, 202604)}; },
         {"202604=310,00"}},
        {"a title emptied by hand in Contas a Receber",
         {},
         [this](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 4, 30));
             tituloDaAnterior(c, 202601, doMes(202601));
             tituloDaAnterior(c, 202602, doMes(202602));
             tituloDaAnterior(c, 202603, {});
         },
         [this](int c) { return QStringList{cobra(c, 202604)}; },
         {"202604=410,00"}},
        {"a quarterly document emptied on the review page",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 10, 10)}},
         [&](int c) {
             diarios(c, QDate(2025, 10, 11), QDate(2026, 7, 31));
             cicloDaAnterior(c, 202601, {{-10, 1}, {kComplementar, 92}}, QDate(2025, 10, 11));
             insere("CtaCicloAvulso", {{"CodCli", c}, {"DtaCicloCobranca", QDate(2026, 4, 10)}, {"AnoMesCobranca", 202604},
                                       {"DtaFimPeriodo", QDate(2026, 4, 10)}});
             sessao->Banco().exec("UPDATE CliAdReg SET DtaUltCobranca = ? WHERE CodCli = ?", {QDate(2026, 4, 10), c});
         },
         [this](int c) { return QStringList{cobra(c, 202605), cobra(c, 202607)}; },
         {"202605=-", "202607=1.010,00"}},
        {"a quarterly cycle whose exam lines were waived on the review page",
         {{"TipoVencimento", "2"}, {"DtaIniContrato", QDate(2025, 10, 10)}},
         [&](int c) {
             diarios(c, QDate(2025, 10, 11), QDate(2026, 7, 31));
             cicloDaAnterior(c, 202601, {{-10, 1}, {kComplementar, 92}}, QDate(2025, 10, 11));
             cicloDaAnterior(c, 202604, {{-10, 1}}, QDate(2026, 1, 11));
         },
         [this](int c) { return QStringList{cobra(c, 202607)}; },
         {"202607=1.010,00"}},
        {"a PPRA billed per employee from after the upgrade",
         {{"DtaIniContrato", QDate(2019, 1, 10)}, {"TipoCobrFunc", "1"}},
         [this](int c) {
             criaFuncionarios(sessao->Banco(), c, 10, {{"DtaAdm", QDate(2018, 1, 10)}});
             for (int i = 0; i < 40; ++i)
                 criaFuncionarios(sessao->Banco(), c, 1,
                                  {{"DtaAdm", QDate(2018, 1, 10)}, {"Status", "1"}, {"DtaDeslig", QDate(2019, 3, 1).addMonths(i)}});
             criaFuncionarios(sessao->Banco(), c, 1,
                              {{"DtaAdm", QDate(2018, 1, 10)}, {"Status", "1"}, {"DtaDeslig", QDate(2026, 3, 20)}});
             for (int m : {202601, 202602, 202603})
                 tituloDaAnterior(c, m, {{-10, 1}});
         },
         [this](int c) {
             sessao->Banco().exec("UPDATE CLIENTES SET PPRA = '0', CobrPPRA = '1', VlrPPRA = ? WHERE CodCli = ?",
                                  {5.0, c});
             return QStringList{cobra(c, 202604)};
         },
         {"202604=155,00"}},
    };
    percorre(rotas);
}

// Months the previous release's deletes gave back, before a title it accepted, are each billed on their own with
// their days and the contract's value; those its first start split out of a gap an older program's deletes left,
// before that program's title, stay one span.
TEST_F(DevolvidosAoAbrir, MonthsThePreviousReleaseGaveBackAreEachBilledOnTheirOwn) {
    const auto devolvidoDoMes = [this](int c, int anoMes, int titular = 0) {
        const QDate vencimento(anoMes / 100, anoMes % 100, 10);
        devolvido(c, anoMes, vencimento.addMonths(-1).addDays(1), vencimento, {}, {}, titular);
    };
    const std::vector<Rota> rotas{
        {"one month given back",
         {},
         [&](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             for (int m : {202601, 202602, 202604})
                 tituloDaAnterior(c, m, doMes(m));
             devolvidoDoMes(c, 202603);
         },
         [this](int c) { return QStringList{cobra(c, 202603)}; },
         {"202603=380,00"}},
        {"two months given back",
         {},
         [&](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             for (int m : {202601, 202602, 202605})
                 tituloDaAnterior(c, m, doMes(m));
             devolvidoDoMes(c, 202603);
             devolvidoDoMes(c, 202604);
         },
         [this](int c) { return QStringList{cobra(c, 202603), cobra(c, 202604)}; },
         {"202603=380,00", "202604=410,00"}},
        {"three months given back, run again out of order",
         {},
         [&](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             for (int m : {202601, 202605})
                 tituloDaAnterior(c, m, doMes(m));
             for (int m : {202602, 202603, 202604})
                 devolvidoDoMes(c, m);
         },
         [this](int c) { return QStringList{cobra(c, 202604), cobra(c, 202602), cobra(c, 202603)}; },
         {"202604=410,00", "202602=410,00", "202603=380,00"}},
        {"a head office with its branch, two months given back",
         {{"TipoEmpresa", "1"}},
         [&](int c) {
             const int filial = cria({{"Nome", "FILIAL"}, {"TipoEmpresa", "3"}, {"CodMatriz", c}, {"CobrExInclui", "2"}});
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             diarios(filial, QDate(2025, 12, 11), QDate(2026, 5, 31));
             for (int m : {202601, 202602, 202605})
                 tituloDaAnterior(c, m, doMes(m), filial, doMes(m));
             for (int m : {202603, 202604}) {
                 devolvidoDoMes(c, m);
                 devolvidoDoMes(filial, m, c);
             }
         },
         [this](int c) { return QStringList{cobra(c, 202603), cobra(c, 202604)}; },
         {"202603=760,00", "202604=820,00"}},
        {"two months split out of an older program's gap: one span",
         {},
         [&](int c) {
             diarios(c, QDate(2025, 12, 11), QDate(2026, 5, 31));
             titulo(c, 202601, 10, {}, doMes(202601));
             titulo(c, 202604, 10, {}, doMes(202604));
             devolvidoDoMes(c, 202602);
             devolvidoDoMes(c, 202603);
         },
         [this](int c) { return QStringList{cobra(c, 202602), cobra(c, 202603)}; },
         {"202602=690,00", "202603=-"}},
    };
    percorre(rotas);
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

// The reading tells the start how far it has gone as it goes, from the reading of the titles on (the longest part of
// a folder billed for years), to the end: one total throughout, never going back, ending on it; and told or not, it
// writes the same.
TEST_F(DevolvidosAoAbrir, TheReadingTellsHowFarItHasGoneAsItGoes) {
    constexpr int kEmpresas = 20, kMeses = 60;
    std::vector<int> empresas;
    for (int i = 0; i < kEmpresas; ++i) {
        empresas.push_back(cria({{"Nome", QString("EMPRESA %1").arg(i)}}));
        for (QDate m(2021, 1, 1); m < QDate(2021, 1, 1).addMonths(kMeses); m = m.addMonths(1))
            titulo(empresas.back(), m.year() * 100 + m.month());
    }
    std::vector<std::pair<int, int>> ditos;
    db::Connection& conexao = sessao->DBConecDBVesk;
    conexao.StartTransaction();
    finance::DerivaPassosAnteriores(conexao, [&ditos](int feitas, int total) { ditos.emplace_back(feitas, total); });
    const QStringList lidos = cobrados(empresas.front()) << cadeia(empresas.back());
    conexao.Rollback();
    conexao.StartTransaction();
    finance::DerivaPassosAnteriores(conexao);
    EXPECT_EQ(cobrados(empresas.front()) << cadeia(empresas.back()), lidos) << "told or not, the same";
    conexao.Rollback();

    const int total = 2 * kEmpresas * kMeses + kEmpresas;
    ASSERT_FALSE(ditos.empty());
    EXPECT_LT(ditos.front().first, kEmpresas * kMeses) << "told while the titles are read";
    EXPECT_EQ(ditos.back(), std::make_pair(total, total));
    for (std::size_t i = 0; i < ditos.size(); ++i) {
        EXPECT_EQ(ditos[i].second, total) << i;
        if (i > 0) {
            EXPECT_LE(ditos[i - 1].first, ditos[i].first) << i;
        }
    }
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
