// A lookup reads its target once per distinct key and answers from what it read until the target's rows may
// have changed: the target posts, is refreshed, this session writes, or another workstation commits.
#include "DataSetFixture.h"
#include "platform/db/MemDataSet.h"

using namespace db;

namespace {

void append(DataSet& ds, const QStringList& fields, const QVariantList& values) {
    ds.Append();
    for (int i = 0; i < fields.size(); ++i)
        ds[fields[i]] = values[i];
    ds.Post();
}

class LookupCache : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        insert("EXAMES", {"CodExame", "Descricao"}, {1, "AUDIOMETRIA"});
        insert("EXAMES", {"CodExame", "Descricao"}, {2, "ACUIDADE"});
        exames = std::make_unique<Table>(conn);
        exames->SetTableName("EXAMES");
        exames->Open();
        itens.AddField("CodExame", FieldType::Integer);
        itens.AddLookupField("DscExame", FieldType::Text, 60, *exames, "CodExame", "CodExame", "Descricao");
        itens.CreateDataSet();
        for (int cod : {1, 2, 1, 3})
            append(itens, {"CodExame"}, {cod});
    }
    QStringList shown() { return column(itens, "DscExame"); }
    std::unique_ptr<Table> exames;
    MemDataSet itens;
};

TEST_F(LookupCache, AnswersFollowEveryChangeOfTheTarget) {
    EXPECT_EQ(shown(), QStringList({"AUDIOMETRIA", "ACUIDADE", "AUDIOMETRIA", ""}));
    // The target posts.
    exames->FindKey({1});
    exames->Edit();
    (*exames)["Descricao"] = "AUDIO";
    exames->Post();
    EXPECT_EQ(shown(), QStringList({"AUDIO", "ACUIDADE", "AUDIO", ""}));
    // A statement of this session.
    database->exec("INSERT INTO EXAMES(CodExame, Descricao) VALUES(3, 'RX')");
    EXPECT_EQ(shown(), QStringList({"AUDIO", "ACUIDADE", "AUDIO", "RX"}));
    // Another workstation's commit.
    auto other = Database::open({folders.data(), &schema, "outra"});
    other->exec("UPDATE EXAMES SET Descricao = 'ACUIDADE VISUAL' WHERE CodExame = 2");
    EXPECT_EQ(shown(), QStringList({"AUDIO", "ACUIDADE VISUAL", "AUDIO", "RX"}));
    // A refresh of the target.
    exames->Refresh();
    EXPECT_EQ(shown(), QStringList({"AUDIO", "ACUIDADE VISUAL", "AUDIO", "RX"}));
}

// The posted record shows what its lookups answered while it was edited, unless this session wrote since
// (here in BeforePost, through a statement and through the target's own Post).
TEST_F(LookupCache, APostedRecordSeesTheSessionsWritesMadeWhileItWasEdited) {
    itens.BeforePost = [&](DataSet&) { database->exec("UPDATE EXAMES SET Descricao = 'AUDIO' WHERE CodExame = 1"); };
    itens.Append();
    itens["CodExame"] = 1;
    EXPECT_EQ(itens["DscExame"].AsString(), "AUDIOMETRIA");
    itens.Post();
    EXPECT_EQ(itens["DscExame"].AsString(), "AUDIO");
    itens.BeforePost = [&](DataSet&) {
        exames->FindKey({2});
        exames->Edit();
        (*exames)["Descricao"] = "ACUIDADE VISUAL";
        exames->Post();
    };
    itens.Edit();
    itens["CodExame"] = 2;
    EXPECT_EQ(itens["DscExame"].AsString(), "ACUIDADE");
    itens.Post();
    EXPECT_EQ(itens["DscExame"].AsString(), "ACUIDADE VISUAL");
}

TEST_F(LookupCache, AMemoryTargetIsReadAgainAfterItChanges) {
    MemDataSet tipos;
    tipos.AddField("Cod", FieldType::Integer);
    tipos.AddField("Nome", FieldType::Text, 20);
    tipos.CreateDataSet();
    append(tipos, {"Cod", "Nome"}, {1, "UM"});
    MemDataSet linhas;
    linhas.AddField("Cod", FieldType::Integer);
    linhas.AddLookupField("NomeTipo", FieldType::Text, 20, tipos, "Cod", "Cod", "Nome");
    linhas.CreateDataSet();
    append(linhas, {"Cod"}, {1});
    append(linhas, {"Cod"}, {2});
    EXPECT_EQ(column(linhas, "NomeTipo"), QStringList({"UM", ""}));
    append(tipos, {"Cod", "Nome"}, {2, "DOIS"});
    EXPECT_EQ(column(linhas, "NomeTipo"), QStringList({"UM", "DOIS"}));
}

}  // namespace
