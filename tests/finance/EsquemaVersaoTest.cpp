// The program's schema version: a folder this program has written is refused to a program of the version
// before, which would open it and bill without the columns this one reads and writes.
#include <gtest/gtest.h>

#include <memory>

#include "TempFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

TEST(EsquemaVersao, AFolderThisProgramWroteIsRefusedToTheVersionBefore) {
    TempFolders folders;
    const db::Schema atual = programa::ProgramSchema();
    db::Database::open({folders.data(), &atual, "atual"}).reset();
    // The number the program carried before this one's billing chain (what an acceptance took from the
    // contract, the chain found by the title's company): it would bill past what this one keeps.
    db::Schema anterior = programa::ProgramSchema();
    anterior.setVersion(programa::VersaoEsquema - 1);
    try {
        db::Database::open({folders.data(), &anterior, "anterior"});
        ADD_FAILURE() << "the older program opened the folder";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::Damaged);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("versão mais nova do sistema"))) << e.message().toStdString();
    }
    EXPECT_TRUE(db::Database::open({folders.data(), &atual, "atual"}) != nullptr) << "this program still opens it";
}

}  // namespace
