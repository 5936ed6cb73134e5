/*
 * Explains how the employees exposed to an agent changed between two reads of the same list.
 * ExpostosDaLista turns the open query into (employee, start) periods. MudancasExpostos takes the
 * periods missing from each side and explains each one with a fresh read: why a period left, or
 * since when it entered. It then sorts them by employee and start and names each employee.
 * RecusaExpostosAlterados joins the resulting texts into one refusal.
 */
#include "planning/regras/ExpostosAgente.h"

#include <algorithm>

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/regras/ExclusaoPlanejamento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"

namespace planning {

namespace {

using common::u;

bool antesNaLista(const PeriodoExposicao& a, const PeriodoExposicao& b) {
    // Orders by employee number, then by start date.
    return a.CodFunc != b.CodFunc ? a.CodFunc < b.CodFunc : a.Inicio < b.Inicio;
}

bool mesmoPeriodo(const PeriodoExposicao& a, const PeriodoExposicao& b) {
    return a.CodFunc == b.CodFunc && a.Inicio == b.Inicio;
}

QString diaExposto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : u("sem data"); }

// The periods of `de` that `em` does not hold.
QList<PeriodoExposicao> periodosQueFaltam(const QList<PeriodoExposicao>& de, QList<PeriodoExposicao> em) {
    QList<PeriodoExposicao> r;
    for (const PeriodoExposicao& p : de) {
        const auto achado = std::find_if(em.begin(), em.end(), [&p](const PeriodoExposicao& q) { return mesmoPeriodo(p, q); });
        if (achado == em.end())
            r << p;
        else
            em.erase(achado);
    }
    std::sort(r.begin(), r.end(), antesNaLista);
    return r;
}

// A stay of the list gone from it: deleted, ended, or no longer counted for the PPP.
QString estadaQueSaiu(db::Database& banco, const ChavePlanejamento& c, const PeriodoExposicao& p) {
    // Only the first row of the ordered result is examined.
    const db::ResultSet r = banco.select(
        QStringLiteral("SELECT DtaFinal, PPP FROM FUNCPOS WHERE CodCli = ? AND CodFunc = ? AND CodPostoSub = ? AND "
                       "CodSetorSub = ? AND CodFuncaoSub = ? AND DtaInicioSub = ? ORDER BY DtaFinal DESC"),
        {c.CodCli, p.CodFunc, c.CodPosto, c.CodSetor, c.CodFuncao, p.Inicio});
    if (r.rows.isEmpty())
        return u("sublocação de %1 excluída").arg(diaExposto(p.Inicio));
    const QVariant fim = r.rows.first().value(0);
    if (!fim.isNull())
        return u("sublocação de %1 finalizada em %2").arg(diaExposto(p.Inicio), diaExposto(fim.toDate()));
    // The row still exists and is open, but the list only holds open stays with PPP '0', so this
    // stay no longer counts for the PPP.
    return u("sublocação de %1 fora do PPP").arg(diaExposto(p.Inicio));
}

// An active employee of the list gone from it: deleted, no longer active, in another function, or started anew.
QString funcionarioQueSaiu(db::Database& banco, const ChavePlanejamento& c, const PeriodoExposicao& p) {
    // The checks run in order. The list only held active employees of this sector and function, so
    // when status and function both still match, only the start date can differ.
    const db::ResultSet r =
        banco.select(QStringLiteral("SELECT Status, CodSetor, CodFuncao, DtaInicio FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"),
                     {c.CodCli, p.CodFunc});
    if (r.rows.isEmpty())
        return u("excluído");
    const QVariantList& f = r.rows.first();
    if (f.value(0).toString() != QLatin1String("0"))
        return u("não está mais ativo");
    if (f.value(1).toInt() != c.CodSetor || f.value(2).toInt() != c.CodFuncao)
        return u("mudou de Função");
    return u("início alterado de %1 para %2").arg(diaExposto(p.Inicio), diaExposto(f.value(3).toDate()));
}

}  // namespace

QString NomeFuncionario(db::Database& banco, int codCli, int codFunc) {
    const QString nome = banco.select(QStringLiteral("SELECT Nome FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"), {codCli, codFunc})
                             .rows.value(0)
                             .value(0)
                             .toString()
                             .trimmed();
    // A name that is missing or blank after trimming falls back to the employee's number.
    return nome.isEmpty() ? u("Funcionário %1").arg(codFunc) : nome;
}

QList<PeriodoExposicao> ExpostosDaLista(db::DataSet& lista, bool noPosto) {
    QList<PeriodoExposicao> r;
    // An unopened dataset gives an empty list and is not moved.
    if (!lista.Active())
        return r;
    // The start column follows AbreExpostosFuncao: FUNCPOS sub-locations carry DTAINICIOSUB, and
    // FUNCIONA carries DTAINICIO. A null start becomes an invalid QDate, shown as "sem data".
    const QString inicio = noPosto ? QStringLiteral("DTAINICIOSUB") : QStringLiteral("DTAINICIO");
    for (lista.First(); !lista.Eof(); lista.Next())
        r.append({lista[QStringLiteral("CODFUNC")].AsInteger(), lista[inicio].IsNull() ? QDate() : lista[inicio].AsDate()});
    lista.First();
    return r;
}

QStringList MudancasExpostos(common::Sessao& sessao, const ChavePlanejamento& chave, const QList<PeriodoExposicao>& antes,
                             const QList<PeriodoExposicao>& agora) {
    db::Database& banco = sessao.Banco();
    // Both directions are taken: periods that left (in antes, not in agora) and periods that
    // entered.
    const QList<PeriodoExposicao> sairam = periodosQueFaltam(antes, agora);
    const QList<PeriodoExposicao> entraram = periodosQueFaltam(agora, antes);
    const bool noPosto = chave.CodPosto != 0;
    struct Mudanca {
        PeriodoExposicao periodo;
        QString texto;
    };
    QList<Mudanca> mudancas;
    for (const PeriodoExposicao& p : sairam)
        mudancas.append({p, noPosto ? estadaQueSaiu(banco, chave, p) : funcionarioQueSaiu(banco, chave, p)});
    for (const PeriodoExposicao& p : entraram) {
        // An employee of the company whose start was changed is named once, by the change.
        if (!noPosto && std::any_of(sairam.begin(), sairam.end(), [&p](const PeriodoExposicao& s) { return s.CodFunc == p.CodFunc; }))
            continue;
        const QString texto = noPosto ? u("sublocado desde %1") : u("ativo nesta Função desde %1");
        mudancas.append({p, texto.arg(diaExposto(p.Inicio))});
    }
    // A stable sort keeps the append order, leaving before entering, among changes with equal
    // employee and start.
    std::stable_sort(mudancas.begin(), mudancas.end(),
                     [](const Mudanca& a, const Mudanca& b) { return antesNaLista(a.periodo, b.periodo); });
    QStringList r;
    for (const Mudanca& m : mudancas)
        r << QStringLiteral("%1 (%2)").arg(NomeFuncionario(banco, chave.CodCli, m.periodo.CodFunc), m.texto);
    return r;
}

QString RecusaExpostosAlterados(const QStringList& mudancas) {
    return u("operação abortada. Os funcionários expostos a este Agente foram alterados em outra estação: %1. Confira e "
             "tente novamente.")
        .arg(mudancas.join(QStringLiteral(", ")));
}

}  // namespace planning
