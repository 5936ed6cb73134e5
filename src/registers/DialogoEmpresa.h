#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "common/FormCadastro.h"

class QPushButton;

namespace ui {
class ControlBuilder;
class DBComboBox;
class DBEdit;
}  // namespace ui

namespace registers {

class DetalheDaEmpresa;

// Base of the company's one-row dialogs (a report, a doctor's period, an extra charge, a doctor's cost
// table): the register-form life of common::FormCadastro over a detail table of the company form, whose
// changes first put the company row (TbClientes) into edit, so the company's one transaction covers them.
// Form Tag 0 = a new row, 1 = a row shown as it is.
class DialogoEmpresa : public common::FormCadastro {
    Q_OBJECT
public:
    DialogoEmpresa(ui::Context& context, common::Sessao& sessao, const QString& nomeFormulario, db::Table& tabela,
                   const QString& nomeRegistro);
    ~DialogoEmpresa() override;

    // "&Confirma": what is being typed, the checks, then the dialog's save (the row's post by default).
    void Confirma();

protected:
    void FormCreate() override;
    void FormShow() override;
    // The dialog's own save, once the checks passed.
    virtual void Grava();
    virtual void AoMostrar() {}

    bool Novo() const { return Tag == 0; }
    db::DataSet& empresa() const;
    // A combo storing its index as text, on its own row of the builder's grid.
    ui::DBComboBox* combo(ui::ControlBuilder& b, const QString& campo, const QString& controle, const QString& rotulo,
                          const QStringList& itens);
    // "Calend" beside the last control added: the row into edit, the field's date prompt with `sufixo`.
    QPushButton* calendario(ui::ControlBuilder& b, const QString& campo, const QString& nome, const QString& sufixo);

private:
    std::unique_ptr<DetalheDaEmpresa> detalhe_;
};

}  // namespace registers
