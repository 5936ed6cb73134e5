#pragma once

#include <QDate>
#include <QRectF>
#include <QString>

#include "platform/report/Columns.h"

namespace report {
class Band;
class Label;
}  // namespace report

namespace reports {

// A fixed text of a list's band, bold for titles.
report::Label& RotuloLista(report::Band& band, const char* nome, QRectF caixaMm, const QString& texto,
                           bool negrito = false);

// A list's column: its heading, its cell's name and field (none: a label), box and alignment.
report::Column ColunaLista(const QString& titulo, const char* nome, const QString& campo, double esquerda,
                           double largura, Qt::Alignment alinhamento = Qt::AlignLeft);

// "Período : 01/02/2026 a 28/02/2026".
QString LegendaPeriodo(const QDate& inicio, const QDate& fim);

}  // namespace reports
