#pragma once
// A table of cases run on the program's session while its data folder's disk fills (DiscoCheio.h), with another
// workstation on the same data reading what this one leaves. `Base` is the test's own fixture (its session over
// `temp`); `Caso` a row of the table, with the disk's `modo`. A derived SetUp calls this one first and returns when
// the case was skipped (a small file system this machine cannot mount), then names the server's tables to fill.
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "DiscoCheio.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "programa/ProgramSchema.h"

namespace teste {

template <class Base, class Caso>
class ComDiscoCheio : public Base, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        // A small file system goes on the data folder before any session opens it.
        disco = std::make_unique<DiscoCheio>(this->GetParam().modo, this->temp.data());
        if (const std::string porque = disco->Indisponivel(); !porque.empty())
            GTEST_SKIP() << porque;
        Base::SetUp();
        outra = db::Database::open({this->temp.data(), &esquema, "outra@estacao"});
    }
    void TearDown() override {
        if (disco)
            disco->Libera();
        Base::TearDown();
        outra.reset();
        disco.reset();
    }
    // What the other workstation counts.
    int le(const QString& sql) { return outra->select("SELECT count(*) FROM " + sql).rows.first().first().toInt(); }
    // Nothing of this workstation's is left open or held: the other one's `escrita` goes through at once.
    void nadaPreso(const QString& escrita) {
        EXPECT_EQ(le("_tx"), 0);
        EXPECT_EQ(le("_journal"), 0);
        EXPECT_EQ(le("_locks"), 0);
        try {
            outra->exec(escrita);
        } catch (const db::EngineError& e) {
            ADD_FAILURE() << "held: " << e.message().toStdString();
        }
    }

    std::unique_ptr<DiscoCheio> disco;
    const db::Schema esquema = programa::ProgramSchema();  // the other workstation's: it outlives this one's session
    std::unique_ptr<db::Database> outra;
};

}  // namespace teste
