/*
 * Turns a dataset filter text into a tree of Nodes once, then either renders that tree as an SQL
 * WHERE fragment with ? parameters or evaluates it against one row in three-valued logic. The
 * Lexer walks the text on demand and the Parser pulls one token at a time, building the tree by
 * precedence: or lowest, then and, then not, then a single comparison, like or is-null test. The
 * SQL and the in-memory paths share literalFor, swapOp and cmpHolds, so a literal is typed by the
 * field it meets and blank counts as null in both. Field names are resolved only through the
 * caller's lookup, and an unknown name throws EngineError.
 */
#include "platform/db/FilterExpr.h"

#include "platform/db/Collation.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

// End is also the kind of a default-built Token, which next() returns once the text is used up.
enum class FilterTok { End, Name, Str, Num, Op, LParen, RParen, And, Or, Not, Is, Null, Like };

struct Token {
    FilterTok kind = FilterTok::End;
    QString text;
};

// Keeps a reference to the text and a cursor into it, so the string must outlive the lexer. In
// parse() that string is the caller's argument, which lives for the whole call.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    Token next() {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        if (i_ >= s_.size())
            return {};
        const QChar c = s_[i_];
        if (c == QLatin1Char('(')) { ++i_; return {FilterTok::LParen, QStringLiteral("(")}; }
        if (c == QLatin1Char(')')) { ++i_; return {FilterTok::RParen, QStringLiteral(")")}; }
        // Quoted text doubles a quote to escape it: 'it''s' gives it's. Reaching the end first
        // throws.
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i_;
            for (;;) {
                if (i_ >= s_.size())
                    fail(QStringLiteral("unterminated text"));
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                v += s_[i_++];
            }
            return {FilterTok::Str, v};
        }
        // A name in [..] or ".." runs to the first closing character with no escape, so it may
        // hold spaces or keywords.
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int end = s_.indexOf(close, i_ + 1);
            if (end < 0)
                fail(QStringLiteral("unterminated field name"));
            Token t{FilterTok::Name, s_.mid(i_ + 1, end - i_ - 1)};
            i_ = end + 1;
            return t;
        }
        // Two-character operators come before one-character ones so that "<=" is not read as "<"
        // followed by "=". "!=" is returned as "<>", so later code only meets six operators.
        static const QString ops[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                      QStringLiteral("!="), QStringLiteral("="),  QStringLiteral("<"),
                                      QStringLiteral(">")};
        for (const QString& op : ops)
            if (s_.mid(i_, op.size()) == op) {
                i_ += op.size();
                return {FilterTok::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op};
            }
        // A '-' or '.' starts a number only when a digit follows, so "-x" falls through to the
        // error below. The body takes digits, dots and commas alike: "1.234,5" is one token, and
        // its reading is left to toFieldForm.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            const int start = i_++;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.') || s_[i_] == QLatin1Char(',')))
                ++i_;
            return {FilterTok::Num, s_.mid(start, i_ - start)};
        }
        // Keywords match in any case; the token keeps the spelling as written, so error messages
        // show the user's text. Any other word is a field name.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = i_;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_')))
                ++i_;
            const QString w = s_.mid(start, i_ - start);
            const QString u = w.toLower();
            if (u == QLatin1String("and")) return {FilterTok::And, w};
            if (u == QLatin1String("or")) return {FilterTok::Or, w};
            if (u == QLatin1String("not")) return {FilterTok::Not, w};
            if (u == QLatin1String("is")) return {FilterTok::Is, w};
            if (u == QLatin1String("null")) return {FilterTok::Null, w};
            if (u == QLatin1String("like")) return {FilterTok::Like, w};
            return {FilterTok::Name, w};
        }
        // fail() is [[noreturn]], so no return value is needed after it.
        fail(QStringLiteral("unexpected '%1'").arg(c));
    }

    [[noreturn]] void fail(const QString& why) const {
        throw EngineError(QStringLiteral("Filter expression incorrectly formatted: %1 in \"%2\"").arg(why, s_));
    }

private:
    const QString& s_;
    int i_ = 0;
};

// SQL-style truth: Unknown comes from comparing with a blank value and is never counted as a
// match.
enum class Tri { False, True, Unknown };

Tri triNot(Tri t) { return t == Tri::Unknown ? t : (t == Tri::True ? Tri::False : Tri::True); }

}  // namespace

// And, Or, Compare and Like nodes have two kids, Not and IsNull one, and Field, Literal and Null
// none. negated is used only by IsNull and Like.
struct FilterExpr::Node {
    enum Kind { Or, And, Not, Compare, IsNull, Like, Field, Literal, Null } kind;
    QString text;  // operator, field name or literal
    bool negated = false;
    bool quoted = false;  // literal was a 'text'
    std::vector<std::unique_ptr<Node>> kids;

    explicit Node(Kind k, QString t = {}) : kind(k), text(std::move(t)) {}
};

namespace {

using Node = FilterExpr::Node;
using NodePtr = std::unique_ptr<Node>;

// One token of lookahead sits in tok_, and the constructor reads the first one. Every rule starts
// by inspecting tok_ and calls advance() once it has consumed it.
class Parser {
public:
    explicit Parser(const QString& s) : lex_(s) { advance(); }

    // The whole text must be used up: "a = 1 )" parses the comparison, then fails on the stray
    // ')'.
    NodePtr parse() {
        NodePtr n = orExpr();
        if (tok_.kind != FilterTok::End)
            lex_.fail(QStringLiteral("unexpected '%1'").arg(tok_.text));
        return n;
    }

private:
    void advance() { tok_ = lex_.next(); }

    // Builds a left-leaning chain: "a=1 or b=2 or c=3" becomes Or(Or(a=1, b=2), c=3).
    NodePtr orExpr() {
        NodePtr left = andExpr();
        while (tok_.kind == FilterTok::Or) {
            advance();
            auto n = std::make_unique<Node>(Node::Or);
            n->kids.push_back(std::move(left));
            n->kids.push_back(andExpr());
            left = std::move(n);
        }
        return left;
    }
    NodePtr andExpr() {
        NodePtr left = notExpr();
        while (tok_.kind == FilterTok::And) {
            advance();
            auto n = std::make_unique<Node>(Node::And);
            n->kids.push_back(std::move(left));
            n->kids.push_back(notExpr());
            left = std::move(n);
        }
        return left;
    }
    // not binds tighter than and but looser than a comparison: "not a = 1 and b = 2" becomes
    // And(Not(a=1), b=2).
    NodePtr notExpr() {
        if (tok_.kind == FilterTok::Not) {
            advance();
            auto n = std::make_unique<Node>(Node::Not);
            n->kids.push_back(notExpr());
            return n;
        }
        return primary();
    }
    // Outside parentheses an operand must be followed by is, like or an operator. A bare field
    // such as "Ativo" fails with "comparison expected".
    NodePtr primary() {
        if (tok_.kind == FilterTok::LParen) {
            advance();
            NodePtr n = orExpr();
            if (tok_.kind != FilterTok::RParen)
                lex_.fail(QStringLiteral("missing ')'"));
            advance();
            return n;
        }
        NodePtr left = operand();
        if (tok_.kind == FilterTok::Is) {
            advance();
            auto n = std::make_unique<Node>(Node::IsNull);
            if (tok_.kind == FilterTok::Not) {
                n->negated = true;
                advance();
            }
            if (tok_.kind != FilterTok::Null)
                lex_.fail(QStringLiteral("'null' expected"));
            advance();
            n->kids.push_back(std::move(left));
            return n;
        }
        bool negated = false;
        // After an operand, not is accepted only as the start of "not like".
        if (tok_.kind == FilterTok::Not) {
            negated = true;
            advance();
            if (tok_.kind != FilterTok::Like)
                lex_.fail(QStringLiteral("'like' expected"));
        }
        if (tok_.kind == FilterTok::Like) {
            advance();
            auto n = std::make_unique<Node>(Node::Like);
            n->negated = negated;
            n->kids.push_back(std::move(left));
            n->kids.push_back(operand());
            return n;
        }
        if (tok_.kind != FilterTok::Op)
            lex_.fail(QStringLiteral("comparison expected"));
        auto n = std::make_unique<Node>(Node::Compare, tok_.text);
        advance();
        n->kids.push_back(std::move(left));
        n->kids.push_back(operand());
        return n;
    }
    NodePtr operand() {
        NodePtr n;
        switch (tok_.kind) {
        case FilterTok::Name: n = std::make_unique<Node>(Node::Field, tok_.text); break;
        case FilterTok::Str: n = std::make_unique<Node>(Node::Literal, tok_.text); n->quoted = true; break;
        case FilterTok::Num: n = std::make_unique<Node>(Node::Literal, tok_.text); break;
        // null is also a plain operand, so "a = null" parses as a comparison and ends up never
        // true.
        case FilterTok::Null: n = std::make_unique<Node>(Node::Null); break;
        default: lex_.fail(QStringLiteral("field or value expected"));
        }
        advance();
        return n;
    }

    Lexer lex_;
    Token tok_;
};

const FieldDef& fieldOrThrow(const FilterExpr::FieldLookup& fieldOf, const QString& name) {
    const FieldDef* f = fieldOf(name);
    if (!f)
        throw EngineError(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

// Embedded double quotes are doubled: my"f becomes "my""f".
QString quoteName(const QString& n) { return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }

// Used when the literal stands on the left: "5 < Qtd" is handled as "Qtd > 5". = and <> stay
// unchanged.
QString swapOp(const QString& op) {
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
}

// A literal in the type of the field it is compared with.
QVariant literalFor(const Node& lit, const FieldDef* field) {
    if (lit.kind == Node::Null)
        return {};
    // With no field to take a type from, quoted text stays text (an empty one is null) and
    // anything else is read as a Float.
    if (!field) {
        if (lit.quoted)
            return lit.text.isEmpty() ? QVariant() : QVariant(lit.text);
        return toFieldForm(lit.text, FieldType::Float);
    }
    // A Memo literal is read as Text.
    const FieldType t = field->type == FieldType::Memo ? FieldType::Text : field->type;
    // The width of a text field does not cut a literal: 'ABCD' must not equal a 3-character value.
    return toFieldForm(lit.text, t, 0);
}

// c is a three-way comparison result. Any operator not listed falls to >=, which the lexer limits
// to the one remaining case.
bool cmpHolds(const QString& op, int c) {
    if (op == QLatin1String("=")) return c == 0;
    if (op == QLatin1String("<>")) return c != 0;
    if (op == QLatin1String("<")) return c < 0;
    if (op == QLatin1String(">")) return c > 0;
    if (op == QLatin1String("<=")) return c <= 0;
    return c >= 0;
}

void checkNode(const Node& n, const FilterExpr::FieldLookup& fieldOf) {
    if (n.kind == Node::Field)
        fieldOrThrow(fieldOf, n.text);
    for (const auto& k : n.kids)
        checkNode(*k, fieldOf);
}

// Parameters are appended in the same order as the ? placeholders they fill, so the walk order
// must match the text order.
QString sqlOf(const Node& n, const FilterExpr::FieldLookup& fieldOf, QVariantList& params) {
    switch (n.kind) {
    case Node::Or:
    case Node::And: {
        // Left first: the parameters must follow the placeholders' order.
        const QString left = sqlOf(*n.kids[0], fieldOf, params);
        const QString right = sqlOf(*n.kids[1], fieldOf, params);
        return QLatin1Char('(') + left + (n.kind == Node::Or ? QLatin1String(" OR ") : QLatin1String(" AND ")) + right
               + QLatin1Char(')');
    }
    case Node::Not:
        return QLatin1String("NOT (") + sqlOf(*n.kids[0], fieldOf, params) + QLatin1Char(')');
    // With no field, the test is settled here and emitted as a constant: "'' is null" gives "1",
    // and "'' is not null" gives "0".
    case Node::IsNull: {
        const Node& a = *n.kids[0];
        if (a.kind != Node::Field) {
            const bool null = a.kind == Node::Null || (a.kind == Node::Literal && a.text.isEmpty());
            return (null != n.negated) ? QStringLiteral("1") : QStringLiteral("0");
        }
        fieldOrThrow(fieldOf, a.text);
        return quoteName(a.text) + (n.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
    }
    case Node::Like: {
        const Node& a = *n.kids[0];
        const Node& b = *n.kids[1];
        if (a.kind != Node::Field || b.kind == Node::Field)
            throw EngineError(QStringLiteral("Filter expression incorrectly formatted: like needs a field and a text"));
        fieldOrThrow(fieldOf, a.text);
        // The pattern goes into the parameter exactly as written, without conversion to the
        // field's type.
        params << b.text;
        return QLatin1Char('(') + quoteName(a.text) + (n.negated ? QLatin1String(" NOT LIKE ?)") : QLatin1String(" LIKE ?)"));
    }
    case Node::Compare: {
        const Node* a = n.kids[0].get();
        const Node* b = n.kids[1].get();
        QString op = n.text;
        // After this swap, a literal can stand on the left only when both sides are literals.
        if (a->kind != Node::Field && b->kind == Node::Field) {
            std::swap(a, b);
            op = swapOp(op);
        }
        // Two literals are compared here and emitted as a constant. Any blank side gives "0",
        // matching evalNode's Unknown.
        if (a->kind != Node::Field) {
            const int c = compareValues(literalFor(*a, nullptr), literalFor(*b, nullptr));
            const bool anyNull = isBlank(literalFor(*a, nullptr)) || isBlank(literalFor(*b, nullptr));
            return !anyNull && cmpHolds(op, c) ? QStringLiteral("1") : QStringLiteral("0");
        }
        const FieldDef& fa = fieldOrThrow(fieldOf, a->text);
        if (b->kind == Node::Field) {
            fieldOrThrow(fieldOf, b->text);
            return QLatin1Char('(') + quoteName(a->text) + QLatin1Char(' ') + op + QLatin1Char(' ') + quoteName(b->text) + QLatin1Char(')');
        }
        // The literal is first taken to the field's type, then turned into its storage form, so
        // the bound value matches what the column holds.
        const QVariant v = literalFor(*b, &fa);
        if (isBlank(v)) {
            // Blank is null: "= ''" finds the empty fields, "<> ''" the filled ones.
            if (op == QLatin1String("="))
                return quoteName(a->text) + QLatin1String(" IS NULL");
            if (op == QLatin1String("<>"))
                return quoteName(a->text) + QLatin1String(" IS NOT NULL");
            // Ordering against blank (for example "< ''") is never true.
            return QStringLiteral("0");
        }
        params << toStorage(v, fa);
        return QLatin1Char('(') + quoteName(a->text) + QLatin1Char(' ') + op + QLatin1String(" ?)");
    }
    default:
        throw EngineError(QStringLiteral("Filter expression incorrectly formatted: a comparison is needed"));
    }
}

// Mirrors sqlOf for one row with values from valueOf. Or stops at True and And stops at False;
// otherwise Unknown spreads, so Or(Unknown, False) is Unknown.
Tri evalNode(const Node& n, const FilterExpr::FieldLookup& fieldOf, const FilterExpr::ValueOf& valueOf) {
    switch (n.kind) {
    case Node::Or: {
        const Tri a = evalNode(*n.kids[0], fieldOf, valueOf);
        if (a == Tri::True)
            return a;
        const Tri b = evalNode(*n.kids[1], fieldOf, valueOf);
        if (b == Tri::True)
            return b;
        return (a == Tri::Unknown || b == Tri::Unknown) ? Tri::Unknown : Tri::False;
    }
    case Node::And: {
        const Tri a = evalNode(*n.kids[0], fieldOf, valueOf);
        if (a == Tri::False)
            return a;
        const Tri b = evalNode(*n.kids[1], fieldOf, valueOf);
        if (b == Tri::False)
            return b;
        return (a == Tri::Unknown || b == Tri::Unknown) ? Tri::Unknown : Tri::True;
    }
    case Node::Not:
        return triNot(evalNode(*n.kids[0], fieldOf, valueOf));
    case Node::IsNull: {
        const Node& a = *n.kids[0];
        // A null operand keeps null true, so "null is null" holds.
        bool null = true;
        if (a.kind == Node::Field)
            null = isBlank(valueOf(fieldOrThrow(fieldOf, a.text).name));
        else if (a.kind == Node::Literal)
            null = a.text.isEmpty();
        return (null != n.negated) ? Tri::True : Tri::False;
    }
    case Node::Like: {
        const QVariant v = valueOf(fieldOrThrow(fieldOf, n.kids[0]->text).name);
        // A blank field gives Unknown, so neither like nor not like holds for it.
        if (isBlank(v))
            return Tri::Unknown;
        const bool m = likePtBr(n.kids[1]->text, v.toString());
        return (m != n.negated) ? Tri::True : Tri::False;
    }
    case Node::Compare: {
        const Node* a = n.kids[0].get();
        const Node* b = n.kids[1].get();
        QString op = n.text;
        if (a->kind != Node::Field && b->kind == Node::Field) {
            std::swap(a, b);
            op = swapOp(op);
        }
        const FieldDef* fa = a->kind == Node::Field ? &fieldOrThrow(fieldOf, a->text) : nullptr;
        const QVariant va = fa ? valueOf(fa->name) : literalFor(*a, nullptr);
        QVariant vb;
        if (b->kind == Node::Field)
            vb = valueOf(fieldOrThrow(fieldOf, b->text).name);
        else
            vb = literalFor(*b, fa);
        // A blank literal against a field settles = and <> directly, as the IS NULL / IS NOT NULL
        // of toSql does: "Obs = ''" is True for a blank Obs.
        if (isBlank(vb) && fa && b->kind != Node::Field) {
            if (op == QLatin1String("="))
                return isBlank(va) ? Tri::True : Tri::False;
            if (op == QLatin1String("<>"))
                return isBlank(va) ? Tri::False : Tri::True;
        }
        // Every other comparison involving a blank is Unknown, including field against field.
        if (isBlank(va) || isBlank(vb))
            return Tri::Unknown;
        return cmpHolds(op, compareValues(va, vb)) ? Tri::True : Tri::False;
    }
    default:
        return Tri::Unknown;
    }
}

}  // namespace

FilterExpr::~FilterExpr() = default;

// The constructor is private, which rules out make_shared. Callers get a shared const tree that is
// never changed after parsing.
std::shared_ptr<const FilterExpr> FilterExpr::parse(const QString& text) {
    std::shared_ptr<FilterExpr> e(new FilterExpr);
    e->text_ = text;
    e->root_ = Parser(text).parse();
    return e;
}

// Appends to params without clearing it, so values already in the list come before this
// fragment's.
QString FilterExpr::toSql(const FieldLookup& fieldOf, QVariantList& params) const {
    return sqlOf(*root_, fieldOf, params);
}

void FilterExpr::check(const FieldLookup& fieldOf) const { checkNode(*root_, fieldOf); }

// Only True counts; Unknown is left out, like a WHERE clause that yields NULL.
bool FilterExpr::matches(const FieldLookup& fieldOf, const ValueOf& valueOf) const {
    return evalNode(*root_, fieldOf, valueOf) == Tri::True;
}

}  // namespace db
