#include "finance/regras/RegistroCadeia.h"

#include <QStringList>
#include <QThread>

#include <exception>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

// The mark's row: as the schema makes it on a folder not read yet, and as a reading turns it with its first write.
// Turned rather than deleted, it stays in sight, held by the reading's unit until that is kept: a start meeting it
// then knows a reading is under way and whose, where a deleted row would read as a folder already read.
const QString MarcaPendente = QStringLiteral("1");
const QString MarcaLida = QStringLiteral("0");

struct Marca {
    bool pendente = false;  // the folder not read yet
    bool lida = false;      // read, under way or kept, its removal owed
};

// Read on the connection that already holds the schema: every start asks, and on a folder with nothing to read this is
// all it does, where a query's reader connection of its own would first read the whole schema for one row.
Marca leMarca(db::Connection& conexao) {
    const db::ResultSet linhas = conexao.database().select(QStringLiteral("select Pendente from CtaPassoAnterior"));
    Marca m;
    for (const QVariantList& linha : linhas.rows)
        (linha.value(0).toString().trimmed() == MarcaPendente ? m.pendente : m.lida) = true;
    return m;
}

// The workstation reading the folder now, as its session names it: the one whose open unit holds the mark. A session
// that died holds nothing: its unit is undone on the way (the mark back as it was).
QString quemLe(db::Connection& conexao) {
    const QList<db::Database::HeldRow> presas = conexao.database().rowsHeldElsewhere(
        QStringLiteral("CtaPassoAnterior"), {QStringLiteral("Pendente")}, QStringLiteral("Pendente is not null"));
    if (presas.isEmpty())
        return {};
    const QString estacao = presas.first().holder.trimmed();
    return estacao.isEmpty() ? QStringLiteral("?") : estacao;
}

// A kept reading's mark, removed outside any unit: the reading is whole without it, so a refusal (a full disk) leaves
// it to the next start, which finds it held by nobody and removes it.
void removeMarcaLida(db::Connection& conexao) {
    try {
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral("delete from CtaPassoAnterior where Pendente = :LIDA")};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ExecSQL();
    } catch (const db::EngineError&) {
        os::logSwallowed("removing the mark of the titles an earlier program billed, read and kept");
    }
}

// One attempt: the mark taken first, then everything read and written, in one unit. Answers false when another
// workstation took the mark first or holds a row the reading writes.
bool tentaLer(db::Connection& conexao, const ProgressoLeitura& progresso) {
    conexao.StartTransaction();
    try {
        db::Query q(&conexao);
        // A reading kept whose mark outlived it (its workstation ended in between) is not this one's to meet.
        q.SQL = QStringList{QStringLiteral("delete from CtaPassoAnterior where Pendente = :LIDA")};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ExecSQL();
        q.SQL = QStringList{QStringLiteral("update CtaPassoAnterior set Pendente = :LIDA where Pendente = :PENDENTE")};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ParamByName(QStringLiteral("PENDENTE")) = MarcaPendente;
        q.ExecSQL();
        if (q.RowsAffected() == 0) {
            // Another workstation read it meanwhile.
            conexao.Rollback();
            return false;
        }
        // The previous release's reading of the gaps is this one's part now.
        q.SQL = QStringList{QStringLiteral("delete from CtaDevolucaoAnterior")};
        q.ExecSQL();
        int empresas = 0;
        DerivaPassosAnteriores(conexao, [&](int feitas, int total) {
            empresas = total;
            if (progresso)
                progresso(feitas, total);
        });
        // Every company read: what is left is the unit's commit, which a large folder's start also waits for.
        if (progresso && empresas > 0)
            progresso(empresas, empresas);
        conexao.Commit();
    } catch (const db::EngineError& e) {
        // A refused undo is logged and the refusal above goes on; a lost server connection is no refusal: it goes
        // on to the guard, which ends the session.
        try {
            conexao.Rollback();
        } catch (const std::exception&) {
            os::logSwallowed("undoing the reading of the titles an earlier program billed");
        }
        if (e.kind() != db::EngineError::Kind::KeyViolation && e.kind() != db::EngineError::Kind::RecordLocked &&
            e.kind() != db::EngineError::Kind::Busy)
            throw;
        return false;
    }
    removeMarcaLida(conexao);
    return true;
}

}  // namespace

bool LeCobrancasAnteriores(db::Connection& conexao, const LeituraNaAbertura& leitura) {
    for (Marca marca = leMarca(conexao); marca.pendente || marca.lida; marca = leMarca(conexao)) {
        // While another workstation reads the folder, a run here would find no step billed: the start waits for that
        // reading to be kept, for as long as that workstation runs; should it die, its unit is undone on the way and
        // the mark read again below.
        if (const QString estacao = quemLe(conexao); !estacao.isEmpty()) {
            if (leitura.aguardando && !leitura.aguardando(estacao))
                return false;
            QThread::msleep(100);
            continue;
        }
        marca = leMarca(conexao);
        if (marca.pendente) {
            if (tentaLer(conexao, leitura.progresso))
                return true;
            QThread::msleep(20);  // taken meanwhile: the next look finds whose it is
        } else if (marca.lida) {
            // Kept by a workstation that ended before it removed the mark.
            removeMarcaLida(conexao);
            return true;
        }
    }
    return true;
}

void GuardaCadeiasAnteriores(db::Connection& conexao) { LeCobrancasAnteriores(conexao, {}); }

}  // namespace finance
