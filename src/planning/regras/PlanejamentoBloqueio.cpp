#include "planning/regras/PlanejamentoBloqueio.h"

#include "common/FormulariosAbertos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

void VerificaPlanejBloq(common::Sessao& sessao, int posto, const db::DataSet& cliAdAdm) {
    const db::DataSet& origem = posto != 0 ? static_cast<const db::DataSet&>(sessao.Cadastros().TbPostoTra) : cliAdAdm;
    if (origem[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0"))
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8("operação abortada. Planejamento Bloqueado."));
    if (sessao.ParametrosSistema()[QStringLiteral("BloqPlanejVencido")].AsString() != QLatin1String("0"))
        return;
    const auto* assistente = sessao.Formularios().as<common::AssistentePlanejamento>(QStringLiteral("FrmPlanejPCMSO"));
    if (assistente && assistente->ValidadeVencida())
        sessao.Msg().MsgAbortaUsuario(QString::fromUtf8("operação abortada. Prazo de VALIDADE (") +
                                      assistente->FimValidade().toString(QStringLiteral("dd/MM/yyyy")) +
                                      QString::fromUtf8(") do Planejamento está vencido."));
}

}  // namespace planning
