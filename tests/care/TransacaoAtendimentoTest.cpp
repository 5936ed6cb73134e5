// An attendance written with no employee form open (the reception desk's road) belongs to the employee row's
// transaction: the employee's cancel undoes every row the attendance wrote, its post keeps them.
#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "care/regras/BlocoAtendimento.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

// The fixture logs in as SUPER with one company and one employee, and opens the three attendance
// tables so each test case can append to them directly, with no form open.
class TransacaoAtendimento : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "SENHA", "S");
        logAs("SUPER");
        const int empresa = criaEmpresa(sessao->Banco());
        criaFuncionario(sessao->Banco(), empresa);
        sessao->Cadastros().TbClientes.Open();
        // The new company is located before the employee table opens, and setup stops here if it
        // is not found.
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {empresa}));
        sessao->Cadastros().TbFunciona.Open();
        for (db::Table* t : {&sessao->Atendimento().TbExameCli, &sessao->Atendimento().TbExClinAd,
                             &sessao->Atendimento().TbRiscoASO})
            t->Open();
    }
    // Counts every row of `tabela`, not only attendance 50's, so an expected count holds only
    // while the test is the sole writer.
    int conta(const char* tabela) {
        return sessao->Banco()
            .select(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
            .rows.first()
            .value(0)
            .toInt();
    }
};

TEST_F(TransacaoAtendimento, EmployeeRowEndsWhatTheAttendanceWrote) {
    struct Caso {
        const char* nome;
        bool grava;
        int linhas;
    };
    // Cancelled runs before saved: it must leave all three tables empty, so the saved case's count
    // of 1 is its own row and nothing the first case left behind.
    for (const Caso& c : {Caso{"cancelled", false, 0}, Caso{"saved", true, 1}}) {
        SCOPED_TRACE(c.nome);
        care::BlocoAtendimento& a = sessao->Atendimento();
        db::Table& fun = sessao->Cadastros().TbFunciona;
        a.TbExameCli.Append();
        // The attendance row's append alone must already have opened a transaction on the
        // connection.
        EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
        a.TbExameCli["CodAtend"].SetAsInteger(50);
        a.TbExameCli["TipoExVovezedezir"].SetAsString("4");
        a.TbExameCli.Post();
        a.TbExClinAd.Append();
        a.TbExClinAd["CodAtend"].SetAsInteger(50);
        a.TbExClinAd.Post();
        a.TbRiscoASO.Append();
        a.TbRiscoASO["CodRisco"].SetAsInteger(1);
        a.TbRiscoASO["CodAgRisco"].SetAsInteger(1);
        a.TbRiscoASO.Post();
        // As the attendance form ends: the attendance first, then the employee row.
        if (c.grava) {
            a.TbExameCli.Post();
            fun.Post();
        } else {
            a.TbExameCli.Cancel();
            fun.Cancel();
        }
        // Whichever way the employee row ends, no transaction may stay open.
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        for (const char* t : {"EXAMECLI", "ExClinAd", "RISCOASO"})
            EXPECT_EQ(conta(t), c.linhas) << t;
    }
}

}  // namespace
