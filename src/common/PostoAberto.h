#pragma once

namespace db {
class DataSet;
class Table;
}  // namespace db

namespace common {

// Whose signatures the workplace's PPRA carries (the "Relatórios" page's boxes); the engineer and the
// coordinating doctor exclude each other. Each is "ticked and available"; the engineer's and the doctor's
// boxes also tell whether they were available at all (the other one, ticked, disables them).
struct AssinaturasPPRA {
    bool Engenheiro = true;
    bool Tecnico1 = true;
    bool Tecnico2 = true;
    bool MedicoCoordenador = false;
    bool EngenheiroHabilitado = true;
    bool MedicoHabilitado = false;
};

// What the workplace form (FrmPostoTra) offers the company's dialogs and the workplace's documents while it is
// open: the workplace shown, its save before a list button of its pages acts, and the PPRA's signatures.
class PostoTrabalhoAberto {
public:
    virtual ~PostoTrabalhoAberto() = default;
    virtual int CodPostoAtual() const = 0;
    // True when the workplace is being edited (a list button then asks to save it first).
    virtual bool PostoEmEdicao() const = 0;
    // The workplace's name check and save step; aborts (ui::Abort) when refused.
    virtual void GravaPosto() = 0;
    virtual AssinaturasPPRA Assinaturas() const { return {}; }
    // The workplace row as the form shows it (unsaved edits included) and its responsibles, for the
    // workplace's documents; null when the form offers none.
    virtual db::DataSet* TabelaPostoTra() { return nullptr; }
    virtual db::Table* TabelaPosEngRe() { return nullptr; }
};

}  // namespace common
