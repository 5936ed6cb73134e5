#include "common/Credenciais.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "common/Mensagens.h"
#include "common/PasswordHash.h"
#include "platform/db/DataSet.h"

namespace common {

namespace {

// Keeps repainting while waiting but holds back clicks and keys, so the same dialog cannot start a
// second check in the middle of this one.
void esperaSemEntrada(std::chrono::milliseconds tempo) {
    QEventLoop loop;
    QTimer::singleShot(tempo, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

Credenciais::Credenciais(Espera espera) : espera_(std::move(espera)) {
    if (!espera_)
        espera_ = esperaSemEntrada;
}

std::chrono::milliseconds Credenciais::Atraso(int falhas) {
    if (falhas <= 1)
        return std::chrono::milliseconds{0};
    // 1 s doubling from the second failure; the shift is bounded before it could overflow.
    const int dobras = std::min(falhas - 2, 8);
    return std::min(std::chrono::milliseconds{1000LL << dobras}, AtrasoMaximo);
}

Credenciais::Resultado Credenciais::Confere(db::DataSet& usuarios, const QString& usuario, const QString& senha) {
    // A blank name would match a row without a name: such a row is nobody's login.
    if (usuario.isEmpty())
        return Resultado::UsuarioNaoEncontrado;

    const db::Bookmark anterior = usuarios.GetBookmark();
    const auto volta = [&] {
        if (!anterior.isNull())
            usuarios.GotoBookmark(anterior);
    };
    if (!usuarios.Locate(QStringLiteral("Usuario"), {usuario})) {
        volta();
        return Resultado::UsuarioNaoEncontrado;
    }

    if (!ConfereSenha(senha, usuarios.FieldByName(QStringLiteral("Senha")).AsString())) {
        const int falhas = ++falhas_[usuario];
        volta();
        const std::chrono::milliseconds atraso = Atraso(falhas);
        if (atraso.count() > 0)
            espera_(atraso);
        return Resultado::SenhaNaoConfere;
    }
    falhas_.remove(usuario);

    if (usuarios.FieldByName(QStringLiteral("Status")).AsString() == QLatin1String("S")) {
        volta();
        return Resultado::UsuarioDesativado;
    }
    return Resultado::Ok;
}

}  // namespace common

namespace common {

void Credenciais::ConfereOuAborta(const Mensagens& msg, db::DataSet& usuarios, const QString& usuario,
                                  const QString& senha, QWidget* focoUsuario, QWidget* focoSenha,
                                  QWidget* focoDesativado) {
    const auto recusa = [&](QWidget* foco, const QString& texto) {
        if (foco)
            foco->setFocus();
        msg.MsgAborta(texto);
    };
    switch (Confere(usuarios, usuario, senha)) {
    case Resultado::UsuarioNaoEncontrado:
        recusa(focoUsuario, QStringLiteral("Usuário não encontrado. Verifique!"));
    case Resultado::SenhaNaoConfere:
        recusa(focoSenha, QStringLiteral("A senha digitada não confere."));
    case Resultado::UsuarioDesativado:
        recusa(focoDesativado, QStringLiteral("Usuário desativado. Verifique!"));
    case Resultado::Ok:
        break;
    }
}

}  // namespace common
