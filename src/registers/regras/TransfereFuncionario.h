#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace common {
class Sessao;
}

// Moving employees from one client company to another: the employee keeps one register and every record of it
// takes the destination's code, or, without the clinical record, the records are dropped and the employee
// arrives with the occupation chosen in the destination's planning. Each employee moves as one unit (one
// transaction on the main connection): a failure undoes that employee and ends the run.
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

// An engine error while moving one employee: that employee is undone, those before stay moved.
class ErroTransferencia : public std::runtime_error {
public:
    ErroTransferencia(const QString& mensagem, const QString& funcionario, int transferidos)
        : std::runtime_error(mensagem.toStdString()), Mensagem(mensagem), Funcionario(funcionario),
          Transferidos(transferidos) {}
    QString Mensagem;
    QString Funcionario;
    int Transferidos;
};

// Moves the employees from company `origem` to `destino` on the session's working date, by `codUsuario`.
// Employees with an open sub-location of their current occupation, or already transferred twice that day, are
// left out with their message.
ResultadoTransferencia TransfereFuncionarios(common::Sessao& sessao, int origem, int destino,
                                             const QList<FuncionarioATransferir>& funcionarios, int codUsuario);

}  // namespace registers
