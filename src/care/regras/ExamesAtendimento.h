#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "platform/db/Currency.h"

namespace db {
class DataSet;
}

namespace common {
class Sessao;
}

// The exam services an attendance asks for: the employee's age, the contract and planning columns of the
// exam kind, the planned exams and ASO agents added to the attendance, an exam's coverage and price, and how
// long an exam stays valid. They work on the session's shared datasets (current company, employee,
// attendance and its exams and risks, planned exams and agents, covered exams).
namespace care {

// The values kept between the calls of one attendance. Each setter clears its part first: a refused call
// leaves nothing of the previous employee or kind behind.
struct EstadoExamesAtendimento {
    std::optional<int> IdadeAnos;
    int IdadeMeses = 0;
    QString TipoExame;  // the kind the field names below are for; empty when none
    QString CampoTipoExame, CampoCobreComplementares, CampoExCoberto, CampoCobrExame, CampoVlrExame;
};

// The field names of an exam kind ("1" to "6"); none for another value.
struct CamposTipoExame {
    QString nome, tipoExame, cobreComplementares, exCoberto, cobrExame, vlrExame;
};
std::optional<CamposTipoExame> CamposDoTipoExame(const QString& tipo);

// The employee's (TbFunciona) age at `data`. An unreadable birth date or one after `data` ends the caller's
// operation with a message, the age left unset.
void CalculaIdadeFuncionario(common::Sessao& sessao, EstadoExamesAtendimento& estado, const QDate& data);

// The attendance's (TbExameCli) kind: sets the field names and returns its display name. An unknown kind ends
// the caller's operation with a message, the names left empty.
QString DefineCamposTipoExame(common::Sessao& sessao, EstadoExamesAtendimento& estado);

// Coverage ("0" covered, "1" charged apart) and price of exam `codExame` for the company row `cliente`, with
// its covered-exam row `cobertura` (CliCobEx, null when none).
struct CoberturaExame {
    QString ExCoberto;
    db::Currency VlrExame;
};
CoberturaExame CalculaCoberturaExame(const db::DataSet& cliente, const db::DataSet* cobertura,
                                     const EstadoExamesAtendimento& estado, int codExame, db::Currency padrao);

// Sets ExCoberto and VlrExame of the attendance exam row being edited (TbExameAso).
void DefineValorCoberturaExame(common::Sessao& sessao, const EstadoExamesAtendimento& estado, db::Currency padrao);

// Months the planned exam `exame` (a PEREXAMP row) stays valid for an employee of `idadeAnos`, in an
// attendance of kind `tipoExame`.
int CalculaValidadeExame(const db::DataSet& exame, const QString& tipoExame, int idadeAnos);

// The repeat interval of a planned exam by age band ("F") or by time in function (any other kind), both
// compared with the employee's age in whole years; the admission's own interval is the caller's step.
struct PeriodicidadePlanejada {
    QString TConvocacao;
    int LimInfIdade = 0, RepLimInfMeses = 0, LimSupIdade = 0, RepInterMeses = 0, RepSupMeses = 0;
    int LimTempFuncao = 0, RepLimInfTempFuncaoM = 0, RepLimSupTempFuncaoM = 0;
};
PeriodicidadePlanejada PeriodicidadeDe(const db::DataSet& exame);
int MesesPlanejados(const PeriodicidadePlanejada& p, int idadeAnos);

// Adds to the attendance the exams the planning of the function requires for the kind, and the agents its
// ASO shows; rows already there are left as they are.
void IncluiExamesPlanejados(common::Sessao& sessao, const EstadoExamesAtendimento& estado, int codPosto, int codSetor,
                            int codFuncao);
void IncluiRiscosASO(common::Sessao& sessao, int codPosto, int codSetor, int codFuncao);

}  // namespace care
