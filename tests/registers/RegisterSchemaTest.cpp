// The register tables in a real data folder: a fresh folder holds every table and provider 1, the keys
// refuse exactly the duplicates the registers rely on being refused, and the selection tables are made
// per user at run time.

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "TempFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "registers/regras/RegisterTables.h"
#include "programa/ProgramSchema.h"

namespace {

// Each test gets its own temporary data folder, opened with a schema made of the register tables
// and their first rows, so nothing one test inserts is seen by another.
class RegisterSchema : public ::testing::Test {
protected:
    // The schema is filled completely before opening, because the options carry only a pointer to
    // schema_ and the open works from what the schema holds at that moment.
    void SetUp() override {
        schema_.setVersion(programa::VersaoEsquema);
        schema_.add(registers::tables());
        schema_.addRows(registers::firstRows());
        db::Database::Options o;
        o.folder = folders_.data();
        o.schema = &schema_;
        o.sessionLabel = QStringLiteral("test");
        db_ = db::Database::open(o);
        // ASSERT in SetUp ends the test before its body runs, so the tests never dereference a
        // null db_.
        ASSERT_NE(db_, nullptr);
    }

    TempFolders folders_;
    db::Schema schema_;
    // Declared last so it is destroyed first: the database it points at (schema_, folders_) still
    // exists while it closes.
    std::unique_ptr<db::Database> db_;
};

TEST_F(RegisterSchema, FreshDataFolderHoldsEveryTableAndProviderOne) {
    for (const auto& t : registers::tables()) {
        SCOPED_TRACE(t.name().toStdString());
        // Selection tables belong to one user's session and are never part of a fresh folder.
        EXPECT_EQ(db_->tableExists(t.name()), !t.isWorkTable());
    }

    // Exactly one row is expected, so the first rows must be inserted once when the folder is
    // made.
    const auto rs = db_->select(QStringLiteral("SELECT CodPrestadora, Nome, Fantasia, TipoASO FROM PRESTADO"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][rs.column("CodPrestadora")].toInt(), 1);
    // The name and trade name are asked for at the first start, so they start empty.
    EXPECT_TRUE(rs.rows[0][rs.column("Nome")].toString().isEmpty());
    EXPECT_TRUE(rs.rows[0][rs.column("Fantasia")].toString().isEmpty());
    EXPECT_EQ(rs.rows[0][rs.column("TipoASO")].toString(), QStringLiteral("0"));
}

// A case counts as refused only when the second insert throws an EngineError of kind KeyViolation;
// any other EngineError leaves it unrefused and also fails on its own message.
TEST_F(RegisterSchema, KeysRefuseOnlyTheDuplicatesTheRegistersRefuse) {
    struct Case {
        const char* what;
        const char* table;
        QStringList fields;
        QVariantList first;
        QVariantList second;
        bool refused;
    };
    // All cases share one database, so rows from earlier cases stay; cases on the same table use
    // different CodCli values (TCONTCLI 7 then 8, CliLaudo 7 then 9) so a case never collides with
    // an earlier one's rows.
    const QList<Case> cases = {
        {"a second telephone of one contact type", "TCONTCLI", {"CodCli", "TContato", "Numero"},
         {7, 1, "1133334444"}, {7, 1, "1155556666"}, true},
        {"telephones of two contact types", "TCONTCLI", {"CodCli", "TContato", "Numero"},
         {8, 1, "1133334444"}, {8, 2, "1155556666"}, false},
        {"a second undated report of one service at one place", "CliLaudo", {"CodCli", "CodPosto", "CodExame"},
         {7, 0, -40}, {7, 0, -40}, true},
        {"the same service reported at two places", "CliLaudo", {"CodCli", "CodPosto", "CodExame"},
         {9, 0, -40}, {9, 3, -40}, false},
        {"a second charge of one service at one place", "CobrAd", {"CodCli", "CodPosto", "CodExame"},
         {7, 0, -41}, {7, 0, -41}, true},
        {"two typed responsibles starting the same day", "PosEngRe",
         {"CodCli", "CodPosto", "DtaInicio", "Nome", "PPRATerceirizado"},
         {7, 2, QDate(2008, 3, 1), "ANA", "0"}, {7, 2, QDate(2008, 3, 1), "JOSE", "0"}, false},
        {"two engineer periods before any PPRA date", "CliEngen", {"CodCli", "CodFor", "CodEngenh"},
         {7, 4, 1}, {7, 4, 2}, false},
        {"a second documents row of one employee", "FuncAd", {"CodCli", "CodFunc"}, {7, 11}, {7, 11}, true},
        {"a second stay starting the same day", "hftransf", {"CodFunc", "DtaInicio", "CodCli"},
         {11, QDate(2007, 1, 2), 7}, {11, QDate(2007, 1, 2), 8}, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first insert is not guarded: any exception here means the case itself is broken and
        // fails the test.
        db_->insertRow(QString::fromLatin1(c.table), c.fields, c.first);
        bool refused = false;
        try {
            db_->insertRow(QString::fromLatin1(c.table), c.fields, c.second);
        } catch (const db::EngineError& e) {
            refused = e.kind() == db::EngineError::Kind::KeyViolation;
            EXPECT_TRUE(refused) << e.what();
        }
        EXPECT_EQ(refused, c.refused);
    }
}

TEST_F(RegisterSchema, SelectionTablesAreMadePerUserAtRunTime) {
    // Both names use the same CodCli/CodFunc pair, so each must be a separate table for the second
    // name's (7, 11) to be accepted.
    for (const char* name : {"tf_7", "ct_7"}) {
        SCOPED_TRACE(name);
        // A run-time name such as tf_7 has to resolve to a declaration; without one the ASSERT
        // stops before anything is created.
        const db::TableDef* def = schema_.workTableFor(QString::fromLatin1(name));
        ASSERT_NE(def, nullptr);
        db_->createTable(def->renamed(QString::fromLatin1(name)));
        EXPECT_TRUE(db_->tableExists(QString::fromLatin1(name)));
        db_->insertRow(QString::fromLatin1(name), {"CodCli", "CodFunc"}, {7, 11});
        // An employee is selected once: adding it again is refused by the key.
        EXPECT_THROW(db_->insertRow(QString::fromLatin1(name), {"CodCli", "CodFunc"}, {7, 11}), db::EngineError);
        // Same CodFunc under a different CodCli is not a duplicate, since the key covers both
        // fields.
        db_->insertRow(QString::fromLatin1(name), {"CodCli", "CodFunc"}, {8, 11});
    }
}

}  // namespace
