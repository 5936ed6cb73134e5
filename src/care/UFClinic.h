#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {
class AtendimentoAberto;
class FormRelatorio;
class Sessao;
}  // namespace common
namespace report {
class Printing;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBMemo;
class LinkLabel;
class PageControl;
}  // namespace ui

namespace care {

class ComboSoLista;

// The clinical record of the attendance the attendance form shows: family, personal, occupational and ENT
// antecedents, each question worded and enabled by the provider's configuration and each tab used or not by
// the provider. The record and its details join the attendance's transaction; "&Confirma" posts them (notes
// rows left empty are not kept), any other way out cancels what this form left pending.
class TFrmFClinica : public ui::Form {
    Q_OBJECT
public:
    TFrmFClinica(ui::Context& context, common::Sessao& sessao, common::AtendimentoAberto& atendimento,
                 report::Printing* impressao);
    ~TFrmFClinica() override;

    enum Aba { AbaFamiliares = 0, AbaPessoais = 1, AbaOcupacionais = 2, AbaOtorrina = 3 };

    // Header.
    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdCodFunc = nullptr;
    QLineEdit* EdNome = nullptr;
    QLineEdit* EdNroRG = nullptr;
    QLineEdit* EdIdade = nullptr;
    QLineEdit* EdMeses = nullptr;
    QLineEdit* EdExVovezedezir = nullptr;
    QLineEdit* EdQuemIncluiu = nullptr;
    ui::DBEdit* DBEdLocal = nullptr;
    ComboSoLista* ComboBCor = nullptr;
    ui::DBEdit* DBEdDtaCad = nullptr;
    QPushButton* BtnCalend = nullptr;
    ui::LinkLabel* LbCID10 = nullptr;
    // Tabs and their questions.
    ui::PageControl* PageCFClinica = nullptr;
    ui::PageControl* PageCAnamnese = nullptr;  // "Anamnese 1", "Anamnese 2", notes
    ui::PageControl* PageCOtorrina = nullptr;  // "Informações Adicionais" and the four notes
    ui::DBCheckBox* CheckFam[8] = {};
    ui::DBCheckBox* CheckParente[8][8] = {};
    ui::DBCheckBox* CheckAnam[52] = {};
    ui::DBCheckBox* CheckOcup[12] = {};
    ui::DBCheckBox* CheckOtor[16] = {};
    ui::DBMemo* DBMemoAnamObs = nullptr;
    ui::DBMemo* DBMemoOcupObs = nullptr;
    ui::DBEdit* DBEdEmprego[3] = {};
    ui::DBEdit* DBEdFuncao[3] = {};
    ui::DBEdit* DBEdTempo[3] = {};
    ui::DBCheckBox* DBCheckUsoEPI[3] = {};
    ComboSoLista* ComboBAmbTrabalho = nullptr;
    ui::DBMemo* DBMemoOtor[6] = {};  // the notes of Otor11 .. Otor16
    ui::DBMemo* DBMemoAnamClinica = nullptr;
    ui::DBMemo* DBMemoAnamOcup = nullptr;
    ui::DBMemo* DBMemoOtoscopia = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    // Bottom.
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnVisualizar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    ComboSoLista* ComboBImprimir = nullptr;
    QCheckBox* CheckBSemExFisico = nullptr;

    db::Table TbAntecede, TbAnamnese, TbFCliObs, TbAnamnOto, TbOtorrObs;
    db::DataSource DtsFClinica, DtsAntecede, DtsAnamnese, DtsFCliObs, DtsAnamnOto, DtsOtorrObs;

    // Opened on an existing record (else a new one is being inserted).
    bool Visualizando = false;

    void PageCFClinicaChange(int aba);
    void PageCAnamneseChange(int aba);
    // The relatives of disease `doenca` (0..7) are answered only for a worded, enabled and ticked disease.
    void RegraParentes(int doenca);
    void ComboBCorChange();
    void ComboBAmbTrabalhoChange();
    void BtnCalendClick();
    void BtnConfirmaClick();
    void Imprime(bool visualizar);
    // The print of the choice made, over the record as the form holds it.
    std::unique_ptr<common::FormRelatorio> CriaImpressao();

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    QWidget* montaCabecalho();
    QWidget* montaFamiliares();
    QWidget* montaPessoais();
    QWidget* montaOcupacionais();
    QWidget* montaOtorrina();
    void montaRodape(QWidget* pai);
    void ligaDetalhes();
    void novoRegistro();
    void configura(ui::DBCheckBox* const* caixas, const char* prefixo, int de, int ate);
    void preparaAba(int aba);
    // Posts a detail being changed; `vazio` discards it instead (a new row cancelled, a stored one deleted).
    static void gravaDetalhe(db::Table& detalhe, bool vazio);
    static bool ativoEmEdicao(const db::Table& t);

    common::Sessao& sessao_;
    common::AtendimentoAberto& atendimento_;
    db::Table& ficha_;
    report::Printing* impressao_;
    std::function<void(db::DataSet&)> antesEdicaoAnterior_;
    bool abaPreparada_[4] = {};
    bool anamnese2Preparada_ = false;
};

}  // namespace care
