#include "planning/regras/AgentePlanejado.h"

#include <QStringList>
#include <QVariantMap>

#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/CoberturaExames.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/HistoricoPPP.h"
#include "planning/regras/MedidasPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

// The six key values of a planned agent. They are named to match the parameters of every statement
// here.
QVariantMap chaveAgente(const ChavePlanejamento& c) {
    return {{QStringLiteral("CodCli"), c.CodCli},     {QStringLiteral("CodPosto"), c.CodPosto},
            {QStringLiteral("CodSetor"), c.CodSetor}, {QStringLiteral("CodFuncao"), c.CodFuncao},
            {QStringLiteral("CodRisco"), c.CodRisco}, {QStringLiteral("CodAgRisco"), c.CodAgRisco}};
}

// Every write in this file is run through ExecutaSQL with the clients table as its dataset.
void executaAgente(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    common::ExecutaSQL(sessao, sql, sessao.Cadastros().TbClientes, params);
}

// The exam columns copied from the register's exam of the agent.
const char* const ColunasExame[] = {"TConvocacao",  "LimInfIdade",   "RepLimInfMeses",       "LimInterIdade",
                                    "RepInterMeses", "LimSupIdade",  "RepSupMeses",          "LimTempFuncao",
                                    "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM", "RepAposAdmissao", "Admissional",
                                    "Demissional",  "MudFuncao",     "Periodico",            "RetTrabalho"};

}  // namespace

void CopiaCatalogoAgente(ContextoPlanejamento& contexto, const ChavePlanejamento& chave) {
    common::Sessao& sessao = contexto.Sessao();
    // Puts the clients row in edit before the first insert.
    common::MestreEmEdicao(sessao.Cadastros().TbClientes);
    const struct {
        const char* destino;
        const char* origem;
        const char* campo;
    } detalhes[] = {{"CLIFONTG", "AgRFontG", "CodFontGera"},
                    {"CLIMEIOP", "AgRMeioP", "CodMeioProp"},
                    {"CLIVIAPE", "AGRVIAPE", "CodViaPenet"}};
    // For each triple, %1 is the company table, %2 the catalog table and %3 the copied code
    // column. The six key values come from the parameters, and only the code comes from the
    // catalog. For example, each AgRFontG row of the agent becomes one CLIFONTG row with its
    // CodFontGera.
    for (const auto& d : detalhes)
        executaAgente(sessao,
                      QStringLiteral("insert into %1 (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,%3) select "
                                     ":CodCli,:CodPosto,:CodSetor,:CodFuncao,:CodRisco,:CodAgRisco,%3 from %2 where "
                                     "CodRisco = :CodRisco and CodAgRisco = :CodAgRisco")
                          .arg(QString::fromLatin1(d.destino), QString::fromLatin1(d.origem), QString::fromLatin1(d.campo)),
                      chaveAgente(chave));
    // Measures are seeded from the catalog agent's own measures after the three copies.
    SemeiaMedidas(contexto, chave, MedidasDoAgente(sessao, chave.CodRisco, chave.CodAgRisco));
}

int IncluiExamesAgente(common::Sessao& sessao, const ChavePlanejamento& chave) {
    common::MestreEmEdicao(sessao.Cadastros().TbClientes);
    db::Query catalogo(&sessao.DBConecDBVesk);
    QStringList colunas;
    for (const char* c : ColunasExame)
        colunas << QStringLiteral("e.") + QString::fromLatin1(c);
    // The left join keeps catalog exams missing from EXAMES, with a null VlrExame. The exam
    // columns are prefixed with the alias.
    common::AbreSQL(catalogo,
                    QStringLiteral("SELECT e.CodExame,%1,x.VlrExame FROM EXAMAGRI e LEFT JOIN EXAMES x ON x.CodExame = "
                                   "e.CodExame WHERE e.CodRisco = :CodRisco AND e.CodAgRisco = :CodAgRisco ORDER BY "
                                   "e.CodExame")
                        .arg(colunas.join(QLatin1Char(','))),
                    {{QStringLiteral("CodRisco"), chave.CodRisco}, {QStringLiteral("CodAgRisco"), chave.CodAgRisco}});
    // The insert lists 26 columns: five key columns, the sixteen copied columns, four flags and
    // DtaCad. Each parameter has the same name with a colon.
    QStringList campos{QStringLiteral("CodCli"), QStringLiteral("CodPosto"), QStringLiteral("CodSetor"),
                       QStringLiteral("CodFuncao"), QStringLiteral("CodExame")};
    for (const char* c : ColunasExame)
        campos << QString::fromLatin1(c);
    campos << QStringLiteral("ValidExD") << QStringLiteral("TipoValidadeExD") << QStringLiteral("PPP")
           << QStringLiteral("ImprPCMSO") << QStringLiteral("DtaCad");
    QStringList nomes;
    for (const QString& c : std::as_const(campos))
        nomes << QLatin1Char(':') + c;
    const QString insercao = QStringLiteral("insert into PEREXAMP (%1)values(%2)")
                                 .arg(campos.join(QLatin1Char(',')), nomes.join(QLatin1Char(',')));
    // The registration date is bound as an ISO yyyy-MM-dd string.
    const QString hoje = sessao.Relogio().today().toString(Qt::ISODate);
    int novos = 0;
    for (catalogo.First(); !catalogo.Eof(); catalogo.Next()) {
        const int exame = catalogo[QStringLiteral("CodExame")].AsInteger();
        QVariantMap p{{QStringLiteral("CodCli"), chave.CodCli},
                      {QStringLiteral("CodPosto"), chave.CodPosto},
                      {QStringLiteral("CodSetor"), chave.CodSetor},
                      {QStringLiteral("CodFuncao"), chave.CodFuncao},
                      {QStringLiteral("CodExame"), exame}};
        // An exam the function already plans is skipped. It gets no coverage and is not counted.
        if (common::ExisteSQL(sessao,
                              QStringLiteral("SELECT CodExame FROM PEREXAMP WHERE CodCli = :CodCli AND CodPosto = :CodPosto "
                                             "AND CodSetor = :CodSetor AND CodFuncao = :CodFuncao AND CodExame = :CodExame"),
                              {}, p))
            continue;
        for (const char* c : ColunasExame) {
            const db::Field& f = catalogo[QString::fromLatin1(c)];
            // A null catalog value is bound as a null QVariant, not converted.
            p.insert(QString::fromLatin1(c), f.IsNull() ? QVariant() : f.Value());
        }
        // The four flags of a new planned exam all start as "0".
        for (const char* c : {"ValidExD", "TipoValidadeExD", "PPP", "ImprPCMSO"})
            p.insert(QString::fromLatin1(c), QStringLiteral("0"));
        p.insert(QStringLiteral("DtaCad"), hoje);
        const auto tipo = [&](const char* c) { return catalogo[QString::fromLatin1(c)].AsString(); };
        // Coverage is recorded before the exam row. The type flags are passed in the order
        // Admissional, Demissional, MudFuncao, Periodico, RetTrabalho, with the exam's price from
        // EXAMES.
        IncluiExameCobertura(sessao, chave.CodCli, exame,
                             TiposExame{tipo("Admissional"), tipo("Demissional"), tipo("MudFuncao"), tipo("Periodico"),
                                        tipo("RetTrabalho")},
                             catalogo[QStringLiteral("VlrExame")].AsCurrency());
        executaAgente(sessao, insercao, p);
        ++novos;
    }
    // Only inserted exams are counted. An agent with no catalog exams, or with all of them already
    // planned, returns 0.
    return novos;
}

int GravaHistoricoExpostos(common::Sessao& sessao, db::Connection& conexao, const db::DataSet& agente, const QDate& fim) {
    // The key is taken from the agent dataset's current row.
    const ChavePlanejamento c{agente[QStringLiteral("CodCli")].AsInteger(),   agente[QStringLiteral("CodPosto")].AsInteger(),
                              agente[QStringLiteral("CodSetor")].AsInteger(), agente[QStringLiteral("CodFuncao")].AsInteger(),
                              agente[QStringLiteral("CodRisco")].AsInteger(), agente[QStringLiteral("CodAgRisco")].AsInteger()};
    db::Query epis(&sessao.DBConecDBVesk2);
    // The agent's protective equipment is read on the second connection, ordered by code, with its
    // efficacy text.
    common::AbreSQL(epis,
                    QStringLiteral("SELECT CodEPI,EficazEPI FROM EPIAG WHERE CodCli = :CodCli AND CodPosto = :CodPosto AND "
                                   "CodSetor = :CodSetor AND CodFuncao = :CodFuncao AND CodRisco = :CodRisco AND "
                                   "CodAgRisco = :CodAgRisco ORDER BY CodEPI"),
                    chaveAgente(c));
    QList<EPIPlanejado> lista;
    for (epis.First(); !epis.Eof(); epis.Next())
        lista << EPIPlanejado{epis[QStringLiteral("CodEPI")].AsInteger(), epis[QStringLiteral("EficazEPI")].AsString()};
    // The shared query must already be open. It is walked from First, which moves its cursor for
    // any later user.
    db::Query& expostos = sessao.Planejamento().QryPlanejAux;
    // With a workplace (CodPosto not 0), each period starts from DTAINICIOSUB; otherwise from
    // DTAINICIO.
    const QString campoInicio = c.CodPosto != 0 ? QStringLiteral("DTAINICIOSUB") : QStringLiteral("DTAINICIO");
    QList<PeriodoExposicao> periodos;
    for (expostos.First(); !expostos.Eof(); expostos.Next())
        periodos.append({expostos[QStringLiteral("CODFUNC")].AsInteger(), expostos[campoInicio].AsDate()});
    return GravaExposicoesPPP(sessao, conexao, periodos, fim, agente, lista);
}

bool AgenteAcimaDoLimite(const QString& exposicaoRisco, const QVariant& intensidade2, const QVariant& limite) {
    // The result is true only for exposure "0" with both values present, and only when the
    // intensity is strictly greater. For example, 12.5 over 10 gives true, while 10 over 10 gives
    // false.
    if (exposicaoRisco != QLatin1String("0") || intensidade2.isNull() || limite.isNull())
        return false;
    return intensidade2.toDouble() > limite.toDouble();
}

}  // namespace planning
