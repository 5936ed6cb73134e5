#pragma once

#include <QString>

#include "common/FormRelatorio.h"

namespace db {
class DataSet;
class Query;
}  // namespace db
namespace report {
class Label;
}
namespace common {
struct OpcoesRelatorio;
}

namespace care {

// "Solitação de Exames": one page per employee with the complementary exams to perform, the exam kind
// (`TipoExame`, Periódico when not given) marked in its box. Its rows by `Variante` (VarianteSolicitacao): the
// convocation's work table, the company's planning of its active employees, or the employee form's employee.
class TQRListFormSolicEx : public common::FormRelatorio {
public:
    TQRListFormSolicEx(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    // The rows printed (the statement's, or the employee form's list).
    db::DataSet* Dados = nullptr;
    // The employee has no planned exam: the exam lines print blank.
    bool EmBranco = false;
    report::Label* QRLbNome = nullptr;
    report::Label* QRLbRG = nullptr;
    report::Label* QRLbDtaNasc = nullptr;
    report::Label* QRLbSetor = nullptr;
    report::Label* QRLbFuncao = nullptr;
    report::Label* QRLbExame = nullptr;
    report::Label* Marcas[5] = {};  // Admissional, Demissional, Mudança de Função, Periódico, Retorno ao Trabalho

private:
    bool doFuncionario_ = false;
    QString nome_, rg_, nasc_, setor_, funcao_;
};

// The requests' statement over the convocation's work table `tabela` (complementary exams), and over the
// company's head-office planning of its active employees for the exam kind `tipoExame` (0-4); rows by name,
// then employee.
QString ConsultaSolicitacaoConvocacao(const QString& tabela);
void ConsultaSolicitacaoEmpresa(db::Query& query, int codCli, int tipoExame);

}  // namespace care
