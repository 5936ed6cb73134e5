#include "registers/regras/RegisterTableGroups.h"

#include <tuple>

namespace registers::detail {

namespace {

using db::TableDef;

// Providers and credentialed clinics; code 1 is the installation's own provider, whose letterhead, logos,
// layouts and attendance configuration the others may use. Flags read "0" = yes.
TableDef prestado() {
    return TableDef("PRESTADO")
        .integer("CodPrestadora")
        .integer("CodCtaInt")
        .text("Nome", 60)
        .text("Fantasia", 15)
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cidade", 25)
        .text("UF", 2)
        .text("Cep", 8)
        .text("Fone", 11)
        .text("Fax", 11)
        .text("Email", 35)
        .text("HomePage", 35)
        .text("NroDocto", 15)
        .text("NroIE", 12)
        .text("Prestadora", 1)
        .text("Credenciada", 1)
        .text("TipoPPRA", 1)
        .text("TipoPCMSO", 1)
        .text("TipoASO", 1)
        .text("TipoFClinica", 1)
        .text("FClinicaExFisico", 1)
        .text("TipoConfig", 1)
        .text("TContrato", 1)
        .text("ExCobertoP", 1)
        .text("ExCobertoC", 1)
        .money("VlrCobrado")
        .money("VlrS_PPRA")
        .money("VlrCustoC")
        .smallint("QtdeFContrato")
        .smallint("DiaVencimento")
        .text("CfgAnamFam", 1)
        .text("CfgAnamPes", 1)
        .text("CfgAnamOcup", 1)
        .text("CfgAnamOtor", 1)
        .blob("Logo")
        .blob("Logo2")
        .datetime("DtaAlt")
        .text("Status", 1)
        .date("DtaCad")
        .integer("CodUsuario")
        .key({"CodPrestadora"})
        .index("Index_01", {"Nome"}, TableDef::CaseInsensitive)
        .index("Index_02", {"NroDocto"}, TableDef::CaseInsensitive);
}

// Notes of a provider; a row exists only while the memo holds text.
TableDef prestObs() {
    return TableDef("PrestObs").integer("CodPrestadora").memo("Obs").key({"CodPrestadora"});
}

// Value charged per risk grade ("1" to "4"): four rows per provider, made by the provider form.
TableDef parCobRi() {
    return TableDef("PARCOBRI")
        .integer("CodPrestadora")
        .text("GrauRisco", 1)
        .money("VlrCobrado")
        .key({"CodPrestadora", "GrauRisco"});
}

// A provider's exam price table: sale value as provider, cost as credentialed clinic.
TableDef examPre() {
    return TableDef("ExamPre")
        .integer("CodPrestadora")
        .integer("CodExame")
        .money("VlrCustoP")
        .text("ExCobertoP", 1)
        .money("VlrCustoC")
        .text("ExCobertoC", 1)
        .date("DtaCad")
        .key({"CodPrestadora", "CodExame"});
}

// Attendance configuration: one row per provider, exam sequence ("R"/"S") and clinical-record field. The
// attendance reads it by ranges on CodPrestadora and Exame, so the key starts with them.
TableDef cfgAten() {
    return TableDef("Cfg_aten")
        .integer("CodPrestadora")
        .text("TipoUso", 1)
        .text("Campo", 10)
        .text("Descricao", 110)
        .text("Status", 1)
        .text("Exame", 1)
        .key({"CodPrestadora", "Exame", "TipoUso", "Campo"});
}

}  // namespace

QList<db::TableDef> providerTables() { return {prestado(), prestObs(), parCobRi(), examPre(), cfgAten()}; }

// Provider 1's captions of the attendance's physical-exam flags, for both exam kinds, so that a fresh folder's
// attendance form shows them (new providers copy these rows). Organs found altered ("5") and signs found
// present ("6"); the clinical-record questions are worded in AnamneseFirstRows.cpp.
QList<db::SeedRow> providerFirstRows() {
    static const char* const alterado[] = {"Cabeça e Pescoço", "Coração", "Pulmões", "Abdomem", "Cervical",
                                           "Dorsal", "Lombo-Sacral", "Membros Inferiores", "Pele", "Não Aplicavel"};
    static const char* const presente[] = {"Deformidades", "Atrofias", "Edemas", "Cisto Sinoviais",
                                           "Limitação à Movimentação", "Diminuição da Força", "Parestesias",
                                           "Sintomas às Manobras", "Dor (Palpação / Movimentação)", "Não Aplicavel"};
    QList<db::SeedRow> linhas;
    for (const char* exame : {"R", "S"}) {
        for (int i = 0; i < 10; ++i) {
            for (const auto& [tipo, base, textos] : {std::tuple{"5", 1, alterado}, std::tuple{"6", 21, presente}})
                linhas << db::SeedRow{"Cfg_aten",
                                      {{"CodPrestadora", 1},
                                       {"TipoUso", QString::fromLatin1(tipo)},
                                       {"Campo", QStringLiteral("Exam%1").arg(base + i, 2, 10, QLatin1Char('0'))},
                                       {"Descricao", QString::fromUtf8(textos[i])},
                                       {"Status", "0"},
                                       {"Exame", QString::fromLatin1(exame)}}};
        }
    }
    return linhas;
}

}  // namespace registers::detail
