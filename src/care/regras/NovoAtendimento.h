#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace common {
class Sessao;
}

// How a new attendance is made from the new-exam wizard's choice: the attendance row and its complement, the
// exams and ASO agents its occupation and sublocations plan. Window-free: the wizard validates its controls
// and hands the choice over.
namespace care {

// A sublocation still open in the employee's current occupation (FuncPos without a final date), with its
// workplace's flags.
struct SublocacaoAberta {
    int posto = 0, setor = 0, funcao = 0;
    QString nomePosto;
    QString ocupASO;       // the sublocation's own ASO-occupation flag
    QString aso;           // the sublocation's ASO flag
    QString ocupASOPosto;  // the workplace's
    QString asoPosto;
    QString dscSetor, dscFuncao;
};

// The current employee's (TbFunciona) open sublocations, by workplace name.
QList<SublocacaoAberta> SublocacoesAbertas(common::Sessao& sessao);

// Sublocation modes of the wizard: none, a workplace of the company's list, a registered position, the
// workplace of a current sublocation.
enum class ModoSublocacao { Nenhum = 0, Posto = 1, Posicao = 2, Atual = 3 };
// Which open sublocations the release finishes.
enum class ModoFinaliza { Nenhum = 0, Escolhida = 1, Todas = 2 };

struct EscolhaNovoAtendimento {
    int tipo = 1;                // exam type 1 to 6
    bool comOcupacao = false;    // the employee had an occupation: Exame "S", else "R"
    int setor = 0, funcao = 0;   // the attendance's occupation; 0: the employee's own
    ModoSublocacao modo = ModoSublocacao::Nenhum;
    int postoSub = 0, setorSub = 0, funcaoSub = 0;
    QString ocupASO = QStringLiteral("0");   // the ASO shows the registered occupation ("0") or the sublocation's
    QString asoPosto = QStringLiteral("0");  // the destination workplace's ASO flag: "0" its agents go on the ASO
    ModoFinaliza finaliza = ModoFinaliza::Nenhum;
    int postoFin = 0;
    std::optional<QDate> dataFinal;  // the sublocations' end; none: the release date
};

// Appends the attendance (TbExameCli) and its complement (TbExClinAd), both left in insert for the attendance
// form to save, and posts the exams and ASO agents of the attendance's occupation and sublocations inside the
// employee row's transaction (the caller has put the employee in edit). Sets the attendance table's tag to 1.
// Any refusal on the way cancels both rows before it ends the operation, so nothing stays pending; the
// caller's cancel of the employee row undoes the rest.
void CriaAtendimento(common::Sessao& sessao, const EscolhaNovoAtendimento& escolha);

}  // namespace care
