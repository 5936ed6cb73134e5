/*
 * Drives a PPRA or PCMSO date cycle on a form from the row's first two dates. CamposDoCiclo builds
 * the field names from the cycle suffix. AtualizaCiclo resets all three labels, then marks the
 * active one with blue, underline and the hand cursor. RotuloClicavel reads that cursor back, so a
 * click is accepted only on the label AtualizaCiclo last marked. ConfirmaDataPlanej runs before a
 * label's dialog and returns the user to record.
 */
#include "registers/DatasPlanejamento.h"

#include <QFont>
#include <QPushButton>

#include "common/BuscaCampos.h"
#include "common/ConfirmaSeguranca.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "common/Utf8.h"

namespace registers {

using common::u;

// The document date wins over the survey. (false,false) gives Levantamento, (true,false) gives
// Documento, and (true,true) or (false,true) gives Validade.
TipoDataPlanej RotuloAtivo(bool levantamento, bool documento) {
    if (documento)
        return TipoDataPlanej::Validade;
    return levantamento ? TipoDataPlanej::Documento : TipoDataPlanej::Levantamento;
}

// Validade falls through to the return after the switch, so any value outside the three also
// yields LbDtaVal.
ui::LinkLabel* ControlesCiclo::Rotulo(TipoDataPlanej tipo) const {
    switch (tipo) {
    case TipoDataPlanej::Levantamento:
        return LbDtaVis;
    case TipoDataPlanej::Documento:
        return LbDta;
    case TipoDataPlanej::Validade:
        break;
    }
    return LbDtaVal;
}

CamposCiclo CamposDoCiclo(bool pcmso) {
    const QString p = pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA");
    // Example: pcmso false gives DtaVisPPRA, DtaPPRA, DtaValPPRA, DtaEntPPRA, DtaCadPPRA and
    // CodUsuarioPPRA, in the struct's member order.
    return {QStringLiteral("DtaVis") + p, QStringLiteral("Dta") + p,    QStringLiteral("DtaVal") + p,
            QStringLiteral("DtaEnt") + p, QStringLiteral("DtaCad") + p, QStringLiteral("CodUsuario") + p};
}

QStringList CamposLimposDoCiclo(bool pcmso) {
    const CamposCiclo c = CamposDoCiclo(pcmso);
    // The delivery field is not among the cleared fields. The PPRA list starts with
    // DtaSolicitPPRA, giving six names against five for the PCMSO.
    QStringList campos{c.vis, c.dta, c.val, c.cad, c.usuario};
    if (!pcmso)
        campos.prepend(QStringLiteral("DtaSolicitPPRA"));
    return campos;
}

void AtualizaCiclo(const ControlesCiclo& c, const db::DataSet& linha, bool pcmso) {
    const CamposCiclo campos = CamposDoCiclo(pcmso);
    const bool vis = !linha.FieldByName(campos.vis).IsNull();
    const bool dta = !linha.FieldByName(campos.dta).IsNull();
    const auto repousa = [](ui::LinkLabel* lb, bool negrito) {
        QFont f = lb->font();
        f.setBold(negrito);
        f.setUnderline(false);
        lb->setFont(f);
        lb->setStyleSheet(QString());
        lb->setCursor(Qt::ArrowCursor);
    };
    // Every label is reset before one is marked, so the label that was active before loses its
    // link look.
    repousa(c.LbDtaVis, false);
    repousa(c.LbDta, true);
    repousa(c.LbDtaVal, true);
    c.BtnExDta->setEnabled(vis || dta);
    c.BtnNoDta->setEnabled(dta);
    c.BtnExDta->setText(dta ? u("Excluir Datas") : u("Excluir Data"));
    ui::LinkLabel* ativo = c.Rotulo(RotuloAtivo(vis, dta));
    QFont f = ativo->font();
    f.setUnderline(true);
    ativo->setFont(f);
    ativo->setStyleSheet(QStringLiteral("color: blue;"));
    ativo->setCursor(Qt::PointingHandCursor);
    // These three controls are optional: a form without them leaves the pointers null and they are
    // skipped.
    if (c.BtnDtaEnt)
        c.BtnDtaEnt->setEnabled(dta);
    if (c.EdDtaEnt)
        common::HabilitaDBEdit(c.EdDtaEnt, dta);
    if (c.LbImprProtoc)
        c.LbImprProtoc->setEnabled(dta);
}

bool RotuloClicavel(const ui::LinkLabel* rotulo) {
    return rotulo && rotulo->cursor().shape() == Qt::PointingHandCursor;
}

// Example: PCMSO document date gives 4 + 1 = 5; PPRA survey gives 1 + 0 = 1.
int ModoConfirmacao(bool pcmso, TipoDataPlanej tipo) { return (pcmso ? 4 : 1) + static_cast<int>(tipo); }

int ConfirmaDataPlanej(common::Sessao& s, bool pcmso, TipoDataPlanej tipo, const common::ConfirmDados& dados) {
    int usuario = 0;
    // Any parameter value other than "0" takes the permission path, which yields no user, so
    // usuario stays 0.
    if (s.ParametrosSistema()[QStringLiteral("ConfirmSenhaPlanej")].AsString() == QLatin1String("0")) {
        usuario = common::ConfirmaSeguranca(s, ModoConfirmacao(pcmso, tipo), dados).UsuarioConfirmado;
    } else {
        common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                                  s.TbUsuarioConect[pcmso ? QStringLiteral("CPCMSOClientes") : QStringLiteral("CLaudosClientes")],
                                  common::LerEditarIncluir, true, true);
    }
    // Falls back to the logged user when no confirmation ran or it returned zero or less.
    if (usuario <= 0)
        usuario = s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger();
    return usuario;
}

}  // namespace registers
