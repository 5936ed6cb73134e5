#pragma once

class QBoxLayout;
class QPushButton;

namespace ui {
class Form;
}

namespace common {

// The foot of a dialog: "&Confirma" (BtnOk) and "C&ancelar" (BtnCancelar) at the right. Enter presses
// "&Confirma" and Esc "C&ancelar", which leaves with mrCancel; what "&Confirma" does is the form's own.
struct BotoesConfirma {
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;
};

// Adds the row at the end of `layout`, the buttons made on `form`.
BotoesConfirma MontaBotoesConfirma(ui::Form& form, QBoxLayout* layout);

}  // namespace common
