// The program's schema as one: every subsystem's tables checked together, so a table two subsystems declare,
// or a code field typed apart in two of them, is caught.
#include <gtest/gtest.h>

#include "TableChecks.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace tablechecks;

TEST(ProgramSchema, EveryTableAndFirstRowOfTheProgramFitsTheDeclarationRules) {
    const db::Schema schema = programa::ProgramSchema();
    EXPECT_NO_PROBLEMS(declarationProblems(schema.tables()));
    EXPECT_NO_PROBLEMS(seedProblems(schema.tables(), schema.firstRows()));
}

}  // namespace
