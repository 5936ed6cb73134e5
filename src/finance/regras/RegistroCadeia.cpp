#include "finance/regras/RegistroCadeia.h"

#include <QStringList>
#include <QThread>

#include <exception>

#include "finance/regras/DevolvidosAnteriores.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

bool pendente(db::Connection& conexao) {
    db::Query marca(&conexao);
    marca.SQL = QStringList{QStringLiteral("select count(*) from CtaPassoAnterior")};
    marca.Open();
    const bool r = marca.Fields().first()->AsInteger() > 0;
    marca.Close();
    return r;
}

// One attempt: the marks taken first, then everything read and written, in one unit. Answers false when another
// workstation holds the marks (it is reading them).
bool tentaDerivar(db::Connection& conexao) {
    conexao.StartTransaction();
    try {
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral("delete from CtaPassoAnterior")};
        q.ExecSQL();
        if (q.RowsAffected() == 0) {
            // Another workstation read them meanwhile.
            conexao.Rollback();
            return true;
        }
        // The previous release's reading of the gaps is this one's part now.
        q.SQL = QStringList{QStringLiteral("delete from CtaDevolucaoAnterior")};
        q.ExecSQL();
        DerivaPassosAnteriores(conexao);
        conexao.Commit();
        return true;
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
}

}  // namespace

void GuardaCadeiasAnteriores(db::Connection& conexao) {
    // While another workstation reads them, a run here would find no step billed: the start waits for that reading to
    // be kept (or, should it fail, does it itself). A minute at most: then the start goes on, and an acceptance of a
    // run made meanwhile meets the records written since and is refused.
    for (int tentativa = 0; pendente(conexao); ++tentativa) {
        if (tentaDerivar(conexao))
            return;
        if (tentativa == 600) {
            os::logSwallowed("the titles an earlier program billed, read by another workstation still");
            return;
        }
        QThread::msleep(100);
    }
}

}  // namespace finance
