#pragma once

#include <QString>

// The box a form or report asked for by a name nothing registered shows: a programming error, reported with the name,
// nothing changed.
inline QString ErroNaoRegistrado(const QString& nome) {
    return QStringLiteral(
               "Erro interno do sistema (\"%1\" não está registrado). "
               "Nada foi alterado; informe o suporte.")
        .arg(nome);
}
