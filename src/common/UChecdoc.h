#pragma once

#include <QString>

#include <optional>

#include "common/Sessao.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class Image;
class MaskEdit;
}  // namespace ui

namespace common {

// The duplicate-document check before a new company, workplace, supplier, employee, CBO occupation or CNAE
// class: the register it serves comes from its caption. It validates the number, looks for rows that
// already have it and refuses, asks or accepts. A masked number (CPF, CNPJ, CEI, CBO, CNAE) counts by its
// digits alone; an RG keeps its letters.
class TFrmChecdoc : public ui::Form {
    Q_OBJECT
public:
    TFrmChecdoc(ui::Context& context, Sessao& sessao, const QString& caption);

    // The number as the register keeps it (digits alone for the masked kinds) and the kind: 0 CPF, 1 CNPJ,
    // 2 CEI.
    QString Numero() const;
    int TipoDocto() const;

    QLabel* LbTitulo = nullptr;
    QLabel* LbDocto = nullptr;
    QGroupBox* RadioTipoDocto = nullptr;
    QButtonGroup* tipos = nullptr;
    ui::MaskEdit* MaskEdNroDocto = nullptr;
    ui::Image* ImageAtend1 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void RadioTipoDoctoClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormKeyPress(QChar& key) override;

private:
    enum class Tipo { Empresa, Posto, Fornecedor, Funcionario, CBO, CNAE, Outro };
    void confirmaFuncionario(const QString& rg);
    void confirmaDocumento(const QString& numero);
    bool zeros(const QString& numero) const;
    void recusa(const QString& mensagem);

    Sessao& sessao_;
    QString caption_;
    Tipo tipo_ = Tipo::Outro;
};

// Shows the check with that caption; the confirmed number and kind, or nothing when cancelled. The
// dialog is freed before this returns.
std::optional<Sessao::DocumentoNovo> ChecaDocumento(Sessao& sessao, const QString& caption);

}  // namespace common
