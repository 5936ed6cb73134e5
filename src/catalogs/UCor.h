#pragma once

#include <QColor>

#include "platform/ui/Form.h"

class QColorDialog;
class QPushButton;

namespace catalogs {

// The colour chooser of the risk's fill ("ColorDialog1"): a modal form like the others, so scripted runs and
// tests answer it by name.
class TFrmCor : public ui::Form {
    Q_OBJECT
public:
    explicit TFrmCor(ui::Context& context);

    QColor Cor() const;
    void SetCor(const QColor& cor);

    QColorDialog* Seletor = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void FormCreate() override;
};

// The chosen colour, or an invalid one when the user cancelled.
QColor EscolheCor(ui::Context& context, const QColor& atual);

}  // namespace catalogs
