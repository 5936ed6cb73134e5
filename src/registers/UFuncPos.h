#pragma once

#include <QList>
#include <QVariant>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace common {
class FaixaDetalhe;
class Sessao;
}
namespace db {
class Table;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
}  // namespace ui

namespace registers {

class TFrmFuncSTFC;

// A sub-location of the occupation shown in the occupation dialog: a period at another workplace of the company,
// on that dialog's sub-location table, in the employee's transaction. A new one is offered the workplaces whose
// planning registers the occupation's sector and function, or every workplace.
class TFrmFuncPos : public ui::Form {
    Q_OBJECT
public:
    TFrmFuncPos(ui::Context& context, common::Sessao& sessao, TFrmFuncSTFC& ocupacao);
    ~TFrmFuncPos() override;

    db::Table& TbFuncPos;
    db::Query QryHFunSTFC;
    db::DataSource DtsFuncPos, DtsHFunSTFC;
    QComboBox* DBLookupCBPosto = nullptr;
    QComboBox* DBLookupCBSetor = nullptr;
    QComboBox* DBLookupCBFuncao = nullptr;
    QLineEdit* EdDscPosto = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    QCheckBox* CheckBTodosLocais = nullptr;
    ui::DBEdit* DBEdDtaInicioSub = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnCalendInicio = nullptr;
    QPushButton* BtnCalendFinal = nullptr;
    ui::DBCheckBox* DBCheckBPPP = nullptr;
    ui::DBCheckBox* DBCheckBOcupASO = nullptr;
    ui::DBCheckBox* DBCheckBASO = nullptr;
    QLineEdit* EdQuemIncluiu = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Exposicoes;  // "Histórico de Exposição"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    bool ModoVisualizacao = false;
    bool SublocacaoEncerrada = false;

    void BtnOkClick();
    void CheckBTodosLocaisClick();
    void PostoEscolhido(int indice);
    void SetorEscolhido(int indice);
    void FuncaoEscolhida(int indice);

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // A candidate place: workplace, its name, sector, function, flags and descriptions.
    struct Local {
        int posto;
        QString nome;
        QVariant setor, funcao;
        QString ocupASO, aso, ppp, dscSetor, dscFuncao;
    };
    void listas();
    void carregaSetores();
    void carregaFuncoes();
    void abreExposicoes();
    void mostraExposicao(bool existente);
    void excluiExposicao();
    QVariantList periodo() const;

    common::Sessao& sessao_;
    TFrmFuncSTFC& ocupacao_;
    QList<Local> candidatos_;
    QList<Local> postos_;
};

}  // namespace registers
