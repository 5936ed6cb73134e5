#include "finance/Premissa.h"

#include "common/Mensagens.h"
#include "common/PrincCalculos.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "common/SqlHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"

namespace finance {

namespace {

using common::u;

QVariantList valoresDaPremissa(const db::DataSet& linha, const QStringList& campos) {
    QVariantList valores;
    for (const QString& campo : campos)
        valores << linha[campo].Value();
    return valores;
}

QString numeroDe(const db::DataSet& linha, const char* campo) {
    return linha[QString::fromLatin1(campo)].AsString().trimmed();
}

}  // namespace

Premissa::Premissa(const db::DataSet& linha, const QString& chave, const QStringList& campos, Textos textos,
                   std::function<void()> aoSumir)
    : chave_(chave), valorChave_(linha[chave].Value()), campos_(campos), valores_(valoresDaPremissa(linha, campos)),
      textos_(std::move(textos)), aoSumir_(std::move(aoSumir)) {}

Premissa& Premissa::Mostrado(const QString& campo, const QVariant& valor) {
    const qsizetype i = campos_.indexOf(campo);
    if (i >= 0)
        valores_[i] = valor;
    return *this;
}

void Premissa::ReleEConfere(common::Sessao& sessao, db::Table& linha) const {
    db::Connection* conexao = common::ConexaoDe(linha);
    // The declared name: the dataset may name its table as a file ("Cheques.DB").
    const db::Schema* esquema = conexao->database().schema();
    const db::TableDef* declarada = esquema ? esquema->table(linha.TableName()) : nullptr;
    db::Query existe(conexao);
    common::AbreSQL(existe,
                    QStringLiteral("select %1 from %2 where %1 = :CHAVE")
                        .arg(chave_, declarada ? declarada->name() : linha.TableName()),
                    {{QStringLiteral("CHAVE"), valorChave_}});
    if (existe.IsEmpty())
        Sumiu(sessao);
    linha.Refresh();
    Confere(sessao, linha);
}

void Premissa::Confere(common::Sessao& sessao, const db::DataSet& agora) const {
    // A refresh whose row went away lands on a neighbour (or on nothing): another record, not this one changed.
    if (agora.IsEmpty() || agora[chave_].Value() != valorChave_)
        Sumiu(sessao);
    if (valoresDaPremissa(agora, campos_) != valores_)
        sessao.Msg().MsgAbortaUsuario(textos_.alterado(agora));
}

void Premissa::Sumiu(common::Sessao& sessao) const {
    sessao.Msg().MsgUsuario(textos_.sumiu);
    if (aoSumir_)
        aoSumir_();
    throw ui::Abort();
}

Premissa PremissaTitulo(const db::DataSet& titulo, const QStringList& campos, std::function<void()> aoSumir) {
    const QString numero = numeroDe(titulo, "CodDocto");
    return Premissa(
        titulo, QStringLiteral("CodDoctoInt"), campos,
        {.alterado =
             [numero](const db::DataSet&) {
                 return u("operação abortada. O Título %1 foi alterado em outra estação: confira-o como está agora e "
                          "tente novamente.")
                     .arg(numero);
             },
         .sumiu = u("operação abortada. O Título %1 foi baixado, estornado ou excluído em outra estação.").arg(numero)},
        std::move(aoSumir));
}

Premissa PremissaCheque(const db::DataSet& cheque, const QStringList& campos, std::function<void()> aoSumir) {
    const QString numero = numeroDe(cheque, "NroCheque");
    return Premissa(cheque, QStringLiteral("CodChequeInt"), campos,
                    {.alterado =
                         [](const db::DataSet& agora) {
                             // As stored: a cheque in edit may show what was typed over it.
                             const auto gravado = [&agora](const char* campo) {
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
    return Premissa(nota, QStringLiteral("CodNFInt"), {QStringLiteral("Status")},
                    {.alterado =
                         [numero](const db::DataSet& agora) {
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
