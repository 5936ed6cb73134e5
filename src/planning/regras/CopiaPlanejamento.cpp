/*
 * Copies a source planning, or one of its sectors or functions, into the destination through
 * CopiaNiveis, one level after another. Each entry point builds a parameter map: :SCli, :SPosto
 * and :SSetor name the source, :Setor the destination sector, and the optional :SFuncao and
 * :Funcao narrow the source to one function and rename it. Within a sector, ConheceSetor is called
 * first; then the sector row, its notes, functions, texts, exams, risks, agents and agent details
 * are written. The measures of all levels are collected on the way and written last by one
 * CopiaMedidas call, and Conclui then records the exams added.
 */
#include "planning/regras/CopiaPlanejamento.h"

#include "common/Sessao.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "platform/db/Database.h"

namespace planning {

namespace {

using Valores = QList<std::pair<QString, QString>>;

// The source sector's rows (:SCli, :SPosto, :SSetor), and below the sector one function's only when :SFuncao is given.
const QString ImportOrigemSetor = QStringLiteral("s.CodCli = :SCli AND s.CodPosto = :SPosto AND s.CodSetor = :SSetor");

// With :SFuncao bound, only that source function's rows are read. Without it, every function of
// the sector is read; for example, {SSetor: 5, SFuncao: 12} adds "AND s.CodFuncao = :SFuncao".
QString importOrigemFuncao(const QVariantMap& p) {
    return p.contains(QStringLiteral("SFuncao")) ? ImportOrigemSetor + QStringLiteral(" AND s.CodFuncao = :SFuncao") : ImportOrigemSetor;
}

// The destination function: the given one (:Funcao) or the source's own code.
QString importDestinoFuncao(const QVariantMap& p) {
    // When :Funcao is bound, every source function's rows land under that one destination
    // function; otherwise each row keeps its source code.
    return p.contains(QStringLiteral("Funcao")) ? QStringLiteral(":Funcao") : QStringLiteral("s.CodFuncao");
}

// A source measure of the planning with its note.
OrigemMedidas importMedidas(const QString& tipo, const QString& onde, const QVariantMap& params) {
    // `tipo` is the level digit, spliced in as a literal. The note comes through a LEFT JOIN on
    // the measure's full key, so a measure with no note is still copied, with a NULL note. The
    // join is kept out of `de` so that `de` names only the measure row.
    return {QStringLiteral("CLIACMET s"), onde + QStringLiteral(" AND s.TipoAcoesMet = '%1'").arg(tipo), QStringLiteral("o.Obs"), params,
            QStringLiteral(" LEFT JOIN CliAcObs o ON o.CodCli = s.CodCli AND o.CodPosto = s.CodPosto AND o.CodSetor = s.CodSetor AND "
                           "o.CodFuncao = s.CodFuncao AND o.CodRisco = s.CodRisco AND o.CodAgRisco = s.CodAgRisco AND "
                           "o.CodAcoesMet = s.CodAcoesMet")};
}

// An unticked option becomes the literal NULL. The column is then inserted empty, and an "IS NOT
// NULL" test over it is false; importFuncoes also compares the result against "NULL".
QString importOpcao(bool marcada, const QString& expressao) { return marcada ? expressao : QStringLiteral("NULL"); }

// The company's own function of a sector and code (":Cli", place 0) as a condition.
QString importMatrizTem(const QString& setor, const QString& funcao) {
    // `setor` and `funcao` are SQL expressions spliced into the text. :Cli is bound among the
    // common parameters.
    return QStringLiteral("EXISTS (SELECT 1 FROM FUNCAOST m WHERE m.CodCli = :Cli AND m.CodPosto = 0 AND m.CodSetor = %1 "
                          "AND m.CodFuncao = %2)")
        .arg(setor, funcao);
}

// The link of a new workplace function whose code at the destination is `funcao`.
std::pair<QString, QString> importVinculo(VinculoCopia vinculo, const QString& funcao) {
    switch (vinculo) {
    case VinculoCopia::Nenhum:
        break;
    case VinculoCopia::Origem:
        // The source is the company's own planning at place 0, so its sector and the destination
        // function code already name a company function; the link is set with no existence check.
        return {QStringLiteral("s.CodSetor"), funcao};
    case VinculoCopia::Mesma: {
        const QString tem = importMatrizTem(QStringLiteral("s.CodSetor"), funcao);
        // Both link columns are NULL unless the company has the function. For example, source
        // sector 3 with destination function 12 is linked as (3, 12) only when FUNCAOST holds
        // (Cli, 0, 3, 12).
        return {QStringLiteral("CASE WHEN %1 THEN s.CodSetor END").arg(tem), QStringLiteral("CASE WHEN %1 THEN %2 END").arg(tem, funcao)};
    }
    case VinculoCopia::DaOrigem: {
        const QString doVinculo = importMatrizTem(QStringLiteral("s.CodSetorReg"), QStringLiteral("s.CodFuncaoReg"));
        const QString mesma = importMatrizTem(QStringLiteral("s.CodSetor"), funcao);
        // The source's own link is tried first, when it is set and the company still has that
        // function. Otherwise the same sector and code are tried, as in Mesma. A CASE with no ELSE
        // leaves both columns NULL when neither holds.
        return {QStringLiteral("CASE WHEN s.CodSetorReg IS NOT NULL AND %1 THEN s.CodSetorReg WHEN %2 THEN s.CodSetor END").arg(doVinculo, mesma),
                QStringLiteral("CASE WHEN s.CodSetorReg IS NOT NULL AND %1 THEN s.CodFuncaoReg WHEN %2 THEN %3 END")
                    .arg(doVinculo, mesma, funcao)};
    }
    }
    // Reached only for Nenhum, since every other case returns.
    return {QStringLiteral("NULL"), QStringLiteral("NULL")};
}

// The source sector's notes into the destination sector (:Setor), its measures into `medidas`.
void importSetorObsMedidas(CopiaNiveis& copia, const QVariantMap& p, QList<MedidasCopia>& medidas) {
    const OpcoesCopia& o = copia.Regras().Opcoes;
    const QStringList chaveSetor{QStringLiteral(":Setor")};
    if (o.ObsAmbiente || o.ObsMedica) {
        // NULLIF turns '' into NULL, so an empty note counts as none. A source row is taken only
        // when at least one ticked note has text.
        const QString amb = importOpcao(o.ObsAmbiente, QStringLiteral("NULLIF(s.ObsAmbiente,'')"));
        const QString med = importOpcao(o.ObsMedica, QStringLiteral("NULLIF(s.ObsMedica,'')"));
        const OrigemCopia notas{QStringLiteral("STObs s"), ImportOrigemSetor + QStringLiteral(" AND (%1 IS NOT NULL OR %2 IS NOT NULL)").arg(amb, med),
                                CopiaNiveis::ChaveDestino(chaveSetor) + Valores{{"ObsAmbiente", amb}, {"ObsMedica", med}}, p};
        QStringList campos;
        if (o.ObsAmbiente)
            campos << QStringLiteral("ObsAmbiente");
        if (o.ObsMedica)
            campos << QStringLiteral("ObsMedica");
        // Key of 3 columns: CodCli, CodPosto and the destination sector.
        copia.CopiaTextos(QStringLiteral("STObs"), 3, notas, campos);
    }
    // Only queued here; the caller writes all the levels' measures together.
    if (o.MedidasSetor)
        medidas.append({QStringLiteral("3"), chaveSetor, importMedidas(QStringLiteral("3"), ImportOrigemSetor, p)});
}

// Declared ahead because importFuncoes calls it.
void importRiscos(CopiaNiveis& copia, const QVariantMap& p, const QStringList& chaveFuncao, QList<MedidasCopia>& medidas);

// The source sector's functions (or the one of :SFuncao) with everything below them into the destination sector
// (:Setor), each under its own code or under :Funcao; the levels' measures into `medidas`, to be written last with
// their company actions read at once.
void importFuncoes(CopiaNiveis& copia, const QVariantMap& p, QList<MedidasCopia>& medidas) {
    const RegrasCopia& r = copia.Regras();
    const OpcoesCopia& o = r.Opcoes;
    if (!o.Funcoes)
        return;
    const QString origemFuncao = importOrigemFuncao(p);
    const QString destinoFuncao = importDestinoFuncao(p);
    const QStringList chaveFuncao{QStringLiteral(":Setor"), destinoFuncao};
    // CBOs are the companies' own: a workplace's function carries none to give.
    const QString cbo = importOpcao(o.CBO && p.value(QStringLiteral("SPosto")).toInt() == 0, QStringLiteral("NULLIF(s.CodCBO,'')"));
    const QString qtde = importOpcao(o.QtdeFunc, QStringLiteral("s.QtdeFunc"));
    const auto [setorReg, funcaoReg] = importVinculo(r.Vinculo, destinoFuncao);
    const OrigemCopia funcoes{QStringLiteral("FUNCAOST s"), origemFuncao,
                              CopiaNiveis::ChaveDestino(chaveFuncao) +
                                  Valores{{"CodSetorReg", setorReg}, {"CodFuncaoReg", funcaoReg}, {"CodCBO", cbo}, {"PPRA", "s.PPRA"},
                                          {"QtdeFunc", qtde}, {"AtividadePPRA", "s.AtividadePPRA"},
                                          {"TempoExposicao", "s.TempoExposicao"}, {"ImprPCMSO", "s.ImprPCMSO"},
                                          {"Convocacao", "s.Convocacao"}, {"Status", "s.Status"}},
                              p};
    // The fills run before the insert, so they touch only the rows the destination held before
    // this copy.
    QList<CampoVazio> vazios;
    if (cbo != QLatin1String("NULL"))
        vazios.append({QStringLiteral("CodCBO"), QString(), QString()});
    if (o.QtdeFunc)
        vazios.append({QStringLiteral("QtdeFunc"), QStringLiteral("(%1 IS NULL OR %1 < 1)"), QStringLiteral("%1 > 0")});
    // Key of 4 columns: company, place, sector, function.
    copia.PreencheVazios(QStringLiteral("FUNCAOST"), 4, funcoes, vazios);
    copia.InsereFaltantes(QStringLiteral("FUNCAOST"), 4, funcoes);

    if (o.DscCBO || o.DscPPRA) {
        // The function's own CBO activity text is used; when it is empty, the description of the
        // source CBO's family from CBOObs is used instead.
        const QString txtCbo = importOpcao(o.DscCBO, QStringLiteral("COALESCE(NULLIF(t.AtividadeCBO,''),NULLIF(c.Descr_Familia,''))"));
        const QString txtPpra = importOpcao(o.DscPPRA, QStringLiteral("NULLIF(t.AtividadePPRA,'')"));
        const OrigemCopia textos{
            QStringLiteral("FUNCAOST s LEFT JOIN STFCObs t ON t.CodCli = s.CodCli AND t.CodPosto = s.CodPosto AND t.CodSetor = "
                           "s.CodSetor AND t.CodFuncao = s.CodFuncao LEFT JOIN CBOObs c ON c.CodCBO = s.CodCBO"),
            origemFuncao + QStringLiteral(" AND (%1 IS NOT NULL OR %2 IS NOT NULL)").arg(txtCbo, txtPpra),
            CopiaNiveis::ChaveDestino(chaveFuncao) + Valores{{"AtividadeCBO", txtCbo}, {"AtividadePPRA", txtPpra}}, p};
        QStringList campos;
        if (o.DscCBO)
            campos << QStringLiteral("AtividadeCBO");
        if (o.DscPPRA)
            campos << QStringLiteral("AtividadePPRA");
        copia.CopiaTextos(QStringLiteral("STFCObs"), 4, textos, campos);
    }
    if (o.MedidasFuncao)
        medidas.append({QStringLiteral("2"), chaveFuncao, importMedidas(QStringLiteral("2"), origemFuncao, p)});
    // Every listed PEREXAMP column is taken from the source as is, under the destination
    // function's key. The registration date is the copy's day.
    if (o.Exames) {
        Valores v = CopiaNiveis::ChaveDestino(chaveFuncao) + Valores{{"CodExame", "s.CodExame"}};
        // A planned exam's validity goes with its number (ValidadeExD), which the editor requires for a "2".
        for (const char* c : {"TConvocacao", "LimInfIdade", "RepLimInfMeses", "LimInterIdade", "RepInterMeses", "LimSupIdade", "RepSupMeses",
                              "LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM", "RepAposAdmissao", "Admissional", "Demissional",
                              "MudFuncao", "Periodico", "RetTrabalho", "ValidExD", "ValidadeExD", "TipoValidadeExD", "PPP", "ImprPCMSO"})
            v.append({QString::fromLatin1(c), QStringLiteral("s.") + QString::fromLatin1(c)});
        v.append({QStringLiteral("DtaCad"), QStringLiteral(":Hoje")});
        copia.CopiaExames({QStringLiteral("PEREXAMP s"), origemFuncao, v, p});
    }
    if (o.Riscos)
        importRiscos(copia, p, chaveFuncao, medidas);
}

// The source functions' risks and agents with their details into the destination functions.
void importRiscos(CopiaNiveis& copia, const QVariantMap& p, const QStringList& chaveFuncao, QList<MedidasCopia>& medidas) {
    const RegrasCopia& r = copia.Regras();
    const OpcoesCopia& o = r.Opcoes;
    const QString origemFuncao = importOrigemFuncao(p);
    // With AsoUm, every new risk and agent is forced onto the ASO; otherwise the source's flag is
    // kept.
    const QString aso = r.AsoUm ? QStringLiteral("'1'") : QStringLiteral("s.ASO");
    // A risk's key extends the function's: 5 columns.
    const QStringList chaveRisco = chaveFuncao + QStringList{QStringLiteral("s.CodRisco")};
    copia.InsereFaltantes(QStringLiteral("TRISCOP"), 5,
                          {QStringLiteral("TRISCOP s"), origemFuncao,
                           CopiaNiveis::ChaveDestino(chaveRisco) +
                               Valores{{"PPRA", "s.PPRA"}, {"ImprPCMSO", "s.ImprPCMSO"}, {"ASO", aso}, {"Status", "s.Status"}},
                           p});
    // Every source risk completes its measures, new or not; and so every agent its details.
    if (o.MedidasRisco)
        medidas.append({QStringLiteral("1"), chaveRisco, importMedidas(QStringLiteral("1"), origemFuncao, p)});
    if (!o.Agentes)
        return;
    const QStringList chaveAgente = chaveRisco + QStringList{QStringLiteral("s.CodAgRisco")};
    // A 6-column key: the risk's key plus the agent. Exposure starts at the rules' date, and
    // measurements and equipment are copied only when ticked.
    copia.InsereFaltantes(
        QStringLiteral("AGRISCOP"), 6,
        {QStringLiteral("AGRISCOP s"), origemFuncao,
         CopiaNiveis::ChaveDestino(chaveAgente) +
             Valores{{"DtaInicio", ":Inicio"},
                     {"Intensidade1", importOpcao(o.Avaliacoes, QStringLiteral("s.Intensidade1"))},
                     {"Intensidade2", importOpcao(o.Avaliacoes, QStringLiteral("s.Intensidade2"))},
                     {"CodTec", "s.CodTec"},
                     {"CodEquipamento", importOpcao(o.Equipamento, QStringLiteral("s.CodEquipamento"))},
                     {"TipoMedicao", "s.TipoMedicao"},
                     {"TipoExposicao", "s.TipoExposicao"},
                     {"TempoExposicao", "s.TempoExposicao"},
                     {"GrauRisco", "s.GrauRisco"},
                     {"EficazEPC", "s.EficazEPC"},
                     {"Nocivo", "s.Nocivo"},
                     {"PPRA", "s.PPRA"},
                     {"ImprPCMSO", "s.ImprPCMSO"},
                     {"ASO", aso},
                     {"Status", "s.Status"}},
         p});
    // Sources, media and routes share one shape: the agent's key plus the detail's code, 7
    // columns.
    const auto detalhe = [&](bool marcada, const char* tabela, const char* codigo) {
        if (marcada)
            copia.InsereFaltantes(QString::fromLatin1(tabela), 7,
                                  {QString::fromLatin1(tabela) + QStringLiteral(" s"), origemFuncao,
                                   CopiaNiveis::ChaveDestino(chaveAgente) + Valores{{QString::fromLatin1(codigo), QStringLiteral("s.") + QString::fromLatin1(codigo)}}, p});
    };
    detalhe(o.FonteGeradora, "CLIFONTG", "CodFontGera");
    detalhe(o.MeioPropagacao, "CLIMEIOP", "CodMeioProp");
    detalhe(o.ViaPenetracao, "CLIVIAPE", "CodViaPenet");
    if (o.MedidasAgente)
        medidas.append({QStringLiteral("0"), chaveAgente, importMedidas(QStringLiteral("0"), origemFuncao, p)});
}

// Which of the destination sector's (:Setor) tables hold rows, read once before a copy into it.
void importConheceSetor(CopiaNiveis& copia, const QVariantMap& p) {
    copia.ConheceSetor(p.value(QStringLiteral("Setor")).toInt());
}

// ConheceSetor must come before the sector insert, so that the read reflects the sector as it
// stood before the copy.
void importSetor(CopiaNiveis& copia, const QVariantMap& p) {
    importConheceSetor(copia, p);
    // Key of 3 columns. The PPRA year is the rules' :Ano, not the source's.
    copia.InsereFaltantes(QStringLiteral("SETORTRA"), 3,
                          {QStringLiteral("SETORTRA s"), ImportOrigemSetor,
                           CopiaNiveis::ChaveDestino({QStringLiteral(":Setor")}) +
                               Valores{{"Ordem", "s.Ordem"}, {"PPRA", "s.PPRA"}, {"AnoPPRA", ":Ano"}, {"ImprPCMSO", "s.ImprPCMSO"},
                                       {"ImprObs", "s.ImprObs"}, {"Convocacao", "s.Convocacao"}, {"Status", "s.Status"}},
                           p});
    QList<MedidasCopia> medidas;
    importSetorObsMedidas(copia, p, medidas);
    importFuncoes(copia, p, medidas);
    // All levels' measures, with their company actions, are written in this one call.
    copia.CopiaMedidas(medidas);
}

// The source and destination sectors are separate; the whole-planning copy passes the same code
// for both.
QVariantMap importParametros(const OrigemPlanejamento& origem, int setorOrigem, int setor) {
    return {{QStringLiteral("SCli"), origem.CodCli},
            {QStringLiteral("SPosto"), origem.CodPosto},
            {QStringLiteral("SSetor"), setorOrigem},
            {QStringLiteral("Setor"), setor}};
}

}  // namespace

// The options stay at their defaults, and existing risks and agents are completed. AsoUm holds
// only for a source at a workplace, copied into an existing destination whose ASO flag is "1".
RegrasCopia RegrasImportacao(int codCli, int codPosto, bool novo, const QString& asoDestino, const OrigemPlanejamento& origem,
                             const QDate& inicio) {
    RegrasCopia r;
    r.CodCli = codCli;
    r.CodPosto = codPosto;
    r.Inicio = inicio;
    // An invalid start date leaves the year empty.
    r.AnoPPRA = inicio.isValid() ? QString::number(inicio.year()) : QString();
    r.CompletaExistentes = true;
    // An existing company copied into itself (not new, place 0) gets no link; a source at the
    // destination company's place 0 is linked to directly; anything else goes through the source's
    // links.
    if (!novo && codPosto == 0)
        r.Vinculo = VinculoCopia::Nenhum;
    else if (origem.CodCli == codCli && origem.CodPosto == 0)
        r.Vinculo = VinculoCopia::Origem;
    else
        r.Vinculo = VinculoCopia::DaOrigem;
    r.AsoUm = origem.CodPosto != 0 && !novo && asoDestino == QLatin1String("1");
    return r;
}

void CopiaPlanejamento(ContextoPlanejamento& contexto, const RegrasCopia& regras, const OrigemPlanejamento& origem,
                       const std::function<void(int)>& progresso) {
    CopiaNiveis copia(contexto, regras);
    CopiaPlanejamento(copia, origem, progresso);
}

// Copies every source sector under its own code and does nothing when sectors are unticked.
void CopiaPlanejamento(CopiaNiveis& copia, const OrigemPlanejamento& origem, const std::function<void(int)>& progresso) {
    if (!copia.Regras().Opcoes.Setores)
        return;
    // Sectors go in their display order, with the code breaking ties.
    const auto setores = copia.Sessao().Banco().select(
        QStringLiteral("SELECT CodSetor FROM SETORTRA WHERE CodCli = ? AND CodPosto = ? ORDER BY Ordem, CodSetor"),
        {origem.CodCli, origem.CodPosto});
    const auto n = setores.rows.size();
    for (qsizetype k = 0; k < n; ++k) {
        // Progress is sent after counting sector k+1 of n; with 3 sectors it reports 33, 66 and
        // 100. With no sectors the loop never runs, so nothing is divided.
        if (progresso)
            progresso(static_cast<int>((k + 1) * 100 / n));
        const int setor = setores.rows.at(k).value(0).toInt();
        importSetor(copia, importParametros(origem, setor, setor));
    }
    // Called once, after every sector, so the exams of the whole run are recorded together.
    copia.Conclui();
}

// A workplace whose ASO setting is not "0" gives "1"; the company itself, or a setting of "0",
// gives `flag`. For example, place 5 with "" gives "1".
QString DefineASODestino(int codPosto, const QString& asoPosto, const QString& flag) {
    return codPosto != 0 && asoPosto != QLatin1String("0") ? QStringLiteral("1") : flag;
}

// Unlike the import rules, place 0 always means no link and the PPRA year is left empty. AsoUm
// follows DefineASODestino with "0" as the fallback flag.
RegrasCopia RegrasAssistente(int codCli, int codPosto, const QString& asoPosto, const SetorDeOrigem& origem, const QDate& inicio,
                             const OpcoesCopia& opcoes) {
    RegrasCopia r;
    r.CodCli = codCli;
    r.CodPosto = codPosto;
    r.Inicio = inicio;
    r.Opcoes = opcoes;
    r.CompletaExistentes = true;
    if (codPosto == 0)
        r.Vinculo = VinculoCopia::Nenhum;
    else if (origem.CodCli == codCli && origem.CodPosto == 0)
        r.Vinculo = VinculoCopia::Origem;
    else
        r.Vinculo = VinculoCopia::DaOrigem;
    r.AsoUm = DefineASODestino(codPosto, asoPosto, QStringLiteral("0")) == QLatin1String("1");
    return r;
}

// Only the sector's notes and measures are copied; no exams are added, so no Conclui follows.
void CopiaSetorObsMedidas(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor) {
    const QVariantMap p = importParametros({origem.CodCli, origem.CodPosto}, origem.CodSetor, codSetor);
    copia.ConheceSetor(codSetor);
    QList<MedidasCopia> medidas;
    importSetorObsMedidas(copia, p, medidas);
    copia.CopiaMedidas(medidas);
}

// The same steps as one sector of a whole-planning copy, with the source and destination sectors
// given separately.
void CopiaSetorPlanej(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor) {
    const QVariantMap p = importParametros({origem.CodCli, origem.CodPosto}, origem.CodSetor, codSetor);
    importConheceSetor(copia, p);
    QList<MedidasCopia> medidas;
    importSetorObsMedidas(copia, p, medidas);
    importFuncoes(copia, p, medidas);
    copia.CopiaMedidas(medidas);
    copia.Conclui();
}

// A non-zero source function narrows the copy to that function; a non-zero destination function
// places the rows under it.
void CopiaFuncoesPlanej(CopiaNiveis& copia, const SetorDeOrigem& origem, int codSetor, int codFuncao) {
    QVariantMap p = importParametros({origem.CodCli, origem.CodPosto}, origem.CodSetor, codSetor);
    if (origem.CodFuncao != 0)
        p.insert(QStringLiteral("SFuncao"), origem.CodFuncao);
    if (codFuncao != 0)
        p.insert(QStringLiteral("Funcao"), codFuncao);
    importConheceSetor(copia, p);
    QList<MedidasCopia> medidas;
    importFuncoes(copia, p, medidas);
    copia.CopiaMedidas(medidas);
    copia.Conclui();
}

// Copies the source's company-level actions (TipoAcoesMet '4') that the destination lacks, and
// returns the number inserted.
int CopiaAcoesEmpresa(ContextoPlanejamento& contexto, const RegrasCopia& regras, const OrigemPlanejamento& origem) {
    CopiaNiveis copia(contexto, regras);
    const QVariantMap p{{QStringLiteral("SCli"), origem.CodCli}, {QStringLiteral("SPosto"), origem.CodPosto}};
    const QString onde = QStringLiteral("s.CodCli = :SCli AND s.CodPosto = :SPosto AND s.TipoAcoesMet = '4'");
    // The zeros stand for sector, function, risk and agent: these actions hang on no level.
    const Valores chave = CopiaNiveis::ChaveDestino({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}) +
                          Valores{{"CodAcoesMet", "s.CodAcoesMet"}};
    const QString falta = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CLIACMET x WHERE x.CodCli = :Cli AND x.CodPosto = :D AND "
                                         "x.TipoAcoesMet = '4' AND x.CodAcoesMet = s.CodAcoesMet)");
    // Notes first, of the actions the destination lacks.
    copia.InsereFaltantes(QStringLiteral("CliAcObs"), 7,
                          {QStringLiteral("CLIACMET s INNER JOIN CliAcObs o ON o.CodCli = s.CodCli AND o.CodPosto = s.CodPosto AND "
                                          "o.CodSetor = s.CodSetor AND o.CodFuncao = s.CodFuncao AND o.CodRisco = s.CodRisco AND "
                                          "o.CodAgRisco = s.CodAgRisco AND o.CodAcoesMet = s.CodAcoesMet"),
                           onde + QStringLiteral(" AND o.Obs IS NOT NULL AND o.Obs <> ''") + falta, chave + Valores{{"Obs", "o.Obs"}}, p});
    // The same `falta` keeps actions the destination holds; its count is returned.
    return copia.InsereFaltantes(QStringLiteral("CLIACMET"), 7,
                                 {QStringLiteral("CLIACMET s"), onde + falta,
                                  chave + Valores{{"TipoAcoesMet", "'4'"},
                                                  {"Prioridade", "s.Prioridade"},
                                                  {"Cronograma", "s.Cronograma"},
                                                  {"DtaCad", ":Hoje"},
                                                  {"CodUsuario", ":Usuario"}},
                                  p});
}

}  // namespace planning
