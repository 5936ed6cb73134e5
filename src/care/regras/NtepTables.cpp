#include "care/regras/CareTableGroups.h"

namespace care {

QList<db::TableDef> ntepTables() {
    // Reference data: nothing in the program writes these; ranges are compared as text (CAT1 <= K <= CAT2).
    return {
        db::TableDef("CIDCNAE")
            .text("CNAE", 4)
            .text("CAT1", 3)
            .text("CAT2", 3)
            .key({"CNAE", "CAT1", "CAT2"}),
        db::TableDef("CIDINTER").text("CAT1", 3).text("CAT2", 3).text("CAP", 5).key({"CAT1", "CAT2"}),
    };
}

}  // namespace care
