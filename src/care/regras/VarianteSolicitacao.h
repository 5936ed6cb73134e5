#pragma once

namespace care {

// How the exam request ("TQRListFormSolicEx") is asked for by name: the `Variante` of its options says whose
// rows it prints; the request never guesses it from the forms that happen to be open.
enum VarianteSolicitacao : int {
    SolicitacaoEmpresa = 18,       // the company form's menu entry: the planning of its active employees
    SolicitacaoFuncionario = 100,  // the employee form's procedures (or a blank request), for its employee
    SolicitacaoConvocacao = 200,   // the convocation's work table (`TabelaTrabalho`), complementary exams only
};

}  // namespace care
