// Scroll handlers: forms that show something of the current row outside the data-aware controls. Each looks
// its form up by name and the form's widgets by object name, so it acts only while that form is open.
#include <QAbstractButton>
#include <QLabel>

#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"
#include "platform/ui/PageControl.h"
#include "common/PrincDataSets.h"

namespace common {

void PrincDataSets::TbPostoTraAfterScroll(db::DataSet&) {
    QWidget* assistente = formularios_.find(QStringLiteral("FrmPlanejPCMSO"));
    if (!assistente)
        return;
    auto* paginas = assistente->findChild<ui::PageControl*>(QStringLiteral("PageControlPLPCMSO"));
    if (!paginas || paginas->ActivePageIndex() != 1)  // 1: the workplace page
        return;
    if (auto* botao = assistente->findChild<QAbstractButton*>(QStringLiteral("BtnBloqPostoTra"))) {
        // "0": the workplace's planning is locked, so the button offers to unlock it.
        const bool bloqueado = TbPostoTra[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0");
        botao->setText(bloqueado ? QStringLiteral("Desbloquear") : QStringLiteral("Bloquear"));
    }
}

void PrincDataSets::TbFuncionaAfterScroll(db::DataSet&) {
    QWidget* recepcao = formularios_.find(QStringLiteral("FrmEmpAtend"));
    if (!recepcao)
        return;
    auto* fonte = recepcao->findChild<db::DataSource*>(QStringLiteral("DtsFunciona"));
    if (!fonte || fonte->DataSet() != &TbFunciona)
        return;
    if (auto* rotulo = recepcao->findChild<QLabel*>(QStringLiteral("StaticTNomeFunciona")))
        rotulo->setText(TbFunciona[QStringLiteral("Nome")].AsString());
}

}  // namespace common
