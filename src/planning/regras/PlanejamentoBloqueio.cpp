/*
 * Refuses a planning change when its lock flag, re-read from the database, is "0". It also refuses
 * when the open planning wizard reports an expired validity and the BloqPlanejVencido parameter is
 * "0". The flag comes fresh from the workplace's POSTOTRA row or the company's CliAdAdm row unless
 * the shown row is being edited. MsgAbortaUsuario ends the operation at the first refusal.
 */
#include "planning/regras/PlanejamentoBloqueio.h"

#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

// The lock flag as stored now: a planning locked (or unlocked) on another workstation since `linha` was read counts
// as it is. A row being changed here keeps its own value, and so does one that names no company.
QString bloqueioAgora(common::Sessao& sessao, const db::DataSet& linha, int posto) {
    const QString mostrado = linha[QStringLiteral("PlanejOcupBloq")].AsString();
    if (linha.State() == db::dsEdit || linha.State() == db::dsInsert)
        return mostrado;
    const db::Field* cli = linha.FindField(QStringLiteral("CodCli"));
    if (!cli || cli->IsNull())
        return mostrado;
    // Example: posto 7 reads POSTOTRA for (CodCli, 7), and posto 0 reads the company's CliAdAdm
    // row, both bound by parameters.
    const db::ResultSet r =
        posto != 0 ? sessao.Banco().select(QStringLiteral("SELECT PlanejOcupBloq FROM POSTOTRA WHERE CodCli = ? AND CodPosto = ?"),
                                           {cli->Value(), posto})
                   : sessao.Banco().select(QStringLiteral("SELECT PlanejOcupBloq FROM CliAdAdm WHERE CodCli = ?"), {cli->Value()});
    // No stored row found means the shown value is used.
    return r.rows.isEmpty() ? mostrado : r.rows.first().value(0).toString();
}

}  // namespace

void VerificaPlanejBloq(common::Sessao& sessao, int posto, const db::DataSet& cliAdAdm) {
    // With a workplace, the flag is read from the session's TbPostoTra, and cliAdAdm is not used.
    const db::DataSet& origem = posto != 0 ? static_cast<const db::DataSet&>(sessao.Cadastros().TbPostoTra) : cliAdAdm;
    if (bloqueioAgora(sessao, origem, posto) == QLatin1String("0"))
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8("operação abortada. Planejamento Bloqueado."));
    // Any value other than "0" lets an expired planning be changed; only "0" goes on to the
    // validity check.
    if (sessao.ParametrosSistema()[QStringLiteral("BloqPlanejVencido")].AsString() != QLatin1String("0"))
        return;
    // No open wizard named FrmPlanejPCMSO means no validity check.
    const auto* assistente = sessao.Formularios().as<common::AssistentePlanejamento>(QStringLiteral("FrmPlanejPCMSO"));
    if (assistente && assistente->ValidadeVencida())
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8("operação abortada. Prazo de VALIDADE (") +
                                      assistente->FimValidade().toString(QStringLiteral("dd/MM/yyyy")) +
                                      QString::fromUtf8(") do Planejamento está vencido."));
}

}  // namespace planning
