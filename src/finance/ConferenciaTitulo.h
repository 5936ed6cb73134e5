#pragma once

#include <QString>

class QWidget;

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}

namespace finance {

// Checks "&Confirma" runs on a title, each aborting with its message and the focus on what is missing; every
// form calls them in its own order.

// A bank account (`CodCtaInt`): else "é obrigatório o preenchimento da Conta Bancária." with the focus on `conta`.
void ConfereContaBancaria(common::Sessao& sessao, const db::DataSet& titulo, QWidget* conta);

// At least one item and a total above zero: else `falta` (the form's own wording) with the focus on the grid.
void ConfereItens(common::Sessao& sessao, const db::DataSet& titulo, const db::DataSet& itens, QWidget* grade,
                  const QString& falta);

}  // namespace finance
