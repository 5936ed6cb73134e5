#include "finance/regras/RegistroCadeia.h"

#include <QStringList>
#include <QThread>

#include <exception>
#include <functional>

#include "finance/regras/LimiteAnterior.h"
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

// A reading a folder owes once: the table of its mark, and what it writes inside the unit that holds the mark.
struct LeituraDaPasta {
    QString marca;
    std::function<void(db::Connection&, const ProgressoLeitura&)> escreve;
};

// Read on the connection that already holds the schema: every start asks, and on a folder with nothing to read this is
// all it does, where a query's reader connection of its own would first read the whole schema for one row.
Marca leMarca(db::Connection& conexao, const QString& tabela) {
    const db::ResultSet linhas = conexao.database().select(QStringLiteral("select Pendente from %1").arg(tabela));
    Marca m;
    for (const QVariantList& linha : linhas.rows)
        (linha.value(0).toString().trimmed() == MarcaPendente ? m.pendente : m.lida) = true;
    return m;
}

// The workstation reading the folder now, as its session names it: the one whose open unit holds the mark. A session
// that died holds nothing: its unit is undone on the way (the mark back as it was).
QString quemLe(db::Connection& conexao, const QString& tabela) {
    const QList<db::Database::HeldRow> presas =
        conexao.database().rowsHeldElsewhere(tabela, {QStringLiteral("Pendente")}, QStringLiteral("Pendente is not null"));
    if (presas.isEmpty())
        return {};
    const QString estacao = presas.first().holder.trimmed();
    return estacao.isEmpty() ? QStringLiteral("?") : estacao;
}

// A kept reading's mark, removed outside any unit: the reading is whole without it, so a refusal (a full disk) leaves
// it to the next start, which finds it held by nobody and removes it.
void removeMarcaLida(db::Connection& conexao, const QString& tabela) {
    try {
        db::Query q(&conexao);
        q.SQL = QStringList{QStringLiteral("delete from %1 where Pendente = :LIDA").arg(tabela)};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ExecSQL();
    } catch (const db::EngineError&) {
        os::logSwallowed("removing the mark of a reading of the billing chains, read and kept");
    }
}

// One attempt: the mark taken first, then everything read and written, in one unit. Answers false when another
// workstation took the mark first or holds a row the reading writes.
bool tentaLer(db::Connection& conexao, const LeituraDaPasta& leitura, const ProgressoLeitura& progresso) {
    conexao.StartTransaction();
    try {
        db::Query q(&conexao);
        // A reading kept whose mark outlived it (its workstation ended in between) is not this one's to meet.
        q.SQL = QStringList{QStringLiteral("delete from %1 where Pendente = :LIDA").arg(leitura.marca)};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ExecSQL();
        q.SQL = QStringList{QStringLiteral("update %1 set Pendente = :LIDA where Pendente = :PENDENTE").arg(leitura.marca)};
        q.ParamByName(QStringLiteral("LIDA")) = MarcaLida;
        q.ParamByName(QStringLiteral("PENDENTE")) = MarcaPendente;
        q.ExecSQL();
        if (q.RowsAffected() == 0) {
            // Another workstation read it meanwhile.
            conexao.Rollback();
            return false;
        }
        leitura.escreve(conexao, progresso);
        conexao.Commit();
    } catch (const db::EngineError& e) {
        // A refused undo is logged and the refusal above goes on; a lost server connection is no refusal: it goes
        // on to the guard, which ends the session.
        try {
            conexao.Rollback();
        } catch (const std::exception&) {
            os::logSwallowed("undoing a reading of the billing chains");
        }
        if (e.kind() != db::EngineError::Kind::KeyViolation && e.kind() != db::EngineError::Kind::RecordLocked &&
            e.kind() != db::EngineError::Kind::Busy)
            throw;
        return false;
    }
    removeMarcaLida(conexao, leitura.marca);
    return true;
}

// What the titles an earlier program billed kept of each step, derived once (CtaPassoAnterior).
void lePassosAnteriores(db::Connection& conexao, const ProgressoLeitura& progresso) {
    db::Query q(&conexao);
    // The previous release's reading of the gaps is this one's part now.
    q.SQL = QStringList{QStringLiteral("delete from CtaDevolucaoAnterior")};
    q.ExecSQL();
    int empresas = 0;
    DerivaPassosAnteriores(conexao, [&](int feitas, int total) {
        empresas = total;
        if (progresso)
            progresso(feitas, total);
    });
    // The chains just derived keep the day their bills never go before, as those of a later version's folder do.
    GuardaLimitesAnteriores(conexao);
    // Every company read: what is left is the unit's commit, which a large folder's start also waits for.
    if (progresso && empresas > 0)
        progresso(empresas, empresas);
}

// The day before which each company's bills never go, on a folder whose chains were kept without it
// (CtaLimitePendente): else a month run before its first bill would bill again the days a date typed in "Última
// cobrança" said were billed.
void leLimitesAnteriores(db::Connection& conexao, const ProgressoLeitura&) { GuardaLimitesAnteriores(conexao); }

// While one is read, a run here would bill by a chain not yet whole: the start waits for that reading to be kept, for
// as long as the workstation reading runs; should it die, its unit is undone on the way and the mark read again.
bool leUmaVez(db::Connection& conexao, const LeituraDaPasta& leitura, const LeituraNaAbertura& abertura) {
    for (Marca marca = leMarca(conexao, leitura.marca); marca.pendente || marca.lida;
         marca = leMarca(conexao, leitura.marca)) {
        if (const QString estacao = quemLe(conexao, leitura.marca); !estacao.isEmpty()) {
            if (abertura.aguardando && !abertura.aguardando(estacao))
                return false;
            QThread::msleep(100);
            continue;
        }
        marca = leMarca(conexao, leitura.marca);
        if (marca.pendente) {
            if (tentaLer(conexao, leitura, abertura.progresso))
                return true;
            QThread::msleep(20);  // taken meanwhile: the next look finds whose it is
        } else if (marca.lida) {
            // Kept by a workstation that ended before it removed the mark.
            removeMarcaLida(conexao, leitura.marca);
            return true;
        }
    }
    return true;
}

}  // namespace

bool LeCobrancasAnteriores(db::Connection& conexao, const LeituraNaAbertura& leitura) {
    // The titles first: the chains they make then keep their limit with those of the folder's own.
    return leUmaVez(conexao, {QStringLiteral("CtaPassoAnterior"), lePassosAnteriores}, leitura) &&
           leUmaVez(conexao, {QStringLiteral("CtaLimitePendente"), leLimitesAnteriores}, {{}, leitura.aguardando});
}

void GuardaCadeiasAnteriores(db::Connection& conexao) { LeCobrancasAnteriores(conexao, {}); }

}  // namespace finance
