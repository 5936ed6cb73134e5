#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "FechaEmpresa.h"
#include "PrincFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalDriver.h"
#include "registers/regras/BlocoCadastros.h"

// A session on a fresh data folder with one company (41, "ACME") shown as the company form shows it: the
// main window's TbClientes on its row and a form named "FrmClientes" open, so that putting the company into
// edit starts the company's transaction and its post commits it. The company form's detail tables are made
// here, ranged on the company, as the form keeps them. Each test ends the company's edit and its details' work
// itself (`fechaEmpresa`), after checking what the dialog left.
class DialogosFixture : public PrincFixture {
protected:
    static constexpr int kEmpresa = 41;

    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        auto& b = sessao->Banco();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "CodPrestadora"}, {kEmpresa, "ACME LTDA", "ACME'S", 1});
        b.insertRow("CliAdAdm", {"CodCli"}, {kEmpresa});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"},
                    {-40, "LAUDO DE RUIDO", 250.0, "1"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-41, "TREINAMENTO", 80.0, "2"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {7, "ESPIROMETRIA", 30.0, "0"});
        addUser(2, "DRA", "", "M");
        addUser(3, "DRB", "", "M");
        addUser(4, "RECEPCAO", "", "R");
        b.exec("UPDATE Usuarios SET Nome = Usuario");
        empresaForm = std::make_unique<ui::Form>(context, QStringLiteral("FrmClientes"));
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {kEmpresa}));
    }
    // The details are the company form's, which the test stands in for: it ends their work itself (posts or
    // cancels, then `fechaEmpresa`). One left in edit or insert is a failure, reported with what it holds before
    // closing it would let its lock go.
    void TearDown() override {
        empresaForm.reset();
        QStringList pendentes;
        for (auto& t : detalhes_)
            if (t->State() == db::dsEdit || t->State() == db::dsInsert)
                pendentes << t->Name;
        if (!pendentes.isEmpty()) {
            ADD_FAILURE() << "details left pending by the test: " << pendentes.join(", ").toStdString();
            EXPECT_TRUE(SessaoLimpa(*sessao));
        }
        for (auto& t : detalhes_)
            t->Close();
        detalhes_.clear();
        PrincFixture::TearDown();
    }
    // A detail table of the company form, ranged on the company.
    db::Table& detalhe(const QString& nome) {
        auto t = std::make_unique<db::Table>(&sessao->DBConecDBVesk2);
        t->Name = "Tb" + nome;
        t->SetTableName(nome);
        t->Open();
        t->SetRange({kEmpresa}, {kEmpresa});
        // As the company form keeps its details: a change puts the company into edit.
        t->BeforeInsert = t->BeforeEdit = t->BeforeDelete = [this](db::DataSet&) {
            if (cli().State() == db::dsBrowse)
                cli().Edit();
        };
        detalhes_.push_back(std::move(t));
        return *detalhes_.back();
    }
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        const auto r = sessao->Banco().select(sql, params).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    db::Table& cli() { return sessao->Cadastros().TbClientes; }
    // The company form's confirm (`salva`) or cancel, once the dialog under test left the company row in `estado`.
    void fechaEmpresa(bool salva, db::DataSetState estado = db::dsEdit) { FechaEmpresa(*sessao, salva, estado); }
    // The main window's exam catalog on `codigo`, as the company form's search leaves it.
    void exame(int codigo) {
        auto& e = sessao->Catalogos().TbExames;
        if (!e.Active())
            e.Open();
        ASSERT_TRUE(e.Locate("CodExame", {codigo}));
    }
    bool emTransacao() { return sessao->DBConecDBVesk2.InTransaction(); }
    // Typed by the user into the grid's current row, in the column titled `coluna` (a check box column takes
    // Qt::Checked or Qt::Unchecked): the grid must let the user edit there.
    static void digitaNaGrade(ui::DBGrid& grade, const QString& coluna, const QVariant& valor) {
        ASSERT_NE(grade.editTriggers(), QAbstractItemView::NoEditTriggers) << "the grid takes no typing";
        int c = 0;
        while (c < grade.model()->columnCount() && grade.ColumnTitle(c) != coluna)
            ++c;
        ASSERT_LT(c, grade.model()->columnCount()) << coluna.toStdString();
        grade.Sync();
        const int linha = qMax(0, grade.currentIndex().row());
        const bool caixa = valor.typeId() == QMetaType::fromType<Qt::CheckState>().id();
        ASSERT_TRUE(grade.model()->setData(grade.model()->index(linha, c), valor, caixa ? Qt::CheckStateRole : Qt::EditRole))
            << coluna.toStdString() << " is not editable";
    }

    std::unique_ptr<ui::Form> empresaForm;

private:
    std::vector<std::unique_ptr<db::Table>> detalhes_;
};
