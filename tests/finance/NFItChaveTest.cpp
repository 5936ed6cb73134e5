// A data folder whose invoice items still have the key of an older version (no workplace in it, blank
// workplaces): opened by this version, alone, it takes the workplace into the key, and an invoice with one
// service at two workplaces is made; while another session holds the folder, the key waits for a later open.
#include <gtest/gtest.h>

#include "CtaRecFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Schema.h"
#include "finance/RegistraFormularios.h"
#include "programa/ProgramSchema.h"

namespace {

using namespace receber;

class ChaveItensNota : public ContasReceber {
protected:
    // The session closed, the folder opened once by an older version: the items keyed without the workplace,
    // one item of an older invoice stored with a blank workplace.
    void pastaAntiga() {
        sessao.reset();
        const db::Schema atual = programa::ProgramSchema();
        db::Schema antigo;
        for (const db::TableDef& t : atual.tables())
            if (t.name().compare(QLatin1String("NFIt"), Qt::CaseInsensitive) != 0)
                antigo.add(t);
        antigo.add(db::TableDef("NFIt")
                       .integer("CodNFInt")
                       .integer("CodCli")
                       .integer("CodExame")
                       .integer("CodPosto")
                       .money("VlrUnitario", 2)
                       .smallint("Qtde")
                       .smallint("Parcela")
                       .text("TipoOrigem", 1)
                       .text("Calcula", 1)
                       .date("DtaCad")
                       .key({"CodNFInt", "CodCli", "CodExame"}));
        antigo.setVersion(atual.version());
        auto velha = db::Database::open({folders.dataFolder, &antigo, "versao antiga"});
        velha->exec("INSERT INTO NFIt (CodNFInt, CodCli, CodExame, VlrUnitario, Qtde) VALUES (90, 7, 1, 10, 1)");
        EXPECT_THROW(velha->exec("INSERT INTO NFIt (CodNFInt, CodCli, CodExame, CodPosto) VALUES (90, 7, 1, 2)"),
                     db::EngineError);
    }
    // This version's session on the folder, as the program opens it.
    void abreSessao() {
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        logAs("SUPER");
        finance::RegistraFormularios(sessao->Fabricas(), printing);
    }
};

TEST_F(ChaveItensNota, AnOlderFolderTakesTheWorkplaceIntoTheKey) {
    const int cod = titulo();
    pastaAntiga();
    abreSessao();
    EXPECT_EQ(linhas("NFIt WHERE CodNFInt = 90 AND CodPosto = 0"), 1);
    edita(cod, [&](TFrmCtaRec& f) {
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar a nota fiscal. Deseja realmente prosseguir?"));
        previa();
        saida(f, 0);
        f.Close();
    });
    EXPECT_EQ(linhas("NFIt WHERE CodNFInt <> 90 AND CodExame = 1"), 2);
    // The key is this version's now: the same item twice is still refused.
    EXPECT_THROW(sessao->Banco().exec("INSERT INTO NFIt (CodNFInt, CodCli, CodExame, CodPosto) VALUES (90, 7, 1, 0)"),
                 db::EngineError);
}

TEST_F(ChaveItensNota, TheKeyWaitsWhileAnotherSessionHoldsTheFolder) {
    pastaAntiga();
    {
        auto outra = db::Database::open({folders.dataFolder, nullptr, "outra estacao"});
        abreSessao();
        EXPECT_EQ(linhas("NFIt WHERE CodPosto IS NULL"), 1);
        EXPECT_THROW(sessao->Banco().exec("INSERT INTO NFIt (CodNFInt, CodCli, CodExame, CodPosto) VALUES (90, 7, 1, 2)"),
                     db::EngineError);
        sessao.reset();
    }
    abreSessao();
    sessao->Banco().exec("INSERT INTO NFIt (CodNFInt, CodCli, CodExame, CodPosto) VALUES (90, 7, 1, 2)");
    EXPECT_EQ(linhas("NFIt WHERE CodNFInt = 90"), 2);
}

}  // namespace
