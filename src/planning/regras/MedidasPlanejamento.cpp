/*
 * Reads proposed measures from the register and copies them into the planning's CLIACMET, with
 * methodology text in CLIACOBS. insercao builds the insert statements from the key field list, and
 * valoresMedida fills their parameters. Both writers first call MestreEmEdicao on the client
 * table, then run each insert through executaMedida. SemeiaMedidas writes every given measure and
 * may tie it to a company action through the context. AcrescentaMedidasAgente writes only the
 * measures it finds missing for the agent.
 */
#include "planning/regras/MedidasPlanejamento.h"

#include <QStringList>
#include <QVariantMap>

#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

// This order must match the values array in valoresMedida and the column list insercao writes.
const char* const CamposMedida[] = {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"};

// Every key field is written: the levels below the owner's stay 0, as every reader of a level expects.
constexpr int CamposChaveMedidas = 6;

// Binds the first `n` key values from CodCli, then CodAcoesMet. With n = 6, all six codes are
// bound, and the same map also serves the CLIACOBS insert.
QVariantMap valoresMedida(const ChavePlanejamento& c, int n, int codAcoesMet) {
    const int valores[] = {c.CodCli, c.CodPosto, c.CodSetor, c.CodFuncao, c.CodRisco, c.CodAgRisco};
    QVariantMap p;
    for (int i = 0; i < n; ++i)
        p.insert(QString::fromLatin1(CamposMedida[i]), valores[i]);
    p.insert(QStringLiteral("CodAcoesMet"), codAcoesMet);
    return p;
}

// "insert into T (CodCli,...,extra) values (:CodCli,...,:extra)" for the key's first `n` fields.
QString insercao(const char* tabela, int n, const QStringList& extras) {
    // For example, insercao("CLIACOBS", 6, {CodAcoesMet, Obs}) gives "insert into CLIACOBS
    // (CodCli,CodPosto,CodSetor,CodFuncao,CodRisco,CodAgRisco,CodAcoesMet,Obs)values(:CodCli,...,:Obs)".
    QStringList campos;
    for (int i = 0; i < n; ++i)
        campos << QString::fromLatin1(CamposMedida[i]);
    campos << extras;
    QStringList nomes;
    for (const QString& c : std::as_const(campos))
        nomes << QLatin1Char(':') + c;
    return QStringLiteral("insert into %1 (%2)values(%3)")
        .arg(QString::fromLatin1(tabela), campos.join(QLatin1Char(',')), nomes.join(QLatin1Char(',')));
}

// The query must return CodAcoesMet, Prioridade and Obs; rows are kept in the query's order.
QList<MedidaCatalogo> leMedidas(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao.DBConecDBVesk);
    common::AbreSQL(q, sql, params);
    QList<MedidaCatalogo> medidas;
    for (q.First(); !q.Eof(); q.Next())
        medidas << MedidaCatalogo{q[QStringLiteral("CodAcoesMet")].AsInteger(), q[QStringLiteral("Prioridade")].AsString(),
                                  q[QStringLiteral("Obs")].AsString()};
    return medidas;
}

void executaMedida(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    common::ExecutaSQL(sessao, sql, sessao.Cadastros().TbClientes, params);
}

// Blank or whitespace-only text writes nothing. `params` is taken by value, so adding Obs leaves
// the caller's map unchanged.
void gravaObs(common::Sessao& sessao, int n, QVariantMap params, const QString& obs) {
    if (obs.trimmed().isEmpty())
        return;
    params.insert(QStringLiteral("Obs"), obs);
    executaMedida(sessao, insercao("CLIACOBS", n, {QStringLiteral("CodAcoesMet"), QStringLiteral("Obs")}), params);
}

}  // namespace

QList<MedidaCatalogo> MedidasDoRisco(common::Sessao& sessao, int codRisco) {
    return leMedidas(sessao,
                     QStringLiteral("SELECT CodAcoesMet,Prioridade,Obs FROM RisMEDCO WHERE CodRisco = :CodRisco ORDER BY "
                                    "CodAcoesMet"),
                     {{QStringLiteral("CodRisco"), codRisco}});
}

// The grade is read as an integer. "3" gives " OR GrauRiscoA = '0'", while empty, "0" or "5" add
// nothing and leave only GrauRiscoT. Only a fixed column name is spliced into the SQL.
QList<MedidaCatalogo> MedidasDoAgente(common::Sessao& sessao, int codRisco, int codAgRisco, const QString& grau) {
    // The grade columns by GrauRisco code: low, medium, high, imminent.
    static const QStringList colunas = {QString(), QStringLiteral("GrauRiscoB"), QStringLiteral("GrauRiscoM"),
                                        QStringLiteral("GrauRiscoA"), QStringLiteral("GrauRiscoI")};
    const int g = grau.toInt();
    const QString doGrau = g >= 1 && g <= 4 ? QStringLiteral(" OR %1 = '0'").arg(colunas.at(g)) : QString();
    return leMedidas(sessao,
                     QStringLiteral("SELECT CodAcoesMet,Prioridade,Obs FROM AGRMEDCO WHERE CodRisco = :CodRisco AND "
                                    "CodAgRisco = :CodAgRisco AND (GrauRiscoT = '0'%1) ORDER BY CodAcoesMet")
                         .arg(doGrau),
                     {{QStringLiteral("CodRisco"), codRisco}, {QStringLiteral("CodAgRisco"), codAgRisco}});
}

// All six key fields are always written. The return value counts the measures given; existing rows
// are not checked.
int SemeiaMedidas(ContextoPlanejamento& contexto, const ChavePlanejamento& chave, const QList<MedidaCatalogo>& medidas) {
    common::Sessao& sessao = contexto.Sessao();
    common::MestreEmEdicao(sessao.Cadastros().TbClientes);
    const int n = CamposChaveMedidas;
    // An agent's measures are type "0", a risk's "1".
    const QString tipo = chave.CodAgRisco != 0 ? QStringLiteral("0") : QStringLiteral("1");
    const QString hoje = sessao.Relogio().today().toString(Qt::ISODate);
    const QVariant usuario = sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].Value();
    // Two statements are needed because CodAcoesEmp is left out entirely when the measure has no
    // company action.
    const QString comAcao = insercao("CLIACMET", n,
                                     {QStringLiteral("CodAcoesMet"), QStringLiteral("TipoAcoesMet"), QStringLiteral("Prioridade"),
                                      QStringLiteral("CodAcoesEmp"), QStringLiteral("Cronograma"), QStringLiteral("DtaCad"),
                                      QStringLiteral("CodUsuario")});
    const QString semAcao = insercao("CLIACMET", n,
                                     {QStringLiteral("CodAcoesMet"), QStringLiteral("TipoAcoesMet"), QStringLiteral("Prioridade"),
                                      QStringLiteral("Cronograma"), QStringLiteral("DtaCad"), QStringLiteral("CodUsuario")});
    for (const MedidaCatalogo& m : medidas) {
        // A nonzero result is the company action the measure is tied to; 0 means none, giving
        // Cronograma "1" and the statement without CodAcoesEmp.
        const int acao = contexto.IncluiAcaoEmpresa(m.CodAcoesMet);
        // `p` keeps only the key and CodAcoesMet, so gravaObs gets no extra fields from `linha`.
        QVariantMap p = valoresMedida(chave, n, m.CodAcoesMet);
        QVariantMap linha = p;
        linha.insert(QStringLiteral("TipoAcoesMet"), tipo);
        linha.insert(QStringLiteral("Prioridade"), m.Prioridade);
        linha.insert(QStringLiteral("Cronograma"), acao != 0 ? QStringLiteral("2") : QStringLiteral("1"));
        linha.insert(QStringLiteral("DtaCad"), hoje);
        linha.insert(QStringLiteral("CodUsuario"), usuario);
        if (acao != 0)
            linha.insert(QStringLiteral("CodAcoesEmp"), acao);
        executaMedida(sessao, acao != 0 ? comAcao : semAcao, linha);
        gravaObs(sessao, n, p, m.Obs);
    }
    return static_cast<int>(medidas.size());
}

// Writes only type "0" rows, without CodAcoesEmp or Cronograma.
int AcrescentaMedidasAgente(common::Sessao& sessao, const ChavePlanejamento& chave, const QList<MedidaCatalogo>& medidas) {
    common::MestreEmEdicao(sessao.Cadastros().TbClientes);
    const QString hoje = sessao.Relogio().today().toString(Qt::ISODate);
    const QVariant usuario = sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].Value();
    const QString sql = insercao("CLIACMET", 6,
                                 {QStringLiteral("CodAcoesMet"), QStringLiteral("TipoAcoesMet"), QStringLiteral("Prioridade"),
                                  QStringLiteral("DtaCad"), QStringLiteral("CodUsuario")});
    int novas = 0;
    for (const MedidaCatalogo& m : medidas) {
        const QVariantMap p = valoresMedida(chave, 6, m.CodAcoesMet);
        // The existence check uses the full key, the measure code and type "0", so a risk's type
        // "1" row for the same measure does not block the agent's.
        if (common::ExisteSQL(sessao,
                              QStringLiteral("SELECT CodAcoesMet FROM CLIACMET WHERE CodCli = :CodCli AND CodPosto = :CodPosto "
                                             "AND CodSetor = :CodSetor AND CodFuncao = :CodFuncao AND CodRisco = :CodRisco AND "
                                             "CodAgRisco = :CodAgRisco AND CodAcoesMet = :CodAcoesMet AND TipoAcoesMet = '0'"),
                              {}, p))
            continue;
        QVariantMap linha = p;
        linha.insert(QStringLiteral("TipoAcoesMet"), QStringLiteral("0"));
        linha.insert(QStringLiteral("Prioridade"), m.Prioridade);
        linha.insert(QStringLiteral("DtaCad"), hoje);
        linha.insert(QStringLiteral("CodUsuario"), usuario);
        executaMedida(sessao, sql, linha);
        gravaObs(sessao, 6, p, m.Obs);
        ++novas;
    }
    // Counts inserted measures only, not those skipped as present.
    return novas;
}

}  // namespace planning
