/*
 * Wraps a non-native QColorDialog, without its own buttons, inside a modal form with its own OK
 * and Cancel. EscolheCor creates the form, seeds it with the current colour and returns the chosen
 * colour.
 */
#include "catalogs/UCor.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogs {

TFrmCor::TFrmCor(ui::Context& context) : ui::Form(context, QStringLiteral("ColorDialog1")) {}

void TFrmCor::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(QStringLiteral("Cor do preenchimento"));
    auto* layout = new QVBoxLayout(this);
    Seletor = new QColorDialog(this);
    Seletor->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // Qt::Widget embeds the dialog in the form's layout instead of giving it a window of its own.
    Seletor->setWindowFlags(Qt::Widget);
    layout->addWidget(Seletor);
    auto* botoes = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    layout->addLayout(botoes);
    SetButtonModalResult(BtnOk, mrOk);
    SetButtonModalResult(BtnCancelar, mrCancel);
    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
}

QColor TFrmCor::Cor() const { return Seletor->currentColor(); }

void TFrmCor::SetCor(const QColor& cor) {
    // An invalid colour leaves the dialog's default colour selected.
    if (cor.isValid())
        Seletor->setCurrentColor(cor);
}

QColor EscolheCor(ui::Context& context, const QColor& atual) {
    auto form = ui::Form::create<TFrmCor>(context);
    form->SetCor(atual);
    // Any result other than mrOk, Esc included, gives a default-constructed, invalid QColor.
    if (form->ShowModal() != ui::Form::mrOk)
        return {};
    return form->Cor();
}

}  // namespace catalogs
