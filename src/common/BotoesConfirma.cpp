/*
 * Builds the confirm/cancel row at the foot of a dialog. It creates both buttons on the form,
 * appends them right-aligned in a new horizontal row to the caller's layout, and wires Enter, Esc
 * and the cancel result through the form.
 */
#include "common/BotoesConfirma.h"

#include <QBoxLayout>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace common {

BotoesConfirma MontaBotoesConfirma(ui::Form& form, QBoxLayout* layout) {
    BotoesConfirma b;
    b.BtnOk = new QPushButton(QStringLiteral("&Confirma"), &form);
    b.BtnOk->setObjectName(QStringLiteral("BtnOk"));
    b.BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), &form);
    b.BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* linha = new QHBoxLayout;
    // The stretch ahead of the buttons pushes both to the right edge.
    linha->addStretch(1);
    for (QPushButton* botao : {b.BtnOk, b.BtnCancelar}) {
        // Enter belongs to the form's key handling, never to a default button.
        botao->setAutoDefault(false);
        linha->addWidget(botao);
    }
    layout->addLayout(linha);
    form.BindEnter(b.BtnOk);
    form.BindEsc(b.BtnCancelar);
    form.SetButtonModalResult(b.BtnCancelar, ui::Form::mrCancel);
    return b;
}

}  // namespace common
