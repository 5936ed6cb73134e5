#pragma once

#include <QString>
#include <QStringList>

#include "banking/Enumeracoes.h"
#include "banking/Manipulador.h"

namespace banking {

class TcbTitulo;

// What the handlers of the real banks share.
namespace bancos {

// The six operations, for a handler that offers them all.
QStringList TodasAsOperacoes();

// The payee's or payer's inscription type as two digits: "01" a person, "02" a company, "03" any other.
QString TipoInscricao2(TTipoInscricao tipo);
// Read back from two digits: "01" a person, "02" a company, anything else tiOutro.
TTipoInscricao TipoInscricaoLido2(const QString& codigo);

// A remittance cannot send a título without a due date: the bank would register the day of a zero date.
void ExigirVencimento(const TcbTitulo& titulo);

// "Titulo não pertence ao banco %s - %s" when the título's bank is not `codigo`.
void ExigirBanco(const TcbTitulo& titulo, const QString& codigo, const QString& nome);

// The payer's street, number and complement as one text, blank between.
QString EnderecoSacado(const TcbTitulo& titulo);

// "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s".
[[noreturn]] void OcorrenciaInvalida(const TcbTitulo& titulo);

}  // namespace bancos
}  // namespace banking
