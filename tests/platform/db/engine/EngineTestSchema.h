/*
 * Builds the schema that the engine tests and their worker process both open. It holds five
 * tables, one of them the "ct_" work-table declaration.
 */
#pragma once

// Declarations shared by the engine tests and their worker process.
#include "platform/db/Schema.h"
#include "platform/db/TableDef.h"

namespace enginetest {

inline db::Schema schema(int version = 1) {
    db::Schema s;
    s.add(db::TableDef("CLIENTES")
              .integer("CodCli")
              .text("Nome", 60)
              .text("Cidade", 30)
              .money("VlrContrato")
              .date("DtaCadastro")
              .logical("Ativo")
              .key({"CodCli"})
              .index("Nome", {"Nome"}, db::TableDef::CaseInsensitive));
    s.add(db::TableDef("PostoTra").integer("CodCli").integer("CodPosto").text("Nome", 40).key({"CodCli", "CodPosto"}));
    s.add(db::TableDef("NroSeq").text("Campo", 20).integer("Codigo").key({"Campo"}));
    s.add(db::TableDef("Lancto").autoinc("CodLanc").money("Valor").money("Taxa", 4).floating("Peso").key({"CodLanc"}));
    s.add(db::TableDef("ct_").integer("CodCli").text("Nome", 60).key({"CodCli"}).workTable());
    // Seeds two NroSeq rows at Codigo 0, so the worker's counter mode draws 1 first.
    s.addRows({{"NroSeq", {{"Campo", "CodCli"}, {"Codigo", 0}}}, {"NroSeq", {{"Campo", "CodFunc"}, {"Codigo", 0}}}});
    // Only the version number differs between schema(1) and schema(2); the tables are the same.
    s.setVersion(version);
    return s;
}

}  // namespace enginetest
