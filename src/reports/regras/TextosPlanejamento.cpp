#include "reports/regras/TextosPlanejamento.h"

#include <array>
#include <utility>

namespace reports {

namespace {

// Accented literals pass through here so they are decoded as UTF-8.
QString uPlan(const char* texto) { return QString::fromUtf8(texto); }

// A stored small integer as text; a null prints nothing.
QString inteiroPlan(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toInt()); }

int codigoTipoExposicaoPlan(const QString& tipo) {
    // Only one ASCII digit is accepted; "10", "" and " 1" give -1, so a valid result always
    // indexes inside the ten-entry tables.
    if (tipo.size() != 1 || tipo.at(0) < QLatin1Char('0') || tipo.at(0) > QLatin1Char('9'))
        return -1;
    return tipo.at(0).digitValue();
}

}  // namespace

QString NumeroSemZeros(double valor) {
    QString texto = QString::number(valor, 'f', 6);
    // Stripping stops once the point is gone, so zeros in the integer part stay: 100 gives
    // "100.000000", then "100.", then "100"; 0.5 gives "0,5".
    while (texto.contains(QLatin1Char('.')) && (texto.endsWith(QLatin1Char('0')) || texto.endsWith(QLatin1Char('.'))))
        texto.chop(1);
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and would otherwise print as
    // "-0".
    if (texto == QLatin1String("-0"))
        texto = QStringLiteral("0");
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NomeTipoExposicao(const QString& tipo) {
    static const std::array<const char*, 10> nomes{"Não Aplicável",      "Baixa / Permanente", "Baixa / Intermitente",
                                                    "Baixa / Eventual",   "Média / Permanente", "Média / Intermitente",
                                                    "Média / Eventual",   "Alta / Permanente",  "Alta / Intermitente",
                                                    "Alta / Eventual"};
    const int i = codigoTipoExposicaoPlan(tipo);
    return i < 0 ? QString() : uPlan(nomes[std::size_t(i)]);
}

QString CodigoTipoExposicao(const QString& tipo) {
    static const std::array<const char*, 10> codigos{"NA", "BP", "BI", "BE", "MP", "MI", "ME", "AP", "AI", "AE"};
    const int i = codigoTipoExposicaoPlan(tipo);
    return i < 0 ? QString() : QString::fromLatin1(codigos[std::size_t(i)]);
}

QString TempoComMascara(const QString& tempo) {
    const QString t = tempo.trimmed();
    if (t.isEmpty())
        return {};
    // The text is padded or cut to four characters: "0800" gives "08:00", and "800" gives "80:0 ".
    const QString quatro = t.leftJustified(4, QLatin1Char(' '), true);
    return quatro.left(2) + QLatin1Char(':') + quatro.mid(2, 2);
}

Exposicao TextoExposicao(const QString& tempo, const QString& tipo) {
    Exposicao e;
    if (!tempo.trimmed().isEmpty()) {
        e.comTempo = true;
        // A type that names no code (none, "0" or an unknown value) leaves the time alone.
        const int i = codigoTipoExposicaoPlan(tipo);
        // "0" (-1 for unknown types) drops the code: time "0800" with type "1" gives "08:00 hh:mm
        // - BP".
        e.texto = TempoComMascara(tempo) + (i >= 1 ? QStringLiteral(" hh:mm - ") + CodigoTipoExposicao(tipo)
                                                   : QStringLiteral(" hh:mm"));
    } else {
        // Without a time, type "0" prints "Não Aplicável" and an unknown type prints nothing.
        e.texto = NomeTipoExposicao(tipo);
    }
    return e;
}

QString NomeGrauRisco(const QString& grau) {
    if (grau == QLatin1String("1"))
        return QStringLiteral("Baixo");
    if (grau == QLatin1String("2"))
        return uPlan("Médio");
    if (grau == QLatin1String("3"))
        return QStringLiteral("Alto");
    if (grau == QLatin1String("4"))
        return QStringLiteral("Iminente");
    return QStringLiteral("NA");
}

QString TextoIntensidade(const QString& tipoLimite, const QVariant& intensidade1, const QVariant& intensidade2,
                         const QString& unidade) {
    // Unlike IntensidadePPP, a qualitative limit prints "NA" instead of the unit.
    if (tipoLimite != QLatin1String("0"))
        return QStringLiteral("NA");
    // A null intensity reads as 0, so a missing second value with a non-negative first value
    // prints a single value.
    const double i1 = intensidade1.toDouble();
    const double i2 = intensidade2.toDouble();
    if (i1 >= i2)
        return NumeroSemZeros(i1) + QLatin1Char(' ') + unidade;
    return NumeroSemZeros(i1) + uPlan(" à ") + NumeroSemZeros(i2) + QLatin1Char(' ') + unidade;
}

QString TextoLimite(const QString& tipoLimite, const QVariant& limite) {
    if (tipoLimite != QLatin1String("0"))
        return QStringLiteral("NA");
    // A null limit prints empty, but 0 prints "0".
    return limite.isNull() ? QString() : NumeroSemZeros(limite.toDouble());
}

int ColunaDadosObtidos(const QString& tipoRisco, const QString& unidade) {
    // Only risk type "1" feeds a column.
    if (tipoRisco != QLatin1String("1"))
        return 0;
    const QString u = unidade.trimmed().toUpper();
    if (u == QLatin1String("DB(A)"))
        return 1;
    if (u == QLatin1String("LUX"))
        return 2;
    if (u == QLatin1String("IBUTG"))
        return 3;
    return 0;
}

QString PeriodicidadeExame(const QVariant& meses) {
    if (meses.isNull())
        return {};
    static const std::array<std::pair<int, const char*>, 10> palavras{{{2, "bimestral"},
                                                                       {3, "trimestral"},
                                                                       {4, "quadrimestral"},
                                                                       {6, "semestral"},
                                                                       {12, "anual"},
                                                                       {24, "bienal"},
                                                                       {36, "trienal"},
                                                                       {48, "quadrienal"},
                                                                       {60, "quinquenal"},
                                                                       {120, "decenal"}}};
    const int n = meses.toInt();
    // The table is checked first; other positive counts fall back to months: 18 gives "18 meses",
    // 1 gives "1 mês", and 0 or a negative count gives nothing.
    for (const auto& [m, palavra] : palavras)
        if (m == n)
            return QString::fromLatin1(palavra);
    if (n <= 0)
        return {};
    return n == 1 ? uPlan("1 mês") : QString::number(n) + QStringLiteral(" meses");
}

QString NomeExamePCMSO(const QString& descricao) {
    QString nome = descricao.toLower();
    // Each listed acronym is capitalised wherever it occurs in the lower-cased text, including
    // inside longer words.
    for (const char* sigla : {"hiv", "rx", "ige", "ppf", "t4l", "tsh", "vdrl", "abo"})
        nome.replace(QString::fromLatin1(sigla), QString::fromLatin1(sigla).toUpper(), Qt::CaseSensitive);
    // Runs after the acronyms, so "rx de torax" ends as "RX de torax".
    if (!nome.isEmpty())
        nome[0] = nome.at(0).toUpper();
    return nome;
}

QString TextoIdadePCMSO(const FaixasIdade& f) {
    // The repeats are compared as integers, so nulls equal 0; three nulls print the empty word of
    // a null.
    if (f.repInf.toInt() == f.repInter.toInt() && f.repInter.toInt() == f.repSup.toInt())
        return PeriodicidadeExame(f.repInf);
    // Limits 18, 18, 45 with repeats 24, 12, 6 give "18 anos:bienal de 18 a 45 :anual acima de: 45
    // :semestral".
    return inteiroPlan(f.limInf) + QStringLiteral(" anos:") + PeriodicidadeExame(f.repInf) + QStringLiteral(" de ") +
           inteiroPlan(f.limInter) + QStringLiteral(" a ") + inteiroPlan(f.limSup) + QStringLiteral(" :") +
           PeriodicidadeExame(f.repInter) + QStringLiteral(" acima de: ") + inteiroPlan(f.limSup) +
           QStringLiteral(" :") + PeriodicidadeExame(f.repSup);
}

LinhasPeriodico LinhasExamePeriodico(const QString& nome, const QString& textoIdade, int repAposAdmissao) {
    // The column holds about 67 characters a line; an age text under 14 fits after the admission text.
    constexpr int kLinhaPeriodico = 67;
    constexpr int kIdadeCurta = 14;
    const QString admissao =
        repAposAdmissao > 0 ? QString::number(repAposAdmissao) + uPlan(" meses após a admissão e após: ") : QString();
    LinhasPeriodico r;
    // The length test leaves out the ": " separator that the single line adds.
    if ((nome + textoIdade + admissao).size() < kLinhaPeriodico) {
        r.linhas << nome + QStringLiteral(": ") + admissao + textoIdade;
        return r;
    }
    // Any split takes at least one extra line.
    ++r.extras;
    // When the name and the admission text overflow together, the name stands alone. A short age
    // text follows the admission text; a long one takes a third line and a second extra.
    if (!admissao.isEmpty() && (nome + admissao).size() >= kLinhaPeriodico) {
        r.linhas << nome;
        if (textoIdade.size() < kIdadeCurta) {
            r.linhas << admissao + textoIdade;
        } else {
            ++r.extras;
            r.linhas << admissao << textoIdade;
        }
    } else if (textoIdade.size() < kIdadeCurta) {
        r.linhas << nome << admissao + textoIdade;
    } else {
        r.linhas << nome + QStringLiteral(": ") + admissao << textoIdade;
    }
    return r;
}

QString ValidadeDemissional(const QString& validExD, const QVariant& validadeExD, const QString& tipoValidadeExD,
                            bool temParametro, const QString& tipoParametro, const QVariant& validadeParametro) {
    const auto plural = [](int n, const char* um, const char* varios) {
        return n > 1 ? uPlan(varios) : uPlan(um);
    };
    // Any kind other than "0", "1" or "2" prints nothing. Only a count above 1 is plural, so both
    // 0 and 1 give " Mês".
    if (validExD == QLatin1String("2")) {
        const int n = validadeExD.toInt();
        const QString numero = inteiroPlan(validadeExD);
        if (tipoValidadeExD == QLatin1String("0"))
            return numero + QStringLiteral(" Dias");
        if (tipoValidadeExD == QLatin1String("1"))
            return numero + plural(n, " Mês", " Mêses");
        if (tipoValidadeExD == QLatin1String("2"))
            return numero + plural(n, " Ano", " Anos");
        return {};
    }
    // Unlike the exam's own kinds, any parameter kind other than "D" or "M" prints years.
    if (validExD == QLatin1String("1") && temParametro) {
        const int n = validadeParametro.toInt();
        const QString numero = inteiroPlan(validadeParametro);
        if (tipoParametro == QLatin1String("D"))
            return numero + QStringLiteral(" Dias");
        if (tipoParametro == QLatin1String("M"))
            return numero + plural(n, " Mês", " Mêses");
        return numero + plural(n, " Ano", " Anos");
    }
    return {};
}

QString PrefixoTipoRisco(const QString& tipoRisco) {
    // Codes "1" to "5" only; anything else gets no prefix.
    if (tipoRisco == QLatin1String("1"))
        return QStringLiteral("(F) ");
    if (tipoRisco == QLatin1String("2"))
        return QStringLiteral("(Q) ");
    if (tipoRisco == QLatin1String("3"))
        return QStringLiteral("(B) ");
    if (tipoRisco == QLatin1String("4"))
        return QStringLiteral("(E) ");
    if (tipoRisco == QLatin1String("5"))
        return QStringLiteral("(A) ");
    return {};
}

QString PrimeiraMaiuscula(const QString& texto) {
    // Everything is lower-cased, acronyms included, unlike NomeExamePCMSO.
    QString t = texto.toLower();
    if (!t.isEmpty())
        t[0] = t.at(0).toUpper();
    return t;
}

}  // namespace reports
