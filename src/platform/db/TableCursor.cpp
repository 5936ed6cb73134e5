#include "platform/db/TableCursor.h"

#include <algorithm>
#include <climits>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/Schema.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

// Built in one piece: every cursor quotes each of its table's columns (a browse opens one per Open).
QString quotedName(const QString& name) {
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        out += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        out += name;
    out += QLatin1Char('"');
    return out;
}

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

// Above every folded character: "prefix" + this bounds the texts that begin with the prefix.
const QChar TopChar(0xFFFF);

}  // namespace

TableCursor::TableCursor(Connection& connection, const TableDef& def, const CursorSpec& spec)
    : connection_(connection), db_(connection.database()), def_(def), table_(quotedName(def.name())),
      uniqueOrder_(spec.uniqueOrder) {
    QStringList cols{QStringLiteral("rowid")};
    for (const FieldDef& f : def_.fields())
        cols << quotedName(f.name);
    select_ = QStringLiteral("SELECT ") + cols.join(QLatin1Char(','));

    for (const OrderField& o : spec.order) {
        const int c = column(o.name);
        if (c < 0)
            throw EngineError(QStringLiteral("Field '%1' not found").arg(o.name));
        const bool folded = o.caseInsensitive && isTextType(def_.fields()[c].type);
        keys_.push_back(Key{c, quotedName(def_.fields()[c].name) + (folded ? QStringLiteral(" COLLATE PTBR") : QString()),
                            o.descending});
    }

    orderAsc_ = makeOrderBy(false);
    orderDesc_ = makeOrderBy(true);

    QStringList where;
    QVariantList params;
    for (int i = 0; i < spec.linkFields.size(); ++i) {
        const int c = column(spec.linkFields[i]);
        if (c < 0)
            throw EngineError(QStringLiteral("Field '%1' not found").arg(spec.linkFields[i]));
        const FieldDef& f = def_.fields()[c];
        const QVariant v = stored(c, toFieldForm(spec.linkValues.value(i), f.type));
        if (isBlank(v)) {
            where << quotedName(f.name) + QStringLiteral(" IS NULL");
        } else {
            where << quotedName(f.name) + QStringLiteral(" = ?");
            params << v;
        }
    }
    if (spec.ranged && !keys_.empty()) {
        QVariantList start, end;
        for (int i = 0; i < spec.rangeStart.size() && i < int(keys_.size()); ++i)
            start << stored(keys_[i].column, toFieldForm(spec.rangeStart[i], def_.fields()[keys_[i].column].type));
        for (int i = 0; i < spec.rangeEnd.size() && i < int(keys_.size()); ++i)
            end << stored(keys_[i].column, toFieldForm(spec.rangeEnd[i], def_.fields()[keys_[i].column].type));
        // The usual range is one key prefix (start = end): plain equalities, which the index serves.
        int common = 0;
        while (common < start.size() && common < end.size() && compareValues(start[common], end[common]) == 0
               && isBlank(start[common]) == isBlank(end[common]))
            ++common;
        const Cond eq = eqPrefix(start, common);
        if (!eq.sql.isEmpty()) {
            where << eq.sql;
            params << eq.params;
        }
        fixedKeys_ = common;
        if (common < start.size())
            where << lexicalBound(start, true, params);
        if (common < end.size())
            where << lexicalBound(end, false, params);
    }
    // Order fields every row of the range or link shares (the range's common prefix, linked fields in front).
    while (fixedKeys_ < int(keys_.size())
           && spec.linkFields.contains(def_.fields()[keys_[fixedKeys_].column].name, Qt::CaseInsensitive))
        ++fixedKeys_;
    unfiltered_ = Cond{where.join(QLatin1String(" AND ")), params};
    if (spec.filter) {
        filtered_ = true;
        const auto fieldOf = [this](const QString& n) { return def_.field(n); };
        where << spec.filter->toSql(fieldOf, params);
    }
    base_.sql = where.join(QLatin1String(" AND "));
    base_.params = params;
}

TableCursor::~TableCursor() = default;

QVariant TableCursor::stored(int column, const QVariant& fieldValue) const {
    if (isBlank(fieldValue))
        return {};
    return toStorage(fieldValue, def_.fields()[column]);
}

const QString& TableCursor::orderBy(bool reversed) const { return reversed ? orderDesc_ : orderAsc_; }

QString TableCursor::makeOrderBy(bool reversed) const {
    QStringList parts;
    for (const Key& k : keys_)
        parts << k.expr + ((k.descending != reversed) ? QStringLiteral(" DESC") : QString());
    parts << (reversed ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return parts.join(QLatin1Char(','));
}

TableCursor::Cond TableCursor::eqPrefix(const QVariantList& key, int count) const {
    Cond c;
    QStringList terms;
    for (int i = 0; i < count && i < int(keys_.size()); ++i) {
        const QVariant& v = key.value(i);
        if (isBlank(v)) {
            terms << keys_[i].expr + QStringLiteral(" IS NULL");
        } else {
            terms << keys_[i].expr + QStringLiteral(" = ?");
            c.params << v;
        }
    }
    c.sql = terms.join(QLatin1String(" AND "));
    return c;
}

// Conditions on order field i selecting the rows past (after) or before value v in the order, nearest
// first; `inclusive` adds the rows equal to v. An empty condition stands for "every row".
QList<TableCursor::Cond> TableCursor::beyond(int i, const QVariant& v, bool after, bool inclusive) const {
    const Key& k = keys_[i];
    // Null tests name the key as the order does (folded for a case-insensitive text: the fold of a null is
    // null), so that the order's index serves them too; on the raw column a server reads every row of the
    // range from the table to find none.
    const QString& name = k.expr;
    const bool upward = after != k.descending;  // towards larger values
    if (isBlank(v)) {
        // Nulls are the smallest values.
        if (upward)
            return {inclusive ? Cond{} : Cond{name + QStringLiteral(" IS NOT NULL"), {}}};
        if (inclusive)
            return {Cond{name + QStringLiteral(" IS NULL"), {}}};
        return {};
    }
    if (upward)
        return {Cond{k.expr + (inclusive ? QStringLiteral(" >= ?") : QStringLiteral(" > ?")), {v}}};
    return {Cond{k.expr + (inclusive ? QStringLiteral(" <= ?") : QStringLiteral(" < ?")), {v}},
            Cond{name + QStringLiteral(" IS NULL"), {}}};
}

TableCursor::Cond TableCursor::combine(const Cond& a, const Cond& b) const {
    if (a.sql.isEmpty())
        return b;
    if (b.sql.isEmpty())
        return a;
    return Cond{a.sql + QStringLiteral(" AND ") + b.sql, a.params + b.params};
}

QVariantList TableCursor::storedKey(const Row& row) const {
    QVariantList key;
    for (const Key& k : keys_)
        key << stored(k.column, row.values.value(k.column));
    return key;
}

QList<TableCursor::Cond> TableCursor::afterSteps(const Row& from, bool after) const {
    const QVariantList key = storedKey(from);
    const int n = int(keys_.size());
    QList<Cond> steps;
    // On a unique key no other row shares all the values: that step would always come back empty.
    if (!uniqueOrder_ || n == 0)
        steps << combine(eqPrefix(key, n), Cond{after ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"), {from.id}});
    // Every step is read under the range and link: past their fixed fields there is no row to ask for.
    for (int i = n - 1; i >= fixedKeys_; --i)
        for (const Cond& alt : beyond(i, key[i], after, false))
            steps << combine(eqPrefix(key, i), alt);
    return steps;
}

QString TableCursor::lexicalBound(const QVariantList& values, bool lower, QVariantList& params) const {
    QStringList terms;
    const int m = int(values.size());
    const Cond all = eqPrefix(values, m);
    terms << (all.sql.isEmpty() ? QStringLiteral("1") : all.sql);
    params << all.params;
    for (int i = 0; i < m; ++i)
        for (const Cond& alt : beyond(i, values[i], lower, false)) {
            const Cond c = combine(eqPrefix(values, i), alt);
            terms << QLatin1Char('(') + c.sql + QLatin1Char(')');
            params << c.params;
        }
    return QLatin1Char('(') + terms.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

PageRows TableCursor::fetch(const Cond& cond, bool reversed, int limit, int offset, bool notIndexed,
                            Convert convert) const {
    const Cond where = combine(base_, cond);
    const bool checking = passwordPending_;
    QString sql = select_ + (checking ? QLatin1Char(',') + Database::tablePasswordSql() : QString())
                  + QStringLiteral(" FROM ") + table_ + (notIndexed ? QStringLiteral(" NOT INDEXED") : QString());
    if (!where.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + orderBy(reversed) + QStringLiteral(" LIMIT ") + QString::number(limit);
    if (offset > 0)
        sql += QStringLiteral(" OFFSET ") + QString::number(offset);
    if (!checking)
        return readRows(sql, where.params, limit, nullptr, convert);
    // The password's parameter comes first: its subquery stands before the WHERE clause.
    QVariant stored;
    PageRows rows =
        readRows(sql, QVariantList{Database::tablePasswordKey(def_.name())} + where.params, limit, &stored, convert);
    if (rows.empty())
        db_.checkTablePassword(def_.name());  // no row carried the answer
    else
        db_.verifyTablePassword(def_.name(), stored);
    passwordPending_ = false;
    return rows;
}

PageRows TableCursor::readRows(const QString& sql, const QVariantList& params, int reserve, QVariant* lastColumn,
                               Convert convert) const {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // Locates on ever new field lists could pile statements up: start over past a generous bound.
        if (statements_.size() >= 64)
            statements_.clear();
        std::unique_ptr<RowReader> fresh = db_.read(sql, params, Reading::Page);
        auto* page = dynamic_cast<PageReader*>(fresh.get());
        if (!page)
            throw EngineError(QStringLiteral("O motor de banco de dados não lê páginas de tabela."));
        fresh.release();
        it = statements_.emplace(sql, std::shared_ptr<PageReader>(page)).first;
    } else {
        it->second->run(params);
    }
    PageReader& reader = *it->second;
    // Every read ends its run, also on a failure: a kept statement must not hold its snapshot.
    struct Finish {
        PageReader& r;
        ~Finish() { r.finish(); }
    } finish{reader};
    const QList<FieldDef>& f = def_.fields();
    PageRows rows(it->second, &f, reserve, convert);
    while (reader.next()) {
        if (lastColumn && rows.empty())
            *lastColumn = reader.value(int(f.size()) + 1);
        rows.read(reader.integer(0), 1);
    }
    return rows;
}

PageRows TableCursor::fetchSteps(const QList<Cond>& steps, bool reversed, int limit, Convert convert) const {
    PageRows rows;
    for (const Cond& s : steps) {
        if (int(rows.size()) >= limit)
            break;
        PageRows more = fetch(s, reversed, limit - int(rows.size()), 0, false, convert);
        if (rows.empty()) {
            rows = std::move(more);  // the usual case: the first step fills the page
            continue;
        }
        rows.append(std::move(more));
    }
    return rows;
}

QStringList TableCursor::pageStatements(const Row& from) const {
    QStringList out;
    for (const Cond& s : afterSteps(from, true)) {
        const Cond where = combine(base_, s);
        out << select_ + QStringLiteral(" FROM ") + table_ + QStringLiteral(" WHERE ") + where.sql
                   + QStringLiteral(" ORDER BY ") + orderBy(false) + QStringLiteral(" LIMIT 50");
    }
    return out;
}

void TableCursor::setPage(PageRows rows, bool atStart, bool atEnd) {
    page_ = std::move(rows);
    atStart_ = atStart;
    atEnd_ = atEnd;
    whereStale_ = true;
}

int TableCursor::find(qint64 id) const {
    // Scrolling asks for the row after (or before) the one it was given last: check there first.
    for (int i : {hint_ + 1, hint_ - 1, hint_})
        if (i >= 0 && i < int(page_.size()) && page_.id(size_t(i)) == id)
            return hint_ = i;
    if (whereStale_) {
        where_.clear();
        for (int i = 0; i < int(page_.size()); ++i)
            where_.insert(page_.id(size_t(i)), i);
        whereStale_ = false;
    }
    const int i = where_.value(id, -1);
    if (i >= 0)
        hint_ = i;
    return i;
}

void TableCursor::invalidate() {
    setPage({}, false, false);
    count_.reset();
    estimatedCount_.reset();
    anchor_.reset();
    unfilteredAnchor_.reset();
    unfilteredCount_.reset();
    plannedEnds_.reset();
    unfilteredPlannedEnds_.reset();
    for (auto& end : locateEnds_)
        end.reset();
}

std::optional<Row> TableCursor::first() {
    PageRows rows = fetch(Cond{}, false, PageSize);
    const bool end = int(rows.size()) < PageSize;
    setPage(std::move(rows), true, end);
    if (page_.empty())
        return std::nullopt;
    return page_.front();
}

std::optional<Row> TableCursor::last() {
    PageRows rows = fetch(Cond{}, true, PageSize);
    rows.reverse();
    const bool start = int(rows.size()) < PageSize;
    setPage(std::move(rows), start, true);
    if (page_.empty())
        return std::nullopt;
    return page_.back();
}

std::optional<Row> TableCursor::next(const Row& from) {
    const int i = find(from.id);
    if (i >= 0 && i + 1 < int(page_.size()))
        return page_.at(size_t(i + 1));
    if (i >= 0 && atEnd_)
        return std::nullopt;
    // Scrolling on: each further page is read in one larger statement (up to four pages).
    forwardRun_ = i >= 0 ? std::min(forwardRun_ + 1, 8) : 1;
    backwardRun_ = 0;
    const int limit = PageSize * forwardRun_;
    // Rows read moving on are reached one by one: converted as they come.
    PageRows rows = fetchSteps(afterSteps(from, true), false, limit, Convert::AtOnce);
    const bool end = int(rows.size()) < limit;
    if (rows.empty()) {
        if (i >= 0)
            atEnd_ = true;
        return std::nullopt;
    }
    const Row result = rows.front();
    if (i >= 0 && page_.size() + rows.size() <= size_t(16 * PageSize)) {
        PageRows page = std::move(page_);
        page.append(std::move(rows));
        setPage(std::move(page), atStart_, end);
    } else {
        PageRows page;
        page.append(from);
        page.append(std::move(rows));
        setPage(std::move(page), false, end);
        hint_ = 0;  // where `from` is: the next step finds its row without indexing the page
    }
    return result;
}

std::optional<Row> TableCursor::prior(const Row& from) {
    const int i = find(from.id);
    if (i > 0)
        return page_.at(size_t(i - 1));
    if (i == 0 && atStart_)
        return std::nullopt;
    backwardRun_ = i >= 0 ? std::min(backwardRun_ + 1, 8) : 1;
    forwardRun_ = 0;
    const int limit = PageSize * backwardRun_;
    PageRows rows = fetchSteps(afterSteps(from, false), true, limit, Convert::AtOnce);
    const bool start = int(rows.size()) < limit;
    if (rows.empty()) {
        if (i >= 0)
            atStart_ = true;
        return std::nullopt;
    }
    const Row result = rows.front();
    rows.reverse();
    const int fromAt = int(rows.size()) + (i >= 0 && page_.size() + rows.size() <= size_t(16 * PageSize) ? i : 0);
    if (i >= 0 && page_.size() + rows.size() <= size_t(16 * PageSize)) {
        rows.append(std::move(page_));
        setPage(std::move(rows), start, atEnd_);
    } else {
        rows.append(from);
        setPage(std::move(rows), start, false);
    }
    hint_ = fromAt;  // where `from` is: the next step finds its row without indexing the page
    return result;
}

std::optional<Row> TableCursor::seek(const QVariantList& key, bool exact) {
    const int m = std::min(int(key.size()), int(keys_.size()));
    if (m == 0)
        return exact ? std::nullopt : first();
    QVariantList k;
    for (int i = 0; i < m; ++i) {
        const FieldDef& f = def_.fields()[keys_[i].column];
        k << stored(keys_[i].column, toFieldForm(key[i], f.type, 0));
    }
    PageRows rows;
    if (exact) {
        rows = fetch(eqPrefix(k, m), false, PageSize);
    } else {
        QList<Cond> steps;
        for (const Cond& alt : beyond(m - 1, k[m - 1], true, true))
            steps << combine(eqPrefix(k, m - 1), alt);
        for (int i = m - 2; i >= 0; --i)
            for (const Cond& alt : beyond(i, k[i], true, false))
                steps << combine(eqPrefix(k, i), alt);
        rows = fetchSteps(steps, false, PageSize);
    }
    if (rows.empty())
        return std::nullopt;
    setPage(std::move(rows), false, false);
    return page_.front();
}

std::optional<Row> TableCursor::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
    Cond cond;
    QStringList terms;
    for (int i = 0; i < fields.size(); ++i) {
        const int c = column(fields[i]);
        if (c < 0)
            throw EngineError(QStringLiteral("Field '%1' not found").arg(fields[i]));
        const FieldDef& f = def_.fields()[c];
        const QString name = quotedName(f.name);
        if (isTextType(f.type)) {
            const QString s = isBlank(values[i]) ? QString() : values[i].toString();
            if (s.isEmpty()) {
                terms << name + QStringLiteral(" IS NULL");
                continue;
            }
            const QString expr = ci ? name + QStringLiteral(" COLLATE PTBR") : name;
            if (partial) {
                // Texts that begin with s: a range on the (folded) order, which an index can serve.
                terms << expr + QStringLiteral(" >= ?") << expr + QStringLiteral(" < ?");
                cond.params << s << s + TopChar;
            } else {
                terms << expr + QStringLiteral(" = ?");
                cond.params << s;
            }
            continue;
        }
        const QVariant v = stored(c, toFieldForm(values[i], f.type));
        if (isBlank(v)) {
            terms << name + QStringLiteral(" IS NULL");
        } else {
            terms << name + QStringLiteral(" = ?");
            cond.params << v;
        }
    }
    cond.sql = terms.join(QLatin1String(" AND "));
    // Without an index on the first field and without other conditions, one pass over the table beats
    // walking the order's index and reading each row from it.
    bool indexed = !base_.sql.isEmpty();
    bool seekable = false;  // an index whose first field is the first located one, in the comparison asked for
    const int firstColumn = fields.isEmpty() ? -1 : column(fields.first());
    for (const IndexDef& idx : def_.indexes())
        if (!idx.fields.isEmpty() && !fields.isEmpty() && idx.fields.first().compare(fields.first(), Qt::CaseInsensitive) == 0) {
            indexed = true;
            seekable = seekable || !isTextType(def_.fields()[firstColumn].type) || idx.caseInsensitive == ci;
        }
    PageRows rows;
    if (!indexed && !keys_.empty() && !cond.sql.isEmpty()) {
        // A match is often near the start of the order (a lookup of a code the first rows carry): the first
        // rows in order, then sixteen times as many, are looked at before the pass over the whole table. A
        // window is walked in order through the steps a page read takes back from the row past its end, each
        // an index range: the walk stops at the first match, not at the window's end.
        for (int w = 0; w < 2; ++w) {
            std::optional<LocateEnd>& end = locateEnds_[w];
            const quint64 stamp = db_.knownChangeStamp(def_.name());
            if (!end || end->stamp != stamp) {
                PageRows past = fetch(Cond{}, false, 1, w == 0 ? LocateWindow : 16 * LocateWindow);
                end = LocateEnd{stamp, past.empty() ? std::nullopt : std::optional<Row>(past.front())};
            }
            if (!end->row) {
                // The table is no larger than the window: one walk in order answers.
                rows = fetch(cond, false, 1);
                if (rows.empty())
                    return std::nullopt;
                break;
            }
            const QList<Cond> steps = afterSteps(*end->row, false);
            for (auto step = steps.crbegin(); step != steps.crend() && rows.empty(); ++step)
                rows = fetch(combine(cond, *step), false, 1);
            if (!rows.empty())
                break;
        }
    }
    // A lone match is the first in any order. Where the order would cost a sort as large as the search (an
    // index other than the order's finds the rows), the rows are asked for without it first, and in order only
    // when a second one matches too.
    if (rows.empty() && seekable && base_.sql.isEmpty() && !passwordPending_ && !cond.sql.isEmpty() && !keys_.empty()
        && keys_.front().column != firstColumn && db_.sortCostsAsMuchAsSeek()) {
        rows = readRows(select_ + QStringLiteral(" FROM ") + table_ + QStringLiteral(" WHERE ") + cond.sql
                            + QStringLiteral(" LIMIT 2"),
                        cond.params, 2);
        if (rows.empty())
            return std::nullopt;
        if (rows.size() > 1)
            rows = PageRows();
    }
    if (rows.empty())
        rows = fetch(cond, false, 1, 0, !indexed);
    if (rows.empty())
        return std::nullopt;
    setPage(std::move(rows), false, false);
    return page_.front();
}

std::optional<Row> TableCursor::reread(const Row& row) {
    const Cond where = combine(base_, Cond{QStringLiteral("rowid = ?"), {row.id}});
    PageRows rows =
        readRows(select_ + QStringLiteral(" FROM ") + table_ + QStringLiteral(" WHERE ") + where.sql, where.params, 1);
    if (rows.empty())
        return std::nullopt;
    const int i = find(row.id);
    if (i >= 0) {
        page_.set(size_t(i), rows.front());
        return page_.at(size_t(i));
    }
    setPage(std::move(rows), false, false);
    return page_.front();
}

int TableCursor::count() {
    if (!count_) {
        QString sql = QStringLiteral("SELECT count(*) FROM ") + table_;
        if (!base_.sql.isEmpty())
            sql += QStringLiteral(" WHERE ") + base_.sql;
        countStamp_ = db_.changeStamp(def_.name());
        count_ = db_.select(sql, base_.params).rows.value(0).value(0).toInt();
    }
    return *count_;
}

void TableCursor::takeCountOf(Cursor& from) {
    // A grid switching orders over a million rows would count them all again for the same figure.
    const auto* other = dynamic_cast<const TableCursor*>(&from);
    if (count_ || !other || !other->count_ || other->def_.name() != def_.name() || other->base_.sql != base_.sql ||
        other->base_.params != base_.params || other->countStamp_ != db_.changeStamp(def_.name()))
        return;
    count_ = other->count_;
    countStamp_ = other->countStamp_;
}

std::optional<int> TableCursor::estimatedCount() {
    if (filtered_)
        return std::nullopt;
    if (!estimatedCount_) {
        // Counting a million rows walks an index: a server takes tens of milliseconds. Its planner's figure
        // stands in until the rows are counted (an end of the view reached, or RecordCount asked); a table
        // it puts below EstimateFrom is counted, so a small table is always shown whole.
        const std::optional<qint64> planned = db_.estimateRows(
            def_.name(),
            QStringLiteral("SELECT 1 FROM ") + table_ + (base_.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + base_.sql),
            base_.params);
        estimatedCount_ = planned && *planned >= EstimateFrom ? int(std::min<qint64>(*planned, INT_MAX)) : -1;
    }
    if (*estimatedCount_ < 0)
        return std::nullopt;
    return *estimatedCount_;
}

int TableCursor::approxCount() {
    if (count_)
        return *count_;
    if (const std::optional<int> planned = estimatedCount())
        return *planned;
    return count();
}

int TableCursor::countWhere(const Cond& c) const {
    return db_.select(QStringLiteral("SELECT count(*) FROM ") + table_
                          + (c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql),
                      c.params)
        .rows.value(0)
        .value(0)
        .toInt();
}

int TableCursor::position(const Row& row) { return countBefore(row, base_, anchor_); }

int TableCursor::countBefore(const Row& row, const Cond& base, std::optional<Anchor>& anchor) const {
    // The number asked last is kept with the change stamp it was counted under. A row found after it (an
    // incremental search typing on) is numbered by counting only the rows between the two; whether it lies
    // after is asked of the engine, under its own collation.
    const quint64 stamp = db_.changeStamp(def_.name());
    if (anchor && anchor->stamp == stamp && anchor->row.id == row.id)
        return anchor->position;
    int before = -1;
    if (anchor && anchor->stamp == stamp) {
        const QList<Cond> afterAnchor = afterSteps(anchor->row, true);
        QStringList any;
        QVariantList params{row.id};
        for (const Cond& d : afterAnchor) {
            any << QLatin1Char('(') + (d.sql.isEmpty() ? QStringLiteral("1") : d.sql) + QLatin1Char(')');
            params << d.params;
        }
        const bool after = !any.isEmpty()
                           && countWhere(combine(base, Cond{QStringLiteral("rowid = ? AND (") + any.join(QLatin1String(" OR "))
                                                                 + QLatin1Char(')'),
                                                             params}))
                                  > 0;
        if (after) {
            before = anchor->position + 1;
            for (const Cond& c : afterSteps(row, false))
                for (const Cond& d : afterAnchor)
                    before += countWhere(combine(base, combine(c, d)));
        }
    }
    if (before < 0) {
        before = 0;
        for (const Cond& s : afterSteps(row, false))
            before += countWhere(combine(base, s));
    }
    anchor = Anchor{row, before, stamp};
    return before;
}

std::optional<qint64> TableCursor::plannedBefore(const Row& row, const Cond& base) const {
    // The rows before it are the union of disjoint steps; the planner's figure for their UNION ALL is the
    // sum of its figures for each.
    QStringList parts;
    QVariantList params;
    for (const Cond& s : afterSteps(row, false)) {
        const Cond w = combine(base, s);
        parts << QStringLiteral("SELECT 1 FROM ") + table_ + (w.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.sql);
        params << w.params;
    }
    if (parts.isEmpty())
        return 0;
    return db_.estimateRows(def_.name(), parts.join(QLatin1String(" UNION ALL ")), params);
}

std::optional<Row> TableCursor::endRow(const Cond& base, bool last) const {
    PageRows rows = readRows(select_ + QStringLiteral(" FROM ") + table_
                                         + (base.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + base.sql)
                                         + QStringLiteral(" ORDER BY ") + orderBy(last) + QStringLiteral(" LIMIT 1"),
                                     base.params, 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<qint64> TableCursor::plannedPosition(const Row& row, const Cond& base, qint64 rows,
                                                   std::optional<PlannedEnds>& ends) {
    const std::optional<qint64> at = plannedBefore(row, base);
    if (!at)
        return std::nullopt;
    if (base.sql.isEmpty())
        return std::clamp<qint64>(*at, 0, rows);
    // Under a range or link the planner takes the range's share of the table times the order's share of the
    // whole table before the row, as if the two were unrelated: a company whose names sort apart from the
    // others' would be misplaced by the others' rows. Its figure is therefore read between its figures for the
    // range's own first and last rows.
    if (!ends) {
        const std::optional<Row> first = endRow(base, false), last = endRow(base, true);
        if (!first || !last)
            return std::nullopt;
        const std::optional<qint64> f = plannedBefore(*first, base), l = plannedBefore(*last, base);
        if (!f || !l)
            return std::nullopt;
        ends = PlannedEnds{*f, *l};
    }
    if (ends->last <= ends->first)
        return std::nullopt;
    const double share = double(*at - ends->first) / double(ends->last - ends->first);
    return std::clamp<qint64>(qint64(share * double(rows - 1) + 0.5), 0, rows);
}

std::optional<int> TableCursor::estimatedPosition(const Row& row) {
    if (!filtered_) {
        // Counting the rows before a row walks the order's index up to it. SQLite does that in milliseconds;
        // a server takes a quarter of a second on a million rows, on every search keystroke. There a large
        // table is numbered by the planner's estimate (the dataset keeps the ends exact), a small one is
        // counted.
        if (approxCount() < EstimateFrom)
            return std::nullopt;
        const std::optional<qint64> planned = plannedPosition(row, base_, approxCount(), plannedEnds_);
        if (!planned)
            return std::nullopt;
        return int(*planned);
    }
    // The rows before it without the filter (the order's index counts them, or the planner estimates them on
    // a server), scaled by the share of rows the filter keeps.
    if (!unfilteredCount_)
        unfilteredCount_ = countWhere(unfiltered_);
    if (*unfilteredCount_ <= 0)
        return 0;
    std::optional<qint64> before;
    if (*unfilteredCount_ >= EstimateFrom)
        before = plannedPosition(row, unfiltered_, *unfilteredCount_, unfilteredPlannedEnds_);
    if (!before)
        before = countBefore(row, unfiltered_, unfilteredAnchor_);
    return int(*before * count() / *unfilteredCount_);
}

int TableCursor::rowsBeyond(const Row& row, bool after, int limit) {
    // Counted by the engine a step at a time, each stopping at what is still missing: no row travels, which
    // on a server is most of what walking them would cost.
    int n = 0;
    for (const Cond& s : afterSteps(row, after)) {
        if (n >= limit)
            break;
        const Cond w = combine(base_, s);
        n += db_.select(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") + table_
                            + (w.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.sql) + QStringLiteral(" LIMIT ")
                            + QString::number(limit - n) + QStringLiteral(") AS beyond"),
                        w.params)
                 .rows.value(0)
                 .value(0)
                 .toInt();
    }
    return std::min(n, limit);
}

std::optional<Row> TableCursor::at(int position) {
    // Past the middle of a counted selection fewer rows lie after it: they are the ones read, backwards.
    if (count_ && position > *count_ / 2 && position < *count_) {
        PageRows rows = fetch(Cond{}, true, PageSize, *count_ - 1 - position);
        if (rows.empty())
            return std::nullopt;
        rows.reverse();
        const bool start = int(rows.size()) < PageSize;
        setPage(std::move(rows), start, position == *count_ - 1);
        return page_.back();
    }
    PageRows rows = fetch(Cond{}, false, PageSize, position);
    if (rows.empty())
        return std::nullopt;
    const bool end = int(rows.size()) < PageSize;
    setPage(std::move(rows), position == 0, end);
    return page_.front();
}

std::optional<Row> TableCursor::near(int position) {
    // Only where reading up to it would cost: a large selection the engine estimates, in an order with a
    // field the range leaves free.
    if (filtered_ || fixedKeys_ >= int(keys_.size()) || !estimatedCount())
        return std::nullopt;
    const Key& k = keys_[fixedKeys_];
    const FieldDef& f = def_.fields()[k.column];
    if (!quantiles_)
        quantiles_ = db_.keyQuantiles(def_.name(), f.name, k.expr.endsWith(QLatin1String(" COLLATE PTBR")));
    const int n = int(quantiles_->size());
    if (n < 2)
        return std::nullopt;
    // A row of the selection gives the fields the range fixes; the fields after the free one are left null
    // and the row id 0, so the rows before a probe are those whose free field comes before its value.
    std::optional<Row> sample = fixedKeys_ > 0 ? endRow(base_, false) : Row{0, QVariantList(def_.fields().size())};
    if (!sample)
        return std::nullopt;
    const auto valueAt = [&](int i) {  // the quantiles in the order's direction
        return fromStorage(QVariant((*quantiles_)[k.descending ? n - 1 - i : i]), f);
    };
    const int rows = approxCount();
    const auto plannedAt = [&](int i) {
        Row probe{0, sample->values};
        for (int j = fixedKeys_; j < int(keys_.size()); ++j)
            probe.values[keys_[j].column] = QVariant();
        probe.values[k.column] = valueAt(i);
        return plannedPosition(probe, base_, rows, plannedEnds_);
    };
    // The last quantile the planner puts at or before the position (its figures grow along the order).
    int lo = 0, hi = n - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const std::optional<qint64> planned = plannedAt(mid);
        if (!planned)
            return std::nullopt;
        if (*planned <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    QVariantList key;
    for (int j = 0; j < fixedKeys_; ++j)
        key << sample->values.value(keys_[j].column);
    key << valueAt(lo);
    return seek(key, false);
}

std::optional<quint64> TableCursor::changeStamp() { return db_.changeStamp(def_.name()); }

std::optional<quint64> TableCursor::knownChangeStamp() { return db_.knownChangeStamp(def_.name()); }

void TableCursor::lockRow(const Row& row) { db_.lockRow(def_.name(), row.id, connection_.transaction()); }

QString TableCursor::goneMessage(const Row& row) { return db_.rowGoneMessage(def_.name(), row.id); }

void TableCursor::releaseRow(const Row& row) { db_.releaseRow(def_.name(), row.id); }

qint64 TableCursor::insertRow(const QVariantList& values, std::optional<qint64>) {
    QStringList names;
    for (const FieldDef& f : def_.fields())
        names << f.name;
    const qint64 id = db_.insertRow(def_.name(), names, values, connection_.transaction());
    invalidate();
    return id;
}

std::optional<Row> TableCursor::cached(qint64 id) {
    const int i = find(id);
    if (i >= 0)
        return page_.at(size_t(i));
    return reread(Row{id, {}});
}

bool TableCursor::updateRow(const Row& old, const QVariantList& values) {
    // Only the columns the edit changed are written: the key check then runs only when a key changed, and a
    // column another workstation changed meanwhile keeps its value.
    QStringList names;
    QVariantList changed;
    for (int i = 0; i < def_.fields().size(); ++i) {
        const QVariant& before = old.values.value(i);
        const QVariant& after = values.value(i);
        if (i < old.values.size() && before.isNull() == after.isNull() && before == after)
            continue;
        names << def_.fields()[i].name;
        changed << after;
    }
    db_.updateRow(def_.name(), old.id, names, changed, connection_.transaction());
    // The page stays valid when the row keeps its place and nothing else selects rows (no range, link or
    // filter it could leave): the written values replace the cached ones.
    const int i = find(old.id);
    bool samePlace = i >= 0 && base_.sql.isEmpty();
    for (const Key& k : keys_)
        samePlace = samePlace && compareValues(old.values.value(k.column), values.value(k.column)) == 0
                    && isBlank(old.values.value(k.column)) == isBlank(values.value(k.column));
    if (samePlace)
        page_.setValues(size_t(i), values);
    else
        invalidate();
    return samePlace;
}

void TableCursor::deleteRow(const Row& row) {
    db_.deleteRow(def_.name(), row.id, connection_.transaction());
    invalidate();
}

}  // namespace db
