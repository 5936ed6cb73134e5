#pragma once

#include <QString>

namespace report {
class Label;
}

namespace common {
class FormRelatorio;
}

namespace reports {

// The page header the lists share: the provider's logo, the heading, the period, the working date and time
// and the page number, across `larguraMm`. Returns the band's labels so each list sets its texts.
struct CabecalhoLista {
    report::Label* QRLbTitulo;
    report::Label* QRLbPeriodo;
};
CabecalhoLista AdicionaCabecalhoLista(common::FormRelatorio& form, const QString& titulo, double larguraMm,
                                      double alturaMm = 26);

}  // namespace reports
