#pragma once

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace common {
class FaixaDetalhe;
class Sessao;
}
namespace db {
class Table;
}
namespace ui {
class DBGrid;
}

namespace registers {

class DetalheDaEmpresa;

// What the instalments dialog offers the company form's instalment handlers while it is open
// ("FrmCliPPRAP"): they leave VlrPPRA alone while the dialog generates, and refresh its totals after a post.
class ParcelasPPRAAbertas {
public:
    virtual ~ParcelasPPRAAbertas() = default;
    virtual bool GerandoParcelas() const = 0;
    virtual void AtualizaTotais() = 0;
};

// The PPRA instalments of the company shown (TbClientes) through the company form's TbCliPPRAP, ranged on
// it. Every change puts the company into edit: the company's transaction covers them.
class TFrmCliPPRAP : public ui::Form, public ParcelasPPRAAbertas {
    Q_OBJECT
public:
    TFrmCliPPRAP(ui::Context& context, common::Sessao& sessao, db::Table& TbCliPPRAP);
    ~TFrmCliPPRAP() override;

    db::DataSource DtsCliPPRAP;
    ui::DBGrid* DBGridPPRAP = nullptr;
    QLabel* LbVlrTotal = nullptr;
    QLabel* LbQtdeParcelas = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Parcelas;  // "&Novo", "&Editar", "E&xcluir"
    QPushButton* BtnOk = nullptr;

    bool GerandoParcelas() const override { return gerando_; }
    void AtualizaTotais() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void geraParcelas();
    void novaParcela();
    void excluiParcela();
    QColor corDaLinha() const;

    common::Sessao& sessao_;
    db::Table& tabela_;
    std::unique_ptr<DetalheDaEmpresa> detalhe_;
    bool gerando_ = false;
};

// "&Detalhe" of the PPRA charge: the instalment dialog over the company form's TbCliPPRAP (the form checks
// the value and the count first).
void AbreCliPPRAP(common::Sessao& sessao, db::Table& TbCliPPRAP);

}  // namespace registers
