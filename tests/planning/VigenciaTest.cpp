/*
 * Checks two things: MostraVigencia, which turns a company's survey, document and validity dates
 * into a caption, a red flag, an expired flag, a type and a start and end date, and the fixed
 * month table the caption uses. The PPRA and PCMSO helpers fill only one program's dates and its
 * planejOcup mark. Each table row is passed to MostraVigencia with its own "today", and every
 * output field is compared.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QString>

#include <stdexcept>

#include "common/MesAbreviado.h"
#include "planning/regras/Vigencia.h"

using planning::DatasVigencia;
using planning::MostraVigencia;

namespace {

// Arguments come in day, month, year order, as the cases write dates, and are reordered for
// QDate's year, month, day constructor.
QDate D(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

// Fills only the PPRA dates and the "0" mark; an empty QDate means that date is absent.
DatasVigencia PPRA(const QDate& vis, const QDate& ppra, const QDate& val) {
    DatasVigencia d;
    d.planejOcup = QStringLiteral("0");
    d.dtaVisPPRA = vis;
    d.dtaPPRA = ppra;
    d.dtaValPPRA = val;
    return d;
}

// Same as PPRA but with the "2" mark and the PCMSO dates, so any PPRA dates stay empty.
DatasVigencia PCMSO(const QDate& vis, const QDate& pcmso, const QDate& val) {
    DatasVigencia d;
    d.planejOcup = QStringLiteral("2");
    d.dtaVisPCMSO = vis;
    d.dtaPCMSO = pcmso;
    d.dtaValPCMSO = val;
    return d;
}

// One row of the table: the input, the day it is judged on, and the expected caption, flags, type
// and range; empty dates where no range is expected.
struct Caso {
    const char* nome;
    DatasVigencia dados;
    QDate hoje;
    const char* legenda;
    bool vermelha;
    bool vencida;
    int tipo;
    QDate inicio;
    QDate fim;
};

}  // namespace

TEST(MesAbreviado, TabelaFixaSemPonto) {
    const char* esperados[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(common::MesAbreviado(m), QString::fromLatin1(esperados[m - 1]));
    // Months outside 1 to 12 throw instead of returning text, on both sides of the range.
    EXPECT_THROW(common::MesAbreviado(0), std::out_of_range);
    EXPECT_THROW(common::MesAbreviado(13), std::out_of_range);
}

TEST(Vigencia, CasosDaLegenda) {
    DatasVigencia semContrato = PPRA({}, D(10, 2, 2006), D(10, 2, 2007));
    semContrato.statusCliente = QStringLiteral("2");
    DatasVigencia removidaPPRA = PPRA(D(1, 1, 2006), D(10, 2, 2006), {});
    // Marks "1" and "3" give the "s/ Data" caption and type 0 even though the survey and document
    // dates are set.
    removidaPPRA.planejOcup = QStringLiteral("1");
    DatasVigencia removidaPCMSO = PCMSO(D(1, 1, 2006), D(10, 2, 2006), {});
    removidaPCMSO.planejOcup = QStringLiteral("3");
    const QDate hoje = D(1, 6, 2006);

    // Without a validity date, the end is one year after the document date (or after the survey
    // date if there is none). For example, 29/02/2008 ends on 28/02/2009; that day is still valid,
    // and 01/03/2009 is expired and red.
    const Caso casos[] = {
        {"sem contrato: vermelho e nunca vencido", semContrato, D(1, 1, 2030), "Sem Contrato", true, false, 0, {}, {}},
        {"datas do PPRA removidas", removidaPPRA, hoje, "ATENÇÂO s/ Data", true, false, 0, {}, {}},
        {"datas do PCMSO removidas", removidaPCMSO, hoje, "ATENÇÂO s/ Data", true, false, 0, {}, {}},
        {"PPRA sem datas", PPRA({}, {}, D(1, 1, 2007)), hoje, "ATENÇÂO s/ Data", true, false, 0, {}, {}},
        {"data do PPRA sem validade: um ano", PPRA(D(5, 1, 2006), D(10, 2, 2006), {}), hoje, "fev 2006 / fev 2007",
         false, false, 0, D(10, 2, 2006), D(10, 2, 2007)},
        {"só o levantamento: um ano a partir dele", PPRA(D(5, 1, 2006), {}, {}), hoje, "jan 2006 / jan 2007", false,
         false, 0, D(5, 1, 2006), D(5, 1, 2007)},
        {"validade em outro mês", PPRA({}, D(10, 2, 2006), D(31, 3, 2007)), hoje, "fev 2006 / mar 2007", false, false,
         0, D(10, 2, 2006), D(31, 3, 2007)},
        {"29/02 termina em 28/02", PPRA({}, D(29, 2, 2008), {}), D(28, 2, 2009), "fev 2008 / fev 2009", false, false,
         0, D(29, 2, 2008), D(28, 2, 2009)},
        {"29/02: vencido em 01/03", PPRA({}, D(29, 2, 2008), {}), D(1, 3, 2009), "fev 2008 / fev 2009", true, true, 0,
         D(29, 2, 2008), D(28, 2, 2009)},
        {"no último dia ainda vale", PPRA({}, D(10, 2, 2006), {}), D(10, 2, 2007), "fev 2006 / fev 2007", false, false,
         0, D(10, 2, 2006), D(10, 2, 2007)},
        {"vencido no dia seguinte", PPRA({}, D(10, 2, 2006), {}), D(11, 2, 2007), "fev 2006 / fev 2007", true, true, 0,
         D(10, 2, 2006), D(10, 2, 2007)},
        {"PCMSO: marca 2 e datas do PCMSO", PCMSO(D(3, 11, 2005), D(15, 12, 2005), {}), hoje, "dez 2005 / dez 2006",
         false, false, 2, D(15, 12, 2005), D(15, 12, 2006)},
        {"PCMSO só com levantamento, vencido", PCMSO(D(3, 11, 2005), {}, D(3, 5, 2006)), hoje, "nov 2005 / mai 2006",
         true, true, 2, D(3, 11, 2005), D(3, 5, 2006)},
        {"PCMSO planejado ignora as datas do PPRA", [] {
             // Only a PPRA date is set on PCMSO data, so the caption must still report missing
             // dates.
             DatasVigencia d = PCMSO({}, {}, {});
             d.dtaPPRA = D(1, 1, 2006);
             return d;
         }(), hoje, "ATENÇÂO s/ Data", true, false, 2, {}, {}},
    };
    for (const Caso& c : casos) {
        const planning::Vigencia v = MostraVigencia(c.dados, c.hoje);
        // Each check carries the case name, so a failure points to its row.
        EXPECT_EQ(v.legenda, QString::fromUtf8(c.legenda)) << c.nome;
        EXPECT_EQ(v.vermelha, c.vermelha) << c.nome;
        EXPECT_EQ(v.vencida, c.vencida) << c.nome;
        EXPECT_EQ(v.tipo, c.tipo) << c.nome;
        EXPECT_EQ(v.inicio, c.inicio) << c.nome;
        EXPECT_EQ(v.fim, c.fim) << c.nome;
    }
}

// The caption's month names come from the program's table, whatever the machine's locale.
TEST(Vigencia, LegendaIgualEmOutroLocale) {
    // The previous default locale is restored before the check, so a failure here cannot leave
    // later tests running in English.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const planning::Vigencia v = MostraVigencia(PPRA({}, D(10, 2, 2006), {}), D(1, 3, 2006));
    QLocale::setDefault(antes);
    EXPECT_EQ(v.legenda, QStringLiteral("fev 2006 / fev 2007"));
}
