/*
 * Implements the periodic-exam due-date rules. De copies a planned-exam row's periodicity columns
 * into a plain struct. The interval functions pick a number of months by age band, by time in
 * function or after admission, and MesesPorIdade picks between the two age rules. AvaliaConvocacao
 * and PlanejadosRelAnual count that interval from the last valid exam or, without one, from the
 * admission date, and compare the result with a closing date. StatusDaConvocacao and
 * PercentualAnormais turn the results into list and report text; no function keeps state between
 * calls.
 */
#include "care/regras/Convocacao.h"

#include <QLocale>

#include "common/DateHelpers.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

using common::u;

PeriodicidadeExame PeriodicidadeExame::De(const db::DataSet& linha) {
    // Reads each integer column by its Latin-1 name from the row the dataset is positioned on.
    const auto n = [&](const char* campo) { return linha.FieldByName(QString::fromLatin1(campo)).AsInteger(); };
    PeriodicidadeExame p;
    p.TConvocacao = linha.FieldByName(QStringLiteral("TConvocacao")).AsString();
    p.LimInfIdade = n("LimInfIdade");
    p.RepLimInfMeses = n("RepLimInfMeses");
    p.LimSupIdade = n("LimSupIdade");
    p.RepInterMeses = n("RepInterMeses");
    p.RepSupMeses = n("RepSupMeses");
    p.RepAposAdmissao = n("RepAposAdmissao");
    p.LimTempFuncao = n("LimTempFuncao");
    p.RepLimInfTempFuncaoM = n("RepLimInfTempFuncaoM");
    p.RepLimSupTempFuncaoM = n("RepLimSupTempFuncaoM");
    return p;
}

std::optional<int> IdadeEm(const QDate& nascimento, const QDate& data) {
    if (!nascimento.isValid() || !data.isValid())
        return std::nullopt;
    // A birth after `data` gives 0 rather than a negative age.
    if (nascimento > data)
        return 0;
    return common::CalculaIdade(nascimento, data).anos;
}

qint16 CalcVencAposAdmissao(const PeriodicidadeExame& p) { return static_cast<qint16>(p.RepAposAdmissao); }

qint16 CalcVencFaixaEtaria(const PeriodicidadeExame& p, std::optional<int> idade) {
    // The bands are checked in order, and the first bound the age does not pass wins. With
    // LimInfIdade 18 and LimSupIdade 45: age 18 takes RepLimInfMeses, 30 takes RepInterMeses, and
    // 50 or an unknown age takes RepSupMeses.
    if (idade && *idade <= p.LimInfIdade)
        return static_cast<qint16>(p.RepLimInfMeses);
    if (idade && *idade <= p.LimSupIdade)
        return static_cast<qint16>(p.RepInterMeses);
    return static_cast<qint16>(p.RepSupMeses);
}

qint16 CalcVencTempoFuncao(const PeriodicidadeExame& p, std::optional<int> idade) {
    // An age equal to the limit stays in the lower interval. With LimTempFuncao 10: age 10 takes
    // RepLimInfTempFuncaoM, while 11 or an unknown age takes RepLimSupTempFuncaoM.
    if (!idade || p.LimTempFuncao < *idade)
        return static_cast<qint16>(p.RepLimSupTempFuncaoM);
    return static_cast<qint16>(p.RepLimInfTempFuncaoM);
}

qint16 MesesPorIdade(const PeriodicidadeExame& p, std::optional<int> idade) {
    return p.PorFaixaEtaria() ? CalcVencFaixaEtaria(p, idade) : CalcVencTempoFuncao(p, idade);
}

QDate SomaMeses(const QDate& base, int meses) { return base.isValid() ? base.addMonths(meses) : QDate(); }

namespace {

// Due by `fim` from `base`; an empty base is due at once and keeps its due date empty.
void venceConvocacao(ItemConvocacao& item, const QDate& base, qint16 meses, const QDate& fim) {
    item.Validade = meses;
    item.DtaConvoca = SomaMeses(base, meses);
    // An empty base leaves DtaConvoca empty and is due at once. Otherwise, 15 March plus 12 months
    // is 15 March of the next year, which is due when `fim` is that day or later.
    item.Vence = !base.isValid() || item.DtaConvoca <= fim;
}

}  // namespace

ItemConvocacao AvaliaConvocacao(const PeriodicidadeExame& p, const std::optional<ExameValido>& ultimo,
                                const QDate& dtaAdm, std::optional<int> idade, const QDate& fim) {
    ItemConvocacao item;
    item.PrimeiroExame = !ultimo.has_value();
    const QDate base = ultimo ? ultimo->DtaExame : dtaAdm;
    // Rule choice: the time-in-function rule first. Then age bands when there is no
    // after-admission interval. Then the after-admission interval for a first exam or a last exam
    // of type "1". Age bands otherwise.
    if (!p.PorFaixaEtaria())
        venceConvocacao(item, base, CalcVencTempoFuncao(p, idade), fim);
    else if (p.RepAposAdmissao <= 0)
        venceConvocacao(item, base, CalcVencFaixaEtaria(p, idade), fim);
    else if (!ultimo || ultimo->TipoExVovezedezir == QLatin1String("1"))
        venceConvocacao(item, base, CalcVencAposAdmissao(p), fim);
    else
        venceConvocacao(item, base, CalcVencFaixaEtaria(p, idade), fim);
    // A first exam keeps DtaUltExame empty, which StatusDaConvocacao shows as "Não Realizado".
    if (ultimo)
        item.DtaUltExame = ultimo->DtaExame;
    return item;
}

namespace {

bool venceRelAnual(const QDate& base, qint16 meses, const QDate& limite) {
    return !base.isValid() || SomaMeses(base, meses) <= limite;
}

}  // namespace

int PlanejadosRelAnual(const PeriodicidadeExame& p, const std::optional<ExameValido>& ultimo, int validos,
                       const QDate& dtaAdm, std::optional<int> idade, const QDate& limite) {
    const QDate base = ultimo ? ultimo->DtaExame : dtaAdm;
    if (!p.PorFaixaEtaria())
        return venceRelAnual(base, CalcVencTempoFuncao(p, idade), limite) ? 1 : 0;
    if (p.RepAposAdmissao <= 0)
        return venceRelAnual(base, CalcVencFaixaEtaria(p, idade), limite) ? 1 : 0;
    // An exam on or after the admission (an empty admission date is before every exam), or the only one.
    if (ultimo && (validos == 1 || !dtaAdm.isValid() || ultimo->DtaExame >= dtaAdm))
        return venceRelAnual(ultimo->DtaExame, CalcVencFaixaEtaria(p, idade), limite) ? 1 : 0;
    // This point is reached without a valid exam, or with several exams the last of which predates
    // the admission. Both the after-admission row and the age-band row then count from the
    // admission. Example: after-admission 3 months and band 12 months, with the limit falling
    // between them, gives 1.
    int linhas = venceRelAnual(dtaAdm, CalcVencAposAdmissao(p), limite) ? 1 : 0;
    if (venceRelAnual(dtaAdm, CalcVencFaixaEtaria(p, idade), limite))
        ++linhas;
    return linhas;
}

StatusConvocacao StatusDaConvocacao(const QDate& dtaUltExame, const QDate& dtaConvoca, const QDate& hoje) {
    StatusConvocacao s;
    // A due date equal to today is not red; only a strictly later today or an empty due date is.
    s.vermelho = !dtaConvoca.isValid() || hoje > dtaConvoca;
    if (!dtaUltExame.isValid())
        s.texto = u("Não Realizado");
    else
        s.texto = s.vermelho ? QStringLiteral("Atrasado") : QStringLiteral("Vencendo");
    return s;
}

QString PercentualAnormais(int anormais, int realizados) {
    // A zero count on either side gives "0%" without decimals and avoids dividing by zero.
    if (anormais == 0 || realizados == 0)
        return QStringLiteral("0%");
    // Example: 1 abnormal of 8 done is 12.5, shown with the Brazilian comma as "12,50%".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(anormais * 100.0 / realizados, 'f', 2) +
           QLatin1Char('%');
}

// A 31 December end followed by a 365-day year lands on 1 January of the year after that.
QDate LimiteRelAnual(const QDate& fim) { return fim.addDays(366); }

}  // namespace care
