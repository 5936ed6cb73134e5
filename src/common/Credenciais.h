#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

class QWidget;
namespace db {
class DataSet;
}

namespace common {

class Mensagens;

// The one check of a user name and password, shared by the login and the security confirmation.
//
// Checks in this order: the user name exactly as typed (case-sensitive), the password against the stored
// hash, then the deactivated mark. The users dataset moves to the user's row only when the answer is Ok;
// any refusal leaves it on the row it was on, so a failed attempt never makes another user current (the
// rights checks and the messages read the current row).
//
// Repeated wrong passwords for one user name are slowed, not locked out: the n-th wrong password in a row
// waits Atraso(n) before answering (0, 1, 2, 4, then 5 s at most); a right password starts again from 0.
// A lockout would let anyone keep a colleague out by typing bad passwords on purpose. The count lives in
// this object (the main window keeps one for the run); tests pass a waiter that only records the waits.
class Credenciais {
public:
    enum class Resultado { Ok, UsuarioNaoEncontrado, SenhaNaoConfere, UsuarioDesativado };
    using Espera = std::function<void(std::chrono::milliseconds)>;

    // Without a waiter the wait keeps the window painting but takes no input meanwhile.
    explicit Credenciais(Espera espera = {});

    // `usuarios` is an open dataset over the users table ("Usuario", "Senha", "Status").
    Resultado Confere(db::DataSet& usuarios, const QString& usuario, const QString& senha);
    // The same for a dialog: a refusal gives the focus to the edit to correct (`focoDesativado` for a
    // deactivated user), shows its message without the user's prefix and ends the click silently.
    void ConfereOuAborta(const Mensagens& msg, db::DataSet& usuarios, const QString& usuario, const QString& senha,
                         QWidget* focoUsuario, QWidget* focoSenha, QWidget* focoDesativado);

    // Wait before answering the `falhas`-th consecutive wrong password of one user.
    static std::chrono::milliseconds Atraso(int falhas);
    static constexpr std::chrono::milliseconds AtrasoMaximo{5000};
    int FalhasSeguidas(const QString& usuario) const { return falhas_.value(usuario, 0); }

private:
    Espera espera_;
    QHash<QString, int> falhas_;
};

}  // namespace common
