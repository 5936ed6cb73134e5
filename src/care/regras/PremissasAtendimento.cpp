#include "care/regras/PremissasAtendimento.h"

#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

using common::u;

common::Premissa PremissaAtendimento(const db::DataSet& atendimento, const QStringList& campos,
                                     std::function<void()> aoSumir) {
    return common::Premissa(atendimento, QStringLiteral("CodAtend"), campos,
                            common::TextosDoRegistro(u("O Atendimento ") + atendimento[QStringLiteral("CodAtend")].AsString()),
                            std::move(aoSumir));
}

common::Premissa PremissaCAT(const db::DataSet& cat, const QStringList& campos, std::function<void()> aoSumir) {
    return common::Premissa(cat, QStringLiteral("CodCATInt"), campos,
                            common::TextosDoRegistro(u("A CAT ") + cat[QStringLiteral("CodCATInt")].AsString(), true),
                            std::move(aoSumir));
}

common::Premissa PremissaAusencia(const db::DataSet& ausencia, const QStringList& campos,
                                  std::function<void()> aoSumir) {
    const db::Field& saida = ausencia[QStringLiteral("DtaSaida")];
    const QString registro =
        u("O Absenteísmo") +
        (saida.IsNull() ? QString() : u(" de ") + saida.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    return common::Premissa(ausencia, QStringLiteral("CodAbsenteismo"), campos, common::TextosDoRegistro(registro),
                            std::move(aoSumir));
}

}  // namespace care
