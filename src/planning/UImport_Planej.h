#pragma once

#include "common/Premissa.h"

#include <QList>
#include <QString>

#include "planning/regras/CopiaNiveis.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace common {
class Sessao;
}

namespace planning {

class TFrmPlanejPCMSO;

// The planning import ("Vesk - Importação de Planejamento"; with Tag 1, from the workplace page, "Vesk -
// Importação de Posto Trabalho"): the planning of a company or one of its workplaces, of any company, copied into
// the current company itself, one of its workplaces or a workplace created for it, under the levels ticked.
// The import is one unit of the company's work: the company row goes into edit first (a company another
// workstation holds ends it there), and the company's save at the end commits it; a failure leaves nothing,
// not even the new workplace (whose number stays spent).
class TFrmImport_Planej : public ui::Form {
    Q_OBJECT
public:
    TFrmImport_Planej(ui::Context& context, common::Sessao& sessao, TFrmPlanejPCMSO& assistente);

    // A row of either place list: the company itself (CodPosto 0) or a workplace.
    struct Local {
        int CodPosto = 0;
        QString Nome, TipoPosto, ASO;
    };

    QLineEdit* EdCodCli = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    QLineEdit* EdNomeEmpresa = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QComboBox* DBLookupCBPostoTraOrig = nullptr;
    QLabel* LbDestino = nullptr;
    QComboBox* DBLookupCBPostoTraDest = nullptr;
    QCheckBox* CheckBNovoPostoTra = nullptr;
    QLineEdit* EdNovoNome = nullptr;
    QLineEdit* MaskEdDtaInico = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QCheckBox *CheckBSetorTra = nullptr, *CheckBSetorTraObsAmbiente = nullptr, *CheckBSetorTraObsMedica = nullptr,
              *CheckBSetorTraMedControle = nullptr, *CheckBFuncaoST = nullptr, *CheckBSTFC_CBO = nullptr,
              *CheckBSTFC_DscCBO = nullptr, *CheckBSTFC_DscPPRA = nullptr, *CheckBQtdeFunc = nullptr,
              *CheckBSTFCMedControle = nullptr, *CheckBExamesSolicitados = nullptr, *CheckBRiscos = nullptr,
              *CheckBRiscosMedControle = nullptr, *CheckBAgRisco = nullptr, *CheckBAvaliacoes = nullptr,
              *CheckBEquipamento = nullptr, *CheckBCliFontG = nullptr, *CheckBCliMeioP = nullptr, *CheckBCliViaPe = nullptr,
              *CheckBAgRiscoMedControle = nullptr, *CheckBAcoesMet = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* LbPrestadora = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    QList<Local> Origens, Destinos;

    void EdCodCliExit();
    void BtnBuscaEmpresaClick();
    void CheckBSetorTraClick();
    void CheckBFuncaoSTClick();
    void CheckBNovoPostoTraClick();
    void DBLookupCBPostoTraOrigCloseUp();
    void BtnDtaInicioClick();
    void BtnOkClick();

    OpcoesCopia Opcoes() const;

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QList<Local> locais(int codCli, bool comMatriz, bool comTipo);
    const Local* origem() const;
    const Local* destino() const;
    // `premissa`: the destination's planning row as the checks read it (none for a new workplace).
    void importa(int codCliOrigem, const Local& origem, const Local* destino, const QDate& inicio,
                 const common::Premissa* premissa);

    common::Sessao& sessao_;
    TFrmPlanejPCMSO& assistente_;
    int codCliLista_ = -1;  // the company the source list was built for
};

}  // namespace planning
