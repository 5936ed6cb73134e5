/*
 * Writes a worker's PPP exposure history: one HFUNSTFC row for each risk agent of a workplace
 * function, plus HEPIAG rows for its protective equipment. GravaExposicaoPPP writes one agent.
 * SalvaHistoricoPPP runs it over the agents read from AGRISCOP for one function. GeraHistoricoPPP
 * runs it over the session's auxiliary sublocation and agent queries, which the caller must have
 * opened. Every write goes through the session's database with a transaction id taken from the
 * given connection.
 */
#include "common/HistoricoPPP.h"

#include <QScopeGuard>
#include <QVariant>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/WaitCursor.h"

namespace common {

namespace {

// The columns that identify a history row, in the same order as the key values built in
// GravaExposicaoPPP; the equipment rows extend this key.
const QStringList ChaveHistorico{"CodCli", "CodFunc",  "CodPosto",   "CodSetor",   "CodFuncao",
                                 "DtaInicio", "CodRisco", "CodAgRisco", "DtaInicioAg"};

// A null field gives an invalid QVariant instead of the field's value.
QVariant valor(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QVariant() : f.Value();
}

QString dia(const QDate& d) { return d.toString(Qt::ISODate); }

// Equality conditions joined by AND, one placeholder for each column: {"CodCli", "CodFunc"} gives
// "CodCli = ? AND CodFunc = ?".
QString condicao(const QStringList& campos) {
    QStringList partes;
    for (const QString& c : campos)
        partes << c + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

// Key values as statements bind them (dates as stored text).
QVariantList ligados(const QVariantList& valores) {
    QVariantList r;
    for (const QVariant& v : valores)
        r << (v.metaType().id() == QMetaType::QDate ? QVariant(dia(v.toDate())) : v);
    return r;
}

}  // namespace

bool GravaExposicaoPPP(Sessao& sessao, db::Connection& conexao, int codFunc, const QDate& inicio,
                       const QDate& fim, const db::DataSet& agente, const QList<EPIPlanejado>& epis) {
    // Exposure starts at the agent's planned start when that is later than the period's start. For
    // a period from day 1 to day 60, an agent planned from day 10 starts at day 10; one planned
    // from day 70 starts after the end, so nothing is written.
    const QDate planejado = agente.FieldByName(QStringLiteral("DtaInicio")).AsDate();
    const QDate inicioAgente = planejado.isValid() && planejado > inicio ? planejado : inicio;
    if (!inicioAgente.isValid() || !fim.isValid() || inicioAgente >= fim)
        return false;  // no exposure before the end: a period ending before it starts is no history

    db::Database& banco = sessao.Banco();
    const db::TxId tx = conexao.transaction();
    // The order must match ChaveHistorico: DtaInicio takes the period's start and DtaInicioAg the
    // agent's own start.
    const QVariantList chave{valor(agente, "CodCli"),   codFunc,
                             valor(agente, "CodPosto"), valor(agente, "CodSetor"),
                             valor(agente, "CodFuncao"), inicio,
                             valor(agente, "CodRisco"), valor(agente, "CodAgRisco"),
                             inicioAgente};

    bool novo = false;
    QDate final = fim;
    const db::ResultSet existente = banco.select(
        QStringLiteral("SELECT DtaFinal FROM HFUNSTFC WHERE ") + condicao(ChaveHistorico), ligados(chave));
    // With no row yet for this key, one is inserted; EficazEPC is "1" when the agent has no EPC,
    // and TipoOrigem is "0".
    if (existente.rows.isEmpty()) {
        const bool temEPC = !valor(agente, "CodEPC").isNull();
        QStringList campos = ChaveHistorico;
        QVariantList valores = chave;
        campos << "DtaFinal" << "TipoMedicao" << "TipoExposicao" << "Nocivo" << "EficazEPC" << "TipoOrigem";
        valores << fim << valor(agente, "TipoMedicao") << valor(agente, "TipoExposicao") << valor(agente, "Nocivo")
                << (temEPC ? valor(agente, "EficazEPC") : QVariant(QStringLiteral("1"))) << QStringLiteral("0");
        // These columns are left out of the insert when the agent's value is null.
        for (const char* opcional : {"Intensidade1", "Intensidade2", "CodTec", "CodEPC"}) {
            const QVariant v = valor(agente, opcional);
            if (!v.isNull()) {
                campos << QString::fromLatin1(opcional);
                valores << v;
            }
        }
        banco.insertRow(QStringLiteral("HFUNSTFC"), campos, valores, tx);
        novo = true;
    } else {
        // The equipment rows belong to the history row as it stands, with its own end date.
        final = QDate::fromString(existente.rows.first().value(0).toString().left(10), Qt::ISODate);
    }

    // Equipment rows are keyed by the history key plus its end date and the equipment code; a row
    // that already exists is skipped, so a repeated run adds nothing twice.
    QStringList chaveEPI = ChaveHistorico;
    chaveEPI << "DtaFinal" << "CodEPI";
    for (const EPIPlanejado& epi : epis) {
        QVariantList valores = chave;
        valores << final << epi.CodEPI;
        const db::ResultSet ja = banco.select(
            QStringLiteral("SELECT 1 FROM HEPIAG WHERE ") + condicao(chaveEPI), ligados(valores));
        if (!ja.rows.isEmpty())
            continue;
        QStringList campos = chaveEPI;
        campos << "EficazEPI";
        valores << (epi.EficazEPI.isEmpty() ? QVariant() : QVariant(epi.EficazEPI));
        banco.insertRow(QStringLiteral("HEPIAG"), campos, valores, tx);
    }
    // True only when the history row itself was inserted; equipment rows can be added without one.
    return novo;
}

namespace {

// Agents of one workplace function whose risk has PPP = '0', ordered by risk, then by agent.
const QString kAgentesPPP = QStringLiteral(
    "SELECT a.* FROM AGRISCOP a JOIN RISCOS r ON r.CodRisco = a.CodRisco WHERE r.PPP = '0' AND a.CodCli = :CLI "
    "AND a.CodPosto = :POSTO AND a.CodSetor = :SETOR AND a.CodFuncao = :FUNCAO ORDER BY a.CodRisco, a.CodAgRisco");

QVariantMap periodo(int codCli, int codPosto, int codSetor, int codFuncao) {
    return {{QStringLiteral("CLI"), codCli},
            {QStringLiteral("POSTO"), codPosto},
            {QStringLiteral("SETOR"), codSetor},
            {QStringLiteral("FUNCAO"), codFuncao}};
}

}  // namespace

// Uses the same filter as kAgentesPPP but stops at the first row: true when the function has at
// least one such agent.
bool ExistemAgentesPPP(Sessao& sessao, int codCli, int codPosto, int codSetor, int codFuncao) {
    return !sessao.Banco()
                .select(QStringLiteral("SELECT 1 FROM AGRISCOP a JOIN RISCOS r ON r.CodRisco = a.CodRisco WHERE "
                                       "r.PPP = '0' AND a.CodCli = ? AND a.CodPosto = ? AND a.CodSetor = ? AND "
                                       "a.CodFuncao = ? LIMIT 1"),
                        {codCli, codPosto, codSetor, codFuncao})
                .rows.isEmpty();
}

int SalvaHistoricoPPP(Sessao& sessao, db::Connection& conexao, int codCli, int codFunc, int codPosto, int codSetor,
                      int codFuncao, const QDate& inicio, const QDate& fim) {
    ui::WaitCursor espera;
    db::Query agentes(&sessao.DBConecDBVesk2);
    int novos = 0;
    try {
        AbreSQL(agentes, kAgentesPPP, periodo(codCli, codPosto, codSetor, codFuncao));
        // For each agent, its planned equipment is read from EPIAG for the same function, risk and
        // agent before its history is written; novos counts only the history rows that were newly
        // inserted.
        for (agentes.First(); !agentes.Eof(); agentes.Next()) {
            QList<EPIPlanejado> lista;
            const db::ResultSet epis = sessao.Banco().select(
                QStringLiteral("SELECT CodEPI, EficazEPI FROM EPIAG WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? "
                               "AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? ORDER BY CodEPI"),
                {codCli, codPosto, codSetor, codFuncao, agentes.FieldByName(QStringLiteral("CodRisco")).Value(),
                 agentes.FieldByName(QStringLiteral("CodAgRisco")).Value()});
            for (const QVariantList& e : epis.rows)
                lista.append({e.value(0).toInt(), e.value(1).toString()});
            if (GravaExposicaoPPP(sessao, conexao, codFunc, inicio, fim, agentes, lista))
                ++novos;
        }
    } catch (const ui::Abort&) {
        // A silent abort, whose message was already shown, keeps going as it is.
        throw;
    } catch (const std::exception&) {
        // Any other failure shows the support message and aborts as well, so the count is returned
        // only when every agent went through.
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8(
            "Atenção. O sistema não conseguiu salvar o Histórico do PPP. Recomendamos que entre em contato com "
            "suporte e informe este erro."));
    }
    return novos;
}

void GeraHistoricoPPP(Sessao& sessao, db::Connection& conexao, const QString& modo, const QDate& fim) {
    ui::WaitCursor espera;
    // Closes the auxiliary datasets on every way out, the early returns included; QryPlanejAux
    // stays open while FrmPlanejPCMSO is open.
    const auto fecha = qScopeGuard([&sessao] {
        sessao.TbHFunSTFCAux.Close();
        sessao.TbHEPIAgAux.Close();
        sessao.QryAgRiscoPAux.Close();
        sessao.TbEPIAgAux.Close();
        if (!sessao.Formularios().exists(QStringLiteral("FrmPlanejPCMSO")))
            sessao.QryPlanejAux.Close();
    });
    // Only mode "1" writes history; any other mode just closes the datasets.
    if (modo != QLatin1String("1"))
        return;
    db::Query& sublocacoes = sessao.QryPlanejAux;
    db::Query& agentes = sessao.QryAgRiscoPAux;
    db::Table& epis = sessao.TbEPIAgAux;
    // Nothing is written unless the caller has already opened the sublocations and the agents.
    if (!sublocacoes.Active() || !agentes.Active())
        return;
    if (!epis.Active())
        epis.Open();
    for (sublocacoes.First(); !sublocacoes.Eof(); sublocacoes.Next()) {
        const QDate inicioSub = sublocacoes.FieldByName(QStringLiteral("DtaInicioSub")).AsDate();
        // Skips sublocations whose PPP is not "0", and those with no start or with a start on or
        // after the end.
        if (sublocacoes.FieldByName(QStringLiteral("PPP")).AsString() != QLatin1String("0") ||
            !inicioSub.isValid() || inicioSub >= fim)
            continue;
        const int codFunc = sublocacoes.FieldByName(QStringLiteral("CodFunc")).AsInteger();
        // Each agent is written for each sublocation, with the equipment list rebuilt from the
        // rows of TbEPIAgAux; whether a history row was new is not counted here.
        for (agentes.First(); !agentes.Eof(); agentes.Next()) {
            QList<EPIPlanejado> lista;
            for (epis.First(); !epis.Eof(); epis.Next())
                lista.append({epis.FieldByName(QStringLiteral("CodEPI")).AsInteger(),
                              epis.FieldByName(QStringLiteral("EficazEPI")).AsString()});
            GravaExposicaoPPP(sessao, conexao, codFunc, inicioSub, fim, agentes, lista);
        }
    }
}

}  // namespace common
