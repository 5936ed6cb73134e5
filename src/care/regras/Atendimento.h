#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Query;
}

namespace common {
class Sessao;
}

// What the attendance form asks of the attendance without windows: the doctors it may name and the clinical
// exam a new attendance starts with.
namespace care {

// Which doctors the examining-doctor list offers: every examining or coordinating doctor, those of one
// credentialed clinic (bound), or the provider's own (not of a clinic).
enum class ListaMedicos { Todos, DaCredenciada, Internos };

// Sets the doctors' query (CodUsuario, Nome, NomeCompleto by name) and its clinic parameter; the caller opens
// it. NomeCompleto is the form of address and the name, or the name alone when there is no form of address.
void DefineMedicos(db::Query& medicos, ListaMedicos lista, int credenciada = 0);

// The doctors' list of an attendance of clinic `credenciada` (0: none), as the attendance opens: filtered by
// the clinic only when the setting MedCredenciada is "0".
ListaMedicos MedicosDoAtendimento(common::Sessao& sessao, int credenciada);

// Adds the clinical exam (code 0) to the current attendance (TbExameAso) when the exam catalog has it:
// outside the PPP, a dismissal's validity from the parameters, coverage and value by the company's contract.
// Returns whether it was added.
bool IncluiExameClinico(common::Sessao& sessao);

}  // namespace care
