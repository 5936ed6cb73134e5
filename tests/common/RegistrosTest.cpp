// The register declarations as a whole: every register names a shared table declared on a file of the
// schema, rights columns that exist, and opens its form through the register procedure, or says that the
// form is not written yet.
#include <QSet>

#include <gtest/gtest.h>

#include "ErroNaoRegistrado.h"
#include "PrincFixture.h"
#include "TableChecks.h"
#include "common/CadastroAcao.h"
#include "common/Registros.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Form.h"

namespace {

using namespace tablechecks;

// Looks up the Usuarios definition among the schema tables by name. Every rights column a register
// or its node names must be a field of it, so the first test stops at its ASSERT when this returns
// null.
const db::TableDef* usuarios(const QList<db::TableDef>& tables) { return find(tables, QStringLiteral("Usuarios")); }

using Registros = PrincFixture;

// Walks every register once and checks its shared table, its forms, its rights columns and its
// entry number. The entries seen so far go into a set, so a second register claiming the same
// entry fails. Registers with a negative entry stay out of that check.
TEST_F(Registros, EveryRegisterNamesADeclaredTableAndExistingRightsColumns) {
    const QList<db::TableDef> tables = programa::ProgramSchema().tables();
    const db::TableDef* users = usuarios(tables);
    ASSERT_TRUE(users);
    QSet<int> entradas;
    for (const common::Registro& r : sessao->Registros()) {
        const QString onde = QStringLiteral("entry %1: ").arg(r.entrada);
        // The register's table is resolved through the session and then mapped back to its
        // shared-table declaration. A declaration without a file stops this register's checks at
        // the next ASSERT.
        const common::TabelaCompartilhada& t = sessao->DeclaracaoDaTabela(r.tabela(*sessao));
        ASSERT_TRUE(t.arquivo) << onde.toStdString();
        EXPECT_TRUE(find(tables, QString::fromLatin1(t.arquivo))) << (onde + t.arquivo).toStdString();
        // Every register lists at least one form. The procedure test below reports the first of
        // them when that form cannot be made.
        EXPECT_FALSE(r.formularios.isEmpty()) << onde.toStdString();
        const QString direito = QString::fromLatin1(r.direito);
        if (!direito.isEmpty()) {
            EXPECT_TRUE(users->field(direito)) << (onde + direito).toStdString();
        }
        // A register marked supervisor-only may not also name a rights column; the test treats the
        // two as exclusive.
        EXPECT_FALSE(r.somenteSupervisor && !direito.isEmpty()) << onde.toStdString();
        // A node's own rights column is optional. Null or an empty string means none, and only a
        // non-empty name must exist on Usuarios.
        if (r.no && r.no->direito && *r.no->direito) {
            EXPECT_TRUE(users->field(QString::fromLatin1(r.no->direito))) << onde.toStdString();
        }
        if (r.entrada >= 0) {
            EXPECT_FALSE(entradas.contains(r.entrada)) << onde.toStdString() << "declared twice";
            entradas.insert(r.entrada);
        }
        // A register with a node sits in the tree at its entry number, under one of the tree's headings.
        if (r.no) {
            EXPECT_TRUE(r.entrada >= 2 && r.entrada <= 33 && (r.no->pai == 0 || r.no->pai == 1 || r.no->pai == 25))
                << onde.toStdString();
        }
    }
}

// Each shared table needs a unique name and, when it has a file, a file that is a schema table.
// DeclaracaoDaTabela must also hand back this very declaration: the addresses are compared, so an
// equal copy would fail.
TEST_F(Registros, EverySharedTableIsDeclaredOnceOnAFileOfTheSchema) {
    const QList<db::TableDef> tables = programa::ProgramSchema().tables();
    QSet<QString> nomes;
    for (const common::TabelaCompartilhada& t : sessao->TabelasCompartilhadas()) {
        EXPECT_FALSE(nomes.contains(QString::fromLatin1(t.nome))) << t.nome;
        nomes.insert(QString::fromLatin1(t.nome));
        if (t.arquivo) {
            EXPECT_TRUE(find(tables, QString::fromLatin1(t.arquivo))) << t.nome;
        }
        EXPECT_EQ(&sessao->DeclaracaoDaTabela(t.tabela(*sessao)), &t) << t.nome;
    }
}

// A register form as the procedure sees one.
class FormDeCadastro : public ui::Form {
public:
    // Adds nothing to ui::Form. The last test's factory builds one under the name "FrmCadastro".
    FormDeCadastro(ui::Context& context, const QString& nome) : ui::Form(context, nome) {}
};

using Procedimento = PrincFixture;

// Every register with an entry has its table opened if it is closed. An empty table makes the edit
// a silent no-op. Otherwise the error names the register's first form, the operation aborts, and
// the table must be back in browse.
TEST_F(Procedimento, EditingARegisterWithoutItsFormSaysSoAndEndsTheOperationOnlyWhenThereIsARow) {
    for (const common::Registro& r : sessao->Registros()) {
        if (r.entrada < 0)
            continue;
        db::Table& tabela = r.tabela(*sessao);
        if (!tabela.Active())
            tabela.Open();
        if (tabela.IsEmpty()) {
            EXPECT_NO_THROW(common::CadastroAcao(*sessao, r.entrada, common::CadastroEditar)) << r.entrada;
            continue;
        }
        // The error is queued before the call. The final check on pending messages proves each
        // queued error was raised.
        messages.expectError(ErroNaoRegistrado(r.formularios.first()));
        EXPECT_THROW(common::CadastroAcao(*sessao, r.entrada, common::CadastroEditar), ui::Abort) << r.entrada;
        // An abort that left the dataset in edit would leave the stray state SessaoLimpa reports
        // as the usual holder of a lock.
        EXPECT_EQ(tabela.State(), db::dsBrowse) << r.entrada;
    }
    EXPECT_EQ(messages.pending(), 0);
}

// None of these entries has a register. Each mode on each of them must return without throwing.
TEST_F(Procedimento, AnEntryWithoutARegisterDoesNothing) {
    for (int entrada : {0, 1, 25, 26, 34, 53, 66, 90, 1000})
        for (int modo : {common::CadastroNovo, common::CadastroEditar, common::CadastroExcluir})
            EXPECT_NO_THROW(common::CadastroAcao(*sessao, entrada, modo)) << entrada;
}

TEST_F(Procedimento, EditingShowsTheRegistersFormWithItsTagOverTheCurrentRow) {
    // The code form is made by its Tag's factory and goes by "FrmCadastro".
    sessao->Fabricas().Registra(QStringLiteral("FrmCadastro.11"), [this](common::Sessao&) {
        return std::make_unique<FormDeCadastro>(context, QStringLiteral("FrmCadastro"));
    });
    // An empty table opens nothing.
    sessao->Financeiro().TbHistCheq.Open();
    ASSERT_TRUE(sessao->Financeiro().TbHistCheq.IsEmpty());
    // With TbHistCheq empty, the edit on entry 89 is expected to show nothing; no modal form is
    // queued at this point.
    common::CadastroAcao(*sessao, 89, common::CadastroEditar);

    // The row is written straight to the database, and Refresh lets the table see it. The second
    // call then has a current row to edit.
    sessao->Banco().insertRow(QStringLiteral("HistCheq"), {"CodHistCheq", "Descricao"}, {1, "DEVOLVIDO"});
    sessao->Financeiro().TbHistCheq.Refresh();
    int tag = -1;
    modal.expect(QStringLiteral("FrmCadastro"), [&](ui::Form& f) {
        tag = f.Tag;
        // Cancelling ends the modal loop. The form must still be destroyed before CadastroAcao
        // returns.
        f.SetModalResult(ui::Form::mrCancel);
    });
    common::CadastroAcao(*sessao, 89, common::CadastroEditar);
    EXPECT_EQ(tag, 11);
    EXPECT_FALSE(context.forms.exists(QStringLiteral("FrmCadastro")));  // freed before the procedure returns
}

}  // namespace
