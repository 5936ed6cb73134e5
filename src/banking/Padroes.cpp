/*
 * Sets the starting values of the session's slip and collection objects. Only the fields named
 * here are set; every other field keeps whatever value the object already holds.
 */
#include "banking/Padroes.h"

#include "banking/Cobranca.h"
#include "banking/Titulo.h"

namespace banking {

void AplicarPadroesCbTitulo1(TcbTitulo& t) {
    t.Name = QStringLiteral("cbTitulo1");
    t.TipoOcorrencia = toRemessaRegistrar;
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    t.Cedente.TipoInscricao = tiPessoaFisica;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.AceiteDocumento = adNao;
    t.EspecieDocumento = edDuplicataMercantil;
    t.EmissaoBoleto = ebBancoEmite;
}

void AplicarPadroesCbCobranca1(TcbCobranca& c) {
    c.Name = QStringLiteral("cbCobranca1");
    c.NumeroArquivo = 0;
    // The collection starts as a CNAB 400 return with file number 0.
    c.LayoutArquivo = laCNAB400;
    c.TipoMovimento = tmRetorno;
}

}  // namespace banking
