// The attendance's risk dialog is the sector templates' one, reached by name: until they register it, the
// call answers "Em construção" and ends the operation.
#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "care/regras/BlocoAtendimento.h"
#include "common/SetorRi.h"
#include "platform/ui/Abort.h"

namespace {

class SetorRi : public PrincFixture {};

TEST_F(SetorRi, UnregisteredDialogAnswersEmConstrucao) {
    messages.expectInfo("Em construção");
    EXPECT_THROW(common::MostraSetorRi(*sessao, sessao->Atendimento().TbRiscoASO), ui::Abort);
}

}  // namespace
