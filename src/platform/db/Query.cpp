/*
 * Query turns its SQL text with :NAME placeholders into positional "?" SQL plus a value list, and
 * hands the pair either to a QueryCursor (Open) or to the database's exec (ExecSQL). The parameter
 * list is rebuilt from the text lazily by syncParams, keeping the values of parameters whose names
 * survive an edit. Blank parameters take the master DataSource's field of the same name, and a
 * link on that DataSource reopens the cursor when those values change. Opening needs a connection
 * and non-blank SQL, and the connection has the query attached while its cursor is open.
 */
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldCompare.h"
#include "platform/db/QueryCursor.h"

namespace db {

namespace {

// A parameter value in the engine's storage form (dates as text, logical as 0/1). Money stays a Currency:
// each engine binds it in its own exact form (a number on SQLite, its decimals on the server).
QVariant storageOf(const QVariant& v) {
    // A blank value becomes an invalid QVariant, which Param treats as null.
    if (isBlank(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v;
    }
}

}  // namespace

// A quote character opens a quoted run that the next identical quote closes, so a doubled quote
// ('') closes and reopens it; everything inside is copied unchanged. Example: "where a = :COD and
// b = 'x:y'" gives names ["COD"] and "where a = ? and b = 'x:y'".
QStringList namedPlaceholders(const QString& sql, QString* positional) {
    QStringList names;
    QString out;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        // A colon that follows another colon is not a placeholder, so a cast such as x::int is
        // left as it is; a repeated name yields one entry per occurrence.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))
            && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            out += QLatin1Char('?');
            // Set to the last character of the name so that the loop's ++i continues just after
            // it.
            i = j - 1;
            continue;
        }
        out += c;
    }
    if (positional)
        *positional = out;
    return names;
}

void Param::SetAsCurrency(Currency v) { Value = QVariant::fromValue(v); }

Query::Query(Connection* connection) : connection_(connection) {}

Query::~Query() {
    Close();
    if (dataSource_)
        dataSource_->removeLink(this);
}

void Query::requireConnection() const {
    if (!connection_)
        throw EngineError(QStringLiteral("%1: Missing DatabaseName property").arg(Name));
}

void Query::SetDatabaseName(Connection* connection) {
    if (Active())
        throw EngineError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(Name));
    connection_ = connection;
}

void Query::syncParams() {
    const QString text = SQL.join(QLatin1Char('\n'));
    // A text without placeholders leaves params_ empty and is therefore rescanned on every call.
    if (text == parsedText_ && !params_.isEmpty())
        return;
    parsedText_ = text;
    QList<Param> fresh;
    // Names differing only in case collapse into one Param, and an old value carries over by a
    // case-insensitive name match.
    for (const QString& name : namedPlaceholders(text, nullptr)) {
        bool seen = false;
        for (const Param& p : fresh)
            seen = seen || p.Name().compare(name, Qt::CaseInsensitive) == 0;
        if (seen)
            continue;
        Param p(name);
        for (const Param& old : params_)
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0)
                p.Value = old.Value;
        fresh << p;
    }
    params_ = fresh;
}

Param& Query::ParamByName(const QString& name) {
    syncParams();
    for (Param& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw EngineError(QStringLiteral("%1: Parameter '%2' not found").arg(Name, name));
}

QList<Param>& Query::Params() {
    syncParams();
    return params_;
}

db::DataSource* Query::DataSource() const { return dataSource_; }

void Query::SetDataSource(db::DataSource* source) {
    if (dataSource_ == source)
        return;
    if (dataSource_)
        dataSource_->removeLink(this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->addLink(this, [this](DataSource::Event e, Field*) {
            // Edits inside the master's row (Update) never reopen the detail; moving or reloading
            // the master does.
            if (e != DataSource::Event::Update)
                masterChanged();
        });
    masterChanged();
}

QVariantList Query::masterParamValues() const {
    QVariantList values;
    DataSet* master = dataSource_ ? dataSource_->DataSet() : nullptr;
    for (const Param& p : params_) {
        // Values are aligned with params_ by index; an inactive master or a missing field gives an
        // invalid value.
        const Field* f = master && master->Active() ? master->FindField(p.Name()) : nullptr;
        values << (f ? f->Value() : QVariant());
    }
    return values;
}

void Query::masterChanged() {
    if (!Active())
        return;
    const QVariantList values = masterParamValues();
    // Value equality and blankness must both match to skip the reopen; a different count always
    // reopens.
    if (values.size() == masterValues_.size()) {
        bool same = true;
        for (int i = 0; i < values.size() && same; ++i)
            same = compareValues(values[i], masterValues_[i]) == 0 && isBlank(values[i]) == isBlank(masterValues_[i]);
        if (same)
            return;
    }
    reopenCursor();
}

QString Query::positionalSql(QVariantList& values) {
    syncParams();
    QString sql;
    const QStringList names = namedPlaceholders(parsedText_, &sql);
    // Remembered so that masterChanged compares against the values bound by this open.
    masterValues_ = masterParamValues();
    for (const QString& name : names) {
        int at = -1;
        for (int i = 0; i < params_.size(); ++i)
            if (params_[i].Name().compare(name, Qt::CaseInsensitive) == 0)
                at = i;
        // Every name comes from the text params_ was built from, so `at` is found; a name used
        // twice, as in ":A or :A", binds A's value to both "?".
        QVariant v = params_[at].Value;
        // Parameters left empty follow the master's field of the same name.
        if (isBlank(v) && dataSource_)
            v = masterValues_.value(at);
        values << storageOf(v);
    }
    return sql;
}

void Query::beforeOpenCursor() {
    requireConnection();
    // Joined with no separator, so text made only of whitespace lines counts as empty.
    if (SQL.join(QString()).trimmed().isEmpty())
        throw EngineError(QStringLiteral("%1: No SQL statement available").arg(Name));
    connection_->open();
    connection_->attach(this);
}

void Query::afterCloseCursor() {
    if (connection_)
        connection_->detach(this);
}

std::unique_ptr<Cursor> Query::makeCursor() {
    QVariantList values;
    const QString sql = positionalSql(values);
    QHash<QString, FieldDef> declared;
    // Keys are lowercased because QueryCursor looks columns up by their lowercased names.
    for (Field* f : dataFields())
        declared.insert(f->FieldName().toLower(), FieldDef{f->FieldName(), f->DataType(), f->Size()});
    return std::make_unique<QueryCursor>(connection_->database(), sql, values, cursorSpec(), declared);
}

void Query::ExecSQL() {
    requireConnection();
    connection_->open();
    QVariantList values;
    const QString sql = positionalSql(values);
    // Runs outside any cursor, in the connection's current transaction, and keeps the count the
    // database reports.
    rowsAffected_ = connection_->database().exec(sql, values, connection_->transaction());
}

}  // namespace db
