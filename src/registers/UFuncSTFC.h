#pragma once

#include <QDate>
#include <QString>

#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace care {
class RegistroDesligamento;
}
namespace common {
class EventoEncadeado;
class FaixaDetalhe;
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class PageControl;
}  // namespace ui

namespace registers {

class TFrmFunciona;
struct PeriodoExposicao;

// One occupation of the employee shown in the employee form, on that form's occupation table: everything it
// writes (the occupation, its activity text, sub-locations and exposure history, the employee's current
// occupation) belongs to the employee's one transaction, committed by the employee's post on "&Confirma".
// Planning mode lists the sectors and functions (and their other names) of the company's head-office planning;
// catalog mode (a company of single attendances, or a retroactive inclusion) lists the general registers.
class TFrmFuncSTFC : public ui::Form {
    Q_OBJECT
public:
    TFrmFuncSTFC(ui::Context& context, common::Sessao& sessao, TFrmFunciona& funciona);
    ~TFrmFuncSTFC() override;

    db::Table& TbFuncSTFC;
    db::Table TbHRASTFC, TbFuncPos;
    db::Query QryHFunSTFC;
    db::DataSource DtsFuncSTFC, DtsHRASTFC, DtsFuncPos, DtsHFunSTFC;

    QComboBox* DBLookupCBSetorTra = nullptr;
    QComboBox* DBLookupCBFuncaoST = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    QPushButton* BtnNovoSetor = nullptr;
    QPushButton* BtnNovaFuncao = nullptr;
    ui::DBEdit* DBEdCodCBO = nullptr;
    QLineEdit* EdDscCBO = nullptr;
    QPushButton* BtnBuscaCBO = nullptr;
    QPushButton* BtnCBODetalhe = nullptr;
    ui::DBCheckBox* DBCheckBPreenchCBO = nullptr;
    ui::DBEdit* DBEdDtaInicio = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnCalendInicio = nullptr;
    QPushButton* BtnCalendFinal = nullptr;
    ui::DBComboBox* ComboBTipoRegReveza = nullptr;
    QComboBox* ComboBGFIP = nullptr;
    QCheckBox* CheckBDemite = nullptr;
    ui::PageControl* PageCOcupacao = nullptr;
    ui::DBMemo* DBMemoAtividades = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Exposicoes;   // "Histórico de Exposição"
    std::unique_ptr<common::FaixaDetalhe> Sublocacoes;  // "Sublocações"
    QLineEdit* EdQuemIncluiu = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    bool ModoVisualizacao = false;
    bool OcupacaoEncerrada = false;
    bool ModoPlanejamento() const { return planejamento_; }

    void BtnOkClick();
    void DBCheckBPreenchCBOClick();
    void DBEdCodCBOEnter();
    void DBEdCodCBOExit();
    void BtnBuscaCBOClick();
    void BtnCBODetalheClick();
    void CopiaDescricaoCBO();
    void PreencheChaveAtividades(const QString& modo);
    void SetorEscolhido(int indice);
    // "Novo" beside the sector (true) or function combo, in catalog mode.
    void BtnNovoCadastroClick(bool setor);
    void FuncaoEscolhida(int indice);
    void ComboBGFIPChange(int indice);
    void BtnExcluiFuncPosClick();
    void BtnNoFuncPosClick(int acao);
    void BtnExcluiHFunSTFCClick();
    void BtnNovoHFunSTFCClick();
    void BtnEditaHFunSTFCClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    common::Sessao& sessao_;
    TFrmFunciona& funciona_;
    // Around the occupation's own edit rule: the occupation read again once the employee is held.
    std::unique_ptr<common::EventoEncadeado> edicaoConferida_;
    bool planejamento_ = false;
    bool memoVinculado_ = true;
    QString cboAnterior_;
    // The planned function's CBO of each item of the function list.
    QStringList cboDasFuncoes_;

    void ListasPlanejamento();
    void ListasCadastro();
    void carregaFuncoes();
    void ligaTabelas();
    void atualizaBotoes();
    void mostraDescricaoCBO();
    QString cboPlanejado() const;
    QString atividadePlanejada() const;
    bool memoLigado() const;
    void vinculaCBO(bool ligado);
    void encerraPeriodos(const QDate& fim, care::RegistroDesligamento* registro);
    void desfazAteMarca(db::Connection::Mark marca);
    QVariantList chaveOcupacao() const;
    PeriodoExposicao periodoOcupacao();
    void mostraExposicao(int risco, int agente, const QDate& inicioAg, bool existente);
};

}  // namespace registers
