/*
 * Defines the table layouts of the catalogs kept as plain lists, each built by chaining field, key
 * and index calls on db::TableDef, and plainCatalogs hands them back together as one list. Three
 * catalogs come from a shared helper. The other seven are written out in full, each keyed by an
 * integer code and indexed by Descricao.
 */
#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

namespace {

// Samplings, interpretations and validities share one shape: an internal code drawn as max + 1 and a
// typed abbreviation that no two rows may share (checked by key lookup before a save).
db::TableDef abbreviatedCatalog(const QString& name, const QString& internalCode, const QString& abbreviation) {
    // The abbreviation holds at most five characters. The unique index, not the key, stops two
    // rows from sharing one.
    return db::TableDef(name)
        .integer(internalCode)
        .text(abbreviation, 5)
        .memo("Descricao")
        .key({internalCode})
        .index(abbreviation, {abbreviation}, db::TableDef::Unique);
}

}  // namespace

// Builds each table's definition anew on every call and returns the ten in a fixed order.
QList<db::TableDef> plainCatalogs() {
    // Status is a single character kept beside the description.
    auto functions = db::TableDef("FUNCOES")
                         .integer("CodFuncao")
                         .text("Descricao", 60)
                         .date("DtaCad")
                         .integer("CodUsuario")
                         .text("Status", 1)
                         .key({"CodFuncao"})
                         .index("Descricao", {"Descricao"}, Folded);

    // Descricao holds only 15 characters and names the prescription. The full text goes in the
    // Receituario memo.
    auto prescriptions = db::TableDef("TEXRECEI")
                             .integer("CodReceitPadrao")
                             .text("Descricao", 15)
                             .memo("Receituario")
                             .datetime("DtaAlt")
                             .date("DtaCad")
                             .integer("CodUsuario")
                             .key({"CodReceitPadrao"})
                             .index("Descricao", {"Descricao"}, Folded);

    // Has the same audit columns as prescriptions, DtaAlt, DtaCad and CodUsuario, but no memo.
    auto specialists = db::TableDef("ESPECIAL")
                           .integer("CodEspecialista")
                           .text("Descricao", 40)
                           .datetime("DtaAlt")
                           .date("DtaCad")
                           .integer("CodUsuario")
                           .key({"CodEspecialista"})
                           .index("Descricao", {"Descricao"}, Folded);

    // Unlike its neighbours, it records no CodUsuario, and Descricao holds only 12 characters.
    auto units = db::TableDef("Unidades")
                     .integer("CodUnid")
                     .text("Descricao", 12)
                     .text("TipoUnidade", 1)
                     .date("DtaCad")
                     .key({"CodUnid"})
                     .index("Descricao", {"Descricao"}, Folded);

    // CodTecAbrev has no index, so searches run only by Descricao.
    auto techniques = db::TableDef("Tecnicas")
                          .integer("CodTec")
                          .text("CodTecAbrev", 15)
                          .text("Descricao", 40)
                          .text("TipoTecnica", 1)
                          .key({"CodTec"})
                          .index("Descricao", {"Descricao"}, Folded);

    auto sources = db::TableDef("FontGera")
                       .integer("CodFontGera")
                       .text("Descricao", 100)
                       .memo("Obs")
                       .date("DtaCad")
                       .integer("CodUsuario")
                       .key({"CodFontGera"})
                       .index("Descricao", {"Descricao"}, Folded);

    // Has the same Obs memo as sources but no DtaCad or CodUsuario.
    auto media = db::TableDef("MeioProp")
                     .integer("CodMeioProp")
                     .text("Descricao", 30)
                     .memo("Obs")
                     .key({"CodMeioProp"})
                     .index("Descricao", {"Descricao"}, Folded);

    // The three abbreviated catalogs sit between techniques and sources in the returned list.
    return {
        functions,
        prescriptions,
        specialists,
        units,
        techniques,
        abbreviatedCatalog("Amostrag", "CodAmostragemInt", "CodAmostragem"),
        abbreviatedCatalog("Interpre", "CodInterpretacaoInt", "CodInterpretacao"),
        abbreviatedCatalog("Vigencia", "CodVigenciaInt", "CodVigencia"),
        sources,
        media,
    };
}

}  // namespace catalogs
