/*
 * Checks the catalog table declarations and their first rows against each other and against what
 * the register descriptions require: every named table is declared, every browsed register has an
 * index ending in its initial order field, the exam catalog holds its reserved services, and the
 * common and catalog libraries share one schema without clashing names or counters. All checks go
 * through the tablechecks helpers on the lists returned by catalogs::tables(),
 * catalogs::firstRows() and their common counterparts.
 */
#include <gtest/gtest.h>

#include "TableChecks.h"
#include "catalogs/regras/CatalogTables.h"
#include "common/CommonTables.h"

namespace {

using namespace tablechecks;

TEST(CatalogTables, DeclarationsAreWholeAndFirstRowsFitThem) {
    const auto tables = catalogs::tables();
    // Each declaration must be complete on its own before the named tables and the first rows are
    // checked against the list.
    EXPECT_NO_PROBLEMS(declarationProblems(tables));

    // The catalogs as the register descriptions spell them.
    const QStringList named = {
        "TipoEPI.db",  "EPC.DB",       "MatBiolo.db",  "FabriEPI.db",  "ViaPenet.db", "MotivCan.db",
        "RamoAtiv.DB", "AbseTipo.DB",  "CATEAcid.db",  "FormPgto.db",  "CentCust.DB", "HistCheq.db",
        "CATPCorp.db", "CATTab.db",    "CATNLESA.DB",  "FUNCOES.db",   "FUNCOES.DB",  "TEXRECEI.DB",
        "ESPECIAL.DB", "Unidades.DB",  "Tecnicas.DB",  "Amostrag.DB",  "Interpre.db", "Vigencia.db",
        "FontGera.DB", "MeioProp.DB",  "AcoesMet.DB",  "RISCOS.DB",    "RisMEDCO.DB", "EXAMES.db",
        "EPI.DB",      "Equipame.DB",  "EquipAfe.DB",  "CBO.DB",       "CBOObs.DB",   "CNAE.DB",
        "CNAESub.db",  "CID10.DB",     "CID10CAP.DB"};
    // The names are written as the descriptions spell them, with mixed extension case and FUNCOES
    // appearing twice, and missingTables reports any that no declaration matches.
    EXPECT_NO_PROBLEMS(missingTables(tables, named));

    // Every first row must fit the declaration of its table.
    EXPECT_NO_PROBLEMS(seedProblems(tables, catalogs::firstRows()));
}

// The browse grid appears only when a register's initial order field ends one of its indexes.
TEST(CatalogTables, EveryBrowsedRegisterCanBeOrderedByItsInitialField) {
    // `node` is only the tree node number, printed in a failure so the offending register can be
    // found; EXAMES appears under two nodes.
    struct Node {
        int node;
        const char* table;
        const char* field;
    };
    const Node nodes[] = {
        {3, "CBO", "CodCBO"},      {4, "CNAE", "CodCNAE"},     {5, "EPI", "CA"},
        {6, "EPC", "Descricao"},   {7, "Unidades", "CodUnid"}, {8, "Tecnicas", "CodTec"},
        {9, "Amostrag", "CodAmostragemInt"}, {10, "Interpre", "CodInterpretacaoInt"},
        {11, "Vigencia", "CodVigenciaInt"},  {12, "Equipame", "Descricao"},
        {13, "EXAMES", "Descricao"}, {14, "RISCOS", "CodRisco"}, {15, "FUNCOES", "Descricao"},
        {19, "CentCust", "Descricao"}, {21, "EXAMES", "Descricao"},
    };
    const auto tables = catalogs::tables();
    for (const auto& n : nodes) {
        const db::TableDef* t = find(tables, n.table);
        ASSERT_TRUE(t) << n.table;
        bool ordered = false;
        // An index qualifies when its last field matches the initial order field, ignoring case;
        // the position of the field inside longer indexes does not count.
        for (const auto& i : t->indexes())
            ordered = ordered || i.fields.last().compare(n.field, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(ordered) << "node " << n.node << ": " << n.table << " has no index ending in " << n.field;
    }
}

TEST(CatalogTables, FreshCatalogHoldsTheClinicalExamAndTheReservedBillingServices) {
    const auto exams = rowsOf(catalogs::firstRows(), "EXAMES");
    // Returns an empty string when no row has the code, so the isEmpty check below catches a
    // missing row and an empty description alike.
    auto description = [&](int code) {
        for (const auto& r : exams)
            if (valueOf(r, "CodExame").toInt() == code)
                return valueOf(r, "Descricao").toString();
        return QString();
    };
    EXPECT_EQ(description(0), "Exame Clínico");
    // The negative codes are the reserved billing services; each must exist and must not have
    // TipoCadastro "0", the value that lists a row as an exam.
    for (int code : {-1, -2, -3, -4, -5, -6, -10, -11, -20, -30}) {
        EXPECT_FALSE(description(code).isEmpty()) << "reserved service " << code;
        for (const auto& r : exams) {
            if (valueOf(r, "CodExame").toInt() == code) {
                EXPECT_NE(valueOf(r, "TipoCadastro").toString(), "0") << code << " would list as an exam";
            }
        }
    }
}

// Both subsystem-1 libraries feed one schema: no name twice, and no counter that would hand out a code the
// first rows already use (the first save of that register would then fail on its key).
TEST(ShellTables, CommonAndCatalogsAgree) {
    QList<db::TableDef> all = common::tables();
    // Merging the two lists lets declarationProblems catch a table name declared by both
    // libraries.
    all << catalogs::tables();
    EXPECT_NO_PROBLEMS(declarationProblems(all));

    QList<db::SeedRow> rows = common::firstRows();
    rows << catalogs::firstRows();
    for (const auto& c : common::recordCounters()) {
        // Counters with no table have no first rows to collide with.
        if (c.table.isEmpty())
            continue;
        // Starts at 0, so a table without first rows passes for any non-negative start.
        int highest = 0;
        for (const auto& r : rowsOf(rows, c.table))
            highest = std::max(highest, valueOf(r, c.key).toInt());
        // A start equal to the highest code already present passes; only a start below it fails.
        EXPECT_GE(c.start, highest) << c.key.toStdString() << " would draw a code already in " << c.table.toStdString();
    }
}

}  // namespace
