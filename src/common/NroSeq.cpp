#include "common/NroSeq.h"

#include <optional>

#include "common/CommonTables.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TbAuxUso.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"

namespace common {

namespace {

// Stands on the counter row of `campo`; false when it does not exist.
bool achaContador(db::Table& TbNroSeq, const QString& campo) {
    if (!TbNroSeq.Active())
        TbNroSeq.Open();
    return TbNroSeq.FindKey({campo});
}

const QString SemContador = QStringLiteral("Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !");

// One number from the counter of `campo`, retried at the user's word. Each attempt advances the row as stored
// in one statement of the engine (lock check, increment, write, outside the callers' transactions), so a
// number taken meanwhile by another workstation is never handed out again and a refused attempt leaves
// nothing behind to undo. A missing counter row ends the operation with its message (never a code 0).
int tomaNumero(const Contadores& c, const QString& campo, const QString& pergunta) {
    db::Connection* alias = c.TbNroSeq.DatabaseName();
    if (!alias)
        throw db::EngineError(QStringLiteral("TbNroSeq sem conexão."));
    for (;;) {
        std::optional<qint64> numero;
        try {
            numero = alias->database().advanceCounter(c.TbNroSeq.TableName(), QLatin1String(RecordCounterKeyField), campo,
                                                      QStringLiteral("Codigo"));
        } catch (const db::EngineError&) {
            // A lost server connection is not an EngineError: it ends the program, no question asked.
            if (!c.msg.PerguntaUsuario(pergunta))
                throw ui::Abort();
            continue;
        }
        if (!numero)
            c.msg.MsgAbortaUsuario(SemContador);
        return int(*numero);
    }
}

}  // namespace

bool GeraNroSeq(const Contadores& c, db::DataSet& tabela, const QString& campo) {
    // Found before a number is taken: a misspelt field must not cost a number.
    db::Field& destino = tabela.FieldByName(campo);
    destino.SetAsInteger(tomaNumero(c, campo, QStringLiteral("Não foi possível gerar o Nº do registro. Tenta Novamente ?")));
    return true;
}

int NroSeqAtual(const Contadores& c, const QString& campo, bool retira) {
    if (!retira) {
        if (c.TbNroSeq.Active())
            c.TbNroSeq.Refresh();
        if (!achaContador(c.TbNroSeq, campo))
            return 0;
        return c.TbNroSeq.FieldByName(QStringLiteral("Codigo")).AsInteger() + 1;
    }
    return tomaNumero(c, campo, QStringLiteral("Não foi possível gerar o Nº do registro. Tenta novamente ?"));
}

bool GeraNroSeq(Sessao& sessao, db::DataSet& tabela, const QString& campo) {
    return GeraNroSeq(Contadores{sessao.TbNroSeq, sessao.Msg()}, tabela, campo);
}

int NroSeqAtual(Sessao& sessao, const QString& campo, bool retira) {
    return NroSeqAtual(Contadores{sessao.TbNroSeq, sessao.Msg()}, campo, retira);
}

int ProximoCodigo(db::Table& TbAux, const db::Table& tabela, const QString& indices, const QString& campo) {
    TbAuxUso aux(TbAux, tabela.TableName(), indices);
    TbAux.Last();
    if (TbAux.IsEmpty())
        return 1;
    return TbAux.FieldByName(campo).AsInteger() + 1;
}

int ProximoCodigo(Sessao& sessao, const db::Table& tabela, const QString& indices, const QString& campo) {
    return ProximoCodigo(sessao.TbAux, tabela, indices, campo);
}

void PostComProximoCodigo(Sessao& sessao, db::Table& tabela, const QString& indices, const QString& campo) {
    db::Field& codigo = tabela.FieldByName(campo);
    const int digitado = codigo.AsInteger();
    for (;;) {
        try {
            tabela.Post();
            break;
        } catch (const db::EngineError& e) {
            if (e.kind() != db::EngineError::Kind::KeyViolation || tabela.State() != db::dsInsert)
                throw;
            const int proximo = ProximoCodigo(sessao, tabela, indices, campo);
            // The highest code is the one refused: the clash is on another key, not on the code.
            if (proximo <= codigo.AsInteger())
                throw;
            codigo.SetAsInteger(proximo);
        }
    }
    if (codigo.AsInteger() != digitado)
        sessao.Msg().MsgUsuario(QStringLiteral("o código %1 foi gravado por outra estação enquanto este registro era "
                                            "preenchido. O registro foi gravado com o código %2.")
                                 .arg(digitado)
                                 .arg(codigo.AsInteger()));
}

}  // namespace common
