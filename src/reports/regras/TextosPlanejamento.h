#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The texts the planning documents (the PPRA's annexes and the PCMSO's annex) print from the planning rows:
// plain functions, so each is tested from a table of cases without a report.
namespace reports {

// A stored float as the documents print it: no trailing zeros, decimal comma ("85", "0,5", "1,25").
QString NumeroSemZeros(double valor);

// Exposure type `tipo` ("0" to "9"): its name ("Baixa / Permanente") and its code ("BP"); empty for any other.
QString NomeTipoExposicao(const QString& tipo);
QString CodigoTipoExposicao(const QString& tipo);

// The agent's exposure line of the risk annex: with a stored time ("0800") the time as "08:00" followed by
// " hh:mm - " and the type's code, or by " hh:mm" alone when the type is "0", empty or not a known code;
// without a time, the type's name. `comTempo` tells which caption goes before it.
struct Exposicao {
    bool comTempo = false;
    QString texto;
};
Exposicao TextoExposicao(const QString& tempo, const QString& tipo);

// A stored "hhmm" as "hh:mm"; empty stays empty.
QString TempoComMascara(const QString& tempo);

// Risk grade "1".."4": "Baixo", "Médio", "Alto", "Iminente"; anything else "NA".
QString NomeGrauRisco(const QString& grau);

// The measured intensity against the unit: one value when the first is not below the second, else a range
// ("85 à 90 dB(A)"); qualitative agents (a limit type other than "0") print "NA".
QString TextoIntensidade(const QString& tipoLimite, const QVariant& intensidade1, const QVariant& intensidade2,
                         const QString& unidade);
QString TextoLimite(const QString& tipoLimite, const QVariant& limite);

// Which column of the per-sector data a physical agent's unit feeds: 1 noise ("DB(A)"), 2 lighting ("LUX"),
// 3 temperature ("IBUTG"), 0 none. The unit is trimmed and upper-cased first.
int ColunaDadosObtidos(const QString& tipoRisco, const QString& unidade);

// The PCMSO annex's periodicity word of a month count ("anual" for 12). Counts outside the table print as
// months ("18 meses", "1 mês"); 0 or none, no word.
QString PeriodicidadeExame(const QVariant& meses);

// An exam's name as the PCMSO annex prints it: lower case with the laboratory acronyms in capitals, then
// the first letter in capitals ("RX de torax").
QString NomeExamePCMSO(const QString& descricao);

// The age text of a periodic exam: the single word when the three bands repeat alike, else the three bands.
struct FaixasIdade {
    QVariant limInf, limInter, limSup;
    QVariant repInf, repInter, repSup;
};
QString TextoIdadePCMSO(const FaixasIdade& f);

// The lines a periodic exam adds to the periodic column, and how many lines beyond one it takes.
struct LinhasPeriodico {
    QStringList linhas;
    int extras = 0;
};
LinhasPeriodico LinhasExamePeriodico(const QString& nome, const QString& textoIdade, int repAposAdmissao);

// The validity an earlier exam keeps at dismissal: the exam's own (`ValidExD` "2": number and kind "0" days,
// "1" months, "2" years) or the company grade's parameter (`ValidExD` "1", when one was found: kind "D", "M",
// anything else years). Empty when neither applies.
QString ValidadeDemissional(const QString& validExD, const QVariant& validadeExD, const QString& tipoValidadeExD,
                            bool temParametro, const QString& tipoParametro, const QVariant& validadeParametro);

// The risk-type prefix of an agent in the PCMSO annex ("(F) " for a physical risk).
QString PrefixoTipoRisco(const QString& tipoRisco);
// First letter upper-case, the rest lower-case.
QString PrimeiraMaiuscula(const QString& texto);

}  // namespace reports
