/*
 * Declares the work-accident report tables and the absence tables as db::TableDef builders and
 * returns them in one list. A report row is keyed by client, employee and CodCATInt. Its details,
 * which include two witnesses, and its medical certificate are each keyed by CodCATInt alone, so
 * there is one row of each per report. An absence is keyed by client, employee and CodAbsenteismo,
 * with a notes row and its CID rows under that same code. The report also stores CodAbsenteismo,
 * which links a report to an absence.
 */
#include "care/regras/CareTableGroups.h"

namespace care {

namespace {

db::TableDef reports() {
    // Index_01 lists an employee's reports by emission date; Index_02 finds the report tied to a
    // given absence.
    return db::TableDef("CAT")
        .integer("CodCli")
        .integer("CodFunc")
        .integer("CodCATInt")
        .integer("CodAbsenteismo")
        .integer("CodSetor")
        .integer("CodFuncao")
        .text("CodCBO", 6)
        .date("DtaEmissao")
        .text("NroCAT", 13)
        .text("Emitente", 1)
        .text("TipoCAT", 1)
        .text("Filiacao", 1)
        .text("Aposentado", 1)
        .text("AreaTrabalho", 1)
        .date("DtaAcidente")
        .time("HoraAcidente")
        .text("TipoAcidente", 1)
        .text("Afastamento", 1)
        .text("LocalAcidente", 1)
        .text("RegistroPolicial", 1)
        .text("HouveMorte", 1)
        .date("DtaUltTrabalho")
        .integer("CodUsuario")
        .date("DtaCad")
        .key({"CodCli", "CodFunc", "CodCATInt"})
        .index("Index_01", {"CodCli", "CodFunc", "DtaEmissao"})
        .index("Index_02", {"CodCli", "CodFunc", "CodAbsenteismo"});
}

// Name, address, post code, city, state and phone of a witness, numbered 1 or 2.
void addWitness(db::TableDef& t, int n) {
    // With n = 2 the field names end in 2, from Nome_Testemunha2 to Fone_Testemunha2.
    const QString s = QString::number(n);
    t.text("Nome_Testemunha" + s, 50)
        .text("Endereco_Testemunha" + s, 50)
        .text("Bairro_Testemunha" + s, 20)
        .text("Cep_Testemunha" + s, 8)
        .text("Cidade_Testemunha" + s, 25)
        .text("UF_Testemunha" + s, 2)
        .text("Fone_Testemunha" + s, 11);
}

db::TableDef reportDetails() {
    // The table is kept in a named variable rather than built as one chain, because the witness
    // fields are added between the accident fields and the key.
    db::TableDef t("CATAD");
    t.integer("CodCATInt")
        .text("Email_Emitente", 40)
        // employer
        .text("Nome_Empregador", 70)
        .text("TipoDocto_Empregador", 1)
        .text("NroDocto_Empregador", 15)
        .text("CodCNAE_Empregador", 5)
        .text("Endereco_Empregador", 50)
        .text("Bairro_Empregador", 20)
        .text("CEP_Empregador", 8)
        .text("Cidade_Empregador", 25)
        .text("UF_Empregador", 2)
        .text("Fone_Empregador", 11)
        // worker
        .text("GrauInstrucao", 2)
        .text("EstCivil", 1)
        .text("Ctps", 14)
        .text("CtpsSerie", 6)
        .text("CtpsUF", 2)
        .date("CtpsDtaEmissao")
        .money("Remuneracao", 2)
        .text("NroRG", 15)
        .date("RGDtaEmissao")
        .text("RGOrgaoExp", 3)
        .text("RGUF", 2)
        .text("NIT", 15)
        .text("Endereco", 50)
        .text("Bairro", 20)
        .text("Cep", 8)
        .text("Cidade", 25)
        .text("UF", 2)
        .text("Fone", 11)
        // accident; the body part, causing agent, generating situation codes are dotted texts ("99.99.99.999")
        .time("AposHorasTrabalho")
        .text("NroBOPolicial", 20)
        .date("DtaObito")
        .text("Empresa_Acidente", 50)
        .text("CNPJCGC_Acidente", 15)
        .text("Cidade_Acidente", 25)
        .text("UF_Acidente", 2)
        .integer("CodEspecificAcidente")
        .text("CodParteCorpo", 9)
        .text("LadoAtingido", 1)
        .text("CodAgenteCausador", 9)
        .text("CodSituacaoGeradora", 9);
    addWitness(t, 1);
    addWitness(t, 2);
    // CodCATInt alone is the key, so a report has at most one details row.
    return t.key({"CodCATInt"});
}

// Keyed like the details by CodCATInt alone: at most one certificate per report, with memos for
// the probable diagnosis and the notes.
db::TableDef medicalCertificate() {
    return db::TableDef("CATAtMed")
        .integer("CodCATInt")
        .integer("CodUnidade")
        .integer("CodMedico")
        .date("DtaAtestado")
        .time("HoraAtestado")
        .text("HouveInternacao", 1)
        .smallint("DuracaoTratamento")
        .text("AfastadoTratamento", 1)
        .text("CodNaturezaLesao", 9)
        .memo("DiagnosticoProvavel")
        .text("CID10", 5)
        .text("Nexo", 1)
        .memo("Obs")
        .key({"CodCATInt"});
}

// Index_01 lists an employee's absences by leave date; Index_02 finds the absence recorded for an
// attendance through CodAtend.
db::TableDef absences() {
    return db::TableDef("Absentei")
        .integer("CodCli")
        .integer("CodFunc")
        .integer("CodAbsenteismo")
        .integer("CodAtend")
        .integer("CodPosto")
        .integer("CodSetor")
        .integer("CodFuncao")
        .text("TipoAbsenteismo", 1)
        .integer("CodTipoAbsenteismo")
        .date("DtaSaida")
        .time("HoraSaida")
        .date("DtaPrevRetorno")
        .date("DtaRetorno")
        .time("HoraRetorno")
        .smallint("DiasAusente")
        .floating("HorasAusente")
        .date("DtaAtestado")
        .integer("CodEmissor")
        .integer("CodMedico")
        .text("AtestadoExterno", 1)
        .text("AfastadoDefinitivo", 1)
        .text("Abonado", 1)
        .text("Status", 1)
        .integer("CodUsuario")
        .date("DtaCad")
        .key({"CodCli", "CodFunc", "CodAbsenteismo"})
        .index("Index_01", {"CodCli", "CodFunc", "DtaSaida"})
        .index("Index_02", {"CodCli", "CodFunc", "CodAtend"});
}

}  // namespace

// The last two tables hang off CodAbsenteismo. AbsentAd holds one notes memo per absence. AbsenCID
// is keyed by the absence and the code, so an absence may list several CID codes, but each only
// once.
QList<db::TableDef> accidentAndAbsenceTables() {
    return {
        reports(),
        reportDetails(),
        medicalCertificate(),
        absences(),
        db::TableDef("AbsentAd").integer("CodAbsenteismo").memo("Obs").key({"CodAbsenteismo"}),
        db::TableDef("AbsenCID")
            .integer("CodAbsenteismo")
            .text("CID10", 5)
            .text("Nexo", 1)
            .integer("CodUsuario")
            .key({"CodAbsenteismo", "CID10"}),
    };
}

}  // namespace care
