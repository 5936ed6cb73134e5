/*
 * Builds checks of planning rows against their stored state. LinhaPlanejamento keeps the shown
 * row's key values when it is built, and Confere later re-reads the row by that key and hands the
 * result to common::Premissa. The Linha* helpers fix each level's table, key and caption, and each
 * level's key extends the one above it. TextosBloqueio adapts the refusal text for a planning's
 * lock flag.
 */
#include "planning/regras/PremissasPlanejamento.h"

#include <QVariantMap>

#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace planning {

using common::u;

LinhaPlanejamento::LinhaPlanejamento(const db::DataSet& mostrada, const QString& tabela, const QString& chave,
                                     const QStringList& campos, common::Premissa::Textos textos,
                                     std::function<void()> aoSumir)
    : tabela_(tabela), chave_(chave.split(QLatin1Char(';'))),
      premissa_(mostrada, chave, campos, std::move(textos), std::move(aoSumir)) {
    // Key values are captured here, from the shown row, in the order of the split key, so a later
    // cursor move on `mostrada` does not change which row Confere reads.
    for (const QString& campo : std::as_const(chave_))
        valoresChave_ << mostrada[campo].Value();
}

void LinhaPlanejamento::Confere(common::Sessao& sessao) const {
    QStringList condicoes;
    QVariantMap valores;
    // One named parameter per key field: key "CodCli;CodPosto" gives "CodCli = :CodCli AND
    // CodPosto = :CodPosto" with both stored values bound.
    for (qsizetype i = 0; i < chave_.size(); ++i) {
        condicoes << QStringLiteral("%1 = :%1").arg(chave_.at(i));
        valores.insert(chave_.at(i), valoresChave_.at(i));
    }
    // Read on the planning's own connection: the press's earlier work, not yet saved, is part of what it sees.
    db::Query agora(&sessao.DBConecDBVesk2);
    common::AbreSQL(agora, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela_, condicoes.join(QStringLiteral(" AND "))),
                    valores);
    // Premissa receives the fresh query and judges the row it found, or the lack of one.
    premissa_.Confere(sessao, agora);
}

namespace {

LinhaPlanejamento linhaDoPlanejamento(const db::DataSet& mostrada, const char* tabela, const char* chave, const QString& registro,
                        bool feminino, std::function<void()> aoSumir) {
    // The field list is empty, so these rows compare no decided values and only their presence by
    // key is checked.
    return LinhaPlanejamento(mostrada, QString::fromLatin1(tabela), QString::fromLatin1(chave), {},
                             common::TextosDoRegistro(registro, feminino), std::move(aoSumir));
}

}  // namespace

LinhaPlanejamento LinhaSetor(const db::DataSet& setor, const QString& descricao, std::function<void()> aoSumir) {
    return linhaDoPlanejamento(setor, "SETORTRA", "CodCli;CodPosto;CodSetor", u("O Setor ") + descricao.trimmed(), false,
                 std::move(aoSumir));
}

LinhaPlanejamento LinhaFuncao(const db::DataSet& funcao, const QString& descricao, std::function<void()> aoSumir) {
    // Only the function passes true, matching its caption "A Função"; the sector, risk, agent and
    // exam captions take false.
    return linhaDoPlanejamento(funcao, "FUNCAOST", "CodCli;CodPosto;CodSetor;CodFuncao", u("A Função ") + descricao.trimmed(), true,
                 std::move(aoSumir));
}

LinhaPlanejamento LinhaRisco(const db::DataSet& risco, const QString& descricao, std::function<void()> aoSumir) {
    return linhaDoPlanejamento(risco, "TRISCOP", "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco", u("O Risco ") + descricao.trimmed(), false,
                 std::move(aoSumir));
}

LinhaPlanejamento LinhaAgente(const db::DataSet& agente, const QString& descricao, std::function<void()> aoSumir) {
    return linhaDoPlanejamento(agente, "AGRISCOP", "CodCli;CodPosto;CodSetor;CodFuncao;CodRisco;CodAgRisco",
                 u("O Agente ") + descricao.trimmed(), false, std::move(aoSumir));
}

LinhaPlanejamento LinhaExame(const db::DataSet& exame, const QString& descricao, std::function<void()> aoSumir) {
    // The exam key skips CodRisco and CodAgRisco because exams hang from the function, not from a
    // risk.
    return linhaDoPlanejamento(exame, "PEREXAMP", "CodCli;CodPosto;CodSetor;CodFuncao;CodExame", u("O Procedimento ") + descricao.trimmed(),
                 false, std::move(aoSumir));
}

common::Premissa::Textos TextosBloqueio(const QString& planejamento, const QString& registro) {
    common::Premissa::Textos textos = common::TextosDoRegistro(registro);
    // Only the changed-row refusal is replaced. A fresh PlanejOcupBloq of "0" reads as locked
    // elsewhere and any other value as unlocked, with the planning's name filling %1.
    textos.alterado = [planejamento](const db::DataSet& agora, const QStringList&) {
        return (agora[QStringLiteral("PlanejOcupBloq")].AsString() == QLatin1String("0")
                    ? u("operação abortada. %1 foi bloqueado em outra estação.")
                    : u("operação abortada. %1 foi desbloqueado em outra estação."))
            .arg(planejamento);
    };
    return textos;
}

}  // namespace planning
