/*
 * Lists the printers known to the Printing object, selects its current printer, and on OK makes
 * the chosen entry the current printer. The list is filled again on every show, so printers
 * installed in the meantime appear. Cancel leaves the Printing object as it was.
 */
#include "finance/UPrintSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/Utf8.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

namespace finance {

TFrmPrintSetup::TFrmPrintSetup(ui::Context& context, report::Printing& impressao)
    : ui::Form(context, QStringLiteral("FrmPrintSetup")), impressao_(impressao) {}

void TFrmPrintSetup::FormCreate() {
    SetCaption(common::u("Vesk - Impressora"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(common::u("Imprimir na seguinte impressora"), this));
    layout->addWidget(new QLabel(common::u("Impressora padrão"), this));
    ComboBImpressoras = new QComboBox(this);
    ComboBImpressoras->setObjectName(QStringLiteral("ComboBImpressoras"));
    ComboBImpressoras->setEditable(false);
    layout->addWidget(ComboBImpressoras);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmPrintSetup::BtnOkClick);
}

void TFrmPrintSetup::FormShow() {
    ComboBImpressoras->clear();
    ComboBImpressoras->addItems(impressao_.printers().names());
    // If the current printer is not in the list, findText gives -1 and nothing is selected.
    ComboBImpressoras->setCurrentIndex(ComboBImpressoras->findText(impressao_.currentPrinter()));
}

void TFrmPrintSetup::BtnOkClick() {
    // With no selection the current printer is kept, and the dialog still closes with mrOk.
    if (ComboBImpressoras->currentIndex() >= 0)
        impressao_.setCurrentPrinter(ComboBImpressoras->currentText());
    SetModalResult(mrOk);
}

}  // namespace finance
