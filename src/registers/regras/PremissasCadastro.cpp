/*
 * Builds the common::Premissa of a workplace, an occupation and an employee. Each is built from
 * its dataset, the key fields that identify the row, the fields to watch, and texts from
 * common::TextosDoRegistro. Those texts use a label made from the record's name or start date.
 */
#include "registers/regras/PremissasCadastro.h"

#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace registers {

using common::u;

common::Premissa PremissaPosto(const db::DataSet& posto, const QStringList& campos, std::function<void()> aoSumir) {
    const QString nome = posto[QStringLiteral("Nome")].AsString().trimmed();
    common::Premissa::Textos textos = common::TextosDoRegistro(u("O Posto de Trabalho ") + nome);
    // The generic text is saved before it is replaced, so the workplace's own lambda can fall back
    // to it. The lambda captures it and the name by value because the lambda outlives this call.
    const auto geral = textos.alterado;
    textos.alterado = [nome, geral](const db::DataSet& agora, const QStringList& alterados) {
        // When both Status and DtaFinal changed, the Status change is reported first. Status "0"
        // means the workplace was reopened; any other value means it was closed. A null DtaFinal
        // is shown as "sem data".
        if (alterados.contains(QStringLiteral("Status")))
            return (agora[QStringLiteral("Status")].AsString() == QLatin1String("0")
                        ? u("operação abortada. O Posto de Trabalho %1 foi reaberto em outra estação.")
                        : u("operação abortada. O Posto de Trabalho %1 foi fechado em outra estação."))
                .arg(nome);
        if (alterados.contains(QStringLiteral("DtaFinal"))) {
            const db::Field& fim = agora[QStringLiteral("DtaFinal")];
            return u("operação abortada. A Data Final do Posto de Trabalho %1 foi alterada em outra estação: agora %2.")
                .arg(nome, fim.IsNull() ? u("sem data") : fim.AsDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
        return geral(agora, alterados);
    };
    return common::Premissa(posto, QStringLiteral("CodCli;CodPosto"), campos, std::move(textos), std::move(aoSumir));
}

common::Premissa PremissaOcupacao(const db::DataSet& ocupacao, const QStringList& campos, std::function<void()> aoSumir) {
    const QString inicio = ocupacao[QStringLiteral("DtaInicio")].AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    return common::Premissa(ocupacao, QStringLiteral("CodCli;CodFunc;CodPosto;CodSetor;CodFuncao;DtaInicio"), campos,
                            common::TextosDoRegistro(u("A Ocupação de ") + inicio, true), std::move(aoSumir));
}

common::Premissa PremissaFuncionario(const db::DataSet& funcionario, const QStringList& campos,
                                     std::function<void()> aoSumir) {
    return common::Premissa(funcionario, QStringLiteral("CodCli;CodFunc"), campos,
                            common::TextosDoRegistro(u("O Funcionário ") +
                                                     funcionario[QStringLiteral("Nome")].AsString().trimmed()),
                            std::move(aoSumir));
}

}  // namespace registers
