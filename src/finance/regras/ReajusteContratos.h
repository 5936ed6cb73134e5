#pragma once

#include <QDate>
#include <QString>

#include <functional>

#include "platform/db/Currency.h"

namespace common {
class Sessao;
}

namespace finance {

// Which contracts a run readjusts and what it does besides the prices.
struct FiltroReajuste {
    QDate inicial;            // both set: the contract window
    QDate final;
    bool atrasados = false;   // every contract ending up to the final date
    bool renovaDataFinal = false;
    bool examesComplementares = false;
};

// A held row of a client's contract: asked whether to try again (the company's name given); No undoes the run.
using TentaNovamente = std::function<bool(const QString& nomeEmpresa)>;

// What a run did: the clients it selected and those it readjusted (a selected client with no percentage above 0
// is left as it is).
struct ResultadoReajuste {
    int selecionados = 0;
    int reajustados = 0;
};

// Raises the contracts of the active clients taking part in the automatic readjustment (CliAdAdm.Reajuste
// "0"), each by its own percentage or else the standard one, by the company form's exact rule. The run is one
// transaction on ConecDBVesk2: any failure leaves every contract as it was, so a run never raises some clients
// twice. `progresso` hears each position.
ResultadoReajuste ReajustaContratos(common::Sessao& sessao, const FiltroReajuste& filtro, db::Currency percentualPadrao,
                                     const TentaNovamente& tentaNovamente,
                                     const std::function<void(int, int)>& progresso = {});

}  // namespace finance
