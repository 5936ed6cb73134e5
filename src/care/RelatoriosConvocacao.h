#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

namespace common {
class Sessao;
}
namespace report {
class Band;
class Label;
}  // namespace report

// What the prints of the convocation window share: the provider's logo and their captions.
namespace care {

// The logo (Logo2) of the current company's provider, else of the first provider.
QImage LogoConvocacao(common::Sessao& sessao);

// A caption of `pontos` points in `caixa` (mm).
report::Label& RotuloConvocacao(report::Band& banda, const QString& nome, QRectF caixa, const QString& texto,
                                double pontos = 8, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft);

}  // namespace care
