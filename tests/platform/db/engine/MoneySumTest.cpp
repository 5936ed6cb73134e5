// Statements that sum and compare money are exact: totals over many rows equal the decimal total, and
// "paid = due" comparisons hold when the amounts agree.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

class MoneySums : public EngineFixture {
protected:
    QVariant one(const QString& sql) { return database->select(sql).rows.first().first(); }
};

TEST_F(MoneySums, AMillionCentsSumToTenThousandExactly) {
    database->exec("CREATE TABLE t(Valor REAL)");
    database->exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000) "
                   "INSERT INTO t SELECT 0.01 FROM c");
    EXPECT_EQ(one("SELECT sum(Valor) = 10000 FROM t").toInt(), 1) << one("SELECT sum(Valor) FROM t").toDouble();
    EXPECT_EQ(one("SELECT total(Valor) = 10000 FROM t").toInt(), 1);
    EXPECT_EQ(one("SELECT avg(Valor) = 0.01 FROM t").toInt(), 1);
    EXPECT_EQ(one("SELECT sum(Valor) - 10000 FROM t").toDouble(), 0.0);
}

struct Case {
    const char* name;
    const char* rows;       // VALUES list of (Valor, Pago)
    const char* condition;  // must be true
};

TEST_F(MoneySums, TotalsAndComparisonsAreExact) {
    const Case cases[] = {
        {"tenths", "(0.1, 0.3), (0.2, NULL)", "sum(Valor) = 0.3 AND sum(Valor) = sum(Pago)"},
        {"paid equals due", "(10.1, 3.3), (20.2, 27.0), (0.1, 0.1)", "sum(Valor) - sum(Pago) = 0"},
        {"net of discounts", "(0.3, 0.1), (0.7, 0.2)", "sum(Valor - Pago) = 0.7"},
        {"four decimals", "(1234.5678, 0), (0.0001, 0), (-0.0002, 0)", "sum(Valor) = 1234.5677"},
        {"negatives cancel", "(-19.99, 0), (19.99, 0), (0.01, 0)", "sum(Valor) = 0.01"},
        {"large amounts", "(99999999.99, 0), (0.01, 0)", "sum(Valor) = 100000000"},
        {"integers stay integers", "(1, 2), (3, 4)", "typeof(sum(Valor)) = 'integer' AND sum(Valor) = 4"},
        {"reals make reals", "(1, 2), (0.5, 4)", "typeof(sum(Valor)) = 'real' AND sum(Valor) = 1.5"},
        {"nothing summed", "(NULL, NULL)", "sum(Valor) IS NULL AND total(Valor) = 0.0 AND avg(Valor) IS NULL"},
        {"text numbers", "('1.10', 0), ('2.20', 0)", "sum(Valor) = 3.3"},
        {"measures keep their digits", "(0.123456789, 0), (0.000000001, 0)", "abs(sum(Valor) - 0.12345679) < 1e-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database->exec("DROP TABLE IF EXISTS p");
        database->exec("CREATE TABLE p(Valor, Pago)");
        database->exec(QString("INSERT INTO p VALUES %1").arg(c.rows));
        EXPECT_EQ(one(QString("SELECT %1 FROM p").arg(c.condition)).toInt(), 1)
            << "sum = " << one("SELECT quote(sum(Valor)) FROM p").toString().toStdString();
    }
}

TEST_F(MoneySums, ManyRowsThroughTheLayerAndGroupsAndWindows) {
    // Amounts posted through the layer (rounded to their scale), totalled per group and running.
    for (int i = 1; i <= 300; ++i)
        database->insertRow("Lancto", {"CodLanc", "Valor", "Taxa"}, {i, QString("%1,%2").arg(i % 7).arg(i % 100, 2, 10, QChar('0')), 0.0001});
    const auto groups = database->select("SELECT CodLanc % 3, sum(Valor), sum(Taxa) FROM Lancto GROUP BY 1 ORDER BY 1").rows;
    ASSERT_EQ(groups.size(), 3);
    for (const auto& g : groups)
        EXPECT_DOUBLE_EQ(g.at(2).toDouble(), 0.01);
    EXPECT_EQ(one("SELECT sum(Taxa) = 0.03 FROM Lancto").toInt(), 1);
    EXPECT_EQ(one("SELECT (SELECT sum(Valor) FROM Lancto) = (SELECT sum(s) FROM (SELECT sum(Valor) s FROM Lancto GROUP BY CodLanc % 3))").toInt(), 1);
    // A running total over a window ends at the grand total.
    EXPECT_EQ(one("SELECT max(r) = (SELECT sum(Valor) FROM Lancto) FROM (SELECT sum(Valor) OVER (ORDER BY CodLanc) r FROM Lancto)").toInt(), 1);
    // A sliding window (rows leave it as well as enter): every full window of three rates is exact.
    EXPECT_EQ(one("SELECT count(*) FROM (SELECT sum(Taxa) OVER (ORDER BY CodLanc ROWS BETWEEN 1 PRECEDING AND 1 "
                  "FOLLOWING) s FROM Lancto) WHERE s = 0.0003").toInt(),
              298);
}

TEST_F(MoneySums, IntegerOverflowIsStillAnError) {
    database->exec("CREATE TABLE big(v INTEGER)");
    database->exec("INSERT INTO big VALUES (9223372036854775807), (1)");
    if (!onServer()) {  // a server's sum of integers is exact numeric and never overflows
        EXPECT_THROW(database->select("SELECT sum(v) FROM big"), db::EngineError);
    }
    EXPECT_DOUBLE_EQ(one("SELECT total(v) FROM big").toDouble(), 9223372036854775808.0);
}

}  // namespace
