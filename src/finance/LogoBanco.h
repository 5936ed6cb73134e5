#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace common {
class Sessao;
}

namespace finance {

// The logo of a bank's slip parameters, when the bank has such a row (its picture may be empty).
std::optional<QByteArray> LogoBanco(common::Sessao& sessao, const QString& bancoCodigo);

}  // namespace finance
