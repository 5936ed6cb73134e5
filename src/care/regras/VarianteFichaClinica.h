#pragma once

namespace care {

// How the registers ask for the clinical record's front page by name ("TQRListFormFClinica", in the provider's
// layout): the `Variante` of their options. The company form passes its menu's entry, the employee form its own
// mark; the front's mode follows from it and never from the forms that happen to be open.
enum VarianteFichaClinica : int {
    FichaEmBrancoAtivos = 16,     // the company's active employees, one blank record each
    FichaEmBrancoSemFuncao = 17,  // the same for those without a function, sector and function left out
    FichaDoFuncionario = 100,     // the employee form's current employee, answers hidden, preview only
    FichaEmBrancoConvocacao = 200,  // the employees with a clinical exam in the convocation's work table
};

}  // namespace care
