/*
 * Deletes one level of a company's planning with bound DELETE statements keyed on the leading
 * fields of a ChavePlanejamento, and reads the flags such a deletion depends on. condicao and
 * parametros build the WHERE text and its named values for the first n key fields, and
 * excluiTabelas runs one DELETE per listed table, in list order, through executa. Each level's
 * deletion lists its child tables before its own row and calls RemoveExamesCobranca, which drops
 * covered exams before the planned exams that identify them. The checks pass their refusal text to
 * common::ExisteSQL or abort through the session's messages instead of returning a result.
 */
#include "planning/regras/ExclusaoPlanejamento.h"

#include <QStringList>
#include <QVariantMap>

#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/CoberturaExames.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

using common::u;

// The order must match ChavePlanejamento and the level counts below: the first 3 names are the
// sector key, 4 adds the function, 5 the risk and 6 the agent. The valores array in parametros
// must keep this same order.
const char* const CamposChave[] = {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco"};

// The first `n` key fields, bound: "CodCli = :CodCli AND CodPosto = :CodPosto ...".
QString condicao(int n) {
    // Example: condicao(2) gives "CodCli = :CodCli AND CodPosto = :CodPosto". Each placeholder has
    // the same name as its column, which is how parametros binds it.
    QStringList partes;
    for (int i = 0; i < n; ++i)
        partes << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(CamposChave[i]));
    return partes.join(QStringLiteral(" AND "));
}

// Pass the same n as to condicao so that every placeholder gets a value. Zero codes are bound too,
// so CodPosto 0 matches the company's own rows and not every workplace.
QVariantMap parametros(const ChavePlanejamento& c, int n) {
    const int valores[] = {c.CodCli, c.CodPosto, c.CodSetor, c.CodFuncao, c.CodRisco, c.CodAgRisco};
    QVariantMap p;
    for (int i = 0; i < n; ++i)
        p.insert(QString::fromLatin1(CamposChave[i]), valores[i]);
    return p;
}

// The statements run on the company's connection, in its transaction.
void executa(common::Sessao& sessao, const QString& sql, const QVariantMap& params) {
    common::ExecutaSQL(sessao, sql, sessao.Cadastros().TbClientes, params);
}

// Deletes the rows of each table under the key's first `n` fields, in the order given.
void excluiTabelas(common::Sessao& sessao, const ChavePlanejamento& chave, int n, std::initializer_list<const char*> tabelas) {
    // Every listed table has the same key columns, so the WHERE text and its values are built once
    // and reused for each DELETE.
    const QString onde = condicao(n);
    const QVariantMap params = parametros(chave, n);
    for (const char* tabela : tabelas)
        executa(sessao, QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(tabela), onde), params);
}

// Each level is the count of key fields it matches on. The Posto level of RemoveExamesCobranca
// uses 2 (CodCli, CodPosto).
constexpr int NivelSetor = 3, NivelFuncao = 4, NivelRisco = 5, NivelAgente = 6;

}  // namespace

// The placeholder names here (CLI, SETOR, FUNCAO, POSTO) differ from CamposChave, so condicao and
// parametros are not used. FUNCAO is bound only for a function, so a sector check covers all of
// the sector's functions.
void VerificaFuncionarios(common::Sessao& sessao, const ChavePlanejamento& chave) {
    const bool funcao = chave.CodFuncao != 0;
    QVariantMap p{{QStringLiteral("CLI"), chave.CodCli}, {QStringLiteral("SETOR"), chave.CodSetor}};
    if (funcao)
        p.insert(QStringLiteral("FUNCAO"), chave.CodFuncao);
    if (chave.CodPosto != 0) {
        p.insert(QStringLiteral("POSTO"), chave.CodPosto);
        // The result of ExisteSQL is not used here. The refusal text passed with the query is what
        // stops the deletion.
        common::ExisteSQL(
            sessao,
            QStringLiteral("SELECT FUNCPOS.CODFUNC FROM FUNCPOS WHERE FUNCPOS.CODCLI = :CLI AND FUNCPOS.CODPOSTOSUB = "
                           ":POSTO AND FUNCPOS.CODSETORSUB = :SETOR") +
                (funcao ? QStringLiteral(" AND FUNCPOS.CODFUNCAOSUB = :FUNCAO") : QString()) +
                QStringLiteral(" AND FUNCPOS.DTAFINAL IS NULL"),
            funcao ? u("operação abortada. Ainda existem Funcionários sublocados nesta Função, deve-se primeiramente "
                       "desativá-la.")
                   : u("operação abortada. Ainda existem Funcionários sublocados neste Setor, deve-se primeiramente "
                       "desativar as funções."),
            p);
        // A workplace key checks only FUNCPOS sub-locations and never the company's FUNCIONA
        // employees.
        return;
    }
    common::ExisteSQL(
        sessao,
        QStringLiteral("SELECT CODFUNC FROM FUNCIONA WHERE CODCLI = :CLI AND CODSETOR = :SETOR") +
            (funcao ? QStringLiteral(" AND CODFUNCAO = :FUNCAO") : QString()) + QStringLiteral(" AND STATUS = '0'"),
        funcao ? u(" operação abortada. Ainda existem Funcionários Ativos nesta Função, deve-se primeiramente desativá-la.")
               : u(" operação abortada. Ainda existem Funcionários Ativos neste Setor, deve-se primeiramente desativar "
                   "as funções."),
        p);
}

void RemoveExamesCobranca(common::Sessao& sessao, NivelExames nivel, const ChavePlanejamento& chave) {
    ui::WaitCursor espera;
    // Example: NivelExames::Setor gives n = 3, so the rows matched are those of CodCli, CodPosto
    // and CodSetor, across all of the sector's functions.
    const int n = nivel == NivelExames::Posto ? 2 : nivel == NivelExames::Setor ? NivelSetor : NivelFuncao;
    const QString onde = condicao(n);
    // NOT (%1) in the subquery is every other planning of the company. A covered exam is kept
    // while any of them still plans it. Example: if exam 15 is planned in sectors 3 and 5,
    // removing sector 3 leaves the CliCobEx row for 15. CodExame 0 is never removed here.
    const QVariantMap params = parametros(chave, n);
    // The covered exams first, while the level's exams still tell which they are.
    executa(sessao,
            QStringLiteral("DELETE FROM CliCobEx WHERE CodCli = :CodCli AND CodExame <> 0 AND CodExame IN (SELECT "
                           "CodExame FROM PEREXAMP WHERE %1) AND CodExame NOT IN (SELECT CodExame FROM PEREXAMP WHERE "
                           "CodCli = :CodCli AND NOT (%1))")
                .arg(onde),
            params);
    executa(sessao, QStringLiteral("DELETE FROM PEREXAMP WHERE %1").arg(onde), params);
}

void ExcluiSetor(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // Matching on three fields wipes each table's rows for the whole sector, across all its
    // functions, risks and agents. SETORTRA goes after the exams.
    excluiTabelas(sessao, chave, NivelSetor,
                  {"STOBS", "SetorTNo", "FuncaoST", "STFCOBS", "FuncaoNo", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP",
                   "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS"});
    RemoveExamesCobranca(sessao, NivelExames::Setor, chave);
    excluiTabelas(sessao, chave, NivelSetor, {"SETORTRA"});
}

// Here the function row (FuncaoST) goes in the first batch. RemoveExamesCobranca reads only
// PEREXAMP, so the exams can still be found afterwards.
void ExcluiFuncao(common::Sessao& sessao, const ChavePlanejamento& chave) {
    excluiTabelas(sessao, chave, NivelFuncao,
                  {"STFCOBS", "FuncaoNo", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu",
                   "CLIACMET", "CLIACOBS", "FuncaoST"});
    RemoveExamesCobranca(sessao, NivelExames::Funcao, chave);
}

// The risk's agents, their details and their measures go first, and the TRISCOP row only after the
// clinical-exam adjustment.
void ExcluiRisco(ContextoPlanejamento& contexto, const ChavePlanejamento& chave) {
    common::Sessao& sessao = contexto.Sessao();
    excluiTabelas(sessao, chave, NivelRisco,
                  {"AGRISCOP", "CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS"});
    if (chave.CodRisco == CodRiscoClinico24)
        contexto.AjustaExameClinico(QStringLiteral("1"), 12);
    excluiTabelas(sessao, chave, NivelRisco, {"TRISCOP"});
    // After the risk row is gone, the function (first four fields) is checked for any remaining
    // TRISCOP row. ExisteSQL gets an empty message here and serves as a plain test. With no risk
    // left and exams still planned, all of the function's exams go, the clinical exam included.
    const QVariantMap funcao = parametros(chave, NivelFuncao);
    const QString onde = condicao(NivelFuncao);
    const bool semRiscos =
        !common::ExisteSQL(sessao, QStringLiteral("SELECT CodRisco FROM TRISCOP WHERE %1").arg(onde), {}, funcao);
    if (semRiscos && common::ExisteSQL(sessao, QStringLiteral("SELECT CodExame FROM PEREXAMP WHERE %1").arg(onde), {}, funcao))
        RemoveExamesCobranca(sessao, NivelExames::Funcao, chave);
}

// All six fields are matched, so only this agent's rows go. AGRISCOP is not in the list, so the
// agent row stays.
void ExcluiDetalhesAgente(common::Sessao& sessao, const ChavePlanejamento& chave) {
    excluiTabelas(sessao, chave, NivelAgente, {"CLIFONTG", "CLIMEIOP", "CLIVIAPE", "EPIAg", "AgConclu", "CLIACMET", "CLIACOBS"});
}

void ExcluiAgente(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // The details go before the agent row, the same child-before-parent order as the other levels.
    ExcluiDetalhesAgente(sessao, chave);
    excluiTabelas(sessao, chave, NivelAgente, {"AGRISCOP"});
}

void ExcluiMedidasRisco(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // CodAgRisco = 0 keeps only the rows attached to the risk itself and none of its agents' rows.
    // CodAgRisco is a literal, so only five values are bound. The TipoAcoesMet filter applies to
    // CLIACMET only.
    const QString onde = condicao(NivelRisco) + QStringLiteral(" AND CodAgRisco = 0");
    const QVariantMap params = parametros(chave, NivelRisco);
    executa(sessao, QStringLiteral("DELETE FROM CLIACOBS WHERE %1").arg(onde), params);
    executa(sessao, QStringLiteral("DELETE FROM CLIACMET WHERE %1 AND TipoAcoesMet = '1'").arg(onde), params);
}

void RecusaExcluirExameClinico(common::Sessao& sessao, int codExame) {
    if (codExame == CodExameClinico)
        sessao.Msg().MsgAbortaUsuario(u("operação abortada. O Exame Clínico só é excluído junto com a Função."));
}

void ExcluiExame(common::Sessao& sessao, const ChavePlanejamento& chave, int codExame) {
    // The refusal comes first, so the clinical exam never reaches the DELETE.
    RecusaExcluirExameClinico(sessao, codExame);
    QVariantMap params = parametros(chave, NivelFuncao);
    params.insert(QStringLiteral("CodExame"), codExame);
    executa(sessao, QStringLiteral("DELETE FROM PEREXAMP WHERE %1 AND CodExame = :CodExame").arg(condicao(NivelFuncao)),
            params);
    RemoveExameCobertura(sessao, chave.CodCli, codExame);
}

bool RiscoProtegidoPeloPPP(const QString& pppEmpresa, const QString& statusSetor, const QString& statusFuncao,
                           const QString& pppRisco, bool naEmpresa, const QString& statusPosto,
                           const QString& pppPosto) {
    // A flag counts only when it is exactly "0". Any other stored value makes the result false.
    const auto sim = [](const QString& v) { return v == QLatin1String("0"); };
    // Example: in the company (naEmpresa true), statusPosto and pppPosto are ignored. In a
    // workplace, both must also be "0".
    return sim(pppEmpresa) && sim(statusSetor) && sim(statusFuncao) && sim(pppRisco) &&
           (naEmpresa || (sim(statusPosto) && sim(pppPosto)));
}

SituacaoPlanejamento SituacaoAgora(common::Sessao& sessao, const ChavePlanejamento& chave) {
    db::Database& banco = sessao.Banco();
    // Takes the first column of the first row. On no rows, Qt's value() defaults give an empty
    // string, as SituacaoPlanejamento documents. Positional ? binding is used here, unlike the
    // named binding above.
    const auto le = [&banco](const QString& sql, const QVariantList& valores) {
        return banco.select(sql, valores).rows.value(0).value(0).toString();
    };
    SituacaoPlanejamento s;
    s.StatusSetor = le(QStringLiteral("SELECT Status FROM SETORTRA WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ?"),
                       {chave.CodCli, chave.CodPosto, chave.CodSetor});
    // Each read is skipped when its code is 0, leaving that field default-constructed.
    if (chave.CodFuncao != 0)
        s.StatusFuncao = le(QStringLiteral("SELECT Status FROM FUNCAOST WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? "
                                           "AND CodFuncao = ?"),
                            {chave.CodCli, chave.CodPosto, chave.CodSetor, chave.CodFuncao});
    if (chave.CodPosto != 0) {
        // One statement reads both the Status and the PPP of the workplace row.
        const QVariantList posto = banco.select(QStringLiteral("SELECT Status, PPP FROM POSTOTRA WHERE CodCli = ? AND CodPosto = ?"),
                                                {chave.CodCli, chave.CodPosto})
                                       .rows.value(0);
        s.StatusPosto = posto.value(0).toString();
        s.PPPPosto = posto.value(1).toString();
    }
    if (chave.CodRisco != 0)
        s.PPPRisco = le(QStringLiteral("SELECT PPP FROM RISCOS WHERE CodRisco = ?"), {chave.CodRisco});
    return s;
}

bool RiscoProtegidoAgora(common::Sessao& sessao, const ChavePlanejamento& chave) {
    const SituacaoPlanejamento s = SituacaoAgora(sessao, chave);
    const bool naEmpresa = chave.CodPosto == 0;
    // The company's flag comes from the current TbClientes row in memory. Every other flag is read
    // fresh by SituacaoAgora.
    return RiscoProtegidoPeloPPP(sessao.Cadastros().TbClientes[QStringLiteral("PPP")].AsString(), s.StatusSetor,
                                 s.StatusFuncao, s.PPPRisco, naEmpresa, s.StatusPosto, s.PPPPosto);
}

bool RiscoTemAgentes(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // Matching on five fields means any agent planned under this risk counts.
    return common::ExisteSQL(sessao, QStringLiteral("SELECT CodAgRisco FROM AGRISCOP WHERE %1").arg(condicao(NivelRisco)),
                             {}, parametros(chave, NivelRisco));
}

bool AbreExpostosFuncao(common::Sessao& sessao, const ChavePlanejamento& chave) {
    // The query stays open on the session's QryPlanejAux for the caller. ExpostosDaLista reads it
    // and picks DTAINICIOSUB or DTAINICIO by the same CodPosto test. FUNCAO is always bound, so a
    // CodFuncao of 0 matches only rows coded 0.
    db::Query& q = sessao.Planejamento().QryPlanejAux;
    QVariantMap p{{QStringLiteral("CLI"), chave.CodCli},
                  {QStringLiteral("SETOR"), chave.CodSetor},
                  {QStringLiteral("FUNCAO"), chave.CodFuncao}};
    if (chave.CodPosto != 0) {
        p.insert(QStringLiteral("POSTO"), chave.CodPosto);
        common::AbreSQL(q,
                        QStringLiteral("SELECT FUNCPOS.CODCLI,FUNCPOS.CODFUNC,FUNCPOS.CODPOSTOSUB,FUNCPOS.CODSETORSUB,"
                                       "FUNCPOS.CODFUNCAOSUB,FUNCPOS.DTAINICIOSUB,FUNCPOS.PPP FROM FUNCPOS WHERE "
                                       "FUNCPOS.CODCLI = :CLI AND FUNCPOS.CODPOSTOSUB = :POSTO AND FUNCPOS.CODSETORSUB = "
                                       ":SETOR AND FUNCPOS.CODFUNCAOSUB = :FUNCAO AND FUNCPOS.PPP = '0' AND "
                                       "FUNCPOS.DTAFINAL IS NULL"),
                        p);
    } else {
        common::AbreSQL(q,
                        QStringLiteral("SELECT CODCLI,CODFUNC,DTAINICIO FROM FUNCIONA WHERE CODCLI = :CLI AND CODSETOR = "
                                       ":SETOR AND CODFUNCAO = :FUNCAO AND STATUS = '0'"),
                        p);
    }
    return !q.IsEmpty();
}

}  // namespace planning
