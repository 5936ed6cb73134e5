#pragma once

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/db/Currency.h"

namespace db {
class Query;
}
namespace report {
class Label;
}

namespace reports {

// The exams the company's employees did in the period, per employee: a history with the results, or (the
// company form's billing entry) a statement of the covered exams done here with their prices and total.
class TQRListFrmExame_Realiz : public common::FormRelatorio {
public:
    // The company form's entries: 4 the history, 5 the billing statement.
    static constexpr int Historico = 4, Cobranca = 5;
    TQRListFrmExame_Realiz(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& QryExameRealiz;
    bool Cobrando = false;
    report::Label* QRLbTitulo;
    report::Label* QRLbPeriodo;
    report::Label* QRLbTotal;
    report::Label* QRLbValorTotal;  // billing only
    int Exames = 0;
    db::Currency ValorTotal;

private:
    int item_ = 0;
};

// The company's employees on leave now (absences without a return date), by name.
class TQRListFrmFunc_Afastados : public common::FormRelatorio {
public:
    TQRListFrmFunc_Afastados(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    db::Query& QryAbsentei;
    report::Label* QRLbTotal;
};

}  // namespace reports
