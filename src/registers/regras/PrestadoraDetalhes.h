#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

namespace registers {

// The provider's own detail tables, all keyed by CodPrestadora first.
inline constexpr const char* kDetalhesPrestadora[] = {"Cfg_aten", "PARCOBRI", "ExamPre", "PrestObs"};

// A due day as typed: empty and "0" pass (no day yet), else a number from 1 to 31.
bool DiaVencimentoValido(const QString& digitado);

// "Agência: 1234-5    Conta: 998-0" of the chosen bank account (a digit only when there is one).
QString LinhaContaBanco(const db::DataSet& conta);

// Copies the installation's own provider's (code 1) attendance configuration to `codigo`, on the provider
// connection (inside its open transaction): every row or, when the engine refuses one, none (the error
// reaches the caller). Returns the rows copied; a folder without template rows copies nothing.
int CopiaCfgAtendimento(common::Sessao& sessao, const db::DataSet& tabela, int codigo);

// The code a new provider is saved with: the highest stored code + 1.
int ProximoCodigoPrestadora(common::Sessao& sessao);

// Moves the provider's detail rows from one code to the other, one statement per table, on the connection of
// `tabela` (so the register's transaction undoes it with the rest).
void RenumeraPrestadora(common::Sessao& sessao, const db::DataSet& tabela, int de, int para);

}  // namespace registers
