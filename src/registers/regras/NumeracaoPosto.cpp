/*
 * Replaces a workplace's provisional negative CodPosto with a definitive number across the
 * database. ColunasDePosto finds the columns from the schema, and renumeraColuna issues one bound
 * UPDATE per column. RenumeraPosto also patches open datasets that are being edited or inserted,
 * before running those updates. NumeraPostosProvisorios drives this for each stored provisional
 * code: it takes the code first, draws numbers from the "CodPosto" counter and wraps each
 * workplace in its own transaction on a separate connection.
 */
#include "registers/regras/NumeracaoPosto.h"

#include <QScopeGuard>
#include <QVariantList>

#include "common/CommonTables.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"
#include "platform/os/SwallowedError.h"
#include "registers/regras/ClientesNumeracao.h"

namespace registers {

namespace {

const QString kCodCli = QStringLiteral("CodCli");
const QString kCodPosto = QStringLiteral("CodPosto");
// A table without the company's code reaches it through its attendance, whose code is unique.
const QString kCodAtend = QStringLiteral("CodAtend");

bool temCampo(const db::TableDef& t, const QString& campo) { return t.field(campo) != nullptr; }

// Only rows being edited or inserted carry unposted values; rows that are only browsed are reached
// by the stored UPDATEs.
bool pendentePosto(const db::DataSet& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// The rows of one column moved, bound values only; the names come from the schema's declarations.
void renumeraColuna(db::Connection& conexao, const ColunaPosto& c, int codCli, int provisorio, int definitivo) {
    // Tables owned by the company filter on their own CodCli. The others select the rows whose
    // CodAtend belongs to an ExameCli row of the company. Each value list follows its form's
    // placeholder order: the new number first, then the company and the old code, or the old code
    // and the company.
    const QString sql =
        c.pelaEmpresa
            ? QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?").arg(c.tabela, c.campo, kCodCli)
            : QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ? AND %3 IN (SELECT %3 FROM ExameCli WHERE %4 = ?)")
                  .arg(c.tabela, c.campo, kCodAtend, kCodCli);
    const QVariantList valores = c.pelaEmpresa ? QVariantList{definitivo, codCli, provisorio}
                                               : QVariantList{definitivo, provisorio, codCli};
    // Runs on the connection's current transaction, so a rollback there reverts this column
    // together with the rest.
    conexao.database().exec(sql, valores, conexao.transaction());
}

}  // namespace

QList<ColunaPosto> ColunasDePosto(const db::Schema& schema) {
    QList<ColunaPosto> colunas;
    for (const db::TableDef& t : schema.tables()) {
        if (t.isWorkTable())
            continue;
        // Tables with neither CodCli nor CodAtend cannot be tied to a company and are skipped.
        const bool pelaEmpresa = temCampo(t, kCodCli);
        if (!pelaEmpresa && !temCampo(t, kCodAtend))
            continue;
        // A case-insensitive prefix match on CodPosto also picks up CodPostoSub and CodPostoFin.
        for (const db::FieldDef& f : t.fields())
            if (f.name.startsWith(kCodPosto, Qt::CaseInsensitive))
                colunas.append({t.name(), f.name, pelaEmpresa});
    }
    return colunas;
}

void RenumeraPosto(db::Connection& conexao, const QList<db::DataSet*>& pendentes, int codCli, int provisorio,
                   int definitivo) {
    // Pending datasets are patched before the stored rows so that, when they post, they carry the
    // definitive number and not the provisional one.
    for (db::DataSet* ds : pendentes) {
        if (!ds->Active() || !pendentePosto(*ds))
            continue;
        db::Field* cli = ds->FindField(kCodCli);
        db::Field* posto = ds->FindField(kCodPosto);
        if (cli && posto && cli->AsInteger() == codCli && posto->AsInteger() == provisorio)
            posto->SetAsInteger(definitivo);
    }
    const db::Schema* schema = conexao.database().schema();
    if (!schema)
        throw db::EngineError(QStringLiteral("the data folder was opened without its schema"));
    for (const ColunaPosto& c : ColunasDePosto(*schema))
        renumeraColuna(conexao, c, codCli, provisorio, definitivo);
}

QList<PostoNumerado> NumeraPostosProvisorios(db::Database& banco) {
    QList<PostoNumerado> numerados;
    const db::ResultSet provisorios = banco.select(
        QStringLiteral("SELECT CodCli, CodPosto, Nome FROM PostoTra WHERE CodPosto < 0 ORDER BY CodCli, CodPosto"));
    // With nothing to mend, the connection is never opened.
    if (provisorios.rows.isEmpty())
        return numerados;
    db::Connection& conexao = banco.connection(QStringLiteral("ConecDBVesk2"));
    conexao.open();
    for (const QVariantList& linha : provisorios.rows) {
        PostoNumerado p{linha.value(0).toInt(), linha.value(1).toInt(), 0, linha.value(2).toString()};
        // Still held by the workplace form of a workstation that is running: that form numbers it.
        if (!TomaCodigoProvisorio(banco, p.provisorio))
            continue;
        // Releases the provisional code on every way out of the iteration, including continue and
        // an exception. A failed release is logged and swallowed, so it neither replaces an error
        // already in flight nor stops the loop.
        const auto libera = qScopeGuard([&] {
            try {
                LiberaCodigoProvisorio(banco, p.provisorio);
            } catch (const db::EngineError&) {
                os::logSwallowed("releasing a provisional workplace code after its mend");
            }
        });
        // Another workstation starting at the same time may have numbered it meanwhile.
        if (banco.select(QStringLiteral("SELECT 1 FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {p.codCli, p.provisorio})
                .rows.isEmpty())
            continue;
        // A number the counter gives that a workplace imported with its own code already has is passed over.
        for (int tentativa = 0; tentativa < 100 && p.numero == 0; ++tentativa) {
            const std::optional<qint64> numero = banco.advanceCounter(
                QStringLiteral("NroSeq"), QLatin1String(common::RecordCounterKeyField), kCodPosto, QStringLiteral("Codigo"));
            if (!numero)
                throw db::EngineError(QStringLiteral("the record-number table has no \"CodPosto\" counter"));
            // Each attempt is its own transaction. A key violation means an imported workplace
            // already uses the drawn number, so the loop draws the next one, for up to 100
            // attempts.
            conexao.StartTransaction();
            try {
                RenumeraPosto(conexao, {}, p.codCli, p.provisorio, int(*numero));
                conexao.Commit();
                p.numero = int(*numero);
            } catch (const db::EngineError& e) {
                if (conexao.InTransaction())
                    conexao.Rollback();
                // A locked row leaves p.numero at 0, so the workplace keeps its provisional code
                // and is not reported. Any error other than a lock or a key violation propagates
                // after the rollback and the guard's release.
                if (e.kind() == db::EngineError::Kind::RecordLocked)
                    break;  // another session is writing its rows: a later start numbers it
                if (e.kind() != db::EngineError::Kind::KeyViolation)
                    throw;
            }
        }
        if (p.numero != 0)
            numerados.append(p);
    }
    return numerados;
}

}  // namespace registers
