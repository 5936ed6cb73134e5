// What users are told when the engine fails: plain Portuguese naming the folder, never the engine's text or
// the statement (those go to the error log); a refused statement names the lock's holder; a folder that
// fails to open is left alone and nothing crashes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EngineFixture.h"
#include "platform/db/Errors.h"

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class EngineErrors : public EngineFixture {
protected:
    QString log() const { return folders.root() + "/erros.log"; }
    std::unique_ptr<db::Database> openLogged(const QString& label) {
        db::Database::Options o{folders.data(), &schema, label};
        o.errorLog = log();
        return db::Database::open(o);
    }
};

TEST_F(EngineErrors, AFailedStatementTellsTheFolderAndLogsTheEngineText) {
    database.reset();
    database = openLogged("ana@recepcao");
    try {
        database->exec("UPDATE TabelaQueNaoExiste SET x = 1");
        FAIL() << "not refused";
    } catch (const db::EngineError& e) {
        // The folder, or the server's database, is named; the engine's own words stay in the log.
        const QString where = onServer() ? "Erro no banco de dados vt_" : "Erro no banco de dados da pasta " + QDir::cleanPath(folders.data());
        const QString engineText = onServer() ? "does not exist" : "no such table";
        EXPECT_TRUE(e.message().startsWith(where)) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("TabelaQueNaoExiste"));
        EXPECT_TRUE(e.message().contains(log()));
        EXPECT_TRUE(e.detail().contains(engineText)) << e.detail().toStdString();
    }
    const QString logged = readAll(log());
    EXPECT_TRUE(logged.contains(onServer() ? "does not exist" : "no such table")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("UPDATE TabelaQueNaoExiste"));
}

TEST_F(EngineErrors, TheErrorLogStaysBounded) {
    database.reset();
    database = openLogged("ana");
    for (int i = 0; i < 3000; ++i) {
        try {
            database->exec(QString("SELECT * FROM falta_%1 WHERE %2").arg(i).arg(QString(200, 'x')));
        } catch (const db::EngineError&) {
        }
    }
    EXPECT_LE(QFileInfo(log()).size(), 600 * 1024);
    EXPECT_TRUE(QFile::exists(log() + ".1"));
    EXPECT_LE(QFileInfo(log() + ".1").size(), 600 * 1024);
}

TEST_F(EngineErrors, AStatementRefusedByALockNamesTheHolder) {
    database.reset();
    database = openLogged("ana@recepcao");
    const qint64 row = addClient(1, "A");
    auto other = openLogged("bia@caixa");
    database->lockRow("CLIENTES", row);
    for (const QString& sql : {QString("UPDATE CLIENTES SET Nome = 'X'"), QString("DELETE FROM CLIENTES")}) {
        try {
            other->exec(sql);
            ADD_FAILURE() << "not refused: " << sql.toStdString();
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::RecordLocked);
            EXPECT_EQ(e.message(), QString::fromUtf8("Registro bloqueado por outro usuário (ana@recepcao). "
                                                     "Tente novamente em instantes."));
        }
    }
}

// Files the engine must not open; the folder is left as it was and the failed open crashes nothing.
TEST_F(EngineErrors, AFileThatIsNotADatabaseIsRefusedAndLeftAlone) {
    database.reset();
    struct Case {
        const char* name;
        QByteArray bytes;
        db::EngineError::Kind kind;
        const char* phrase;
    };
    QByteArray header("SQLite format 3\0", 16);
    header += QByteArray(84, '\0');
    const QList<Case> cases = {
        // Emptied by a failed copy or a full disk: taken for a new folder, the data would seem gone.
        {"empty", QByteArray(), db::EngineError::Kind::Damaged, "incompleto"},
        {"text", QByteArray(5000, 'x'), db::EngineError::Kind::Damaged, "não é um banco de dados"},
        {"short header", header.left(40), db::EngineError::Kind::Damaged, "cabeçalho"},
        {"bad page size", header + QByteArray(4000, '\0'), db::EngineError::Kind::Damaged, "cabeçalho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folders.data()).removeRecursively();
        QDir().mkpath(folders.data());
        const QString file = folders.data() + "/" + db::Database::FileName;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            openSession();
            ADD_FAILURE() << "opened";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.phrase))) << e.message().toStdString();
        }
        EXPECT_EQ(QDir(folders.data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({db::Database::FileName}));
        EXPECT_EQ(readAll(file).toUtf8().size(), c.bytes.size());
    }
}

}  // namespace
