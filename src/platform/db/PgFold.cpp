// vesk_fold(text) for the server, generated from the layer's own fold (Collation.h) so that both fold every
// BMP character alike. ASCII-only texts take the quick way; texts within Latin-1 and Latin Extended-A (nearly
// every Portuguese text) a short table; anything else the whole table.
//
// The server's translate() looks each character up by walking its table from the start, so the tables open
// with the ASCII letters, digits and space, the commonest first (folding a-z on the way): a name's plain
// characters are found within a few steps instead of after every accented one. The function is not STRICT
// (it gives NULL for NULL all the same) so that the planner inlines it instead of calling it per row; the
// whole table, some thousands of characters the planner would parse at every inlining, stays in a function
// of its own that is never inlined (PL/pgSQL), called for the rare text beyond Latin Extended-A.
#include "platform/db/Collation.h"
#include "platform/db/PostgresEngine.h"

namespace db {

namespace {

QString literal(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// Capitals first: names are mostly kept in capitals.
QLatin1String foldFrequentes() { return QLatin1String(" AEOSRINDMUTCLPVGHQBFZJXKWY0123456789aeosrindmutclpvghqbfzjxkwy"); }

}  // namespace

QString pgFoldBody(const QString& schema) {
    QString latinFrom, latinTo;
    for (const QChar c : foldFrequentes()) {
        latinFrom += c;
        latinTo += foldChar(c);
    }
    for (char16_t u = 0x80; u < 0x180; ++u) {
        const QChar c{u};
        if (foldChar(c) == c)
            continue;
        latinFrom += c;
        latinTo += foldChar(c);
    }
    // The ASCII characters left out of the tables (punctuation) fold to themselves: upper() is for a-z only
    // and the tables already hold those.
    return QStringLiteral(
               " SELECT CASE WHEN octet_length(t) = char_length(t) THEN upper(t COLLATE \"C\") "
               "WHEN t !~ '[^\\u0001-\\u017f]' THEN translate(t, %1, %2) "
               "ELSE %3.vesk_fold_wide(t) END ")
        .arg(literal(latinFrom), literal(latinTo), schema);
}

QString pgFoldFunction(const QString& schema) {
    QString allFrom, allTo;
    for (const QChar c : foldFrequentes()) {
        allFrom += c;
        allTo += foldChar(c);
    }
    for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate() || foldChar(c) == c)
            continue;
        allFrom += c;
        allTo += foldChar(c);
    }
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION vesk_fold_wide(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE "
               "AS $f$ BEGIN RETURN translate(t, %1, %2); END $f$; "
               "CREATE OR REPLACE FUNCTION vesk_fold(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$%3$f$")
        .arg(literal(allFrom), literal(allTo), pgFoldBody(schema));
}

}  // namespace db
