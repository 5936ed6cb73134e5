/*
 * Records which record a form showed and the values a decision read, then checks them again once
 * the row has been re-read or held. The constructor captures both from the row, so it must run
 * while the row still shows that record; Mostrado may then correct what the form showed. One of
 * ReleEConfere, SeguraEConfere or ConfereNaEdicao re-reads the row and calls Confere. Confere
 * raises Sumiu for a different or missing record and a refusal for changed values.
 */
#include "common/Premissa.h"

#include "common/Mensagens.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"

namespace common {

namespace {

// Values follow the list's order, so later comparisons are by position.
QVariantList valoresDaPremissa(const db::DataSet& linha, const QStringList& campos) {
    QVariantList valores;
    for (const QString& campo : campos)
        valores << linha[campo].Value();
    return valores;
}

}  // namespace

// The key is split on ';': "CodCli;CodPosto" gives two key fields.
Premissa::Premissa(const db::DataSet& linha, const QString& chave, const QStringList& campos, Textos textos,
                   std::function<void()> aoSumir)
    : chave_(chave.split(QLatin1Char(';'))), valoresChave_(valoresDaPremissa(linha, chave_)), campos_(campos),
      valores_(valoresDaPremissa(linha, campos)), textos_(std::move(textos)), aoSumir_(std::move(aoSumir)) {}

Premissa& Premissa::Mostrado(const QString& campo, const QVariant& valor) {
    // A field outside the decision's list is ignored.
    const qsizetype i = campos_.indexOf(campo);
    if (i >= 0)
        valores_[i] = valor;
    return *this;
}

void Premissa::ReleEConfere(Sessao& sessao, db::DataSet& linha) const {
    // A failed RefreshRow counts as the record gone. Sumiu never returns, so Confere only sees a
    // re-read row.
    if (linha.IsEmpty() || !linha.RefreshRow())
        Sumiu(sessao);
    Confere(sessao, linha);
}

void Premissa::SeguraEConfere(Sessao& sessao, db::DataSet& linha) const {
    // A table left with no row (its last one gone): an edit there would start a new row, not hold this one.
    if (linha.IsEmpty())
        Sumiu(sessao);
    // A NotFound while the row is put into edit means another station deleted it. Sumiu throws, so
    // the rethrow is reached only for other engine errors.
    try {
        MestreEmEdicao(linha);
    } catch (const db::EngineError& e) {
        if (e.kind() == db::EngineError::Kind::NotFound)
            Sumiu(sessao);
        throw;
    }
    Confere(sessao, linha);
}

void Premissa::ConfereNaEdicao(Sessao& sessao, db::DataSet& linha, db::DataSet& titular,
                               const std::function<void(db::DataSet&)>& regra) const {
    // The titular's state is taken before the rule runs. A failure then cancels only an edit this
    // call began: one already pending before the call is left to its owner.
    const auto pendente = [&titular] { return titular.State() == db::dsEdit || titular.State() == db::dsInsert; };
    const bool titularPendente = pendente();
    try {
        if (regra)
            regra(linha);
        ReleEConfere(sessao, linha);
    } catch (...) {
        if (!titularPendente && pendente())
            titular.Cancel();
        throw;
    }
}

void Premissa::Confere(Sessao& sessao, const db::DataSet& agora) const {
    // A row read again that is not this record (a neighbour, or none): this one is gone, not changed.
    if (agora.IsEmpty() || valoresDaPremissa(agora, chave_) != valoresChave_)
        Sumiu(sessao);
    // The key is compared before the values, so a neighbour row is reported as gone, not as
    // changed. The values are then compared position by position: with fields {Status, DataFin},
    // expected {"1", d} and now {"2", d}, alterados is {"Status"}.
    const QVariantList valores = valoresDaPremissa(agora, campos_);
    if (valores == valores_)
        return;
    QStringList alterados;
    for (qsizetype i = 0; i < campos_.size(); ++i)
        if (valores.at(i) != valores_.at(i))
            alterados << campos_.at(i);
    sessao.Msg().MsgAbortaUsuario(textos_.alterado(agora, alterados));
}

// The message is shown before aoSumir ends the form, then ui::Abort ends the button.
void Premissa::Sumiu(Sessao& sessao) const {
    sessao.Msg().MsgUsuario(textos_.sumiu);
    if (aoSumir_)
        aoSumir_();
    throw ui::Abort();
}

// The changed-record message is fixed when the texts are built and ignores the row and field list.
// `feminino` picks the feminine agreement, for example "O Atendimento 12 foi alterado..." versus
// "A CAT ... foi alterada...".
Premissa::Textos TextosDoRegistro(const QString& registro, bool feminino) {
    const QString texto = feminino ? u("operação abortada. %1 foi alterada em outra estação: confira-a como está agora "
                                       "e tente novamente.")
                                   : u("operação abortada. %1 foi alterado em outra estação: confira-o como está agora "
                                       "e tente novamente.");
    const QString alterado = texto.arg(registro);
    return {.alterado = [alterado](const db::DataSet&, const QStringList&) { return alterado; },
            .sumiu = (feminino ? u("operação abortada. %1 foi excluída em outra estação.")
                               : u("operação abortada. %1 foi excluído em outra estação."))
                         .arg(registro)};
}

}  // namespace common
