#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace reports {

// An empty date in the PPP's comparisons counts as day zero (30/12/1899), so an employee without an
// admission date or a company without the PPP's due date keeps every engineer, doctor and exam instead of
// losing them all to a null.
QDate DiaZeroPPP();
QDate DataOuZeroPPP(const QDate& data);

// The work-accident reports two per line: by emission date, those without one after the dated ones.
struct CatPPP {
    QDate emissao;
    QString numero;
};
struct LinhaCatPPP {
    QDate dta1;
    QString numero1;
    QDate dta2;
    QString numero2;
    bool operator==(const LinhaCatPPP&) const = default;
};
std::vector<LinhaCatPPP> LinhasCATPPP(std::vector<CatPPP> cats);

// The PPP's first start: the admission when the company starts its PPPs there ("0"), else the due date when
// it is on or after the admission, else the start of the employee's first occupation line.
QDate InicioPPP(const QString& dtaInicioPPP, const QDate& dtaObrigPPP, const QDate& dtaAdm, const QDate& primeiraOcupacao);

// The end of an engineer's or doctor's period ("a " and the date, or "a " alone).
QString FimResponsavelPPP(const QDate& dtaFinal, const QString& status, const QDate& dtaDem, const QDate& fimManual);
// The same end as stored: the responsibility's end or the dismissal; invalid while it runs on.
QDate FimGravadoResponsavelPPP(const QDate& dtaFinal, const QString& status, const QDate& dtaDem);

// Whether a line that ends on `fim` (invalid: still running) had ended before `data`: an occupation, activity
// or responsibility over before the PPP starts is not printed, nor a period that would end before it starts.
bool TerminouAntesPPP(const QDate& fim, const QDate& data);

// Printed codes.
QString CBOPPP(const QString& cbo);                  // "7155-10"
QString TipoExamePPP(const QString& tipo);           // "1".."5": A D M P R; another (a "6") empty
QString TipoRiscoPPP(const QString& tipo);           // 1..6: F Q B E M O
QString SexoPPP(const QString& sexo);                // 0 M, 1 F
QString DeficienciaPPP(const QString& deficiencia);  // 0 NA, 1 BR, 2 PDH
QString EficazPPP(const QString& eficaz);            // 0 S, 1 N
QString RevezamentoPPP(const QString& x, const QString& y, const QString& tipo);
QString EngenheiroPPP(const QString& tipo, const QString& rcc);  // "CREA: ..." / "SSST MTB: ..."
// An intensity: the unit alone for a qualitative limit, else "I1 unit" or "I1 à I2 unit".
QString IntensidadePPP(const QString& tipoLimite, double i1, double i2, const QString& unidade);
QString NumeroPPP(double valor);  // no trailing zeros, decimal comma

// The result boxes of an exam line.
struct ResultadoPPP {
    QString normal = QStringLiteral("(  ) Normal"), alterado = QStringLiteral("(  ) Alterado"),
            estavel = QStringLiteral("(  ) Estável"), agravamento = QStringLiteral("(  ) Agravamento"),
            vovezedezir = QStringLiteral("(  ) Vovezedezir"), naoVovezedezir = QStringLiteral("(  ) Não Vovezedezir");
};
ResultadoPPP ResultadoExamePPP(const QString& resultado, const QString& agravamento, const QString& vovezedezir);

}  // namespace reports
