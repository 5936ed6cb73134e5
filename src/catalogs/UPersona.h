#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class PageControl;
}  // namespace ui

namespace common {
class Sessao;
}

namespace catalogs {

// The system parameters ("Personalização"): the one row of psystem.DB, the least staff per risk grade for
// the annual report (Parriemp.DB), the validity of the occupational exams per kind and risk grade
// (PAREXAOC.DB) and the last invoice number of the record-number table. "&Confirma" checks the required
// values and posts what was changed as one unit on the main connection; any other end cancels every table
// the form put in edit.
class TFrmPersonaliza : public ui::Form {
    Q_OBJECT
public:
    TFrmPersonaliza(ui::Context& context, common::Sessao& sessao);

    enum Pagina { PagGeral, PagFinanceiro, PagPlanejamento, PagExames, PagFichaClinica };

    db::DataSource DtsPSystem;
    db::DataSource DtsParriemp;
    db::Table TbParExOc;
    db::DataSource DtsParExOc;
    db::Table TbNroSeq;
    db::DataSource DtsNroSeq;
    db::Query QryContaGru;
    db::DataSource DtsContaGru;
    db::Query QryContaSub;
    db::DataSource DtsContaSub;

    QLabel* LbNomeEmpresa = nullptr;
    QLabel* LbNroDocto = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::DBEdit* DBEdPctIR = nullptr;
    ui::DBEdit* DBEdVlrIR = nullptr;
    ui::DBEdit* DBEdPctISS = nullptr;
    ui::DBEdit* DBEdCodNF = nullptr;
    ui::DBEdit* DBEdCodContaGrupo = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaGrupo = nullptr;
    ui::DBEdit* DBEdCodContaSub = nullptr;
    ui::DBLookupComboBox* DBLookupCBContaSub = nullptr;
    ui::DBEdit* DBEdCodCentroCusto = nullptr;
    QPushButton* BtnBuscaCentroCusto = nullptr;
    QLineEdit* EditDescCentroCusto = nullptr;
    ui::DBComboBox* ComboBChequeBaixa = nullptr;
    ui::DBEdit* DBEdDtaObrigPPP = nullptr;
    QPushButton* BtnCalendPPP = nullptr;
    ui::DBGrid* DBGridParriemp = nullptr;
    ui::DBEdit* DBEdPrxMaxAltAtend = nullptr;
    ui::DBComboBox* ComboBLiberaASOExAlt = nullptr;
    ui::DBComboBox* ComboBLiberaASOExFalt = nullptr;
    ui::DBComboBox* ComboBTipoExame = nullptr;
    ui::DBGrid* DBGridParExOc = nullptr;
    QPushButton* BtnConfirma = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnConfirmaClick();
    void BtnBuscaCentroCustoClick();
    void DBEdCodContaGrupoExit();
    void DBEdCodContaSubExit();
    void DBEdCodCentroCustoExit();
    void ComboBTipoExameChange();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void montaGeral(QWidget* pagina);
    void montaFinanceiro(QWidget* pagina);
    void montaPlanejamento(QWidget* pagina);
    void montaExames(QWidget* pagina);
    void montaFichaClinica(QWidget* pagina);
    void PageControl1Change(int pagina);
    void abreSubcontas();
    void emEdicao();
    // The tables "&Confirma" saves, in the order it posts them.
    QList<db::DataSet*> tabelasEditaveis();
    void descricaoCentroCusto();

    common::Sessao& sessao_;
    bool financeiroAberto_ = false;
    bool verificando_ = false;
    QString grupoAnterior_;
    QString subAnterior_;
};

}  // namespace catalogs
