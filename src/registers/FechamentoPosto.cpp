/*
 * Closes a workplace as one transactional unit, and opens the two auxiliary queries whose rows
 * stay readable in the session's planning queries. GravaFechamentoPosto starts a transaction only
 * when the connection has none, then sets a mark. In order, it checks the premise, writes the PPP
 * history, ends the open FUNCPOS sub-locations on `fim`, sets Status "1" and posts the workplace
 * and any pending company row. On any failure it cancels the pending edit and rolls back, either
 * everything or back to the mark. It then refreshes the row and rethrows the original exception.
 */
#include "registers/FechamentoPosto.h"

#include <QVariantMap>

#include "common/Premissa.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "registers/regras/BlocoCadastros.h"

namespace registers {

namespace {

// True while the dataset holds an unposted insert or edit; it decides both whether the company row
// needs posting and whether the workplace edit must be cancelled.
bool pendenteFechamento(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Bind map whose keys match the :CLI and :POSTO placeholders of the queries and the UPDATE below.
QVariantMap chave(int codCli, int codPosto) {
    return {{QStringLiteral("CLI"), codCli}, {QStringLiteral("POSTO"), codPosto}};
}

}  // namespace

bool AbreSublocacoesPosto(common::Sessao& sessao, int codCli, int codPosto) {
    common::AbreSQL(sessao.Planejamento().QryPlanejAux,
                    QStringLiteral("SELECT FUNCPOS.CODCLI,FUNCPOS.CODFUNC,FUNCPOS.CODPOSTOSUB,FUNCPOS.CODSETORSUB,"
                                   "FUNCPOS.CODFUNCAOSUB,FUNCPOS.DTAINICIOSUB,FUNCPOS.PPP FROM FUNCPOS WHERE "
                                   "FUNCPOS.CODCLI = :CLI AND FUNCPOS.CODPOSTOSUB = :POSTO AND FUNCPOS.DTAFINAL IS NULL"),
                    chave(codCli, codPosto));
    // The query is left open on return so other code can walk its rows; the bool only says whether
    // any came back.
    return !sessao.Planejamento().QryPlanejAux.IsEmpty();
}

bool AbreAgentesPPPPosto(common::Sessao& sessao, int codCli, int codPosto) {
    // Only agents whose risk has PPP = '0' are listed; the INNER JOIN also drops agents with no
    // matching RISCOS row.
    common::AbreSQL(sessao.Planejamento().QryAgRiscoPAux,
                    QStringLiteral("SELECT AGRISCOP.CODCLI,AGRISCOP.CODPOSTO,AGRISCOP.CODSETOR,AGRISCOP.CODFUNCAO,"
                                   "AGRISCOP.CODRISCO,AGRISCOP.CODAGRISCO,AGRISCOP.DTAINICIO,AGRISCOP.INTENSIDADE1,"
                                   "AGRISCOP.INTENSIDADE2,AGRISCOP.CODTEC,AGRISCOP.CODEQUIPAMENTO,AGRISCOP.TIPOMEDICAO,"
                                   "AGRISCOP.TIPOEXPOSICAO,AGRISCOP.CODEPC,AGRISCOP.EFICAZEPC,AGRISCOP.NOCIVO FROM "
                                   "AGRISCOP INNER JOIN RISCOS ON AGRISCOP.CODRISCO = RISCOS.CODRISCO WHERE "
                                   "AGRISCOP.CODCLI = :CLI AND AGRISCOP.CODPOSTO = :POSTO AND RISCOS.PPP = '0'"),
                    chave(codCli, codPosto));
    return !sessao.Planejamento().QryAgRiscoPAux.IsEmpty();
}

void GravaFechamentoPosto(common::Sessao& sessao, db::Table& posto, const common::Premissa& premissa, const QDate& fim,
                          bool geraHistorico, bool encerraSublocacoes, const std::function<bool()>& tentaNovamente) {
    db::Connection& conexao = sessao.DBConecDBVesk2;
    // Records whether this call owns the transaction; only then does it commit or roll back
    // everything.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    // When joining a caller's transaction, this mark lets a failure undo only what this call
    // wrote.
    const db::Connection::Mark marca = conexao.SetMark();
    try {
        // Held before anything is written: a final date corrected, or the workplace closed, on another workstation
        // since the form showed it refuses the close, never ending the stays and the history on the old date.
        premissa.SeguraEConfere(sessao, posto);
        // Runs before the UPDATE below, while the sub-location rows still have DTAFINAL NULL.
        if (geraHistorico)
            planning::GeraHistoricoPPP(sessao, conexao, QStringLiteral("1"), fim);
        if (encerraSublocacoes) {
            QVariantMap valores = chave(posto.FieldByName(QStringLiteral("CodCli")).AsInteger(),
                                        posto.FieldByName(QStringLiteral("CodPosto")).AsInteger());
            // The end date is bound as ISO text (yyyy-MM-dd).
            valores.insert(QStringLiteral("FIM"), fim.toString(Qt::ISODate));
            // Retries the UPDATE until it succeeds. On each engine error it asks `tentaNovamente`;
            // an empty callback or a false answer becomes ui::Abort, which the outer catch undoes
            // and rethrows.
            for (;;) {
                try {
                    common::ExecutaSQL(sessao,
                                       QStringLiteral("UPDATE FUNCPOS SET DTAFINAL = :FIM WHERE CODCLI = :CLI AND "
                                                      "CODPOSTOSUB = :POSTO AND DTAFINAL IS NULL"),
                                       posto, valores);
                    break;
                } catch (const db::EngineError&) {
                    if (!tentaNovamente || !tentaNovamente())
                        throw ui::Abort();
                }
            }
        }
        // Status is set only after history and sub-locations succeeded; a failure above leaves it
        // unchanged once the edit is cancelled.
        posto.FieldByName(QStringLiteral("Status")).SetAsString(QStringLiteral("1"));
        posto.Post();
        if (pendenteFechamento(sessao.Cadastros().TbClientes))
            sessao.Cadastros().TbClientes.Post();  // its after-post commits the company's transaction, this close with it
        // Checked again because the company post may already have ended the transaction, so no
        // second commit is attempted.
        if (propria && conexao.InTransaction())
            conexao.Commit();
    } catch (...) {
        // Errors while undoing are logged and swallowed, so the exception rethrown below is always
        // the original one.
        try {
            // The edit buffer is dropped before the rollback, so the row does not keep values the
            // database no longer has.
            if (pendenteFechamento(posto))
                posto.Cancel();
            if (conexao.InTransaction()) {
                if (propria)
                    conexao.Rollback();
                else
                    conexao.RollbackToMark(marca);  // the caller's earlier work stays pending
            }
            // Shown as it is now; a workplace gone stays shown as it was until its form closes.
            posto.RefreshRow();
        } catch (...) {
            os::logSwallowed("undoing a failed workplace close");
        }
        throw;
    }
}

}  // namespace registers
