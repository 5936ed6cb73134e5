#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

namespace db {

class Connection;

// The :NAME placeholders of a statement, in order, outside quoted texts and names; `positional`, when given,
// receives the statement with each of them turned into "?".
QStringList namedPlaceholders(const QString& sql, QString* positional);

// One named parameter of a query (":CODCLI" in the text).
class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    QVariant Value;  // invalid = null
    bool IsNull() const { return Value.isNull(); }
    void Clear() { Value = QVariant(); }
    QString AsString() const { return Value.toString(); }
    void SetAsString(const QString& v) { Value = v; }
    int AsInteger() const { return Value.toInt(); }
    void SetAsInteger(int v) { Value = v; }
    double AsFloat() const { return Value.toDouble(); }
    void SetAsFloat(double v) { Value = v; }
    void SetAsCurrency(Currency v);
    void SetAsDate(const QDate& v) { Value = v; }
    void SetAsDateTime(const QDateTime& v) { Value = v; }
    void SetAsBoolean(bool v) { Value = v; }
    Param& operator=(const QVariant& v) {
        Value = v;
        return *this;
    }

private:
    QString name_;
};

// SQL in the engine's dialect with named parameters (":NAME"), bound as values. Open reads the result
// lazily (rows are fetched as the cursor moves); ExecSQL runs a statement in the connection's current
// transaction. Parameters not set explicitly take the value of the same-named field of DataSource's
// current row (a detail query follows its master).
//
//     QryAux.SQL.clear();
//     QryAux.SQL << "select Nome from Clientes where CodCli = :COD";
//     QryAux.ParamByName("COD").SetAsInteger(12);
//     QryAux.Open();
class Query : public DataSet {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query() override;

    Connection* DatabaseName() const { return connection_; }
    void SetDatabaseName(Connection* connection);  // only while closed

    QStringList SQL;  // changing it takes effect at the next Open / ExecSQL
    Param& ParamByName(const QString& name);  // EngineError when the text has no such parameter
    QList<Param>& Params();
    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    void Prepare() {}

    bool CanModify() const override { return false; }

protected:
    std::unique_ptr<Cursor> makeCursor() override;

    void beforeOpenCursor() override;
    void afterCloseCursor() override;

private:
    void requireConnection() const;
    void syncParams();
    QString positionalSql(QVariantList& values);  // ":NAME" -> "?" with the values in order
    QVariantList masterParamValues() const;
    void masterChanged();

    Connection* connection_;
    QString parsedText_;
    QList<Param> params_;
    QPointer<db::DataSource> dataSource_;
    QVariantList masterValues_;
    int rowsAffected_ = -1;
};

}  // namespace db
