#pragma once

#include <QDate>
#include <QVariantList>

#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class FaixaDetalhe;
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
}  // namespace ui

namespace registers {

// The period an exposure belongs to: an occupation (workplace 0) or a sub-location, with the row that stands
// for it (put in edit before any change, so the employee's rights, lock and transaction govern the exposure).
struct PeriodoExposicao {
    QVariantList chave;  // CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio
    QDate inicio;
    QDate fim;
    bool sublocacao = false;
    db::DataSet* dono = nullptr;
};

// One exposure of the employee to a risk agent in a period of its PPP history, with its EPIs. Everything it
// writes (the EPI rows moved with a date, added or deleted) belongs to the employee's transaction; "C&ancelar"
// undoes it all.
class TFrmHFunSTFC : public ui::Form {
    Q_OBJECT
public:
    // An existing exposure (risk, agent, start), or a new one when `existente` is false.
    TFrmHFunSTFC(ui::Context& context, common::Sessao& sessao, const PeriodoExposicao& periodo, int codRisco,
                 int codAgRisco, const QDate& inicioAg, bool existente);
    ~TFrmHFunSTFC() override;

    db::Table TbHFunSTFC, TbHEPIAg;
    db::DataSource DtsHFunSTFC, DtsHEPIAg, DtsTecnicas, DtsEPC;
    QLineEdit* EdDscRisco = nullptr;
    QLineEdit* EdDscAgRisco = nullptr;
    ui::DBEdit* DBEdDtaInicioAg = nullptr;
    ui::DBEdit* DBEdDtaFinal = nullptr;
    QPushButton* BtnCalendInicio = nullptr;
    QPushButton* BtnCalendFinal = nullptr;
    ui::DBEdit* DBEdIntensidade1 = nullptr;
    ui::DBEdit* DBEdIntensidade2 = nullptr;
    ui::DBComboBox* ComboBTipoMedicao = nullptr;
    ui::DBLookupComboBox* DBLookupCBTecnica = nullptr;
    ui::DBComboBox* ComboBTipoExposicao = nullptr;
    ui::DBRadioGroup* RadioGNocivo = nullptr;
    ui::DBLookupComboBox* DBLookupCBEPC = nullptr;
    ui::DBCheckBox* DBCheckBEficazEPC = nullptr;
    QPushButton* BtnCadastroEPC = nullptr;
    QPushButton* BtnExcluiEPC = nullptr;
    std::unique_ptr<common::FaixaDetalhe> Equipamentos;  // the exposure's EPI
    QLabel* LbOrigem = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The risk, then one of its agents, each from the search dialog; false when either is not confirmed.
    static bool EscolheRiscoAgente(common::Sessao& sessao, int& risco, int& agente);
    // Deletes the exposure with its EPIs (found by the exposure's own end), in the open transaction.
    static void ExcluiExposicao(common::Sessao& sessao, const QVariantList& periodo, const QVariant& risco,
                                const QVariant& agente, const QVariant& inicioAg);

    void BtnOkClick();
    // A new start ("DtaInicioAg") or end ("DtaFinal"): the exposure and every EPI row of it, in one statement.
    void MudaDataExposicao(const QString& campo, const QDate& nova);
    void BtnNovoEPIClick();
    void BtnExcluiEPIClick();
    void BtnCadastroEPCClick();
    void BtnExcluiEPCClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void emEdicao();
    void abreEPIs();
    void atualizaBotoesEPI();
    void ajustaCampos();
    void validaDatas();
    QVariantList chaveEPI() const;

    common::Sessao& sessao_;
    PeriodoExposicao periodo_;
    int codRisco_, codAgRisco_;
    QDate inicioAg_;
    QDate fimAg_;  // an existing exposure's end as it opened
    bool existente_;
    QString exposicaoRisco_, tipoLimite_;
    bool marcada_ = false;
    db::Connection::Mark marca_ = 0;
};

}  // namespace registers
