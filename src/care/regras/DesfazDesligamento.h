#pragma once

#include <QDate>

#include <optional>

#include "care/regras/OcupacaoFuncionario.h"

namespace care {

// The undo of what an employee's leaving wrote (the desk's release of a dismissal or leaving date, the register's
// dismissal, the occupation window's "Demite o Funcionário"), written once for the desk's removal of those dates
// and the employee form's "Não". Like the leaving, every write goes into the employee's transaction and every value
// is set through the caller's step.
class DesfazDesligamento : public OcupacaoFuncionario {
public:
    using OcupacaoFuncionario::OcupacaoFuncionario;

    // The leaving undone: the occupation `o` open again, with the stays it ended on `fimSublocacoes`, neither
    // keeping the exposure history the program generated up to the day they ended (`fimOcupacao` for the
    // occupation); the activity text the leaving stored goes where the occupation takes its activities from the
    // planning ("Preencher manualmente" unticked), a text typed with the box ticked stays; the employee active
    // again with no dismissal nor leaving date. Without an occupation, the employee alone.
    void desfazDesligamento(const std::optional<PeriodoFuncionario>& o, const QDate& fimOcupacao,
                            const QDate& fimSublocacoes);
    // One stay of the occupation `o`, ended on `fim`, open again without the history generated when it ended.
    void reabreSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim);
    // The exposure history of one period: all of it (a period that goes), or only the rows the program generated
    // ending on `fimGerado`. Generated rows ending another day came from changes of the planning and stay.
    void excluiHistoricoPPP(const PeriodoFuncionario& periodo, bool todo, const QDate& fimGerado);
};

}  // namespace care
