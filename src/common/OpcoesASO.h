#pragma once

#include <QString>

namespace db {
class DataSet;
}

namespace common {

// Who asks for an ASO, which decides where its employees and exams come from. The forms are modal over one
// another, so the caller says it rather than the report guessing from the forms left open.
enum class ModoASO {
    Atendimento = 0,  // the attendance form: one certificate of the attendance CodAtend
    Funcionario = 1,  // the employee form: one blank certificate of the employee CodFunc
    Convocacao = 2,   // the convocation: one certificate per employee of its work table
    Empresa = 3,      // the company form: one certificate per active employee of the company
};

// What an ASO caller hands the report in OpcoesRelatorio::ASO. The company is OpcoesRelatorio::CodCli, the
// exam type OpcoesRelatorio::TipoExame (0 Admissional .. 4 Retorno ao Trabalho, 5 "Em Branco" or an
// attendance of type "6": no box marked) and the copies OpcoesRelatorio::Copias.
struct OpcoesASO {
    ModoASO Modo = ModoASO::Empresa;
    int CodFunc = 0;           // Atendimento, Funcionario: the employee
    int CodAtend = 0;          // Atendimento: the attendance
    bool SoCabecalho = false;  // the certificate's header only: no risks, no planned exams
    // Convocacao: OpcoesRelatorio::TabelaTrabalho names the convocation's work table (one row per convoked
    // employee and exam, with CodCli, CodFunc, CodExame and Validade). The report reads it itself, the name as a
    // quoted identifier.
};

// The report that prints the ASO in the layout the provider record chose: "TQRListFormAso" for TipoASO "0"
// (and when no provider is selected), "TFrmPAso_Pers" for any other value.
QString RelatorioASO(const db::DataSet& prestadora);

}  // namespace common
