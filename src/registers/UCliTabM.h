#pragma once

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registers/DialogoEmpresa.h"

class QLineEdit;

namespace ui {
class DBGrid;
}

namespace registers {

// One doctor's cost table for the company (CliTabM, through the company form's TbCliTabM) and its exam values
// (CLICUSTM, cached in CdsCliCustM and applied at "&Confirma"). An exam added with "&Novo" is applied at once;
// value edits and deletions wait for "&Confirma". Every change puts the doctor's row, and so the company, into
// edit: the company's transaction covers them.
class TFrmCliTabM : public DialogoEmpresa {
    Q_OBJECT
public:
    TFrmCliTabM(ui::Context& context, common::Sessao& sessao, db::Table& TbCliTabM);
    ~TFrmCliTabM() override;

    db::Query QryCliCustM;
    db::ClientDataSet CdsCliCustM;
    db::DataSource DtsCliCustM;
    QLineEdit* EdNomeMed = nullptr;
    ui::DBGrid* DBGridCliCustM = nullptr;
    QLineEdit* EdBusca = nullptr;
    QPushButton* BtnNovoCustM = nullptr;
    QPushButton* BtnExcluirCustM = nullptr;

    void BtnNoCliCustMClick(QPushButton* botao);
    void EdBuscaChange(const QString& texto);
    void DBGridCliCustMExit();

protected:
    void MontaControles() override;
    void AoMostrar() override;
    void Grava() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void novo();
    void abreValores();
    void atualizaExclusao();

    bool incluindo_ = false;
    // The new table's company and doctor, whose exams go when it is left without confirming.
    QVariantMap novaTabela_;
};

// "&Novo" (after the doctor search: TbCliTabM in insert, the main window's TbUsuarios on the doctor) and
// "&Editar" of the company form's doctors' cost tables.
int AbreCliTabM(common::Sessao& sessao, db::Table& TbCliTabM);

}  // namespace registers
