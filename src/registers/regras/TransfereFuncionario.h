#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace common {
class Sessao;
}

// Moving employees from one client company to another: the employee keeps one register and every record of it
// takes the destination's code, or, without the clinical record, the records are dropped and the employee
// arrives with the occupation chosen in the destination's planning. Each employee moves as one unit (a mark in the
// run's transaction on the main connection): a failure undoes that employee and ends the run. An employee counts
// as transferred only once the commit that holds him went through.
namespace registers {

// One employee of the selection: the destination's sector and function chosen for it (null: none) and whether
// the clinical record goes along.
struct FuncionarioATransferir {
    int codFunc = 0;
    QVariant setorDestino;
    QVariant funcaoDestino;
    bool comProntuario = true;
};

// What the run did: how many moved and, for each one left where it was, the message that says why.
struct ResultadoTransferencia {
    int transferidos = 0;
    QStringList avisos;
};

// The run ended before its end. An engine error while moving one employee (`Funcionario`): that employee is
// undone and those before stay moved (`Transferidos`). Or the commit that was to keep them was refused (a full
// disk): the whole run is undone, `Mensagem` says so once, and `NaoTransferidos` names the employees it had moved
// (and the one it stopped on), none of them transferred.
class ErroTransferencia : public std::runtime_error {
public:
    ErroTransferencia(const QString& mensagem, const QString& funcionario, int transferidos,
                      const QStringList& naoTransferidos = {})
        : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem), Funcionario(funcionario),
          Transferidos(transferidos), NaoTransferidos(naoTransferidos) {}
    QString Mensagem;
    QString Funcionario;
    int Transferidos;
    QStringList NaoTransferidos;
};

// Moves the employees from company `origem` to `destino` on the session's working date, by `codUsuario`.
// Employees with an open sub-location of their current occupation, or already transferred twice that day, are
// left out with their message.
ResultadoTransferencia TransfereFuncionarios(common::Sessao& sessao, int origem, int destino,
                                             const QList<FuncionarioATransferir>& funcionarios, int codUsuario);

}  // namespace registers
