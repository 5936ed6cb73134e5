/*
 * Checks table declarations and their first rows without opening a database. Every lookup and
 * duplicate test goes through tableKey, so spelling, case and a ".db" suffix never decide whether
 * two names are the same table. declarationProblems, missingTables and seedProblems each walk the
 * lists once and gather messages rather than stopping at the first; rowsOf and valueOf pick seed
 * rows and values out for tests of their own, and EXPECT_NO_PROBLEMS prints whatever list they
 * return.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"

// Checks shared by the table-declaration tests: each returns the problems it found, one readable line each,
// so a failing test prints every fault at once.
namespace tablechecks {

// "Usuarios.DB", "USUARIOS.db" and "Usuarios" name one table.
inline QString tableKey(QString name) {
    // Only a trailing suffix is removed, in any case: "Usuarios.DB" loses three characters and
    // becomes "usuarios".
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    return name.toLower();
}

// find() points into the list it is given: never a temporary one.
inline const db::TableDef* find(QList<db::TableDef>&& tables, const QString& name) = delete;
// A linear search in which the first match wins, so with a table declared twice the earlier
// declaration is returned; nullptr when nothing matches.
inline const db::TableDef* find(const QList<db::TableDef>& tables, const QString& name) {
    for (const auto& t : tables)
        if (tableKey(t.name()) == tableKey(name))
            return &t;
    return nullptr;
}

// A code field that holds numbers ("CodCli", "CodPosto") must have one type everywhere: integer. Codes kept
// as text ("CodContaGrupo", "CodCBO") stay texts.
inline bool isNumericCode(const db::FieldDef& f) {
    // "CodCli" declared Integer counts as a numeric code, "CodCBO" declared Text does not; a "Cod"
    // field of any other type, such as Float, also counts and is then reported by
    // declarationProblems.
    return f.name.startsWith(QLatin1String("Cod")) && f.type != db::FieldType::Text &&
           f.type != db::FieldType::Memo;
}

inline QStringList declarationProblems(const QList<db::TableDef>& tables) {
    QStringList problems;
    QSet<QString> names;
    for (const auto& t : tables) {
        const QString where = t.name() + ": ";
        if (t.name().isEmpty())
            problems << "a table without a name";
        // A nameless table is keyed and recorded too, so a second nameless one also reports
        // "declared twice".
        if (names.contains(tableKey(t.name())))
            problems << where + "declared twice";
        names.insert(tableKey(t.name()));
        if (t.fields().isEmpty())
            problems << where + "no fields";
        // A table without a key (periods whose start may still be unknown) is read through an index.
        if (!t.isWorkTable() && !t.primaryKey() && t.indexes().isEmpty())
            problems << where + "neither a primary key nor an index";
        // The rule holds both ways: a work table without the trailing "_" fails, and so does a
        // regular table that has it.
        if (t.isWorkTable() != t.name().endsWith(QLatin1Char('_')))
            problems << where + "work tables, and only they, are named by a prefix ending in \"_\"";

        QSet<QString> fieldNames;
        for (const auto& f : t.fields()) {
            // Field names are compared lower-cased, so "Nome" and "NOME" clash.
            if (fieldNames.contains(f.name.toLower()))
                problems << where + "field " + f.name + " declared twice";
            fieldNames.insert(f.name.toLower());
            // Only Text fields need a positive width; the size of other types is not checked.
            if (f.type == db::FieldType::Text && f.size <= 0)
                problems << where + "text field " + f.name + " without a width";
            if (isNumericCode(f) && f.type != db::FieldType::Integer && f.type != db::FieldType::AutoInc)
                problems << where + "code field " + f.name + " is not an integer";
        }

        QSet<QString> indexNames;
        for (const auto& i : t.indexes()) {
            if (i.fields.isEmpty())
                problems << where + "index " + i.name + " has no fields";
            // The primary index is labelled "(key)" because it is not required to have a name.
            for (const auto& f : i.fields)
                if (!t.field(f))
                    problems << where + "index " + (i.primary ? QStringLiteral("(key)") : i.name) +
                                    " names missing field " + f;
            // Only secondary indexes are checked for a name and for uniqueness; an empty name is
            // recorded as well, so two unnamed indexes report both problems.
            if (!i.primary) {
                if (i.name.isEmpty())
                    problems << where + "secondary index without a name";
                if (indexNames.contains(i.name.toLower()))
                    problems << where + "index " + i.name + " declared twice";
                indexNames.insert(i.name.toLower());
            }
        }
        // Primary keys are counted across all indexes; exactly one or none passes.
        int keys = 0;
        for (const auto& i : t.indexes())
            keys += i.primary ? 1 : 0;
        if (keys > 1)
            problems << where + "more than one primary key";
    }
    return problems;
}

// The spellings are matched through find, so any case or suffix finds the table; missing ones come
// back in the order given.
inline QStringList missingTables(const QList<db::TableDef>& tables, const QStringList& spellings) {
    QStringList missing;
    for (const auto& s : spellings)
        if (!find(tables, s))
            missing << s;
    return missing;
}

// First rows: the table is declared (and not a work table), every value names a field and fits it, the
// key is complete, and no two rows share a key.
inline QStringList seedProblems(const QList<db::TableDef>& tables, const QList<db::SeedRow>& rows) {
    QStringList problems;
    QHash<QString, QSet<QString>> keysSeen;
    for (const auto& row : rows) {
        const db::TableDef* t = find(tables, row.table);
        // With no declaration the row's fields cannot be resolved, so the rest of that row is
        // skipped.
        if (!t) {
            problems << row.table + ": first row of an undeclared table";
            continue;
        }
        if (t->isWorkTable())
            problems << row.table + ": first row of a work table";
        QHash<QString, QVariant> values;
        for (const auto& [name, value] : row.values) {
            const db::FieldDef* f = t->field(name);
            if (!f) {
                problems << row.table + ": first row names missing field " + name;
                continue;
            }
            // Values are stored under the declared field name, so two spellings that resolve to
            // the same field are caught as a repeat.
            if (values.contains(f->name))
                problems << row.table + ": first row sets " + name + " twice";
            values.insert(f->name, value);
            // Width is counted in QString characters: with a width of 3, "abcd" is reported.
            if (f->type == db::FieldType::Text && value.toString().size() > f->size)
                problems << row.table + ": \"" + value.toString() + "\" is wider than " + name;
            const bool numeric = f->type == db::FieldType::Integer || f->type == db::FieldType::SmallInt ||
                                 f->type == db::FieldType::Money || f->type == db::FieldType::Float;
            bool ok = true;
            if (numeric && !value.isNull())
                value.toString().toDouble(&ok);
            if (!ok)
                problems << row.table + ": " + name + " holds a non-number";
        }
        if (const db::IndexDef* key = t->primaryKey()) {
            QStringList parts;
            for (const auto& k : key->fields) {
                const db::FieldDef* f = t->field(k);
                const QVariant v = f ? values.value(f->name) : QVariant();
                // A missing key part is reported but still joined as empty text, so the incomplete
                // key takes part in the duplicate test.
                if (v.isNull() || v.toString().isEmpty())
                    problems << row.table + ": first row without key field " + k;
                parts << v.toString();
            }
            // Parts are joined with '|': a key of ("1", "A") becomes "1|A".
            const QString keyText = parts.join(QLatin1Char('|'));
            // Keys are grouped by tableKey, so rows naming the table as "X.db" and "x" share one
            // set.
            if (keysSeen[tableKey(t->name())].contains(keyText))
                problems << row.table + ": two first rows with key " + keyText;
            keysSeen[tableKey(t->name())].insert(keyText);
        }
    }
    return problems;
}

inline QList<db::SeedRow> rowsOf(const QList<db::SeedRow>& rows, const QString& table) {
    QList<db::SeedRow> out;
    for (const auto& r : rows)
        if (tableKey(r.table) == tableKey(table))
            out << r;
    return out;
}

// The first case-insensitive match wins; an invalid QVariant comes back when the row does not set
// the field.
inline QVariant valueOf(const db::SeedRow& row, const QString& field) {
    for (const auto& [name, value] : row.values)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

}  // namespace tablechecks

// Prints every problem on its own line when the list is not empty.
#define EXPECT_NO_PROBLEMS(list)                                              \
    do {                                                                      \
        const QStringList problems_ = (list);                                 \
        EXPECT_TRUE(problems_.isEmpty()) << problems_.join('\n').toStdString(); \
    } while (false)
