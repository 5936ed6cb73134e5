/*
 * Lays out two typed dates and their calendar buttons on a form builder, reads them as QDates and
 * checks them as a period. ConferePeriodo and MensagemPeriodo are pure, so the same rule and
 * wording can be used without the widgets. Verifica runs the rule on the typed dates. Each
 * button's click goes through ui::runInForm into BtnCalendClick, which writes the chosen date into
 * its own edit.
 */
#include "common/Periodo.h"

#include <QPushButton>

#include <tuple>
#include <utility>

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/UCalend.h"
#include "common/Utf8.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"

namespace common {

namespace {

// An empty edit gives an invalid QDate, meaning "not given"; any other text goes through
// ValidaData.
QDate data(const ui::DateEdit* edit) { return edit->Empty() ? QDate() : ValidaData(edit->text()); }

}  // namespace

// The first failure found wins: missing start, then missing end, then inversion. With obrigatorio
// false and only the end given, the result is Nenhuma. A start of 10/05 and an end of 01/05 gives
// Invertido whether or not the period is required.
FalhaPeriodo ConferePeriodo(const QDate& inicio, const QDate& fim, bool obrigatorio) {
    if (obrigatorio && !inicio.isValid())
        return FalhaPeriodo::SemInicio;
    if (obrigatorio && !fim.isValid())
        return FalhaPeriodo::SemFim;
    if (inicio.isValid() && fim.isValid() && inicio > fim)
        return FalhaPeriodo::Invertido;
    return FalhaPeriodo::Nenhuma;
}

QString MensagemPeriodo(FalhaPeriodo falha) {
    switch (falha) {
    case FalhaPeriodo::SemInicio:
        return u("operação abortada. É necessário informar a data inicial.");
    case FalhaPeriodo::SemFim:
        return u("operação abortada. É necessário informar a data final.");
    case FalhaPeriodo::Invertido:
        return u("operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !");
    case FalhaPeriodo::Nenhuma:
        // Nenhuma falls out of the switch into the empty result.
        break;
    }
    return {};
}

// The lambda adds one date edit of width 10 under its label, places every edit but the first
// beside the one before, and adds its "Calend" button. std::tie then stores the edit and the
// button in the public members.
Periodo::Periodo(Sessao& sessao, ui::ControlBuilder& b, const NomesPeriodo& nomes) : sessao_(sessao) {
    const auto poe = [&](const QString& nome, const QString& rotulo, const QString& botao, bool primeira) {
        auto* edit = new ui::DateEdit;
        edit->setObjectName(nome);
        auto& colocada = b.add(edit, rotulo).width(10);
        if (!primeira)
            colocada.beside();
        return std::pair{edit, static_cast<QPushButton*>(b.button(QStringLiteral("Calend"), botao).packed())};
    };
    std::tie(MaskEdDtaIni, BtnCalendIni) = poe(nomes.inicio, nomes.rotuloInicio, nomes.botaoInicio, true);
    std::tie(MaskEdDtaFin, BtnCalendFin) = poe(nomes.fim, nomes.rotuloFim, nomes.botaoFim, false);
    // The Periodo is the connection's context, so the click handler is disconnected when the
    // Periodo is destroyed.
    connect(BtnCalendIni, &QPushButton::clicked, this,
            [this] { ui::runInForm(BtnCalendIni, [this] { BtnCalendClick(MaskEdDtaIni, QStringLiteral(" Inicial")); }); });
    connect(BtnCalendFin, &QPushButton::clicked, this,
            [this] { ui::runInForm(BtnCalendFin, [this] { BtnCalendClick(MaskEdDtaFin, QStringLiteral(" Final")); }); });
}

QDate Periodo::Inicio() const { return data(MaskEdDtaIni); }
QDate Periodo::Fim() const { return data(MaskEdDtaFin); }

// For SemFim the focus goes to the end date. For SemInicio and Invertido it goes to the start
// date, which is the one to correct.
void Periodo::Verifica(bool obrigatorio) {
    const FalhaPeriodo falha = ConferePeriodo(Inicio(), Fim(), obrigatorio);
    if (falha == FalhaPeriodo::Nenhuma)
        return;
    (falha == FalhaPeriodo::SemFim ? MaskEdDtaFin : MaskEdDtaIni)->setFocus();
    sessao_.Msg().MsgAbortaUsuario(MensagemPeriodo(falha));
}

void Periodo::BtnCalendClick(ui::DateEdit* edit, const QString& sufixo) {
    // An empty edit passes a null string, so the prompt gets no date to start from.
    const QString escolhida =
        PedeData(sessao_.Contexto(), sessao_.Relogio(), edit->Empty() ? QString() : edit->text(), sufixo);
    // An empty answer leaves the typed date unchanged.
    if (!escolhida.isEmpty())
        edit->SetText(escolhida);
}

}  // namespace common
