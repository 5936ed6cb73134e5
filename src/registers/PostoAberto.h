#pragma once

namespace registers {

// What the workplace form (FrmPostoTra) offers the company's dialogs while it is open: the workplace shown,
// and its save before a list button of its pages acts.
class PostoTrabalhoAberto {
public:
    virtual ~PostoTrabalhoAberto() = default;
    virtual int CodPostoAtual() const = 0;
    // True when the workplace is being edited (a list button then asks to save it first).
    virtual bool PostoEmEdicao() const = 0;
    // The workplace's name check and save step; aborts (ui::Abort) when refused.
    virtual void GravaPosto() = 0;
};

}  // namespace registers
