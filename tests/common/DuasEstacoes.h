#pragma once
// A second workstation ("B") on the data folder of a fixture ("A", the fixture's own session): a whole session
// with its own boxes and modal forms, user SUPER logged in, the forms its test needs registered by
// `RegistraFormulariosB`. A question of B may first let A act: B's clerk is still reading it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "PrincFixture.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"

class MensagensEstacao : public ui::ScriptedMessages {
public:
    using ui::ScriptedMessages::ScriptedMessages;
    void antesDe(const QString& pergunta, std::function<void()> acao) { antes_[pergunta] = std::move(acao); }
    bool question(const QString& title, const QString& text) override {
        const auto a = antes_.find(text);
        if (a != antes_.end()) {
            const std::function<void()> acao = std::move(a->second);
            antes_.erase(a);
            acao();
        }
        return ScriptedMessages::question(title, text);
    }

private:
    std::map<QString, std::function<void()>> antes_;
};

template <class Fixture>
class DuasEstacoes : public Fixture {
protected:
    // The forms B's clerk opens (and the dialogs they open by name).
    virtual void RegistraFormulariosB(common::Sessao& sessaoB) = 0;

    void SetUp() override {
        Fixture::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        b = std::make_unique<common::Sessao>(contextoB, this->clock, this->folders, programa::Programa());
        b->TbUsuarioConect.Open();
        ASSERT_TRUE(b->TbUsuarioConect.Locate("Usuario", {"SUPER"}));
        RegistraFormulariosB(*b);
    }
    void TearDown() override {
        if (b && !::testing::Test::HasFatalFailure()) {
            EXPECT_TRUE(SessaoLimpa(*b));
            EXPECT_EQ(mensagensB.pending(), 0);
        }
        b.reset();
        Fixture::TearDown();
    }

    MensagensEstacao mensagensB{&PrincFixture::fail};
    ui::ScriptedModal modalB{&PrincFixture::fail};
    ui::Context contextoB{mensagensB, &modalB};
    std::unique_ptr<common::Sessao> b;
};
