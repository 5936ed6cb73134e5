#pragma once

#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace db {

// Types a stored field can have. Widths: text n characters; Money carries its decimals in `size`.
enum class FieldType {
    Text,      // text with a width; an empty text is stored as null
    Integer,   // 32-bit integer
    SmallInt,  // 16-bit integer
    AutoInc,   // integer numbered by the engine on insert
    Money,     // fixed point (Currency in C++), stored rounded to the field's decimals
    Float,     // double
    Date,      // 'yyyy-mm-dd'
    Time,      // 'hh:mm:ss.zzz'
    DateTime,  // 'yyyy-mm-dd hh:mm:ss.zzz'
    Logical,   // boolean
    Memo,      // long text
    Blob,      // pictures and other binary data
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // text width, or money decimals (default 2 when 0)
};

// A named secondary index (or the primary key when `primary` is set). Case-insensitive indexes fold case and
// accents the Portuguese way.
struct IndexDef {
    QString name;
    QStringList fields;
    bool caseInsensitive = false;
    bool descending = false;
    bool unique = false;
    bool primary = false;
    // Kept by the engine for statements that count or join over many rows; never an order a user picks.
    bool storageOnly = false;
};

// One table as its owning subsystem declares it. Work tables (per-user tables made at run time) carry their
// prefix ("tf_", "ct_", ...) as `name` and are never created in a fresh data folder.
class TableDef {
public:
    TableDef() = default;
    explicit TableDef(QString name) : name_(std::move(name)) {}

    // Fluent declaration:
    //   TableDef("CLIENTES").integer("CodCli").text("Nome", 60).money("VlrContrato")
    //       .key({"CodCli"}).index("Nome", {"Nome"}, CaseInsensitive)
    TableDef& text(const QString& f, int width) { return add(f, FieldType::Text, width); }
    TableDef& integer(const QString& f) { return add(f, FieldType::Integer); }
    TableDef& smallint(const QString& f) { return add(f, FieldType::SmallInt); }
    TableDef& autoinc(const QString& f) { return add(f, FieldType::AutoInc); }
    TableDef& money(const QString& f, int decimals = 2) { return add(f, FieldType::Money, decimals); }
    TableDef& floating(const QString& f) { return add(f, FieldType::Float); }
    TableDef& date(const QString& f) { return add(f, FieldType::Date); }
    TableDef& time(const QString& f) { return add(f, FieldType::Time); }
    TableDef& datetime(const QString& f) { return add(f, FieldType::DateTime); }
    TableDef& logical(const QString& f) { return add(f, FieldType::Logical); }
    TableDef& memo(const QString& f) { return add(f, FieldType::Memo); }
    TableDef& blob(const QString& f) { return add(f, FieldType::Blob); }

    TableDef& key(std::initializer_list<QString> fields) {
        IndexDef k;
        k.name = QString();
        k.fields = QStringList(fields);
        k.primary = true;
        k.unique = true;
        indexes_.prepend(k);
        return *this;
    }
    enum IndexOption { Plain = 0, CaseInsensitive = 1, Descending = 2, Unique = 4, StorageOnly = 8 };
    TableDef& index(const QString& indexName, std::initializer_list<QString> fields, int options = Plain) {
        IndexDef i;
        i.name = indexName;
        i.fields = QStringList(fields);
        i.caseInsensitive = options & CaseInsensitive;
        i.descending = options & Descending;
        i.unique = options & Unique;
        i.storageOnly = options & StorageOnly;
        indexes_.append(i);
        return *this;
    }
    // Marks the table as a per-user work table made at run time (its name is the prefix, e.g. "tf_").
    TableDef& workTable() {
        work_ = true;
        return *this;
    }

    // The same declaration under another name (a work table made from its prefix's declaration).
    TableDef renamed(const QString& name) const {
        TableDef t = *this;
        t.name_ = name;
        return t;
    }

    const QString& name() const { return name_; }
    const QList<FieldDef>& fields() const { return fields_; }
    const QList<IndexDef>& indexes() const { return indexes_; }
    bool isWorkTable() const { return work_; }
    const IndexDef* primaryKey() const {
        return !indexes_.isEmpty() && indexes_.first().primary ? &indexes_.first() : nullptr;
    }
    const FieldDef* field(const QString& f) const {
        for (const auto& d : fields_)
            if (d.name.compare(f, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    }

private:
    TableDef& add(const QString& f, FieldType t, int size = 0) {
        fields_.append(FieldDef{f, t, size});
        return *this;
    }

    QString name_;
    QList<FieldDef> fields_;
    QList<IndexDef> indexes_;
    bool work_ = false;
};

}  // namespace db

namespace db {

// A row that a fresh data folder starts with (written once, when its table is created).
struct SeedRow {
    QString table;
    QList<QPair<QString, QVariant>> values;
};

}  // namespace db
