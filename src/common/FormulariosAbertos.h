#pragma once

#include <QString>

namespace db {
class DataSource;
}

// What a form offers the shared handlers while it is open. A form implements the interface and is found in
// the open-forms registry by its name; nothing reads another form's controls directly.
namespace common {

// The planning wizard (FrmPlanejPCMSO).
class AssistentePlanejamento {
public:
    virtual ~AssistentePlanejamento() = default;
    // The page shown: 1 is the workplace page.
    virtual int PaginaAtiva() const = 0;
    // The workplace lock button's caption ("Bloquear" / "Desbloquear").
    virtual void CaptionBloqueioPosto(const QString& caption) = 0;
};

// The reception desk (FrmEmpAtend).
class RecepcaoAtendimento {
public:
    virtual ~RecepcaoAtendimento() = default;
    // The desk's employee source (DtsFunciona).
    virtual const db::DataSource& FonteFuncionario() const = 0;
    // The employee's name shown beside the grid.
    virtual void NomeFuncionario(const QString& nome) = 0;
};

}  // namespace common
