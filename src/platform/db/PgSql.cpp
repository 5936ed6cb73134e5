// The SQLite-dialect statements of the layer and the program, turned into PostgreSQL's (see PgSql.h).
// Works on tokens, never on the text inside strings or quoted names.
#include "platform/db/PgSql.h"

#include <QRegularExpression>

#include <vector>

namespace db {

namespace {

struct Tok {
    enum Kind { Word, QuotedId, String, Number, Param, Op, LParen, RParen, Comma, Dot, Atom };
    Kind kind;
    QString text;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

std::vector<Tok> tokenize(const QString& s, int& params) {
    std::vector<Tok> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            QString text = s.mid(i, j - i + 1);
            // Names are case-insensitive in SQLite whether quoted or not; the server keeps them in lower case.
            if (c == QLatin1Char('"'))
                text = text.toLower();
            out.push_back({c == QLatin1Char('"') ? Tok::QuotedId : Tok::String, text});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('?')) {
            out.push_back({Tok::Param, QStringLiteral("$%1").arg(++params)});
            ++i;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.') || s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                if ((s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E')) && j + 1 < n &&
                    (s[j + 1] == QLatin1Char('-') || s[j + 1] == QLatin1Char('+')))
                    ++j;
                ++j;
            }
            out.push_back({Tok::Number, s.mid(i, j - i)});
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s[j]))
                ++j;
            out.push_back({Tok::Word, s.mid(i, j - i)});
            i = j;
            continue;
        }
        switch (c.unicode()) {
        case '(': out.push_back({Tok::LParen, QStringLiteral("(")}); ++i; continue;
        case ')': out.push_back({Tok::RParen, QStringLiteral(")")}); ++i; continue;
        case ',': out.push_back({Tok::Comma, QStringLiteral(",")}); ++i; continue;
        case '.': out.push_back({Tok::Dot, QStringLiteral(".")}); ++i; continue;
        default: break;
        }
        static const char* twoChar[] = {"<=", ">=", "<>", "!=", "==", "||"};
        QString op(c);
        for (const char* t : twoChar)
            if (i + 1 < n && c == QLatin1Char(t[0]) && s[i + 1] == QLatin1Char(t[1]))
                op = QString::fromLatin1(t);
        if (op == QLatin1String("=="))
            out.push_back({Tok::Op, QStringLiteral("=")});
        else
            out.push_back({Tok::Op, op});
        i += op.size();
    }
    return out;
}

bool isWord(const Tok& t, const char* w) { return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }

bool isKeyword(const Tok& t) {
    static const char* kws[] = {"AND", "OR", "NOT", "IN", "IS", "LIKE", "WHERE", "ON", "SELECT", "BY", "WHEN",
                                "THEN", "ELSE", "CASE", "VALUES", "FROM", "SET", "HAVING", "ESCAPE", "EXISTS"};
    if (t.kind != Tok::Word)
        return false;
    for (const char* k : kws)
        if (isWord(t, k))
            return true;
    return false;
}

bool isComparison(const Tok& t) {
    if (t.kind == Tok::Op)
        return t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("!=") ||
               t.text == QLatin1String("<") || t.text == QLatin1String(">") || t.text == QLatin1String("<=") ||
               t.text == QLatin1String(">=");
    return false;
}

qsizetype matchBack(const std::vector<Tok>& t, qsizetype close) {
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (t[i].kind == Tok::RParen)
            ++depth;
        else if (t[i].kind == Tok::LParen && --depth == 0)
            return i;
    }
    return 0;
}

qsizetype matchForward(const std::vector<Tok>& t, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < qsizetype(t.size()); ++i) {
        if (t[i].kind == Tok::LParen)
            ++depth;
        else if (t[i].kind == Tok::RParen && --depth == 0)
            return i;
    }
    return qsizetype(t.size()) - 1;
}

// The first token of the operand that ends at `end`: a name (qualified or not), a literal, a parameter, a
// parenthesised expression or a function call.
qsizetype operandStart(const std::vector<Tok>& t, qsizetype end) {
    qsizetype i = end;
    if (t[i].kind == Tok::RParen) {
        i = matchBack(t, i);
        if (i > 0 && t[i - 1].kind == Tok::Word && !isKeyword(t[i - 1]))
            --i;
    }
    while (i >= 2 && t[i - 1].kind == Tok::Dot && (t[i - 2].kind == Tok::Word || t[i - 2].kind == Tok::QuotedId))
        i -= 2;
    return i;
}

qsizetype operandEnd(const std::vector<Tok>& t, qsizetype start) {
    qsizetype i = start;
    const qsizetype n = qsizetype(t.size());
    if (t[i].kind == Tok::Op && t[i].text == QLatin1String("-") && i + 1 < n)
        ++i;
    if (t[i].kind == Tok::Word || t[i].kind == Tok::QuotedId) {
        while (i + 2 < n && t[i + 1].kind == Tok::Dot)
            i += 2;
        if (i + 1 < n && t[i + 1].kind == Tok::LParen && t[i].kind == Tok::Word)
            i = matchForward(t, i + 1);
    } else if (t[i].kind == Tok::LParen) {
        i = matchForward(t, i);
    }
    return i;
}

QString join(const std::vector<Tok>& t, qsizetype from, qsizetype to) {
    QString out;
    for (qsizetype i = from; i <= to && i < qsizetype(t.size()); ++i) {
        const bool glue = t[i].kind == Tok::Dot || (i > from && t[i - 1].kind == Tok::Dot) ||
                          t[i].kind == Tok::Comma || t[i].kind == Tok::RParen ||
                          (i > from && t[i - 1].kind == Tok::LParen) ||
                          (t[i].kind == Tok::LParen && i > from && t[i - 1].kind == Tok::Word && !isKeyword(t[i - 1]));
        if (i > from && !glue)
            out += QLatin1Char(' ');
        out += t[i].text;
    }
    return out;
}

// Replaces tokens [from, to] by one atom.
void collapse(std::vector<Tok>& t, qsizetype from, qsizetype to, const QString& text) {
    t.erase(t.begin() + from + 1, t.begin() + to + 1);
    t[from] = {Tok::Atom, text};
}

QString folded(const QString& operand) {
    // A number compared with a text under the collation is compared as its text, as SQLite does.
    const bool literal = operand.startsWith(QLatin1Char('$')) || (!operand.isEmpty() && operand[0].isDigit());
    return QStringLiteral("(vesk_fold(%1%2)) COLLATE \"C\"").arg(operand, literal ? QStringLiteral("::text") : QString());
}

bool isFolded(const Tok& t) { return t.kind == Tok::Atom && t.text.startsWith(QLatin1String("(vesk_fold(")); }

// Folds the operand ending at `end`, unless it already is; returns its (new) index.
qsizetype foldBack(std::vector<Tok>& t, qsizetype end) {
    const qsizetype s = operandStart(t, end);
    if (!(s == end && isFolded(t[s])))
        collapse(t, s, end, folded(join(t, s, end)));
    return s;
}

void foldForward(std::vector<Tok>& t, qsizetype start) {
    if (start >= qsizetype(t.size()))
        return;
    const qsizetype e = operandEnd(t, start);
    // An operand that carries its own COLLATE is folded when that COLLATE is met.
    if (e + 1 < qsizetype(t.size()) && isWord(t[e + 1], "COLLATE"))
        return;
    if (!(e == start && isFolded(t[start])))
        collapse(t, start, e, folded(join(t, start, e)));
}

// A column the statement orders or compares under the collation runs on the folded index; its IS NULL and
// IS NOT NULL tests are written on the folded form too (the same rows: the fold of a null is null), so that
// the index serves them with the order.
void foldNullTests(std::vector<Tok>& t) {
    QStringList collated;
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i)
        if (isWord(t[i], "COLLATE") && (isWord(t[i + 1], "PTBR") || isWord(t[i + 1], "NOCASE"))) {
            const qsizetype s = operandStart(t, i - 1);
            if (s == i - 1 && (t[s].kind == Tok::QuotedId || t[s].kind == Tok::Word))
                collated << t[s].text.toLower();
        }
    if (collated.isEmpty())
        return;
    for (qsizetype i = 1; i + 2 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "IS"))
            continue;
        const qsizetype null = isWord(t[i + 1], "NOT") ? i + 2 : i + 1;
        if (!isWord(t[null], "NULL"))
            continue;
        const Tok& c = t[i - 1];
        if ((c.kind == Tok::QuotedId || c.kind == Tok::Word) && collated.contains(c.text.toLower()) &&
            !(i >= 2 && t[i - 2].kind == Tok::Dot))
            t[i - 1] = {Tok::Atom, folded(c.text)};
    }
}

void rewriteCollate(std::vector<Tok>& t) {
    // SQLite's byte-wise collation is the server's plain comparison of texts (the databases are UTF-8 and
    // compared in code point order only where it matters, through the fold's "C").
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i)
        if (isWord(t[i], "COLLATE") && isWord(t[i + 1], "BINARY"))
            t.erase(t.begin() + i, t.begin() + i + 2);
    foldNullTests(t);
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "COLLATE") || !(isWord(t[i + 1], "PTBR") || isWord(t[i + 1], "NOCASE")))
            continue;
        const qsizetype s = operandStart(t, i - 1);
        const QString text = (s == i - 1 && isFolded(t[s])) ? t[s].text : folded(join(t, s, i - 1));
        t.erase(t.begin() + s + 1, t.begin() + i + 2);
        t[s] = {Tok::Atom, text};
        // The other side of a comparison is compared folded too, as SQLite compares both under the collation.
        qsizetype at = s;
        if (at >= 2 && isComparison(t[at - 1])) {
            at = foldBack(t, at - 2) + 2;
        } else if (at >= 3 && isWord(t[at - 1], "NOT") && isWord(t[at - 2], "IS")) {
            at = foldBack(t, at - 3) + 3;
        } else if (at >= 2 && isWord(t[at - 1], "IS")) {
            at = foldBack(t, at - 2) + 2;
        }
        if (at + 1 < qsizetype(t.size()) && (isComparison(t[at + 1]) || isWord(t[at + 1], "IS"))) {
            qsizetype next = at + 2;
            if (next < qsizetype(t.size()) && isWord(t[at + 1], "IS") && isWord(t[next], "NOT"))
                ++next;
            // A null test stays one: the fold of a null is null, so it asks the folded form, which the index holds.
            if (!(next < qsizetype(t.size()) && isWord(t[next], "NULL")))
                foldForward(t, next);
        }
        i = at;
    }
}

// A name, qualified or not, or an operand already folded: what an index on the folded column can hold (the
// indexes fold plain columns only).
bool indexableOperand(const std::vector<Tok>& t, qsizetype from, qsizetype to) {
    if (from == to && isFolded(t[from]))
        return true;
    for (qsizetype i = from; i <= to; ++i) {
        const bool name = t[i].kind == Tok::Word || t[i].kind == Tok::QuotedId;
        if ((i - from) % 2 == 0 ? !(name && !isKeyword(t[i])) : t[i].kind != Tok::Dot)
            return false;
    }
    return true;
}

// A text written in the statement that opens with a wildcard: nothing before it to range on.
bool opensWithWildcard(const std::vector<Tok>& t, qsizetype from, qsizetype to) {
    return from == to && t[from].kind == Tok::String && t[from].text.size() > 1 &&
           (t[from].text[1] == QLatin1Char('%') || t[from].text[1] == QLatin1Char('_'));
}

void rewriteLike(std::vector<Tok>& t) {
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "LIKE"))
            continue;
        qsizetype left = i - 1;
        if (isWord(t[left], "NOT") && left > 0)
            --left;
        const qsizetype ls = operandStart(t, left);
        const qsizetype shift = left - ls;
        const qsizetype rs = i + 1;
        const qsizetype re = operandEnd(t, rs);
        const QString pattern = join(t, rs, re);
        const bool escaped = re + 1 < qsizetype(t.size()) && isWord(t[re + 1], "ESCAPE");
        if (left == i - 1 && !escaped) {
            // The folded pattern's text before its first wildcard, as a range on the folded column, lets an
            // index on it serve the search even for a bound pattern (its value is known when the plan is
            // made); the LIKE itself still decides. No match lies outside the range, so the result is the
            // LIKE's, nulls included. The LIKE comes first: without an index (a pattern opening with a wildcard)
            // the rows it refuses are then folded once, not three times. The range is written only where an
            // index could serve it (a column, a pattern not written opening with a wildcard): elsewhere it
            // only folded each row the LIKE let through twice more.
            const QString column = (ls == left && isFolded(t[ls])) ? t[ls].text : folded(join(t, ls, left));
            const QString foldedPattern = QStringLiteral("vesk_fold(%1%2)").arg(pattern, pattern.startsWith(QLatin1Char('$')) ? QStringLiteral("::text") : QString());
            const QString prefix = QStringLiteral("substring(%1 from '^[^%_]*')").arg(foldedPattern);
            if (indexableOperand(t, ls, left) && !opensWithWildcard(t, rs, re))
                collapse(t, ls, re, QStringLiteral("(%1 LIKE %3 ESCAPE '' AND %1 >= %2 AND %1 < (%2 || chr(1114111)))")
                                        .arg(column, prefix, foldedPattern));
            else
                collapse(t, ls, re, QStringLiteral("(%1 LIKE %2 ESCAPE '')").arg(column, foldedPattern));
            i = ls;
            continue;
        }
        if (!(ls == left && isFolded(t[ls])))
            collapse(t, ls, left, QStringLiteral("vesk_fold(%1)").arg(join(t, ls, left)));
        i -= shift;
        const qsizetype ps = rs - shift;
        collapse(t, ps, re - shift, QStringLiteral("vesk_fold(%1%2)").arg(pattern, pattern.startsWith(QLatin1Char('$')) ? QStringLiteral("::text") : QString()));
        if (escaped)
            continue;
        t.insert(t.begin() + ps + 1, {Tok::Atom, QStringLiteral("ESCAPE ''")});
    }
}

void rewriteIs(std::vector<Tok>& t) {
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "IS"))
            continue;
        qsizetype r = i + 1;
        const bool negated = isWord(t[r], "NOT");
        if (negated)
            ++r;
        if (r >= qsizetype(t.size()) || isWord(t[r], "NULL") || isWord(t[r], "TRUE") || isWord(t[r], "FALSE") ||
            isWord(t[r], "DISTINCT"))
            continue;
        const qsizetype ls = operandStart(t, i - 1);
        const qsizetype re = operandEnd(t, r);
        const QString a = join(t, ls, i - 1);
        const QString b = join(t, r, re);
        // Written as an equality (or both null) so that an index on the left side still serves it.
        // Never null itself, so that NOT works on it.
        const QString same = QStringLiteral("((%1 = %2 AND %1 IS NOT NULL AND %2 IS NOT NULL) OR (%1 IS NULL AND %2 IS NULL))").arg(a, b);
        collapse(t, ls, re, negated ? QStringLiteral("(NOT %1)").arg(same) : same);
        i = ls;
    }
}

// SQLite's index hints (NOT INDEXED, INDEXED BY name): the server's planner chooses on its own.
void dropIndexHints(std::vector<Tok>& t) {
    for (qsizetype i = 0; i + 1 < qsizetype(t.size()); ++i) {
        if (isWord(t[i], "NOT") && isWord(t[i + 1], "INDEXED"))
            t.erase(t.begin() + i, t.begin() + i + 2);
        else if (isWord(t[i], "INDEXED") && isWord(t[i + 1], "BY") && i + 2 < qsizetype(t.size()))
            t.erase(t.begin() + i, t.begin() + i + 3);
    }
}

void renameFunctions(std::vector<Tok>& t) {
    for (qsizetype i = 0; i + 1 < qsizetype(t.size()); ++i) {
        if (t[i].kind == Tok::Word && t[i + 1].kind == Tok::LParen) {
            if (isWord(t[i], "ifnull"))
                t[i].text = QStringLiteral("coalesce");
            else if (isWord(t[i], "substr"))
                t[i].text = QStringLiteral("vesk_substr");
        }
        if (t[i].kind == Tok::Word && t[i + 1].kind == Tok::LParen && isWord(t[i], "char") && !(i > 0 && isWord(t[i - 1], "AS")))
            t[i].text = QStringLiteral("chr");
        // SQLite's CAST(x AS CHAR(60)) is a text of any length; the server's char(60) would pad it.
        if (isWord(t[i], "AS") && (isWord(t[i + 1], "CHAR") || isWord(t[i + 1], "VARCHAR") || isWord(t[i + 1], "CHARACTER"))) {
            t[i + 1].text = QStringLiteral("text");
            if (i + 2 < qsizetype(t.size()) && t[i + 2].kind == Tok::LParen)
                t.erase(t.begin() + i + 2, t.begin() + matchForward(t, i + 2) + 1);
        }
        if (isWord(t[i], "AS") && isWord(t[i + 1], "REAL"))
            t[i + 1].text = QStringLiteral("double precision");
    }
}

// printf('%05d', x) -> lpad(x::text, 5, '0'): numbers padded with zeros (the one form statements use).
void rewritePrintf(std::vector<Tok>& t) {
    static const QRegularExpression padded(QStringLiteral("^'%0(\\d+)d'$"));
    for (qsizetype i = 0; i + 4 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "printf") || t[i + 1].kind != Tok::LParen || t[i + 2].kind != Tok::String || t[i + 3].kind != Tok::Comma)
            continue;
        const QRegularExpressionMatch m = padded.match(t[i + 2].text);
        if (!m.hasMatch())
            continue;
        const qsizetype close = matchForward(t, i + 1);
        collapse(t, i, close, QStringLiteral("lpad((%1)::text, %2, '0')").arg(join(t, i + 4, close - 1), m.captured(1)));
    }
}

// strftime('%m', x) -> to_char(x, 'MM'): the parts of a date or time the statements take apart.
void rewriteStrftime(std::vector<Tok>& t) {
    for (qsizetype i = 0; i + 4 < qsizetype(t.size()); ++i) {
        if (!isWord(t[i], "strftime") || t[i + 1].kind != Tok::LParen || t[i + 2].kind != Tok::String ||
            t[i + 3].kind != Tok::Comma)
            continue;
        const qsizetype close = matchForward(t, i + 1);
        QString fmt = t[i + 2].text;
        static const char* map[][2] = {{"%Y", "YYYY"}, {"%m", "MM"}, {"%d", "DD"}, {"%H", "HH24"}, {"%M", "MI"},
                                       {"%S", "SS"}, {"%j", "DDD"}, {"%w", "D"}};
        for (const auto& m : map)
            fmt.replace(QLatin1String(m[0]), QLatin1String(m[1]));
        const QString arg = join(t, i + 4, close - 1);
        collapse(t, i, close, QStringLiteral("to_char((%1)::timestamp, %2)").arg(arg, fmt));
    }
}

// PostgreSQL 15 wants a name for every subquery in FROM; SQLite does not.
void nameSubqueries(std::vector<Tok>& t) {
    static const char* clauses[] = {"WHERE", "GROUP", "ORDER", "LIMIT", "JOIN", "LEFT", "INNER", "CROSS", "ON",
                                    "UNION", "HAVING", "OFFSET", "EXCEPT", "INTERSECT", "WINDOW"};
    int n = 0;
    for (qsizetype i = 1; i + 1 < qsizetype(t.size()); ++i) {
        if (t[i].kind != Tok::LParen || !(isWord(t[i - 1], "FROM") || isWord(t[i - 1], "JOIN")) || !isWord(t[i + 1], "SELECT"))
            continue;
        const qsizetype close = matchForward(t, i);
        bool named = close + 1 < qsizetype(t.size()) && (t[close + 1].kind == Tok::Word || t[close + 1].kind == Tok::QuotedId);
        if (named && t[close + 1].kind == Tok::Word)
            for (const char* c : clauses)
                named = named && !isWord(t[close + 1], c);
        if (!named)
            t.insert(t.begin() + close + 1, {Tok::Word, QStringLiteral("AS _sub%1").arg(++n)});
    }
}

// SQLite puts nulls before every value; PostgreSQL after. Every ORDER BY item and every index column says
// where its nulls go, so that an order still runs on its index.
void orderNullsFirst(std::vector<Tok>& t, qsizetype from) {
    int depth = 0;
    qsizetype itemStart = from;
    const auto finish = [&](qsizetype end) {  // the item is [itemStart, end)
        if (end <= itemStart)
            return qsizetype(0);
        for (qsizetype k = itemStart; k < end; ++k)
            if (isWord(t[k], "NULLS"))
                return qsizetype(0);
        const bool desc = isWord(t[end - 1], "DESC");
        t.insert(t.begin() + end, {Tok::Word, desc ? QStringLiteral("NULLS LAST") : QStringLiteral("NULLS FIRST")});
        return qsizetype(1);
    };
    for (qsizetype i = from; i <= qsizetype(t.size()); ++i) {
        if (i == qsizetype(t.size())) {
            finish(i);
            return;
        }
        const Tok& k = t[i];
        if (k.kind == Tok::LParen) {
            ++depth;
        } else if (k.kind == Tok::RParen) {
            if (--depth < 0) {
                finish(i);
                return;
            }
        } else if (depth == 0 && k.kind == Tok::Comma) {
            i += finish(i);
            itemStart = i + 1;
        } else if (depth == 0 && (isWord(k, "LIMIT") || isWord(k, "OFFSET") || isWord(k, "UNION") ||
                                  isWord(k, "EXCEPT") || isWord(k, "INTERSECT") || isWord(k, "ROWS") ||
                                  isWord(k, "RANGE") || isWord(k, "GROUPS"))) {
            finish(i);
            return;
        }
    }
}

void rewriteNullOrder(std::vector<Tok>& t) {
    for (qsizetype i = 0; i + 1 < qsizetype(t.size()); ++i)
        if (isWord(t[i], "ORDER") && isWord(t[i + 1], "BY"))
            orderNullsFirst(t, i + 2);
    if (t.size() > 3 && isWord(t[0], "CREATE") && (isWord(t[1], "INDEX") || isWord(t[2], "INDEX")))
        for (qsizetype i = 0; i + 2 < qsizetype(t.size()); ++i)
            if (isWord(t[i], "ON") && t[i + 2].kind == Tok::LParen) {
                orderNullsFirst(t, i + 3);
                break;
            }
}

QString unquote(const Tok& t) {
    if (t.kind == Tok::QuotedId)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.text.toLower();
}

// A statement writes when it starts with a write, or when a WITH statement's main part or one of its common
// table expressions is one: such a statement must be journalled and count its rows like any other write.
bool writesRows(const std::vector<Tok>& t) {
    const auto verb = [](const Tok& k) { return isWord(k, "INSERT") || isWord(k, "UPDATE") || isWord(k, "DELETE"); };
    if (verb(t[0]))
        return true;
    if (!isWord(t[0], "WITH"))
        return false;
    for (qsizetype i = 1; i < qsizetype(t.size()); ++i)
        if (verb(t[i]) && !isWord(t[i - 1], "FOR"))  // SELECT ... FOR UPDATE only locks
            return true;
    return false;
}

}  // namespace

PgStatement translateToPostgres(const QString& sqliteSql, const PgKeyColumns& keyColumns) {
    PgStatement st;
    std::vector<Tok> t = tokenize(sqliteSql, st.parameters);
    if (t.empty())
        return st;
    st.writes = writesRows(t);
    QString conflict;
    if (isWord(t[0], "INSERT")) {
        qsizetype into = 1;
        if (t.size() > 3 && isWord(t[1], "OR")) {
            const bool replace = isWord(t[2], "REPLACE");
            t.erase(t.begin() + 1, t.begin() + 3);
            if (t.size() > 2 && isWord(t[1], "INTO")) {
                const QString table = unquote(t[2]);
                QStringList cols;
                if (t.size() > 3 && t[3].kind == Tok::LParen)
                    for (qsizetype i = 4; i < qsizetype(t.size()) && t[i].kind != Tok::RParen; ++i)
                        if (t[i].kind != Tok::Comma)
                            cols << unquote(t[i]);
                conflict = QStringLiteral(" ON CONFLICT DO NOTHING");
                const QStringList key = replace && keyColumns ? keyColumns(table) : QStringList();
                if (!key.isEmpty()) {
                    QStringList sets;
                    for (const QString& c : cols)
                        if (!key.contains(c, Qt::CaseInsensitive))
                            sets << QStringLiteral("\"%1\"=EXCLUDED.\"%1\"").arg(c);
                    QStringList quotedKey;
                    for (const QString& k : key)
                        quotedKey << QLatin1Char('"') + k + QLatin1Char('"');
                    conflict = QStringLiteral(" ON CONFLICT (%1) DO %2")
                                   .arg(quotedKey.join(QLatin1Char(',')),
                                        sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QLatin1Char(',')));
                }
            }
        }
        if (qsizetype(t.size()) > into + 1 && isWord(t[into], "INTO"))
            st.insertTable = unquote(t[into + 1]);
    }
    dropIndexHints(t);
    renameFunctions(t);
    rewriteStrftime(t);
    rewritePrintf(t);
    nameSubqueries(t);
    rewriteCollate(t);
    rewriteLike(t);
    rewriteIs(t);
    rewriteNullOrder(t);
    st.sql = join(t, 0, qsizetype(t.size()) - 1) + conflict;
    return st;
}

}  // namespace db
