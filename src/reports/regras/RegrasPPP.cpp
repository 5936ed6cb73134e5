/*
 * Turns the PPP report's stored codes, dates and numbers into the printed text and into the dates
 * the report filters by. The date rules share DataOuZeroPPP, which makes an invalid date
 * 30/12/1899 so that a comparison against a missing admission or due date still orders. Each code
 * table goes through one private lookup that prints any unlisted code as an empty string. None of
 * the functions keeps state, so the caller may apply them in any order.
 */
#include "reports/regras/RegrasPPP.h"

#include <algorithm>

namespace reports {

QDate DiaZeroPPP() { return QDate(1899, 12, 30); }
QDate DataOuZeroPPP(const QDate& data) { return data.isValid() ? data : DiaZeroPPP(); }

std::vector<LinhaCatPPP> LinhasCATPPP(std::vector<CatPPP> cats) {
    // Dated reports come first, in ascending order, and undated ones come after; stable_sort keeps
    // the input order among equal dates and among undated reports.
    std::stable_sort(cats.begin(), cats.end(), [](const CatPPP& a, const CatPPP& b) {
        if (a.emissao.isValid() != b.emissao.isValid())
            return a.emissao.isValid();
        return a.emissao < b.emissao;
    });
    std::vector<LinhaCatPPP> linhas;
    // Consecutive sorted reports are paired: five reports give (1,2), (3,4), (5, empty), and an
    // odd last report leaves dta2 invalid and numero2 empty. Empty input gives no lines.
    for (size_t i = 0; i < cats.size(); i += 2) {
        LinhaCatPPP l{cats[i].emissao, cats[i].numero, {}, {}};
        if (i + 1 < cats.size()) {
            l.dta2 = cats[i + 1].emissao;
            l.numero2 = cats[i + 1].numero;
        }
        linhas.push_back(l);
    }
    return linhas;
}

QDate InicioPPP(const QString& dtaInicioPPP, const QDate& dtaObrigPPP, const QDate& dtaAdm, const QDate& primeiraOcupacao) {
    if (dtaInicioPPP == QLatin1String("0"))
        return dtaAdm;
    // A missing due date counts as day zero, so it is chosen only when the admission is also
    // missing. Due 01/01/2004 with admission 10/03/2001 returns the due date; with admission
    // 10/03/2005 it returns the first occupation.
    if (DataOuZeroPPP(dtaObrigPPP) >= DataOuZeroPPP(dtaAdm))
        return dtaObrigPPP;
    return primeiraOcupacao;
}

QDate FimGravadoResponsavelPPP(const QDate& dtaFinal, const QString& status, const QDate& dtaDem) {
    // With no recorded end, status "1" takes the dismissal date (invalid if there is none); any
    // other status returns an invalid date, meaning still running.
    if (!dtaFinal.isValid())
        return status == QLatin1String("1") ? dtaDem : QDate();
    // Any status but "0" caps the end at the earlier date: end 31/12/2010 with dismissal
    // 15/06/2010 gives 15/06/2010.
    if (status != QLatin1String("0") && dtaDem.isValid())
        return std::min(dtaFinal, dtaDem);
    return dtaFinal;
}

// An invalid end never counts as ended before; an invalid `data` becomes day zero, which no valid
// end precedes.
bool TerminouAntesPPP(const QDate& fim, const QDate& data) { return fim.isValid() && fim < DataOuZeroPPP(data); }

QString FimResponsavelPPP(const QDate& dtaFinal, const QString& status, const QDate& dtaDem, const QDate& fimManual) {
    const auto a = [](const QDate& d) {
        return QStringLiteral("a ") + (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    };
    // Same branches as FimGravadoResponsavelPPP, except that an open period with a status other
    // than "1" prints fimManual.
    if (!dtaFinal.isValid())
        return status == QLatin1String("1") ? a(dtaDem) : a(fimManual);
    if (status != QLatin1String("0") && dtaDem.isValid())
        return a(std::min(dtaFinal, dtaDem));
    return a(dtaFinal);
}

// "715510" becomes "7155-10"; shorter input gives shorter parts ("7155" becomes "7155-").
QString CBOPPP(const QString& cbo) { return cbo.isEmpty() ? QString() : cbo.left(4) + QLatin1Char('-') + cbo.mid(4, 2); }

namespace {
// Linear search in which the first matching pair wins.
QString codigoPPP(const QString& codigo, std::initializer_list<std::pair<const char*, const char*>> tabela) {
    for (const auto& [c, t] : tabela)
        if (codigo == QLatin1String(c))
            return QString::fromUtf8(t);
    return {};
}
}  // namespace

QString TipoExamePPP(const QString& tipo) {
    return codigoPPP(tipo, {{"1", "A"}, {"2", "D"}, {"3", "M"}, {"4", "P"}, {"5", "R"}});
}
QString TipoRiscoPPP(const QString& tipo) {
    return codigoPPP(tipo, {{"1", "F"}, {"2", "Q"}, {"3", "B"}, {"4", "E"}, {"5", "M"}, {"6", "O"}});
}
QString SexoPPP(const QString& sexo) { return codigoPPP(sexo, {{"0", "M"}, {"1", "F"}}); }
QString DeficienciaPPP(const QString& d) { return codigoPPP(d, {{"0", "NA"}, {"1", "BR"}, {"2", "PDH"}}); }
QString EficazPPP(const QString& e) { return codigoPPP(e, {{"0", "S"}, {"1", "N"}}); }

QString RevezamentoPPP(const QString& x, const QString& y, const QString& tipo) {
    if (x.isEmpty() || y.isEmpty())
        return QStringLiteral("NA");
    // The unit word is appended directly, so an unknown `tipo` prints "12 X 36" with no unit.
    return x + QStringLiteral(" X ") + y + codigoPPP(tipo, {{"0", " Horas"}, {"1", " Dias"}, {"2", " Meses"}});
}

QString EngenheiroPPP(const QString& tipo, const QString& rcc) {
    if (tipo == QLatin1String("0"))
        return QStringLiteral("CREA: ") + rcc;
    if (tipo == QLatin1String("1"))
        return QStringLiteral("SSST MTB: ") + rcc;
    return {};
}

QString NumeroPPP(double valor) {
    // 85.5 becomes "85.5000", then "85.5", then "85,5"; 90 becomes "90.0000", then "90.", then
    // "90".
    QString t = QString::number(valor, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString IntensidadePPP(const QString& tipoLimite, double i1, double i2, const QString& unidade) {
    if (tipoLimite != QLatin1String("0"))
        return unidade;
    // An equal or lower second value prints only the first.
    if (i1 >= i2)
        return NumeroPPP(i1) + QLatin1Char(' ') + unidade;
    return NumeroPPP(i1) + QString::fromUtf8(" à ") + NumeroPPP(i2) + QLatin1Char(' ') + unidade;
}

ResultadoPPP ResultadoExamePPP(const QString& resultado, const QString& agravamento, const QString& vovezedezir) {
    // Every box starts unchecked from the struct defaults; only "O" or "A" marks anything, and "A"
    // marks exactly one box of each following pair.
    ResultadoPPP r;
    if (resultado == QLatin1String("O")) {
        r.normal = QStringLiteral("( X ) Normal");
    } else if (resultado == QLatin1String("A")) {
        r.alterado = QStringLiteral("( X ) Alterado");
        if (agravamento != QLatin1String("0"))
            r.agravamento = QStringLiteral("( X ) Agravamento");
        else
            r.estavel = QString::fromUtf8("( X ) Estável");
        if (vovezedezir != QLatin1String("0"))
            r.naoVovezedezir = QString::fromUtf8("( X ) Não Vovezedezir");
        else
            r.vovezedezir = QStringLiteral("( X ) Vovezedezir");
    }
    return r;
}

}  // namespace reports
