/*
 * Shows every system message box through the platform's message service, with a fixed title and
 * the logged user's name in front when there is one. The aborting variants throw ui::Abort after
 * the box.
 */
#include "common/Mensagens.h"

#include "common/TextHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Messages.h"

namespace common {

Mensagens::Mensagens(ui::Messages& messages, std::function<QString()> nomeUsuarioLogado)
    : messages_(messages), nomeUsuarioLogado_(std::move(nomeUsuarioLogado)) {}

QString Mensagens::Titulo() { return QString::fromUtf8("Atenção !"); }

QString Mensagens::prefixado(const QString& texto) const {
    // Before the login (a start-up notice) no one is logged: the text alone, not ", texto".
    const QString nome = nomeUsuarioLogado_ ? nomeUsuarioLogado_() : QString();
    // A name made only of spaces counts as no name. With "RECEPCAO", the text "deseja sair?"
    // becomes "RECEPCAO, deseja sair?".
    return nome.trimmed().isEmpty() ? texto : nome + ", " + texto;
}

bool Mensagens::PerguntaUsuario(const QString& pergunta) const {
    return messages_.question(Titulo(), prefixado(pergunta));
}

void Mensagens::MsgUsuario(const QString& mensagem) const { messages_.info(Titulo(), prefixado(mensagem)); }

void Mensagens::MsgAbortaUsuario(const QString& mensagem) const {
    MsgUsuario(mensagem);
    throw ui::Abort();
}

void Mensagens::MsgAborta(const QString& mensagem) const {
    messages_.info(Titulo(), mensagem);
    throw ui::Abort();
}

bool Mensagens::ConfirmaSaidaEdicao(const db::DataSet& dataset) const {
    const auto state = dataset.State();
    // Outside edit or insert, the form may close without asking.
    if (state != db::dsEdit && state != db::dsInsert)
        return true;
    return PerguntaUsuario(QString::fromUtf8(
        "exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?"));
}

bool Mensagens::ValidaCNPJ(const QString& digits) const {
    // An empty or blank number and an invalid number each end in a message and the abort, so the
    // function never returns false.
    if (digits.trimmed().isEmpty())
        MsgAbortaUsuario(QString::fromUtf8("Operação Abortada. É Necessário Informar o C.N.P.J"));
    if (!CNPJValido(digits))
        MsgAbortaUsuario(QString::fromUtf8("Operação Abortada. C.N.P.J Inválido. Favor Verificar !"));
    return true;
}

bool Mensagens::ValidaCPF(const QString& digits) const {
    // Runs the same checks as ValidaCNPJ, applied to the individual taxpayer number.
    if (digits.trimmed().isEmpty())
        MsgAbortaUsuario(QString::fromUtf8("Operação Abortada. É Necessário Informar o C.P.F"));
    if (!CPFValido(digits))
        MsgAbortaUsuario(QString::fromUtf8("Operação Abortada. C.P.F Inválido. Favor Verificar !"));
    return true;
}

}  // namespace common
