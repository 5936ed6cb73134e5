/*
 * Shared body of the date and time set-text handlers: a mask-only text clears the field, any other
 * text goes through the field's own conversion, and a failed conversion becomes the system's abort
 * message.
 */
#include "common/DateFields.h"

#include <exception>

#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"

namespace common {

namespace {

void assign(const Mensagens& mensagens, db::Field& field, const QString& text, bool empty, const char* refusal) {
    if (empty) {
        field.Clear();
        return;
    }
    try {
        field.SetAsString(text);
    } catch (const ui::Abort&) {
        // A validation handler of the field already told the user and ended the operation.
        throw;
    } catch (const std::exception&) {
        // Any other failure of the conversion is replaced by the refusal text the caller passed
        // in.
        mensagens.MsgAbortaUsuario(QString::fromUtf8(refusal));
    }
}

bool horaVazia(const QString& maskedText) {
    const QString t = maskedText.trimmed();
    // A time edit's mask trims to ":", so an untouched "  :  " counts as empty.
    return t.isEmpty() || t == QLatin1String(":");
}

}  // namespace

void DataCampo(const Mensagens& mensagens, db::Field& field, const QString& text) {
    assign(mensagens, field, text, DataVazia(text), "Operação Abortada. Data Inválida. Verifique !");
}

void HoraCampo(const Mensagens& mensagens, db::Field& field, const QString& text) {
    assign(mensagens, field, text, horaVazia(text), "Operação Abortada. Hora Inválida. Verifique !");
}

}  // namespace common
