/*
 * Manages the billing run's work tables: `Cria` drops whatever a previous run left, makes each
 * table on the receivables' connection, and points the two writer datasets at the names of the
 * documents' and items' tables, so `Cria` must come before `Abre` or `AbreGravacao`. `Apaga`
 * closes every dataset before dropping the tables, and the destructor runs it without letting an
 * error escape.
 */
#include "finance/regras/TabelasCobranca.h"

#include <utility>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "finance/regras/CondicoesLidas.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

// The name comes back from `CriaTabelaTemporaria` into `nome` first; the dataset is then closed
// and repointed at `DBConecDBVesk2` under that name, so it works on that connection and not the
// one the table was made through.
void criaNaConexao(common::Sessao& sessao, db::Table& tabela, QString& nome, const char* prefixo) {
    nome = common::CriaTabelaTemporaria(sessao, tabela, QString::fromLatin1(prefixo));
    tabela.Close();
    tabela.SetDatabaseName(&sessao.DBConecDBVesk2);
    tabela.SetTableName(nome);
}

}  // namespace

TabelasCobranca::TabelasCobranca(common::Sessao& sessao) : sessao_(sessao) {}

TabelasCobranca::~TabelasCobranca() {
    // A destructor must not throw, so any failure of the drop is logged and swallowed.
    try {
        Apaga();
    } catch (...) {
        // The session drops a copy's work tables when it ends; nothing to add here.
        os::logSwallowed("dropping the billing run's work tables");
    }
}

void TabelasCobranca::Cria() {
    // Dropping first keeps a second `Cria` from leaving the previous run's tables behind.
    Apaga();
    criaNaConexao(sessao_, TbCobr, nomeCobr_, "cb_");
    criaNaConexao(sessao_, TbCobrObs, nomeCobrObs_, "ob_");
    criaNaConexao(sessao_, TbItCobr, nomeItCobr_, "it_");
    criaNaConexao(sessao_, excluidas_, nomeCobrExcluida_, "cx_");
    // The writers take the names `criaNaConexao` just stored, so this loop must follow those
    // calls.
    for (auto [escritor, nome] : {std::pair{&TbCobrTmp, &nomeCobr_}, std::pair{&TbItCobrTmp, &nomeItCobr_}}) {
        escritor->Close();
        escritor->SetDatabaseName(&sessao_.DBConecDBVesk2);
        escritor->SetTableName(*nome);
    }
}

void TabelasCobranca::AbreGravacao() {
    TbCobrTmp.Open();
    TbItCobrTmp.Open();
}

void TabelasCobranca::Abre() {
    TbCobr.Open();
    TbItCobr.Open();
    TbCobrObs.Open();
}

void TabelasCobranca::Fecha() {
    TbItCobrTmp.Close();
    TbCobrTmp.Close();
    TbCobrObs.Close();
    TbItCobr.Close();
    TbCobr.Close();
}

void TabelasCobranca::Apaga() {
    // Every dataset is closed before the drops, writers included.
    Fecha();
    common::ApagaTabelaTemporaria(TbCobrObs, nomeCobrObs_);
    common::ApagaTabelaTemporaria(TbItCobr, nomeItCobr_);
    common::ApagaTabelaTemporaria(TbCobr, nomeCobr_);
    common::ApagaTabelaTemporaria(excluidas_, nomeCobrExcluida_);
    // What the last run read of its companies goes with its documents: a new run records its own.
    ApagaCondicoesLidas(sessao_);
}

}  // namespace finance
