// The program's schema version: a folder the programs before wrote opens with this one and takes its version, keeping
// its rows; from then on they are refused it, since they would write past what this one keeps (the billing chain's
// records, what an acceptance took, a cheque's values from its issue) and work on tables this one made again.
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "QStringPrinter.h"
#include "SemModeloDeEsquema.h"
#include "TempFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "programa/ProgramSchema.h"

namespace {

// The version the programs built before the tables were made again in one write carried: they would still work on a
// table left in the old layout.
constexpr int VersaoAnterior = 3;

int versaoDaPasta(db::Database& pasta) {
    return pasta.select("SELECT value FROM _meta WHERE key = 'schema_version'").rows.value(0).value(0).toInt();
}

TEST(EsquemaVersao, AFolderOfTheVersionBeforeOpensHereAndIsThenRefusedToIt) {
    TempFolders folders;
    const db::Schema atual = programa::ProgramSchema();
    ASSERT_GT(programa::VersaoEsquema, VersaoAnterior);
    db::Schema anterior = programa::ProgramSchema();
    anterior.setVersion(VersaoAnterior);
    // The folder as such a program leaves it: the same tables, its version and the signature of its declarations.
    {
        const SemModeloDeEsquema semModelo;
        auto antes = db::Database::open({folders.data(), &anterior, "anterior"});
        antes->insertRow("CLIENTES", {"CodCli", "Nome"}, {7, "EMPRESA DE ANTES"});
        ASSERT_EQ(versaoDaPasta(*antes), VersaoAnterior);
    }
    {
        auto aqui = db::Database::open({folders.data(), &atual, "atual"});
        EXPECT_EQ(versaoDaPasta(*aqui), programa::VersaoEsquema);
        EXPECT_EQ(aqui->select("SELECT Nome FROM CLIENTES WHERE CodCli = 7").rows.value(0).value(0).toString(), "EMPRESA DE ANTES");
    }
    // Version 3's programs, and those of the version just before this one (the same until the version is raised again).
    for (const int versao : {VersaoAnterior, programa::VersaoEsquema - 1}) {
        anterior.setVersion(versao);
        try {
            db::Database::open({folders.data(), &anterior, "anterior"});
            ADD_FAILURE() << "a program of version " << versao << " opened the folder";
        } catch (const db::EngineError& e) {
            EXPECT_EQ(e.kind(), db::EngineError::Kind::Damaged);
            EXPECT_EQ(e.message(), QString::fromUtf8("O banco de dados %1 foi atualizado por uma versão mais nova do sistema. "
                                                     "Instale a versão mais nova nesta estação.")
                                       .arg(QDir::toNativeSeparators(QDir::cleanPath(folders.data()))));
        }
    }
    auto depois = db::Database::open({folders.data(), &atual, "atual"});
    EXPECT_EQ(versaoDaPasta(*depois), programa::VersaoEsquema) << "this program still opens it, unchanged";
}

}  // namespace
