/*
 * Small helpers for list layouts: a named label, a column description and the period caption.
 */
#include "reports/RotulosLista.h"

#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace reports {

report::Label& RotuloLista(report::Band& band, const char* nome, QRectF caixaMm, const QString& texto, bool negrito) {
    report::Label& l = band.AddLabel(QString::fromLatin1(nome), caixaMm, texto);
    l.Font.bold = negrito;
    return l;
}

// Fills only the named members and leaves the rest of the Column at its defaults.
report::Column ColunaLista(const QString& titulo, const char* nome, const QString& campo, double esquerda,
                           double largura, Qt::Alignment alinhamento) {
    report::Column c;
    c.caption = titulo;
    c.name = QString::fromLatin1(nome);
    c.field = campo;
    c.left = esquerda;
    c.width = largura;
    c.alignment = alinhamento;
    return c;
}

// Both dates are written as dd/MM/yyyy; an invalid QDate turns into an empty part.
QString LegendaPeriodo(const QDate& inicio, const QDate& fim) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Período : ") + inicio.toString(formato) + QStringLiteral(" a ") + fim.toString(formato);
}

}  // namespace reports
