#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;

namespace report {
class Printing;
}

namespace finance {

// The choice of the printer a series of prints goes to: the installed printers with the current one chosen;
// "&Confirma" makes the chosen one current, "C&ancelar" keeps the current one.
class TFrmPrintSetup : public ui::Form {
    Q_OBJECT
public:
    TFrmPrintSetup(ui::Context& context, report::Printing& impressao);

    QComboBox* ComboBImpressoras = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnOkClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    report::Printing& impressao_;
};

}  // namespace finance
