// The server's fold is the layer's fold for every BMP character (on the server scripts/test.sh starts).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Collation.h"

class ServerFold : public EngineFixture {};

TEST_F(ServerFold, EveryBmpCharacterFoldsAsTheLayerFoldsIt) {
    if (!onServer())
        GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
    // Characters in blocks of 2048 per statement; surrogates are not characters, U+0000 not in a text.
    int compared = 0;
    for (char32_t from = 1; from <= 0xFFFF; from += 2048) {
        QString text;
        for (char32_t u = from; u < from + 2048 && u <= 0xFFFF; ++u)
            if (!QChar(char16_t(u)).isSurrogate())
                text += QChar(char16_t(u));
        const QString server = database->select("SELECT vesk_fold(?)", {text}).rows.first().first().toString();
        const QString layer = db::foldText(text);
        ASSERT_EQ(server.size(), layer.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            EXPECT_EQ(server[i].unicode(), layer[i].unicode()) << "U+" << QString::number(text[i].unicode(), 16).toStdString();
            ++compared;
        }
    }
    EXPECT_EQ(compared, 0xFFFF - 0x800);
}

TEST_F(ServerFold, AsciiLatinAndOtherTextsTakeTheirWays) {
    if (!onServer())
        GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
    for (const QString& t : {QString("abc_09 z"), QString("Conceição Ávila"), QString("ação ΑΒΓ αβγ ﬁ"),
                             QString("d'Ávila-Sá, jr. (#7) {x}|~"), QString("MÜLLER @ ß/ø; q?")})
        EXPECT_EQ(database->select("SELECT vesk_fold(?)", {t}).rows.first().first().toString(), db::foldText(t)) << t.toStdString();
    EXPECT_TRUE(database->select("SELECT vesk_fold(NULL) IS NULL").rows.first().first().toBool());
}

// A dump is restored with an empty search path: the fold (and the indexes on it) must still find its helper.
TEST_F(ServerFold, FoldsWithAnEmptySearchPath) {
    if (!onServer())
        GTEST_SKIP() << "runs on the PostgreSQL server of scripts/test.sh";
    const QString schema = database->select("SELECT current_schema()").rows.first().first().toString();
    database->exec("SET search_path = ''");
    const QString t = QStringLiteral("ação ΑΒΓ");
    EXPECT_EQ(database->select(QStringLiteral("SELECT \"%1\".vesk_fold(?)").arg(schema), {t}).rows.first().first().toString(),
              db::foldText(t));
    database->exec(QStringLiteral("SET search_path = \"%1\"").arg(schema));
}
