/*
 * Declares the financial reports dialog: its controls, as public members named after their roles;
 * the handlers FormCreate connects to them; and the private state that keeps the group and
 * subaccount lookups in step.
 */
#pragma once

#include <QString>

#include "finance/UPTitulos.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}
namespace report {
class Printing;
}
namespace ui {
class MaskEdit;
}

namespace finance {

// The financial reports: a report choice and its filters; "&Visualizar" previews the open payables list.
class TFrmRelat_Financeiro : public ui::Form {
    Q_OBJECT
public:
    TFrmRelat_Financeiro(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);

    // Indexed by report number, 0 to 8, as Relatorio returns it.
    QRadioButton* RadioGroupRelat_Financeiro[9] = {};
    ui::MaskEdit* MaskEdDtaIni = nullptr;
    ui::MaskEdit* MaskEdDtaFin = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    QCheckBox* CheckBAtrasado = nullptr;
    // Found by its text in FormCreate. It stays null if no label reads "Fornecedor", and cliente()
    // is then always false.
    QLabel* LbCliFor = nullptr;
    QLineEdit* EdCodCliFor = nullptr;
    QLineEdit* EdNomeCliFor = nullptr;
    QPushButton* BtnBuscaCliFor = nullptr;
    ui::MaskEdit* MaskEdCodContaGrupo = nullptr;
    QComboBox* DBLookupCBContaGrupo = nullptr;
    ui::MaskEdit* MaskEdCodContaSub = nullptr;
    QComboBox* DBLookupCBContaSub = nullptr;
    QLineEdit* EdCodCentroCusto = nullptr;
    QLineEdit* EdDscCentroCusto = nullptr;
    QPushButton* BtnBuscaCentroCusto = nullptr;
    QLineEdit* EdCodCtaBanco = nullptr;
    QLineEdit* EdBancoNome = nullptr;
    QPushButton* BtnBuscaBanco = nullptr;
    QComboBox* ComboBAgrupado = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnOk = nullptr;

    int Relatorio() const;
    // The list's filters as the form holds them (the checks of "&Visualizar" done).
    FiltroTitulos Filtro();

    void RadioGroupRelat_FinanceiroClick();
    void BtnDtaInicioClick(ui::MaskEdit* data, const QString& sufixo);
    void EdCodCliForExit();
    void BtnBuscaCliForClick();
    void MaskEdCodContaGrupoEnter();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void MaskEdCodContaGrupoExit();
    void MaskEdCodContaSubExit();
    void DBLookupCBContaGrupoCloseUp();
    void DBLookupCBContaSubCloseUp();
    void EdCodCentroCustoExit();
    void BtnBuscaCentroCustoClick();
    void EdCodCtaBancoExit();
    void BtnBuscaBancoClick();
    void BtnVisualizarClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void carregaGrupos();
    void carregaSubcontas();
    void buscaCodigo(const QString& tabela, const QString& chave, const QString& descricao, QLineEdit* codigo,
                     QLineEdit* nome);
    bool cliente() const;

    // Held by reference, so the session must outlive the form.
    common::Sessao& sessao_;
    report::Printing* impressao_;
    // The TIPOCONTA value, "0" or "1", whose groups DBLookupCBContaGrupo holds; carregaGrupos uses
    // it to skip a reload.
    QString tipoGrupos_;
    // Group code taken on the last focus-in or change. The exit and close-up handlers compare
    // against it to decide whether the subaccounts reload.
    QString grupoLembrado_;
};

}  // namespace finance
