#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Form.h"
#include "common/EntradaRelatorio.h"
#include "common/ExecutaRelatorio.h"
#include "reports/regras/ValoresImpressao.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class ComboOrdem;
class FormRelatorio;
class Sessao;
}  // namespace common
namespace report {
class Printing;
}
namespace ui {
class DateEdit;
class MaskEdit;
}  // namespace ui

namespace reports {

// The provider's desk for the lists, labels and management reports over all client companies ("Vesk -
// Listagens e Etiquetas"): one of fifteen items, the filters the item shows, then "&Visualizar" or
// "&Imprimir" through the report frame. The window hands each report its values as a ValoresImpressao
// (codes parsed, dates checked); nothing is written to the database.
class TFrmImpressao : public ui::Form {
    Q_OBJECT
public:
    // The items of ComboBEscolha.
    enum Item {
        ListaEmpresas = 0,
        ListaCipa = 1,
        ListaEndereco = 2,
        Etiquetas = 3,
        Carteirinhas = 4,
        CustosPPRA = 5,
        Vencimentos = 6,
        NumeroVidas = 7,
        VencContrato = 8,
        ContasReceber = 9,
        Movimento = 10,
        Notas = 11,
        CustoExames = 12,
        VencLaudos = 13,
        LaudosNaoRealizados = 14,
    };

    // `impressao` is the program's printing (printing needs it; a preview without it has no print button).
    TFrmImpressao(ui::Context& context, common::Sessao& sessao, report::Printing* impressao);
    ~TFrmImpressao() override;

    // Controls, by their form names.
    common::ComboOrdem* ComboBEscolha = nullptr;
    common::ComboOrdem* ComboBContrato = nullptr;
    QLineEdit *EdCodPrestadora = nullptr, *EdDscPrestadora = nullptr;
    QPushButton* BtnBuscaPrestadora = nullptr;
    common::ComboOrdem* ComboBCNAE = nullptr;
    QLabel* LbCNAE = nullptr;
    ui::MaskEdit* MaskEdCodCNAE = nullptr;
    QLineEdit* EdDscCNAE = nullptr;
    QPushButton* BtnBuscaCNAE = nullptr;
    QLabel* LbCtaBanco = nullptr;
    QLineEdit *EdCodContaInt = nullptr, *EdDscConta = nullptr;
    QPushButton* BtnBuscaConta = nullptr;
    common::ComboOrdem* ComboBOrdem = nullptr;
    QLabel* LbNroDocto = nullptr;
    ui::MaskEdit* MaskEdNroDocto = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* LbSituacao = nullptr;
    common::ComboOrdem* ComboBSituacao = nullptr;
    QFrame* PanelPeriodo = nullptr;
    ui::DateEdit *MaskEdDtaIni = nullptr, *MaskEdDtaFin = nullptr;
    QPushButton *BtnCalendIni = nullptr, *BtnCalendFin = nullptr;
    QGroupBox* PanelGeral = nullptr;  // "Vencimento do"
    common::ComboOrdem* ComboBGeral = nullptr;
    QLabel* LbCodCli = nullptr;
    QLineEdit *EdCodCli = nullptr, *EdDscEmpresa = nullptr;
    QPushButton* BtnBuscaEmpresa = nullptr;
    QGroupBox* RadioGExameCusto = nullptr;  // "Filtrando": 0 "Laboratório", 1 "Credenciada", 2 "Todos"
    QButtonGroup* RadioGExameCustoItens = nullptr;
    QPushButton *BtnVisualizar = nullptr, *BtnImprimir = nullptr, *BtnOk = nullptr;

    int Escolha() const;

    // Handlers, as the guard runs them.
    void ComboBEscolhaChange();
    void ComboBCNAEChange();
    void RadioGExameCustoClick();
    void EdCodPrestadoraExit();
    void EdCodContaIntExit();
    void MaskEdCodCNAEExit();
    void EdCodCliExit();
    void BtnBuscaPrestadoraClick();
    void BtnBuscaCNAEClick();
    void BtnBuscaContaClick();
    void BtnBuscaEmpresaClick();
    void BtnCalendClick(QAbstractButton* sender);
    void BtnVisualizarClick(QAbstractButton* sender);

    // The period check: a required period needs both dates; filled dates must be dates, the first not
    // after the last. Aborts with the message, the focus on the edit to correct.
    void ValidaPeriodo(bool obrigatorio);
    // What the controls hold, as the reports take it. A code that is not a whole number takes the focus
    // and aborts with the not-found message.
    ValoresImpressao Valores();

    // The ID cards of the user's selection table, then the question that clears it.
    void ImprimeCarteirinhas(common::Destino destino);
    // The PPRA costs need the engineering firm.
    void ConfereEngenharia();

    // Runs one report by the frame's protocol; replaceable, so a test sees which report the window made.
    using CriaRelatorio = std::function<std::unique_ptr<common::FormRelatorio>()>;
    std::function<void(common::Destino, const CriaRelatorio&)> Executa;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaControles();
    std::optional<int> codigo(QLineEdit* edit);
    void focaETrava(QWidget* edit, const QString& mensagem);

    common::Sessao& sessao_;
    report::Printing* impressao_;
    common::PainelRelatorio painel_;
};

}  // namespace reports
