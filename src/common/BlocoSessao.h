#pragma once

namespace common {

// A subsystem's part of the session: the shared datasets its rules declare and their handlers, reached as
// `sessao.Financeiro().TbCtaRec`. Each subsystem's rules define their block (finance/regras/BlocoFinanceiro.h)
// and install it when the session starts (`Programa`); common only forward-declares the blocks, so a new shared
// table recompiles its own subsystem and the forms that use it, not every file that sees the session.
class BlocoSessao {
public:
    virtual ~BlocoSessao() = default;
    // Once every block is installed and the declared handlers are set (the register rules, the flush and
    // commit after a post): the block's own handlers, which replace or chain the declared ones.
    virtual void Liga() {}
    // After the main connection opens.
    virtual void AoConectar() {}
};

}  // namespace common
