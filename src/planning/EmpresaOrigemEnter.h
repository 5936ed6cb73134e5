#pragma once

class QLineEdit;

// The source company's code of the planning imports: Enter searches the company (the field's editing finished),
// as "&Busca" does, and goes no further; the form's Enter key would confirm an import not yet chosen.
namespace planning {

void EnterBuscaEmpresa(QLineEdit* codigo);

}  // namespace planning
