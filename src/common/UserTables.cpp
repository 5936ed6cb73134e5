/*
 * Declares the schema of the user tables. The users table has fixed columns, then one
 * single-character column per module from rightsModules(), then signature and date columns. It is
 * keyed on CodUsuario, with case-insensitive indexes on login and name. A second table holds one
 * price line per user and exam, keyed on both.
 */
#include "common/CommonTableGroups.h"
#include "common/RightsColumns.h"

namespace common {

QList<db::TableDef> userTables() {
    // `Senha` holds a salted hash (never the typed password), hence its width.
    db::TableDef users("Usuarios");
    users.integer("CodUsuario")
        .text("Usuario", 10)
        .text("Senha", 128)
        .text("Tratamento", 6)
        .text("Nome", 50)
        .text("Status", 1)
        .text("TipoUsuario", 1)
        .text("MedCoord", 1)
        .text("MedExam", 1)
        .text("MedFono", 1)
        .text("MedPgto", 1)
        .money("VlrMedico")
        .text("Vendedor", 1)
        .floating("PctComissao")
        .text("NIT", 11)
        .text("RCC", 10)
        .text("TipoRCC", 1)
        .text("RCC2", 10)
        .text("UsuarioC", 1)
        .integer("CodCredenciada");
    // The module flags sit between CodCredenciada and Assinatura, so a new module adds a
    // one-character column at that point.
    for (const auto& m : rightsModules())
        users.text(m.column, 1);
    users.text("Assinatura", 1)
        .blob("ImgAssinatura")
        .datetime("DtaAlt")
        .date("DtaCad")
        .key({"CodUsuario"})
        .index("Index_01", {"Usuario"}, db::TableDef::CaseInsensitive)
        .index("Index_02", {"Nome"}, db::TableDef::CaseInsensitive);

    // A doctor paid per exam: one price line per exam.
    auto prices = db::TableDef("UsuPgto")
                      .integer("CodUsuario")
                      .integer("CodExame")
                      .money("VlrInterno")
                      .money("VlrExterno")
                      .date("DtaCad")
                      .key({"CodUsuario", "CodExame"});

    // The users definition comes first in the list, then the price table.
    return {users, prices};
}

}  // namespace common
