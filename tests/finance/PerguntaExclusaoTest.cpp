// What the billing review's delete question names of one company of a generated document: the days only its month
// bills, one span when its exams and its value cover the same days, else each apart, from a table of cases.
#include <gtest/gtest.h>

#include <QDate>

#include <optional>

#include "finance/regras/ContratoCobranca.h"
#include "finance/regras/DocumentosExcluidos.h"
#include "finance/regras/PassosCobranca.h"

namespace {

using finance::Passo;
using finance::PeriodoCobranca;

// Builds a span inside 2026 from day and month pairs, so dias(11, 2, 10, 3) runs from 11/02/2026
// to 10/03/2026, as the expected texts print it.
PeriodoCobranca dias(int d1, int m1, int d2, int m2) { return {QDate(2026, m1, d1), QDate(2026, m2, d2)}; }

TEST(PerguntaExclusao, NamesOneSpanWhenExamsAndValueAgreeElseEachApart) {
    // Three spans the cases share: marco is the month's own span, and exames and valor follow it a
    // month apart each, so a case can give the exam steps and the value step days that differ.
    const PeriodoCobranca marco = dias(11, 2, 10, 3), exames = dias(26, 3, 25, 4), valor = dias(26, 4, 25, 5);
    struct Caso {
        const char* tipoContrato;
        const char* cobrExInclui;
        const char* ppp;  // "1": PPP per employee
        // One span per step the question reads; std::nullopt stands for a step that kept no day.
        std::optional<PeriodoCobranca> ocup, comp, val, func;
        QString esperado;
        const char* porque;
    } casos[] = {
        {"2", "2", "0", marco, marco, marco, marco, "Os dias de 11/02/2026 a 10/03/2026 e o valor",
         "a month's exams and value on the same days: one span"},
        {"2", "0", "0", exames, exames, valor, valor, "Os dias de 26/04/2026 a 25/05/2026 e o valor",
         "no exam billed: the value's days alone, whatever the exam steps kept"},
        {"2", "2", "0", exames, exames, valor, valor, "Os exames de 26/03/2026 a 25/04/2026 e o valor de 26/04/2026 a "
                                                      "25/05/2026",
         "a closing day: the exams of the period closed, the value of the month's"},
        {"2", "3", "0", exames, exames, valor, valor, "Os exames de 26/03/2026 a 25/04/2026 e o valor de 26/04/2026 a "
                                                      "25/05/2026",
         "both exam kinds on the same days: named once"},
        {"2", "3", "0", dias(11, 1, 10, 3), marco, marco, marco,
         "Os exames ocupacionais de 11/01/2026 a 10/03/2026, os exames complementares de 11/02/2026 a 10/03/2026 e o "
         "valor de 11/02/2026 a 10/03/2026",
         "the exam kinds on days of their own: each apart"},
        {"1", "3", "0", dias(11, 1, 10, 3), marco, marco, marco,
         "Os exames ocupacionais de 11/01/2026 a 10/03/2026, os exames complementares de 11/02/2026 a 10/03/2026 e o "
         "valor",
         "a contract by exam bills no value: the document's value is the month's"},
        {"1", "2", "0", exames, exames, valor, valor, "Os dias de 26/03/2026 a 25/04/2026 e o valor",
         "a contract by exam with one exam kind: its days"},
        {"1", "0", "1", std::nullopt, std::nullopt, valor, dias(1, 5, 25, 5), "Os dias de 01/05/2026 a 25/05/2026 e o valor",
         "a contract by exam with the PPP per employee: its employee count's days"},
        {"2", "2", "0", std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString(),
         "no day billed: nothing named (the value alone)"},
        {"2", "2", "0", dias(11, 3, 10, 3), dias(11, 3, 10, 3), std::nullopt, std::nullopt, QString(),
         "steps with no day left name none"},
    };
    for (const Caso& k : casos) {
        finance::ContratoCobranca c;
        c.TipoContrato = k.tipoContrato;
        c.CobrExInclui = k.cobrExInclui;
        // The PPRA fields are the same in every case, so only the contract kind, the exam
        // inclusion and the PPP pair vary.
        c.PPRA = "1";
        c.CobrPPRA = "0";
        // PPP and CobrPPP are set opposite: for ppp "1" the contract gets PPP "0" and CobrPPP "1",
        // otherwise PPP "1" and CobrPPP "0".
        c.PPP = k.ppp[0] == '1' ? "0" : "1";
        c.CobrPPP = k.ppp;
        finance::DiasPorPasso d;
        // The period step is always the exames span, whatever the row gives the other steps, so a
        // row expecting "Os dias de 26/03/2026" can get it from this step.
        d[Passo::Periodo] = exames;
        d[Passo::ExOcup] = k.ocup;
        d[Passo::ExComp] = k.comp;
        d[Passo::Valor] = k.val;
        d[Passo::Funcionarios] = k.func;
        // The text must match exactly, including an empty QString when nothing is named; the
        // case's reason is printed on a mismatch.
        EXPECT_EQ(finance::DiasDaPergunta(c, d), k.esperado) << k.porque;
    }
}

}  // namespace
