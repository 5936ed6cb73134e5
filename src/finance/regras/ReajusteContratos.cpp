/*
 * Raises contract prices of selected clients. ReajustaContratos first reads the client codes and
 * percentages that match the filter and closes that cursor. Then, inside one transaction on
 * DBConecDBVesk2 (its own, or a caller's undone back to a mark), it calls reajustaCliente for each
 * client. reajustaCliente updates the CLIENTES row first, then the per-employee and exam price
 * rows. A locked row undoes only that client's attempt back to its own mark and asks
 * tentaNovamente whether to retry. Any other failure, or a refusal, undoes the whole run and
 * rethrows.
 */
#include "finance/regras/ReajusteContratos.h"

#include <QVariantMap>

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "registers/regras/Reajuste.h"

namespace finance {

namespace {

// These prices are always considered. VlrPPRA and VlrPPP are added only under their own conditions
// below.
const char* const kPrecosContrato[] = {"VlrCobrado", "VlrAvaliacao", "VlrExAd", "VlrExDe", "VlrExMF", "VlrExPe", "VlrExRT"};

// Every map entry is bound to the parameter of the same name before the statement runs.
void executaReajuste(db::Connection& c, const QString& sql, const QVariantMap& params) {
    db::Query q(&c);
    q.SQL << sql;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.ExecSQL();
}

db::Currency reajustado(const db::Field& f, db::Currency pct) {
    return registers::ValorReajustado(f.AsCurrency(), pct);
}

// One client's contract, inside the run's transaction.
// False when the client row is gone.
bool reajustaCliente(db::Connection& c, int codCli, db::Currency pct, const FiltroReajuste& filtro, QString& nome) {
    // Read first, so only positive prices are written and the client's name is known for a lock
    // prompt.
    db::Query cli(&c);
    cli.SQL << QStringLiteral("select Nome, TipoContrato, PPRA, CobrPPRA, PPP, VlrCobrado, VlrAvaliacao, VlrExAd, "
                              "VlrExDe, VlrExMF, VlrExPe, VlrExRT, VlrPPRA, VlrPPP, DtaFinContrato from CLIENTES "
                              "where CodCli = :COD");
    cli.ParamByName(QStringLiteral("COD")) = codCli;
    cli.Open();
    if (cli.IsEmpty())
        return false;
    nome = cli[QStringLiteral("Nome")].AsString();
    QStringList atribuicoes;
    QVariantMap params{{QStringLiteral("COD"), codCli}};
    // Each positive price adds a clause such as "VlrCobrado = :VLRCOBRADO" and its raised value
    // under the upper-case parameter name. The update is built only from these clauses.
    const auto reajusta = [&](const char* campo) {
        const QString nomeCampo = QString::fromLatin1(campo);
        const db::Field& f = cli[nomeCampo];
        // A price of 0 or less stays as it is.
        if (f.AsCurrency() > db::Currency()) {
            atribuicoes << nomeCampo + QStringLiteral(" = :") + nomeCampo.toUpper();
            params.insert(nomeCampo.toUpper(), QVariant::fromValue(reajustado(f, pct)));
        }
    };
    for (const char* campo : kPrecosContrato)
        reajusta(campo);
    // VlrPPRA is raised only when PPRA is "0" and CobrPPRA is not "2".
    if (cli[QStringLiteral("PPRA")].AsString() == QLatin1String("0") &&
        cli[QStringLiteral("CobrPPRA")].AsString() != QLatin1String("2"))
        reajusta("VlrPPRA");
    if (cli[QStringLiteral("PPP")].AsString() == QLatin1String("0"))
        reajusta("VlrPPP");
    // The end date moves on one year (2024-03-31 becomes 2025-03-31, and QDate turns 29 February
    // into 28 February). A null date stays null.
    if (filtro.renovaDataFinal && !cli[QStringLiteral("DtaFinContrato")].IsNull()) {
        atribuicoes << QStringLiteral("DtaFinContrato = :DTAFIN");
        params.insert(QStringLiteral("DTAFIN"), cli[QStringLiteral("DtaFinContrato")].AsDate().addYears(1));
    }
    // Read before Close, since the row's fields are gone after it.
    const bool porFuncionario = cli[QStringLiteral("TipoContrato")].AsString() == QLatin1String("0");
    cli.Close();
    // The client row first: it is the one other workstations hold while editing the contract.
    if (!atribuicoes.isEmpty())
        executaReajuste(c, QStringLiteral("update CLIENTES set ") + atribuicoes.join(QStringLiteral(", ")) +
                               QStringLiteral(" where CodCli = :COD"),
                        params);
    // Keys and new values are all read and the cursor closed before any update runs, so no update
    // runs while the rows are still being read. Only rows above zero are touched.
    const auto reajustaLinhas = [&](const QString& tabela, const QString& chave, const QString& campo) {
        db::Query linhas(&c);
        linhas.SQL << QStringLiteral("select %1, %2 from %3 where CodCli = :COD and %2 > 0").arg(chave, campo, tabela);
        linhas.ParamByName(QStringLiteral("COD")) = codCli;
        linhas.Open();
        QList<QPair<QVariant, db::Currency>> novos;
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            novos.append({linhas[chave].Value(), reajustado(linhas[campo], pct)});
        linhas.Close();
        for (const auto& [k, v] : novos)
            executaReajuste(c, QStringLiteral("update %1 set %2 = :VALOR where CodCli = :COD and %3 = :CHAVE")
                                   .arg(tabela, campo, chave),
                            {{QStringLiteral("VALOR"), QVariant::fromValue(v)},
                             {QStringLiteral("COD"), codCli},
                             {QStringLiteral("CHAVE"), k}});
    };
    // Only per-employee contracts ("0") have price bands in CliDesco.
    if (porFuncionario)
        reajustaLinhas(QStringLiteral("CliDesco"), QStringLiteral("Qtde"), QStringLiteral("VlrCobrado"));
    if (filtro.examesComplementares)
        reajustaLinhas(QStringLiteral("CliCobEx"), QStringLiteral("CodExame"), QStringLiteral("VlrExame"));
    // True even when no price was above zero and nothing was written.
    return true;
}

}  // namespace

ResultadoReajuste ReajustaContratos(common::Sessao& sessao, const FiltroReajuste& filtro, db::Currency percentualPadrao,
                                     const TentaNovamente& tentaNovamente,
                                     const std::function<void(int, int)>& progresso) {
    db::Connection& c = sessao.DBConecDBVesk2;
    db::Query selecao(&c);
    // Only active clients ("0") whose billing data takes part in the readjustment ("0").
    QString onde = QStringLiteral("WHERE CLIENTES.STATUS = '0' AND CLIADADM.REAJUSTE = '0'");
    // The window applies only when both dates are valid. atrasados drops the start-date bound and
    // keeps every contract ending by the final date.
    const bool janela = filtro.inicial.isValid() && filtro.final.isValid();
    if (janela)
        onde += filtro.atrasados
                    ? QStringLiteral(" AND CLIENTES.DTAFINCONTRATO <= :FINAL")
                    : QStringLiteral(" AND CLIENTES.DTAINICONTRATO >= :INICIAL AND CLIENTES.DTAFINCONTRATO <= :FINAL");
    selecao.SQL << QStringLiteral("SELECT CLIENTES.CODCLI, CLIADADM.PCTREAJUSTE FROM CLIENTES INNER JOIN CLIADADM ON "
                                  "CLIENTES.CODCLI = CLIADADM.CODCLI")
                << onde + QStringLiteral(" ORDER BY CLIENTES.CODCLI");
    // Binds exactly the parameters the chosen clause uses.
    if (janela) {
        if (!filtro.atrasados)
            selecao.ParamByName(QStringLiteral("INICIAL")) = filtro.inicial;
        selecao.ParamByName(QStringLiteral("FINAL")) = filtro.final;
    }
    selecao.Open();
    QList<QPair<int, double>> clientes;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        clientes.append({selecao[QStringLiteral("CODCLI")].AsInteger(), selecao[QStringLiteral("PCTREAJUSTE")].AsFloat()});
    selecao.Close();

    // Inside a caller's transaction the run only rolls back to its mark, and it leaves the commit
    // to the caller.
    const bool propria = !c.InTransaction();
    if (propria)
        c.StartTransaction();
    const db::Connection::Mark inicio = c.SetMark();
    // Undo failures are logged and swallowed so the original exception is the one rethrown.
    const auto desfaz = [&]() noexcept {
        try {
            if (propria)
                c.Rollback();
            else
                c.RollbackToMark(inicio);
        } catch (...) {
            os::logSwallowed("undoing a contract readjustment");
        }
    };
    ResultadoReajuste resultado;
    resultado.selecionados = int(clientes.size());
    try {
        int posicao = 0;
        for (const auto& [codCli, pctCliente] : clientes) {
            // Counts every selected client, those later skipped included.
            if (progresso)
                progresso(++posicao, int(clientes.size()));
            // The client's own percentage, else the standard one; none above 0 leaves the client as it is.
            const db::Currency pct = pctCliente > 0 ? db::Currency::fromDouble(pctCliente).round(2) : percentualPadrao;
            if (!(pct > db::Currency()))
                continue;
            for (;;) {
                // A fresh mark per attempt, so a lock undoes only this client's partial updates.
                const db::Connection::Mark marca = c.SetMark();
                QString nome;
                try {
                    if (reajustaCliente(c, codCli, pct, filtro, nome))
                        ++resultado.reajustados;
                    break;
                } catch (const db::EngineError& e) {
                    // Only a record lock is retried; every other engine error ends the run.
                    if (e.kind() != db::EngineError::Kind::RecordLocked)
                        throw;
                    c.RollbackToMark(marca);
                    // The name is the one read in this attempt, empty if the failure came before
                    // it was read. A refusal throws ui::Abort, which the outer catch turns into
                    // undoing the whole run.
                    if (!tentaNovamente(nome))
                        throw ui::Abort();
                }
            }
        }
        // The run commits only a transaction it started itself.
        if (propria)
            sessao.ConfirmaTransacao(c);
    } catch (...) {
        desfaz();
        throw;
    }
    return resultado;
}

}  // namespace finance
