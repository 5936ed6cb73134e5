/*
 * Builds the common::Premissa checks for titles, cheques and invoices. Each is keyed by its
 * internal code and carries the messages shown when the record was changed or vanished on another
 * workstation. The title uses the program's standard texts with its own vanished text. The cheque
 * reports its stored number, status and value, and the invoice tells a cancellation apart from any
 * other change.
 */
#include "finance/Premissa.h"

#include "common/PrincCalculos.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"

namespace finance {

namespace {

using common::u;

// The trimmed text of a number field, used to name the record in messages.
QString numeroDe(const db::DataSet& linha, const char* campo) {
    return linha[QString::fromLatin1(campo)].AsString().trimmed();
}

}  // namespace

Premissa PremissaTitulo(const db::DataSet& titulo, const QStringList& campos, std::function<void()> aoSumir) {
    const QString numero = numeroDe(titulo, "CodDocto");
    Premissa::Textos textos = common::TextosDoRegistro(u("O Título ") + numero);
    // Replaces only the vanished message; the change messages stay those from TextosDoRegistro.
    textos.sumiu = u("operação abortada. O Título %1 foi baixado, estornado ou excluído em outra estação.").arg(numero);
    return Premissa(titulo, QStringLiteral("CodDoctoInt"), campos, std::move(textos), std::move(aoSumir));
}

Premissa PremissaCheque(const db::DataSet& cheque, const QStringList& campos, std::function<void()> aoSumir) {
    const QString numero = numeroDe(cheque, "NroCheque");
    return Premissa(cheque, QStringLiteral("CodChequeInt"), campos,
                    {.alterado =
                         [](const db::DataSet& agora, const QStringList&) {
                             // As stored: a cheque in edit may show what was typed over it.
                             const auto gravado = [&agora](const char* campo) {
                                 // OldValue gives what the row held before any local typing, so
                                 // the message shows the stored value even when the clerk typed a
                                 // new one.
                                 return agora[QString::fromLatin1(campo)].OldValue();
                             };
                             return u("operação abortada. O Cheque %1 foi alterado em outra estação: agora está "
                                      "\"%2\", no valor de %3.")
                                 .arg(gravado("NroCheque").toString().trimmed(),
                                      common::DescricaoStatusCheque(gravado("Status").toString()),
                                      common::FormataMoeda(gravado("VlrCheque").value<db::Currency>()));
                         },
                     .sumiu = u("operação abortada. O Cheque %1 foi excluído em outra estação.").arg(numero)},
                    std::move(aoSumir));
}

Premissa PremissaNota(const db::DataSet& nota, std::function<void()> aoSumir) {
    const QString numero = numeroDe(nota, "CodNF");
    // Only Status is watched. The message reads the current Status, where "1" means cancelled and
    // any other value is reported as a plain change.
    return Premissa(nota, QStringLiteral("CodNFInt"), {QStringLiteral("Status")},
                    {.alterado =
                         [numero](const db::DataSet& agora, const QStringList&) {
                             return agora[QStringLiteral("Status")].AsString() == QLatin1String("1")
                                        ? u("operação abortada. A Nota Fiscal %1 foi cancelada em outra estação.")
                                              .arg(numero)
                                        : u("operação abortada. A Nota Fiscal %1 foi alterada em outra estação: "
                                            "confira-a como está agora.")
                                              .arg(numero);
                         },
                     .sumiu = u("operação abortada. A Nota Fiscal %1 foi excluída em outra estação.").arg(numero)},
                    std::move(aoSumir));
}

}  // namespace finance
