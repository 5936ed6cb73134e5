#include "registers/regras/ClientesNumeracao.h"

#include <QVariantMap>

#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"

namespace registers {

namespace {

// The lock rows of the provisional codes sit beside the company rows' own locks; a negative row id never
// names a stored row.
const QString kTabelaReserva = QStringLiteral("CLIENTES");

bool reservadoNesteProcesso(db::Database& banco, int codigo) {
    return !banco
                .select(QStringLiteral("SELECT 1 FROM _locks WHERE upper(tbl) = ? AND rid = ? AND session = ?"),
                        {kTabelaReserva.toUpper(), codigo, banco.sessionId()})
                .rows.isEmpty();
}

}  // namespace

int ReservaCodigoProvisorio(db::Database& banco, const QTime& agora) {
    const int base = agora.hour() * 10000000 + agora.minute() * 100000 + agora.second() * 1000 + agora.msec();
    // -1 at midnight sharp: 0 is no company's code either, but it is what an empty field reads as.
    for (int passo = 0; passo < 100000; ++passo) {
        const int codigo = -(base + 1 + passo);
        if (reservadoNesteProcesso(banco, codigo))
            continue;
        try {
            banco.lockRow(kTabelaReserva, codigo);
            return codigo;
        } catch (const db::EngineError& e) {
            if (e.kind() != db::EngineError::Kind::RecordLocked)
                throw;
        }
    }
    throw db::EngineError(QStringLiteral("no provisional company code is free"));
}

bool TomaCodigoProvisorio(db::Database& banco, int codigo) {
    try {
        banco.lockRow(kTabelaReserva, codigo);
        return true;
    } catch (const db::EngineError& e) {
        if (e.kind() != db::EngineError::Kind::RecordLocked)
            throw;
        return false;
    }
}

void LiberaCodigoProvisorio(db::Database& banco, int codigo) {
    if (codigo < 0)
        banco.releaseRow(kTabelaReserva, codigo);
}

void RenumeraDetalhes(common::Sessao& sessao, const QList<db::Table*>& detalhes, int provisorio, int definitivo) {
    for (db::Table* t : detalhes) {
        if (!t->Active())
            continue;
        if ((t->State() == db::dsEdit || t->State() == db::dsInsert) &&
            t->FieldByName(QStringLiteral("CodCli")).AsInteger() == provisorio)
            t->FieldByName(QStringLiteral("CodCli")).SetAsInteger(definitivo);
        // The table name is the form's own declaration, never typed by anyone; the codes are bound.
        common::ExecutaSQL(sessao,
                           QStringLiteral("UPDATE %1 SET CodCli = :NOVO WHERE CodCli = :PROVISORIO").arg(t->TableName()),
                           *t, QVariantMap{{QStringLiteral("NOVO"), definitivo}, {QStringLiteral("PROVISORIO"), provisorio}});
    }
}

}  // namespace registers
