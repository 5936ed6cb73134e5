#pragma once

#include <QDate>
#include <QString>

#include "common/TabelaEmprestada.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "common/FormulariosAbertos.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DateEdit;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;
class MedidasNivel;

// The exposure of a planned function to one agent ("FrmAgRiscoP"), on the company form's current agent row,
// in one of three modes (Tag): 0 a new agent (the row just inserted for the catalog agent: filled and given
// the register's details at opening), 1 view and edit, 2 the removal of an agent with exposed employees (the
// session's QryPlanejAux), with or without their PPP exposure history.
class TFrmAgRiscoP : public ui::Form, public common::LinhaPlanejamentoAberta {
    Q_OBJECT
public:
    TFrmAgRiscoP(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);
    ~TFrmAgRiscoP() override;

    enum Modo { ModoNovo = 0, ModoEdicao = 1, ModoExclusao = 2 };

    void MostraAlterandoRegistro() override;
    enum Pagina { PgFontes, PgMeios, PgVias, PgEPIs, PgMedidas, PgConclusao };

    QLineEdit* EdDscAgente = nullptr;
    QLineEdit* EdLimite = nullptr;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    QPushButton* BtnDtaInicio = nullptr;
    ui::DBEdit* DBEdIntensidade1 = nullptr;
    ui::DBEdit* DBEdIntensidade2 = nullptr;
    ui::DBEdit* DBEdTempoExposicao = nullptr;
    QWidget* DBLookupCBTecnica = nullptr;
    QWidget* DBLookupCBEquipamento = nullptr;
    QPushButton* BtnExTecnica = nullptr;
    QPushButton* BtnExEquipamento = nullptr;
    ui::DBComboBox* ComboBTipoMedicao = nullptr;
    ui::DBComboBox* ComboBTipoExposicao = nullptr;
    ui::DBComboBox* ComboBGrauRisco = nullptr;
    ui::DBCheckBox* DBCheckBNocivo = nullptr;
    QLineEdit* EdDscEPC = nullptr;
    QPushButton* BtnEPC = nullptr;
    QPushButton* BtnExEPC = nullptr;
    ui::DBCheckBox* DBCheckBEficazEPC = nullptr;
    QCheckBox* CheckBHistorico = nullptr;
    QLabel* LbDtaFinal = nullptr;
    ui::DateEdit* EdDtaFinal = nullptr;
    QPushButton* BtnDtaFinal = nullptr;
    ui::PageControl* PageCAgRiscoP = nullptr;
    ui::DBGrid* DBGridDetalhe = nullptr;
    QPushButton* BtnNoDetalhe = nullptr;
    QPushButton* BtnExDetalhe = nullptr;
    QPushButton* BtnDeDetalhe = nullptr;
    ui::DBGrid* DBGridEPIAg = nullptr;
    QPushButton* BtnNoEPIAg = nullptr;
    QPushButton* BtnExEPIAg = nullptr;
    MedidasNivel* Medidas = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::DataSource DtsAgRiscoP;
    db::Table TbCliFontG, TbCliMeioP, TbCliViaPe, TbEPIAg, TbAgConclu;
    db::DataSource DtsCliFontG, DtsCliMeioP, DtsCliViaPe, DtsEPIAg, DtsAgConclu;
    db::Query QryTecnicas, QryEquipame;
    db::DataSource DtsTecnicas, DtsEquipame;
    // The catalogs the detail grids read their descriptions from (the main window's own views are moved and
    // filtered by the searches).
    db::Table TbFontGeraLk, TbMeioPropLk, TbViaPenetLk, TbEPILk, TbTipoEPILk;

    void PageCAgRiscoPChange();
    void ComboBGrauRiscoChange();
    void CheckBHistoricoClick();
    void BtnDtaInicioClick();
    void BtnDtaFinalClick();
    void BtnEPCClick();
    void BtnExEPCClick();
    // "Excluir" beside the technique ("CodTec") or the equipment ("CodEquipamento"): clears it.
    void BtnExEquipamentoClick(const QString& campo);
    void BtnNoDetalheClick();
    void BtnExDetalheClick();
    void BtnDeDetalheClick();
    void BtnNoEPIAgClick();
    void BtnExEPIAgClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    db::Table& agente() const;
    ChavePlanejamento chave() const;
    void preencheNovo();
    void ajustaCamposMedicao();
    void ajustaBotoes();
    void excluiComHistorico();
    void excluiNaUnidade(bool historico, const QDate& fim);
    void confirma();
    void exigeMedicao();

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    common::TabelaEmprestada acoes_;
    QString exposicao_;     // the risk's Exposicao ("0": technique and intensity required)
    QString tipoLimite_;    // the agent's TipoLimite ("1": qualitative)
    QString grauLembrado_;  // the grade when the combo was last left
    // Removal: the exposed employees the clerk was asked about (at the press that opened it, or at a refusal
    // that named what changed since).
    QList<PeriodoExposicao> expostos_;
};

// Opens the agent dialog on the company form's current risk: `codAgRisco` 0 edits the current agent (mode 1),
// else the catalog agent is added (mode 0) unless the risk has it already (then edited). A new agent left
// unconfirmed leaves nothing of it. The dialog's modal result.
int AbreAgenteNovoOuEdicao(common::Sessao& sessao, ContextoPlanejamento& contexto, int codAgRisco);
// The agent dialog in delete mode on the current agent, the exposed employees in QryPlanejAux.
int AbreAgenteExclusao(common::Sessao& sessao, ContextoPlanejamento& contexto);

}  // namespace planning
