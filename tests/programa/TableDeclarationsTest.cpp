// Every subsystem's table declarations, and the program's as one, through the same checks: keys and indexes
// name declared fields, a code field has one type everywhere, texts have widths, first rows fit their tables,
// and every table is declared under the names the program spells it with, with the kind, key and field types
// its users rely on. What a single subsystem adds (its numbered boxes, its copies between tables, its first
// rows' meaning) follows as tests of its own.
#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TableChecks.h"
#include "TempFolders.h"
#include "care/regras/CareTables.h"
#include "catalogs/regras/CatalogTables.h"
#include "common/CommonTables.h"
#include "common/RightsColumns.h"
#include "finance/regras/FinanceTables.h"
#include "planning/regras/PlanningTables.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/RegisterTables.h"
#include "reports/regras/ReportTables.h"

namespace {

using db::FieldType;
using db::TableDef;
using namespace tablechecks;

// A table as its users need it: spelled exactly so, a work table or not, with this key (none: not checked).
struct Tabela {
    const char* nome;
    bool trabalho;
    std::optional<QStringList> chave = std::nullopt;
};

// A field that statements, copies or reports read or write with this type (the width of texts, the decimals
// of money; not checked for other types).
struct Campo {
    const char* tabela;
    const char* campo;
    FieldType tipo;
    int tamanho = 0;
};

struct Declaracoes {
    const char* nome;
    QList<TableDef> (*tabelas)();
    QList<db::SeedRow> (*primeiras)();
    // Names as the program's forms and statements spell them; the engine matches them in any case, ".db" or not.
    QStringList grafias = {};
    // Names spelled exactly as declared; when given, the whole list: no table declared beyond it.
    QStringList exatos = {};
    QList<Tabela> tabelasComoUsadas = {};
    QList<Campo> campos = {};
    // Only work tables, made when a report opens: a fresh data folder gets nothing, no first row either.
    bool soTrabalho = false;
};

const TableDef* exato(const QList<TableDef>& tables, const QString& name) {
    for (const TableDef& t : tables)
        if (t.name() == name)
            return &t;
    return nullptr;
}

// Beyond the declaration rules every table keeps: money holds cents or whole units, and a numbered code of
// a kept table is a plain integer (a work table may number its rows itself).
QStringList regrasDeTipos(const QList<TableDef>& tables) {
    QStringList problems;
    for (const auto& t : tables)
        for (const auto& f : t.fields()) {
            if (f.type == FieldType::Money && f.size != 0 && f.size != 2)
                problems << t.name() + ": money field " + f.name + " with " + QString::number(f.size) + " decimals";
            if (!t.isWorkTable() && f.name.startsWith(QLatin1String("Cod"), Qt::CaseInsensitive) &&
                f.type == FieldType::AutoInc)
                problems << t.name() + ": code field " + f.name + " numbered by the engine";
        }
    return problems;
}

class TableDeclarations : public ::testing::TestWithParam<Declaracoes> {};

TEST_P(TableDeclarations, AreWellFormedCompleteAndTypedAsTheirUsersNeed) {
    const Declaracoes& d = GetParam();
    const QList<TableDef> tables = d.tabelas();
    const QList<db::SeedRow> rows = d.primeiras();
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_NO_PROBLEMS(declarationProblems(tables));
    EXPECT_NO_PROBLEMS(regrasDeTipos(tables));
    EXPECT_NO_PROBLEMS(seedProblems(tables, rows));
    EXPECT_NO_PROBLEMS(missingTables(tables, d.grafias));

    for (const QString& name : d.exatos)
        EXPECT_NE(exato(tables, name), nullptr) << name.toStdString() << " is not declared under this spelling";
    if (!d.exatos.isEmpty()) {
        EXPECT_EQ(tables.size(), d.exatos.size()) << "a table beyond the list was declared";
    }

    for (const Tabela& e : d.tabelasComoUsadas) {
        const TableDef* t = exato(tables, e.nome);
        ASSERT_NE(t, nullptr) << e.nome;
        EXPECT_EQ(t->isWorkTable(), e.trabalho) << e.nome;
        if (e.chave) {
            const db::IndexDef* key = t->primaryKey();
            EXPECT_EQ(key ? key->fields : QStringList(), *e.chave) << e.nome;
        }
    }

    for (const Campo& c : d.campos) {
        const TableDef* t = exato(tables, c.tabela);
        ASSERT_NE(t, nullptr) << c.tabela;
        const db::FieldDef* f = t->field(c.campo);
        ASSERT_NE(f, nullptr) << c.tabela << "." << c.campo;
        EXPECT_EQ(f->type, c.tipo) << c.tabela << "." << c.campo;
        if (c.tipo == FieldType::Text || c.tipo == FieldType::Money) {
            EXPECT_EQ(f->size, c.tamanho) << c.tabela << "." << c.campo;
        }
    }

    if (d.soTrabalho) {
        for (const auto& t : tables)
            EXPECT_TRUE(t.isWorkTable()) << t.name().toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }
}

const Declaracoes kDeclaracoes[] = {
    {"common", common::tables, common::firstRows,
     // The tables the shell's descriptions name, as they spell them.
     {"NroSeq.db", "Usuarios.DB", "USUARIOS.DB", "Usuarios.db", "UsuPgto.DB", "psystem.DB", "Parriemp.DB",
      "PAREXAOC.DB"}},

    {"catalogs", catalogs::tables, catalogs::firstRows,
     // The catalogs as the register descriptions spell them.
     {"TipoEPI.db",  "EPC.DB",      "MatBiolo.db", "FabriEPI.db", "ViaPenet.db", "MotivCan.db", "RamoAtiv.DB",
      "AbseTipo.DB", "CATEAcid.db", "FormPgto.db", "CentCust.DB", "HistCheq.db", "CATPCorp.db", "CATTab.db",
      "CATNLESA.DB", "FUNCOES.db",  "FUNCOES.DB",  "TEXRECEI.DB", "ESPECIAL.DB", "Unidades.DB", "Tecnicas.DB",
      "Amostrag.DB", "Interpre.db", "Vigencia.db", "FontGera.DB", "MeioProp.DB", "AcoesMet.DB", "RISCOS.DB",
      "RisMEDCO.DB", "EXAMES.db",   "EPI.DB",      "Equipame.DB", "EquipAfe.DB", "CBO.DB",      "CBOObs.DB",
      "CNAE.DB",     "CNAESub.db",  "CID10.DB",    "CID10CAP.DB"}},

    {"registers", registers::tables, registers::firstRows,
     {},
     // The tables the registers specify, spelled as their specifying text spells them; a missing or misspelt
     // one would leave the fresh data folder without it.
     {"CLIENTES", "CliAdAdm", "CliAd",    "CliObs",   "CliObsC",  "TCONTCLI", "Tcontato", "CliAdReg", "CliDesco",
      "CliPPRAP", "CliCobEx", "CobrAd",   "CliTabM",  "CLICUSTM", "CliEngen", "CliMedRe", "CliLaudo", "PlanPPRA",
      "PostoTra", "PostoObs", "PosEngRe", "FUNCIONA", "FuncAd",   "FuncComp", "FuncObs",  "FuncSTFC", "HRASTFC",
      "FuncPos",  "HFUNSTFC", "HEPIAG",   "hftransf", "PRESTADO", "PrestObs", "PARCOBRI", "ExamPre",  "Cfg_aten",
      "FORNECED", "Engenh",   "FORSERV",  "ExamLab",  "tf_",      "ct_",
      // What each leaving of an employee wrote, kept for its undo.
      "FuncDeslig"},
     {{"CLIENTES", false, QStringList{"CodCli"}},
      {"CliAdAdm", false, QStringList{"CodCli"}},
      {"CliAd", false, QStringList{"CodCli"}},
      {"CliObs", false, QStringList{"CodCli"}},
      {"CliObsC", false, QStringList{"CodCli"}},
      {"TCONTCLI", false, QStringList{"CodCli", "TContato"}},
      {"Tcontato", false, QStringList{"Tcontato"}},
      {"CliAdReg", false, QStringList{"CodCli"}},
      {"CliDesco", false, QStringList{"CodCli", "Qtde"}},
      {"CliPPRAP", false, QStringList{"CodCli", "DtaVencimento"}},
      {"CliCobEx", false, QStringList{"CodCli", "CodExame"}},
      {"CobrAd", false, QStringList{"CodCli", "CodPosto", "CodExame"}},
      {"CliTabM", false, QStringList{"CodCli", "CodUsuario"}},
      {"CLICUSTM", false, QStringList{"CODCLI", "CODUSUARIO", "CODEXAME"}},
      {"CliEngen", false, QStringList{}},
      {"CliMedRe", false, QStringList{}},
      {"CliLaudo", false, QStringList{"CodCli", "CodPosto", "DtaLaudo", "CodExame"}},
      {"PlanPPRA", false, QStringList{"CodCli", "CodPosto", "DtaPPRA", "DtaPCMSO", "PlanejOcup"}},
      {"PostoTra", false, QStringList{"CodCli", "CodPosto"}},
      {"PostoObs", false, QStringList{"CodCli", "CodPosto"}},
      {"PosEngRe", false, QStringList{}},
      {"FUNCIONA", false, QStringList{"CodCli", "CodFunc"}},
      {"FuncAd", false, QStringList{"CodCli", "CodFunc"}},
      {"FuncComp", false, QStringList{"CodCli", "CodFunc"}},
      {"FuncObs", false, QStringList{"CodCli", "CodFunc"}},
      {"FuncSTFC", false, QStringList{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"}},
      {"HRASTFC", false, QStringList{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"}},
      {"FuncPos", false,
       QStringList{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                   "CodSetorSub", "CodFuncaoSub", "DtaInicioSub"}},
      {"HFUNSTFC", false,
       QStringList{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                   "DtaInicioAg"}},
      {"HEPIAG", false,
       QStringList{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodRisco", "CodAgRisco",
                   "DtaInicioAg", "DtaFinal", "CodEPI"}},
      {"hftransf", false, QStringList{"CodFunc", "DtaInicio"}},
      {"FuncDeslig", false, QStringList{"CodCli", "CodFunc", "NroDeslig", "Item"}},
      {"PRESTADO", false, QStringList{"CodPrestadora"}},
      {"PrestObs", false, QStringList{"CodPrestadora"}},
      {"PARCOBRI", false, QStringList{"CodPrestadora", "GrauRisco"}},
      {"ExamPre", false, QStringList{"CodPrestadora", "CodExame"}},
      {"Cfg_aten", false, QStringList{"CodPrestadora", "Exame", "TipoUso", "Campo"}},
      {"FORNECED", false, QStringList{"CodFor"}},
      {"Engenh", false, QStringList{"CodFor", "CodEngenh"}},
      {"FORSERV", false, QStringList{"CODFOR", "CODEXAME"}},
      {"ExamLab", false, QStringList{"CodFor", "CodExame"}},
      {"tf_", true, QStringList{"CodCli", "CodFunc"}},
      {"ct_", true, QStringList{"CodCli", "CodFunc"}}}},

    {"planning", planning::tables, planning::firstRows,
     // Other spellings the statements use for the same tables.
     {"AgRiscoP", "TRiscoP", "FuncaoST", "SetorTra", "CLIACOBS", "EPIAg", "STOBS", "STFCOBS", "ExamAgRi",
      "AgRiscos"},
     // Names as the tables' own descriptions spell them.
     {"AGRISCOS", "AgRFontG", "AgRMeioP", "AGRVIAPE", "AgRisCID", "AGRMEDCO", "EXAMAGRI", "SETORTRA",
      "STObs",    "SetorTNo", "FUNCAOST", "FuncaoNo", "STFCObs",  "LtcaSTFC", "TRISCOP",  "AGRISCOP",
      "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAG",    "AgConclu", "PEREXAMP", "CLIACMET", "CliAcObs",
      "SETORES",  "SetorObs", "SetorSet", "SetorRi",  "FuncoSet", "SETMEDCO", "FUNMEDCO", "gr_"},
     {},
     // What the copies, cascades and dialogs write by statement: a missing or mistyped field would only show up
     // as an engine error in the middle of a planning copy. Codes declared small in some tables are integers
     // everywhere.
     {{"AGRISCOP", "CodAgRisco", FieldType::Integer},
      {"CliAcObs", "CodPosto", FieldType::Integer},
      {"FuncaoNo", "CodPosto", FieldType::Integer},
      {"CLIACMET", "CodAcoesMet", FieldType::Integer},
      {"PEREXAMP", "CodUsuario", FieldType::Integer},
      {"FUNCAOST", "CodCBO", FieldType::Text, 6},
      {"FUNCAOST", "QtdeFunc", FieldType::SmallInt},
      {"FUNCAOST", "AtividadePPRA", FieldType::Text, 1},
      {"FUNCAOST", "TempoExposicao", FieldType::Text, 4},
      {"STFCObs", "AtividadePPRA", FieldType::Memo},
      {"SETORTRA", "AnoPPRA", FieldType::Text, 4},
      {"AGRISCOP", "DtaInicio", FieldType::Date},
      {"AGRISCOP", "Intensidade2", FieldType::Float},
      {"CLIACMET", "Prioridade", FieldType::Text, 2},
      {"CLIACMET", "DtaExecucao", FieldType::Date},
      {"PEREXAMP", "DtaAlt", FieldType::DateTime},
      {"PEREXAMP", "RepLimSupTempFuncaoM", FieldType::SmallInt},
      {"EXAMAGRI", "RepAposAdmissao", FieldType::SmallInt},
      {"SetorSet", "AtividadePPRA", FieldType::Memo},
      {"gr_", "Mes", FieldType::SmallInt}}},

    {"care", care::tables, care::firstRows,
     // Other spellings the statements and neighbouring forms use.
     {"ExameAso", "Exameaso", "FClinica", "Cat", "EXAMECLI", "ABSENTEI"},
     // Names as the tables' own descriptions spell them.
     {"ExameCli", "EXAMEASO", "ExClinAd", "EXAMECID", "RISCOASO", "OBSEXAMC", "RECEITUA", "FCLINICA", "Antecede",
      "Anamnese", "FCLIObs",  "AnamnOto", "OtorrObs", "FuncAudi", "AudioObs", "CAT",      "CATAD",    "CATAtMed",
      "Absentei", "AbsentAd", "AbsenCID", "CIDCNAE",  "CIDINTER", "cf_",      "ra_"},
     {},
     // What billing, the release, the convocation and the prints read or write.
     {{"ExameCli", "CodMedExam", FieldType::Integer},
      {"RISCOASO", "CodRisco", FieldType::Integer},
      {"RISCOASO", "CodAgRisco", FieldType::Integer},
      {"FuncAudi", "CodAudiomentro", FieldType::Integer},
      {"CATAD", "CodEspecificAcidente", FieldType::Integer},
      {"CATAD", "CodParteCorpo", FieldType::Text, 9},
      {"CATAtMed", "CodNaturezaLesao", FieldType::Text, 9},
      {"CAT", "CodCBO", FieldType::Text, 6},
      {"EXAMEASO", "VlrExame", FieldType::Money, 2},
      {"EXAMEASO", "ExCoberto", FieldType::Text, 1},
      {"EXAMEASO", "DtaExame", FieldType::Date},
      {"EXAMEASO", "Validade", FieldType::SmallInt},
      {"CATAD", "Remuneracao", FieldType::Money, 2},
      {"ExameCli", "DtaAtestado", FieldType::Date},
      {"ExameCli", "Exam30", FieldType::Text, 1},
      {"ExameCli", "Peso", FieldType::Float},
      {"ExClinAd", "DtaAlt", FieldType::DateTime},
      {"ExClinAd", "UsoEPI", FieldType::Text, 30},
      {"Antecede", "Fam08P8", FieldType::Text, 1},
      {"Antecede", "Ocup12", FieldType::Text, 1},
      {"Anamnese", "Anam52", FieldType::Text, 1},
      {"OtorrObs", "Otor16", FieldType::Memo},
      {"FuncAudi", "OEVO4k", FieldType::Float},
      {"FuncAudi", "Repouso", FieldType::Text, 2},
      {"AudioObs", "ODMascaramento", FieldType::Text, 30},
      {"Absentei", "HoraSaida", FieldType::Time},
      {"CAT", "HoraAcidente", FieldType::Time},
      {"cf_", "DtaConvoca", FieldType::Date},
      {"ra_", "CodSeq", FieldType::AutoInc}}},

    {"reports", reports::tables, reports::firstRows,
     {"P1_", "P2_", "pp_", "eq_", "do_"},
     {},
     // The annex orders its agents by sector order, function name and reading order.
     {{"pp_", true, QStringList{"Ordem", "CodSetor", "DscFuncao", "CodFuncao", "CodInt"}}},
     {{"pp_", "CodInt", FieldType::AutoInc}},
     true},

    {"finance", finance::tables, finance::firstRows,
     // The finance tables as the program names them (spellings vary between forms).
     {"CTAPAG.DB",   "CtaPagOb.DB", "CTAREC.DB",   "CtaRec.DB",   "CtaRecMv.DB", "CtaRecOb.DB", "CtaRecOb.db",
      "CTAMOV.DB",   "CtaMov.DB",   "CtaMovMv.DB", "CtaMovOb.DB", "NF.DB",       "NFIt.DB",     "NFObs.DB",
      "Cheques.DB",  "CheqTitu.db", "CheqObs.db",  "CtaBanco.DB", "Bancopar.DB", "AROCORRE.DB", "ContaGru.DB",
      "ContaSub.DB", "cb_",         "it_",         "ob_",         "rm_",         "rt_"},
     {},
     {{"cb_", true}, {"it_", true}, {"ob_", true}, {"rm_", true}, {"rt_", true}, {"CTAREC", false}, {"NF", false},
      {"CtaBanco", false}, {"Bancopar", false}, {"AROCORRE", false}}},

    // Every subsystem's tables together: a table two subsystems declare, or a code field typed apart in two of
    // them, is caught only here.
    {"program", [] { return programa::ProgramSchema().tables(); },
     [] { return programa::ProgramSchema().firstRows(); }},
};

INSTANTIATE_TEST_SUITE_P(Subsystems, TableDeclarations, ::testing::ValuesIn(kDeclaracoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// No counter hands out a code the first rows already use: the first save of that register would fail on its key.
TEST(TableDeclarations, NoCounterStartsBelowTheCodesOfTheFirstRows) {
    const db::Schema schema = programa::ProgramSchema();
    const QList<db::SeedRow> rows = schema.firstRows();
    for (const auto& c : common::recordCounters()) {
        if (c.table.isEmpty())
            continue;
        int highest = 0;
        for (const auto& r : rowsOf(rows, c.table))
            highest = std::max(highest, valueOf(r, c.key).toInt());
        EXPECT_GE(c.start, highest) << c.key.toStdString() << " would draw a code already in "
                                    << c.table.toStdString();
    }
}

// The first rows' meaning and the users' rights columns.
TEST(CommonTables, FreshDataFolderHasOneParameterRowARowPerRiskGradeAndEveryCounter) {
    const auto rows = common::firstRows();

    const auto parameters = rowsOf(rows, "psystem");
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(valueOf(parameters[0], "CodPrestadora").toInt(), 1);
    EXPECT_EQ(valueOf(parameters[0], "NFe").toString(), "0");

    // One annual-report row per risk grade: the report refuses a company whose grade has none.
    QStringList graus;
    for (const auto& r : rowsOf(rows, "Parriemp")) {
        graus << valueOf(r, "GrauRisco").toString();
        EXPECT_EQ(valueOf(r, "QtdeMinFuncRelAnual").toInt(), 0);
    }
    EXPECT_EQ(graus, (QStringList{"1", "2", "3", "4"}));

    // Every counter a caller draws from, once each; a missing one stops that register's saves.
    const QStringList counters = {"CodAbsenteismo", "CodAgRisco", "CodAtend",    "CodCATInt", "CodChequeInt",
                                  "CodCli",         "CodDoctoInt", "CodEngenh",  "CodExame",  "CodFClinica",
                                  "CodFor",         "CodFunc",    "CodFuncao",   "CodNF",     "CodNFInt",
                                  "CodPosto",       "CodRecibo",  "CodRisco",    "CodSetor",  "CodUsuario"};
    QStringList seeded;
    for (const auto& r : rowsOf(rows, "NroSeq")) {
        seeded << valueOf(r, common::RecordCounterKeyField).toString();
        EXPECT_GE(valueOf(r, "Codigo").toInt(), 0);
    }
    seeded.sort();
    QStringList expected = counters;
    expected.sort();
    EXPECT_EQ(seeded, expected);

    // The counter key must hold the longest counter name.
    const auto tables = common::tables();  // kept: find() points into it
    const auto* nroSeq = find(tables, "NroSeq");
    ASSERT_TRUE(nroSeq);
    for (const auto& c : counters)
        EXPECT_LE(c.size(), nroSeq->field(common::RecordCounterKeyField)->size) << c.toStdString();
}

TEST(CommonTables, UsersHoldOneRightsColumnPerModuleAndAHashedPassword) {
    const auto tables = common::tables();  // kept: find() points into it
    const auto* users = find(tables, "Usuarios");
    ASSERT_TRUE(users);
    const auto& modules = common::rightsModules();
    EXPECT_EQ(modules.size(), 53);
    QSet<QString> columns;
    for (const auto& m : modules) {
        columns.insert(m.column);
        const db::FieldDef* f = users->field(m.column);
        ASSERT_TRUE(f) << m.column.toStdString();
        EXPECT_EQ(f->type, db::FieldType::Text);
        EXPECT_EQ(f->size, 1);
        EXPECT_FALSE(m.caption.isEmpty());
    }
    EXPECT_EQ(columns.size(), modules.size()) << "a rights column listed twice";

    // A salted slow hash in its text form needs 128 characters; a six-letter column would truncate it.
    ASSERT_TRUE(users->field("Senha"));
    EXPECT_GE(users->field("Senha")->size, 128);
}

// The browse grid appears only when a register's initial order field ends one of its indexes.
TEST(CatalogTables, EveryBrowsedRegisterCanBeOrderedByItsInitialField) {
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
        for (const auto& i : t->indexes())
            ordered = ordered || i.fields.last().compare(n.field, Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(ordered) << "node " << n.node << ": " << n.table << " has no index ending in " << n.field;
    }
}

TEST(CatalogTables, FreshCatalogHoldsTheClinicalExamAndTheReservedBillingServices) {
    const auto exams = rowsOf(catalogs::firstRows(), "EXAMES");
    auto description = [&](int code) {
        for (const auto& r : exams)
            if (valueOf(r, "CodExame").toInt() == code)
                return valueOf(r, "Descricao").toString();
        return QString();
    };
    EXPECT_EQ(description(0), "Exame Clínico");
    for (int code : {-1, -2, -3, -4, -5, -6, -10, -11, -20, -30}) {
        EXPECT_FALSE(description(code).isEmpty()) << "reserved service " << code;
        for (const auto& r : exams) {
            if (valueOf(r, "CodExame").toInt() == code) {
                EXPECT_NE(valueOf(r, "TipoCadastro").toString(), "0") << code << " would list as an exam";
            }
        }
    }
}

TEST(CareTables, NumberedBoxesHaveNoGaps) {
    // The physical exam has findings 01-10 and 21-30 and nothing between; the record pages are complete runs.
    const QList<TableDef> tables = care::tables();
    struct Run {
        const char* table;
        const char* prefix;
        int first, last;
        bool present;
    };
    const Run runs[] = {
        {"ExameCli", "Exam", 1, 10, true},   {"ExameCli", "Exam", 11, 20, false},
        {"ExameCli", "Exam", 21, 30, true},  {"Antecede", "Fam", 1, 8, true},
        {"Antecede", "Ocup", 1, 12, true},   {"Anamnese", "Anam", 1, 52, true},
        {"AnamnOto", "Otor", 1, 16, true},   {"OtorrObs", "Otor", 11, 16, true},
        {"OtorrObs", "Otor", 1, 10, false},
    };
    for (const Run& r : runs) {
        const TableDef* t = exato(tables, r.table);
        ASSERT_NE(t, nullptr) << r.table;
        for (int n = r.first; n <= r.last; ++n) {
            const QString name = QString(r.prefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(t->field(name) != nullptr, r.present) << r.table << "." << name.toStdString();
        }
    }
}

// Rows move between these tables field by field (settlement, reversal, billing acceptance, remittance);
// a namesake with another type or width would lose data on the way.
TEST(FinanceTables, TablesThatCopyRowsAgreeOnFieldTypes) {
    const auto tables = finance::tables();
    struct Copy {
        const char* from;
        const char* to;
        QHash<QString, QString> renamed;  // source field -> target field
    };
    const QList<Copy> copies = {
        {"CTAREC", "CTAMOV", {{"CodCli", "CodCliFor"}}},
        {"CTAMOV", "CTAREC", {{"CodCliFor", "CodCli"}}},
        {"CTAPAG", "CTAMOV", {{"CodFor", "CodCliFor"}}},
        {"CtaRecMv", "CtaMovMv", {}},
        {"CtaMovMv", "CtaRecMv", {}},
        {"CtaRecOb", "CtaMovOb", {}},
        {"CtaPagOb", "CtaMovOb", {}},
        {"cb_", "CTAREC", {}},
        {"it_", "CtaRecMv", {}},
        {"ob_", "CtaRecOb", {}},
        {"CtaRecMv", "NFIt", {{"CodDoctoInt", "CodNFInt"}}},
        {"CTAREC", "rm_", {}},
    };
    for (const auto& c : copies) {
        const db::TableDef* from = find(tables, c.from);
        const db::TableDef* to = find(tables, c.to);
        ASSERT_TRUE(from && to) << c.from << " -> " << c.to;
        for (const auto& f : from->fields()) {
            const db::FieldDef* target = to->field(c.renamed.value(f.name, f.name));
            if (!target)
                continue;  // fields a copy leaves behind
            EXPECT_EQ(int(target->type), int(f.type)) << c.from << "." << f.name.toStdString() << " -> " << c.to;
            EXPECT_EQ(target->size, f.size) << c.from << "." << f.name.toStdString() << " -> " << c.to;
        }
    }
    // Every receivable field survives settlement and reversal.
    for (const auto& f : find(tables, "CTAREC")->fields())
        EXPECT_TRUE(find(tables, "CTAMOV")->field(f.name == "CodCli" ? QStringLiteral("CodCliFor") : f.name))
            << f.name.toStdString();
}

TEST(FinanceTables, FirstRowsFitTheirTablesAndServeTheReturnFiles) {
    const auto tables = finance::tables();
    const auto rows = finance::firstRows();

    QSet<QString> slipBanks;
    QHash<QString, QHash<QString, int>> occurrences;  // bank -> code -> kind
    for (const auto& row : rows) {
        QHash<QString, QVariant> v;
        for (const auto& [field, value] : row.values)
            v.insert(field, value);
        if (row.table == "Bancopar")
            slipBanks.insert(v.value("BancoCodigo").toString());
        if (row.table == "AROCORRE")
            occurrences[v.value("CodBanco").toString()].insert(v.value("CodOcorrencia").toString(),
                                                                v.value("TipoOcorrencia").toInt());
    }
    // Only the kinds the return processing acts on.
    const QSet<int> kinds = {0, 1, 2, 5, 6, 7, 10};
    for (auto bank = occurrences.cbegin(); bank != occurrences.cend(); ++bank) {
        EXPECT_TRUE(slipBanks.contains(bank.key())) << bank.key().toStdString();
        for (auto o = bank->cbegin(); o != bank->cend(); ++o)
            EXPECT_TRUE(kinds.contains(o.value())) << bank.key().toStdString() << " " << o.key().toStdString();
    }

    struct Expected {
        const char* bank;
        const char* code;
        int kind;
    };
    const Expected expected[] = {
        {"341", "02", 0}, {"341", "03", 1}, {"341", "06", 5}, {"341", "08", 5}, {"341", "09", 6},
        {"341", "14", 2}, {"237", "02", 0}, {"237", "03", 1}, {"237", "06", 5}, {"237", "15", 5},
        {"237", "09", 6}, {"237", "28", 10},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(occurrences.value(e.bank).contains(e.code)) << e.bank << " " << e.code;
        EXPECT_EQ(occurrences.value(e.bank).value(e.code), e.kind) << e.bank << " " << e.code;
    }
    for (const char* bank : {"001", "104", "237", "341", "745"})
        EXPECT_TRUE(slipBanks.contains(bank)) << bank;
}

TEST(RegisterTables, ProviderOneStartsTheDataFolder) {
    const auto rows = registers::firstRows();
    int providerOne = 0;
    for (const auto& row : rows)
        if (row.table == "PRESTADO")
            for (const auto& [field, value] : row.values)
                if (field == "CodPrestadora" && value.toInt() == 1)
                    ++providerOne;
    EXPECT_EQ(providerOne, 1);
}

// The reports' work tables are made when a report opens, from their declarations, and a fresh data folder
// has none of them.
TEST(ReportWorkTables, MadeAtRunTimeFromTheirDeclarations) {
    TempFolders folders;
    db::Schema schema;
    schema.setVersion(programa::VersaoEsquema);
    schema.add(reports::tables());
    auto database = db::Database::open({folders.data(), &schema, "test"});
    for (const auto& t : schema.tables())
        EXPECT_FALSE(database->tableExists(t.name())) << t.name().toStdString();

    // The annex numbers its agent rows in the order it writes them, whatever their sector and function.
    database->createTable(schema.workTableFor("pp_3")->renamed("pp_3"));
    const QStringList fields = {"Ordem", "DscFuncao", "CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco",
                                "CodAgRisco"};
    database->insertRow("pp_3", fields, {2, "SOLDADOR", 10, 0, 4, 7, 1, 12});
    database->insertRow("pp_3", fields, {1, "AJUDANTE", 10, 0, 3, 2, 0, 0});
    database->insertRow("pp_3", fields, {2, "SOLDADOR", 10, 0, 4, 7, 2, 30});
    const auto rs = database->select("SELECT CodInt, CodAgRisco FROM pp_3 ORDER BY Ordem, DscFuncao, CodInt");
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows.at(0).at(0).toInt(), 2);
    EXPECT_EQ(rs.rows.at(1).at(0).toInt(), 1);
    EXPECT_EQ(rs.rows.at(2).at(0).toInt(), 3);
    EXPECT_EQ(rs.rows.at(2).at(1).toInt(), 30);

    // One employee's accident reports: lines are numbered, so two lines may start on one date; a line
    // number twice is a key violation.
    database->createTable(schema.workTableFor("P2_3")->renamed("P2_3"));
    database->insertRow("P2_3", {"CodFunc", "Linha", "DtaCat1", "Numero1"}, {5, 1, "2025-03-01", "1234567890123"});
    database->insertRow("P2_3", {"CodFunc", "Linha", "DtaCat1"}, {5, 2, "2025-03-01"});
    try {
        database->insertRow("P2_3", {"CodFunc", "Linha", "DtaCat1"}, {5, 2, "2025-04-01"});
        ADD_FAILURE() << "a second line with the same key was stored";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.kind(), db::EngineError::Kind::KeyViolation);
    }
}

}  // namespace
