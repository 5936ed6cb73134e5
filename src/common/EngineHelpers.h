#pragma once

#include <QString>

#include "platform/db/Errors.h"

namespace db {
class DataSet;
class Table;
}  // namespace db

namespace common {

class Sessao;

// Writes a dataset's posted changes to disk at once. Every post of this engine is already on disk when Post
// returns (inside a transaction, with its before-image journalled), so there is nothing left to write; the
// call stays in the after-post handlers to keep their order of work readable.
void SalvaAlteracoes(db::DataSet& dataset);

// The work of a unit was discarded: the engine refused its flush, commit or undo, and nothing of it is saved. A
// form or run that showed that work as done takes it back on this (a register form closes as cancelled, a run
// reports nothing of it done); to the user it is an engine error like any other.
class ErroDescarte : public db::EngineError {
public:
    using db::EngineError::EngineError;
};

// A save or cancel whose flush, commit or undo the engine refused: the refusal in its own words (a full disk's
// says to free it) and that the pending changes were discarded, the one message the user needs. What the engine
// did not undo yet is owed by the connection and undone before anything else is written (db::Connection).
ErroDescarte AlteracoesDescartadas(const db::EngineError& recusa);

// The data folder of the alias DBVesk2008, ending with '/'.
QString DiretorioAlias(Sessao& sessao);

// Changes a table option by restructuring it. The one option the program sets, "LANGDRIVER", has nothing to
// change here (texts are always stored as Unicode): the table is reopened as it was and the answer is true.
// Any other option is unknown to the engine: false, the table untouched.
bool AlteraOpcaoTabela(db::Table& tabela, const QString& opcao, const QString& valor);

// Per-user work tables. The name is the prefix + the logged user's code + the workstation ("tf_7_recepcao1"),
// so two users, or one user on two machines, never share a table. The owning form keeps the name while the
// table exists and clears it when the table is dropped: an empty name means it does not exist yet.
QString NomeTabelaTemporaria(Sessao& sessao, const QString& prefixo);
// Makes the work table of `prefixo` (declared with its owner), replacing one of the same name, and points
// `tabela` at it (closed) on the alias. Returns the name to keep. The name is the user's (above) followed by
// this run's tag ("tf_7_recepcao1_r1a2b..."): two copies of the program, even for one user on one machine,
// never share a table, and the recovery of a copy that died drops its tables. The "ct_" selection, read
// again after a restart, keeps the user's name.
QString CriaTabelaTemporaria(Sessao& sessao, db::Table& tabela, const QString& prefixo);
// Closes the table and drops the work table named `nome` when it exists; clears the name. Nothing happens
// when the table was never built.
void ApagaTabelaTemporaria(db::Table& tabela, QString& nome);

}  // namespace common
