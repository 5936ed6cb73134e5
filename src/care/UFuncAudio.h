#pragma once

#include <array>

#include "care/regras/Audiometria.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace chart {
class ChartWidget;
}
namespace common {
class Sessao;
struct OpcoesRelatorio;
}  // namespace common
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class PageControl;
}  // namespace ui

namespace care {

// The audiological evaluation of one exam of an attendance (the main window's current TbExameAso row, shown by
// the result dialog): thresholds of both ears by air and bone conduction, otoscopy, examiner, audiometer,
// result and degree per ear, notes, the two audiograms. The row is inserted when the exam has none and is
// stored by "&Confirma" or by printing, inside the attendance's (or, at the desk, the employee's) transaction.
class TFrmFuncAudio : public ui::Form {
    Q_OBJECT
public:
    TFrmFuncAudio(ui::Context& context, common::Sessao& sessao);
    ~TFrmFuncAudio() override;

    // One ear's controls: thresholds at the eight (air) and five (bone, 500 to 4k Hz) frequencies, masking,
    // otoscopy, result, degree and its audiogram.
    struct ControlesOrelha {
        std::array<ui::DBEdit*, 8> Aereo{};
        std::array<ui::DBEdit*, 5> Osseo{};
        ui::DBCheckBox* Mascaramento = nullptr;
        ui::DBEdit* MascaramentoObs = nullptr;
        ui::DBComboBox* Audio1 = nullptr;
        std::array<ui::DBCheckBox*, 4> Audio2a5{};
        ui::DBComboBox* Audio6 = nullptr;
        ui::DBComboBox* Audio7 = nullptr;
        ui::DBComboBox* Resultado = nullptr;
        ui::DBComboBox* GrauPerda = nullptr;
        ui::DBMemo* Obs = nullptr;
        chart::ChartWidget* Grafico = nullptr;
    };

    // Header.
    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdDscFunciona = nullptr;
    QLineEdit* EdNroRG = nullptr;
    QLineEdit* EdExVovezedezir = nullptr;
    QLineEdit* EdIdade = nullptr;
    QLineEdit* EdMeses = nullptr;
    ui::DBLookupComboBox* DBLookupCBFonoaudiologo = nullptr;
    ui::DBLookupComboBox* DBLookupCBAudiometro = nullptr;
    QLineEdit* EdDtaAfericao = nullptr;
    ui::DBEdit* DBEdRepouso = nullptr;
    ui::PageControl* PageCFuncAudio = nullptr;
    ControlesOrelha OD, OE;
    ui::DBMemo* DBMemoObsConclusao = nullptr;
    ui::DBComboBox* DBComboBUsoEPI = nullptr;
    ui::DBCheckBox* DBCheckBEncaminhado = nullptr;
    QLineEdit* EdUsuario = nullptr;
    ui::DBEdit* DBEdDtaCad = nullptr;
    // Read by the audiometry report.
    QCheckBox* CheckBImpSemAnamnese = nullptr;
    QCheckBox* CheckBImpSemMedico = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbFuncAudi, TbAudioObs;
    db::Query TbMedFono, TbAudiometro;
    db::DataSource DtsExameAso, DtsFuncAudi, DtsAudioObs, DtsMedFono, DtsAudiometro;

    // The exam type ("1" Admissional .. "6" Avaliação Médica) the header shows; 0 when unknown.
    int TipoExame() const { return tipoExame_; }

    void DBLookupCBAudiometroExit();
    void ResultadoChange(Orelha orelha);
    // Draws the ear's audiogram again from the row's values.
    void AtualizaGrafico(Orelha orelha);
    void BtnOkClick();
    void Imprime(bool visualizar);
    // What the audiometry report receives from this form.
    common::OpcoesRelatorio OpcoesImpressao();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void ligaTabelas();
    void montaCabecalho(QWidget* pai);
    QWidget* montaOrelha(ControlesOrelha& c, Orelha orelha);
    QWidget* montaObservacoes();
    QWidget* montaGraficos();
    void montaRodape();
    void novaAudiometria();
    void mostraContexto();
    void verificaObrigatorios();
    void gravaAudiometria();
    ControlesOrelha& controles(Orelha orelha) { return orelha == Orelha::Direita ? OD : OE; }
    bool limiar(QWidget* w, Orelha* orelha) const;
    db::Table& exame() const;

    common::Sessao& sessao_;
    int tipoExame_ = 0;
    QString setor_, funcao_;
    bool confirmado_ = false;
};

}  // namespace care
