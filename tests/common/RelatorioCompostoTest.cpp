// A report form owning several reports runs them as one job through the report frame: the pages of each in
// turn, page numbers running on, one preview and one print job.
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

#include "PrincFixture.h"
#include "common/ExecutaRelatorio.h"
#include "common/FormRelatorioComposto.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"

namespace {

// Two rows of a page each, then a one-page report of its own with the job's page number.
class FormComposto : public common::FormRelatorioComposto {
public:
    // Consulta is created through Possui on the session's main connection and becomes the form's
    // DataSet. Its two rows drive the first report's detail band, one row to a page.
    explicit FormComposto(common::Sessao& s) : FormRelatorioComposto(s), Consulta(Possui<db::Query>(&s.DBConecDBVesk)) {
        Title = QStringLiteral("Vesk - Composto");
        Consulta.SQL = {QStringLiteral("select 1 as Um union select 2")};
        DataSet = &Consulta;
        AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 250)
            .AddField(QStringLiteral("QRDBUm"), {0, 0, 100, 8}, Consulta, QStringLiteral("Um"));
        // AcrescentaRelatorio adds a second report to the same job. It gets only a title band, so
        // it adds one page after the first report's pages.
        report::Report& segundo = AcrescentaRelatorio();
        auto& titulo = segundo.AddBand(report::BandType::Title, QStringLiteral("TitleBand2"), 20);
        titulo.AddLabel(QStringLiteral("QRLbSegundo"), {0, 0, 100, 8}, QStringLiteral("SEGUNDO"));
        // SysData::PageNumber prints the page number counted across the whole job, after the "Pag.
        // " prefix.
        auto& pagina = titulo.Add<report::SysData>(QStringLiteral("QRPagina"), QRectF(100, 0, 40, 8),
                                                   report::SysData::PageNumber, QStringLiteral("Pag. "));
        // With two digits, the third page of the job prints as "Pag. 03".
        pagina.Digits = 2;
        // Kept so the test can read the title and paper the composite gives the second report.
        Segundo = &segundo;
    }
    db::Query& Consulta;
    report::Report* Segundo = nullptr;
};

class RelatorioComposto : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(7, "ANA", "", "S");
        logAs("ANA");
    }
    // Fake printers write into the temp documents folder, with "Laser" as the only printer and the
    // default. printing joins them with the scripted print setup for ExecutaRelatorio.
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

// Collects, in item order, only the text items of page i; any other item kind is skipped.
QStringList textosDaPagina(const report::Pages& pages, int i) {
    QStringList t;
    const report::Page p = pages.page(i);
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text)
            t << p.text(item);
    return t;
}

TEST_F(RelatorioComposto, ReportsFollowOneAnotherAsOneJob) {
    FormComposto form(*sessao);
    const report::Pages pages = form.Prepare();
    EXPECT_EQ(pages.title, "Vesk - Composto");
    // Three pages: two from the query's rows, plus the second report's single page.
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(textosDaPagina(pages, 0), QStringList({"1"}));
    EXPECT_EQ(textosDaPagina(pages, 1), QStringList({"2"}));
    EXPECT_EQ(textosDaPagina(pages, 2), QStringList({"SEGUNDO", "Pag. 03"}));
    EXPECT_EQ(form.Segundo->Title, form.Title);
    EXPECT_EQ(form.Segundo->Page.PaperSize, report::Paper::A4);
    // A second run lays the same job out again.
    EXPECT_EQ(form.Prepare().count(), 3);
}

TEST_F(RelatorioComposto, PreviewAndPrintTakeEveryPage) {
    // The preview counts all three pages, so one preview covers both reports.
    modal.expect("FrmPreview", [](ui::Form& f) {
        EXPECT_EQ(static_cast<report::PreviewForm&>(f).LbStatus->text(), QString::fromUtf8("Página 1 de 3"));
        f.close();
    });
    common::ExecutaRelatorio(*sessao, &printing, common::Destino::Visualizar,
                             [&] { return std::make_unique<FormComposto>(*sessao); });
    setup.expect(report::ScriptedPrintSetup::accept());
    // Before printing, the procedure asks the logged-in user by name; answering yes lets the job
    // go.
    messages.expectQuestion(true, QString::fromUtf8("ANA, posso iniciar a impressão?"));
    common::ExecutaRelatorio(*sessao, &printing, common::Destino::Imprimir,
                             [&] { return std::make_unique<FormComposto>(*sessao); });
    ASSERT_EQ(int(printers.jobs().size()), 1);
    EXPECT_EQ(printers.jobs()[0].jobName, "Vesk - Composto");
    // One job holds every page: its last page is 3.
    EXPECT_EQ(printers.jobs()[0].toPage, 3);
}

}  // namespace
