/*
 * Checks the planning documents (the risk annex, the PCMSO annex, the actions annex, and the PCMSO
 * and PPRA documents) against the fixture's database. Each test builds a report from the session
 * and the options: opcoes() for the head office, or opcoes(true) with a PostoAbertoFalso opening
 * the workplace. It then calls Prepare, compares the pages with a golden file and checks chosen
 * texts, label values read by Texto, or rows of the report's work tables read by linhas. Several
 * tests read TemParametro, label texts or a work table right after construction, before any
 * Prepare call, so any database change a test needs is made before the report is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DocumentosPlanejamentoFixture.h"
#include "PaginasImpressas.h"
#include "ReportGolden.h"
#include "TextosLongos.h"
#include "common/DocumentoPrograma.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "reports/UPAcoesMet.h"
#include "reports/UPPCMSO.h"
#include "reports/UPPCMSO2.h"
#include "reports/UPPPRA.h"
#include "reports/UPReconh_PPRA.h"

namespace {

using common::u;

// Adds to the shared fixture one way to read a report's work tables back as strings.
class DocumentosPlanejamento : public DocumentosPlanejamentoFixture {
protected:
    // The rows of a work table in its key order, fields joined by "|".
    static QStringList linhas(db::Table& t, const QStringList& campos) {
        // The table is refreshed, then walked from First to Eof. Fields are read by name in the
        // order given, so the expected strings must list them in that order.
        QStringList r;
        t.Refresh();
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            for (const QString& c : campos)
                l << t[c].AsString();
            // An empty field leaves an empty segment; a function with no agent gives "2|…|AUXILIAR
            // ADMINISTRATIVO|<code>||".
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
};

// The expected TbPPRA rows run by print order, then sector. OPERADOR in the expedicao sector
// appears under two function codes (operador and operador2).
TEST_F(DocumentosPlanejamento, RiskAnnexOfTheHeadOffice) {
    reports::TQRListFrmReconhPPRA rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo1_empresa.txt"), pages);
    // Sectors of one print order and functions of one name keep their rows together; a function without agents
    // for the PPRA prints once.
    EXPECT_EQ(linhas(rel.TbPPRA, {"Ordem", "CodSetor", "DscFuncao", "CodFuncao", "CodRisco", "CodAgRisco"}),
              (QStringList{QStringLiteral("1|%1|OPERADOR|%2|1|%3").arg(producao).arg(operador).arg(ruido),
                           QStringLiteral("1|%1|SOLDADOR|%2|1|%3").arg(producao).arg(soldador).arg(ruido),
                           QStringLiteral("1|%1|SOLDADOR|%2|1|%3").arg(producao).arg(soldador).arg(luz),
                           QStringLiteral("1|%1|OPERADOR|%2|2|%3").arg(expedicao).arg(operador).arg(poeira),
                           QStringLiteral("1|%1|OPERADOR|%2|1|%3").arg(expedicao).arg(operador2).arg(ruido),
                           QStringLiteral("2|%1|AUXILIAR ADMINISTRATIVO|%2||").arg(escritorio).arg(auxiliar)}));
    // The worst grade per sector; the noise meter of two sectors is listed once.
    EXPECT_EQ(linhas(rel.TbDadosObtidos, {"CodSetor", "Ruido", "Iluminamento", "Temperatura"}),
              (QStringList{QStringLiteral("%1|3|1|0").arg(producao), QStringLiteral("%1|1|0|0").arg(expedicao)}));
    // Each agent row pairs with its one equipment code.
    EXPECT_EQ(linhas(rel.TbEquipUtil, {"AgRisco", "CodEquipamento"}), (QStringList{"1|1", "2|2"}));
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains(u("85 à 90 dB(A)")));
    EXPECT_TRUE(t.contains(u("08:00 hh:mm - BP")));
    EXPECT_TRUE(t.contains(u("Alta / Permanente")));
    EXPECT_TRUE(t.contains(QStringLiteral("Alto")));
    // SOLDADOR has two table rows (noise and light) but prints once; the auxiliary has no agent
    // and still prints once.
    EXPECT_EQ(t.count(QStringLiteral("SOLDADOR")), 1);
    EXPECT_EQ(t.count(QStringLiteral("AUXILIAR ADMINISTRATIVO")), 1);
    // The head-office annex prints no workplace heading.
    EXPECT_FALSE(t.join(' ').contains(QStringLiteral("Posto de Trabalho")));
}

// Prepared a second time (a preview, then a print) the annex gives the same pages and leaves each sector's grades
// and each meter in its tables once.
TEST_F(DocumentosPlanejamento, RiskAnnexPreparedTwice) {
    // Both Prepare calls run on the same object, so the tables checked after the second call must
    // hold the same rows as a single preparation gives in RiskAnnexOfTheHeadOffice, with nothing
    // appended twice.
    reports::TQRListFrmReconhPPRA rel(*sessao, opcoes());
    const QString primeira = report::dumpPages(rel.Prepare());
    EXPECT_EQ(report::dumpPages(rel.Prepare()), primeira);
    EXPECT_EQ(linhas(rel.TbDadosObtidos, {"CodSetor", "Ruido", "Iluminamento", "Temperatura"}),
              (QStringList{QStringLiteral("%1|3|1|0").arg(producao), QStringLiteral("%1|1|0|0").arg(expedicao)}));
    EXPECT_EQ(linhas(rel.TbEquipUtil, {"AgRisco", "CodEquipamento"}), (QStringList{"1|1", "2|2"}));
}

TEST_F(DocumentosPlanejamento, RiskAnnexOfTheOpenWorkplace) {
    // The fake open workplace lives for the whole test; the report built with opcoes(true) reads
    // it.
    PostoAbertoFalso aberto(context, posto);
    reports::TQRListFrmReconhPPRA rel(*sessao, opcoes(true));
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo1_posto.txt"), pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains(QStringLiteral("Posto de Trabalho - FILIAL CENTRO")));
    // The occupation and its activity come from the head-office function the workplace's was registered from.
    EXPECT_TRUE(t.contains(QStringLiteral("784205")));
    EXPECT_FALSE(t.contains(QStringLiteral("999999")));
    EXPECT_TRUE(t.join('\n').contains(QStringLiteral("OPERA MAQUINAS")));
}

TEST_F(DocumentosPlanejamento, PCMSOAnnexOfTheHeadOffice) {
    reports::TQRListFrmPCMSO rel(*sessao, opcoes());
    // With the fixture's parameter rows, the dismissal validity is found as soon as the report is
    // constructed.
    EXPECT_TRUE(rel.TemParametro);
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo_pcmso_empresa.txt"), pages);
    const QString t = textsOf(pages).join('\n');
    EXPECT_TRUE(t.contains(QStringLiteral("METALURGICA BETA LTDA - 2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Audiometria: 6 meses")));
    // Compared exactly as printed, including the colons and the spacing between the age bands.
    EXPECT_TRUE(t.contains(QStringLiteral("18 anos:anual de 19 a 45 :bienal acima de: 45 :anual")));
    EXPECT_TRUE(t.contains(u("RX de torax pa : 1 Mês")));
    EXPECT_TRUE(t.contains(u("Audiometria : 3 Mêses")));
    EXPECT_TRUE(t.contains(u("Exame clínico : 2 Anos")));
    EXPECT_TRUE(t.contains(QStringLiteral("(F) Ruido continuo")));
    EXPECT_TRUE(t.contains(QStringLiteral("AUDIOMETRIAS SEMESTRAIS RECOMENDADAS")));
    // The sector's name prints on its first function only.
    EXPECT_EQ(textsOf(pages).count(QStringLiteral("PRODUCAO")), 1);
}

// Every row is a box as tall as its tallest column: no text of a page lies below the bottom edge of its rows.
TEST_F(DocumentosPlanejamento, PCMSOAnnexRowsAreClosedAtTheBottom) {
    // For each page, the lowest bottom edge of a frame with a bottom side must be at or below the
    // lowest text bottom, within 0.01. A page with text but no such frame keeps fundoLinhas at 0
    // and fails.
    reports::TQRListFrmPCMSO rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    for (int p = 0; p < pages.count(); ++p) {
        double fundoLinhas = 0, fundoTextos = 0;
        for (const report::Item& item : pages.page(p).items) {
            if (item.kind == report::ItemKind::Frame && (item.flags & report::ItemFlag::SideBottom))
                fundoLinhas = std::max(fundoLinhas, double(item.y + item.h));
            if (item.kind == report::ItemKind::Text)
                fundoTextos = std::max(fundoTextos, double(item.y + item.h));
        }
        EXPECT_GE(fundoLinhas + 0.01, fundoTextos) << "page " << p + 1;
    }
}

// Only the dismissal row of the company's grade gives a validity: the change-of-function row is not taken
// in its place.
TEST_F(DocumentosPlanejamento, PCMSOAnnexWithoutTheDismissalParameter) {
    // Deletes the type '2' rows and sets one grade on all remaining rows; with only those rows
    // left, TemParametro must come out false.
    sessao->Banco().exec("DELETE FROM PAREXAOC WHERE TipoExVovezedezir = '2'");
    sessao->Banco().exec("UPDATE PAREXAOC SET GrauRisco = '3'");
    // The info message is expected before the report is built because TemParametro is already
    // settled at construction, the point where the lookup fails.
    messages.expectInfo(u("ANA, parâmentro de Validade do Exame Vovezedezir não encontrado."));
    reports::TQRListFrmPCMSO rel(*sessao, opcoes());
    EXPECT_FALSE(rel.TemParametro);
    const QString t = textsOf(rel.Prepare()).join('\n');
    // "Exame clínico" must print with no validity after it: either followed by a line break or as
    // the last text.
    EXPECT_TRUE(t.contains(u("Exame clínico\n")) || t.endsWith(u("Exame clínico")));
    // "90 Dias" must not print, so no validity is taken from the remaining rows.
    EXPECT_FALSE(t.contains(QStringLiteral("90 Dias")));
}

TEST_F(DocumentosPlanejamento, PCMSOAnnexOfTheOpenWorkplace) {
    PostoAbertoFalso aberto(context, posto);
    reports::TQRListFrmPCMSO rel(*sessao, opcoes(true));
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo_pcmso_posto.txt"), pages);
    EXPECT_TRUE(textsOf(pages).join('\n').contains(QStringLiteral("Posto de Trabalho - FILIAL CENTRO - 2026")));
}

// Twelve headings of the form "mmm/yy", starting from the start month; the day of the month plays
// no part.
TEST(CronogramaAcoes, MonthHeadingsFromTheStartMonth) {
    EXPECT_EQ(reports::CabecalhosMesesAcoes(QDate(2008, 11, 15)),
              (QStringList{"nov/08", "dez/08", "jan/09", "fev/09", "mar/09", "abr/09", "mai/09", "jun/09", "jul/09",
                           "ago/09", "set/09", "out/09"}));
    // Starting 31 January 2026 gives jan/26 to dez/26, so the last heading is "dez/26".
    EXPECT_EQ(reports::CabecalhosMesesAcoes(QDate(2026, 1, 31)).last(), "dez/26");
    // No start date: the calendar's day zero, as the schedule chart shows it.
    EXPECT_EQ(reports::CabecalhosMesesAcoes(QDate()).first(), "dez/99");
    // After "dez/99" the months continue with "jan/00", the following year.
    EXPECT_EQ(reports::CabecalhosMesesAcoes(QDate()).at(1), "jan/00");
}

// Before Prepare, each row of TbCliAcMetAux is paired with TextoLocal, called while that row is
// current. Its line breaks become '/', so a place with sector and functions reads
// "PRODUCAO/OPERADOR/SOLDADOR", and an action with no sector reads "GERAL".
TEST_F(DocumentosPlanejamento, ActionsAnnexOfTheHeadOffice) {
    reports::TQRListFrmAcoesMet rel(*sessao, opcoes());
    QStringList locais;
    for (rel.TbCliAcMetAux.First(); !rel.TbCliAcMetAux.Eof(); rel.TbCliAcMetAux.Next())
        locais << rel.TbCliAcMetAux[QStringLiteral("Descricao")].AsString() + QStringLiteral(" @ ") +
                      rel.TextoLocal().replace('\n', '/');
    EXPECT_EQ(locais, (QStringList{"TREINAR USO DE EPI @ GERAL",
                                   "PROGRAMA DE CONSERVACAO AUDITIVA @ PRODUCAO/OPERADOR/SOLDADOR",
                                   "ENCLAUSURAR PRENSAS @ PRODUCAO", "REVISAR ILUMINACAO @ PRODUCAO/OPERADOR"}));
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo2_empresa.txt"), pages);
    const QStringList t = textsOf(pages);
    // The schedule starts in March 2026, so its twelve headings run from "mar/26" to "fev/27".
    EXPECT_TRUE(t.contains(QStringLiteral("mar/26")));
    EXPECT_TRUE(t.contains(QStringLiteral("fev/27")));
    // SINALIZAR AREA is not one of the four actions listed above, and it does not print.
    EXPECT_FALSE(t.contains(QStringLiteral("SINALIZAR AREA")));
    // The goal is the action's notes, else its method.
    EXPECT_TRUE(t.join(QLatin1Char(' ')).contains(QStringLiteral("AUDIOMETRIAS E PALESTRAS")));
}

TEST_F(DocumentosPlanejamento, ActionsAnnexOfTheOpenWorkplace) {
    PostoAbertoFalso aberto(context, posto);
    reports::TQRListFrmAcoesMet rel(*sessao, opcoes(true));
    const report::Pages pages = rel.Prepare();
    checkGolden(QStringLiteral("anexo2_posto.txt"), pages);
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains(QStringLiteral("Posto de Trabalho - FILIAL CENTRO")));
    // The workplace's schedule starts from its own month, "mai/26".
    EXPECT_TRUE(t.contains(QStringLiteral("mai/26")));
}

// The PCMSO document: eight pages, each on its own sheet; the company's identification without a workplace row.
TEST_F(DocumentosPlanejamento, PCMSODocumentOfTheCompany) {
    // With QtdeFLPPRA empty, the typed-count label prints empty and the counted employees fill the
    // count labels.
    sessao->Banco().exec("UPDATE CliAdAdm SET QtdeFLPPRA = NULL WHERE CodCli = ?", {empresa});
    reports::TQRListFrmPCMSO2 rel(*sessao, opcoes());
    const report::Pages pages = rel.Prepare();
    // ASSERT stops the test on a wrong page count, so the later label and text checks never run on
    // a different layout.
    ASSERT_EQ(pages.count(), 8);
    checkGolden(QStringLiteral("pcmso_empresa.txt"), pages);
    // A validity spanning two calendar years prints both years, e.g. 15/11/2025 to 14/11/2026
    // gives "2025 / 2026".
    EXPECT_EQ(rel.Texto("QRLbAno"), "2025 / 2026");
    EXPECT_EQ(rel.Texto("QRLbVigencia"), u("VIGÊNCIA  15 de NOVEMBRO de 2025 a 14 de NOVEMBRO de 2026"));
    EXPECT_EQ(rel.Texto("QRLbCodCNAE"), "2511-0/01");
    EXPECT_EQ(rel.Texto("QRRichTRamoAtiv"), "ESTRUTURAS DE ACO");
    EXPECT_EQ(rel.Texto("QRLbNomeMedCood3"), "Dra. MARIA MEDICA");
    EXPECT_EQ(rel.Texto("QRLbCRMMedCood"), u("CRM Nº: 12345 - Médico do Trabalho - CRM Nº 999"));
    // Active employees of the company, whatever their workplace.
    EXPECT_EQ(rel.Texto("QRLbQtdeFunc"), "4");
    EXPECT_EQ(rel.Texto("QRLbQtdeFuncM"), "2");
    EXPECT_EQ(rel.Texto("QRLbQtdeFuncF"), "2");
    EXPECT_EQ(rel.Texto("QRLbQtdeFLPPRA"), "");
    const QStringList t = textsOf(pages);
    // The company's identification has no workplace row.
    EXPECT_FALSE(t.contains(QStringLiteral("POSTO DE TRABALHO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag. 08")));
    // Checks a sentence of the body text with the company's name filled in.
    EXPECT_TRUE(t.join(' ').contains(QStringLiteral("METALURGICA BETA LTDA indica")));
}

// A company without a coordinating doctor (a new one; or a code no user has): the doctor's labels stay empty
// and no signature prints, and the term of responsibility reads whole with lines to write the doctor's name and
// CRM on.
TEST_F(DocumentosPlanejamento, PCMSODocumentWithoutACoordinator) {
    // A null code and code 999 must both behave as a company without a coordinator; SCOPED_TRACE
    // tells the two passes apart in failures.
    for (const QVariant& codigo : {QVariant(), QVariant(999)}) {
        SCOPED_TRACE(codigo.toString().toStdString());
        sessao->Banco().exec("UPDATE CLIENTES SET CodMedCoord = ? WHERE CodCli = ?", {codigo, empresa});
        reports::TQRListFrmPCMSO2 rel(*sessao, opcoes());
        const report::Pages pages = rel.Prepare();
        ASSERT_EQ(pages.count(), 8);
        // Only the null pass is compared with a golden file, holding just the dump lines of pages
        // 2 and 8, the pages where a doctor appears.
        if (codigo.isNull()) {
            // The identification and the term, the pages a doctor appears on.
            QStringList linhas;
            for (const QString& l : report::dumpPages(pages).split('\n'))
                if (l.startsWith("2 ") || l.startsWith("8 ") || l.startsWith("page 2 ") || l.startsWith("page 8 "))
                    linhas << l;
            checkGoldenFile(QStringLiteral(REPORTS_GOLDEN_DIR), QStringLiteral("pcmso_sem_coordenador.txt"),
                            linhas.join('\n') + '\n');
        }
        for (const char* r : {"QRLbNomeMedCood", "QRLbNomeMedCood2", "QRLbNomeMedCood3", "QRLbCRMMedCood",
                              "QRLbCRMMedCood2", "QRLbCRMMedCood3"})
            EXPECT_EQ(rel.Texto(QString::fromLatin1(r)), "") << r;
        const QString t = textsOf(pages).join(' ');
        // With no doctor, the term leaves 40 underscores for the name and 15 for the CRM number.
        EXPECT_TRUE(t.contains(u("de Saúde Vovezedezir o(a) ") + QString(40, '_') + u(", CRM Nº: ") + QString(15, '_') +
                               ", que assume"))
            << t.toStdString();
        // No separator may be left stranded where an empty name or CRM would have gone.
        for (const char* solto : {" , ", "o(a) ,", ", ,"})
            EXPECT_FALSE(t.contains(QString::fromLatin1(solto))) << solto;
        // Counts pictures on every page; with no coordinator there must be none.
        int imagens = 0;
        for (int i = 0; i < pages.count(); ++i)
            for (const report::Item& item : pages.page(i).items)
                imagens += item.kind == report::ItemKind::Picture ? 1 : 0;
        EXPECT_EQ(imagens, 0);
    }
}

TEST_F(DocumentosPlanejamento, PCMSODocumentOfTheOpenWorkplace) {
    PostoAbertoFalso aberto(context, posto);
    // The workplace's validity ends on 31/12/2026 and its typed count is 0. The year then prints
    // as the single "2026", and the count labels still show the counted employees.
    sessao->Banco().exec("UPDATE PostoTra SET DtaValPCMSO = ?, QtdeFLPPRA = 0 WHERE CodCli = ? AND CodPosto = ?",
                         {QDate(2026, 12, 31), empresa, posto});
    reports::TQRListFrmPCMSO2 rel(*sessao, opcoes(true));
    const report::Pages pages = rel.Prepare();
    ASSERT_EQ(pages.count(), 8);
    checkGolden(QStringLiteral("pcmso_posto.txt"), pages);
    EXPECT_EQ(rel.Texto("QRLbAno"), "2026");
    EXPECT_EQ(rel.Texto("QRLbLocal_Nome"), "FILIAL CENTRO");
    // Open sub-locations at the workplace, whatever the employee's status.
    EXPECT_EQ(rel.Texto("QRLbQtdeFunc"), "4");
    // Three men and one woman at the workplace, against two and two for the company.
    EXPECT_EQ(rel.Texto("QRLbQtdeFuncM"), "3");
    EXPECT_EQ(rel.Texto("QRLbQtdeFuncF"), "1");
}

TEST_F(DocumentosPlanejamento, PCMSODocumentWithATypedNumberOfEmployees) {
    // A typed count of 25 prints in its own label and blanks all four count labels.
    sessao->Banco().exec("UPDATE CliAdAdm SET QtdeFLPPRA = 25 WHERE CodCli = ?", {empresa});
    // User 20's Assinatura is set to '1'; even so, the doctor's name prints and no picture
    // appears.
    sessao->Banco().exec("UPDATE Usuarios SET Assinatura = '1' WHERE CodUsuario = 20");
    reports::TQRListFrmPCMSO2 rel(*sessao, opcoes());
    EXPECT_EQ(rel.Texto("QRLbQtdeFLPPRA"), "25");
    for (const char* r : {"QRLbMasculino", "QRLbFeminino", "QRLbTotal", "QRLbQtdeFunc"})
        EXPECT_EQ(rel.Texto(QString::fromLatin1(r)), "") << r;
    // The doctor prints without the signature picture.
    const report::Pages pages = rel.Prepare();
    int imagens = 0;
    for (int i = 0; i < pages.count(); ++i)
        for (const report::Item& item : pages.page(i).items)
            imagens += item.kind == report::ItemKind::Picture ? 1 : 0;
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral("Dra. MARIA MEDICA")));
    EXPECT_EQ(imagens, 0);
}

// The PPRA document: 21 pages, each on its own sheet, the signers as the boxes chose.
TEST_F(DocumentosPlanejamento, PPRADocumentOfTheCompany) {
    common::OpcoesRelatorio o = opcoes();
    reports::TQRListFrmPPRA rel(*sessao, o);
    const report::Pages pages = rel.Prepare();
    // The PPRA must give exactly 21 pages before the golden file and the labels are checked.
    ASSERT_EQ(pages.count(), 21);
    checkGolden(QStringLiteral("ppra_empresa.txt"), pages);
    EXPECT_EQ(rel.Texto("QRLbAno"), "2026 / 2027");
    EXPECT_EQ(rel.Texto("QRLbVigencia"), u("01 de MARÇO de 2026 a 28 de FEVEREIRO de 2027"));
    EXPECT_EQ(rel.Texto("QRLbCodCNAE"), "2511-0/01");
    EXPECT_EQ(rel.Texto("QRLbDscCNAE"), "FABRICACAO DE ESTRUTURAS METALICAS / ESTRUTURAS DE ACO");
    EXPECT_EQ(rel.Texto("QRLbTipoDocto"), "CNPJ");
    // The PPRA's employee count is 40, unlike the 4 counted in the PCMSO document for the same
    // company.
    EXPECT_EQ(rel.Texto("QRLbQtdeFunc"), "40");
    EXPECT_EQ(rel.Texto("QRLbDtaVisPPRA"), "10/02/2026");
    // The responsible record in force is the latest: engineer and both technicians.
    EXPECT_EQ(rel.Assinaturas().a.nome, "JOAO ENGENHEIRO");
    EXPECT_EQ(rel.Assinaturas().b.nome, "PEDRO TECNICO");
    EXPECT_EQ(rel.Assinaturas().c.nome, "ANA TECNICA");
    // The first technician's slot carries a picture and the second's does not. Alongside this,
    // VerificaAssinaturaTecnico answers true for code 2 and false for code 3.
    EXPECT_FALSE(rel.Assinaturas().b.imagem.isEmpty());
    EXPECT_TRUE(rel.Assinaturas().c.imagem.isEmpty());
    EXPECT_TRUE(rel.VerificaAssinaturaTecnico(2));
    EXPECT_FALSE(rel.VerificaAssinaturaTecnico(3));
    const QStringList t = textsOf(pages);
    EXPECT_TRUE(t.contains(QStringLiteral("Pag. 21")));
    EXPECT_FALSE(t.contains(QStringLiteral("POSTO DE TRABALHO")));
    EXPECT_TRUE(t.join(' ').contains(QStringLiteral("CARLOS GERENTE, RG: 12.345.678-9")));
    // The company's name passes whether it prints as one text under the "EMPRESA" caption or
    // anywhere in the joined texts.
    EXPECT_TRUE(t.contains(QStringLiteral("EMPRESA\nMETALURGICA BETA LTDA")) ||
                t.join('\n').contains(QStringLiteral("METALURGICA BETA LTDA")));
}

TEST_F(DocumentosPlanejamento, PPRADocumentOfTheOpenWorkplaceWithTheDoctor) {
    PostoAbertoFalso aberto(context, posto);
    common::OpcoesRelatorio o = opcoes(true);
    // The same flags caixas(false, true, true, true) builds: doctor and both technicians ticked,
    // engineer unticked and disabled.
    o.Assinaturas = {false, true, true, true, false, true};
    reports::TQRListFrmPPRA rel(*sessao, o);
    const report::Pages pages = rel.Prepare();
    ASSERT_EQ(pages.count(), 21);
    checkGolden(QStringLiteral("ppra_posto.txt"), pages);
    EXPECT_EQ(rel.Texto("QRLbAno"), "2026");
    EXPECT_EQ(rel.Texto("QRLbQtdeFunc"), "12");
    EXPECT_EQ(rel.Texto("QRLbLocal_Endereco"), "AV. CENTRAL, 5 - CAMPINAS - SP");
    // The workplace's responsibles: one technician, beside the doctor.
    EXPECT_EQ(rel.Assinaturas().a.nome, "Dra. MARIA MEDICA");
    EXPECT_EQ(rel.Assinaturas().b.nome, "PEDRO TECNICO");
    // The workplace has only one technician, so slot c stays empty even though both technician
    // boxes are ticked.
    EXPECT_TRUE(rel.Assinaturas().c.nome.isEmpty());
    EXPECT_TRUE(textsOf(pages).contains(QStringLiteral("POSTO DE TRABALHO")));
}

TEST_F(DocumentosPlanejamento, PPRADocumentOfACompanyWithACEI) {
    // TipoDocto '2' prints "CEI"; a PPRA validity ending on 31/12/2026 prints the single year
    // "2026".
    sessao->Banco().exec("UPDATE CLIENTES SET TipoDocto = '2' WHERE CodCli = ?", {empresa});
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaValPPRA = ? WHERE CodCli = ?", {QDate(2026, 12, 31), empresa});
    reports::TQRListFrmPPRA rel(*sessao, opcoes());
    EXPECT_EQ(rel.Texto("QRLbTipoDocto"), "CEI");
    EXPECT_EQ(rel.Texto("QRLbAno"), "2026");
}

// Names, addresses and catalog descriptions as long as their fields take: each planning document prints each
// value it shows whole, a framed row of the PPRA's identification growing with its text.
TEST_F(DocumentosPlanejamento, LongValuesPrintWholeOnEveryDocument) {
    // Each entry names a table, its key, a field, a length and a tag. alongaTodos fills these
    // fields to that length and returns the long values written.
    std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
    campos.insert(campos.end(), {{"CNAESub", "CodSubCla", "Descricao", 100, "SUBCLASSE"},
                                 {"PostoTra", "CodPosto", "Nome", 60, "POSTO"},
                                 {"SETORES", "CodSetor", "Descricao", 50, "SETOR"},
                                 {"FUNCOES", "CodFuncao", "Descricao", 60, "FUNCAO"},
                                 {"AGRISCOS", "CodAgRisco", "Descricao", 50, "AGENTE"},
                                 {"Tecnicas", "CodTec", "Descricao", 40, "TECNICA"},
                                 {"Equipame", "CodEquipamento", "Descricao", 50, "EQUIPAMENTO"},
                                 {"Equipame", "CodEquipamento", "Fabricante", 40, "FABRICANTE"},
                                 {"Equipame", "CodEquipamento", "Modelo", 40, "MODELO"},
                                 {"AcoesMet", "CodAcoesMet", "Descricao", 100, "ACAO"},
                                 {"TipoEPI", "CodTipoEPI", "Descricao", 90, "TIPOEPI"},
                                 {"EPC", "CodEPC", "Descricao", 40, "EPC"},
                                 {"CID10", "CID10", "DESCR", 50, "DOENCA"}});
    const QStringList longos = textos_longos::alongaTodos(sessao->Banco(), campos);
    for (const bool doPosto : {false, true}) {
        SCOPED_TRACE(doPosto ? "posto" : "empresa");
        // The open workplace exists only in the pass that needs it; the pointer stays empty for
        // the company pass and is destroyed when the pass ends.
        std::unique_ptr<PostoAbertoFalso> aberto;
        if (doPosto)
            aberto = std::make_unique<PostoAbertoFalso>(context, posto);
        const common::OpcoesRelatorio o = opcoes(doPosto);
        // valoresInteiros checks only the values whose first word shows on some sheet. Each such
        // value must have every word in the PDF, and no text may be clipped.
        const auto confere = [&](const char* nome, report::Report& rel) {
            SCOPED_TRACE(nome);
            const report::Pages p = rel.Prepare();
            valoresInteiros(p, longos);
        };
        // Each report is built after the workplace is opened and with that pass's options, so both
        // passes print all five documents.
        reports::TQRListFrmReconhPPRA anexo1(*sessao, o);
        confere("anexo I", anexo1);
        reports::TQRListFrmAcoesMet anexo2(*sessao, o);
        confere("anexo II", anexo2);
        reports::TQRListFrmPCMSO anexoPcmso(*sessao, o);
        confere("anexo do PCMSO", anexoPcmso);
        reports::TQRListFrmPPRA ppra(*sessao, o);
        confere("PPRA", ppra);
        reports::TQRListFrmPCMSO2 pcmso(*sessao, o);
        confere("PCMSO", pcmso);
    }
}

TEST_F(DocumentosPlanejamento, TheWordProcessorLayoutAsksForTheDocuments) {
    auto& b = sessao->Banco();
    // TipoPPRA '2' switches the PPRA to its word-processor report; TipoPCMSO '0' leaves the PCMSO
    // on its printed layout.
    b.exec("UPDATE PRESTADO SET TipoPPRA = '2', TipoPCMSO = '0'");
    // The provider table is reopened so that RelatorioDoModelo reads the updated row; ASSERT makes
    // sure there is a row to read.
    sessao->TbPrestadoraP.Close();
    sessao->TbPrestadoraP.Open();
    ASSERT_FALSE(sessao->TbPrestadoraP.IsEmpty());
    EXPECT_EQ(common::RelatorioDoModelo(*sessao, "TQRListFrmPPRA"), "GeraDocPPRA");
    EXPECT_EQ(common::RelatorioDoModelo(*sessao, "TQRListFrmPCMSO2"), "TQRListFrmPCMSO2");
    // The annex keeps its own report whatever the provider's types.
    EXPECT_EQ(common::RelatorioDoModelo(*sessao, "TQRListFrmReconhPPRA"), "TQRListFrmReconhPPRA");
    b.exec("UPDATE PRESTADO SET TipoPCMSO = '2'");
    // After TipoPCMSO becomes '2' and the table is refreshed, the PCMSO also maps to its
    // word-processor report.
    sessao->TbPrestadoraP.Refresh();
    EXPECT_EQ(common::RelatorioDoModelo(*sessao, "TQRListFrmPCMSO2"), "GeraDocPCMSO");
}

}  // namespace
