#pragma once

#include <QString>

#include <functional>

namespace db {
class DataSet;
}
namespace ui {
class Messages;
}

namespace common {

// The system's one voice: every box is titled "Atenção !" and, except for rights, login and confirmation
// texts, addressed to the logged user by login name ("RECEPCAO, deseja realmente ..."); with no one logged
// yet, the text alone.
class Mensagens {
public:
    // `nomeUsuarioLogado` is read afresh at every box: a new login changes the prefix at once.
    Mensagens(ui::Messages& messages, std::function<QString()> nomeUsuarioLogado);

    static QString Titulo();

    // Yes/No question, No the default: true only for Yes.
    bool PerguntaUsuario(const QString& pergunta) const;
    void MsgUsuario(const QString& mensagem) const;
    // The message, then the silent abort (ui::Abort): the caller's operation ends here.
    [[noreturn]] void MsgAbortaUsuario(const QString& mensagem) const;
    // The same without the user's name.
    [[noreturn]] void MsgAborta(const QString& mensagem) const;
    // Body of a form's close query: asks only while the dataset is being edited or inserted.
    bool ConfirmaSaidaEdicao(const db::DataSet& dataset) const;

    // The taxpayer-number checks of the forms: true, or the message and the silent abort.
    bool ValidaCNPJ(const QString& digits) const;
    bool ValidaCPF(const QString& digits) const;

private:
    QString prefixado(const QString& texto) const;

    ui::Messages& messages_;
    std::function<QString()> nomeUsuarioLogado_;
};

}  // namespace common
