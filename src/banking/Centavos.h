#pragma once

#include <QString>

#include "platform/db/Currency.h"

namespace banking {

// An amount as the whole cents the barcode and the bank files carry, zero-filled to `digitos` digits
// (half a cent rounds up). A negative amount, or one whose cents need more digits, is refused: the field
// would shift every position after it. `campo` names the amount in the message.
QString CentavosTexto(db::Currency valor, int digitos, const QString& campo);

}  // namespace banking
