#pragma once

#include <QString>

#include "platform/report/Controls.h"

namespace banking {

// The barcode box of a printed slip: the Interleaved 2 of 5 pattern of TcbCobCodBar::GetBarras laid out as
// one filled rectangle per bar, the modules spread evenly over the box's width (narrow 1, wide 3), so every
// output draws the same exact edges as vectors and a scanner reads the 1:3 ratio. A pattern of "Erro" (a code
// that is not all digits) prints that word instead; an empty one prints nothing.
class BarrasImpressas : public report::Control {
public:
    BarrasImpressas(QString name, QRectF boxMm);

    QString Barras;

    void produce(report::EmitContext& context) override;

private:
    report::Label erro_;
};

}  // namespace banking
