// The dataset life: states, the events in the classic order, and a Before* handler's veto.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DataSetFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"

using namespace db;

namespace {

// Records every event of a dataset (and its data source's state changes) in order.
struct EventLog {
    // Event and state names in arrival order; take() returns them and empties the list.
    QStringList seen;
    DataSource source;

    // Every listed handler is overwritten with one that appends its name, and the state change is
    // logged as the state's number. The tests below show 0 closed, 1 browse, 2 edit and 3 insert.
    explicit EventLog(DataSet& ds) {
        auto on = [this](DataSet::Event& e, const char* name) { e = [this, name](DataSet&) { seen << name; }; };
        on(ds.BeforeOpen, "BeforeOpen");
        on(ds.AfterOpen, "AfterOpen");
        on(ds.BeforeClose, "BeforeClose");
        on(ds.AfterClose, "AfterClose");
        on(ds.BeforeInsert, "BeforeInsert");
        on(ds.AfterInsert, "AfterInsert");
        on(ds.BeforeEdit, "BeforeEdit");
        on(ds.AfterEdit, "AfterEdit");
        on(ds.BeforePost, "BeforePost");
        on(ds.AfterPost, "AfterPost");
        on(ds.BeforeCancel, "BeforeCancel");
        on(ds.AfterCancel, "AfterCancel");
        on(ds.BeforeDelete, "BeforeDelete");
        on(ds.AfterDelete, "AfterDelete");
        on(ds.BeforeScroll, "BeforeScroll");
        on(ds.AfterScroll, "AfterScroll");
        on(ds.OnNewRecord, "OnNewRecord");
        source.SetDataSet(&ds);
        source.OnStateChange = [this](DataSource& s) { seen << QStringLiteral("State:%1").arg(int(s.State())); };
    }
    QStringList take() { return std::exchange(seen, {}); }
};

}  // namespace

class EventsTest : public DataSetFixture {};

TEST_F(EventsTest, RunInTheClassicOrderOnATable) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
    insert("CLIENTES", {"CodCli", "Nome"}, {2, "BETA"});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    EventLog log(tb);
    // Drops anything logged while the log was being attached.
    log.take();

    tb.Open();
    // Opening moves to the first row, which gives AfterScroll with no BeforeScroll before it.
    EXPECT_EQ(log.take(), QStringList({"BeforeOpen", "State:1", "AfterOpen", "AfterScroll"}));
    tb.Next();
    EXPECT_EQ(log.take(), QStringList({"BeforeScroll", "AfterScroll"}));
    tb.Next();  // already on the last row: no move, no AfterScroll
    EXPECT_EQ(log.take(), QStringList({"BeforeScroll", "AfterScroll"}));
    EXPECT_TRUE(tb.Eof());
    tb.Next();
    // Once at Eof, Next fires BeforeScroll and nothing more.
    EXPECT_EQ(log.take(), QStringList({"BeforeScroll"}));

    tb.Append();
    // Append fires BeforeScroll and OnNewRecord before the state turns to insert. AfterInsert and
    // AfterScroll follow.
    EXPECT_EQ(log.take(), QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "State:3", "AfterInsert", "AfterScroll"}));
    tb["CodCli"] = 3;
    tb["Nome"] = "GAMA";
    tb.Post();
    EXPECT_EQ(log.take(), QStringList({"BeforePost", "State:1", "AfterPost"}));
    EXPECT_EQ(tb["Nome"].AsString(), "GAMA");

    tb.Edit();
    EXPECT_EQ(log.take(), QStringList({"BeforeEdit", "State:2", "AfterEdit"}));
    tb.Cancel();
    EXPECT_EQ(log.take(), QStringList({"BeforeCancel", "State:1", "AfterCancel"}));

    tb.Delete();
    // Delete moves to another row between BeforeDelete and AfterDelete, and the count drops from
    // three to two.
    EXPECT_EQ(log.take(), QStringList({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(tb.RecordCount(), 2);

    tb.Edit();
    tb["Nome"] = "NOVO";
    log.take();
    tb.Next();  // a pending edit is posted before moving
    EXPECT_EQ(log.take(), QStringList({"BeforePost", "State:1", "AfterPost", "BeforeScroll", "AfterScroll"}));

    // Closing ends in state 0.
    tb.Close();
    EXPECT_EQ(log.take(), QStringList({"BeforeClose", "State:0", "AfterClose"}));
}

// Every veto leaves the state and the rows as they were. Each handler is reset to nullptr so that
// the next step can run.
TEST_F(EventsTest, AnExceptionInABeforeHandlerStopsTheOperation) {
    insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
    Table tb(conn);
    tb.SetTableName("CLIENTES");
    tb.Open();
    const auto refuse = [](DataSet&) { throw std::runtime_error("refused"); };

    tb.BeforeEdit = refuse;
    EXPECT_THROW(tb.Edit(), std::runtime_error);
    EXPECT_EQ(tb.State(), dsBrowse);
    tb.BeforeEdit = nullptr;

    tb.BeforeInsert = refuse;
    EXPECT_THROW(tb.Append(), std::runtime_error);
    EXPECT_EQ(tb.State(), dsBrowse);
    tb.BeforeInsert = nullptr;

    tb.Append();
    tb["CodCli"] = 2;
    tb["Nome"] = "BETA";
    tb.BeforePost = refuse;
    EXPECT_THROW(tb.Post(), std::runtime_error);
    EXPECT_EQ(tb.State(), dsInsert);  // still editing, nothing written
    // The SQL count confirms that the refused post wrote no row.
    EXPECT_EQ(database->select("SELECT count(*) FROM CLIENTES").rows[0][0].toInt(), 1);
    tb.BeforePost = nullptr;
    // Cancel drops the new row and returns to the stored one.
    tb.Cancel();
    EXPECT_EQ(tb["Nome"].AsString(), "ALFA");

    tb.BeforeDelete = refuse;
    EXPECT_THROW(tb.Delete(), std::runtime_error);
    EXPECT_EQ(tb.RecordCount(), 1);
    tb.BeforeDelete = nullptr;

    // A throw in OnNewRecord also undoes the insert, back to browse on the original row.
    tb.OnNewRecord = refuse;
    EXPECT_THROW(tb.Insert(), std::runtime_error);
    EXPECT_EQ(tb.State(), dsBrowse);
    EXPECT_EQ(tb["Nome"].AsString(), "ALFA");

    // BeforeOpen is set before Close, and Close does not fire it; the next Open then throws and
    // the table stays inactive.
    tb.BeforeOpen = refuse;
    tb.Close();
    EXPECT_THROW(tb.Open(), std::runtime_error);
    EXPECT_FALSE(tb.Active());
}

TEST_F(EventsTest, FieldHandlersValidateChangeAndParseText) {
    MemDataSet ds;
    ds.AddField("Cod", FieldType::Integer);
    ds.AddField("Nome", FieldType::Text, 5);
    ds.AddField("DtaCad", FieldType::Date);
    QStringList seen;
    ds.FieldByName("Nome").OnValidate = [&](Field& f) {
        seen << "validate:" + f.AsString();
        if (f.AsString() == "X")
            throw std::runtime_error("no X");
    };
    ds.FieldByName("Nome").OnChange = [&](Field& f) { seen << "change:" + f.AsString(); };
    // A blank date mask such as "  /  /    " trims to "/  /" and gives a null date. Any other text
    // is read as day, month and year.
    ds.FieldByName("DtaCad").OnSetText = [](Field& f, const QString& text) {
        f.SetAsDate(text.trimmed() == "/  /" ? QDate() : QDate::fromString(text, "dd/MM/yyyy"));
    };
    ds.OnNewRecord = [](DataSet& d) { d["Cod"] = 7; };
    ds.CreateDataSet();
    ds.Append();
    EXPECT_EQ(ds["Cod"].AsInteger(), 7);
    EXPECT_FALSE(ds.Modified());  // defaults of a new row are not a change
    ds["Nome"] = "ABCDEFG";       // cut to the field's width
    // Validation sees "X" and throws, so OnChange does not run and the field keeps "ABCDE": the
    // log shows validation before change, with no change for the refused value.
    EXPECT_THROW(ds["Nome"] = "X", std::runtime_error);
    EXPECT_EQ(ds["Nome"].AsString(), "ABCDE");
    EXPECT_EQ(seen, QStringList({"validate:ABCDE", "change:ABCDE", "validate:X"}));
    ds["DtaCad"].SetText("25/12/2024");
    EXPECT_EQ(ds["DtaCad"].AsDate(), QDate(2024, 12, 25));
    ds["DtaCad"].SetText("  /  /    ");
    EXPECT_TRUE(ds["DtaCad"].IsNull());
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_THROW(ds["Nome"] = "Y", EngineError);  // not editing
}

// The lookup reads Descricao from the EXAMES row whose CodExame matches the item's. The calculated
// field is refilled by OnCalcFields whenever the row is read.
TEST_F(EventsTest, CalculatedAndLookupFieldsFollowTheRow) {
    insert("EXAMES", {"CodExame", "Descricao"}, {1, "AUDIOMETRIA"});
    insert("EXAMES", {"CodExame", "Descricao"}, {2, "ACUIDADE"});
    Table exames(conn);
    exames.SetTableName("EXAMES");
    exames.Open();
    MemDataSet itens;
    itens.AddField("CodExame", FieldType::Integer);
    itens.AddField("Qtd", FieldType::Integer);
    itens.AddLookupField("DscExame", FieldType::Text, 60, exames, "CodExame", "CodExame", "Descricao");
    itens.AddCalcField("Dobro", FieldType::Integer);
    itens.OnCalcFields = [](DataSet& d) { d["Dobro"] = d["Qtd"].AsInteger() * 2; };
    itens.CreateDataSet();
    itens.Append();
    itens["CodExame"] = 2;
    itens["Qtd"] = 5;
    EXPECT_EQ(itens["DscExame"].AsString(), "ACUIDADE");  // recomputed while editing
    EXPECT_EQ(itens["Dobro"].AsInteger(), 10);
    itens.Post();
    itens.Append();
    itens["CodExame"] = 1;
    itens.Post();
    itens.First();
    EXPECT_EQ(itens["DscExame"].AsString(), "ACUIDADE");
    itens.Next();
    EXPECT_EQ(itens["DscExame"].AsString(), "AUDIOMETRIA");
    // The second row never set Qtd, so Dobro comes out as 0 there.
    EXPECT_EQ(itens["Dobro"].AsInteger(), 0);
    EXPECT_EQ(exames["CodExame"].AsInteger(), 1);  // the lookup never moves the lookup table
    EXPECT_THROW(itens["Dobro"] = 3, EngineError);  // calculated fields are written only in OnCalcFields
}

// The data source turns the dataset's activity into Qt signals.
TEST_F(EventsTest, DataSourceReportsStateDataAndFieldChanges) {
    MemDataSet ds;
    ds.AddField("Nome", FieldType::Text, 10);
    DataSource src(&ds);
    int states = 0, datas = 0;
    QStringList fields;
    QObject::connect(&src, &DataSource::stateChanged, [&] { ++states; });
    QObject::connect(&src, &DataSource::dataChanged, [&] { ++datas; });
    // recordChanged carries the changed field, or null, which is shown as "*". Only the edit of
    // Nome is reported here.
    QObject::connect(&src, &DataSource::recordChanged, [&](Field* f) { fields << (f ? f->FieldName() : "*"); });
    ds.Open();
    ds.Append();
    ds["Nome"] = "A";
    ds.Post();
    EXPECT_EQ(states, 3);  // open, insert, browse
    EXPECT_GE(datas, 3);
    EXPECT_EQ(fields, QStringList({"Nome"}));
    // While controls are disabled no state signal is sent. Re-enabling sends exactly one, so the
    // count goes from 3 to 4.
    ds.DisableControls();
    ds.Append();
    ds.Cancel();
    EXPECT_EQ(states, 3);
    ds.EnableControls();
    EXPECT_EQ(states, 4);
}
