#pragma once

#include <vector>

#include "common/EntradaRelatorio.h"
#include "common/PostoAberto.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}
namespace ui {
class Form;
}

namespace registers {

// The workplace form's "Relatórios" page: the six documents of one workplace (its employees, the PPRA and its
// two annexes, the PCMSO and its annex) with the PPRA's signature boxes, and the PPRA and PCMSO delivery
// receipts of "Complemento". Each document runs its own checks over the workplace row before it is made.
class RelatoriosDoPosto {
public:
    enum Relatorio { Funcionarios = 0, PPRA = 1, PPRAAnexoI = 2, PPRAAnexoII = 3, PCMSO = 4, AnexoPCMSO = 5 };

    RelatoriosDoPosto(common::Sessao& sessao, db::DataSet& posto);

    // The page's documents, in the combo's order.
    using Entrada = common::EntradaRelatorio<RelatoriosDoPosto>;
    static const std::vector<Entrada>& Entradas();

    // Lays the page's controls on `pagina`; their handlers run through `dono`'s guard.
    void Monta(ui::Form& dono, QWidget* pagina);
    // Entering the page: the first document, and the controls it shows.
    void EntraPagina();
    void ComboBRelatorioChange();
    // "&Visualizar" and "&Imprimir".
    void BtnVisRelClick(bool imprimir);
    void CheckBEngenhPPRAClick();
    void CheckBCliMedReClick();
    common::AssinaturasPPRA Assinaturas() const;
    // "Imprimir protocolo de entrega" of the PPRA or of the PCMSO; `entrega` is the delivery date's edit.
    void LbImprProtocPPRAClick(bool pcmso, QWidget* entrega);

    QComboBox* ComboBRelatorio = nullptr;
    QGroupBox* PanelAssinatura = nullptr;
    QCheckBox* CheckBEngenhPPRA = nullptr;
    QCheckBox* CheckBTec1PPRA = nullptr;
    QCheckBox* CheckBTec2PPRA = nullptr;
    QCheckBox* CheckBCliMedRe = nullptr;
    QPushButton* BtnVisRel = nullptr;
    QPushButton* BtnImprRel = nullptr;

private:
    void verificaPrograma(bool pcmso);

    common::Sessao& sessao_;
    db::DataSet& posto_;
    common::PainelRelatorio painel_;
};

}  // namespace registers
