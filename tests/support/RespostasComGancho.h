#pragma once

#include <functional>

#include "platform/ui/Messages.h"

// Scripted answers with a hook run before each question is answered: a test frees a locked row there, as
// the other workstation would while the user reads the box.
class RespostasComGancho : public ui::Messages {
public:
    explicit RespostasComGancho(ui::Messages& inner) : inner_(inner) {}
    std::function<void(const QString&)> antesDaPergunta;

    void info(const QString& title, const QString& text) override { inner_.info(title, text); }
    void error(const QString& title, const QString& text) override { inner_.error(title, text); }
    bool question(const QString& title, const QString& text) override {
        if (antesDaPergunta)
            antesDaPergunta(text);
        return inner_.question(title, text);
    }

private:
    ui::Messages& inner_;
};
