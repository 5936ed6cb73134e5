#include "planning/regras/HistoricoPPP.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QVariant>

#include <utility>
#include <vector>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/DiasExposicao.h"

namespace planning {

namespace {

const QStringList ChaveHistorico{"CodCli", "CodFunc",  "CodPosto",   "CodSetor",   "CodFuncao",
                                 "DtaInicio", "CodRisco", "CodAgRisco", "DtaInicioAg"};

QVariant valor(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QVariant() : f.Value();
}

QString dia(const QDate& d) { return d.toString(Qt::ISODate); }

// A planned agent as the history takes it, read once from its row: a close writes the same agents for every
// employee, and moving a dataset for each of them re-reads the agent's equipment every time.
struct Agente {
    QVariant CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco;
    QDate DtaInicio;
    QVariantMap linha;  // the row's values beside its key and dates (ValoresLinhaPlanejada)
    QList<EPIPlanejado> epis;
};

Agente le(const db::DataSet& agente) {
    Agente a;
    a.CodCli = valor(agente, "CodCli");
    a.CodPosto = valor(agente, "CodPosto");
    a.CodSetor = valor(agente, "CodSetor");
    a.CodFuncao = valor(agente, "CodFuncao");
    a.CodRisco = valor(agente, "CodRisco");
    a.CodAgRisco = valor(agente, "CodAgRisco");
    a.DtaInicio = agente.FieldByName(QStringLiteral("DtaInicio")).AsDate();
    QVariantMap planejado;
    for (const char* campo : {"TipoMedicao", "TipoExposicao", "Nocivo", "EficazEPC", "CodEPC", "Intensidade1",
                              "Intensidade2", "CodTec"})
        planejado.insert(QString::fromLatin1(campo), valor(agente, campo));
    a.linha = ValoresLinhaPlanejada(planejado);
    return a;
}

}  // namespace

QVariantMap ValoresLinhaPlanejada(const QVariantMap& planejado) {
    const auto v = [&planejado](const char* campo) {
        const QVariant x = planejado.value(QString::fromLatin1(campo));
        return x.isNull() ? QVariant() : x;
    };
    QVariantMap linha{{QStringLiteral("TipoMedicao"), v("TipoMedicao")},
                      {QStringLiteral("TipoExposicao"), v("TipoExposicao")},
                      {QStringLiteral("Nocivo"), v("Nocivo")},
                      {QStringLiteral("EficazEPC"), v("CodEPC").isNull() ? QVariant(QStringLiteral("1")) : v("EficazEPC")},
                      {QStringLiteral("TipoOrigem"), QStringLiteral("0")}};
    for (const char* opcional : {"Intensidade1", "Intensidade2", "CodTec", "CodEPC"})
        if (!v(opcional).isNull())
            linha.insert(QString::fromLatin1(opcional), v(opcional));
    return linha;
}

namespace {

QDate comoData(const QVariant& v) {
    return v.metaType().id() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString chavePeriodo(int codFunc, const QDate& inicio) { return QStringLiteral("%1|%2").arg(codFunc).arg(dia(inicio)); }

QString chaveEPI(const QString& periodo, const QDate& inicioAgente, const QDate& final, int codEPI) {
    return QStringLiteral("%1|%2|%3|%4").arg(periodo, dia(inicioAgente), dia(final)).arg(codEPI);
}

// Employees per reading of the existing history: every engine takes this many bound values in one statement.
constexpr int EmpregadosPorLeitura = 500;

// The history of one planned agent for every period (employee and start) up to `fim`: only the days no row of the
// agent in that period states yet (registers::DiasAGravar), each stretch of them a row of its own with the
// agent's values and equipment. A row already there, the engineer's or an earlier write's, stands for its days as it
// is, its equipment too: nothing is added to it. What the employees already have of the agent is read in one bound
// statement per block of employees, not once per employee and equipment; rows added here count for the periods after
// them. The number of history rows added.
int gravaPeriodos(db::Database& banco, db::TxId tx, const QList<PeriodoExposicao>& periodos, const QDate& fim,
                  const Agente& agente) {
    struct Exposto {
        int codFunc;
        QDate inicio, inicioAgente;
    };
    std::vector<Exposto> expostos;
    QList<int> empregados;
    for (const PeriodoExposicao& p : periodos) {
        const QDate inicioAgente = registers::InicioExposicao(p.Inicio, agente.DtaInicio);
        if (!inicioAgente.isValid() || !fim.isValid() || inicioAgente >= fim)
            continue;  // no exposure before the end: a period ending before it starts is no history
        expostos.push_back({p.CodFunc, p.Inicio, inicioAgente});
        if (!empregados.contains(p.CodFunc))
            empregados << p.CodFunc;
    }
    if (expostos.empty())
        return 0;

    const QVariantList chaveAgente{agente.CodCli,    agente.CodPosto, agente.CodSetor,
                                   agente.CodFuncao, agente.CodRisco, agente.CodAgRisco};
    const QString filtroAgente = QStringLiteral(
        " WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? "
        "AND CodFunc IN (");
    QHash<QString, QList<registers::DiasExposicao>> cobertos;  // the days each period's rows of the agent state
    QSet<QString> episGravados;
    for (qsizetype i = 0; i < empregados.size(); i += EmpregadosPorLeitura) {
        const QList<int> bloco = empregados.mid(i, EmpregadosPorLeitura);
        QVariantList params = chaveAgente;
        for (int f : bloco)
            params << f;
        const QString lista = QStringList(bloco.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        const db::ResultSet historico = banco.select(
            QStringLiteral("SELECT CodFunc, DtaInicio, DtaInicioAg, DtaFinal FROM HFUNSTFC") + filtroAgente + lista, params);
        for (const QVariantList& r : historico.rows)
            cobertos[chavePeriodo(r.value(0).toInt(), comoData(r.value(1)))].append(
                {comoData(r.value(2)), r.value(3).isNull() ? QDate() : comoData(r.value(3))});
        if (agente.epis.isEmpty())
            continue;
        // Equipment rows left without their exposure row still hold their key.
        const db::ResultSet epis = banco.select(
            QStringLiteral("SELECT CodFunc, DtaInicio, DtaInicioAg, DtaFinal, CodEPI FROM HEPIAG") + filtroAgente + lista,
            params);
        for (const QVariantList& r : epis.rows)
            episGravados.insert(chaveEPI(chavePeriodo(r.value(0).toInt(), comoData(r.value(1))), comoData(r.value(2)),
                                         comoData(r.value(3)), r.value(4).toInt()));
    }

    QStringList camposEPI = ChaveHistorico;
    camposEPI << "DtaFinal" << "CodEPI" << "EficazEPI";
    int novos = 0;
    for (const Exposto& e : expostos) {
        const QString periodo = chavePeriodo(e.codFunc, e.inicio);
        QList<registers::DiasExposicao>& linhas = cobertos[periodo];
        for (const registers::DiasExposicao& d : registers::DiasAGravar({e.inicioAgente, fim}, linhas)) {
            const QVariantList chave{agente.CodCli,   e.codFunc,       agente.CodPosto,   agente.CodSetor, agente.CodFuncao,
                                     e.inicio,        agente.CodRisco, agente.CodAgRisco, d.inicio};
            QStringList campos = ChaveHistorico;
            QVariantList valores = chave;
            campos << "DtaFinal";
            valores << d.fim;
            for (auto v = agente.linha.cbegin(); v != agente.linha.cend(); ++v) {
                campos << v.key();
                valores << v.value();
            }
            banco.insertRow(QStringLiteral("HFUNSTFC"), campos, valores, tx);
            linhas.append(d);
            ++novos;
            for (const EPIPlanejado& epi : agente.epis) {
                const QString chaveEquipamento = chaveEPI(periodo, d.inicio, d.fim, epi.CodEPI);
                if (episGravados.contains(chaveEquipamento))
                    continue;
                QVariantList valoresEPI = chave;
                valoresEPI << d.fim << epi.CodEPI << (epi.EficazEPI.isEmpty() ? QVariant() : QVariant(epi.EficazEPI));
                banco.insertRow(QStringLiteral("HEPIAG"), camposEPI, valoresEPI, tx);
                episGravados.insert(chaveEquipamento);
            }
        }
    }
    return novos;
}

}  // namespace

bool GravaExposicaoPPP(common::Sessao& sessao, db::Connection& conexao, int codFunc, const QDate& inicio,
                       const QDate& fim, const db::DataSet& agente, const QList<EPIPlanejado>& epis) {
    return GravaExposicoesPPP(sessao, conexao, {{codFunc, inicio}}, fim, agente, epis) > 0;
}

int GravaExposicoesPPP(common::Sessao& sessao, db::Connection& conexao, const QList<PeriodoExposicao>& periodos,
                       const QDate& fim, const db::DataSet& agente, const QList<EPIPlanejado>& epis) {
    Agente a = le(agente);
    a.epis = epis;
    return gravaPeriodos(sessao.Banco(), conexao.transaction(), periodos, fim, a);
}

namespace {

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

bool ExistemAgentesPPP(common::Sessao& sessao, int codCli, int codPosto, int codSetor, int codFuncao) {
    return !sessao.Banco()
                .select(QStringLiteral("SELECT 1 FROM AGRISCOP a JOIN RISCOS r ON r.CodRisco = a.CodRisco WHERE "
                                       "r.PPP = '0' AND a.CodCli = ? AND a.CodPosto = ? AND a.CodSetor = ? AND "
                                       "a.CodFuncao = ? LIMIT 1"),
                        {codCli, codPosto, codSetor, codFuncao})
                .rows.isEmpty();
}

int SalvaHistoricoPPP(common::Sessao& sessao, db::Connection& conexao, int codCli, int codFunc, int codPosto, int codSetor,
                      int codFuncao, const QDate& inicio, const QDate& fim) {
    ui::WaitCursor espera;
    db::Query agentes(&sessao.DBConecDBVesk2);
    int novos = 0;
    try {
        // Read to the end and closed before the first write: an open read keeps the log from being
        // checkpointed while the writes go on.
        std::vector<Agente> planejados;
        common::AbreSQL(agentes, kAgentesPPP, periodo(codCli, codPosto, codSetor, codFuncao));
        for (agentes.First(); !agentes.Eof(); agentes.Next())
            planejados.push_back(le(agentes));
        agentes.Close();
        db::Database& banco = sessao.Banco();
        for (Agente& a : planejados) {
            const db::ResultSet epis = banco.select(
                QStringLiteral("SELECT CodEPI, EficazEPI FROM EPIAG WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? "
                               "AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? ORDER BY CodEPI"),
                {codCli, codPosto, codSetor, codFuncao, a.CodRisco, a.CodAgRisco});
            for (const QVariantList& e : epis.rows)
                a.epis.append({e.value(0).toInt(), e.value(1).toString()});
        }
        const db::TxId tx = conexao.transaction();
        for (const Agente& a : planejados)
            novos += gravaPeriodos(banco, tx, {{codFunc, inicio}}, fim, a);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8(
            "Atenção. O sistema não conseguiu salvar o Histórico do PPP. Recomendamos que entre em contato com "
            "suporte e informe este erro."));
    }
    return novos;
}

void GeraHistoricoPPP(common::Sessao& sessao, db::Connection& conexao, const QString& modo, const QDate& fim) {
    ui::WaitCursor espera;
    const auto fecha = qScopeGuard([&sessao] {
        sessao.Cadastros().TbHFunSTFCAux.Close();
        sessao.Cadastros().TbHEPIAgAux.Close();
        sessao.Planejamento().QryAgRiscoPAux.Close();
        sessao.Planejamento().TbEPIAgAux.Close();
        if (!sessao.Formularios().exists(QStringLiteral("FrmPlanejPCMSO")))
            sessao.Planejamento().QryPlanejAux.Close();
    });
    if (modo != QLatin1String("1"))
        return;
    db::Query& sublocacoes = sessao.Planejamento().QryPlanejAux;
    db::Query& agentes = sessao.Planejamento().QryAgRiscoPAux;
    db::Table& epis = sessao.Planejamento().TbEPIAgAux;
    if (!sublocacoes.Active() || !agentes.Active())
        return;
    if (!epis.Active())
        epis.Open();

    // Everything is read before the first write: the agents with their equipment once (not again for every
    // employee), and the sublocations to their end, so that no read stays open across the writes and keeps
    // the log from being checkpointed.
    std::vector<Agente> planejados;
    for (agentes.First(); !agentes.Eof(); agentes.Next()) {
        Agente a = le(agentes);
        for (epis.First(); !epis.Eof(); epis.Next())
            a.epis.append({epis.FieldByName(QStringLiteral("CodEPI")).AsInteger(),
                           epis.FieldByName(QStringLiteral("EficazEPI")).AsString()});
        planejados.push_back(std::move(a));
    }
    QList<PeriodoExposicao> periodos;
    for (sublocacoes.First(); !sublocacoes.Eof(); sublocacoes.Next()) {
        const QDate inicioSub = sublocacoes.FieldByName(QStringLiteral("DtaInicioSub")).AsDate();
        if (sublocacoes.FieldByName(QStringLiteral("PPP")).AsString() != QLatin1String("0") ||
            !inicioSub.isValid() || inicioSub >= fim)
            continue;
        periodos.append({sublocacoes.FieldByName(QStringLiteral("CodFunc")).AsInteger(), inicioSub});
    }

    db::Database& banco = sessao.Banco();
    const db::TxId tx = conexao.transaction();
    for (const Agente& a : planejados)
        gravaPeriodos(banco, tx, periodos, fim, a);
}

}  // namespace planning
