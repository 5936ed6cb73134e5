/*
 * TQRListFormGaleria builds a full report over in-memory tables in its constructor. makeData first
 * fills the provider, company and employee tables; bands are then added from title through page
 * footer and bound to those tables. Companies are read through the PorStatus index, so the Status
 * group header breaks between Ativa and Inativa. Employees follow each company through DtsEmpresas
 * as master source on CodCli. Total carries state across callbacks: the report's BeforePrint
 * zeroes it, each detail row adds its Valor, and each group footer prints it and zeroes it again.
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/report/Report.h"

// A report with every band and control of the layer, over a small fixture: companies in two groups, each
// with its employees as a sub-detail, a provider row with its logo.
class TQRListFormGaleria : public report::Report {
public:
    // makeData runs first, so the tables already hold their fields and rows when the bands below
    // refer to them.
    explicit TQRListFormGaleria(const os::Clock& clock) : Report(clock) {
        makeData();
        Title = QStringLiteral("Vesk - Galeria de Relatórios");
        DataSet = &TbEmpresas;
        LastPageFooter = true;

        auto& title = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 12);
        QRLbTitulo = &title.AddLabel(QStringLiteral("QRLbTitulo"), QRectF(0, 0, 190, 8), Title);
        QRLbTitulo->Font = {QStringLiteral("Arial Black"), 14};
        QRLbTitulo->Alignment = Qt::AlignHCenter;

        auto& header = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 24);
        auto& logo = header.Add<report::Picture>(QStringLiteral("QRImgLogo"), QRectF(0, 0, 50, 20));
        logo.DataSet = &TbPrestadora;
        logo.DataField = QStringLiteral("Logo2");
        // A second picture, bound to the Metafile blob that makeData fills from a fixed literal
        // instead of the PNG in Logo2.
        auto& broken = header.Add<report::Picture>(QStringLiteral("QRImgMetafile"), QRectF(60, 0, 20, 20));
        broken.DataSet = &TbPrestadora;
        broken.DataField = QStringLiteral("Metafile");
        auto& name = header.AddField(QStringLiteral("QRDBNomePrest"), QRectF(55, 2, 100, 6), TbPrestadora, QStringLiteral("Nome"));
        name.Font.pointSize = 12;
        name.Font.bold = true;
        auto& date = header.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(150, 2, 40, 5), report::SysData::Date, QStringLiteral("Data: "));
        date.Alignment = Qt::AlignRight;
        auto& page = header.Add<report::SysData>(QStringLiteral("QRSysData2"), QRectF(150, 8, 40, 5), report::SysData::PageNumber, QStringLiteral("Pag. "));
        page.Digits = 2;
        page.Alignment = Qt::AlignRight;
        header.Add<report::Shape>(QStringLiteral("QRShape1"), QRectF(0, 22, 190, 1), report::Shape::HorizontalLine);

        auto& columns = AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 6);
        // Captions at x 0, 20 and 120 with widths 20, 100 and 40 line up with the detail fields
        // CodCli, Nome and Valor below them.
        for (auto [n, x, w, caption] : {std::tuple{"QRLbCodigo", 0, 20, "Código"}, {"QRLbNome", 20, 100, "Nome"},
                                        {"QRLbValor", 120, 40, "Valor"}}) {
            auto& label = columns.AddLabel(QString::fromLatin1(n), QRectF(x, 0, w, 5), QString::fromUtf8(caption));
            label.SetBackgroundText(QStringLiteral("clSilver"));
            label.Frame.all();
            label.Font.bold = true;
        }

        // Group header keyed on Status; with rows ordered by PorStatus (Status, then CodCli) it
        // prints once for Ativa and once for Inativa.
        QRGrupo = &AddGroupHeader(QStringLiteral("QRGroup1"), 7, QStringLiteral("Status"));
        auto& status = QRGrupo->AddField(QStringLiteral("QRDBStatus"), QRectF(0, 1, 100, 5), TbEmpresas, QStringLiteral("Status"));
        // OnPrint rewrites the text before it prints, so "Ativa" appears as "Situação: Ativa".
        status.OnPrint = [](report::TextControl&, QString& text) { text = QStringLiteral("Situação: ") + text; };

        auto& detail = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 6);
        detail.AddField(QStringLiteral("QRDBCodCli"), QRectF(0, 0, 20, 5), TbEmpresas, QStringLiteral("CodCli"));
        detail.AddField(QStringLiteral("QRDBNome"), QRectF(20, 0, 100, 5), TbEmpresas, QStringLiteral("Nome"));
        auto& value = detail.AddField(QStringLiteral("QRDBValor"), QRectF(120, 0, 40, 5), TbEmpresas, QStringLiteral("Valor"));
        value.Alignment = Qt::AlignRight;
        // Adds each printed company's Valor to Total: 1234.5 + 99.9 + 15000 = 16334.4 for the
        // Ativa group.
        detail.BeforePrint = [this](report::Band&, bool&) { Total += TbEmpresas[QStringLiteral("Valor")].AsCurrency(); };
        auto& obs = detail.AddChild(QStringLiteral("ChildBand1"), 5);
        auto& memo = obs.Add<report::Memo>(QStringLiteral("QRMemoObs"), QRectF(20, 0, 100, 5), &TbEmpresas, QStringLiteral("Obs"));
        memo.Font.italic = true;
        memo.Frame.Left = true;
        auto& rule = obs.Add<report::Shape>(QStringLiteral("QRShapeObs"), QRectF(165, 0, 1, 5), report::Shape::VerticalLine);
        rule.StretchWithBand = true;
        // The child band prints only for companies with an Obs, which are codes 2 and 4 in the
        // fixture.
        obs.BeforePrint = [this](report::Band&, bool& print) { print = !TbEmpresas[QStringLiteral("Obs")].IsNull(); };

        // Sub-detail over TbFuncionarios, tied to the current company by CodCli: company 1 lists
        // two employees, company 3 one, companies 2 and 4 none.
        auto& employees = AddSubDetail(QStringLiteral("QRSubDetail1"), 5, TbFuncionarios);
        employees.AddField(QStringLiteral("QRDBFuncionario"), QRectF(25, 0, 95, 5), TbFuncionarios, QStringLiteral("Nome"))
            .Font.pointSize = 8;

        auto& groupFooter = AddGroupFooter(*QRGrupo, QStringLiteral("QRBand1"), 8);
        auto& box = groupFooter.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(115, 0.5, 50, 6), report::Shape::Rectangle);
        box.SetBrushColorText(QStringLiteral("$00E0E0E0"));
        QRLbTotalGrupo = &groupFooter.AddLabel(QStringLiteral("QRLbTotalGrupo"), QRectF(120, 1, 40, 5), {});
        QRLbTotalGrupo->Alignment = Qt::AlignRight;
        QRLbTotalGrupo->SetColorText(QStringLiteral("clNavy"));
        // Printing the total and then zeroing it starts each group from zero, so Ativa shows
        // 16334.4 and Inativa 0.5.
        groupFooter.BeforePrint = [this](report::Band&, bool&) {
            QRLbTotalGrupo->Caption = Total.toString();
            Total = db::Currency();
        };

        auto& summary = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 30);
        auto& note = summary.Add<report::RichText>(QStringLiteral("QRRichText1"), QRectF(0, 2, 120, 5),
                                                   QStringLiteral("<b>Observação</b>: texto simples, sem marcação; "
                                                                  "quebrado em linhas pela largura do quadro."));
        note.Font.pointSize = 9;
        auto& bars = summary.Add<report::Painted>(QStringLiteral("QRBarras"), QRectF(130, 2, 60, 12));
        // Twenty bars 3 units apart, with widths cycling 0.5, 1.5 and 2.5 at the box's full
        // height; the last bar starts at 57 and ends at 58.5, inside the 60-wide box.
        bars.OnPaint = [](QPainter& painter, const QRectF& box) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            for (int i = 0; i < 20; ++i)
                painter.drawRect(QRectF(i * 3.0, 0, (i % 3) + 0.5, box.height()));
        };
        summary.Add<report::SysData>(QStringLiteral("QRSysHora"), QRectF(0, 20, 60, 5), report::SysData::DateTime, QStringLiteral("Emitido em "));

        auto& footer = AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 10);
        auto& line1 = footer.AddLabel(QStringLiteral("QRLbEndereco"), QRectF(0, 0, 190, 4), QStringLiteral("Rua das Flores, 100 - Centro - Campinas - 13000-000 - SP"));
        line1.Font.pointSize = 7;
        line1.Alignment = Qt::AlignRight;
        auto& line2 = footer.AddLabel(QStringLiteral("QRLbContato"), QRectF(0, 4, 190, 4), QStringLiteral("Tel.:(19) 3232-0000"));
        line2.Font.pointSize = 7;
        line2.Alignment = Qt::AlignRight;

        // Zeroing at report level means a second run of the same object does not carry over the
        // previous total.
        BeforePrint = [this](report::Report&) { Total = db::Currency(); };
    }

    // More companies in the second group, for reports of several pages.
    void addCompanies(int count) {
        // Appended rows are Inativa with codes from 10 up, so under PorStatus they follow code 4
        // in the second group; Valor and Obs are not set here.
        for (int i = 0; i < count; ++i) {
            TbEmpresas.Append();
            TbEmpresas[QStringLiteral("Status")] = QStringLiteral("Inativa");
            TbEmpresas[QStringLiteral("CodCli")] = 10 + i;
            TbEmpresas[QStringLiteral("Nome")] = QStringLiteral("Empresa %1").arg(10 + i);
            TbEmpresas.Post();
        }
    }

    // A 240×96 PNG, blue with a yellow rectangle, encoded into memory through a QBuffer for the
    // Logo2 blob.
    static QByteArray logoBytes() {
        QImage logo(240, 96, QImage::Format_RGB32);
        logo.fill(QColor(0, 80, 160));
        QPainter p(&logo);
        p.fillRect(20, 20, 80, 56, QColor(250, 200, 0));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        return bytes;
    }

    db::MemDataSet TbEmpresas, TbFuncionarios, TbPrestadora;
    // Declared after TbEmpresas, so the pointer it holds refers to a member that is already
    // constructed.
    db::DataSource DtsEmpresas{&TbEmpresas};
    report::Label* QRLbTitulo = nullptr;
    report::Label* QRLbTotalGrupo = nullptr;
    report::Band* QRGrupo = nullptr;
    // Running total shared by the report, detail and group footer callbacks.
    db::Currency Total;

private:
    void makeData() {
        TbPrestadora.AddField(QStringLiteral("Nome"), db::FieldType::Text, 50);
        TbPrestadora.AddField(QStringLiteral("Logo2"), db::FieldType::Blob);
        TbPrestadora.AddField(QStringLiteral("Metafile"), db::FieldType::Blob);
        TbPrestadora.CreateDataSet();
        TbPrestadora.Append();
        TbPrestadora[QStringLiteral("Nome")] = QStringLiteral("Clínica Saúde & Trabalho Ltda");
        TbPrestadora[QStringLiteral("Logo2")].SetAsBytes(logoBytes());
        static constexpr char Emf[] = "\x01\x00\x00\x00 EMF not decodable";
        // sizeof Emf - 1 drops the literal's terminating zero, so the blob holds only the written
        // characters.
        TbPrestadora[QStringLiteral("Metafile")].SetAsBytes(QByteArray(Emf, sizeof Emf - 1));
        TbPrestadora.Post();

        TbEmpresas.AddField(QStringLiteral("Status"), db::FieldType::Text, 10);
        TbEmpresas.AddField(QStringLiteral("CodCli"), db::FieldType::Integer);
        TbEmpresas.AddField(QStringLiteral("Nome"), db::FieldType::Text, 50);
        TbEmpresas.AddField(QStringLiteral("Valor"), db::FieldType::Money);
        TbEmpresas.AddField(QStringLiteral("Obs"), db::FieldType::Memo);
        // Valor displays with thousands grouping and two decimals, e.g. 15000 as 15,000.00 in this
        // pattern's notation.
        TbEmpresas.FieldByName(QStringLiteral("Valor")).SetDisplayFormat(QStringLiteral("#,##0.00"));
        // PorStatus orders rows by Status and then CodCli, the order the Status group header
        // relies on.
        TbEmpresas.AddIndex(QStringLiteral("PorStatus"), QStringLiteral("Status;CodCli"));
        TbEmpresas.CreateDataSet();
        TbEmpresas.SetIndexName(QStringLiteral("PorStatus"));
        struct Row { const char* status; int code; const char* name; double value; const char* obs; };
        const Row rows[] = {
            {"Ativa", 1, "Metalúrgica São João", 1234.5, nullptr},
            {"Ativa", 2, "Padaria Pão de Açúcar", 99.9, "Cliente desde 2001; exames periódicos em março e setembro, com audiometria para todo o setor de produção."},
            {"Ativa", 3, "Construtora Horizonte", 15000, nullptr},
            {"Inativa", 4, "Transportes Rápido Sul", 0.5, "Contrato encerrado."},
        };
        for (const Row& r : rows) {
            TbEmpresas.Append();
            TbEmpresas[QStringLiteral("Status")] = QString::fromUtf8(r.status);
            TbEmpresas[QStringLiteral("CodCli")] = r.code;
            TbEmpresas[QStringLiteral("Nome")] = QString::fromUtf8(r.name);
            TbEmpresas[QStringLiteral("Valor")].SetAsCurrency(db::Currency::fromDouble(r.value));
            // Obs stays null for rows without a note, which is what the child band's BeforePrint
            // tests.
            if (r.obs)
                TbEmpresas[QStringLiteral("Obs")] = QString::fromUtf8(r.obs);
            TbEmpresas.Post();
        }
        TbFuncionarios.AddField(QStringLiteral("CodCli"), db::FieldType::Integer);
        TbFuncionarios.AddField(QStringLiteral("Nome"), db::FieldType::Text, 50);
        TbFuncionarios.CreateDataSet();
        for (auto [code, name] : {std::pair{1, "José da Silva"}, {1, "Maria Aparecida"}, {3, "Antônio Ferreira"}}) {
            TbFuncionarios.Append();
            TbFuncionarios[QStringLiteral("CodCli")] = code;
            TbFuncionarios[QStringLiteral("Nome")] = QString::fromUtf8(name);
            TbFuncionarios.Post();
        }
        // Set after the rows are posted; with CodCli as master field, TbFuncionarios shows only
        // the rows matching the current company's CodCli.
        TbFuncionarios.SetMasterSource(&DtsEmpresas);
        TbFuncionarios.SetMasterFields(QStringLiteral("CodCli"));
    }
};
