#pragma once

#include <QHash>
#include <QString>

#include "common/FormRelatorio.h"

namespace db {
class Query;
}
namespace report {
class Band;
class Label;
}  // namespace report
namespace common {
struct OpcoesRelatorio;
}

namespace care {

// "LISTAGEM DE CONVOCADOS POR PERÍODO": the convocation's work table (`TabelaTrabalho`), one block per
// employee with the exams due and their status, by employee (`Ordem` 0) or by sector (1); `Variante` 1 lists
// only the clinical exams.
class TQRListFormConvoc : public common::FormRelatorio {
public:
    TQRListFormConvoc(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& QryConvoca;
    report::Label* QRLbPeriodo = nullptr;
    report::Label* QRLbNome = nullptr;
    report::Label* QRLbOcupacao = nullptr;
    report::Label* QRLbExame = nullptr;
    report::Label* QRLbStatus = nullptr;
    report::Label* QRLbLocal = nullptr;
    report::Label* QRLbTotExames = nullptr;
    report::Label* QRLbTotSetores = nullptr;
    report::Label* QRLbTotFuncionarios = nullptr;
    int Exames = 0, Setores = 0, FuncionariosContados = 0;

private:
    bool porSetor_ = false;
    QHash<int, QString> postos_;
};

// The list's statement over the work table `tabela`: by employee or by sector, all exams or the clinical
// ones; namesakes stay apart (the code after the name).
QString ConsultaConvocacao(const QString& tabela, bool porSetor, bool soClinico);

}  // namespace care
