// What the delete of each of these registers refuses, deletes with the row and leaves, and why. Statements bind
// the current row's values (":Campo"); nothing typed by a user is ever written into them.
#include "finance/regras/Exclusao.h"

#include <QStringList>

#include <utility>

#include "finance/regras/PeriodoDevolvido.h"

namespace finance::exclusao {

using common::RegrasExclusao;
using common::TabelaMantida;
using common::declaracao::kHistorico;
using common::declaracao::kTrabalho;

RegrasExclusao ContaBancaria() {
    return {.verificacoes = {{"select CodCtaInt from CtaPag where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Títulos com esta Conta Bancária."},
                             {"select CodCtaInt from CtaRec where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Títulos com esta Conta Bancária."},
                             {"select CodCtaInt from CtaMov where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Títulos com esta Conta Bancária."},
                             {"select CodCtaInt from Cheques where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Cheques com esta Conta Bancária."},
                             {"select CodCtaInt from Clientes where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Empresas com esta Conta Bancária."},
                             {"select CodCtaInt from Prestado where CodCtaInt = :CodCtaInt",
                              "operação abortada. Ainda existem Prestadoras com esta Conta Bancária."}},
            .dependentes = {},
            .chave = "CodCtaInt",
            .mantidas = {{"cb_", kTrabalho}}};
}

RegrasExclusao CentroCusto() {
    return {.verificacoes = {{"select CodCentroCusto from CtaPag where CodCentroCusto = :CodCentroCusto",
                              "operação abortada. Ainda existem Títulos com este Centro de Custo."},
                             {"select CodCentroCusto from CtaRec where CodCentroCusto = :CodCentroCusto",
                              "operação abortada. Ainda existem Títulos com este Centro de Custo."},
                             {"select CodCentroCusto from CtaMov where CodCentroCusto = :CodCentroCusto",
                              "operação abortada. Ainda existem Títulos com este Centro de Custo."},
                             {"select CodCentroCusto from ContaSub where CodCentroCusto = :CodCentroCusto",
                              "operação abortada. Ainda existem Contas com este Centro de Custo."},
                             {"select CodCentroCusto from psystem where CodCentroCusto = :CodCentroCusto",
                              "operação abortada. Este Centro de Custo está nos Parâmetros do Sistema."}},
            .dependentes = {},
            .chave = "CodCentroCusto",
            .mantidas = {{"cb_", kTrabalho}}};
}

RegrasExclusao GrupoConta() {
    return {.verificacoes = {{"select CodContaGrupo from CtaPag where CodContaGrupo = :CodContaGrupo",
                              "operação abortada. Ainda existem Títulos com este Plano de Conta."},
                             {"select CodContaGrupo from CtaRec where CodContaGrupo = :CodContaGrupo",
                              "operação abortada. Ainda existem Títulos com este Plano de Conta."},
                             {"select CodContaGrupo from CtaMov where CodContaGrupo = :CodContaGrupo",
                              "operação abortada. Ainda existem Títulos com este Plano de Conta."},
                             {"select CodContaGrupo from psystem where CodContaGrupo = :CodContaGrupo",
                              "operação abortada. Este Plano de Conta está nos Parâmetros do Sistema."}},
            .dependentes = {"DELETE FROM CONTASUB WHERE CODCONTAGRUPO = :CodContaGrupo"},
            .chave = "CodContaGrupo",
            .mantidas = {{"cb_", kTrabalho}}};
}

std::vector<common::VerificacaoExclusao> SubConta() {
    return {{"select CodContaSub from CtaPag where CodContaGrupo = :CodContaGrupo and CodContaSub = :CodContaSub",
             "operação abortada. Ainda existem Títulos com este Plano de Conta."},
            {"select CodContaSub from CtaRec where CodContaGrupo = :CodContaGrupo and CodContaSub = :CodContaSub",
             "operação abortada. Ainda existem Títulos com este Plano de Conta."},
            {"select CodContaSub from CtaMov where CodContaGrupo = :CodContaGrupo and CodContaSub = :CodContaSub",
             "operação abortada. Ainda existem Títulos com este Plano de Conta."},
            {"select CodContaSub from psystem where CodContaGrupo = :CodContaGrupo and CodContaSub = :CodContaSub",
             "operação abortada. Este Plano de Conta está nos Parâmetros do Sistema."}};
}

namespace {

// One counter numbers payables, receivables and movements: the same CodDoctoInt in another kind's tables is
// another document.
std::vector<TabelaMantida> outrosTitulos(std::initializer_list<const char*> tabelas) {
    std::vector<TabelaMantida> m;
    for (const char* t : tabelas)
        m.push_back({t, "another kind of title: one counter numbers them all"});
    m.push_back({"CheqTitu", "a cheque's settlement of a title: kept with the cheque's history"});
    for (const char* t : {"cb_", "it_", "ob_", "cl_", "rm_", "rt_"})
        m.push_back({t, kTrabalho});
    return m;
}

}  // namespace

RegrasExclusao ContaPagar() {
    // A cheque not yet issued, or issued, still pays the title: its value counts it. Cancelled, stopped and
    // compensated cheques keep their links as a record and do not hold the title.
    return {.verificacoes = {{"select Cheques.NroCheque from CheqTitu join Cheques on Cheques.CodChequeInt = "
                              "CheqTitu.CodChequeInt where CheqTitu.CodDoctoInt = :CodDoctoInt and Cheques.Status in "
                              "('0', '1') order by Cheques.NroCheque",
                              "operação abortada. Este Título está relacionado ao Cheque Número %1."}},
            .dependentes = {"delete from CtaPagOb where CodDoctoInt = :CodDoctoInt"},
            .chave = "CodDoctoInt",
            .mantidas = outrosTitulos({"CTAREC", "CtaRecMv", "CtaRecOb", "CTAMOV", "CtaMovMv", "CtaMovOb", "CtaCiclo",
                                       "CtaPeriodo", "CtaPPRAP", "CtaCobrAd"})};
}

namespace {

// The same contract charge in two rows: the charge's key (company, workplace, service) and the day it was
// added, which tells a charge added again under the same key from the same charge's later instalment.
QString mesmaCobranca(const char* a, const char* b) {
    return QStringLiteral("%1.CodCli = %2.CodCli and %1.CodPosto = %2.CodPosto and %1.CodExame = %2.CodExame and "
                          "(%1.DtaCad = %2.DtaCad or (%1.DtaCad is null and %2.DtaCad is null))")
        .arg(QLatin1String(a), QLatin1String(b));
}

// Another charge under the same key: added on another day, or only one of the two with its day (a charge of an
// earlier version may have none). Written out so that a missing day never makes the test unknown, and so false.
QString outroDia(const char* a, const char* b) {
    return QStringLiteral("(%1.DtaCad <> %2.DtaCad or (%1.DtaCad is null and %2.DtaCad is not null) or "
                          "(%1.DtaCad is not null and %2.DtaCad is null))")
        .arg(QLatin1String(a), QLatin1String(b));
}

QString mesmaChave(const char* a, const char* b) {
    return QStringLiteral("%1.CodCli = %2.CodCli and %1.CodPosto = %2.CodPosto and %1.CodExame = %2.CodExame")
        .arg(QLatin1String(a), QLatin1String(b));
}

// A charge waiting under the key of one a receivable billed (same company, workplace and service) that cannot be
// that charge given back: added on another day; or the receivable's charge was billed once ("Parcela única"),
// which has no later instalment; or the waiting one was never billed, so it is no later instalment of anything.
// Two charges of one service added on the same day (the month billed and next month's charge added, say) are
// told apart so.
QString outraCobranca(const char* esperando, const char* cobrada) {
    return QStringLiteral("(%3 or coalesce(%2.TipoCobrAd, '') = '0' or coalesce(%1.QtdeFatura, 0) = 0)")
        .arg(QLatin1String(esperando), QLatin1String(cobrada), outroDia(esperando, cobrada));
}

}  // namespace

common::VerificacaoExclusao CobrancaAdicionalEsperando() {
    // A charge the receivable billed, gone from the contract since (its acceptance, or a later one of the same
    // charge, deleted it), would come back where another charge of the same service and workplace now waits:
    // the contract keeps one per key. Named as the company's "Cobrança Adicionais" list shows it.
    static const QByteArray sql =
        QStringLiteral(
            "select '\"' || coalesce(e.Descricao, '') || '\" (' || case when c.CodPosto = 0 then 'Matriz' else "
            "coalesce(p.Nome, 'Posto') end || ')' || case when c.DtaCad is null then '' else ', cadastrada em ' || "
            "strftime('%d/%m/%Y', c.DtaCad) end from CtaCobrAd d join CobrAd c on %1 left join EXAMES e on "
            "e.CodExame = c.CodExame left join PostoTra p on p.CodCli = c.CodCli and p.CodPosto = c.CodPosto where "
            "d.CodDoctoInt = :CodDoctoInt and %3 and exists (select 1 from CtaCobrAd a where a.Excluida = '1' and "
            "%2) order by c.CodPosto, c.CodExame")
            .arg(mesmaChave("c", "d"), mesmaCobranca("a", "d"), outraCobranca("c", "d"))
            .toUtf8();
    return {sql.constData(),
            "operação abortada. Este Título cobrou uma Cobrança Adicional que voltaria à empresa, onde outra do mesmo "
            "serviço e local aguarda a próxima cobrança: %1. Essa precisa ser cobrada ou excluída antes que este "
            "Título seja excluído."};
}

QStringList DevolucaoAceite() {
    return {
        QStringLiteral("update CliPPRAP set Status = '0' where exists (select 1 from CtaPPRAP p where p.CodDoctoInt = "
                       ":CodDoctoInt and p.CodCli = CliPPRAP.CodCli and p.DtaVencimento = CliPPRAP.DtaVencimento)"),
        // A charge the receivable's acceptance deleted comes back as that acceptance found it, one instalment
        // past; one it only counted, and a later acceptance deleted, as that later one found it (it billed the
        // instalments after this one). Either is then counted down below with the rest; one still there (given
        // back already) is left. Another charge under the same key refuses the delete first
        // (CobrancaAdicionalEsperando); one another workstation adds after that check makes this insert fail on
        // the key, and the delete is undone whole instead of losing this charge.
        QStringLiteral("insert into CobrAd (CodCli, CodPosto, CodExame, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, "
                       "QtdeFatura, Calcula, CodUsuario, DtaCad) select a.CodCli, a.CodPosto, a.CodExame, "
                       "a.VlrUnitario, a.Qtde, a.TipoCobrAd, a.QtdeParcelas, coalesce(a.QtdeFatura, 0) + 1, a.Calcula, "
                       "a.CodUsuario, a.DtaCad from CtaCobrAd a where a.Excluida = '1' and exists (select 1 from "
                       "CtaCobrAd d where d.CodDoctoInt = :CodDoctoInt and %1) and a.CodDoctoInt = coalesce(("
                       "select d.CodDoctoInt from CtaCobrAd d where d.CodDoctoInt = :CodDoctoInt and d.Excluida = '1' "
                       "and %4), (select max(b.CodDoctoInt) from CtaCobrAd b where b.Excluida = '1' and %2)) and not "
                       "exists (select 1 from CobrAd c where %3 and not %5)")
            .arg(mesmaCobranca("d", "a"), mesmaCobranca("b", "a"), mesmaCobranca("c", "a"), mesmaChave("d", "a"),
                 outraCobranca("c", "a")),
        QStringLiteral("update CobrAd set QtdeFatura = QtdeFatura - 1 where QtdeFatura > 0 and exists (select 1 from "
                       "CtaCobrAd d where d.CodDoctoInt = :CodDoctoInt and %1)")
            .arg(mesmaCobranca("d", "CobrAd")),
        QStringLiteral("delete from CtaPPRAP where CodDoctoInt = :CodDoctoInt"),
        QStringLiteral("delete from CtaCobrAd where CodDoctoInt = :CodDoctoInt"),
    };
}

RegrasExclusao ContaReceber() {
    // A generated receivable deleted (to bill its month again) gives back to its month, for each company it billed,
    // the days of each step and its cycle, and what its acceptance took from the contract, whole or not at all.
    QStringList dependentes = DevolvePeriodos();
    dependentes << DevolucaoAceite();
    dependentes << QStringLiteral("delete from CtaRecMv where CodDoctoInt = :CodDoctoInt")
                << QStringLiteral("delete from CtaRecOb where CodDoctoInt = :CodDoctoInt")
                << QStringLiteral("delete from CtaCiclo where CodDoctoInt = :CodDoctoInt")
                << QStringLiteral("delete from CtaPeriodo where CodDoctoInt = :CodDoctoInt");
    return {.verificacoes = {CobrancaAdicionalEsperando()},
            .dependentes = dependentes,
            .chave = "CodDoctoInt",
            .mantidas = outrosTitulos({"CTAPAG", "CtaPagOb", "CTAMOV", "CtaMovMv", "CtaMovOb"})};
}

RegrasExclusao Movimento() {
    return {.verificacoes = {{"select CodDoctoInt from CtaMov where CodDoctoInt = :CodDoctoInt and "
                              "(TipoOrigem is null or TipoOrigem <> '3')",
                              "operação abortada. Não é possível excluir esse Título."}},
            .dependentes = {"delete from CtaMovMv where CodDoctoInt = :CodDoctoInt",
                            "delete from CtaMovOb where CodDoctoInt = :CodDoctoInt",
                            "delete from CtaCiclo where CodDoctoInt = :CodDoctoInt",
                            "delete from CtaPeriodo where CodDoctoInt = :CodDoctoInt"},
            .chave = "CodDoctoInt",
            // A settled generated title keeps what its acceptance took: a movement deleted here is one
            // entered by hand, which took nothing.
            .mantidas = outrosTitulos({"CTAPAG", "CtaPagOb", "CTAREC", "CtaRecMv", "CtaRecOb", "CtaPPRAP", "CtaCobrAd"})};
}

RegrasExclusao NotaFiscal() {
    return {.verificacoes = {{"select CodNFInt from NF where CodNFInt = :CodNFInt",
                              "operação abortada. Não é possível excluir este registro."}},
            .dependentes = {},
            .chave = "CodNFInt",
            .mantidas = {{"*", "an invoice is never deleted: the check refuses every one"}}};
}

RegrasExclusao Cheque() {
    // An issued cheque is money that left: it ends by its own status buttons, and a cancelled, stopped or
    // compensated one stays as the record of what it paid. Only a cheque never issued is deleted.
    return {.verificacoes = {{"select CodChequeInt from Cheques where CodChequeInt = :CodChequeInt and Status = '1'",
                              "operação abortada. Este Cheque já foi emitido: para desfazê-lo use \"Cancelar Cheque\" "
                              "ou \"Cheque Sustado\"."},
                             {"select case Status when '2' then 'cancelado' when '3' then 'sustado' else 'compensado' "
                              "end from Cheques where CodChequeInt = :CodChequeInt and Status in ('2', '3', '4')",
                              "operação abortada. Este Cheque está %1 e fica como registro do pagamento: não pode ser "
                              "excluído."}},
            .dependentes = {"DELETE FROM CHEQOBS WHERE CODCHEQUEINT = :CodChequeInt",
                            "DELETE FROM CHEQTITU WHERE CODCHEQUEINT = :CodChequeInt"},
            .chave = "CodChequeInt",
            .mantidas = {}};
}

RegrasExclusao HistoricoCheque() {
    return {.verificacoes = {{"select CodHistCheq from Cheques where CodHistCheq = :CodHistCheq",
                              "operação abortada. Ainda existem Cheques com este Histórico."}},
            .dependentes = {},
            .chave = "CodHistCheq",
            .mantidas = {}};
}

}  // namespace finance::exclusao
