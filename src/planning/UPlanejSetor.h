#pragma once

#include <QString>

#include <functional>

#include "planning/regras/ListasAssistenteSetor.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace common {
class Sessao;
}
namespace ui {
class DBCheckBox;
class DBGrid;
class PageControl;
}  // namespace ui

namespace planning {

class ContextoPlanejamento;

// The sector assistant ("Vesk - Assistente - Setor, Funçoes, Riscos e Exames"): what the general register's
// template proposes for a sector of the planning (functions, their agents and the agents' exams), every row
// included at first, and the user's include marks. "&Confirma" checks the planning's lock, writes the included
// rows into the planning (`Copia`) and closes; a failed copy leaves the form open.
class TFrmPlanejSetor : public ui::Form {
    Q_OBJECT
public:
    // `verificaBloqueio` ends the confirmation when the planning may not change.
    TFrmPlanejSetor(ui::Context& context, common::Sessao& sessao, int codSetor, const QString& dscSetor,
                    std::function<void()> verificaBloqueio);

    enum Pagina { PgRiscos = 0, PgExames = 1 };

    ListasAssistenteSetor Listas;
    // Writes the included rows; set by whoever opens the form.
    std::function<void(ListasAssistenteSetor&)> Copia;
    db::DataSource DtsFuncoes, DtsRiscos, DtsExames;
    QLineEdit* EdCodSetor = nullptr;
    QLineEdit* EdDscSetor = nullptr;
    QLineEdit* EdBucaFuncao = nullptr;
    QCheckBox* CheckBSelecTudo1 = nullptr;
    QCheckBox* CheckBSelecTudo2 = nullptr;
    ui::DBGrid* DBGridFuncoes = nullptr;
    ui::DBCheckBox* DBCheckIncFuncao = nullptr;
    ui::PageControl* PageCPlanejSetor = nullptr;
    ui::DBGrid* DBGridRiscos = nullptr;
    ui::DBCheckBox* DBCheckBIncRisco = nullptr;
    ui::DBGrid* DBGridExames = nullptr;
    ui::DBCheckBox* DBCheckBIncExames = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void CDSFuncoesAfterScroll();
    void DBCheckIncFuncaoClick();
    void DBCheckBIncRiscoClick();
    void CheckBSelecTudo1Click();
    void CheckBSelecTudo2Click();
    void PageCPlanejSetorChange();
    void EdBucaFuncaoChange();
    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

private:
    common::Sessao& sessao_;
    int codSetor_;
    QString dscSetor_;
    std::function<void()> verificaBloqueio_;
    bool suspenso_ = false;
    bool trocandoPagina_ = false;
    bool todosRiscos_ = true, todosExames_ = true;
};

// The wizard's entry to the assistant for the company form's current sector. Mode "0": a sector without template
// functions opens nothing; mode "1": it ends with the message. Otherwise the assistant runs; the context's
// RetornoAssistSetor tells how it ended (1 cancelled, 2 confirmed).
void AbreAssistSetor(common::Sessao& sessao, ContextoPlanejamento& contexto, const QString& modo);

}  // namespace planning
