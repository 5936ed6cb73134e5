/*
 * Copies a template sector from the general register into the company's planning through a
 * CopiaNiveis, level by level: functions, then agents with their risks, sources, media, routes and
 * measures, then exams, then the sector's notes and measures. The wizard lists' included rows are
 * read once and deduplicated, then sent in batches of 250. Each batch becomes a VALUES derived
 * table of bound integers, so one call per target table handles it. RegrasModeloSetor derives the
 * copy's rules from the planning context. CopiaFuncaoCadGeral runs the same level steps for a
 * single function, taking its agents from the template tables instead of the lists. Both entry
 * paths end with Conclui.
 */
#include "planning/regras/CopiaModeloSetor.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ListasAssistenteSetor.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataSet.h"

namespace planning {

namespace {

using Valores = QList<std::pair<QString, QString>>;

constexpr int ModeloRiscoClinico24 = 6;

// Leaves the list filtered to rows marked Inclui and on its first row; the filter stays on after
// the call.
void modeloIncluidos(db::DataSet& lista) {
    lista.SetFilter(QStringLiteral("Inclui = '%1'").arg(QString::fromLatin1(ListasAssistenteSetor::Inclui)));
    lista.SetFiltered(true);
    lista.First();
}

// An option that is off copies NULL into the column instead of the template's value.
QString modeloSe(bool marcada, const QString& expressao) { return marcada ? expressao : QStringLiteral("NULL"); }

// Rows of a list as a derived table `k` of bound integers, so that one statement takes a whole set of them. A
// VALUES list (its columns column1, column2, ... on both engines) is one relation to the server's planner, where
// as many joined selects would each be planned.
struct ModeloConjunto {
    QString de;
    QVariantMap params;
};

// Small enough for every engine's limit on parameters.
constexpr qsizetype ModeloLote = 250;

// For example, columns {CodFuncao, Meses} and rows {{10,24},{11,12}} bind K0_0=10, K0_1=24,
// K1_0=11 and K1_1=12 alongside the base parameters. They build "(SELECT column1 AS
// CodFuncao,column2 AS Meses FROM (VALUES (CAST(:K0_0 AS INTEGER),CAST(:K0_1 AS
// INTEGER)),(CAST(:K1_0 AS INTEGER),CAST(:K1_1 AS INTEGER))) v) k". Every row must hold at least
// as many values as there are columns.
ModeloConjunto modeloConjunto(const QStringList& colunas, const QList<QList<int>>& linhas, const QVariantMap& base) {
    ModeloConjunto c{QString(), base};
    QStringList valores;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QStringList campos;
        for (qsizetype j = 0; j < colunas.size(); ++j) {
            const QString nome = QStringLiteral("K%1_%2").arg(i).arg(j);
            c.params.insert(nome, linhas.at(i).at(j));
            campos << QStringLiteral("CAST(:%1 AS INTEGER)").arg(nome);
        }
        valores << QLatin1Char('(') + campos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    QStringList nomes;
    for (qsizetype j = 0; j < colunas.size(); ++j)
        nomes << QStringLiteral("column%1 AS %2").arg(j + 1).arg(colunas.at(j));
    c.de = QStringLiteral("(SELECT %1 FROM (VALUES %2) v) k").arg(nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(',')));
    return c;
}

// A value that is not an integer becomes 0 through toInt.
QList<QList<int>> modeloInteiros(const QList<QVariantList>& linhas) {
    QList<QList<int>> r;
    for (const QVariantList& l : linhas) {
        QList<int> v;
        for (const QVariant& x : l)
            v << x.toInt();
        r << v;
    }
    return r;
}

// The included functions (code, months of the clinical exam's interval) of template sector :TSetor into sector
// :Setor, all in one set per level.
void modeloFuncoes(CopiaNiveis& copia, const QList<QList<int>>& funcoes, const QVariantMap& setor) {
    const RegrasCopia& r = copia.Regras();
    const OpcoesCopia& o = r.Opcoes;
    const ModeloConjunto k = modeloConjunto({QStringLiteral("CodFuncao"), QStringLiteral("Meses")}, funcoes, setor);
    const QVariantMap& p = k.params;
    // Only functions that the template sector :TSetor lists in SetorSet pass this join; any other
    // function in the batch copies nothing.
    const QString doModelo = k.de + QStringLiteral(" INNER JOIN SetorSet s ON s.CodSetor = :TSetor AND s.CodFuncao = k.CodFuncao");
    const QStringList chave{QStringLiteral(":Setor"), QStringLiteral("s.CodFuncao")};
    QString setorReg = QStringLiteral("NULL"), funcaoReg = QStringLiteral("NULL");
    // With VinculoCopia::Mesma, a new function records the company's own sector and function as
    // its register link. It does so only when the company itself (CodPosto 0) already has that
    // function in that sector; otherwise both links stay NULL.
    if (r.Vinculo == VinculoCopia::Mesma) {
        const QString tem = QStringLiteral("EXISTS (SELECT 1 FROM FUNCAOST m WHERE m.CodCli = :Cli AND m.CodPosto = 0 AND m.CodSetor = "
                                           ":Setor AND m.CodFuncao = s.CodFuncao)");
        setorReg = QStringLiteral("CASE WHEN %1 THEN :Setor END").arg(tem);
        funcaoReg = QStringLiteral("CASE WHEN %1 THEN s.CodFuncao END").arg(tem);
    }
    // NULLIF turns an empty template CBO into NULL.
    const QString cbo = modeloSe(o.CBO, QStringLiteral("NULLIF(s.CodCBO,'')"));
    const OrigemCopia funcao{doModelo, QString(),
                             CopiaNiveis::ChaveDestino(chave) +
                                 Valores{{"CodSetorReg", setorReg}, {"CodFuncaoReg", funcaoReg}, {"CodCBO", cbo}, {"PPRA", "'0'"},
                                         {"AtividadePPRA", "'1'"}, {"TempoExposicao", "COALESCE(NULLIF(s.TempoExposicao,''),'0800')"},
                                         {"ImprPCMSO", "'0'"}, {"Convocacao", "'0'"}, {"Status", "'0'"}},
                             p};
    if (o.CBO)
        copia.PreencheVazios(QStringLiteral("FUNCAOST"), 4, funcao, QStringLiteral("CodCBO"));
    copia.InsereFaltantes(QStringLiteral("FUNCAOST"), 4, funcao);

    const QString txtCbo = modeloSe(o.CBO, QStringLiteral("NULLIF(c.Descr_Familia,'')"));
    const QString txtPpra = modeloSe(o.DscPPRA, QStringLiteral("NULLIF(s.AtividadePPRA,'')"));
    // The WHERE keeps only functions with at least one text to copy. With an option off, its
    // expression is NULL; so with only DscPPRA on, a function whose AtividadePPRA is empty yields
    // no row.
    const OrigemCopia textos{doModelo + QStringLiteral(" LEFT JOIN CBOObs c ON c.CodCBO = s.CodCBO"),
                             QStringLiteral("(%1 IS NOT NULL OR %2 IS NOT NULL)").arg(txtCbo, txtPpra),
                             CopiaNiveis::ChaveDestino(chave) + Valores{{"AtividadeCBO", txtCbo}, {"AtividadePPRA", txtPpra}}, p};
    QStringList textosCampos;
    if (o.CBO)
        textosCampos << QStringLiteral("AtividadeCBO");
    if (o.DscPPRA)
        textosCampos << QStringLiteral("AtividadePPRA");
    // With both CBO and DscPPRA off, no text call is made at all.
    if (!textosCampos.isEmpty())
        copia.CopiaTextos(QStringLiteral("STFCObs"), 4, textos, textosCampos);

    if (o.MedidasFuncao)
        copia.CopiaMedidas(QStringLiteral("2"), {QStringLiteral(":Setor"), QStringLiteral("k.CodFuncao")},
                           {k.de + QStringLiteral(" INNER JOIN FUNMEDCO s ON s.CodSetor = :TSetor AND s.CodFuncao = k.CodFuncao"), QString(),
                            QStringLiteral("s.Obs"), p, QString()});

    // The clinical exam every function has; not a covered exam.
    if (r.ExameClinico)
        copia.InsereFaltantes(QStringLiteral("PEREXAMP"), 5,
                          {doModelo, QString(),
                           CopiaNiveis::ChaveDestino(chave) + Valores{{"CodExame", "0"}} +
                               Valores{{"TConvocacao", "'F'"}, {"LimInfIdade", "18"}, {"RepLimInfMeses", "12"}, {"LimInterIdade", "19"},
                                       {"RepInterMeses", "k.Meses"}, {"LimSupIdade", "45"}, {"RepSupMeses", "12"}, {"LimTempFuncao", "0"},
                                       {"RepLimInfTempFuncaoM", "0"}, {"RepLimSupTempFuncaoM", "0"}, {"RepAposAdmissao", "0"},
                                       {"Admissional", "'S'"}, {"Demissional", "'S'"}, {"MudFuncao", "'S'"}, {"Periodico", "'S'"},
                                       {"RetTrabalho", "'S'"}, {"ValidExD", "'0'"}, {"TipoValidadeExD", "'0'"}, {"PPP", "'0'"},
                                       {"ImprPCMSO", "'0'"}, {"DtaCad", ":Hoje"}},
                           p});
}

// A batch of included agent rows (function, risk, agent), in the list's order and each once: a risk new to its
// function gets its catalog measures, an agent new to it its sources, media, routes and measures; rows already
// planned are left as they are (unless the rules complete them). Rows of a batch see the earlier batches' rows.
QList<QList<int>> modeloAgentes(CopiaNiveis& copia, const QList<QList<int>>& agentes, const QVariantMap& setor) {
    const RegrasCopia& r = copia.Regras();
    const OpcoesCopia& o = r.Opcoes;
    // With risks off nothing is copied and the result is empty, so CopiaFuncaoCadGeral then finds
    // no new agents and looks up no exams.
    if (!o.Riscos)
        return {};
    const QStringList colunas{QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"), QStringLiteral("CodAgRisco")};
    const QStringList chaveRisco{QStringLiteral(":Setor"), QStringLiteral("k.CodFuncao"), QStringLiteral("k.CodRisco")};
    const QStringList chaveAgente = chaveRisco + QStringList{QStringLiteral("k.CodAgRisco")};
    const ModeloConjunto todos = modeloConjunto(colunas, agentes, setor);

    const QString riscoFalta = QStringLiteral("NOT EXISTS (SELECT 1 FROM TRISCOP d WHERE d.CodCli = :Cli AND d.CodPosto = :D AND "
                                              "d.CodSetor = :Setor AND d.CodFuncao = k.CodFuncao AND d.CodRisco = k.CodRisco)");
    // Both lookups run before any insert, so riscosNovos and agentesNovos hold what was missing
    // when the batch started. DISTINCT folds several agents of one risk into a single risk row,
    // and the join on RISCOS drops risks the catalog lacks.
    const QList<QList<int>> riscosNovos = modeloInteiros(copia.Consulta(
        QStringLiteral("SELECT DISTINCT k.CodFuncao, k.CodRisco FROM %1 INNER JOIN RISCOS s ON s.CodRisco = k.CodRisco WHERE %2")
            .arg(todos.de, riscoFalta),
        todos.params));
    // Agents missing from AGRISCOS are dropped by the join, so they are neither inserted nor
    // returned.
    const QList<QList<int>> agentesNovos =
        o.Agentes ? modeloInteiros(copia.Consulta(
                        QStringLiteral("SELECT k.CodFuncao, k.CodRisco, k.CodAgRisco FROM %1 INNER JOIN AGRISCOS s ON s.CodRisco = k.CodRisco AND "
                                       "s.CodAgRisco = k.CodAgRisco INNER JOIN RISCOS x ON x.CodRisco = s.CodRisco WHERE NOT EXISTS (SELECT 1 "
                                       "FROM AGRISCOP d WHERE d.CodCli = :Cli AND d.CodPosto = :D AND d.CodSetor = :Setor AND d.CodFuncao = "
                                       "k.CodFuncao AND d.CodRisco = k.CodRisco AND d.CodAgRisco = k.CodAgRisco)")
                            .arg(todos.de),
                        todos.params))
                  : QList<QList<int>>{};

    // AsoUm writes '1' into ASO for every copied risk and agent instead of the catalog's value.
    const QString aso = r.AsoUm ? QStringLiteral("'1'") : QStringLiteral("s.ASO");
    if (!riscosNovos.isEmpty()) {
        const ModeloConjunto k = modeloConjunto(colunas.mid(0, 2), riscosNovos, setor);
        copia.InsereFaltantes(QStringLiteral("TRISCOP"), 5,
                              {k.de + QStringLiteral(" INNER JOIN RISCOS s ON s.CodRisco = k.CodRisco"), QString(),
                               CopiaNiveis::ChaveDestino(chaveRisco) +
                                   Valores{{"PPRA", "s.PPRA"}, {"ImprPCMSO", "s.ImprPCMSO"}, {"ASO", aso}, {"Status", "'0'"}},
                               k.params});
    }
    // By default only risks new to their function get catalog measures. With CompletaExistentes
    // every risk of the batch does, each pair once: for example, {(10,3,1),(10,3,2),(11,3,1)}
    // gives (10,3) and (11,3).
    QList<QList<int>> riscosMedidas = riscosNovos;
    if (r.CompletaExistentes) {
        riscosMedidas.clear();
        for (const QList<int>& a : agentes)
            if (!riscosMedidas.contains(a.mid(0, 2)))
                riscosMedidas << a.mid(0, 2);
    }
    if (o.MedidasRisco && !riscosMedidas.isEmpty()) {
        const ModeloConjunto k = modeloConjunto(colunas.mid(0, 2), riscosMedidas, setor);
        copia.CopiaMedidas(QStringLiteral("1"), chaveRisco,
                           {k.de + QStringLiteral(" INNER JOIN RisMEDCO s ON s.CodRisco = k.CodRisco"), QString(), QStringLiteral("s.Obs"),
                            k.params, QString()});
    }

    if (o.Agentes && !agentesNovos.isEmpty()) {
        const ModeloConjunto k = modeloConjunto(colunas, agentesNovos, setor);
        const QString asoAgente = r.AsoUm ? QStringLiteral("'1'") : QStringLiteral("x.ASO");
        copia.InsereFaltantes(
            QStringLiteral("AGRISCOP"), 6,
            {k.de + QStringLiteral(" INNER JOIN AGRISCOS s ON s.CodRisco = k.CodRisco AND s.CodAgRisco = k.CodAgRisco INNER JOIN RISCOS x "
                                   "ON x.CodRisco = s.CodRisco"),
             QString(),
             CopiaNiveis::ChaveDestino(chaveAgente) +
                 Valores{{"Intensidade1", "s.Intensidade1"}, {"Intensidade2", "s.Intensidade2"}, {"DtaInicio", ":Inicio"},
                         {"CodTec", "s.CodTec"}, {"CodEquipamento", "s.CodEquipamento"}, {"TipoMedicao", "s.TipoMedicao"},
                         {"TipoExposicao", "s.TipoExposicao"}, {"TempoExposicao", "s.TempoExposicao"}, {"GrauRisco", "s.GrauRisco"},
                         {"EficazEPC", "'0'"}, {"Nocivo", "'1'"}, {"PPRA", "x.PPRA"}, {"ImprPCMSO", "x.ImprPCMSO"}, {"ASO", asoAgente},
                         {"Status", "'0'"}},
             k.params});
    }
    // An agent already planned is left as it is, with its details and measures.
    const QList<QList<int>>& detalhados = r.CompletaExistentes && o.Agentes ? agentes : agentesNovos;
    if (detalhados.isEmpty())
        return agentesNovos;
    // With CompletaExistentes the whole batch's derived table is reused; otherwise a new one is
    // built from the new agents only.
    const ModeloConjunto k = r.CompletaExistentes ? todos : modeloConjunto(colunas, agentesNovos, setor);
    const QString doAgente = QStringLiteral(" s ON s.CodRisco = k.CodRisco AND s.CodAgRisco = k.CodAgRisco");
    // Each enabled option copies one detail table from its catalog for every agent in k. The tuple
    // gives the target table, the catalog table and the code column copied between them.
    for (const auto& [marcada, tabela, catalogo, codigo] : {std::tuple{o.FonteGeradora, "CLIFONTG", "AgRFontG", "CodFontGera"},
                                                             std::tuple{o.MeioPropagacao, "CLIMEIOP", "AgRMeioP", "CodMeioProp"},
                                                             std::tuple{o.ViaPenetracao, "CLIVIAPE", "AGRVIAPE", "CodViaPenet"}})
        if (marcada)
            copia.InsereFaltantes(QString::fromLatin1(tabela), 7,
                                  {k.de + QStringLiteral(" INNER JOIN ") + QString::fromLatin1(catalogo) + doAgente, QString(),
                                   CopiaNiveis::ChaveDestino(chaveAgente) +
                                       Valores{{QString::fromLatin1(codigo), QStringLiteral("s.") + QString::fromLatin1(codigo)}},
                                   k.params});
    // Only catalog measures with GrauRiscoT '0' are copied at agent level.
    if (o.MedidasAgente)
        copia.CopiaMedidas(QStringLiteral("0"), chaveAgente,
                           {k.de + QStringLiteral(" INNER JOIN AGRMEDCO") + doAgente, QStringLiteral("s.GrauRiscoT = '0'"),
                            QStringLiteral("s.Obs"), k.params, QString()});
    // Returns the agents new to the planning, not the detailed ones, so a caller looks up exams
    // only for agents this batch added.
    return agentesNovos;
}

// A batch of included exam rows (function, risk, agent, exam): each exam the function lacks, from its agent.
void modeloExames(CopiaNiveis& copia, const QList<QList<int>>& exames, const QVariantMap& setor) {
    // A row copies only when EXAMAGRI ties that exact exam to its risk and agent; any other exam
    // in the batch is skipped.
    const ModeloConjunto k = modeloConjunto(
        {QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"), QStringLiteral("CodAgRisco"), QStringLiteral("CodExame")}, exames, setor);
    Valores v = CopiaNiveis::ChaveDestino({QStringLiteral(":Setor"), QStringLiteral("k.CodFuncao")}) + Valores{{"CodExame", "s.CodExame"}};
    // These sixteen columns come straight from the catalog's EXAMAGRI row; validity, PPP and print
    // flags are set to '0'.
    for (const char* c : {"TConvocacao", "LimInfIdade", "RepLimInfMeses", "LimInterIdade", "RepInterMeses", "LimSupIdade", "RepSupMeses",
                          "LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM", "RepAposAdmissao", "Admissional", "Demissional",
                          "MudFuncao", "Periodico", "RetTrabalho"})
        v.append({QString::fromLatin1(c), QStringLiteral("s.") + QString::fromLatin1(c)});
    v += Valores{{"ValidExD", "'0'"}, {"TipoValidadeExD", "'0'"}, {"PPP", "'0'"}, {"ImprPCMSO", "'0'"}, {"DtaCad", ":Hoje"}};
    copia.CopiaExames({k.de + QStringLiteral(" INNER JOIN EXAMAGRI s ON s.CodRisco = k.CodRisco AND s.CodAgRisco = k.CodAgRisco AND "
                                             "s.CodExame = k.CodExame"),
                       QString(), v, k.params});
}

// The included rows of a list, each once, in the list's order, as the given integer columns.
QList<QList<int>> modeloLinhas(db::DataSet& lista, const QStringList& colunas) {
    QList<QList<int>> linhas;
    // Duplicates are dropped on the whole tuple: in the risks list, (10,3,1) listed twice is kept
    // once, while (10,3,1) and (11,3,1) are both kept.
    QSet<QList<int>> vistas;
    modeloIncluidos(lista);
    // The walk leaves the list past its last row, still filtered.
    for (; !lista.Eof(); lista.Next()) {
        QList<int> l;
        for (const QString& c : colunas)
            l << lista[c].AsInteger();
        if (!vistas.contains(l)) {
            vistas.insert(l);
            linhas << l;
        }
    }
    return linhas;
}

void modeloEmLotes(const QList<QList<int>>& linhas, const std::function<void(const QList<QList<int>>&)>& passo) {
    // For example, 500 rows give two calls of 250, 251 rows give 250 and then 1, and an empty list
    // makes no call.
    for (qsizetype i = 0; i < linhas.size(); i += ModeloLote)
        passo(linhas.mid(i, ModeloLote));
}

}  // namespace

RegrasCopia RegrasModeloSetor(const ContextoPlanejamento& contexto, const QString& aso) {
    RegrasCopia r;
    r.CodCli = contexto.CodCli();
    r.CodPosto = contexto.CodPostoPlanej;
    r.Inicio = contexto.DtaInicioVigencia;
    // Only a workplace plan links to the company's own functions; planning the company itself
    // (CodPosto 0) links nothing.
    r.Vinculo = r.CodPosto > 0 ? VinculoCopia::Mesma : VinculoCopia::Nenhum;
    // ASO is forced to '1' only on a workplace, and only when `aso` is anything but "0".
    r.AsoUm = r.CodPosto > 0 && aso != QLatin1String("0");
    // Rows already planned are not completed by a template copy. ExameClinico gives each copied
    // function its clinical exam.
    r.CompletaExistentes = false;
    r.ExameClinico = true;
    // The CBO and its activity text are the company's own: a workplace's functions take none.
    r.Opcoes.CBO = r.Opcoes.DscCBO = r.CodPosto == 0;
    return r;
}

void CopiaModeloSetor(ContextoPlanejamento& contexto, const RegrasCopia& regras, ListasAssistenteSetor& listas, int codSetor) {
    // The CopiaNiveis exists only for this call, and the overload below ends it with Conclui.
    CopiaNiveis copia(contexto, regras);
    CopiaModeloSetor(copia, listas, codSetor);
}

void CopiaModeloSetor(CopiaNiveis& copia, ListasAssistenteSetor& listas, int codSetor) {
    // Walking the functions must not re-point the other lists at each one, as the form's scroll does.
    struct SemRolagem {
        db::DataSet& lista;
        std::function<void(db::DataSet&)> antes;
        ~SemRolagem() { lista.AfterScroll = antes; }
    } semRolagem{listas.CDSFuncoes, std::exchange(listas.CDSFuncoes.AfterScroll, nullptr)};
    // Here the template and the target share one sector code, so :TSetor and :Setor both bind
    // codSetor.
    const QVariantMap setor{{QStringLiteral("Setor"), codSetor}, {QStringLiteral("TSetor"), codSetor}};
    copia.ConheceSetor(codSetor);
    // The included risk rows first tell which functions get the longer clinical period.
    QSet<int> comRisco6;
    // Risk rows are read before the functions because each function's clinical period depends on
    // them: a function with any included row of risk 6 gets 24 months, any other function 12.
    modeloIncluidos(listas.CDSRiscos);
    for (; !listas.CDSRiscos.Eof(); listas.CDSRiscos.Next())
        if (listas.CDSRiscos[QStringLiteral("CodRisco")].AsInteger() == ModeloRiscoClinico24)
            comRisco6.insert(listas.CDSRiscos[QStringLiteral("CodFuncao")].AsInteger());

    // The functions list is deduplicated on CodFuncao alone before its month is appended, so each
    // function goes in once.
    QList<QList<int>> funcoes = modeloLinhas(listas.CDSFuncoes, {QStringLiteral("CodFuncao")});
    for (QList<int>& f : funcoes)
        f << (comRisco6.contains(f.at(0)) ? 24 : 12);
    modeloEmLotes(funcoes, [&](const QList<QList<int>>& lote) { modeloFuncoes(copia, lote, setor); });
    // The new agents these batches return are not used here; the exams come from the exams list
    // instead.
    modeloEmLotes(modeloLinhas(listas.CDSRiscos, {QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"), QStringLiteral("CodAgRisco")}),
                  [&](const QList<QList<int>>& lote) { modeloAgentes(copia, lote, setor); });
    // Exams are copied only with the Exames option; each list row names the agent its exam comes
    // from.
    if (copia.Regras().Opcoes.Exames)
        modeloEmLotes(modeloLinhas(listas.CDSExames, {QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"), QStringLiteral("CodAgRisco"),
                                                  QStringLiteral("CodExame")}),
                  [&](const QList<QList<int>>& lote) { modeloExames(copia, lote, setor); });

    const QStringList chaveSetor{QStringLiteral("s.CodSetor")};
    const QString amb = QStringLiteral("NULLIF(s.ObsAmbiente,'')"), med = QStringLiteral("NULLIF(s.ObsMedica,'')");
    const QVariantMap soSetor{{QStringLiteral("Setor"), codSetor}};
    // The sector's notes come from SetorObs directly, not from the lists, and only a sector with
    // at least one non-empty note yields a row.
    const OrigemCopia notas{QStringLiteral("SetorObs s"),
                            QStringLiteral("s.CodSetor = :Setor AND (%1 IS NOT NULL OR %2 IS NOT NULL)").arg(amb, med),
                            CopiaNiveis::ChaveDestino(chaveSetor) + Valores{{"ObsAmbiente", amb}, {"ObsMedica", med}}, soSetor};
    copia.CopiaTextos(QStringLiteral("STObs"), 3, notas, {QStringLiteral("ObsAmbiente"), QStringLiteral("ObsMedica")});
    copia.CopiaMedidas(QStringLiteral("3"), {QStringLiteral(":Setor")},
                       {QStringLiteral("SETMEDCO s"), QStringLiteral("s.CodSetor = :Setor"), QStringLiteral("s.Obs"), soSetor, QString()});
    copia.Conclui();
}

void CopiaFuncaoCadGeral(CopiaNiveis& copia, int setorModelo, int codSetor, int codFuncao) {
    // Unlike CopiaModeloSetor, the template sector may differ from the target: :TSetor binds
    // setorModelo and :Setor binds codSetor.
    const QVariantMap setor{{QStringLiteral("Setor"), codSetor}, {QStringLiteral("TSetor"), setorModelo}};
    copia.ConheceSetor(codSetor);
    // The single function gets 12 months on its clinical exam; no risk list is consulted.
    modeloFuncoes(copia, {{codFuncao, 12}}, setor);
    // The template sector's agents, then the function's own; an agent in both once.
    QList<QList<int>> agentes;
    // Sector-wide agents (step 0) come before the function's own (step 1), each ordered by risk
    // and agent, and the loop keeps the first of any repeat. For example, (3,1) listed in both
    // SetorRi and FuncoSet appears once, from the sector.
    const auto doModelo = copia.Consulta(
        QStringLiteral("SELECT 0 AS Passo, r.CodRisco, r.CodAgRisco FROM SetorRi r WHERE r.CodSetor = :TSetor UNION ALL SELECT 1, "
                       "f.CodRisco, f.CodAgRisco FROM FuncoSet f WHERE f.CodSetor = :TSetor AND f.CodFuncao = :Funcao ORDER BY 1, 2, 3"),
        {{QStringLiteral("TSetor"), setorModelo}, {QStringLiteral("Funcao"), codFuncao}});
    for (const QVariantList& l : doModelo) {
        const QList<int> a{codFuncao, l.value(1).toInt(), l.value(2).toInt()};
        if (!agentes.contains(a))
            agentes << a;
    }
    QList<QList<int>> novos;
    modeloEmLotes(agentes, [&](const QList<QList<int>>& lote) { novos += modeloAgentes(copia, lote, setor); });
    // Exams are looked up only for agents this copy added; an agent already planned brings no
    // exams.
    if (copia.Regras().Opcoes.Exames && !novos.isEmpty()) {
        // Each new agent's catalog exams the function lacks; the first agent asking for an exam gives its values.
        QList<QList<int>> exames;
        QSet<int> vistos;
        // Each new agent carries its overall position N, so ORDER BY k.N keeps the agents' order,
        // and vistos keeps the first agent for each exam code across all batches. For example, if
        // agents A then B both ask for exam 7, A's row is kept.
        for (qsizetype i = 0; i < novos.size(); i += ModeloLote) {
            QList<QList<int>> lote;
            for (qsizetype j = i; j < std::min(novos.size(), i + ModeloLote); ++j)
                lote << (QList<int>{static_cast<int>(j)} + novos.at(j));
            const ModeloConjunto k = modeloConjunto(
                {QStringLiteral("N"), QStringLiteral("CodFuncao"), QStringLiteral("CodRisco"), QStringLiteral("CodAgRisco")}, lote, setor);
            for (const QVariantList& e : copia.Consulta(QStringLiteral("SELECT k.CodFuncao, k.CodRisco, k.CodAgRisco, e.CodExame FROM %1 "
                                                                       "INNER JOIN EXAMAGRI e ON e.CodRisco = k.CodRisco AND e.CodAgRisco = "
                                                                       "k.CodAgRisco ORDER BY k.N, e.CodExame")
                                                            .arg(k.de),
                                                        k.params)) {
                const QList<int> linha{e.value(0).toInt(), e.value(1).toInt(), e.value(2).toInt(), e.value(3).toInt()};
                if (!vistos.contains(linha.at(3))) {
                    vistos.insert(linha.at(3));
                    exames << linha;
                }
            }
        }
        // The chosen exams, one per exam code, go through the same batched exam copy that the
        // lists use.
        modeloEmLotes(exames, [&](const QList<QList<int>>& lote) { modeloExames(copia, lote, setor); });
    }
    copia.Conclui();
}

}  // namespace planning
