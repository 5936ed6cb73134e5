#pragma once

#include <QDate>
#include <QString>

#include "common/FormulariosAbertos.h"
#include "common/TabelaEmprestada.h"
#include "planning/UMudaFuncao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;
class MedidasNivel;

// A function of the planning ("FrmPlanejFuncaoST"): the company form's current function row with its activity
// texts, measures, exams, other names and, for a workplace function, the company function its employees are
// registered under; deactivating a workplace function ends the stay of the employees sublocated in it (with
// their PPP history when the contract and the workplace keep one). Everything joins the company's transaction.
class TFrmPlanejFuncaoST : public ui::Form, public common::LinhaPlanejamentoAberta {
    Q_OBJECT
public:
    TFrmPlanejFuncaoST(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto);
    ~TFrmPlanejFuncaoST() override;

    enum Pagina { PgAtividadePPRA, PgAtividadeCBO, PgMedidas, PgExames, PgNomes, PgRegistro, PgDesativacao };
    // The choices of the deactivation page.
    enum Escolha { Finaliza, MudaFinalizando, MudaSemFinalizar };

    void MostraAlterandoRegistro() override;

    QLineEdit* EdCodFuncao = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    ui::DBCheckBox* DBCheckBStatus = nullptr;
    ui::DBEdit* DBEdCodCBO = nullptr;
    QLineEdit* EdDscCBO = nullptr;
    QPushButton* BtnBuscaCBO = nullptr;
    QPushButton* LbCBODetalhe = nullptr;
    ui::DBEdit* DBEdTempoExposicao = nullptr;
    ui::PageControl* PageCFuncaoST = nullptr;
    MedidasNivel* Medidas = nullptr;
    ui::DBGrid* DBGridPerExamP = nullptr;
    QPushButton* BtnEdPerExamP = nullptr;
    QPushButton* BtnNoPerExamP = nullptr;
    QPushButton* BtnExPerExamP = nullptr;
    ui::DBGrid* DBGridFuncaoNo = nullptr;
    QPushButton* BtnNoFuncaoNo = nullptr;
    QPushButton* BtnExFuncaoNo = nullptr;
    ui::DBLookupComboBox* DBLookupSetorReg = nullptr;
    ui::DBLookupComboBox* DBLookupFuncaoReg = nullptr;
    QLineEdit* EdDtaFinal = nullptr;
    QPushButton* BtnCalend = nullptr;
    QCheckBox* CheckBHistorico = nullptr;
    QRadioButton* RadioEscolha[3] = {};
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbFuncaoNo;
    db::DataSource DtsFuncaoNo;
    db::DataSource DtsSTFCObs;
    db::DataSource DtsPerExamP;
    db::Table TbCBOObs;
    db::Query QrySetorTra;
    db::DataSource DtsSetorTra;
    db::Query QryFuncaoST;
    db::DataSource DtsFuncaoSTReg;
    db::Table TbFuncaoSTAux;
    db::DataSource DtsFuncaoSTAux;

    void PageCFuncaoSTChange();
    void DBEdCodCBOEnter();
    void DBEdCodCBOExit();
    void BtnBuscaCBOClick();
    void LbCBODetalheClick();
    void BtnExameClick(bool novo);
    void BtnExPerExamPClick();
    void BtnNoFuncaoNoClick();
    void BtnExFuncaoNoClick();
    void DBLookupSetorRegChange();
    void FuncaoRegistro();
    void DBCheckBStatusClick();
    void MostraEscolha();
    void BtnCalendClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void preencheAtividadeCBO();
    void ajustaBotoes();
    bool desativa();
    bool listaSublocados();
    void mostraDesativacao();
    void finalizaSublocados(const QDate& fim);
    void mudaFuncionarios(const TFrmMudaFuncao::Entrada& entrada);
    void fechaNome();

    common::Sessao& sessao_;
    ContextoPlanejamento& contexto_;
    common::TabelaEmprestada acoes_;
    QString statusAbertura_;
    QString cboAnterior_;
    bool sublocadosVerificados_ = false;
    bool haSublocados_ = false;
    bool historicoPossivel_ = false;  // the contract and the workplace keep a PPP
    bool movidos_ = false;            // the move assistant moved the function's employees
};

}  // namespace planning
