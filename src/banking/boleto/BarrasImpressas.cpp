/*
 * Lays out a narrow/wide pattern as black filled rectangles in the control's box. Each character
 * is one element, with bars at even positions and spaces at odd ones, and only bars are emitted. A
 * pattern that LarguraEmModulos measures as zero modules prints the 8.25 pt "Erro" label over the
 * whole box instead.
 */
#include "banking/boleto/BarrasImpressas.h"

#include "banking/CodigoBarra.h"

namespace banking {

BarrasImpressas::BarrasImpressas(QString name, QRectF boxMm)
    : Control(std::move(name), boxMm), erro_(QString(), boxMm, QStringLiteral("Erro")) {
    erro_.Font.pointSize = 8.25;
}

void BarrasImpressas::produce(report::EmitContext& context) {
    if (!Enabled || Barras.isEmpty())
        return;
    const int modulos = LarguraEmModulos(Barras);
    if (modulos == 0) {
        erro_.Box = Box;
        erro_.produce(context);
        return;
    }
    // One module is the box width over the total count: a 100 mm box over 200 modules gives 0.5
    // mm, so a wide bar is 1.5 mm.
    const double modulo = Box.width() / modulos;
    int x = 0;
    for (qsizetype i = 0; i < Barras.size(); ++i) {
        // Any character but '0' is wide. x advances for spaces too, so the next bar starts after
        // the gap.
        const int largura = Barras[i] == u'0' ? 1 : 3;
        if (i % 2 == 0) {  // bars and spaces alternate from a bar
            report::Item barra;
            barra.kind = report::ItemKind::Fill;
            barra.color = qRgb(0, 0, 0);
            barra.x = static_cast<float>(Box.x() + x * modulo);
            barra.y = static_cast<float>(Box.y());
            barra.w = static_cast<float>(largura * modulo);
            barra.h = static_cast<float>(Box.height());
            context.out.push_back(report::Emitted{barra, {}, {}, false, false});
        }
        x += largura;
    }
}

}  // namespace banking
