/*
 * Opens the calendar for a masked date box. A box with digits is checked first, and its date
 * becomes the calendar's start; a confirmed, different date is written back.
 */
#include "finance/CalendarioCampo.h"

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/UCalend.h"
#include "platform/ui/MaskEdit.h"

namespace finance {

void CalendarioCampo(common::Sessao& sessao, ui::Context& context, ui::MaskEdit* data, const QString& sufixo) {
    QString atual;
    // A box showing only mask placeholders has no digits, so it skips the check and the calendar
    // gets an empty start.
    if (!common::SoNumeros(data->text()).isEmpty()) {
        try {
            atual = common::ValidaData(data->text()).toString(QStringLiteral("dd/MM/yyyy"));
        } catch (const common::DateError& e) {
            data->setFocus();
            sessao.Msg().MsgAbortaUsuario(QString::fromStdString(e.what()));
        }
    }
    const QString escolhida = common::PedeData(context, sessao.Relogio(), atual, sufixo);
    // A cancelled choice, or the same date, leaves the box's text untouched.
    if (!escolhida.isEmpty() && escolhida != atual)
        data->setText(escolhida);
}

}  // namespace finance
