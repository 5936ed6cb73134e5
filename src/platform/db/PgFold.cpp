// vesk_fold(text) for the server, generated from the layer's own fold (Collation.h) so that both fold every
// BMP character alike. ASCII-only texts take the quick way; texts within Latin-1 and Latin Extended-A (nearly
// every Portuguese text) a short table; anything else the whole table.
#include "platform/db/Collation.h"
#include "platform/db/PostgresEngine.h"

namespace db {

namespace {

QString literal(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

}  // namespace

QString pgFoldFunction() {
    QString latinFrom, latinTo, allFrom, allTo;
    for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        const QChar f = foldChar(c);
        if (f == c)
            continue;
        if (u < 0x180) {
            latinFrom += c;
            latinTo += f;
        }
        allFrom += c;
        allTo += f;
    }
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION vesk_fold(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $f$ "
               "SELECT CASE WHEN octet_length(t) = char_length(t) THEN upper(t COLLATE \"C\") "
               "WHEN t !~ '[^\\u0001-\\u017f]' THEN translate(upper(t COLLATE \"C\"), %1, %2) "
               "ELSE translate(upper(t COLLATE \"C\"), %3, %4) END $f$")
        .arg(literal(latinFrom), literal(latinTo), literal(allFrom), literal(allTo));
}

}  // namespace db
