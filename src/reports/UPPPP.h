#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/db/MemDataSet.h"

namespace db {
class Table;
}
namespace report {
class Band;
class Label;
}  // namespace report

namespace reports {

// The PPP of the main window's current employee in the layout of the social-security form: administrative
// data with the work-accident reports, workplaces and functions, activities, exposure to risk factors, the
// responsible engineers and doctors, the exams and the company's representative. Letter paper. Each item is a
// heading and its lines, built when the form is made from the employee's history; the work tables P1_ (the
// employee) and P2_ (the reports two per line) go with the form.
class TQRListFrmPPP : public common::FormRelatorio {
public:
    TQRListFrmPPP(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

    // The lines of each item, as printed (the columns C0, C1, ...).
    db::MemDataSet CAT, Lotacao, Profissiografia, Exposicao, Engenheiros, Exames, Medicos;
    QDate InicioPPP;  // the first start of item 13, kept for the later items
    report::Label *QRLbNome, *QRLbBRPDH, *QRLbNIT, *QRLbDtaNasc, *QRLbSexo, *QRLbCTPS, *QRLbDtaAdm, *QRLbRevezamento;

private:
    void CriaTabelasPPP();
    void MontaCATsPPP(int codCli, int codFunc);
    void montaFuncionario(int codCli, int codFunc, const QDate& fimManual);
    report::Band& secao(const QString& nome, const QString& titulo, const std::vector<std::pair<QString, double>>& colunas,
                        db::MemDataSet& linhas, double alturaLinha);
    db::Table* P1_ = nullptr;
    db::Table* P2_ = nullptr;
    db::MemDataSet umaLinha_;
    bool comResultados_ = true;
    QDate dtaObrigPPP_;  // "Obrigatoriedade do PPP", as stored when the print is made
};

}  // namespace reports
