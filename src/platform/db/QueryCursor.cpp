/*
 * QueryCursor runs the statement through Database::read and walks the reader forward, converting
 * each row to field values and keeping it in rows_, so a row once read can be revisited by
 * position; a row's id is its position in rows_. Column types are fixed at construction from the
 * declared fields, then the tables named after FROM or JOIN, then the first row's values. When the
 * reader is a PageReader, a hook lets it have the remaining rows read into rows_ before the
 * session writes, and an EngineError met there is stored in failed_ and thrown when fetch reaches
 * it. Rows the filter refuses get no id, and latest_ and spare_ recycle value lists between rows.
 */
#include "platform/db/QueryCursor.h"

#include <QRegularExpression>

#include <utility>

#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/Storage.h"

namespace db {

namespace {

// Tables named after FROM or JOIN: their declarations give the types of the columns they supply.
QList<const TableDef*> namedTables(Database& db, const QString& sql) {
    // Captures the first identifier after FROM or JOIN, with an optional opening double quote:
    // "from Clientes c join \"Pedidos\"" gives Clientes and Pedidos; a subquery "from (" matches
    // nothing.
    static const QRegularExpression re(QStringLiteral("\\b(?:from|join)\\s+\"?([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QList<const TableDef*> out;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const TableDef* t = db.table(it.next().captured(1));
        if (t && !out.contains(t))
            out << t;
    }
    return out;
}

// Only used when neither a declaration nor a table names the column; a null or any other type
// falls to Text.
FieldDef guess(const QString& name, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return FieldDef{name, FieldType::Integer, 0};
    case QMetaType::Double:
        return FieldDef{name, FieldType::Float, 0};
    case QMetaType::QByteArray:
        return FieldDef{name, FieldType::Blob, 0};
    default:
        return FieldDef{name, FieldType::Text, 0};
    }
}

}  // namespace

QueryCursor::QueryCursor(Database& db, const QString& sql, const QVariantList& params, const CursorSpec& spec,
                         const QHash<QString, FieldDef>& declared)
    : db_(db), sql_(sql), params_(params), spec_(spec) {
    if (!spec.order.isEmpty())
        throw EngineError(QStringLiteral("A query has no indexes: order it in its statement"));
    reader_ = db_.read(sql, params);
    // Read before the columns are built so that guess can look at the first row's values.
    takeReader();
    const QList<const TableDef*> tables = namedTables(db_, sql);
    for (int c = 0; c < reader_->columnCount(); ++c) {
        const QString name = reader_->columnName(c);
        FieldDef def;
        if (declared.contains(name.toLower())) {
            def = declared.value(name.toLower());
        } else {
            const FieldDef* known = nullptr;
            // The first named table that declares a field of this name wins.
            for (const TableDef* t : tables)
                if ((known = t->field(name)))
                    break;
            def = known ? *known : guess(name, pending_ ? reader_->value(c) : QVariant());
            if (def.type == FieldType::AutoInc)
                def.type = FieldType::Integer;
        }
        // The reader's own spelling of the column name replaces that of the declaration or table.
        def.name = name;
        columns_ << def;
    }
    if (spec_.filter)
        spec_.filter->check([this](const QString& n) -> const FieldDef* {
            const int c = column(n);
            return c < 0 ? nullptr : &columns_[c];
        });
}

void QueryCursor::takeReader() {
    page_ = dynamic_cast<PageReader*>(reader_.get());
    failed_.reset();
    // An empty result leaves pending_ false and done_ true from the start.
    pending_ = reader_->next();
    done_ = !pending_;
    // Before the session writes, the rest is read into rows_ (copied once, where it is kept anyway) rather
    // than copied by the reader first and then again here.
    if (page_)
        page_->setRestReader([this] { readRest(); });
    // Rows are kept in the reader's own form only when the reader says it keeps them; otherwise
    // rows_ stores Row values.
    rows_.setOwnForm(page_ && page_->keepsOwnRows() ? page_ : nullptr, &columns_);
}

void QueryCursor::readRow() {
    Row r;
    // The position the row will take; a refused row leaves the same id for the next one.
    r.id = qint64(rows_.size());
    // Where the reader keeps rows in its own form, the row is written down in the same pass that converts it,
    // over the values of the recycled list.
    const bool own = rows_.ownForm();
    // Reused only when nothing else shares the list; in own form its values are overwritten in
    // place, so it is not cleared.
    if (spare_.isDetached()) {
        r.values = std::move(spare_);
        if (!own)
            r.values.clear();  // unshared: keeps its room
    }
    if (own) {
        try {
            page_->fieldValuesKept(columns_, r.values, rows_.openRow());
        } catch (...) {
            // The half-written row is dropped so that rows_ never holds a partial row.
            rows_.dropRow();
            throw;
        }
    } else if (page_) {
        page_->fieldValues(0, columns_, r.values);
    } else {
        for (int c = 0; c < columns_.size(); ++c)
            r.values << fromStorage(reader_->value(c), columns_[c]);
    }
    // The row is kept before the step after it, which may fail.
    pending_ = false;
    bool keep = true;
    if (spec_.filter) {
        const auto fieldOf = [this](const QString& n) -> const FieldDef* {
            const int c = column(n);
            return c < 0 ? nullptr : &columns_[c];
        };
        keep = spec_.filter->matches(fieldOf, [&](const QString& n) { return r.values.value(column(n)); });
    }
    if (keep) {
        if (own)
            rows_.closeRow();
        else
            rows_.append(r);
        // The previous latest_ row's list becomes the spare, and this row becomes latest_.
        spare_ = std::move(latest_.values);
        latest_ = std::move(r);
    } else {
        if (own)
            rows_.dropRow();
        spare_ = std::move(r.values);  // a row the filter refused: its list serves the next
    }
    pending_ = reader_->next();
    done_ = !pending_;
}

void QueryCursor::keepRow() {
    try {
        // Same open, drop and close discipline as readRow, but no Row is built, so latest_ is not
        // updated and row() later reads the row back from rows_.
        page_->keepRow(0, columns_, rows_.openRow());
    } catch (...) {
        rows_.dropRow();
        throw;
    }
    rows_.closeRow();
    // Cleared before the step, as in readRow.
    pending_ = false;
    pending_ = reader_->next();
    done_ = !pending_;
}

void QueryCursor::readRest() {
    // Rows no filter has to see are only written down: each is converted once, when the walk reaches it.
    const bool writeOnly = rows_.ownForm() && !spec_.filter;
    // Only an EngineError is stored, letting the write go ahead; any other exception propagates.
    try {
        while (pending_)
            writeOnly ? keepRow() : readRow();
    } catch (const EngineError& e) {
        failed_ = e;
    }
}

const Row& QueryCursor::row(qint64 i) { return i == latest_.id ? latest_ : rows_.at(i); }

// Example: with 3 rows read and more pending, fetch(4) reads two more; the stored failure is
// thrown only when the requested row is missing.
bool QueryCursor::fetch(qint64 upTo) {
    while (rows_.size() <= upTo && pending_)
        readRow();
    if (rows_.size() <= upTo && failed_) {
        // The walk reached the failure the rest met when it was read: thrown here, once.
        const EngineError e = *std::exchange(failed_, std::nullopt);
        throw e;
    }
    return rows_.size() > upTo;
}

std::optional<Row> QueryCursor::first() {
    if (!fetch(0))
        return std::nullopt;
    return row(0);
}

std::optional<Row> QueryCursor::last() {
    // Reads the whole remaining result.
    while (pending_)
        readRow();
    if (rows_.empty())
        return std::nullopt;
    return row(rows_.size() - 1);
}

std::optional<Row> QueryCursor::next(const Row& from) {
    if (!fetch(from.id + 1))
        return std::nullopt;
    return row(from.id + 1);
}

std::optional<Row> QueryCursor::prior(const Row& from) {
    // Ids are positions, so the row before is always already read.
    if (from.id <= 0 || from.id > rows_.size())
        return std::nullopt;
    return row(from.id - 1);
}

std::optional<Row> QueryCursor::seek(const QVariantList&, bool) {
    throw EngineError(QStringLiteral("A query has no indexes: use Locate"));
}

std::optional<Row> QueryCursor::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    std::vector<int> cols;
    for (const QString& f : fields) {
        const int c = column(f);
        if (c < 0)
            throw EngineError(QStringLiteral("Field '%1' not found").arg(f));
        cols.push_back(c);
    }
    // Each row from 0 on is fetched as needed and compared column by column; the first match is
    // returned.
    const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
    for (qint64 i = 0; fetch(i); ++i) {
        const QVariantList v = row(i).values;
        bool ok = true;
        for (int k = 0; k < int(cols.size()) && ok; ++k) {
            const QVariant& have = v.value(cols[k]);
            const FieldType t = columns_[cols[k]].type;
            const bool text = t == FieldType::Text || t == FieldType::Memo;
            // A non-text search value is converted to the column's form; a text value is compared
            // as given.
            const QVariant w = text ? values[k] : toFieldForm(values[k], t);
            // A blank search value matches only a blank column, and a blank column matches nothing
            // else.
            if (isBlank(w))
                ok = isBlank(have);
            else if (isBlank(have))
                ok = false;
            else if (text) {
                const QString h = have.toString(), s = w.toString();
                if (partial)
                    ok = ci ? foldText(h).startsWith(foldText(s)) : h.startsWith(s);
                else
                    ok = ci ? comparePtBr(h, s) == 0 : h == s;
            } else
                ok = compareValues(have, w) == 0;
        }
        if (ok)
            return row(i);
    }
    return std::nullopt;
}

std::optional<Row> QueryCursor::reread(const Row& row) {
    // Rows are kept once read, so this returns the copy read earlier; nothing is read again from
    // the database.
    if (row.id < 0 || !fetch(row.id))
        return std::nullopt;
    return this->row(row.id);
}

int QueryCursor::count() {
    while (pending_)
        readRow();
    return int(rows_.size());
}

int QueryCursor::position(const Row& row) { return int(row.id); }

std::optional<int> QueryCursor::estimatedCount() {
    // Example: once 64 rows are read with more pending, this gives 128; once a view has read 500,
    // it gives 564.
    fetch(EstimateAhead - 1);
    if (!pending_)
        return std::nullopt;
    return int(rows_.size()) + EstimateAhead;
}

void QueryCursor::invalidate() {
    // page_ is cleared before reader_ is freed so that it never points at a freed reader; the
    // statement reruns with the values bound at construction, and columns_ is kept.
    page_ = nullptr;
    reader_.reset();
    rows_.clear();
    latest_ = Row{};
    spare_.clear();
    reader_ = db_.read(sql_, params_);
    takeReader();
}

std::optional<Row> QueryCursor::at(int position) {
    if (position < 0 || !fetch(position))
        return std::nullopt;
    return row(position);
}

}  // namespace db
