#pragma once

#include <QString>

namespace common {
class Sessao;
}

namespace finance {

// The folder of a bank's CNAB files under `base` (the documents folder): CNAB/<bank>/REMESSA for `tipo`
// "0", CNAB/<bank>/RETORNO for any other. <bank> is the bank's folder name for the codes that have one
// ("341" ITAU, "237" BRADESCO, ...), else the trimmed code made a safe path component. The folder is created
// with its parents when missing; returned without a trailing '/'.
QString NomeBanco(const QString& base, const QString& codigo, const QString& tipo);
// Under the session's UnidadePrograma (the documents folder).
QString NomeBanco(const common::Sessao& sessao, const QString& codigo, const QString& tipo);

}  // namespace finance
