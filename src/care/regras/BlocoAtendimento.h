#pragma once

#include "care/regras/ExamesAtendimento.h"
#include "common/BlocoSessao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

namespace common {
class PrincDataSets;
class Sessao;
}  // namespace common

namespace care {

// The medical care's shared datasets, reached as `sessao.Atendimento().TbExameCli`: the current employee's
// attendances with their exams, results and risks, absences and work-accident reports, their handlers, and the
// attendance being worked on. Declared in Registros.cpp.
class BlocoAtendimento : public common::BlocoSessao {
public:
    explicit BlocoAtendimento(common::Sessao& sessao);
    static BlocoAtendimento& De(common::PrincDataSets& sessao);

    db::Table TbExameCli;
    db::Table TbExameAso;
    db::Table TbExClinAd;
    db::Table TbRiscoASO;
    db::Table TbAbsentei;
    db::Table TbCat;

    db::DataSource DtsExameCli;

    // The attendance being worked on: the employee's age and the columns of its exam kind.
    EstadoExamesAtendimento ExamesAtendimento;
    // What the new-exam wizard hands the attendance form: the sublocation chosen (workplace, sector, function;
    // zeros when none) and the exam type's name.
    struct Sublocacao {
        int posto = 0, setor = 0, funcao = 0;
    };
    Sublocacao SublocacaoNovoAtendimento;
    QString NomeTipoExame;
    // The clinical record's "Sem Resultado do Exame Físico": kept for the whole run, read by its prints.
    bool SemResultadoExameFisico = false;

    // Each form's right and editing caption while it is open; an attendance's change puts the employee (or,
    // for its exams, the attendance) in edit, so that row's form and transaction govern it.
    void TbExameCliBeforeEdit(db::DataSet& dataSet);
    void TbExameAsoBeforeEdit(db::DataSet& dataSet);
    void TbAbsenteiBeforeEdit(db::DataSet& dataSet);
    void TbCatBeforeEdit(db::DataSet& dataSet);
    void TbExameCliBeforeInsert(db::DataSet& dataSet);
    void TbExClinAdBeforeEdit(db::DataSet& dataSet);

    void TbExameAsoNewRecord(db::DataSet& dataSet);
    void TbExameCliCalcFields(db::DataSet& dataSet);
    void TbAbsenteiCalcFields(db::DataSet& dataSet);
    void TbExameAsoCalcFields(db::DataSet& dataSet);
    void TbRiscoASOCalcFields(db::DataSet& dataSet);

    void Liga() override;

private:
    common::Sessao& sessao_;
};

// Makes the care's block and hands it to the session.
void InstalaBloco(common::Sessao& sessao);

}  // namespace care
