#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class DataSet;
}

// The due-date rules of the periodic exams: how many months a planned exam (a PEREXAMP row) waits before it
// is repeated, by the employee's age or time in the function, or after the admission, and when a planned
// exam falls due. Plain functions, shared by the convocation, the annual report and the attendance.
namespace care {

// The periodicity columns of a planned exam. "F" in TConvocacao: age bands; any other value: time in function.
struct PeriodicidadeExame {
    QString TConvocacao;
    int LimInfIdade = 0, RepLimInfMeses = 0, LimSupIdade = 0, RepInterMeses = 0, RepSupMeses = 0;
    int RepAposAdmissao = 0, LimTempFuncao = 0, RepLimInfTempFuncaoM = 0, RepLimSupTempFuncaoM = 0;

    bool PorFaixaEtaria() const { return TConvocacao == QLatin1String("F"); }
    // The columns of a planned-exam row (a dataset positioned on it).
    static PeriodicidadeExame De(const db::DataSet& linha);
};

// The employee's age in whole years at `data`; none without a birth date (a birth after `data` is 0).
std::optional<int> IdadeEm(const QDate& nascimento, const QDate& data);

// The intervals of the three rules, in months (a signed 16-bit value, as the planning stores them). An unknown
// age takes the upper band in both age rules.
qint16 CalcVencAposAdmissao(const PeriodicidadeExame& p);
// Age bands: up to LimInfIdade, up to LimSupIdade, above it.
qint16 CalcVencFaixaEtaria(const PeriodicidadeExame& p, std::optional<int> idade);
// Time in function: LimTempFuncao is compared with the employee's age in years, as the attendance's validity
// always did.
qint16 CalcVencTempoFuncao(const PeriodicidadeExame& p, std::optional<int> idade);
// The one choice between the two age rules by TConvocacao.
qint16 MesesPorIdade(const PeriodicidadeExame& p, std::optional<int> idade);

// `base` moved by `meses` calendar months, the day kept and lowered to the last day of a shorter month
// (31 January + 1 = the last day of February). An empty base stays empty.
QDate SomaMeses(const QDate& base, int meses);

// The last valid exam (result other than "N") of an employee and exam code.
struct ExameValido {
    QDate DtaExame;
    QString TipoExVovezedezir;
    QString DeveLaudo;
};

// One planned exam of an employee in the convocation: whether it is due by `fim`, its due date, the date it
// was counted from (empty for a first exam) and the interval.
struct ItemConvocacao {
    bool Vence = false;
    bool PrimeiroExame = false;
    QDate DtaUltExame, DtaConvoca;
    qint16 Validade = 0;
};
// A row with no date to count from (no valid exam and no admission date) is due at once with an empty due
// date: it has never been done.
ItemConvocacao AvaliaConvocacao(const PeriodicidadeExame& p, const std::optional<ExameValido>& ultimo,
                                const QDate& dtaAdm, std::optional<int> idade, const QDate& fim);

// The planned rows one planned exam adds to the annual report's next year (0, 1 or 2): due by `limite`, from
// the last valid exam or the admission. `validos` is the number of valid exams (only 0, 1 or more matter).
// After a due after-admission row the age-band rule counts again only when it is itself due.
int PlanejadosRelAnual(const PeriodicidadeExame& p, const std::optional<ExameValido>& ultimo, int validos,
                       const QDate& dtaAdm, std::optional<int> idade, const QDate& limite);

// A convoked exam as the list prints it: "Não Realizado" without a last exam, else "Atrasado" once today is
// past the due date, else "Vencendo"; red when today is past the due date (an empty due date is long past).
struct StatusConvocacao {
    QString texto;
    bool vermelho = false;
};
StatusConvocacao StatusDaConvocacao(const QDate& dtaUltExame, const QDate& dtaConvoca, const QDate& hoje);

// The annual report's percentage of abnormal exams: "12,50%", "0%" when none is abnormal.
QString PercentualAnormais(int anormais, int realizados);

// The annual report looks one year and a day past the period's end (366 days, not a calendar year).
QDate LimiteRelAnual(const QDate& fim);

}  // namespace care
