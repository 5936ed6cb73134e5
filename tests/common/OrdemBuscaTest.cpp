// The order combo, the order switch and the incremental search on tables of their own, the grid columns,
// the two search-strip controls and the colour rules of the browse grid.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "TempFolders.h"
#include "common/Mensagens.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ScriptedMessages.h"
#include "common/ControlesBusca.h"
#include "common/CoresBrowse.h"
#include "common/OrdemBusca.h"
#include "common/Utf8.h"
#include "programa/ProgramSchema.h"

namespace {

using common::u;

// Collects the combo's item texts in display order, so a test can compare the whole list against
// one expected QStringList in a single assertion.
QStringList itens(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// Each test gets a fresh schema in its own temporary data folder, with two tables on the
// connection "ConecDBVesk". Pessoas has a single-field key and indexes on Nome, Cidade,
// Cidade;Nome, the hidden field, the date and the password. Funcs has the compound key
// CodCli;CodFunc. Rows, labels and the hidden flag are all set up here, before any test body runs.
struct OrdemBusca : ::testing::Test {
    // Reports every message box the test did not script as a non-fatal gtest failure, so the test
    // goes on and every unexpected box is listed.
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }

    OrdemBusca() {
        using db::TableDef;
        schema.setVersion(programa::VersaoEsquema);
        // Index_CidNome and Index_Nome both end with Nome, which the first combo test needs to
        // show Nome only once. Funcs has both a plain Index_Nome and Index_CliNome, so the
        // compound-key tests can check that only the index led by CodCli is ever picked.
        schema.add({TableDef("Pessoas")
                        .integer("CodPessoa")
                        .text("Nome", 40)
                        .text("Cidade", 20)
                        .date("DtaCad")
                        .text("Oculto", 10)
                        .text("Senha", 128)
                        .key({"CodPessoa"})
                        .index("Index_Nome", {"Nome"}, TableDef::CaseInsensitive)
                        .index("Index_Cidade", {"Cidade"}, TableDef::CaseInsensitive)
                        .index("Index_CidNome", {"Cidade", "Nome"}, TableDef::CaseInsensitive)
                        .index("Index_Oculto", {"Oculto"})
                        .index("Index_Data", {"DtaCad"})
                        .index("Index_Senha", {"Senha"}),
                    TableDef("Funcs")
                        .integer("CodCli")
                        .integer("CodFunc")
                        .text("Nome", 40)
                        .key({"CodCli", "CodFunc"})
                        .index("Index_Nome", {"Nome"}, TableDef::CaseInsensitive)
                        .index("Index_CliNome", {"CodCli", "Nome"}, TableDef::CaseInsensitive)});
        // The database opens on the temporary folder with this schema, and both tables below share
        // one connection of it.
        database = db::Database::open({temp.data(), &schema, "test"});
        pessoas = std::make_unique<db::Table>(&database->connection("ConecDBVesk"));
        pessoas->Name = "TbPessoas";
        pessoas->SetTableName("Pessoas.DB");
        funcs = std::make_unique<db::Table>(&database->connection("ConecDBVesk"));
        funcs->Name = "TbFuncs";
        funcs->SetTableName("Funcs.DB");
        // The tag marks Funcs as a compound-key table. The order and search functions read it to
        // keep CodCli as the fixed first field of every order they set.
        funcs->Tag = common::TagChaveComposta;

        // Rows go in one by one through Append and Post. The mixed case and accents in names and
        // cities are what the folded ordering in the search tests depends on.
        pessoas->Open();
        const struct {
            int cod;
            const char* nome;
            const char* cidade;
            QDate data;
        } linhas[] = {{10, "MARIA", "SANTOS", {2008, 1, 10}},  {20, "joão", "Campinas", {2008, 2, 1}},
                      {30, "ANA", "ÁGUAS DE LINDÓIA", {2007, 5, 3}}, {40, "JOANA", "SANTOS", {2008, 3, 5}},
                      {50, "PEDRO", "BAURU", {2006, 12, 31}}};
        for (const auto& l : linhas) {
            pessoas->Append();
            (*pessoas)["CodPessoa"].SetAsInteger(l.cod);
            (*pessoas)["Nome"].SetAsString(u(l.nome));
            (*pessoas)["Cidade"].SetAsString(u(l.cidade));
            (*pessoas)["DtaCad"].SetAsDate(l.data);
            (*pessoas)["Senha"].SetAsString("hash");
            // Display labels and the hidden flag are applied after the rows are posted. The combo
            // and grid tests see "Código" and "Data Cadastro" instead of the field names, and
            // never see Oculto.
            pessoas->Post();
        }
        (*pessoas)["CodPessoa"].SetDisplayLabel(u("Código"));
        (*pessoas)["DtaCad"].SetDisplayLabel("Data Cadastro");
        (*pessoas)["Oculto"].SetVisible(false);

        // Company 1 holds BETO and ZECA, and company 2 holds ALINE, CARLA and MARCOS. A search
        // under one company can therefore land on a name that sorts after the typed text.
        funcs->Open();
        const struct {
            int cli, func;
            const char* nome;
        } fs[] = {{1, 1, "ZECA"}, {1, 2, "BETO"}, {2, 3, "ALINE"}, {2, 4, "MARCOS"}, {2, 5, "CARLA"}};
        for (const auto& f : fs) {
            funcs->Append();
            (*funcs)["CodCli"].SetAsInteger(f.cli);
            (*funcs)["CodFunc"].SetAsInteger(f.func);
            (*funcs)["Nome"].SetAsString(u(f.nome));
            funcs->Post();
        }
    }
    // The tables are released before closeAll, so no table is still open on a connection when the
    // database closes it.
    ~OrdemBusca() override {
        pessoas.reset();
        funcs.reset();
        database->closeAll();
    }

    // Reads Nome of the current Pessoas row; the tests use it to see where an order change or a
    // search left the cursor.
    QString atual() const { return (*pessoas)["Nome"].AsString(); }

    TempFolders temp;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> pessoas, funcs;
    // The scripted boxes must be declared before msg, because msg keeps a reference to them.
    ui::ScriptedMessages messages{&OrdemBusca::fail};
    // The lambda supplies the user name that Mensagens puts at the start of its texts. "ANA" is
    // why the expected abort text in the order-by-label test begins with it.
    common::Mensagens msg{messages, [] { return QStringLiteral("ANA"); }};
    common::ComboOrdem combo;
};

TEST_F(OrdemBusca, ComboListsTheLabelsOfIndexedVisibleFieldsSortedAndTakesTheOrderField) {
    // The cursor is moved away first, so the jump to the first row of the new order can be seen
    // afterwards.
    pessoas->Last();
    // With "Cidade" as the order field, the combo text, the table's index and the cursor all
    // change together.
    common::MontaComboOrdem(*pessoas, combo, "Cidade");
    // "Nome" once although two indexes end with it; the invisible field and the password never appear.
    EXPECT_EQ(itens(combo), QStringList({"Cidade", u("Código"), "Data Cadastro", "Nome"}));
    EXPECT_EQ(combo.currentText(), "Cidade");
    EXPECT_EQ(pessoas->IndexFieldNames(), "Cidade");
    EXPECT_EQ(atual(), "ANA");  // on the first row of the new order ("ÁGUAS ..." sorts first)
}

// The field name must match exactly, so "nome" selects nothing. A hidden or unknown field also
// leaves the text empty. A field is shown by its label, so "CodPessoa" shows "Código". The count
// stays 4 in every case, which shows the item list does not depend on the order field.
TEST_F(OrdemBusca, AnOrderFieldMatchingNoIndexLeavesTheComboWithoutText) {
    struct Caso {
        const char* campo;
        const char* texto;
    } casos[] = {{"Nome", "Nome"}, {"nome", ""}, {"Oculto", ""}, {"Inexistente", ""}, {"CodPessoa", "Código"}};
    // The same combo is rebuilt for each case, so a leftover text from an earlier case would show
    // up as a failure.
    for (const Caso& c : casos) {
        common::MontaComboOrdem(*pessoas, combo, c.campo);
        EXPECT_EQ(combo.currentText(), u(c.texto)) << c.campo;
        EXPECT_EQ(combo.count(), 4) << c.campo;
    }
}

// Only the fields that follow CodCli in an index are offered: CodFunc from the key and Nome from
// Index_CliNome. CodCli itself never appears.
TEST_F(OrdemBusca, CompoundKeyTablesOfferOnlyTheirCompoundIndexes) {
    common::MontaComboOrdem(*funcs, combo, "Nome");
    EXPECT_EQ(itens(combo), QStringList({"CodFunc", "Nome"}));
    // Asking for Nome picks the compound index "CodCli;Nome" rather than the plain one.
    EXPECT_EQ(funcs->IndexFieldNames(), "CodCli;Nome");
    // OrdenaPorRotulo takes a label, finds its field and sets the index that ends with that field,
    // keeping CodCli in front.
    common::OrdenaPorRotulo(msg, *funcs, "CodFunc");
    EXPECT_EQ(funcs->IndexFieldNames(), "CodCli;CodFunc");
    common::OrdenaPorRotulo(msg, *funcs, "Nome");
    EXPECT_EQ(funcs->IndexFieldNames(), "CodCli;Nome");  // never the plain "Nome" index
}

// "Data Cadastro" is DtaCad's label, so the order becomes the date index. First then lands on
// PEDRO, whose date is the earliest of the five rows.
TEST_F(OrdemBusca, OrderByLabelSwitchesTheIndexOrEndsWithTheMessage) {
    common::OrdenaPorRotulo(msg, *pessoas, "Data Cadastro");
    EXPECT_EQ(pessoas->IndexFieldNames(), "DtaCad");
    pessoas->First();
    EXPECT_EQ(atual(), "PEDRO");
    common::OrdenaPorRotulo(msg, *pessoas, "Nome");
    EXPECT_EQ(pessoas->IndexFieldNames(), "Nome");

    // A label of no field, and a field without an index: the message, the silent abort, the order kept.
    messages.expectInfo(u("ANA, operação abortada. Não foi possível ordenar por este campo. Verifique !"));
    // "Sem Campo" is the label of no field. The call shows the scripted box, then throws
    // ui::Abort, and the index is still "Nome" afterwards.
    EXPECT_THROW(common::OrdenaPorRotulo(msg, *pessoas, "Sem Campo"), ui::Abort);
    EXPECT_EQ(pessoas->IndexFieldNames(), "Nome");
    // A label whose field ends no index.
    db::Table& f = *funcs;
    // Giving CodCli a label lets the lookup find the field. On Funcs, though, CodCli only ever
    // leads an index and never ends one, so the call still aborts.
    f["CodCli"].SetDisplayLabel("Empresa");
    // One more info box is scripted for this second abort; an unscripted box would go to fail.
    messages.expectInfo();
    EXPECT_THROW(common::OrdenaPorRotulo(msg, f, "Empresa"), ui::Abort);
}

TEST_F(OrdemBusca, IncrementalSearchMovesToTheNearestKeyOfTheCurrentOrder) {
    // The Nome order is set first, because each search looks up the nearest key of whatever order
    // is current.
    common::MontaComboOrdem(*pessoas, combo, "Nome");
    // Names in order: ANA, JOANA, joão, MARIA, PEDRO (case and accents folded).
    const QList<QPair<QString, QString>> casos = {{"JO", "JOANA"}, {"JOAO", u("joão")}, {"B", "JOANA"},
                                                  {"MA", "MARIA"},  {"", "ANA"},         {"ZZZ", "PEDRO"}};
    for (const auto& [texto, esperado] : casos) {
        // The empty first argument is the fixed first part, which a single-key table does not
        // have. Each search lands on the first key not below the text, with case and accents
        // folded. "B" lands on JOANA, "JOAO" on joão, the empty text on ANA, and "ZZZ" on PEDRO,
        // the last row.
        common::BuscaIncremental(*pessoas, QString(), texto);
        EXPECT_EQ(atual(), esperado) << texto.toStdString();
    }
}

TEST_F(OrdemBusca, ATextThatCannotBeAKeyValueLeavesTheRowWhereItWas) {
    // Under the CodPessoa order, "25" goes to the nearest code not below it, 30.
    common::MontaComboOrdem(*pessoas, combo, "CodPessoa");
    common::BuscaIncremental(*pessoas, QString(), "25");
    EXPECT_EQ((*pessoas)["CodPessoa"].AsInteger(), 30);
    // Texts that do not parse as an integer leave the cursor on 30. So does the empty text,
    // whereas under the Nome order the empty text moved to the first row.
    for (const char* texto : {"ABC", "2X", ""}) {
        common::BuscaIncremental(*pessoas, QString(), texto);
        EXPECT_EQ((*pessoas)["CodPessoa"].AsInteger(), 30) << texto;
    }
    common::OrdenaPorRotulo(msg, *pessoas, "Data Cadastro");
    // After switching to the date order by its label, a complete typed date finds joão's row.
    common::BuscaIncremental(*pessoas, QString(), "01/02/2008");
    EXPECT_EQ(atual(), u("joão"));
    common::BuscaIncremental(*pessoas, QString(), "01/0");  // half a date: typing goes on, the row stays
    EXPECT_EQ(atual(), u("joão"));
}

namespace {
// Points at the list the warning test collects into, and is null at every other time, so the
// handler drops everything outside that test.
QStringList* avisosCapturados = nullptr;
// Only warnings are kept; other message kinds, and all messages while no list is set, are ignored.
void capturaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (avisosCapturados && tipo == QtWarningMsg)
        avisosCapturados->append(texto);
}
}  // namespace

TEST_F(OrdemBusca, ASearchThatFailsLeavesTheTypingAloneAndIsLogged) {
    QStringList avisos;
    avisosCapturados = &avisos;
    // The previous handler is kept and put back afterwards, so later tests log through Qt's normal
    // handler again.
    const QtMessageHandler anterior = qInstallMessageHandler(capturaAviso);
    common::MontaComboOrdem(*pessoas, combo, "Nome");
    // The table is dropped under the open Pessoas dataset, so the engine refuses the next lookup.
    database->exec(QStringLiteral("DROP TABLE Pessoas"));  // a search the engine refuses
    // BuscaIncremental catches the engine error instead of letting it reach the caller, and logs
    // exactly one warning with a fixed prefix.
    EXPECT_NO_THROW(common::BuscaIncremental(*pessoas, QString(), "MA"));
    qInstallMessageHandler(anterior);
    avisosCapturados = nullptr;
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith("the incremental search of the browse: ")) << avisos.first().toStdString();
}

TEST_F(OrdemBusca, CompoundKeyTablesSearchTheTypedTextAfterTheFixedFirstPart) {
    common::MontaComboOrdem(*funcs, combo, "Nome");
    // "2" fixes CodCli under the CodCli;Nome order. Company 2's names in order are ALINE, CARLA
    // and MARCOS, so "C" lands on CARLA.
    common::BuscaIncremental(*funcs, "2", "C");
    EXPECT_EQ((*funcs)["Nome"].AsString(), "CARLA");
    // Company 1 has only BETO and ZECA, so the nearest name not below "C" is ZECA.
    common::BuscaIncremental(*funcs, "1", "C");
    EXPECT_EQ((*funcs)["Nome"].AsString(), "ZECA");  // the nearest name of company 1
    common::BuscaIncremental(*funcs, "2", "M");
    EXPECT_EQ((*funcs)["Nome"].AsString(), "MARCOS");
}

// The password field is made visible first, yet it still becomes neither a column nor a combo
// item, and Oculto stays out as well. The columns follow field order and use the labels.
TEST_F(OrdemBusca, GridColumnsAreTheVisibleFieldsButNeverThePassword) {
    ui::DBGrid grid;
    (*pessoas)["Senha"].SetVisible(true);
    // Building the columns also fills the order combo and selects the given order field.
    common::MontaColunasGrid(*pessoas, grid, combo, "Nome");
    QStringList titulos;
    for (int c = 0; c < grid.Columns().size(); ++c)
        titulos << grid.ColumnTitle(c);
    EXPECT_EQ(titulos, QStringList({u("Código"), "Nome", "Cidade", "Data Cadastro"}));
    EXPECT_EQ(combo.currentText(), "Nome");
    EXPECT_FALSE(combo.findText("Senha") >= 0);
}

// Typed letters and Delete leave the current item at "Nome" (index 1). The activated signal never
// fires, so the keyboard cannot change the order through this combo.
TEST(ControlesBusca, TypingOrDeleteInTheOrderComboChangesNothing) {
    common::ComboOrdem combo;
    combo.addItems({"Cidade", "Nome", "Zona"});
    combo.setCurrentIndex(1);
    int escolhas = 0;
    // Counts activations; any choice reaching the signal would make the final count non-zero.
    QObject::connect(&combo, &QComboBox::activated, [&] { ++escolhas; });
    QTest::keyClicks(&combo, "zc");
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentText(), "Nome");
    EXPECT_EQ(escolhas, 0);
}

// Each typed key is stored upper-cased, and textoDigitado emits the whole text after each one,
// giving three emissions here. The clear and setText calls made from code emit nothing, so the
// count stays 3.
TEST(ControlesBusca, TheSearchEditReadsInUpperCaseAndReportsOnlyTheUsersTyping) {
    common::EditMaiusculo edit;
    QStringList vistos;
    QObject::connect(&edit, &common::EditMaiusculo::textoDigitado, [&](const QString& t) { vistos << t; });
    QTest::keyClicks(&edit, "jo");
    // This key event carries only text and no key code, which checks that upper-casing goes by the
    // event's text.
    QKeyEvent atil(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u("\u00e3"));
    QApplication::sendEvent(&edit, &atil);
    EXPECT_EQ(edit.text(), u("JO\u00c3"));
    EXPECT_EQ(vistos, QStringList({"J", "JO", u("JO\u00c3")}));
    edit.clear();
    edit.setText("x");
    EXPECT_EQ(vistos.size(), 3);
}

// A one-row table whose Status and DtaVencimento are rewritten for each colour case.
struct Linha : ::testing::Test {
    Linha() {
        schema.setVersion(programa::VersaoEsquema);
        schema.add({db::TableDef("Linhas").integer("Cod").text("Status", 1).date("DtaVencimento").key({"Cod"})});
        database = db::Database::open({temp.data(), &schema, "test"});
        t = std::make_unique<db::Table>(&database->connection("ConecDBVesk"));
        t->SetTableName("Linhas");
        t->Open();
        t->Append();
        (*t)["Cod"].SetAsInteger(1);
        t->Post();
    }
    ~Linha() override {
        t.reset();
        database->closeAll();
    }
    // Edit and Post rewrite the same row for every case. An invalid date clears the field to null
    // instead of storing a date. CorDaLinha always gets the same reference day, so ontem, hoje and
    // amanha are relative to it. The colour comes back as its "#rrggbb" name, or as "default" when
    // CorDaLinha returns an invalid QColor.
    QString cor(common::RegraCor regra, const QString& status, const QDate& vencimento) {
        t->Edit();
        (*t)["Status"].SetAsString(status);
        if (vencimento.isValid())
            (*t)["DtaVencimento"].SetAsDate(vencimento);
        else
            (*t)["DtaVencimento"].Clear();
        t->Post();
        const QColor c = common::CorDaLinha(regra, *t, QDate(2008, 3, 5));
        return c.isValid() ? c.name() : QStringLiteral("default");
    }
    TempFolders temp;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> t;
};

// Empresa colours only statuses 1, 2 and 3. Titulo gives red for status 1 past due, blue for
// status 0 due on the reference day, and no colour when due later or with no date. NotaFiscal
// gives red for status 1 but nothing for status 2, even past due. Nenhuma never colours.
TEST_F(Linha, ColourRulesOfCompaniesTitlesAndInvoices) {
    using common::RegraCor;
    const QDate ontem(2008, 3, 4), hoje(2008, 3, 5), amanha(2008, 3, 6);
    struct Caso {
        RegraCor regra;
        const char* status;
        QDate vencimento;
        const char* cor;
    } casos[] = {
        {RegraCor::Empresa, "1", {}, "#ff0000"},      {RegraCor::Empresa, "2", {}, "#0000ff"},
        {RegraCor::Empresa, "3", {}, "#800080"},      {RegraCor::Empresa, "0", {}, "default"},
        {RegraCor::Empresa, "", {}, "default"},       {RegraCor::Titulo, "1", ontem, "#ff0000"},
        {RegraCor::Titulo, "0", hoje, "#0000ff"},     {RegraCor::Titulo, "0", amanha, "default"},
        {RegraCor::Titulo, "0", {}, "default"},       {RegraCor::NotaFiscal, "1", {}, "#ff0000"},
        {RegraCor::NotaFiscal, "2", ontem, "default"}, {RegraCor::Nenhuma, "1", ontem, "default"},
    };
    // The rule is printed as its integer value, because the enum has no stream output.
    for (const Caso& c : casos)
        EXPECT_EQ(cor(c.regra, c.status, c.vencimento), c.cor)
            << int(c.regra) << " " << c.status << " " << c.vencimento.toString().toStdString();
}

}  // namespace
