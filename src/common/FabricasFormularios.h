#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class Form;
}

namespace common {

class Sessao;

// The register forms by form name ("FrmCBO"), each made by its subsystem's factory. Subsystems register
// theirs once at start-up, through the one call the shell makes, so that the register procedure in this
// folder opens forms of folders above it without knowing them.
class FabricasFormularios {
public:
    using Fabrica = std::function<std::unique_ptr<ui::Form>(Sessao&)>;

    void Registra(const QString& formulario, Fabrica fabrica);
    bool Existe(const QString& formulario) const { return fabricas_.contains(formulario); }
    // A new form of that name, created (FormCreate done) and not shown; null when none is registered.
    std::unique_ptr<ui::Form> Cria(const QString& formulario, Sessao& sessao) const;

private:
    QHash<QString, Fabrica> fabricas_;
};

}  // namespace common
