// The NTEP check of a disease against the CID-10 ranges of an activity.
#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "care/regras/NexoNTEP.h"
#include "common/Utf8.h"
#include "platform/ui/Abort.h"

namespace {

using common::u;

// Logs in SUPER, whose name prefixes every question, and registers the CID ranges per CNAE that
// the cases check against.
class NexoNTEP : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        insere("CIDCNAE", {{"CNAE", "2511"}, {"CAT1", "M40"}, {"CAT2", "M54"}});
        // A range in lower case: M65.0 falls inside it only if letters were compared without case,
        // so the case expects no nexus.
        insere("CIDCNAE", {{"CNAE", "2511"}, {"CAT1", "m60"}, {"CAT2", "m69"}});
        // 4711 covers M55, so M55.0 still finds no nexus for 2511, whose own ranges end at M54.
        insere("CIDCNAE", {{"CNAE", "4711"}, {"CAT1", "M55"}, {"CAT2", "M59"}});
    }
};

TEST_F(NexoNTEP, RangesOfTheActivity) {
    struct Caso {
        const char* nome;
        const char* cid;
        const char* cnae;
        care::OrigemNexo origem;
        const char* pergunta;  // none: not asked
        bool sim;
        const char* resultado;  // none: the operation ends
    };
    // The question names only the CNAE's first four digits: both "2511000" and "2511-0/00" show as
    // 2511, with the matched range's bounds.
    const char* empresa = "ATENÇÂO. Essa Doença (M54.5) tem Nexo Causal com o CNAE da Empresa (2511), conforme o "
                          "intervalo da CID-10 (M40 - M54) do NTEP. Deseja realmente prosseguir?";
    const Caso casos[] = {
        {"inside the range, accepted", "M54.5", "2511000", care::OrigemNexo::Empresa, empresa, true, "0"},
        {"inside the range, refused", "M54.5", "2511000", care::OrigemNexo::Empresa, empresa, false, nullptr},
        {"the employer's wording", "M40.0", "2511-0/00", care::OrigemNexo::Empregador,
         "ATENÇÂO. Essa Doença (M40.0) tem Nexo Causal com o CNAE do Empregador (2511), conforme o intervalo da "
         "CID-10 (M40 - M54) do NTEP. Deseja realmente prosseguir?",
         true, "0"},
        {"past the range's end", "M55.0", "2511000", care::OrigemNexo::Empresa, nullptr, false, "1"},
        // Lower-case letters sort after the upper-case ones as character codes, whatever the collation.
        {"a range in other letters", "M65.0", "2511000", care::OrigemNexo::Empresa, nullptr, false, "1"},
        {"no CNAE", "M54.5", "", care::OrigemNexo::Empresa, nullptr, false, "1"},
        {"a CNAE without ranges", "M54.5", "9999000", care::OrigemNexo::Empresa, nullptr, false, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The answer is registered before the call; a question that is not expected, or one left
        // unasked, fails the test.
        if (c.pergunta)
            messages.expectQuestion(c.sim, u("SUPER, ") + u(c.pergunta));
        // "0" when a nexus was found and accepted, "1" when no range of that CNAE covers the CID;
        // a refused question throws ui::Abort instead.
        if (c.resultado)
            EXPECT_EQ(care::VerificaNexoNTEP(*sessao, c.cid, c.cnae, c.origem), c.resultado);
        else
            EXPECT_THROW(care::VerificaNexoNTEP(*sessao, c.cid, c.cnae, c.origem), ui::Abort);
    }
}

}  // namespace
