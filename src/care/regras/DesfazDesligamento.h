#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "care/regras/OcupacaoFuncionario.h"
#include "care/regras/RegistroDesligamento.h"

namespace care {

// The undo of what an employee's leaving wrote (the desk's release of a dismissal or leaving date, a change of
// function or a release that ended a stay, the register's dismissal, the occupation window's "Demite o
// Funcionário"), written once for the desk's removal of those dates and the employee form's "Não". Like the leaving,
// every write goes into the employee's transaction and every value is set through the caller's step.
class DesfazDesligamento : public OcupacaoFuncionario {
public:
    using OcupacaoFuncionario::OcupacaoFuncionario;

    // The record of the leaving to undo: the employee's last one that came by one of `vias`, on `data` (none: any
    // day), from the attendance `codAtend` (0: none). A row it added that was changed since (a value, its dates, its
    // equipment) refuses the undo, naming it, before anything is asked or written. False when the leaving left no
    // record (an earlier version's): it is undone by its dates.
    bool leDesligamento(const QList<ViaDesligamento>& vias, const QDate& data, int codAtend);
    bool desligamentoRegistrado() const { return desfeito_.has_value(); }
    // Before the undo's question, or its first write where it asks none: an exposure row it is to keep or delete by
    // whether its agent is still planned at its place (a row of the record still there; without a record, a row the
    // program generated ending on one of `fins`) refuses it, naming the company's planning, nothing undone, while
    // another workstation holds that planning in an unsaved unit. Every workstation reads the planning as that unit
    // left it, which its owner may still give up or save.
    void recusaSePlanejamentoEmOutraEstacao(const QList<QDate>& fins);
    // The record read (only while desligamentoRegistrado).
    const Desligamento& desfeito() const { return *desfeito_; }

    // The leaving undone, the employee's status and dismissal and leaving dates as the leaving found them (its record
    // keeps them: a release after the switch's dismissal leaves her dismissed by the switch; a record of an earlier
    // version, or none: active, with neither date). Recorded: what it ended
    // open again and what it added gone (desfazRegistrado). Else by its dates: the occupation `o` open again, with
    // the stays ended on `fimSublocacoes` (named first in a question: nothing tells them from a stay the clerk ended
    // apart that day; "Não" undoes nothing), each without the exposure rows the planning would write again as they
    // are (excluiHistoricoPPP, `fimOcupacao` for the occupation). Either way the activity text the leaving stored goes
    // where the reopened occupation takes its activities from the planning ("Preencher manualmente" unticked); a
    // text typed with the box ticked stays. Without an occupation, the employee alone.
    void desfazDesligamento(const std::optional<PeriodoFuncionario>& o, const QDate& fimOcupacao,
                            const QDate& fimSublocacoes);
    // The recorded leaving taken back: the occupation and stays it ended open again (its end before, for an
    // occupation it had ended already) where they still end as it left them; the exposure and equipment rows it added
    // gone, but for those whose agent was removed since with its history (the record keeps the removal beside them)
    // or is no longer planned at their place from their start (the only trace of that exposure), while their period,
    // as the undo leaves it, goes on past their start (else those days were nobody's exposure). A row of an agent
    // removed with its history goes on to the removal's end on the days no other row of it there states; removed
    // with none, the days after it are named to the user as on no PPP. Then its record. A stay or occupation another
    // writer ended, or a row another wrote, is left as it is. The occupation it reopened, if any.
    std::optional<PeriodoFuncionario> desfazRegistrado();
    // One stay of the occupation `o`, ended on `fim`, open again without the history generated when it ended.
    void reabreSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim);
    // The exposure history of one period: all of it (a period that goes), or, for a leaving that kept no record,
    // only the rows ending on `fimGerado` equal, field by field and in their equipment, to what the planning writes
    // there now (ConteudoPlanejado): it states that exposure again. Any other stays: rows ending another day came
    // from changes of the planning; a row the engineer corrected, one whose agent he took out or planned again
    // otherwise, one an agent's removal wrote, is nobody's to take back.
    void excluiHistoricoPPP(const PeriodoFuncionario& periodo, bool todo, const QDate& fimGerado);
    // A leaving or release that kept no record reopens by its day every stay ended on `fim`, one the clerk ended
    // apart that day too: `estadas` named in a question before anything is written; "Não" undoes nothing (none:
    // nothing asked).
    void perguntaEstadasReabertas(const QList<PeriodoFuncionario>& estadas, const QDate& fim);

private:
    [[noreturn]] void recusaAlterada(const EscritoDesligamento& e);
    bool continuaComoGravado(const EscritoDesligamento& e);
    bool presente(const EscritoDesligamento& e);
    // Whether the agent is planned at the period's place, as its owner saved the planning: refused while another
    // workstation holds it (recusaSePlanejamentoEmOutraEstacao), as it may hold it since the question was asked.
    bool aindaPlanejado(const PeriodoFuncionario& periodo, int risco, int agente, const QDate& desde);
    void recusaSeLugaresEmOutraEstacao(const QList<PeriodoFuncionario>& lugares);
    const EscritoDesligamento* remocao(const EscritoDesligamento& e) const;
    std::optional<QString> continuaAteRemocao(const EscritoDesligamento& e);
    void copiaExposicao(const QVariantList& chave9, const QDate& fimLinha, const registers::DiasExposicao& d);
    QDate fimDoPeriodo(const PeriodoFuncionario& p);
    QString nomeAgente(int risco, int agente);
    QString ondeDoPeriodo(const PeriodoFuncionario& p);

    std::optional<Desligamento> desfeito_;
};

}  // namespace care
