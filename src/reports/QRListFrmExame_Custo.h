#pragma once

#include <QDate>

#include <optional>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"
#include "reports/regras/ValoresImpressao.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// What the exams cost the provider in a period, one line per exam under each laboratory or credentialed clinic
// that did it: for one company (the company form) or for all (the report chooser, by where the exams were done).
class TQRListFrmExame_Custo : public common::FormRelatorio {
public:
    // The chooser's general analysis, by its "Filtrando" choice and code.
    TQRListFrmExame_Custo(common::Sessao& sessao, const ValoresImpressao& valores);
    // The company form's: the company's exams at laboratories and clinics.
    TQRListFrmExame_Custo(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& QryExameCusto;
    report::Label* QRLbTitulo;
    report::Label* QRLbPeriodo;
    report::Label* QRLbTotalGeral;
    report::Label* QRLbQtdeGeral;
    int Exames = 0;
    db::Currency Total;

private:
    struct Filtro {
        std::optional<int> CodCli;
        int Onde = ValoresImpressao::ExameCustoTodos;
        std::optional<int> Codigo;
        QDate Inicio, Fim;
    };
    TQRListFrmExame_Custo(common::Sessao& sessao, const Filtro& filtro);
    db::Currency custoUnitario() const;

    int exameQtde_ = 0, labQtde_ = 0;
    db::Currency exameTotal_, labTotal_, unitario_;
};

}  // namespace reports
