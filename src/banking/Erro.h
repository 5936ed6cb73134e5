#pragma once

#include <QString>

#include <stdexcept>

namespace banking {

// Every failure of the bank library: the Portuguese text the calling form shows as it is.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace banking
