#pragma once

#include "common/FormCadastro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QPushButton;

namespace ui {
class DBEdit;
class DBGrid;
}  // namespace ui

namespace finance {

// An account group of the chart of accounts over the main window's TbContaGru, with its sub-accounts. The
// sub-accounts change inside the group's transaction: "&Confirma" commits them with the group, a cancel undoes
// them with it. The group code is two digits, and a sub-account is the group code and two digits more, so a
// group holds at most 99 sub-accounts.
class TFrmPlanoConta : public common::FormCadastro {
    Q_OBJECT
public:
    TFrmPlanoConta(ui::Context& context, common::Sessao& sessao);
    ~TFrmPlanoConta() override;

    db::Table TbContaSub;
    db::Table TbCentCustAux;
    db::DataSource DtsContaSub, DtsCentCustAux;

    ui::DBEdit* DBEdCodigo = nullptr;
    ui::DBEdit* DBEdDescricao = nullptr;
    ui::DBGrid* DBGridContaSub = nullptr;
    QPushButton* BtnNoContaSub = nullptr;
    QPushButton* BtnEdContaSub = nullptr;
    QPushButton* BtnExContaSub = nullptr;

    enum class Operacao { Novo, Editar, Excluir };
    void BtnNoContaSubClick(Operacao operacao);

protected:
    void MontaControles() override;
    void FormShow() override;
    void VerificaGravacao() override;
    void Grava() override;
    const db::DataSet* Pendente() override;
    void FormClose() override;

private:
    void grava();
    void atualizaBotoes();
    QString grupo() const;

    bool gravado_ = false;
};

}  // namespace finance
