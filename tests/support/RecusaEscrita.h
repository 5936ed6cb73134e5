#pragma once
// Makes the engine refuse a write on a table, as a full disk or a rule of the database would, for the tests
// of failure paths; the same refusal on the embedded file (a RAISE trigger) and on a server (a trigger
// function), so that each such test runs on both engines.
#include <QString>
#include <QtGlobal>

#include "platform/db/Database.h"

namespace teste {

inline bool NoServidor() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

// `quando`: "BEFORE INSERT", "BEFORE UPDATE" or "BEFORE DELETE"; `condicao`: an optional test on NEW or OLD.
inline void RecusaEscrita(db::Database& banco, const QString& nome, const QString& quando, const QString& tabela,
                          const QString& mensagem, const QString& condicao = {}) {
    if (!NoServidor()) {
        banco.exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                       .arg(nome, quando, tabela, condicao.isEmpty() ? QString() : QStringLiteral("WHEN ") + condicao,
                            mensagem));
        return;
    }
    const QString recusa = QStringLiteral("RAISE EXCEPTION '%1';").arg(mensagem);
    banco.exec(QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 RETURN %3; END $$")
                   .arg(nome,
                        condicao.isEmpty() ? recusa : QStringLiteral("IF %1 THEN %2 END IF;").arg(condicao, recusa),
                        quando.endsWith(QLatin1String("DELETE")) ? QStringLiteral("OLD") : QStringLiteral("NEW")));
    banco.exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1_f()").arg(nome, quando, tabela));
}

inline void RemoveRecusa(db::Database& banco, const QString& nome) {
    if (!NoServidor()) {
        banco.exec(QStringLiteral("DROP TRIGGER %1").arg(nome));
        return;
    }
    // The function takes its trigger along.
    banco.exec(QStringLiteral("DROP FUNCTION %1_f() CASCADE").arg(nome));
}

}  // namespace teste
