// A form with every control bound to one table: a quick look at the whole layer. Set
// VESK_GALLERY_SECONDS to keep it on screen (for a screenshot under a real display).
#include <QBuffer>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TreeView.h"

using db::FieldType;

namespace {

// ds backs every bound control, while dsPrest only supplies the lookup list. In the test both are
// declared before the form, so both outlive it.
class TFrmGaleria : public ui::Form {
public:
    TFrmGaleria(ui::Context& context, db::DataSource* ds, db::DataSource* dsPrest)
        : Form(context, QStringLiteral("FrmGaleria")) {
        SetCaption(QStringLiteral("Vesk - Galeria - Alterando Registro"));
        auto* root = new QHBoxLayout(this);
        auto* tree = new ui::TreeView(this);
        // AddNode with a null parent adds a top-level node and returns the node, which then serves
        // as a parent: Cadastros > Informaçoes Gerais > CBO.
        auto* cad = tree->AddNode(nullptr, QStringLiteral("Cadastros"));
        tree->AddNode(tree->AddNode(cad, QStringLiteral("Informaçoes Gerais")), QStringLiteral("CBO"));
        tree->AddNode(nullptr, QStringLiteral("Financeiro"));
        tree->expandAll();
        tree->setMaximumWidth(170);
        root->addWidget(tree);

        auto* pages = new ui::PageControl(this);
        root->addWidget(pages, 1);
        // AddPage returns the page's widget, which becomes the parent of that page's layout.
        auto* geral = new QFormLayout(pages->AddPage(QStringLiteral("Geral")));
        geral->addRow(QStringLiteral("Código"), new ui::DBLabel(ds, QStringLiteral("CodCli"), this));
        geral->addRow(QStringLiteral("Nome"), new ui::DBEdit(ds, QStringLiteral("Nome"), this));
        auto* doc = new ui::DBEdit(ds, QStringLiteral("NroDocto"), this);
        // With flag 0 the CNPJ field stores the 14 digits without literals, as the EditMask cnpj
        // case shows. The date mask's flag 1 keeps the '/' characters.
        doc->SetControlMask(QStringLiteral("99.999.999/9999-99;0; "));
        geral->addRow(QStringLiteral("CNPJ"), doc);
        auto* data = new ui::DBEdit(ds, QStringLiteral("DtaCad"), this);
        data->SetControlMask(QStringLiteral("99/99/9999;1; "));
        geral->addRow(QStringLiteral("Cadastro"), data);
        geral->addRow(QString(), new ui::DBCheckBox(QStringLiteral("Cobrar"), ds, QStringLiteral("Cobrar"),
                                                     QStringLiteral("0"), QStringLiteral("1"), this));
        geral->addRow(QStringLiteral("Status"),
                      new ui::DBComboBox(ds, QStringLiteral("Status"), {"Ativa", "Inativa", "Suspensa"}, 0, this));
        auto* prest = new ui::DBLookupComboBox(this);
        // The list comes from dsPrest, with CodPrestadora as the key and Fantasia as the shown
        // text, and the chosen key is written to ds's CodPrestadora.
        prest->SetListSource(dsPrest, QStringLiteral("CodPrestadora"), QStringLiteral("Fantasia"));
        prest->SetDataSource(ds);
        prest->SetDataField(QStringLiteral("CodPrestadora"));
        geral->addRow(QStringLiteral("Prestadora"), prest);
        auto* nivel = new ui::DBRadioGroup(QStringLiteral("Acesso Permitido"), this);
        // Captions and stored values are paired by position, so "Somente Ler" stores "1" in Nivel.
        nivel->SetItems({"Nenhum", "Somente Ler", "Ler e Editar"}, {"0", "1", "2"});
        nivel->SetDataSource(ds);
        nivel->SetDataField(QStringLiteral("Nivel"));
        geral->addRow(nivel);
        geral->addRow(QStringLiteral("Obs"), new ui::DBMemo(ds, QStringLiteral("Obs"), this));
        auto* gauge = new ui::Gauge(this);
        gauge->SetProgress(40);
        geral->addRow(QStringLiteral("Progresso"), gauge);
        geral->addRow(new ui::LinkLabel(QStringLiteral("CID-10"), this));

        auto* grade = new QVBoxLayout(pages->AddPage(QStringLiteral("Grade")));
        auto* grid = new ui::DBGrid(ds, this);
        // The callback reads Status from the dataset's current record, not from the Field passed
        // in. Rows whose Status is "1" draw red, and an invalid QColor leaves the default.
        grid->SetOnDrawDataCell([ds](db::Field*) {
            return ds->DataSet()->FieldByName(QStringLiteral("Status")).AsString() == QStringLiteral("1")
                       ? QColor(Qt::red) : QColor();
        });
        grade->addWidget(grid);
        auto* cal = new QVBoxLayout(pages->AddPage(QStringLiteral("Calendário")));
        auto* calendar = new ui::MonthCalendar(this);
        calendar->SetDate(QDate(2008, 3, 5));
        cal->addWidget(new QLabel(ui::MonthCalendar::Title(calendar->Date()), this));
        cal->addWidget(calendar);
        auto* image = new ui::Image(this);
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(QColor(0, 128, 64));
        image->setMinimumSize(120, 60);
        cal->addWidget(image);
        // The lambda runs at once and captures picture by reference, and SetPicture gets the
        // picture as PNG bytes encoded in memory.
        image->SetPicture([&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            return bytes;
        }());

        BtnOk = new QPushButton(QStringLiteral("&Confirma"), this);
        BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(BtnOk);
        buttons->addWidget(BtnCancelar);
        buttons->addStretch();
        root->addLayout(buttons);
        // Neither button has a click handler, so each closes the form with its own modal result.
        SetButtonModalResult(BtnOk, mrOk);
        SetButtonModalResult(BtnCancelar, mrCancel);
        BindEnter(BtnOk);
        BindEsc(BtnCancelar);
        resize(760, 560);
    }
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
};

}  // namespace

TEST(Gallery, EveryControlBoundToOneTable) {
    db::MemDataSet prest;
    prest.AddField(QStringLiteral("CodPrestadora"), FieldType::Integer);
    prest.AddField(QStringLiteral("Fantasia"), FieldType::Text, 30);
    prest.CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        prest.Append();
        prest["CodPrestadora"] = i;
        prest["Fantasia"] = i == 1 ? QStringLiteral("Clínica Central") : QStringLiteral("Clínica Norte");
        prest.Post();
    }
    db::MemDataSet tb;
    // Each tuple holds a name, a type and a size, and the size is 0 for the fields that are not
    // text.
    for (auto [name, type, size] : {std::tuple{"CodCli", FieldType::Integer, 0}, {"Nome", FieldType::Text, 40},
                                    {"NroDocto", FieldType::Text, 18}, {"DtaCad", FieldType::Date, 0},
                                    {"Cobrar", FieldType::Text, 1}, {"Status", FieldType::Text, 1},
                                    {"CodPrestadora", FieldType::Integer, 0}, {"Nivel", FieldType::Text, 1},
                                    {"Obs", FieldType::Memo, 0}})
        tb.AddField(QString::fromUtf8(name), type, size);
    tb.CreateDataSet();
    for (int i = 1; i <= 30; ++i) {
        tb.Append();
        tb["CodCli"] = i;
        tb["Nome"] = QStringLiteral("EMPRESA %1 LTDA").arg(i);
        tb["NroDocto"] = QStringLiteral("12345678000195");
        // i % 28 + 1 keeps the day within 1..28 for every row, so i = 28 gives day 1 and the date
        // is valid in March.
        tb["DtaCad"].SetAsDate(QDate(2008, 3, i % 28 + 1));
        tb["Cobrar"] = i % 2 ? QStringLiteral("0") : QStringLiteral("1");
        tb["Status"] = QString::number(i % 3);
        // i % 2 + 1 alternates 2 and 1, which are the two codes present in prest, so every row
        // finds its provider.
        tb["CodPrestadora"] = i % 2 + 1;
        tb["Nivel"] = QString::number(i % 3);
        tb["Obs"] = QStringLiteral("Observação da empresa %1").arg(i);
        tb.Post();
    }
    // First puts the cursor on record 1 before the controls are bound, so the form opens on CodCli
    // 1.
    tb.First();
    db::DataSource ds(&tb), dsPrest(&prest);
    ScriptedUi ui;
    auto form = ui::Form::create<TFrmGaleria>(ui.context, &ds, &dsPrest);
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and then
    // the form is closed at once.
    const int seconds = qEnvironmentVariableIntValue("VESK_GALLERY_SECONDS");
    ui.modal.expect(QStringLiteral("FrmGaleria"), [seconds](ui::Form& f) {
        if (seconds > 0) {
            QEventLoop loop;
            // A nested event loop keeps the form on screen for the given seconds before OK is
            // pressed.
            QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ui::press(static_cast<TFrmGaleria&>(f).BtnOk);
    });
    EXPECT_EQ(form->ShowModal(), ui::Form::mrOk);
}
