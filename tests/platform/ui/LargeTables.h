#pragma once

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

// The employees' table the large-grid tests browse, and a grid on screen over it.
namespace large_table {

inline QString nameAt(int k) { return QStringLiteral("NOME %1").arg(100000 + k); }

inline bool onServer() { return !qEnvironmentVariableIsEmpty("VESK_TEST_PGHOST"); }

// FUNCIONA with `rows` employees: codes 1 to rows, the names (in lower case, indexed ignoring case) in another
// order than the codes, 7919 being prime to the row count.
inline void fill(db::Database& database, db::Table& tb, int rows) {
    tb.SetTableName(QStringLiteral("FUNCIONA"));
    tb.CreateTable(db::TableDef(QStringLiteral("FUNCIONA"))
                       .text(QStringLiteral("Nome"), 20)
                       .integer(QStringLiteral("CodFunc"))
                       .key({QStringLiteral("CodFunc")})
                       .index(QStringLiteral("Nome"), {QStringLiteral("Nome")}, db::TableDef::CaseInsensitive));
    database.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO FUNCIONA (CodFunc, Nome) SELECT i, 'nome ' || CAST(100000 + (i * 7919) % %1 AS TEXT) FROM n")
                      .arg(rows));
    // A server estimates from statistics, which its autovacuum gathers in time; here at once.
    if (onServer())
        database.exec(QStringLiteral("ANALYZE FUNCIONA"));
}

// A form with a grid over FUNCIONA of `rows` employees in the order of `index` (empty: by code).
class Grid : public ::testing::Test {
protected:
    void open(int rows, const QString& index = {}) {
        db::Database::Options options;
        options.folder = folders.data();
        database = db::Database::open(options);
        conec = std::make_unique<db::Connection>(*database, QStringLiteral("ConecDBVesk"), true);
        tb = std::make_unique<db::Table>(conec.get());
        fill(*database, *tb, rows);
        if (!index.isEmpty())
            tb->SetIndexName(index);
        tb->Open();
        ds = std::make_unique<db::DataSource>(tb.get());
        form = std::make_unique<ui::Form>(ui.context, QStringLiteral("FrmGrade"));
        grid = new ui::DBGrid(ds.get(), form.get());
        form->resize(500, 400);
        grid->resize(480, 380);
        form->show();
        QCoreApplication::processEvents();
    }
    // The grid over a query of every employee by code, read as it is shown.
    db::Query& showQuery() {
        query = std::make_unique<db::Query>(conec.get());
        query->SQL << QStringLiteral("SELECT CodFunc, Nome FROM FUNCIONA ORDER BY CodFunc");
        query->Open();
        querySource = std::make_unique<db::DataSource>(query.get());
        grid->SetDataSource(querySource.get());
        QCoreApplication::processEvents();
        return *query;
    }

    TempFolders folders;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Connection> conec;
    std::unique_ptr<db::Table> tb;
    std::unique_ptr<db::DataSource> ds;
    std::unique_ptr<db::Query> query;
    std::unique_ptr<db::DataSource> querySource;
    ScriptedUi ui;
    std::unique_ptr<ui::Form> form;
    ui::DBGrid* grid = nullptr;
};

}  // namespace large_table
