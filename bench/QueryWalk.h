#pragma once

// A query over the benchmark's 1,000,000-row table walked as a yearly report walks one: its fields read on
// every row, and, while the session writes, a counter row bumped every WriteEvery rows (what a planning loop
// does between its reads). The same on either engine; each benchmark sets the plain way beside it.
#include <benchmark/benchmark.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace bench {

constexpr const char* WalkSql = "SELECT Cod, Nome, Cidade, Vlr FROM BIG ORDER BY Cod";
constexpr const char* BumpSql = "UPDATE NroSeq SET Codigo = Codigo + 1 WHERE Campo = 'CodCli'";
constexpr int WriteEvery = 10000;

// Walks `rows` rows of the query (every row when negative) and returns how many it walked.
inline int walkQuery(db::Connection* conn, int rows, bool writing) {
    db::Query q(conn);
    q.SQL << QString::fromLatin1(WalkSql);
    q.Open();
    db::Field& cod = q.FieldByName(QStringLiteral("Cod"));
    db::Field& nome = q.FieldByName(QStringLiteral("Nome"));
    db::Field& cidade = q.FieldByName(QStringLiteral("Cidade"));
    db::Field& vlr = q.FieldByName(QStringLiteral("Vlr"));
    int n = 0;
    for (; n != rows && !q.Eof(); q.Next()) {
        benchmark::DoNotOptimize(cod.AsInteger());
        benchmark::DoNotOptimize(nome.AsString());
        benchmark::DoNotOptimize(cidade.AsString());
        benchmark::DoNotOptimize(vlr.AsCurrency());
        if (++n % WriteEvery == 0 && writing)
            conn->database().exec(QString::fromLatin1(BumpSql));
    }
    return n;
}

}  // namespace bench
