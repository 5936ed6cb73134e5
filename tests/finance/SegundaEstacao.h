#pragma once
// A second workstation ("B") on the data folder of a finance fixture ("A"), the finance forms registered.
#include "../common/DuasEstacoes.h"
#include "finance/RegistraFormularios.h"

template <class Fixture>
class ComSegundaEstacao : public DuasEstacoes<Fixture> {
protected:
    void RegistraFormulariosB(common::Sessao& sessaoB) override {
        finance::RegistraFormularios(sessaoB.Fabricas(), this->printing);
    }
};
