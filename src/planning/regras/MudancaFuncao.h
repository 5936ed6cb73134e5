#pragma once

#include <QDate>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QString>

#include <functional>

namespace common {
class Sessao;
}

// Moving the employees of a function being deactivated to another place, sector and function of the same
// company: a workplace's sub-located employees (their stay ended and a new one opened, or their stay and its
// history re-pointed) or the company's own employees with their current occupation's history. Every statement
// is bound and runs on the company's connection inside its open transaction; the caller makes the move one unit.
namespace planning {

// A function of the company's planning: its place (0: the company itself), sector and function.
struct LocalFuncao {
    int CodPosto = 0;
    int CodSetor = 0;
    int CodFuncao = 0;
};

// Asked when a row held by another workstation stops a step (`mensagem` says which): true tries the step
// again, false gives the move up (ui::Abort leaves; the caller undoes what was written).
using TentaMudanca = std::function<bool(const QString& mensagem)>;

class MudancaFuncao {
public:
    MudancaFuncao(common::Sessao& sessao, int codCli, LocalFuncao atual, LocalFuncao destino, TentaMudanca tenta);

    // The open stays in the workplace function end on `fim`; each gets a new one at the destination from the
    // next day, unless the employee already has that one.
    void FinalizaSublocacoes(const QDate& fim);
    // The open stays, with their exposure and equipment history from their start, move to the destination, in
    // one step: a retry moves the history of the stays open then, with them.
    void MoveSublocacoes();
    // The company's active employees of the function, with their current occupation and all its history and
    // stays, move to the destination sector and function; earlier occupations keep theirs. Employee by employee,
    // each as he is when his step runs: one dismissed or moved meanwhile (while another workstation held him) is
    // left as he is.
    void MoveFuncionariosMatriz();

    // How many would move: the open stays, or the company's active employees of the function.
    int QuantidadeSublocados() const;
    int QuantidadeAtivos() const;

private:
    void passo(const QString& mensagem, const std::function<void()>& escrita);
    // The rows the statement changed.
    int executa(const QString& sql, const QVariantMap& params);
    QList<QVariantList> consulta(const QString& sql) const;
    QVariantMap chave() const;

    common::Sessao& sessao_;
    int codCli_;
    LocalFuncao atual_, destino_;
    TentaMudanca tenta_;
};

}  // namespace planning
