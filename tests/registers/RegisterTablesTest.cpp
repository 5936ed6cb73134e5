// Checks the register tables as declared: each declaration is self-consistent, every table the registers
// own is declared once under its own spelling, and the first rows fit the declarations.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"
#include "registers/regras/RegisterTables.h"

namespace {

// Linear search with an exact, case-sensitive name match; returns a pointer into `tables`, valid
// only while that list lives, or null when no table has the name.
const db::TableDef* findTable(const QList<db::TableDef>& tables, const QString& name) {
    for (const auto& t : tables)
        if (t.name() == name)
            return &t;
    return nullptr;
}

// AutoInc and SmallInt count as numeric here so that a code field declared with either is caught
// by the integer-only rule below.
bool isNumeric(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::SmallInt || t == db::FieldType::AutoInc;
}

TEST(RegisterTables, EveryDeclarationIsWellFormed) {
    // Kept in a local so that the pointers findTable returns later in this test stay valid.
    const auto tables = registers::tables();
    ASSERT_FALSE(tables.isEmpty());

    // Names are stored lowered, so "CliAd" and "CLIAD" would be reported as one table declared
    // twice.
    QSet<QString> names;
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name().toStdString());
        // Table names are looked up without regard to case, so two spellings of one name would collide.
        EXPECT_FALSE(names.contains(t.name().toLower())) << "declared twice";
        names.insert(t.name().toLower());

        QSet<QString> fields;
        for (const auto& f : t.fields()) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_FALSE(fields.contains(f.name.toLower())) << "field declared twice";
            fields.insert(f.name.toLower());
            if (f.type == db::FieldType::Text) {
                EXPECT_GT(f.size, 0) << "text without width";
            }
            // One code, one type: a numeric code field is an integer in every table, so joins and
            // lookups between tables never compare a small integer with an integer.
            if (f.name.startsWith("Cod", Qt::CaseInsensitive) && isNumeric(f.type)) {
                // Example: a CodCli declared SmallInt in one table fails here, while a text field
                // starting with Cod is not checked at all.
                EXPECT_EQ(f.type, db::FieldType::Integer) << "numeric code field not integer";
            }
            if (f.type == db::FieldType::Money) {
                // Size on a Money field is taken as its number of decimals: 0 or 2 passes, any
                // other value fails.
                EXPECT_TRUE(f.size == 0 || f.size == 2) << "money with unexpected decimals";
            }
        }

        for (const auto& index : t.indexes()) {
            SCOPED_TRACE(index.primary ? std::string("primary key") : index.name.toStdString());
            EXPECT_FALSE(index.fields.isEmpty());
            // Only the primary key may go unnamed; every secondary index must have a name.
            EXPECT_TRUE(index.primary || !index.name.isEmpty()) << "secondary index without name";
            for (const auto& f : index.fields)
                EXPECT_NE(t.field(f), nullptr) << "index names unknown field " << f.toStdString();
        }

        // Work tables carry their prefix, ending in "_", as name; ordinary tables never do.
        EXPECT_EQ(t.isWorkTable(), t.name().endsWith('_'));
    }

    const auto rows = registers::firstRows();
    ASSERT_FALSE(rows.isEmpty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.table.toStdString());
        const auto* t = findTable(tables, row.table);
        ASSERT_NE(t, nullptr) << "first row for an undeclared table";
        // Any first row aimed at a work table fails here, since work tables are only created per
        // user at run time.
        EXPECT_FALSE(t->isWorkTable()) << "work tables start empty at run time";
        for (const auto& [field, value] : row.values)
            EXPECT_NE(t->field(field), nullptr) << "first row names unknown field " << field.toStdString();
        // A first row must be insertable: every key field has a value.
        if (const auto* key = t->primaryKey()) {
            for (const auto& k : key->fields) {
                bool given = false;
                for (const auto& [field, value] : row.values)
                    given = given || (field.compare(k, Qt::CaseInsensitive) == 0 && value.isValid());
                EXPECT_TRUE(given) << "first row without key field " << k.toStdString();
            }
        }
    }
}

TEST(RegisterTables, EveryTableOfTheRegistersIsDeclared) {
    // The tables the registers specify, spelled as their specifying text spells them, with the kind each
    // must be; a missing or misspelt declaration would leave the fresh data folder without the table.
    struct Expected {
        const char* name;
        bool work;
        // The primary key's fields in declared order and spelling; an empty list means the table
        // must have no primary key.
        QStringList key;
    };
    const QList<Expected> expected = {
        {"CLIENTES", false, {"CodCli"}},
        {"CliAdAdm", false, {"CodCli"}},
        {"CliAd", false, {"CodCli"}},
        {"CliObs", false, {"CodCli"}},
        {"CliObsC", false, {"CodCli"}},
        {"TCONTCLI", false, {"CodCli", "TContato"}},
        {"Tcontato", false, {"Tcontato"}},
        {"CliAdReg", false, {"CodCli"}},
        {"CliDesco", false, {"CodCli", "Qtde"}},
        {"CliPPRAP", false, {"CodCli", "DtaVencimento"}},
        {"CliCobEx", false, {"CodCli", "CodExame"}},
        {"CobrAd", false, {"CodCli", "CodPosto", "CodExame"}},
        {"CliTabM", false, {"CodCli", "CodUsuario"}},
        {"CLICUSTM", false, {"CODCLI", "CODUSUARIO", "CODEXAME"}},
        {"CliEngen", false, {}},
        {"CliMedRe", false, {}},
        {"CliLaudo", false, {"CodCli", "CodPosto", "DtaLaudo", "CodExame"}},
        {"PlanPPRA", false, {"CodCli", "CodPosto", "DtaPPRA", "DtaPCMSO", "PlanejOcup"}},
        {"PostoTra", false, {"CodCli", "CodPosto"}},
        {"PostoObs", false, {"CodCli", "CodPosto"}},
        {"PosEngRe", false, {}},
        {"FUNCIONA", false, {"CodCli", "CodFunc"}},
        {"FuncAd", false, {"CodCli", "CodFunc"}},
        {"FuncComp", false, {"CodCli", "CodFunc"}},
        {"FuncObs", false, {"CodCli", "CodFunc"}},
        {"FuncSTFC", false, {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"}},
        {"HRASTFC", false, {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"}},
        {"FuncPos",
         false,
         {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
          "CodFuncaoSub", "DtaInicioSub"}},
        {"HFUNSTFC",
         false,
         {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
          "DtaInicioAg"}},
        {"HEPIAG",
         false,
         {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
          "DtaInicioAg", "DtaFinal", "CodEPI"}},
        {"hftransf", false, {"CodFunc", "DtaInicio"}},
        {"PRESTADO", false, {"CodPrestadora"}},
        {"PrestObs", false, {"CodPrestadora"}},
        {"PARCOBRI", false, {"CodPrestadora", "GrauRisco"}},
        {"ExamPre", false, {"CodPrestadora", "CodExame"}},
        {"Cfg_aten", false, {"CodPrestadora", "Exame", "TipoUso", "Campo"}},
        {"FORNECED", false, {"CodFor"}},
        {"Engenh", false, {"CodFor", "CodEngenh"}},
        {"FORSERV", false, {"CODFOR", "CODEXAME"}},
        {"ExamLab", false, {"CodFor", "CodExame"}},
        {"tf_", true, {"CodCli", "CodFunc"}},
        {"ct_", true, {"CodCli", "CodFunc"}},
    };

    const auto tables = registers::tables();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        // findTable matches case-sensitively, so "Tcontato" and "TCONTCLI" must each be declared
        // with exactly this spelling.
        const auto* t = findTable(tables, QString::fromLatin1(e.name));
        ASSERT_NE(t, nullptr) << "not declared";
        EXPECT_EQ(t->isWorkTable(), e.work);
        const auto* key = t->primaryKey();
        // QStringList equality depends on order and case, so "CODCLI" against "CodCli" or a
        // reordered key fails; a table without a primary key is compared as an empty list.
        EXPECT_EQ(key ? key->fields : QStringList(), e.key);
    }
    // Every expected name was found and the names above are distinct, and the other test forbids
    // declaring a name twice, so equal sizes leave no room for an extra declared table.
    EXPECT_EQ(tables.size(), expected.size()) << "a declared table is missing from the list above";
}

TEST(RegisterTables, ProviderOneStartsTheDataFolder) {
    const auto rows = registers::firstRows();
    int providerOne = 0;
    // Table and field names must match exactly; a value that does not convert to an int yields 0
    // and is not counted.
    for (const auto& row : rows)
        if (row.table == "PRESTADO")
            for (const auto& [field, value] : row.values)
                if (field == "CodPrestadora" && value.toInt() == 1)
                    ++providerOne;
    // Exactly one: a missing provider 1 fails, and so does a second first row with code 1.
    EXPECT_EQ(providerOne, 1);
}

}  // namespace
