/*
 * Tests Mensagens, which pairs a box source with a function returning the logged user, and the
 * permission check VerificaPermissao built on it. The fixture's ScriptedMessages records every box
 * and reports any box it did not expect. Its Mensagens reads the user through a lambda on every
 * call, so changing usuario changes the prefix of later messages. The tests cover the "user, "
 * prefix, yes/no answers, aborting messages, the exit confirmation, and the CNPJ and CPF checks.
 */
#include <gtest/gtest.h>

#include "common/Mensagens.h"
#include "common/Permissoes.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ScriptedMessages.h"

using namespace common;

namespace {

// Every box not queued beforehand with expect... reaches fail and becomes a test failure.
struct Fixture {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    ui::ScriptedMessages boxes{&Fixture::fail};
    QString usuario = "RECEPCAO";
    Mensagens msg{boxes, [this] { return usuario; }};
};

}  // namespace

TEST(Mensagens, QuestionIsPrefixedTitledAndOnlyYesIsTrue) {
    Fixture f;
    // Answers are queued in order: the first question gets Yes, the second No.
    f.boxes.expectQuestion(true).expectQuestion(false);
    EXPECT_TRUE(f.msg.PerguntaUsuario("deseja realmente excluir ( Deletar ) este registro ?"));
    EXPECT_FALSE(f.msg.PerguntaUsuario("de novo ?"));
    ASSERT_EQ(f.boxes.boxes().size(), 2);
    EXPECT_EQ(f.boxes.boxes()[0].title, QString::fromUtf8("Atenção !"));
    EXPECT_EQ(f.boxes.boxes()[0].text, "RECEPCAO, deseja realmente excluir ( Deletar ) este registro ?");
}

// MsgAbortaUsuario throws ui::Abort right after its box, so the loop's increment never runs;
// MsgAborta shows its text with no prefix.
TEST(Mensagens, AbortingMessagesEndTheOperationSilently) {
    Fixture f;
    f.boxes.expectInfo().expectInfo();
    int reached = 0;
    try {
        for (int i = 0; i < 3; ++i) {
            f.msg.MsgAbortaUsuario(QString::fromUtf8("operação abortada. teste"));
            ++reached;
        }
    } catch (const ui::Abort&) {
    }
    EXPECT_EQ(reached, 0);
    EXPECT_THROW(f.msg.MsgAborta("Sem prefixo."), ui::Abort);
    EXPECT_EQ(f.boxes.boxes()[0].text, QString::fromUtf8("RECEPCAO, operação abortada. teste"));
    EXPECT_EQ(f.boxes.boxes()[1].text, "Sem prefixo.");
}

// The prefix is read at each message, so the second box carries the new user.
TEST(Mensagens, ThePrefixFollowsTheLoggedUser) {
    Fixture f;
    f.boxes.expectInfo().expectInfo();
    f.msg.MsgUsuario("a");
    f.usuario = "MEDICO";
    f.msg.MsgUsuario("b");
    EXPECT_EQ(f.boxes.boxes()[1].text, "MEDICO, b");
}

// Before the login (notices at start-up) no one is logged: the text alone, with no ", " before it.
TEST(Mensagens, WithNoOneLoggedTheTextStandsAlone) {
    // An empty name and a name of spaces alone both count as no one logged in.
    for (const QString& usuario : {QString(), QStringLiteral("  ")}) {
        Fixture f;
        f.usuario = usuario;
        f.boxes.expectInfo().expectQuestion(true).expectInfo();
        f.msg.MsgUsuario(QString::fromUtf8("O arquivo de referência não foi carregado."));
        EXPECT_TRUE(f.msg.PerguntaUsuario("continua ?"));
        EXPECT_THROW(f.msg.MsgAbortaUsuario(QString::fromUtf8("operação abortada.")), ui::Abort);
        ASSERT_EQ(f.boxes.boxes().size(), 3);
        EXPECT_EQ(f.boxes.boxes()[0].text, QString::fromUtf8("O arquivo de referência não foi carregado."));
        EXPECT_EQ(f.boxes.boxes()[1].text, "continua ?");
        EXPECT_EQ(f.boxes.boxes()[2].text, QString::fromUtf8("operação abortada."));
    }
}

// In browse the answer is true with no box; after Append the row is being inserted, so the user's
// answer is returned instead.
TEST(Mensagens, ConfirmaSaidaEdicaoAsksOnlyWhileEditing) {
    Fixture f;
    db::MemDataSet ds;
    ds.AddField("Nome", db::FieldType::Text, 20);
    ds.CreateDataSet();
    EXPECT_TRUE(f.msg.ConfirmaSaidaEdicao(ds));  // browse: no question
    ds.Append();
    f.boxes.expectQuestion(false);
    EXPECT_FALSE(f.msg.ConfirmaSaidaEdicao(ds));
    f.boxes.expectQuestion(true);
    EXPECT_TRUE(f.msg.ConfirmaSaidaEdicao(ds));
    EXPECT_EQ(f.boxes.pending(), 0);
}

// A valid CNPJ passes silently; a letter among the digits aborts with a box, and so does an empty
// CPF.
TEST(Mensagens, DocumentChecksShowTheirMessages) {
    Fixture f;
    EXPECT_TRUE(f.msg.ValidaCNPJ("11222333000181"));
    f.boxes.expectInfo(QString::fromUtf8("RECEPCAO, Operação Abortada. C.N.P.J Inválido. Favor Verificar !"));
    EXPECT_THROW(f.msg.ValidaCNPJ("112223330001X1"), ui::Abort);
    f.boxes.expectInfo(QString::fromUtf8("RECEPCAO, Operação Abortada. É Necessário Informar o C.P.F"));
    EXPECT_THROW(f.msg.ValidaCPF(""), ui::Abort);
}

// Type "S" passes even with a required level above its own. With type "U", level 2 passes a
// requirement of 2 but fails one of 3: with both flags clear it just returns false, with the
// second flag alone it throws with no box, and with the first flag it shows the titled message and
// throws.
TEST(Permissoes, LevelsTypesAndFlags) {
    Fixture f;
    EXPECT_TRUE(VerificaPermissao(f.msg, "S", "0", 4, true, true));  // supervisor passes everything
    EXPECT_TRUE(VerificaPermissao(f.msg, "U", "2", 2, true, true));
    EXPECT_TRUE(VerificaPermissao(f.msg, "U", "0", 0, true, true));
    EXPECT_FALSE(VerificaPermissao(f.msg, "U", "2", 3, false, false));  // both flags clear: just false
    EXPECT_THROW(VerificaPermissao(f.msg, "U", "2", 3, false, true), ui::Abort);
    EXPECT_EQ(f.boxes.boxes().size(), 0);
    f.boxes.expectInfo(QString::fromUtf8("Usuário não habilitado(a) para executar esta opcão."));
    EXPECT_THROW(VerificaPermissao(f.msg, "M", "1", 3, true, false), ui::Abort);  // message alone still ends it
    EXPECT_EQ(f.boxes.boxes()[0].title, QString::fromUtf8("Atenção !"));
}
