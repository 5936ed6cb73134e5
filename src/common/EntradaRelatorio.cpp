/*
 * Keeps each filter bit's controls and the period's two edits, toggles the controls per report
 * entry and checks the period before a report runs.
 */
#include "common/EntradaRelatorio.h"

#include <QDate>
#include <QWidget>

#include <stdexcept>

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Periodo.h"
#include "common/Sessao.h"
#include "platform/ui/MaskEdit.h"

namespace common {

void PainelRelatorio::Filtro(unsigned filtro, std::initializer_list<QWidget*> controles) {
    filtros_.emplace_back(filtro, std::vector<QWidget*>(controles));
}

void PainelRelatorio::Datas(ui::DateEdit* inicio, ui::DateEdit* fim) {
    inicio_ = inicio;
    fim_ = fim;
}

void PainelRelatorio::Mostra(unsigned filtros) const {
    // A control listed under several bits ends as the last matching bit leaves it.
    for (const auto& [filtro, controles] : filtros_)
        for (QWidget* w : controles)
            w->setVisible((filtros & filtro) != 0);
}

bool PainelRelatorio::PeriodoCompleto() const { return inicio_ && fim_ && !inicio_->Empty() && !fim_->Empty(); }

void PainelRelatorio::VerificaPeriodo(bool obrigatorio) const {
    if (!inicio_ || !fim_)
        throw std::logic_error("a report menu with a period needs its dates");
    // An empty edit gives a null date for ConferePeriodo to judge; a filled but malformed one
    // makes ValidaData throw DateError.
    const auto data = [](const ui::DateEdit* e) { return e->Empty() ? QDate() : ValidaData(e->text()); };
    const FalhaPeriodo falha = ConferePeriodo(data(inicio_), data(fim_), obrigatorio);
    if (falha == FalhaPeriodo::Nenhuma)
        return;
    (falha == FalhaPeriodo::SemFim ? fim_ : inicio_)->setFocus();
    sessao_.Msg().MsgAbortaUsuario(MensagemPeriodo(falha));
}

}  // namespace common
