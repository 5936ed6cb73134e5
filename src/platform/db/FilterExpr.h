#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/TableDef.h"

namespace db {

// A dataset filter, parsed once: comparisons (=, <>, <, >, <=, >=, like), "is [not] null", and, or, not and
// parentheses over field names and literals ('text' with '' for a quote, numbers, null). A literal compared
// with a field takes the field's type: "CodExame >= '0'" compares integers, "DtaVenc < '01/02/2024'"
// compares dates. An empty literal stands for null, as empty texts are stored as null. Comparisons with
// null are never true (not included), as in SQL.
class FilterExpr {
public:
    struct Node;
    using FieldLookup = std::function<const FieldDef*(const QString& name)>;
    using ValueOf = std::function<QVariant(const QString& name)>;  // field form

    static std::shared_ptr<const FilterExpr> parse(const QString& text);  // EngineError on a syntax error
    ~FilterExpr();

    // A WHERE fragment with ? placeholders; values appended to `params` in storage form. Unknown fields
    // throw EngineError.
    QString toSql(const FieldLookup& fieldOf, QVariantList& params) const;
    // Checks that every field exists (EngineError otherwise).
    void check(const FieldLookup& fieldOf) const;
    bool matches(const FieldLookup& fieldOf, const ValueOf& valueOf) const;

    const QString& text() const { return text_; }

private:
    FilterExpr() = default;
    QString text_;
    std::unique_ptr<Node> root_;
};

}  // namespace db
