#include "care/regras/PremissasAtendimento.h"

#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

namespace {

using common::u;

// A record changed meanwhile: the press is refused, to be made again on the record as it is now.
QString alteradoEmOutraEstacao(const QString& registro) {
    return u("operação abortada. %1 foi alterado em outra estação: confira-o como está agora e tente novamente.")
        .arg(registro);
}

}  // namespace

common::Premissa PremissaAtendimento(const db::DataSet& atendimento, const QStringList& campos,
                                     std::function<void()> aoSumir) {
    const QString registro = u("O Atendimento ") + atendimento[QStringLiteral("CodAtend")].AsString();
    return common::Premissa(
        atendimento, QStringLiteral("CodAtend"), campos,
        {.alterado = [registro](const db::DataSet&, const QStringList&) { return alteradoEmOutraEstacao(registro); },
         .sumiu = u("operação abortada. %1 foi excluído em outra estação.").arg(registro)},
        std::move(aoSumir));
}

common::Premissa PremissaCAT(const db::DataSet& cat, const QStringList& campos, std::function<void()> aoSumir) {
    const QString registro = u("A CAT ") + cat[QStringLiteral("CodCATInt")].AsString();
    return common::Premissa(
        cat, QStringLiteral("CodCATInt"), campos,
        {.alterado =
             [registro](const db::DataSet&, const QStringList&) {
                 return u("operação abortada. %1 foi alterada em outra estação: confira-a como está agora e tente "
                          "novamente.")
                     .arg(registro);
             },
         .sumiu = u("operação abortada. %1 foi excluída em outra estação.").arg(registro)},
        std::move(aoSumir));
}

common::Premissa PremissaAusencia(const db::DataSet& ausencia, const QStringList& campos,
                                  std::function<void()> aoSumir) {
    const db::Field& saida = ausencia[QStringLiteral("DtaSaida")];
    const QString registro =
        u("O Absenteísmo") +
        (saida.IsNull() ? QString() : u(" de ") + saida.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    return common::Premissa(
        ausencia, QStringLiteral("CodAbsenteismo"), campos,
        {.alterado = [registro](const db::DataSet&, const QStringList&) { return alteradoEmOutraEstacao(registro); },
         .sumiu = u("operação abortada. %1 foi excluído em outra estação.").arg(registro)},
        std::move(aoSumir));
}

}  // namespace care
