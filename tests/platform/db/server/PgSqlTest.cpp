// The layer's dialect turned into the server's: a table of statements and what the server receives.
#include <gtest/gtest.h>

#include "platform/db/PgSql.h"

namespace {

// One row of the translation table: a name that labels any failure, a statement in the layer's
// dialect, and the exact text the server must receive.
struct Case {
    const char* name;
    const char* in;
    const char* out;
};

// Key lookup handed to the translator; going by the cases, it chooses the ON CONFLICT target of
// INSERT OR REPLACE, so "_meta" yields ON CONFLICT ("key") and "clientes" ON CONFLICT ("rowid").
QStringList keyOf(const QString& table) {
    if (table == "_meta")
        return {"key"};
    // Matched in lower case although the statement writes "CLIENTES": the row-id case below
    // expects ON CONFLICT ("rowid"), which only this branch gives, so the lookup receives the
    // lowered name.
    if (table == "clientes")
        return {"rowid"};
    // Any other table has no key here, _locks among them; its INSERT OR IGNORE case expects a bare
    // ON CONFLICT DO NOTHING with no target.
    return {};
}

// Each case compares the whole output text, so spacing is part of the expectation too, as in
// "_locks(tbl,rid)" becoming "_locks(tbl, rid)" and "-3" becoming "- 3".
TEST(PgSql, TranslatesTheLayersDialect) {
    // In the LIKE cases the range is the folded pattern's text before its first % or _, bounded
    // above by that prefix followed by chr(1114111), the highest code point; for 'ab%' rows must
    // fold to at least 'ab' and below 'ab' plus that character. A pattern opening with a wildcard,
    // NOT LIKE, and a LIKE on an expression get no range. Ascending order keys gain NULLS FIRST
    // and descending ones NULLS LAST, matching where SQLite places nulls.
    const Case cases[] = {
        {"parameters in order", "SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2"},
        {"a question mark in a text stays", "SELECT '?' FROM t WHERE b = ?", "SELECT '?' FROM t WHERE b = $1"},
        {"quoted names in lower case", "SELECT \"Nome\" FROM \"CLIENTES\"", "SELECT \"nome\" FROM \"clientes\""},
        {"texts untouched", "SELECT 'Ação' FROM t", "SELECT 'Ação' FROM t"},
        {"collation on a comparison folds both sides", "SELECT 1 FROM t WHERE \"Nome\" >= ? COLLATE PTBR",
         "SELECT 1 FROM t WHERE (vesk_fold(\"nome\")) COLLATE \"C\" >= (vesk_fold($1::text)) COLLATE \"C\""},
        {"collation in an order", "SELECT a FROM t ORDER BY \"Nome\" COLLATE PTBR, rowid",
         "SELECT a FROM t ORDER BY (vesk_fold(\"nome\")) COLLATE \"C\" NULLS FIRST, rowid NULLS FIRST"},
        {"descending order puts nulls last", "SELECT a FROM t ORDER BY a DESC LIMIT 5",
         "SELECT a FROM t ORDER BY a DESC NULLS LAST LIMIT 5"},
        {"like folds, has no escape and gives the index its prefix as a range", "SELECT 1 FROM t WHERE Nome LIKE ? AND a = 1",
         "SELECT 1 FROM t WHERE ((vesk_fold(Nome)) COLLATE \"C\" LIKE vesk_fold($1::text) ESCAPE '' AND "
         "(vesk_fold(Nome)) COLLATE \"C\" >= substring(vesk_fold($1::text) from '^[^%_]*') AND "
         "(vesk_fold(Nome)) COLLATE \"C\" < (substring(vesk_fold($1::text) from '^[^%_]*') || chr(1114111))) AND a = 1"},
        {"like on a qualified column keeps the range", "SELECT 1 FROM t WHERE t.Nome LIKE ?",
         "SELECT 1 FROM t WHERE ((vesk_fold(t.Nome)) COLLATE \"C\" LIKE vesk_fold($1::text) ESCAPE '' AND "
         "(vesk_fold(t.Nome)) COLLATE \"C\" >= substring(vesk_fold($1::text) from '^[^%_]*') AND "
         "(vesk_fold(t.Nome)) COLLATE \"C\" < (substring(vesk_fold($1::text) from '^[^%_]*') || chr(1114111)))"},
        {"like on an expression folds it once: no index holds it", "SELECT 1 FROM t WHERE UPPER(Nome) LIKE UPPER(?) AND a = 1",
         "SELECT 1 FROM t WHERE ((vesk_fold(UPPER(Nome))) COLLATE \"C\" LIKE vesk_fold(UPPER($1)) ESCAPE '') AND a = 1"},
        {"like with a written pattern opening with a wildcard has no range", "SELECT 1 FROM t WHERE Nome LIKE '%ab' OR Nome LIKE '_c%'",
         "SELECT 1 FROM t WHERE ((vesk_fold(Nome)) COLLATE \"C\" LIKE vesk_fold('%ab') ESCAPE '') OR "
         "((vesk_fold(Nome)) COLLATE \"C\" LIKE vesk_fold('_c%') ESCAPE '')"},
        {"like with a written prefix keeps the range", "SELECT 1 FROM t WHERE Nome LIKE 'ab%'",
         "SELECT 1 FROM t WHERE ((vesk_fold(Nome)) COLLATE \"C\" LIKE vesk_fold('ab%') ESCAPE '' AND "
         "(vesk_fold(Nome)) COLLATE \"C\" >= substring(vesk_fold('ab%') from '^[^%_]*') AND "
         "(vesk_fold(Nome)) COLLATE \"C\" < (substring(vesk_fold('ab%') from '^[^%_]*') || chr(1114111)))"},
        {"not like folds and has no escape", "SELECT 1 FROM t WHERE Nome NOT LIKE ?",
         "SELECT 1 FROM t WHERE vesk_fold(Nome) NOT LIKE vesk_fold($1::text) ESCAPE ''"},
        {"like with its escape", "SELECT 1 FROM t WHERE Nome NOT LIKE '%a#%' ESCAPE '#'",
         "SELECT 1 FROM t WHERE vesk_fold(Nome) NOT LIKE vesk_fold('%a#%') ESCAPE '#'"},
        {"is a parameter: an equality an index serves", "SELECT 1 FROM t WHERE a IS ?",
         "SELECT 1 FROM t WHERE ((a = $1 AND a IS NOT NULL AND $1 IS NOT NULL) OR (a IS NULL AND $1 IS NULL))"},
        {"is not a value", "SELECT 1 FROM t WHERE a IS NOT b",
         "SELECT 1 FROM t WHERE (NOT ((a = b AND a IS NOT NULL AND b IS NOT NULL) OR (a IS NULL AND b IS NULL)))"},
        {"byte-wise collation is the plain comparison", "UPDATE t SET a = s.v FROM s WHERE t.rowid = s.rid AND t.a COLLATE BINARY IS NOT s.v",
         "UPDATE t SET a = s.v FROM s WHERE t.rowid = s.rid AND (NOT ((t.a = s.v AND t.a IS NOT NULL AND s.v IS NOT NULL) OR (t.a IS NULL AND s.v IS NULL)))"},
                {"is null stays", "SELECT 1 FROM t WHERE a IS NULL AND b IS NOT NULL", "SELECT 1 FROM t WHERE a IS NULL AND b IS NOT NULL"},
        {"functions of SQLite", "SELECT ifnull(a, 0), substr(b, -3), CAST(c AS REAL) FROM t",
         "SELECT coalesce(a, 0), vesk_substr(b, - 3), CAST(c AS double precision) FROM t"},
        {"parts of a date", "SELECT strftime('%m', Dta) FROM t", "SELECT to_char((Dta)::timestamp, 'MM') FROM t"},
        {"a subquery gets a name", "SELECT count(*) FROM (SELECT a FROM t) WHERE 1 = 1",
         "SELECT count(*) FROM (SELECT a FROM t) AS _sub1 WHERE 1 = 1"},
        {"insert or ignore", "INSERT OR IGNORE INTO _locks(tbl,rid) VALUES(?,?)",
         "INSERT INTO _locks(tbl, rid) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
        {"insert or replace on the key", "INSERT OR REPLACE INTO _meta(key,value) VALUES('v',?)",
         "INSERT INTO _meta(key, value) VALUES ('v', $1) ON CONFLICT (\"key\") DO UPDATE SET \"value\"=EXCLUDED.\"value\""},
        {"a row put back by its row id", "INSERT OR REPLACE INTO \"CLIENTES\"(rowid,\"Nome\") SELECT ?,\"Nome\" FROM s WHERE seq=?",
         "INSERT INTO \"clientes\" (rowid, \"nome\") SELECT $1, \"nome\" FROM s WHERE seq = $2 ON CONFLICT (\"rowid\") DO UPDATE SET "
         "\"nome\"=EXCLUDED.\"nome\""},
        {"index columns say where nulls go", "CREATE INDEX IF NOT EXISTS \"T_N\" ON \"T\"(\"A\",\"N\" COLLATE PTBR DESC)",
         "CREATE INDEX IF NOT EXISTS \"t_n\" ON \"t\" (\"a\" NULLS FIRST, (vesk_fold(\"n\")) COLLATE \"C\" DESC NULLS LAST)"},
        {"null tests of a collated column are folded", "SELECT a FROM t WHERE \"N\" IS NULL ORDER BY \"N\" COLLATE PTBR",
         "SELECT a FROM t WHERE (vesk_fold(\"n\")) COLLATE \"C\" IS NULL ORDER BY (vesk_fold(\"n\")) COLLATE \"C\" NULLS FIRST"},
        {"a null test on the collated column itself", "SELECT count(*) FROM t WHERE a = ? AND \"N\" COLLATE PTBR IS NULL OR b COLLATE PTBR IS NOT NULL",
         "SELECT count(*) FROM t WHERE a = $1 AND (vesk_fold(\"n\")) COLLATE \"C\" IS NULL OR (vesk_fold(b)) COLLATE \"C\" IS NOT NULL"},
        {"index hints", "SELECT a FROM t NOT INDEXED WHERE b = 1", "SELECT a FROM t WHERE b = 1"},
        {"padded numbers and characters", "SELECT char(66) || printf('%03d', x) FROM t",
         "SELECT chr(66) || lpad((x)::text, 3, '0') FROM t"},
        {"a text cast keeps its length", "SELECT cast(Nome AS char(60)) FROM t", "SELECT cast(Nome AS text) FROM t"},
        {"exponents", "SELECT 1 WHERE x < 1e-15", "SELECT 1 WHERE x < 1e-15"},
    };
    // Each case is checked on its own, so one mismatch does not hide the rest.
    for (const Case& c : cases) {
        // Names the case in every failure message, since the inputs alone are hard to tell apart.
        SCOPED_TRACE(c.name);
        // The literals are read as UTF-8 so that texts such as 'Ação' and 'ΑΒΓ' reach the
        // translator whole, and the output is compared as std::string so gtest can print both
        // sides.
        EXPECT_EQ(db::translateToPostgres(QString::fromUtf8(c.in), keyOf).sql.toStdString(), std::string(c.out));
    }
}

// Besides the text, the translation reports whether the statement writes, the table an INSERT
// fills and how many parameters it binds.
TEST(PgSql, TellsWritesAndTheirTable) {
    const db::PgStatement ins = db::translateToPostgres("INSERT INTO \"CLIENTES\"(\"A\") VALUES(?)");
    EXPECT_TRUE(ins.writes);
    // The table name is given lowered and without quotes, as the server stores it.
    EXPECT_EQ(ins.insertTable, "clientes");
    // One ? becomes $1, so one parameter is counted.
    EXPECT_EQ(ins.parameters, 1);
    const db::PgStatement sel = db::translateToPostgres("SELECT 1");
    EXPECT_FALSE(sel.writes);
    // A statement that inserts nothing has an empty insert table rather than a guessed one.
    EXPECT_TRUE(sel.insertTable.isEmpty());
    // An INSERT that follows a recursive WITH still counts as a write, so writes are found past
    // the leading WITH.
    EXPECT_TRUE(db::translateToPostgres("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                                        "INSERT INTO t(a) SELECT i FROM n").writes);
    // A DELETE inside a WITH also counts, even though the outer statement is a SELECT.
    EXPECT_TRUE(db::translateToPostgres("WITH d AS (DELETE FROM t RETURNING a) SELECT count(*) FROM d").writes);
    // A WITH whose bodies are all SELECTs is not a write, even with FOR UPDATE at its end.
    EXPECT_FALSE(db::translateToPostgres("WITH x AS (SELECT a FROM t) SELECT a FROM x FOR UPDATE").writes);
}

}  // namespace
