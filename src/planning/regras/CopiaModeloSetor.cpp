#include "planning/regras/CopiaModeloSetor.h"

#include <QSet>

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

void modeloIncluidos(db::DataSet& lista) {
    lista.SetFilter(QStringLiteral("Inclui = '%1'").arg(QString::fromLatin1(ListasAssistenteSetor::Inclui)));
    lista.SetFiltered(true);
    lista.First();
}

QString modeloSeMatriz(const RegrasCopia& r, const QString& expressao) { return r.CodPosto == 0 ? expressao : QStringLiteral("NULL"); }

void modeloFuncao(CopiaNiveis& copia, const QVariantMap& p, int meses) {
    const RegrasCopia& r = copia.Regras();
    const QString onde = QStringLiteral("s.CodSetor = :Setor AND s.CodFuncao = :Funcao");
    const QStringList chave{QStringLiteral("s.CodSetor"), QStringLiteral("s.CodFuncao")};
    QString setorReg = QStringLiteral("NULL"), funcaoReg = QStringLiteral("NULL");
    if (r.Vinculo == VinculoCopia::Mesma) {
        const QString tem = QStringLiteral("EXISTS (SELECT 1 FROM FUNCAOST m WHERE m.CodCli = :Cli AND m.CodPosto = 0 AND m.CodSetor = "
                                           "s.CodSetor AND m.CodFuncao = s.CodFuncao)");
        setorReg = QStringLiteral("CASE WHEN %1 THEN s.CodSetor END").arg(tem);
        funcaoReg = QStringLiteral("CASE WHEN %1 THEN s.CodFuncao END").arg(tem);
    }
    const QString cbo = modeloSeMatriz(r, QStringLiteral("NULLIF(s.CodCBO,'')"));
    const OrigemCopia funcao{QStringLiteral("SetorSet s"), onde,
                             CopiaNiveis::ChaveDestino(chave) +
                                 Valores{{"CodSetorReg", setorReg}, {"CodFuncaoReg", funcaoReg}, {"CodCBO", cbo}, {"PPRA", "'0'"},
                                         {"AtividadePPRA", "'1'"}, {"TempoExposicao", "COALESCE(NULLIF(s.TempoExposicao,''),'0800')"},
                                         {"ImprPCMSO", "'0'"}, {"Convocacao", "'0'"}, {"Status", "'0'"}},
                             p};
    if (r.CodPosto == 0)
        copia.PreencheVazios(QStringLiteral("FUNCAOST"), 4, funcao, QStringLiteral("CodCBO"));
    copia.InsereFaltantes(QStringLiteral("FUNCAOST"), 4, funcao);

    const QString txtCbo = modeloSeMatriz(r, QStringLiteral("NULLIF(c.Descr_Familia,'')"));
    const QString txtPpra = QStringLiteral("NULLIF(s.AtividadePPRA,'')");
    const OrigemCopia textos{QStringLiteral("SetorSet s LEFT JOIN CBOObs c ON c.CodCBO = s.CodCBO"),
                             onde + QStringLiteral(" AND (%1 IS NOT NULL OR %2 IS NOT NULL)").arg(txtCbo, txtPpra),
                             CopiaNiveis::ChaveDestino(chave) + Valores{{"AtividadeCBO", txtCbo}, {"AtividadePPRA", txtPpra}}, p};
    copia.CopiaTextos(QStringLiteral("STFCObs"), 4, textos,
                      r.CodPosto == 0 ? QStringList{QStringLiteral("AtividadeCBO"), QStringLiteral("AtividadePPRA")}
                                      : QStringList{QStringLiteral("AtividadePPRA")});

    copia.CopiaMedidas(QStringLiteral("2"), {QStringLiteral(":Setor"), QStringLiteral(":Funcao")},
                       {QStringLiteral("FUNMEDCO s"), onde, QStringLiteral("s.Obs"), p});

    // The clinical exam every function has; not a covered exam.
    QVariantMap pe = p;
    pe.insert(QStringLiteral("Meses"), meses);
    copia.InsereFaltantes(QStringLiteral("PEREXAMP"), 5,
                          {QStringLiteral("SetorSet s"), onde,
                           CopiaNiveis::ChaveDestino(chave) + Valores{{"CodExame", "0"}} +
                               Valores{{"TConvocacao", "'F'"}, {"LimInfIdade", "18"}, {"RepLimInfMeses", "12"}, {"LimInterIdade", "19"},
                                       {"RepInterMeses", ":Meses"}, {"LimSupIdade", "45"}, {"RepSupMeses", "12"}, {"LimTempFuncao", "0"},
                                       {"RepLimInfTempFuncaoM", "0"}, {"RepLimSupTempFuncaoM", "0"}, {"RepAposAdmissao", "0"},
                                       {"Admissional", "'S'"}, {"Demissional", "'S'"}, {"MudFuncao", "'S'"}, {"Periodico", "'S'"},
                                       {"RetTrabalho", "'S'"}, {"ValidExD", "'0'"}, {"TipoValidadeExD", "'0'"}, {"PPP", "'0'"},
                                       {"ImprPCMSO", "'0'"}, {"DtaCad", ":Hoje"}},
                           pe});
}

void modeloAgente(CopiaNiveis& copia, const QVariantMap& p) {
    const RegrasCopia& r = copia.Regras();
    const QStringList chaveRisco{QStringLiteral(":Setor"), QStringLiteral(":Funcao"), QStringLiteral(":Risco")};
    const QStringList chaveAgente = chaveRisco + QStringList{QStringLiteral(":Agente")};
    const QString aso = r.AsoUm ? QStringLiteral("'1'") : QStringLiteral("s.ASO");
    const int novoRisco = copia.InsereFaltantes(
        QStringLiteral("TRISCOP"), 5,
        {QStringLiteral("RISCOS s"), QStringLiteral("s.CodRisco = :Risco"),
         CopiaNiveis::ChaveDestino(chaveRisco) + Valores{{"PPRA", "s.PPRA"}, {"ImprPCMSO", "s.ImprPCMSO"}, {"ASO", aso}, {"Status", "'0'"}},
         p});
    if (novoRisco > 0 || r.CompletaExistentes)
        copia.CopiaMedidas(QStringLiteral("1"), chaveRisco,
                           {QStringLiteral("RisMEDCO s"), QStringLiteral("s.CodRisco = :Risco"), QStringLiteral("s.Obs"), p});
    const QString doAgente = QStringLiteral("s.CodRisco = :Risco AND s.CodAgRisco = :Agente");
    const QString asoAgente = r.AsoUm ? QStringLiteral("'1'") : QStringLiteral("x.ASO");
    const int novoAgente = copia.InsereFaltantes(
        QStringLiteral("AGRISCOP"), 6,
        {QStringLiteral("AGRISCOS s INNER JOIN RISCOS x ON x.CodRisco = s.CodRisco"), doAgente,
         CopiaNiveis::ChaveDestino(chaveAgente) +
             Valores{{"Intensidade1", "s.Intensidade1"}, {"Intensidade2", "s.Intensidade2"}, {"DtaInicio", ":Inicio"},
                     {"CodTec", "s.CodTec"}, {"CodEquipamento", "s.CodEquipamento"}, {"TipoMedicao", "s.TipoMedicao"},
                     {"TipoExposicao", "s.TipoExposicao"}, {"TempoExposicao", "s.TempoExposicao"}, {"GrauRisco", "s.GrauRisco"},
                     {"EficazEPC", "'0'"}, {"Nocivo", "'1'"}, {"PPRA", "x.PPRA"}, {"ImprPCMSO", "x.ImprPCMSO"}, {"ASO", asoAgente},
                     {"Status", "'0'"}},
         p});
    // An agent already planned is left as it is, with its details and measures.
    if (novoAgente == 0 && !r.CompletaExistentes)
        return;
    for (const auto& [tabela, catalogo, codigo] : {std::tuple{"CLIFONTG", "AgRFontG", "CodFontGera"},
                                                    std::tuple{"CLIMEIOP", "AgRMeioP", "CodMeioProp"},
                                                    std::tuple{"CLIVIAPE", "AGRVIAPE", "CodViaPenet"}})
        copia.InsereFaltantes(QString::fromLatin1(tabela), 7,
                              {QString::fromLatin1(catalogo) + QStringLiteral(" s"), doAgente,
                               CopiaNiveis::ChaveDestino(chaveAgente) + Valores{{QString::fromLatin1(codigo), QStringLiteral("s.") + QString::fromLatin1(codigo)}}, p});
    copia.CopiaMedidas(QStringLiteral("0"), chaveAgente,
                       {QStringLiteral("AGRMEDCO s"), doAgente + QStringLiteral(" AND s.GrauRiscoT = '0'"), QStringLiteral("s.Obs"), p});
}

void modeloExame(CopiaNiveis& copia, const QVariantMap& p) {
    Valores v = CopiaNiveis::ChaveDestino({QStringLiteral(":Setor"), QStringLiteral(":Funcao")}) + Valores{{"CodExame", "s.CodExame"}};
    for (const char* c : {"TConvocacao", "LimInfIdade", "RepLimInfMeses", "LimInterIdade", "RepInterMeses", "LimSupIdade", "RepSupMeses",
                          "LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM", "RepAposAdmissao", "Admissional", "Demissional",
                          "MudFuncao", "Periodico", "RetTrabalho"})
        v.append({QString::fromLatin1(c), QStringLiteral("s.") + QString::fromLatin1(c)});
    v += Valores{{"ValidExD", "'0'"}, {"TipoValidadeExD", "'0'"}, {"PPP", "'0'"}, {"ImprPCMSO", "'0'"}, {"DtaCad", ":Hoje"}};
    copia.CopiaExames({QStringLiteral("EXAMAGRI s"), QStringLiteral("s.CodRisco = :Risco AND s.CodAgRisco = :Agente AND s.CodExame = :Exame"), v, p});
}

}  // namespace

RegrasCopia RegrasModeloSetor(const ContextoPlanejamento& contexto, const QString& aso) {
    RegrasCopia r;
    r.CodCli = contexto.CodCli();
    r.CodPosto = contexto.CodPostoPlanej;
    r.Inicio = contexto.DtaInicioVigencia;
    r.Vinculo = r.CodPosto > 0 ? VinculoCopia::Mesma : VinculoCopia::Nenhum;
    r.AsoUm = r.CodPosto > 0 && aso != QLatin1String("0");
    r.CompletaExistentes = false;
    return r;
}

void CopiaModeloSetor(ContextoPlanejamento& contexto, const RegrasCopia& regras, ListasAssistenteSetor& listas, int codSetor) {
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
    const QVariantMap setor{{QStringLiteral("Setor"), codSetor}};
    const auto comFuncao = [&](db::DataSet& lista) {
        QVariantMap p = setor;
        p.insert(QStringLiteral("Funcao"), lista[QStringLiteral("CodFuncao")].AsInteger());
        return p;
    };
    // The included risk rows first tell which functions get the longer clinical period.
    QSet<int> comRisco6;
    modeloIncluidos(listas.CDSRiscos);
    for (; !listas.CDSRiscos.Eof(); listas.CDSRiscos.Next())
        if (listas.CDSRiscos[QStringLiteral("CodRisco")].AsInteger() == ModeloRiscoClinico24)
            comRisco6.insert(listas.CDSRiscos[QStringLiteral("CodFuncao")].AsInteger());

    db::DataSet& funcoes = listas.CDSFuncoes;
    modeloIncluidos(funcoes);
    for (; !funcoes.Eof(); funcoes.Next())
        modeloFuncao(copia, comFuncao(funcoes), comRisco6.contains(funcoes[QStringLiteral("CodFuncao")].AsInteger()) ? 24 : 12);

    db::DataSet& riscos = listas.CDSRiscos;
    for (riscos.First(); !riscos.Eof(); riscos.Next()) {
        QVariantMap p = comFuncao(riscos);
        p.insert(QStringLiteral("Risco"), riscos[QStringLiteral("CodRisco")].AsInteger());
        p.insert(QStringLiteral("Agente"), riscos[QStringLiteral("CodAgRisco")].AsInteger());
        modeloAgente(copia, p);
    }
    db::DataSet& exames = listas.CDSExames;
    modeloIncluidos(exames);
    for (; !exames.Eof(); exames.Next()) {
        QVariantMap p = comFuncao(exames);
        p.insert(QStringLiteral("Risco"), exames[QStringLiteral("CodRisco")].AsInteger());
        p.insert(QStringLiteral("Agente"), exames[QStringLiteral("CodAgRisco")].AsInteger());
        p.insert(QStringLiteral("Exame"), exames[QStringLiteral("CodExame")].AsInteger());
        modeloExame(copia, p);
    }

    const QStringList chaveSetor{QStringLiteral("s.CodSetor")};
    const QString amb = QStringLiteral("NULLIF(s.ObsAmbiente,'')"), med = QStringLiteral("NULLIF(s.ObsMedica,'')");
    const OrigemCopia notas{QStringLiteral("SetorObs s"),
                            QStringLiteral("s.CodSetor = :Setor AND (%1 IS NOT NULL OR %2 IS NOT NULL)").arg(amb, med),
                            CopiaNiveis::ChaveDestino(chaveSetor) + Valores{{"ObsAmbiente", amb}, {"ObsMedica", med}}, setor};
    copia.CopiaTextos(QStringLiteral("STObs"), 3, notas, {QStringLiteral("ObsAmbiente"), QStringLiteral("ObsMedica")});
    copia.CopiaMedidas(QStringLiteral("3"), {QStringLiteral(":Setor")},
                       {QStringLiteral("SETMEDCO s"), QStringLiteral("s.CodSetor = :Setor"), QStringLiteral("s.Obs"), setor});
    copia.Conclui();
}

}  // namespace planning
