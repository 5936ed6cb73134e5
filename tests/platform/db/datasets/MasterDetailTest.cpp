// Master-detail links: a detail follows its master's current row, shows everything when the master is
// closed, and can be re-linked or unlinked at run time.
#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"

using namespace db;

class MasterDetailTest : public DataSetFixture {
protected:
    void fill() {
        insert("CLIENTES", {"CodCli", "Nome"}, {1, "ALFA"});
        insert("CLIENTES", {"CodCli", "Nome"}, {2, "BETA"});
        insert("CLIENTES", {"CodCli", "Nome"}, {3, "GAMA"});
        insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {1, 10, "ANA"});
        insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {1, 11, "BRUNO"});
        insert("FUNCIONA", {"CodCli", "CodFunc", "Nome"}, {2, 20, "CARLA"});
    }
};

TEST_F(MasterDetailTest, DetailFollowsTheMastersRow) {
    fill();
    Table TbClientes(conn), TbFunciona(conn);
    TbClientes.SetTableName("CLIENTES");
    TbFunciona.SetTableName("FUNCIONA");
    DataSource DtsClientes(&TbClientes);
    TbFunciona.SetMasterSource(&DtsClientes);
    TbFunciona.SetMasterFields("CodCli");
    TbFunciona.SetIndexFieldNames("CodCli;Nome");

    TbFunciona.Open();  // master closed: every row
    EXPECT_EQ(TbFunciona.RecordCount(), 3);
    QStringList afterScroll;
    TbFunciona.AfterScroll = [&](DataSet& d) { afterScroll << d["Nome"].AsString(); };
    TbClientes.AfterScroll = [&](DataSet&) { afterScroll << "master:" + TbFunciona["Nome"].AsString(); };
    TbClientes.Open();
    EXPECT_EQ(column(TbFunciona, "Nome"), QStringList({"ANA", "BRUNO"}));
    afterScroll.clear();
    TbClientes.Next();
    // The detail is re-read before the master's AfterScroll runs.
    EXPECT_EQ(afterScroll, QStringList({"CARLA", "master:CARLA"}));
    TbClientes.Next();
    EXPECT_TRUE(TbFunciona.IsEmpty());

    // A new detail row takes the master's key.
    TbFunciona.Append();
    EXPECT_EQ(TbFunciona["CodCli"].AsInteger(), 3);
    TbFunciona["CodFunc"] = 30;
    TbFunciona["Nome"] = "DORA";
    TbFunciona.Post();
    EXPECT_EQ(TbFunciona.RecordCount(), 1);

    TbClientes.Close();  // master closed again: every row
    EXPECT_EQ(TbFunciona.RecordCount(), 4);
    TbClientes.Open();
    EXPECT_EQ(TbFunciona.RecordCount(), 2);
    TbFunciona.SetMasterSource(nullptr);  // unlinked at run time
    EXPECT_EQ(TbFunciona.RecordCount(), 4);
    TbFunciona.SetMasterSource(&DtsClientes);
    EXPECT_EQ(TbFunciona.RecordCount(), 2);
    TbClientes.FindKey({2});
    EXPECT_EQ(column(TbFunciona, "Nome"), QStringList({"CARLA"}));
}

TEST_F(MasterDetailTest, MemoryDetailOfATableAndMasterKeyEdits) {
    fill();
    Table TbClientes(conn);
    TbClientes.SetTableName("CLIENTES");
    DataSource DtsClientes(&TbClientes);
    MemDataSet notas;
    notas.AddField("CodCli", FieldType::Integer);
    notas.AddField("Texto", FieldType::Text, 20);
    notas.CreateDataSet();
    for (const auto& r : QList<QVariantList>{{1, "a"}, {2, "b"}, {1, "c"}}) {
        notas.Append();
        notas["CodCli"] = r[0];
        notas["Texto"] = r[1];
        notas.Post();
    }
    notas.SetMasterFields("CodCli");
    notas.SetMasterSource(&DtsClientes);
    EXPECT_EQ(notas.RecordCount(), 3);
    TbClientes.Open();
    EXPECT_EQ(column(notas, "Texto"), QStringList({"a", "c"}));
    // Changing the master's key field while editing re-links the detail (a provisional code replaced).
    TbClientes.Edit();
    TbClientes["CodCli"] = 2;
    EXPECT_EQ(column(notas, "Texto"), QStringList({"b"}));
    TbClientes.Cancel();
    EXPECT_EQ(column(notas, "Texto"), QStringList({"a", "c"}));
}
