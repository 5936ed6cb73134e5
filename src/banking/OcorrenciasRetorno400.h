#pragma once

#include "banking/Enumeracoes.h"
#include "banking/Tabelas.h"

// The kind of a return occurrence by its code, as Banco do Brasil's CNAB 400 numbers them; the returns of
// banks 291 and 353 number theirs the same way, so all three read this one table (each bank's texts differ and
// stay with it).
namespace banking::tabela {

inline constexpr Par<int, TTipoOcorrencia> OcorrenciasRetorno400[] = {
    {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido},
    {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado}, {6, toRetornoDadosAlterados},
    {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados}, {9, toRetornoDadosAlterados},
    {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados}, {12, toRetornoDadosAlterados},
    {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {23, toRetornoBaixado},
    {24, toRetornoBaixado}, {25, toRetornoProtestado}, {26, toRetornoEncaminhadoACartorio},
    {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado}, {30, toRetornoDadosAlterados}, {31, toRetornoDebitoTarifas},
    {32, toRetornoDebitoTarifas}, {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado},
};

}  // namespace banking::tabela
