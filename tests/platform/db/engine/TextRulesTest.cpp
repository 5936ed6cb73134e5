/*
 * Checks the Portuguese text rules in two ways: directly through foldText, comparePtBr and
 * likePtBr, and inside the engine's statements through the PTBR collation, LIKE, UPPER and LOWER.
 * The plain TEST cases need no database. The TextRulesEngine cases store names in CLIENTES with
 * the fixture's addClient and read them back with select.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/db/Collation.h"
#include "platform/db/SqlLiteral.h"

// Folding drops accents and raises case, so "ação", "acao" and "AÇÃO" all compare equal. After
// folding, plain letter order decides: "ACAO" against "ACASO" differs at the fourth letter, where
// O comes before S.
TEST(TextRules, FoldCaseAndAccentsThePortugueseWay) {
    EXPECT_EQ(db::foldText(u"ação"), "ACAO");
    EXPECT_EQ(db::foldText(u"ÁÉÍÓÚ âêô ãõ à ç ü"), "AEIOU AEO AO A C U");
    EXPECT_EQ(db::comparePtBr(u"ação", u"AÇÃO"), 0);
    EXPECT_EQ(db::comparePtBr(u"acao", u"AÇÃO"), 0);
    EXPECT_LT(db::comparePtBr(u"Ábaco", u"abelha"), 0);
    EXPECT_LT(db::comparePtBr(u"ação", u"acaso"), 0);
    EXPECT_LT(db::comparePtBr(u"ab", u"abc"), 0);
    EXPECT_LT(db::comparePtBr(u"Zé", u"zebra"), 0);  // a prefix comes first
}

TEST(TextRules, LikeFoldsAndHonoursWildcards) {
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        bool match;
    } cases[] = {{u"%acao%", u"Ação Social", true},  {u"JOSÉ%", u"jose da silva", true},
                 {u"_oão", u"JOÃO", true},           {u"%silva", u"Silvana", false},
                 {u"50#%", u"50%", true},            {u"50#%", u"500", false}};
    // The third argument is the escape character, so "50#%" asks for a literal percent sign: "50%"
    // matches and "500" does not.
    for (const auto& c : cases)
        EXPECT_EQ(db::likePtBr(c.pattern, c.text, QChar('#')), c.match)
            << QString::fromUtf16(c.pattern).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
}

class TextRulesEngine : public EngineFixture {};

TEST_F(TextRulesEngine, MatchingAndOrderFoldCaseAndAccents) {
    const QStringList names = {"ação", "Abelha", "AÇÃO", "acao", "Ábaco", "Zé", "zebra", "Éder", "edson"};
    for (int i = 0; i < names.size(); ++i)
        addClient(i + 1, names[i]);

    // The PTBR collation folds both sides, so "Acão" equals "ação", "AÇÃO" and "acao": 3 rows.
    auto rs = database->select("SELECT count(*) FROM CLIENTES WHERE Nome = ? COLLATE PTBR", {"Acão"});
    EXPECT_EQ(rs.rows.first().first().toInt(), 3);
    // LIKE folds even without a COLLATE clause, so the same three names end in "CAO".
    rs = database->select("SELECT count(*) FROM CLIENTES WHERE Nome LIKE ?", {"%CAO"});
    EXPECT_EQ(rs.rows.first().first().toInt(), 3);
    rs = database->select("SELECT count(*) FROM CLIENTES WHERE UPPER(Nome) = 'AÇÃO'");
    EXPECT_EQ(rs.rows.first().first().toInt(), 2);  // "ação" and "AÇÃO"; UPPER keeps the accents

    // Order through the case-insensitive index; equal folded names keep their insertion order.
    rs = database->select("SELECT Nome FROM CLIENTES ORDER BY Nome COLLATE PTBR, rowid");
    QStringList got;
    for (const auto& r : rs.rows)
        got << r.first().toString();
    // Folded "ABACO" sorts before "ABELHA", and the three names that fold to "ACAO" come in rowid
    // order, which is the order they were inserted: 1, 3 and 4.
    EXPECT_EQ(got, QStringList({"Ábaco", "Abelha", "ação", "AÇÃO", "acao", "Éder", "edson", "Zé", "zebra"}));

    // FindNearest-style seek on the index: the first name at or after "ACA".
    rs = database->select("SELECT Nome FROM CLIENTES WHERE Nome >= ? COLLATE PTBR ORDER BY Nome COLLATE PTBR, rowid LIMIT 1",
                          {"ACA"});
    // "ABACO" and "ABELHA" fold to values below "ACA", so the first name at or after it is "ação",
    // the lowest rowid among the equal names.
    EXPECT_EQ(rs.rows.first().first().toString(), "ação");
    const auto plan = database->select(
        "EXPLAIN QUERY PLAN SELECT Nome FROM CLIENTES WHERE Nome >= ? COLLATE PTBR ORDER BY Nome COLLATE PTBR", {"A"});
    // The last column of the plan's last row is its detail text. Naming CLIENTES_Nome there shows
    // that the seek and the order use the index rather than a scan followed by a sort.
    EXPECT_TRUE(plan.rows.last().last().toString().contains("CLIENTES_Nome")) << plan.rows.last().last().toString().toStdString();
}

TEST_F(TextRulesEngine, LikeGivesTheSameRowsForEveryKindOfPattern) {
    // "50% off" and "a_b" hold the wildcard characters as data. A "_" in a pattern still stands
    // for any one character, so "a_b" matches only row 8 here.
    const QStringList names = {"ação", "AÇÃO social", "acaso", "Ábaco", "Zé", "zebra", "50% off", "a_b", "ab"};
    for (int i = 0; i < names.size(); ++i)
        addClient(i + 1, names[i]);
    struct Case {
        QVariant pattern;
        QString codes;
    } cases[] = {{"AÇA%", "1,2,3"},        {"acao%", "1,2"},        {"ação", "1"},       {"ACAO S%", "2"},
                 {"_CA%", "1,2,3"},         {"%ebr%", "6"},          {"z%", "5,6"},        {"50%", "7"},
                 {"a_b", "8"},              {"a_%", "1,2,3,4,8,9"},  {"ab%", "4,9"},        {"%", "1,2,3,4,5,6,7,8,9"},
                 {"ZEBRAS%", ""},        {QVariant(), ""}};
    // The pattern bound or written in the statement, matched on the column or on an expression of it.
    const char* forms[] = {"Nome LIKE %1", "UPPER(Nome) LIKE UPPER(%1)"};
    // Each pattern is run four ways: on the column or on UPPER of it, and either bound as a
    // parameter or written in as a literal quoted by sqlText. All four must give the same codes.
    // For example, "a_%" gives 1,2,3,4,8,9, the names of two or more characters that start with a
    // folded A. A null pattern matches no row.
    for (const Case& c : cases) {
        const QString written = c.pattern.isNull() ? QStringLiteral("NULL") : db::sqlText(c.pattern.toString());
        for (const char* form : forms)
            for (const bool bound : {true, false}) {
                const QString where = QString::fromLatin1(form).arg(bound ? QStringLiteral("?") : written);
                const auto rs = database->select("SELECT CodCli FROM CLIENTES WHERE " + where + " ORDER BY CodCli",
                                                 bound ? QVariantList{c.pattern} : QVariantList{});
                QStringList codes;
                for (const auto& r : rs.rows)
                    codes << r.first().toString();
                EXPECT_EQ(codes.join(','), c.codes) << c.pattern.toString().toStdString() << " / " << where.toStdString();
            }
    }
    // In a selected column the match is a truth value as before, null for a null name.
    const auto rs = database->select("SELECT Nome LIKE 'ab%', NULL LIKE 'ab%' FROM CLIENTES WHERE CodCli = 4");
    // Row 4 is "Ábaco", which folds to "ABACO" and matches "ab%", so the value is 1.
    EXPECT_EQ(rs.rows.first().at(0).toInt(), 1);
    EXPECT_TRUE(rs.rows.first().at(1).isNull());
}

TEST_F(TextRulesEngine, UpperAndLowerHandleAccents) {
    const auto rs = database->select("SELECT UPPER('ação é'), LOWER('ÇÃO'), 'a' || 'b'");
    // Unlike folding, UPPER and LOWER change only the case and keep every accent.
    EXPECT_EQ(rs.rows.first().at(0).toString(), "AÇÃO É");
    EXPECT_EQ(rs.rows.first().at(1).toString(), "ção");
    EXPECT_EQ(rs.rows.first().at(2).toString(), "ab");
}
