#pragma once

// Checks shared by the subsystems' table-declaration tests: each returns the faults it finds as readable
// lines, so that one failing expectation lists all of them.

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <string>

#include "platform/db/TableDef.h"

namespace tablechecks {

inline QString fold(const QString& s) { return s.toCaseFolded(); }

// Faults as one readable text for an expectation ("" when there are none).
inline std::string lines(const QStringList& faults) { return faults.join('\n').toStdString(); }

// A name as the program spells it ("CtaRecOb.db") to the declared name ("CtaRecOb").
inline QString bareName(QString name) {
    if (name.endsWith(".db", Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

inline const db::TableDef* find(const QList<db::TableDef>& tables, const QString& spelled) {
    const QString wanted = fold(bareName(spelled));
    for (const auto& t : tables)
        if (fold(t.name()) == wanted)
            return &t;
    return nullptr;
}

// Code fields ("CodCli", "CodCtaInt") that hold numbers must all be 32-bit integers, so that one code has
// one type everywhere; "CodContaGrupo" and the like are texts and stay so.
inline bool isNumericCode(const db::FieldDef& f) {
    return f.name.size() > 3 && f.name.startsWith("Cod") && f.name.at(3).isUpper() &&
           (f.type == db::FieldType::SmallInt || f.type == db::FieldType::Integer ||
            f.type == db::FieldType::Float);
}

inline QStringList declarationFaults(const QList<db::TableDef>& tables) {
    QStringList faults;
    QSet<QString> names;
    for (const auto& t : tables) {
        const QString where = t.name() + ": ";
        if (t.name().isEmpty())
            faults << "a table without a name";
        if (names.contains(fold(t.name())))
            faults << where + "declared twice";
        names.insert(fold(t.name()));
        if (t.isWorkTable() != t.name().endsWith('_'))
            faults << where + "work tables, and only they, are named by a prefix ending in '_'";
        if (t.fields().isEmpty())
            faults << where + "no fields";
        QSet<QString> fieldNames;
        for (const auto& f : t.fields()) {
            if (fieldNames.contains(fold(f.name)))
                faults << where + "field " + f.name + " declared twice";
            fieldNames.insert(fold(f.name));
            if (f.type == db::FieldType::Text && f.size <= 0)
                faults << where + "text field " + f.name + " without a width";
            if (isNumericCode(f) && f.type != db::FieldType::Integer)
                faults << where + "code field " + f.name + " is not an integer";
        }
        if (!t.primaryKey())
            faults << where + "no primary key";
        QSet<QString> indexNames;
        for (const auto& i : t.indexes()) {
            if (!i.primary) {
                if (i.name.isEmpty())
                    faults << where + "secondary index without a name";
                if (indexNames.contains(fold(i.name)))
                    faults << where + "index " + i.name + " declared twice";
                indexNames.insert(fold(i.name));
            }
            if (i.fields.isEmpty())
                faults << where + "index " + i.name + " without fields";
            for (const auto& f : i.fields)
                if (!t.field(f))
                    faults << where + "index " + (i.primary ? QStringLiteral("(key)") : i.name) + " names " + f +
                                  ", which is not a field";
        }
    }
    return faults;
}

inline QStringList missingTables(const QList<db::TableDef>& tables, const QStringList& spelledNames) {
    QStringList missing;
    for (const auto& n : spelledNames)
        if (!find(tables, n))
            missing << n;
    return missing;
}

// First rows: each names a permanent table and its fields, fits the fields' widths, gives every key field,
// and no two rows of one table share a key (the first start would fail on the second).
inline QStringList firstRowFaults(const QList<db::TableDef>& tables, const QList<db::SeedRow>& rows) {
    QStringList faults;
    QHash<QString, QSet<QString>> keysSeen;
    for (const auto& row : rows) {
        const db::TableDef* t = find(tables, row.table);
        if (!t) {
            faults << row.table + ": first row of an undeclared table";
            continue;
        }
        if (t->isWorkTable())
            faults << row.table + ": first row of a work table";
        QHash<QString, QVariant> values;
        for (const auto& [field, value] : row.values) {
            const db::FieldDef* f = t->field(field);
            if (!f) {
                faults << row.table + ": first row names " + field + ", which is not a field";
                continue;
            }
            if (f->type == db::FieldType::Text && value.toString().size() > f->size)
                faults << row.table + ": " + field + " value '" + value.toString() + "' is wider than the field";
            values.insert(fold(field), value);
        }
        if (const db::IndexDef* key = t->primaryKey()) {
            QStringList parts;
            for (const auto& k : key->fields) {
                if (!values.contains(fold(k)))
                    faults << row.table + ": a first row without its key field " + k;
                parts << values.value(fold(k)).toString();
            }
            const QString keyText = parts.join('|');
            if (keysSeen[fold(t->name())].contains(keyText))
                faults << row.table + ": two first rows with the key " + keyText;
            keysSeen[fold(t->name())].insert(keyText);
        }
    }
    return faults;
}

}  // namespace tablechecks
