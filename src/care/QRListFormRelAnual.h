#pragma once

#include <QString>

#include "care/regras/GeraConvocacao.h"
#include "common/FormRelatorioComposto.h"

namespace db {
class MemDataSet;
}
namespace report {
class Label;
class Report;
}  // namespace report
namespace common {
struct OpcoesRelatorio;
}

namespace care {

// "Vesk - Relatório Anual do PCMSO": four reports in one job over the annual report's work table as its
// generation counted it (`linhas`): the cover, the company's characteristics with its employees by sex and age,
// the NR-7 items on the annual report, and the table of exams per sector (`Variante` 0: by exam kind and exam;
// 1: by exam alone, one line per exam and sector).
class TQRListFormRelAnual : public common::FormRelatorioComposto {
public:
    TQRListFormRelAnual(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes,
                        const FuncionariosRelAnual& funcionarios, const QList<LinhaRelAnual>& linhas);

    // The table's lines with the sector's and exam's descriptions, in the table's order.
    db::MemDataSet& QryRelAnual;
    report::Report& Empresa;
    report::Report& Norma;
    report::Report& Tabela;

    // The counts of the line being printed: the exam's, the kind's, the sector's and the whole table's.
    struct Contagem {
        int realizados = 0, anormais = 0, proximoAno = 0;
    };
    Contagem Exame, Setor, Geral;

private:
    void montaCapa(const common::OpcoesRelatorio& o);
    void montaEmpresa(const FuncionariosRelAnual& f);
    void montaNorma();
    void montaTabela(const common::OpcoesRelatorio& o);
    void preencheLinhas(const QList<LinhaRelAnual>& linhas, bool porTipo);
};

}  // namespace care
