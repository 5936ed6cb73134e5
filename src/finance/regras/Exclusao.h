#pragma once

#include "common/Registros.h"

// The delete rules of the finance's registers that have more than the row itself to delete, each written once
// and placed in its register's declaration (Registros.cpp).
namespace finance::exclusao {

common::RegrasExclusao ContaBancaria();
common::RegrasExclusao CentroCusto();
common::RegrasExclusao GrupoConta();
common::RegrasExclusao ContaPagar();
common::RegrasExclusao ContaReceber();
// What a generated receivable's delete gives back of what its acceptance took from the contract (statements
// binding :CodDoctoInt): the PPRA instalments it closed open again; the additional charges it deleted come
// back as it found them, those it counted and a later acceptance deleted as that one found them (the same key
// and the same day added), and every one of those charges still in the contract counts one instalment less.
// Then its record of them goes.
QStringList DevolucaoAceite();
// The refusal that comes before it: a charge it would give back whose place in the contract (company, workplace,
// service) another charge now holds (added on another day, never billed, or in the place of a charge billed once);
// the message names the waiting one. It binds :CodDoctoInt alone, so that whatever else deletes a receivable (an
// invoice's cancellation) can ask it too.
common::VerificacaoExclusao CobrancaAdicionalEsperando();
common::RegrasExclusao Movimento();
common::RegrasExclusao NotaFiscal();
common::RegrasExclusao Cheque();
common::RegrasExclusao HistoricoCheque();
// A sub-account of the chart of accounts, deleted from its group's form: refused while a title or the system
// parameters name it, with its group's messages. Statements bind :CodContaGrupo and :CodContaSub.
std::vector<common::VerificacaoExclusao> SubConta();

}  // namespace finance::exclusao
