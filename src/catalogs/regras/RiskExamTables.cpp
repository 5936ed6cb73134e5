#include "catalogs/regras/CatalogTableGroups.h"

namespace catalogs {

namespace {

db::SeedRow exam(int code, const QString& description, const QString& kind) {
    return db::SeedRow{"EXAMES",
                       {{"CodExame", code},
                        {"Descricao", description},
                        {"VlrExame", 0},
                        {"VlrCusto", 0},
                        {"TipoCadastro", kind}}};
}

db::SeedRow risk(int code, const QString& description) {
    return db::SeedRow{"RISCOS",
                       {{"CodRisco", code},
                        {"Descricao", description},
                        {"TipoRisco", QString::number(code)},
                        {"PPRA", "0"},
                        {"PPP", "0"},
                        {"ASO", "0"},
                        {"ImprPCMSO", "0"},
                        {"Exposicao", "0"}}};
}

}  // namespace

QList<db::TableDef> riskExamTables() {
    // Control measures, actions and goals; `TipoAcoesMet` is the planning level a row serves.
    auto actions = db::TableDef("AcoesMet")
                       .integer("CodAcoesMet")
                       .text("Descricao", 100)
                       .text("TipoAcoesMet", 1)
                       .memo("Metodologia")
                       .text("Responsavel", 1)
                       .text("Prioridade", 2)
                       .integer("CodAcoesCad")
                       .text("Status", 1)
                       .date("DtaCad")
                       .integer("CodUsuario")
                       .key({"CodAcoesMet"})
                       .index("Descricao", {"Descricao"}, Folded);

    auto risks = db::TableDef("RISCOS")
                     .integer("CodRisco")
                     .text("Descricao", 15)
                     .text("TipoRisco", 1)
                     .text("Cor", 10)
                     .text("PPRA", 1)
                     .text("PPP", 1)
                     .text("ASO", 1)
                     .text("ImprPCMSO", 1)
                     .text("Exposicao", 1)
                     .date("DtaCad")
                     .integer("CodUsuario")
                     .key({"CodRisco"})
                     .index("Descricao", {"Descricao"}, Folded);

    // The control measures proposed for a risk, copied into a company's planning with the risk.
    auto riskMeasures = db::TableDef("RisMEDCO")
                            .integer("CodRisco")
                            .integer("CodAcoesMet")
                            .text("Prioridade", 2)
                            .memo("Obs")
                            .date("DtaCad")
                            .integer("CodUsuario")
                            .key({"CodRisco", "CodAcoesMet"});

    // Exams (codes 0 and above) and billable services and products (negative codes).
    auto exams = db::TableDef("EXAMES")
                     .integer("CodExame")
                     .text("Descricao", 80)
                     .integer("CodMatBiologico")
                     .money("VlrExame")
                     .money("VlrCusto")
                     .floating("QtdeCh")
                     .text("TipoCadastro", 1)
                     .date("DtaCad")
                     .integer("CodUsuario")
                     .key({"CodExame"})
                     .index("Descricao", {"Descricao"}, Folded);

    return {actions, risks, riskMeasures, exams};
}

QList<db::SeedRow> riskExamFirstRows() {
    QList<db::SeedRow> rows;

    // The five risk types whose risks keep their type; new risks are numbered from 6 on.
    rows << risk(1, "Físico") << risk(2, "Químico") << risk(3, "Biológico") << risk(4, "Ergonômico")
         << risk(5, "Acidente");

    // Exam 0 is the clinical exam every planned function has; the attendance treats exam 1 as the
    // audiometry. New exams are numbered from 2 on.
    rows << exam(0, "Exame Clínico", "0") << exam(1, "Audiometria", "0");

    // Services the billing engine writes for its computed lines (codes -1 to -31 are kept for it).
    const QString service = "2";
    rows << exam(-1, "Exames Admissionais", service) << exam(-2, "Exames Demissionais", service)
         << exam(-3, "Exames de Mudança de Função", service) << exam(-4, "Exames Periódicos", service)
         << exam(-5, "Exames de Retorno ao Trabalho", service) << exam(-6, "Avaliações Médicas", service)
         << exam(-10, "Valor do Contrato", service) << exam(-11, "Valor do Contrato com PPRA Incluso", service)
         << exam(-20, "PPRA - Programa de Prevenção de Riscos Ambientais", service)
         << exam(-30, "PPP - Perfil Profissiográfico Previdenciário", service);
    return rows;
}

}  // namespace catalogs
