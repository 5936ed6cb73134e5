#pragma once

#include <QDate>

#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace common {
class CampoBusca;
class Sessao;
}  // namespace common
namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class PageControl;
}  // namespace ui

namespace care {

// One absence from work of the current employee ("Vesk - Controle Absenteísmo"), on the current or just
// inserted row of the shared absence table: dates and hours, nature and type, certificate, the diseases
// behind it (each checked for an NTEP nexus with the company's activity) and an observation. It keeps the
// employee's on-leave flag in step and issues the absence's CAT.
//
// Who commits: opened on the employee form's or the attendance's link, the absence lives in the employee
// row's transaction and that opener saves or discards it. Linked to the reception desk's employee source,
// this window is the outermost one: closing it cancels what was not posted, then commits what it (or the
// CAT window under it) posted, and rolls back only when nothing was.
class TFrmAbsenteismo : public ui::Form {
    Q_OBJECT
public:
    TFrmAbsenteismo(ui::Context& context, common::Sessao& sessao);
    ~TFrmAbsenteismo() override;

    QLineEdit* EdNomeEmpresa = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdNomeFunciona = nullptr;
    QLineEdit* EdNroRG = nullptr;
    QLineEdit* EdIdade = nullptr;
    QLineEdit* EdMeses = nullptr;
    ui::DBEdit* DBEdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    ui::DBEdit* DBEdCodFuncao = nullptr;
    QLineEdit* EdDscFuncao = nullptr;
    ui::DBRadioGroup* DBRadioGTipoAbsenteismo = nullptr;
    std::unique_ptr<common::CampoBusca> TipoAbsenteismo;
    ui::DBEdit* DBEdDtaSaida = nullptr;
    ui::DBEdit* DBEdHoraSaida = nullptr;
    ui::DBEdit* DBEdDtaPrevRetorno = nullptr;
    ui::DBEdit* DBEdDtaRetorno = nullptr;
    ui::DBEdit* DBEdHoraRetorno = nullptr;
    ui::DBEdit* DBEdDiasAusente = nullptr;
    ui::DBEdit* DBEdHorasAusente = nullptr;
    ui::DBEdit* DBEdDtaAtestado = nullptr;
    ui::DBEdit* DBEdCodMedico = nullptr;
    QLineEdit* EdDscMedico = nullptr;
    QPushButton* BtnBuscaMedico = nullptr;
    QPushButton* BtnCalendSaida = nullptr;
    QPushButton* BtnCalendPrevRetorno = nullptr;
    QPushButton* BtnCalendRetorno = nullptr;
    QPushButton* BtnCalendAtestado = nullptr;
    ui::PageControl* PageCAbsenteismo = nullptr;
    ui::DBGrid* DBGridAbsenCID = nullptr;
    QPushButton* BtnNovoCID = nullptr;
    QPushButton* BtnExcluiCID = nullptr;
    ui::DBMemo* DBMemoObs = nullptr;
    QLineEdit* EdUsuario = nullptr;
    QLineEdit* EdCadastro = nullptr;
    QPushButton* BtnEmitirCAT = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    db::Table TbAbsentAd;
    db::Table TbAbsenCID;
    db::DataSource DtsAbsentei, DtsAbsentAd, DtsAbsenCID;

    void DBEdCodMedicoExit();
    void BtnBuscaMedicoClick();
    void BtnCalendClick(const char* campo, const char* sufixo);
    void BtnNoCIDClick(bool novo);
    void BtnEmitirCATClick();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    db::Table& ausencia() const;
    void montaCabecalho(QWidget* pai);
    void montaAbsenteismo(QWidget* pai);
    void montaPaginas(QWidget* pai);
    void novaAusencia();
    void mostraCabecalho();
    void atualizaBotaoCID();
    // The save "&Confirma" and "Emitir CAT" share: date of exit, observation, on-leave flag, post.
    void GravaAbsenteismo();
    // At the reception desk this window ends the employee row's transaction itself.
    bool externa() const;

    common::Sessao& sessao_;
    bool novaNaAbertura_ = false;
    bool retornoNaAbertura_ = false;  // the return date was filled when the window opened
    bool postado_ = false;            // the absence or its CAT was posted here
    bool confirmado_ = false;
};

}  // namespace care
