#include "common/NroSeq.h"

#include <functional>

#include "common/Mensagens.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "common/TbAuxUso.h"
#include "common/Sessao.h"

namespace common {

namespace {

// Stands on the counter row of `campo`; false when it does not exist.
bool achaContador(db::Table& TbNroSeq, const QString& campo) {
    if (!TbNroSeq.Active())
        TbNroSeq.Open();
    return TbNroSeq.FindKey({campo});
}

// One number from the counter the table stands on, retried at the user's word. `entrega` receives the
// number once the counter row is posted, so a caller's row never shows a number that was not taken.
int tomaNumero(const Contadores& c, const QString& pergunta, const std::function<void(int)>& entrega) {
    db::Table& t = c.TbNroSeq;
    for (;;) {
        try {
            t.Edit();  // takes the record lock and reads the row as stored
            const int numero = t.FieldByName(QStringLiteral("Codigo")).AsInteger() + 1;
            t.FieldByName(QStringLiteral("Codigo")).SetAsInteger(numero);
            t.Post();  // durable on return: the flush the row's after-post asks for
            if (entrega)
                entrega(numero);
            return numero;
        } catch (const db::EngineError&) {
            // A failed post leaves the row in edit with the advanced value: drop it, so the next attempt
            // reads the counter again instead of adding to a number another workstation may have taken.
            if (t.State() == db::dsEdit)
                t.Cancel();
            if (!c.msg.PerguntaUsuario(pergunta))
                throw ui::Abort();
        }
    }
}

const QString SemContador = QStringLiteral("Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !");

}  // namespace

bool GeraNroSeq(const Contadores& c, db::DataSet& tabela, const QString& campo) {
    // Found before a number is taken: a misspelt field must not cost a number.
    db::Field& destino = tabela.FieldByName(campo);
    if (!achaContador(c.TbNroSeq, campo))
        c.msg.MsgAbortaUsuario(SemContador);
    tomaNumero(c, QStringLiteral("Não foi possível gerar o Nº do registro. Tenta Novamente ?"),
               [&](int numero) { destino.SetAsInteger(numero); });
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
    // The callers key rows with the number directly: a missing counter must not give them a code 0.
    if (!achaContador(c.TbNroSeq, campo))
        c.msg.MsgAbortaUsuario(SemContador);
    return tomaNumero(c, QStringLiteral("Não foi possível gerar o Nº do registro. Tenta novamente ?"), {});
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
