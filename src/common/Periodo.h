#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class QPushButton;

namespace ui {
class ControlBuilder;
class DateEdit;
}  // namespace ui

namespace common {

class Sessao;

// What is wrong with a period, in the order it is checked: a date missing (when the period is required),
// then the start after the end. A date not given is an invalid QDate.
enum class FalhaPeriodo { Nenhuma, SemInicio, SemFim, Invertido };
FalhaPeriodo ConferePeriodo(const QDate& inicio, const QDate& fim, bool obrigatorio);
// The user's message for it ("operação abortada. Data inicial não pode ser maior que a Data Final.
// Verifique !"); empty for Nenhuma.
QString MensagemPeriodo(FalhaPeriodo falha);

// The controls' names and labels.
struct NomesPeriodo {
    QString inicio = QStringLiteral("MaskEdDtaIni");
    QString botaoInicio = QStringLiteral("BtnCalendIni");
    QString fim = QStringLiteral("MaskEdDtaFin");
    QString botaoFim = QStringLiteral("BtnCalendFin");
    QString rotuloInicio = QStringLiteral("Data inicial");
    QString rotuloFim = QStringLiteral("Data final");
};

// Two typed dates, each with its "Calend" button (the date prompt, " Inicial" / " Final"), laid on the
// builder's row, and the one check of a period:
//     Periodo = std::make_unique<common::Periodo>(sessao(), b);
//     Periodo->Verifica(true);   // in the handler that needs the period
class Periodo : public QObject {
public:
    Periodo(Sessao& sessao, ui::ControlBuilder& b, const NomesPeriodo& nomes = {});

    ui::DateEdit* MaskEdDtaIni = nullptr;
    QPushButton* BtnCalendIni = nullptr;
    ui::DateEdit* MaskEdDtaFin = nullptr;
    QPushButton* BtnCalendFin = nullptr;

    // A date typed that is no date throws common::DateError; a failure of ConferePeriodo puts the focus on
    // the date to correct and ends the operation with its message.
    void Verifica(bool obrigatorio);
    // The dates typed (invalid when empty); a text that is no date throws common::DateError.
    QDate Inicio() const;
    QDate Fim() const;

    void BtnCalendClick(ui::DateEdit* edit, const QString& sufixo);

private:
    Sessao& sessao_;
};

}  // namespace common
