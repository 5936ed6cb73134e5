#pragma once

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBGrid;
class LinkLabel;
class MaskEdit;
}  // namespace ui

namespace registers {

// Moves the employees the company form collected in its transfer selection (`nomeSelecao`, a "tf_" work table)
// from the current company to another: per employee the destination sector and function of the destination's
// own planning and whether the clinical record goes along.
class TFrmTransfFunciona : public ui::Form {
    Q_OBJECT
public:
    TFrmTransfFunciona(ui::Context& context, common::Sessao& sessao, const QString& nomeSelecao);
    ~TFrmTransfFunciona() override;

    db::Table TbTransfFunc;
    db::DataSource DtsTransfFunc;
    QLineEdit* EdCodCliOri = nullptr;
    QLineEdit* EdNomeCliOri = nullptr;
    ui::MaskEdit* EdCodCliDes = nullptr;
    QLineEdit* EdNomeCliDes = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    ui::DBGrid* DBGridTransfFunc = nullptr;
    QComboBox* DBLookupCBSetorTra = nullptr;
    QComboBox* DBLookupCBFuncaoST = nullptr;
    ui::DBCheckBox* DBCheckBProntuario = nullptr;
    ui::LinkLabel* LbExSetorTra = nullptr;
    ui::LinkLabel* LbExTransfFunc = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();
    void BtnBuscaEmpresaClick();
    void EdCodCliDesExit();
    void LbExSetorTraClick();
    void LbExTransfFuncClick();
    void SetorEscolhido(int indice);
    void FuncaoEscolhida(int indice);
    // The destination code that the lists show.
    int Destino() const { return destino_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void mostraLinha();
    void carregaFuncoes();
    void atualizaBotoes();

    common::Sessao& sessao_;
    int destino_ = 0;
};

}  // namespace registers
