#include "registers/regras/BlocoCadastros.h"

#include <memory>

#include "common/FormulariosAbertos.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace registers {

BlocoCadastros::BlocoCadastros(common::Sessao& sessao) : sessao_(sessao) {
    DtsClientes.SetDataSet(&TbClientes);
    DtsFunciona.SetDataSet(&TbFunciona);
    DtsClientes.setObjectName(QStringLiteral("DtsClientes"));
    DtsFunciona.setObjectName(QStringLiteral("DtsFunciona"));
}

BlocoCadastros& BlocoCadastros::De(common::PrincDataSets& sessao) { return sessao.Cadastros(); }

void InstalaBloco(common::Sessao& sessao) { sessao.Instala(std::make_unique<BlocoCadastros>(sessao)); }

void BlocoCadastros::Liga() {
    TbPostoTra.BeforeInsert = TbPostoTra.BeforeEdit = TbPostoTra.BeforeDelete =
        [this](db::DataSet& ds) { TbPostoTraBeforeEdit(ds); };
    TbPostoTra.AfterScroll = [this](db::DataSet& ds) { TbPostoTraAfterScroll(ds); };
    // A new workplace carries a provisional (negative) code until its first save: the lists show no code for it.
    TbPostoTra.AfterOpen = [antes = TbPostoTra.AfterOpen](db::DataSet& ds) {
        if (antes)
            antes(ds);
        ds[QStringLiteral("CodPosto")].OnGetText = [](db::Field& campo, QString& texto, bool exibe) {
            texto = exibe && !campo.IsNull() && campo.AsInteger() < 0 ? QString() : campo.AsString();
        };
    };
    TbFunciona.AfterScroll = [this](db::DataSet& ds) { TbFuncionaAfterScroll(ds); };
}

void BlocoCadastros::TbPostoTraBeforeEdit(db::DataSet&) { common::MestreEmEdicao(TbClientes); }

// Scroll handlers: forms that show something of the current row outside the data-aware controls. Each asks
// the open-forms registry for its form, so it acts only while that form is open.
void BlocoCadastros::TbPostoTraAfterScroll(db::DataSet&) {
    auto* assistente = sessao_.Formularios().as<common::AssistentePlanejamento>(QStringLiteral("FrmPlanejPCMSO"));
    if (!assistente || assistente->PaginaAtiva() != 1)  // 1: the workplace page
        return;
    // "0": the workplace's planning is locked, so the button offers to unlock it.
    const bool bloqueado = TbPostoTra[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0");
    assistente->CaptionBloqueioPosto(bloqueado ? QStringLiteral("Desbloquear") : QStringLiteral("Bloquear"));
}

void BlocoCadastros::TbFuncionaAfterScroll(db::DataSet&) {
    auto* recepcao = sessao_.Formularios().as<common::RecepcaoAtendimento>(QStringLiteral("FrmEmpAtend"));
    if (!recepcao || recepcao->FonteFuncionario().DataSet() != &TbFunciona)
        return;
    recepcao->NomeFuncionario(TbFunciona[QStringLiteral("Nome")].AsString());
}

}  // namespace registers
