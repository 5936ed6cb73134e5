// Fills a data folder (made by a first start of the program) with what the finance registers need for walking
// them in the real program (by hand or under Xvfb): two bank-341 accounts (slips on A4 and on continuous forms),
// a supplier with three payables, a client company, two exams, a cost centre, debit and credit groups with a
// sub-account each; the cheques settle at issue ("ChequeBaixa" 1).
#include <QApplication>
#include <QDate>
#include <QDir>

#include "ConstrutoresFinanceiro.h"
#include "common/Sessao.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../docs/"};
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    db::Database& b = sessao.Banco();
    using namespace construtores;
    const QDate hoje = QDate::currentDate();
    // Run again on the same folder, it adds only what is missing.
    const auto falta = [&b](const QString& onde) {
        return b.select("SELECT count(*) FROM " + onde).rows.at(0).at(0).toInt() == 0;
    };
    if (falta("CtaBanco WHERE CodCtaInt = 1"))
        criaContaBancaria(b, {{"CodCtaInt", 1}, {"NroCheque", 120.0}, {"NossoNumero", 1000.0}});
    // A second account printing its slips on continuous forms (the first prints them on A4).
    if (falta("CtaBanco WHERE CodCtaInt = 2"))
        criaContaBancaria(b, {{"CodCtaInt", 2}, {"ContaNumero", "54321"}, {"ContaDigito", "0"}, {"TipoBoleto", "0"},
                              {"NossoNumero", 2000.0}});
    if (falta("FORNECED WHERE CodFor = 6"))
        criaFornecedor(b, {{"CodFor", 6}, {"Nome", "LUZ E FORCA SA"}});
    for (const auto& [doc, valor, dias] : {std::tuple{501, 180.5, 5}, std::tuple{502, 99.9, 12}, std::tuple{503, 45.0, 20}})
        if (falta(QString("CTAPAG WHERE CodDocto = '%1'").arg(doc)))
            criaPagar(b, {{"CodDocto", doc}, {"CodFor", 6}, {"VlrTotal", valor}, {"DtaEmissao", hoje},
                          {"DtaVencimento", hoje.addDays(dias)}, {"DtaCad", hoje}});
    if (falta("CLIENTES WHERE CodCli = 7"))
        criaEmpresa(b, {{"CodCli", 7}, {"Nome", "METALURGICA MODELO LTDA"}, {"CodCtaInt", 1}, {"RetemContrib", "1"},
                        {"RetemISS", "1"}, {"RetemIR", "1"}, {"BoletoImpressao", "0"}, {"TipoEmpresa", "0"}});
    for (const auto& [nome, valor] : {std::pair{"AUDIOMETRIA", 35.0}, std::pair{"HEMOGRAMA", 12.5}})
        if (falta(QString("EXAMES WHERE Descricao = '%1'").arg(nome)))
            criaExame(b, {{"Descricao", nome}, {"VlrExame", valor}});
    if (falta("CentCust"))
        insere(b, "CentCust", {{"CodCentroCusto", 1}, {"Descricao", "ADMINISTRATIVO"}, {"Status", "0"}});
    if (falta("ContaGru WHERE CodContaGrupo = '01'"))
        criaGrupoConta(b, "01", "0101");
    if (falta("ContaGru WHERE CodContaGrupo = '02'"))
        criaGrupoConta(b, "02", "0201", {{"Descricao", "RECEITAS"}, {"TipoConta", "0"}});
    // The titles above took their internal codes straight: the program's counter moves past them, or its first
    // new title would draw a code a payable already holds.
    b.exec("UPDATE NroSeq SET Codigo = (SELECT MAX(c) FROM (SELECT MAX(CodDoctoInt) AS c FROM CtaPag UNION ALL "
           "SELECT MAX(CodDoctoInt) FROM CtaRec UNION ALL SELECT MAX(CodDoctoInt) FROM CtaMov) AS t) "
           "WHERE Campo = 'CodDoctoInt' AND Codigo < (SELECT MAX(c) FROM (SELECT MAX(CodDoctoInt) AS c FROM CtaPag "
           "UNION ALL SELECT MAX(CodDoctoInt) FROM CtaRec UNION ALL SELECT MAX(CodDoctoInt) FROM CtaMov) AS t)");
    b.exec("UPDATE psystem SET ChequeBaixa = '1'");
    return 0;
}
