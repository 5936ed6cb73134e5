#pragma once

#include <optional>

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;

namespace common {

class Sessao;

// Who owes a new financial document (a receivable, a hand-entered movement, an invoice): a provider or a
// client company, chosen from the list only. "Empresas" is chosen every time it opens.
class TFrmNovDocto : public ui::Form {
    Q_OBJECT
public:
    explicit TFrmNovDocto(ui::Context& context);

    QComboBox* ComboBTipoCliente = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
};

// The debtor kind chosen (0 provider, 1 client company), or nothing when the dialog was cancelled.
std::optional<int> EscolheTipoDevedor(Sessao& sessao);

// The pre-step of a new financial document: the kind, then the search over the providers that may owe (every
// one but the installation's own, code 1) or over the client companies. The kind is kept in the session
// (`TipoClienteDocto`) for the form that opens next; false when the user cancelled either step.
bool EscolheDevedor(Sessao& sessao);

}  // namespace common
