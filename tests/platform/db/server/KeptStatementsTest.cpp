// A browse cursor's page statements are prepared on the server once per session. One that reads every column
// of a table the session then changes is refused by the server as it stands ("cached plan must not change
// result type"): it is prepared again and reads the table as it now is.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Engine.h"

namespace {

class KeptStatements : public EngineFixture {
protected:
    void SetUp() override {
        if (!onServer())
            GTEST_SKIP() << "statements are prepared on the server (the embedded engine keeps its own)";
        EngineFixture::SetUp();
    }
};

TEST_F(KeptStatements, AStatementReadingEveryColumnOfATableChangedSinceIsPreparedAgain) {
    addClient(1, "A");
    std::unique_ptr<db::RowReader> read = database->read("SELECT * FROM CLIENTES WHERE CodCli = ?", {1}, db::Reading::Page);
    auto& page = dynamic_cast<db::PageReader&>(*read);
    ASSERT_TRUE(page.next());
    const int before = page.columnCount();
    page.finish();
    for (int run = 0; run < 6; ++run) {  // past the runs after which the server may keep a generic plan
        page.run({1});
        ASSERT_TRUE(page.next());
        page.finish();
    }

    database->exec("ALTER TABLE CLIENTES ADD COLUMN Extra TEXT");
    page.run({1});
    ASSERT_TRUE(page.next());
    EXPECT_EQ(page.columnCount(), before + 1);
    EXPECT_EQ(page.value(page.columnCount() - 1), QVariant());
}

}  // namespace
