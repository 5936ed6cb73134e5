/*
 * Builds common::Premissa objects for an attendance, a CAT and an absence record. Each one is
 * keyed by its code field and gets the record's display name through common::TextosDoRegistro, and
 * the caller's fields and aoSumir callback are passed on.
 */
#include "care/regras/PremissasAtendimento.h"

#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

using common::u;

common::Premissa PremissaAtendimento(const db::DataSet& atendimento, const QStringList& campos,
                                     std::function<void()> aoSumir) {
    // Names the attendance by its code, e.g. code 15 gives "O Atendimento 15".
    return common::Premissa(atendimento, QStringLiteral("CodAtend"), campos,
                            common::TextosDoRegistro(u("O Atendimento ") + atendimento[QStringLiteral("CodAtend")].AsString()),
                            std::move(aoSumir));
}

// Named as the clerk knows it: by the number the lists show (the internal code is shown nowhere), else by its
// issue date.
common::Premissa PremissaCAT(const db::DataSet& cat, const QStringList& campos, std::function<void()> aoSumir) {
    const QString numero = cat[QStringLiteral("NroCAT")].AsString().trimmed();
    const db::Field& emissao = cat[QStringLiteral("DtaEmissao")];
    // The number is used when it isn't blank; otherwise the issue date in dd/MM/yyyy; with
    // neither, the name is just "A CAT".
    const QString registro = u("A CAT") + (!numero.isEmpty() ? u(" ") + numero
                                           : emissao.IsNull()
                                               ? QString()
                                               : u(" de ") + emissao.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    return common::Premissa(cat, QStringLiteral("CodCATInt"), campos, common::TextosDoRegistro(registro, true),
                            std::move(aoSumir));
}

common::Premissa PremissaAusencia(const db::DataSet& ausencia, const QStringList& campos,
                                  std::function<void()> aoSumir) {
    const db::Field& saida = ausencia[QStringLiteral("DtaSaida")];
    // An absence with no exit date is named without a date.
    const QString registro =
        u("O Absenteísmo") +
        (saida.IsNull() ? QString() : u(" de ") + saida.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    return common::Premissa(ausencia, QStringLiteral("CodAbsenteismo"), campos, common::TextosDoRegistro(registro),
                            std::move(aoSumir));
}

}  // namespace care
