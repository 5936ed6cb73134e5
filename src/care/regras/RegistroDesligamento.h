#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

#include "care/regras/OcupacaoFuncionario.h"
#include "platform/db/Database.h"
#include "registers/regras/DiasExposicao.h"

// The record each leaving of an employee keeps of what it wrote (table FuncDeslig): the occupation and stays it
// ended and the PPP history rows it added. Its undo takes back exactly those, so that an exposure another writer
// recorded on the same days (an agent removed with its history, a row typed in the exposure dialog, another
// release) stays on the PPP. A leaving is whatever ends the employee's occupation or a stay: his form's
// "Demitido", the occupation window's "Demite o Funcionário", a release or a leaving date at the desk. The record
// is written and removed in the employee's transaction, with the leaving and with its undo.
namespace care {

enum class ViaDesligamento { Cadastro, Ocupacao, Liberacao, DataDesligamento };

// One thing a leaving wrote, as its record keeps it.
struct EscritoDesligamento {
    // 'O' occupation ended, 'S' stay ended, 'H' exposure added, 'E' equipment added; a release's stay: 'A' the one
    // it opened, 'M' the one it found open at that workplace and left as it was; 'R' the agent of an 'H' of the same
    // key removed from the planning after the leaving (RegistraRemocaoAgente), its history to `fim` (none: none)
    QChar tipo;
    PeriodoFuncionario periodo;     // O, S, A, M: the occupation; H, E, R: the exposure's period (occupation or stay)
    PeriodoFuncionario sublocacao;  // S, A, M: the stay
    int risco = 0;
    int agente = 0;
    QDate inicioAg;
    QDate fim;       // O, S: the end the leaving set; E: the exposure's end in the equipment's key; R: the removal's
    QDate anterior;  // O, S: the end before it (none: open)
    int epi = 0;
    QString conteudo;  // H, E: the row as the leaving wrote it
};

// The employee's status and his dismissal and leaving dates (FUNCIONA Status, DtaDem, DtaDeslig).
struct SituacaoFuncionario {
    QString status;
    QDate demissao;
    QDate desligamento;
    bool operator==(const SituacaoFuncionario&) const = default;
};
// As the employee row held them before the edit in progress began: what a leaving made in it replaces.
SituacaoFuncionario SituacaoAntesDaEdicao(const db::DataSet& funcionario);

struct Desligamento {
    int seq = 0;
    ViaDesligamento via = ViaDesligamento::Cadastro;
    int codAtend = 0;
    QDate data;
    // The employee's status and dates the leaving replaced, which its undo gives back: a release after the switch's
    // dismissal, removed, leaves him dismissed by the switch. None in a record of an earlier version.
    std::optional<SituacaoFuncionario> anterior;
    QList<EscritoDesligamento> escritos;
};

// A period's PPP history by key (its exposure rows, its equipment rows): read before a write, so that what the
// write added is what the record keeps.
struct HistoricoLido {
    QSet<QString> exposicoes;
    QSet<QString> equipamentos;
};

// The record of one leaving being written.
class RegistroDesligamento {
public:
    // The leaving's own row goes in at once, so that one that ends nothing is known too, with the employee's status
    // and dates it is about to replace (`anterior`).
    RegistroDesligamento(db::Database& banco, db::TxId tx, int codCli, int codFunc, ViaDesligamento via,
                         const QDate& data, const SituacaoFuncionario& anterior, int codAtend = 0);

    // The occupation `o` ended on `fim`; `anterior` its end before (none: it was open).
    void ocupacaoEncerrada(const PeriodoFuncionario& o, const QDate& anterior, const QDate& fim);
    // The open stay `s` of the occupation `o` ended on `fim`.
    void sublocacaoEncerrada(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim);
    // A release's stay at the workplace its attendance chose: `s` opened by it (`aberta`), or found open there and
    // left as it was. Either way the record says which stay the release's removal may delete: none but one it opened.
    void sublocacaoDaLiberacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, bool aberta);
    // The period's history before a write, then what the write added to it.
    HistoricoLido historico(const PeriodoFuncionario& periodo) const;
    void historicoGravado(const PeriodoFuncionario& periodo, const HistoricoLido& antes);

private:
    void insere(QChar tipo, const QStringList& campos, const QVariantList& valores);

    db::Database& banco_;
    const db::TxId tx_;
    const int codCli_;
    const int codFunc_;
    int seq_ = 0;
    int item_ = 0;
};

// The employee's last recorded leaving that came by one of `vias`, on `data` (none: any day) and from the
// attendance `codAtend` (0: any); none when no such leaving was recorded (an earlier version's).
std::optional<Desligamento> LeDesligamento(db::Database& banco, int codCli, int codFunc,
                                           const QList<ViaDesligamento>& vias, const QDate& data, int codAtend);
// The leaving's record goes with its undo.
void ApagaDesligamento(db::Database& banco, db::TxId tx, int codCli, int codFunc, int seq);

// An exposure row and its equipment rows as a record keeps them: its start, each value and each equipment with its
// end and efficacy. None when the row is not there.
std::optional<QString> ConteudoExposicao(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                         int risco, int agente, const QDate& inicioAg);
// One equipment row (its efficacy); none when it is not there.
std::optional<QString> ConteudoEquipamento(db::Database& banco, int codCli, int codFunc,
                                           const PeriodoFuncionario& periodo, int risco, int agente,
                                           const QDate& inicioAg, const QDate& fim, int epi);
// Whether the agent is still planned at the period's place (company, workplace, sector, function) from no later
// than `desde`, the start of a row of it a leaving wrote: the planning then states that exposure again (and a later
// leaving writes it again from there). Taken out by the engineer, or planned again only from a later survey, the
// row is the only trace of the exposure before, and nothing could write it again.
bool AgenteAindaPlanejado(db::Database& banco, int codCli, const PeriodoFuncionario& periodo, int risco, int agente,
                          const QDate& desde);

// The days each history row of the agent in the employee's period states (registers::DiasDescobertos's rows), but
// the row starting on `exceto` (none: every row).
QList<registers::DiasExposicao> DiasDoAgente(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                             int risco, int agente, const QDate& exceto = {});

// What the planning writes now, as ConteudoExposicao shows a row, in place of the employee's row of the agent from
// `inicioAg` to `fim` were it not there: the history's one writer, run for the agent planned at the period's place
// (its risk entering the PPP) up to `fim`, adds only the days the other rows of the agent there do not state, each
// stretch a row from the later of the survey and the period's start, with each value and each planned equipment as
// it sets them. None when no stretch it writes is that row's days (the agent not planned, its risk out of the PPP,
// planned only from later, or those days partly stated by another row).
std::optional<QString> ConteudoPlanejado(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                         int risco, int agente, const QDate& inicioAg, const QDate& fim);

// An agent removed from the planning at a place (company, workplace, sector, function) with its exposure history to
// `fim` writes it for the employees exposed there now, never for one whose leaving ended his period there: each
// record of his leavings that wrote a row of that agent there keeps the removal beside it ('R', with `fim`; none
// when the removal wrote no history: nobody was listed, or the engineer chose none), so that the undo of that
// leaving carries the row on to that end, or says that the days after it are on no PPP. The employees with such a
// record, to hold while the removal writes into their records.
QList<int> DesligadosComAgente(db::Database& banco, int codCli, int posto, int setor, int funcao, int risco, int agente);
// The removal written into those records, once per row: a later removal of the agent planned again moves the kept
// end to the later of the two (one with no history moves none).
void RegistraRemocaoAgente(db::Database& banco, db::TxId tx, int codCli, int posto, int setor, int funcao, int risco,
                           int agente, const QDate& fim);

// The exposure dialog moved an exposure's dates (`periodo`: CodCli, CodFunc, CodPosto, CodSetor, CodFuncao,
// DtaInicio): a leaving's record of the row, and of equipment rows on it, follows it, so that the undo still finds
// the row and sees it changed.
void ExposicaoMovida(db::Database& banco, db::TxId tx, const QVariantList& periodo, int risco, int agente,
                     const QDate& inicioAntes, const QDate& fimAntes, const QDate& inicio, const QDate& fim);

}  // namespace care
