#pragma once

#include <QString>

namespace common {
class Sessao;
}

namespace care {

// The activity whose NTEP ranges are shown: the CNAE register's current class while that register is open,
// else the current client company's activity.
struct AtividadeNTEP {
    QString codigo;     // as stored, digits only ("25110"); empty when there is none
    QString descricao;  // from the CNAE register
    double pctSAT = 0;
    bool doCadastro = false;  // taken from the open CNAE register rather than the client

    // "2511-0": the class and its check digit.
    QString Formatado() const;
    // The key of the ranges table: the class without its check digit.
    QString Classe() const { return codigo.left(4); }
};

AtividadeNTEP AtividadeParaNTEP(common::Sessao& sessao);

// The ranges of an activity with their chapters, one row each: INTERVALO ("M40 - M54"), CAP and DESCR (the
// chapter's description). `:CNAE` is the class without its check digit.
QString ConsultaFaixasNTEP(bool porCapitulo);

}  // namespace care
