/*
 * Picks a row's font colour from the fields of the dataset's current row by the grid's rule; each
 * rule reads its field by name, and an invalid QColor leaves the default drawing.
 */
#include "common/CoresBrowse.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"

namespace common {

namespace {

// A field the dataset lacks reads as empty text, so such a row gets no colour.
QString textoCores(const db::DataSet& linha, const char* campo) {
    const db::Field* f = linha.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

}  // namespace

QColor CorDaLinha(RegraCor regra, const db::DataSet& linha, const QDate& hoje) {
    switch (regra) {
    case RegraCor::Empresa: {
        const QString status = textoCores(linha, "Status");
        if (status == QLatin1String("1"))
            return ui::Colors::fromName(QStringLiteral("clRed"));
        if (status == QLatin1String("2"))
            return ui::Colors::fromName(QStringLiteral("clBlue"));
        if (status == QLatin1String("3"))
            return ui::Colors::fromName(QStringLiteral("clPurple"));
        return {};
    }
    case RegraCor::Titulo: {
        const db::Field* f = linha.FindField(QStringLiteral("DtaVencimento"));
        // A title without a due date is not overdue.
        if (!f || f->IsNull())
            return {};
        const QDate vencimento = f->AsDate();
        // Example: with hoje 10/05/2024, a due date of 09/05 is red, 10/05 blue and 11/05 default.
        if (vencimento < hoje)
            return ui::Colors::fromName(QStringLiteral("clRed"));
        if (vencimento == hoje)
            return ui::Colors::fromName(QStringLiteral("clBlue"));
        return {};
    }
    case RegraCor::NotaFiscal:
        return textoCores(linha, "Status") == QLatin1String("1") ? ui::Colors::fromName(QStringLiteral("clRed")) : QColor();
    // Nenhuma falls through to the default colour below.
    case RegraCor::Nenhuma:
        break;
    }
    return {};
}

}  // namespace common
