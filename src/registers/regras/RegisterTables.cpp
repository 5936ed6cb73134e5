#include "registers/regras/RegisterTables.h"

#include "registers/regras/RegisterTableGroups.h"

namespace registers {

namespace detail {

// Selection tables of the company form, one per user (prefix + the user's code), made when the user first
// adds employees: the employees to transfer to another company, and the employees whose ID cards are to
// be printed.
QList<db::TableDef> selectionTables() {
    return {
        db::TableDef("tf_")
            .integer("CodCli")
            .integer("CodFunc")
            .integer("CodSetorOri")
            .integer("CodFuncaoOri")
            .integer("CodSetorDes")
            .integer("CodFuncaoDes")
            .text("Prontuario", 1)
            .key({"CodCli", "CodFunc"})
            .workTable(),
        db::TableDef("ct_").integer("CodCli").integer("CodFunc").key({"CodCli", "CodFunc"}).workTable(),
    };
}

}  // namespace detail

QList<db::TableDef> tables() {
    QList<db::TableDef> all;
    all << detail::clientTables() << detail::workplaceTables() << detail::employeeTables()
        << detail::providerTables() << detail::supplierTables() << detail::selectionTables();
    return all;
}

// Provider 1, the installation's own provider, with the defaults of a new provider. Its name and trade
// name stay empty here: the first start asks for them. The usual contact kinds, so that a company's other
// telephone numbers can be typed on a fresh folder (no form maintains this table).
QList<db::SeedRow> firstRows() {
    QList<db::SeedRow> linhas;
    const char* contatos[] = {"Comercial", "Residencial", "Celular", "Fax", "Recado"};
    for (int i = 0; i < 5; ++i)
        linhas << db::SeedRow{"Tcontato", {{"Tcontato", i + 1}, {"Descricao", QString::fromUtf8(contatos[i])}}};
    linhas << db::SeedRow{"PRESTADO",
                    {
                        {"CodPrestadora", 1},
                        {"QtdeFContrato", 0},
                        {"Prestadora", "1"},
                        {"Credenciada", "0"},
                        {"Status", "0"},
                        {"TContrato", "0"},
                        {"ExCobertoP", "1"},
                        {"ExCobertoC", "1"},
                        {"TipoPPRA", "0"},
                        {"TipoPCMSO", "0"},
                        {"TipoASO", "0"},
                        {"TipoFClinica", "0"},
                        {"FClinicaExFisico", "1"},
                        {"TipoConfig", "0"},
                        {"CfgAnamFam", "0"},
                        {"CfgAnamPes", "0"},
                        {"CfgAnamOcup", "0"},
                        {"CfgAnamOtor", "0"},
                    }};
    return linhas + detail::providerFirstRows() + detail::anamneseFirstRows();
}

}  // namespace registers
