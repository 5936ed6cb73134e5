#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace common {
class Sessao;
}
namespace db {
class Database;
}

// The employees an agent's removal with their PPP history decides on, held by it until its unit ends. Every
// workstation reads another's unsaved changes (a dismissal pending in an employee form, a stay deleted or ended in
// its occupation window and not yet confirmed), which that form may still give up: the removal is refused, naming
// the employee, while another workstation holds him, and decides only on what no form can take back.
namespace planning {

struct ChavePlanejamento;

// The employees of a company held for one removal: given back when it ends (after its unit's commit or undo).
class FuncionariosSeguros {
public:
    FuncionariosSeguros(common::Sessao& sessao, int codCli);
    ~FuncionariosSeguros();
    FuncionariosSeguros(const FuncionariosSeguros&) = delete;
    FuncionariosSeguros& operator=(const FuncionariosSeguros&) = delete;

    // Refuses while another workstation holds any employee of the company: a stay it deleted is read by no one
    // (so nothing tells whose it was), and one it ended reads as not exposed.
    void RecusaSeEmpresaEmOutraEstacao() const;
    // Refuses, naming them, while another workstation holds an employee of the company's sector and function of
    // `chave`: one whose row is stored there, whatever his status ("Não" on a saved dismissal reopens his
    // occupation at once but makes him active only at its OK, so he reads as dismissed meanwhile), or one whose
    // occupation there an unsaved unit changed (an admission). Either may come out of that unit active in the
    // function with no history of the agent.
    void RecusaSeFuncaoEmOutraEstacao(const ChavePlanejamento& chave) const;
    // Holds `codFuncs` until the removal ends, refusing, naming them, those another workstation holds.
    void Segura(const QList<int>& codFuncs);

private:
    common::Sessao& sessao_;
    const int codCli_;
    QList<qint64> linhas_;  // the employee rows this removal locked
};

// The agent's exposure history (the agent of `chave`) that another workstation's unsaved work holds refuses the
// removal, naming its employees: the history the removal would skip as written may still be taken back.
void RecusaHistoricoEmOutraEstacao(common::Sessao& sessao, const ChavePlanejamento& chave);

// The refusal naming the employees being changed on another workstation.
QString RecusaFuncionariosEmOutraEstacao(const QStringList& nomes);

}  // namespace planning
