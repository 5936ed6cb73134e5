#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "banking/CamposRetorno.h"
#include "banking/Enumeracoes.h"
#include "banking/Manipulador.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

namespace banking {

class TcbCobranca;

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

// The start of every return reading: the collection's títulos cleared, an empty return refused.
void ComecarRetorno(TcbCobranca& cobranca, const QStringList& linhas);

// The first checks of a return: the list cleared, an empty return refused, a CNAB 240 return refused (the
// bank's 240 layout is not read here; it is never an empty success), any length but 400 refused. Sets the
// collection's layout.
void ConferirTamanho(TcbCobranca& cobranca, const QStringList& linhas, const QString& nomeBanco);

// A CNAB 400 reading given a header of another length: "Tamanho de registro diferente de 400 bytes", the
// collection's layout left as laOutro so nothing reads it as a 400 file.
void ExigirTamanho400(TcbCobranca& cobranca, const QString& cabecalho);

// The CNAB 400 return header's mark "02RETORNO01COBRANCA" and bank code (positions 77 to 79). Some banks' refusal
// names the layout ("... com layout CNAB400"), others' does not: each keeps its own message.
void ConferirCabecalho(const TcbCobranca& cobranca, const QString& cabecalho, const QString& codigo,
                       const QString& nomeBanco, bool citaLayout = true);

// The CNAB 400 return header's file date and number into the collection, in the bank's own positions; gives
// the payee's name (blanks at either end removed) for the títulos.
QString LerCabecalho(TcbCobranca& cobranca, const QString& cabecalho, ErrosRetorno& erros, const CampoLido& nomeCedente,
                     const CampoLido& dataArquivo, const CampoLido& numeroArquivo);

// The details of a CNAB 400 return: the lines after the header up to the one before the trailer, only those
// marked "1". Each is read into a fresh título, so what a detail does not carry stays empty and never the
// previous detail's; the título gets the bank's code and the header's payee name, `lerDetalhe` the bank's own
// fields, then it joins the collection.
void LerDetalhes(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros, const QString& codigoBanco,
                 const QString& nomeCedente, const std::function<void(const LeitorRegistro&, TcbTitulo&)>& lerDetalhe);

// The bank's command code for the título's occurrence. An occurrence the bank has no code for is refused: it
// would reach the bank as "00", a command it does not know, and a write-off would never be made.
template <std::size_t N>
QString ComandoRemessa(const tabela::Par<TTipoOcorrencia, const char*> (&comandos)[N], const TcbTitulo& titulo) {
    const char* const* comando = tabela::Buscar(comandos, titulo.TipoOcorrencia);
    if (!comando)
        OcorrenciaInvalida(titulo);
    return QString::fromLatin1(*comando);
}

}  // namespace bancos
}  // namespace banking
