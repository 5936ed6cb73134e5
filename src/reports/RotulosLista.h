#pragma once

#include <QDate>
#include <QRectF>
#include <QString>

namespace report {
class Band;
class Label;
}  // namespace report

namespace reports {

// A fixed text of a list's band, bold for titles.
report::Label& RotuloLista(report::Band& band, const char* nome, QRectF caixaMm, const QString& texto,
                           bool negrito = false);

// "Período : 01/02/2026 a 28/02/2026".
QString LegendaPeriodo(const QDate& inicio, const QDate& fim);

}  // namespace reports
