#include "finance/regras/DevolvidosAnteriores.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "finance/regras/CobrancaDatas.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

// A month that billed the company, as its title (or the month given back) keeps it.
struct MesDaEmpresa {
    int anoMes = 0;
    QDate inicio, fim;
    int titular = 0;  // the title's own company
};

struct ContratoDaEmpresa {
    bool periodico = false;
    int diaVencimento = 0;
    bool diasUteis = false;
    int diaFechamento = 0;
};

QDate dataLida(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

int indiceDoMes(int anoMes) { return (anoMes / 100) * 12 + anoMes % 100 - 1; }
int anoMesDoIndice(int indice) { return (indice / 12) * 100 + indice % 12 + 1; }

// Every month a generated title, open or settled, billed each company (its own, each company a period row keeps for
// it, a branch whose lines an earlier program's head office title carries without one), and the months already given
// back.
QString sqlMeses() {
    QStringList partes;
    const char* const familias[][3] = {{"CTAREC", "CtaRecMv", "CodCli"}, {"CTAMOV", "CtaMovMv", "CodCliFor"}};
    for (const auto& f : familias) {
        const QString titulos = QStringLiteral("t.TipoCliente = '1' and t.TipoOrigem = '0' and t.AnoMesCobranca is not null");
        partes << QStringLiteral("select t.%1 as CodCli, t.AnoMesCobranca as AnoMes, t.DtaIniPeriodo as Ini, "
                                 "t.DtaFimPeriodo as Fim, t.%1 as Titular from %2 t where %3")
                      .arg(QLatin1String(f[2]), QLatin1String(f[0]), titulos)
               << QStringLiteral("select p.CodCli as CodCli, t.AnoMesCobranca as AnoMes, p.DtaIniPeriodo as Ini, "
                                 "p.DtaFimPeriodo as Fim, t.%1 as Titular from CtaPeriodo p join %2 t on t.CodDoctoInt "
                                 "= p.CodDoctoInt where %3")
                      .arg(QLatin1String(f[2]), QLatin1String(f[0]), titulos)
               << QStringLiteral("select distinct m.CodCli as CodCli, t.AnoMesCobranca as AnoMes, t.DtaIniPeriodo as "
                                 "Ini, t.DtaFimPeriodo as Fim, t.%1 as Titular from %2 t join %3 m on m.CodDoctoInt = "
                                 "t.CodDoctoInt where %4 and m.CodCli <> t.%1 and not exists (select 1 from CtaPeriodo p "
                                 "where p.CodDoctoInt = t.CodDoctoInt and p.CodCli = m.CodCli)")
                      .arg(QLatin1String(f[2]), QLatin1String(f[0]), QLatin1String(f[1]), titulos);
    }
    partes << QStringLiteral("select d.CodCli as CodCli, d.AnoMesCobranca as AnoMes, d.DtaIniPeriodo as Ini, "
                             "d.DtaFimPeriodo as Fim, d.CodCliTitulo as Titular from CtaPeriodoDevolvido d");
    return partes.join(QStringLiteral(" union all "));
}

std::map<int, std::vector<MesDaEmpresa>> lePorEmpresa(db::Connection& conexao) {
    std::map<int, std::vector<MesDaEmpresa>> r;
    db::Query q(&conexao);
    q.SQL = QStringList{sqlMeses()};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        if (q[QStringLiteral("CodCli")].IsNull() || q[QStringLiteral("AnoMes")].IsNull())
            continue;
        r[q[QStringLiteral("CodCli")].AsInteger()].push_back(
            {q[QStringLiteral("AnoMes")].AsInteger(), dataLida(q[QStringLiteral("Ini")]),
             dataLida(q[QStringLiteral("Fim")]), q[QStringLiteral("Titular")].AsInteger()});
    }
    q.Close();
    return r;
}

QHash<int, ContratoDaEmpresa> leContratos(db::Connection& conexao) {
    QHash<int, ContratoDaEmpresa> r;
    db::Query q(&conexao);
    q.SQL = QStringList{QStringLiteral("select CodCli, TipoVencimento, DiaVencimento, DiasUteis, DiaFechamento from CLIENTES")};
    q.Open();
    for (; !q.Eof(); q.Next())
        r.insert(q[QStringLiteral("CodCli")].AsInteger(),
                 {MesesDoCiclo(q[QStringLiteral("TipoVencimento")].AsString()) > 0,
                  q[QStringLiteral("DiaVencimento")].AsInteger(),
                  q[QStringLiteral("DiasUteis")].AsString() == QLatin1String("1"),
                  q[QStringLiteral("DiaFechamento")].AsInteger()});
    q.Close();
    return r;
}

// One month per billing month, the earliest start and the latest end its titles keep.
std::vector<MesDaEmpresa> porMes(std::vector<MesDaEmpresa> meses) {
    std::sort(meses.begin(), meses.end(), [](const MesDaEmpresa& a, const MesDaEmpresa& b) { return a.anoMes < b.anoMes; });
    std::vector<MesDaEmpresa> r;
    for (const MesDaEmpresa& m : meses) {
        if (!r.empty() && r.back().anoMes == m.anoMes) {
            MesDaEmpresa& j = r.back();
            if (m.inicio.isValid() && (!j.inicio.isValid() || m.inicio < j.inicio))
                j.inicio = m.inicio;
            if (m.fim.isValid() && (!j.fim.isValid() || j.fim < m.fim))
                j.fim = m.fim;
            continue;
        }
        r.push_back(m);
    }
    return r;
}

}  // namespace

QList<db::TableDef> devolucaoTables() {
    return {db::TableDef("CtaDevolucaoAnterior").text("Pendente", 1).key({"Pendente"})};
}

QList<db::SeedRow> devolucaoFirstRows() {
    return {db::SeedRow{QStringLiteral("CtaDevolucaoAnterior"), {{QStringLiteral("Pendente"), QStringLiteral("1")}}}};
}

void GuardaDevolvidosAnteriores(db::Connection& conexao) {
    {
        db::Query marca(&conexao);
        marca.SQL = QStringList{QStringLiteral("select count(*) from CtaDevolucaoAnterior")};
        marca.Open();
        const bool pendente = marca.Fields().first()->AsInteger() > 0;
        marca.Close();
        if (!pendente)
            return;
    }
    conexao.StartTransaction();
    try {
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral("delete from CtaDevolucaoAnterior")};
        q.ExecSQL();
        if (q.RowsAffected() == 0) {
            // Another workstation read them meanwhile.
            conexao.Rollback();
            return;
        }
        const QHash<int, ContratoDaEmpresa> contratos = leContratos(conexao);
        db::Query grava(&conexao);
        grava.SQL = QStringList{QStringLiteral(
            "insert into CtaPeriodoDevolvido (CodCli, AnoMesCobranca, CodCliTitulo, DtaVencimento, DtaIniPeriodo, "
            "DtaFimPeriodo) values (:CODCLI, :ANOMES, :TITULAR, :VENC, :INICIO, :FIM)")};
        for (const auto& [codCli, lidos] : lePorEmpresa(conexao)) {
            const auto proprio = contratos.constFind(codCli);
            if (proprio == contratos.cend() || proprio->periodico)
                continue;
            const std::vector<MesDaEmpresa> meses = porMes(lidos);
            for (std::size_t i = 1; i < meses.size(); ++i) {
                const MesDaEmpresa& antes = meses[i - 1];
                const MesDaEmpresa& depois = meses[i];
                const int entre = indiceDoMes(depois.anoMes) - indiceDoMes(antes.anoMes) - 1;
                if (entre < 2 || !antes.fim.isValid() || !depois.inicio.isValid() ||
                    depois.inicio <= antes.fim.addDays(1))
                    continue;
                // The months of the title before it were billed by its company's due dates.
                const ContratoDaEmpresa c = contratos.value(antes.titular, *proprio);
                if (c.periodico)
                    continue;
                const QDate ultimo = depois.inicio.addDays(-1);
                QDate inicio = antes.fim.addDays(1);
                for (int k = 1; k <= entre; ++k) {
                    const int anoMes = anoMesDoIndice(indiceDoMes(antes.anoMes) + k);
                    const auto vencimento = VencimentoCobranca(c.diaVencimento, c.diasUteis, anoMes % 100, anoMes / 100);
                    QDate fim = ultimo;
                    if (k < entre && vencimento)
                        fim = std::clamp(FimSemPeriodo(*vencimento, c.diaFechamento), inicio.addDays(-1), ultimo);
                    grava.ParamByName(QStringLiteral("CODCLI")) = codCli;
                    grava.ParamByName(QStringLiteral("ANOMES")) = anoMes;
                    grava.ParamByName(QStringLiteral("TITULAR")) = antes.titular;
                    grava.ParamByName(QStringLiteral("VENC")) = vencimento ? *vencimento : fim;
                    grava.ParamByName(QStringLiteral("INICIO")) = inicio;
                    grava.ParamByName(QStringLiteral("FIM")) = fim;
                    grava.ExecSQL();
                    inicio = fim.addDays(1);
                }
            }
        }
        conexao.Commit();
    } catch (const db::EngineError& e) {
        // A refused undo is logged and the refusal above goes on; a lost server connection is no refusal: it goes
        // on to the guard, which ends the session.
        try {
            conexao.Rollback();
        } catch (const std::exception&) {
            os::logSwallowed("undoing the months an earlier program's deletes gave back");
        }
        // Another workstation holding the mark meanwhile: it reads them, or the next start does.
        if (e.kind() != db::EngineError::Kind::KeyViolation && e.kind() != db::EngineError::Kind::RecordLocked &&
            e.kind() != db::EngineError::Kind::Busy)
            throw;
        os::logSwallowed("the months an earlier program's deletes gave back, left for the next start");
    }
}

}  // namespace finance
