// Decimal edits bound to a money, a percentage and an hours field: typed as a clerk types, left, and read back as the
// program shows the field; a text the edit cannot be sure of keeps the focus with its message and changes nothing.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Errors.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"

using db::FieldType;

namespace {

// One row holding an amount (100,00), a percentage (3,00%) and hours (8,00), each in the edit its forms give it:
// the builder's money edit, a percentage shown with its sign, hours shown with two decimals.
struct Decimais : ScriptedUi {
    Decimais() {
        tb.AddField(QStringLiteral("Valor"), FieldType::Money, 2);
        tb.AddField(QStringLiteral("Pct"), FieldType::Float);
        tb.AddField(QStringLiteral("Horas"), FieldType::Float);
        tb.AddField(QStringLiteral("Nome"), FieldType::Text, 20);
        tb.CreateDataSet();
        tb.Append();
        tb[QStringLiteral("Valor")].SetAsString(QStringLiteral("100"));
        tb[QStringLiteral("Pct")].SetAsFloat(3);
        tb[QStringLiteral("Horas")].SetAsFloat(8);
        tb.Post();
        tb[QStringLiteral("Pct")].SetDisplayFormat(QStringLiteral("##0.00%"));
        tb[QStringLiteral("Horas")].SetDisplayFormat(QStringLiteral("##0.00"));
        ui::ControlBuilder b(&form, &ds);
        valor = b.field(QStringLiteral("Valor"), QStringLiteral("DBEdValor")).as<ui::DBEdit>();
        b.row();
        pct = b.field(QStringLiteral("Pct"), QStringLiteral("DBEdPct")).as<ui::DBEdit>();
        b.row();
        horas = b.field(QStringLiteral("Horas"), QStringLiteral("DBEdHoras")).as<ui::DBEdit>();
        b.row();
        nome = b.field(QStringLiteral("Nome"), QStringLiteral("DBEdNome")).as<ui::DBEdit>();
        for (ui::DBEdit* e : {pct, horas}) {
            e->DecimalComma = true;
            e->SetShowDisplayText(true);
        }
        form.resize(400, 300);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    ui::DBEdit* edit(const QString& campo) {
        return campo == QStringLiteral("Valor") ? valor : campo == QStringLiteral("Pct") ? pct : horas;
    }
    // The edit's whole text erased, then `digitado` typed key by key.
    void digita(ui::DBEdit* e, const QString& digitado) {
        e->setFocus();
        QCoreApplication::processEvents();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, digitado);
    }

    db::MemDataSet tb;
    db::DataSource ds{&tb};
    ui::Form form{context, QStringLiteral("FrmDecimais")};
    ui::DBEdit* valor = nullptr;
    ui::DBEdit* pct = nullptr;
    ui::DBEdit* horas = nullptr;
    ui::DBEdit* nome = nullptr;
};

struct CasoDigitado {
    const char* campo;
    const char* digitado;
    const char* mostrado;  // the field as the program shows it afterwards
    const char* recusa;    // the box, when the text is refused (the field then keeps what it had)
};

const CasoDigitado kDigitados[] = {
    {"Valor", "1.500,50", "1.500,50", nullptr},
    {"Valor", "1.234.567,89", "1.234.567,89", nullptr},
    {"Valor", "1500,50", "1.500,50", nullptr},
    {"Valor", "1500.5", "1.500,50", nullptr},
    {"Valor", "2.5", "2,50", nullptr},
    {"Valor", "1.234.567", "1.234.567,00", nullptr},
    {"Valor", "1.500,00", "1.500,00", nullptr},
    {"Valor", "1,50", "1,50", nullptr},
    {"Valor", "", "", nullptr},
    {"Valor", "1.500", "100,00", "'1.500' é ambíguo: digite 1.500,00 ou 1,50."},
    {"Valor", "1.50,00", "100,00", "'1.50,00' não é um valor numérico válido."},
    {"Valor", "12.34.567,8", "100,00", "'12.34.567,8' não é um valor numérico válido."},
    {"Valor", "1,500,50", "100,00", "'1,500,50' não é um valor numérico válido."},
    {"Pct", "2.5", "2,50%", nullptr},
    {"Pct", "2,5", "2,50%", nullptr},
    {"Pct", "1.500", "1,50%", nullptr},
    {"Pct", "1.234,5", "1234,50%", nullptr},
    {"Pct", "1.50,0", "3,00%", "'1.50,0' não é um valor numérico válido."},
    {"Horas", "7.5", "7,50", nullptr},
    {"Horas", "7,25", "7,25", nullptr},
    {"Horas", "1.500", "1,50", nullptr},
    {"Horas", "1.000,5", "1000,50", nullptr},
    {"Horas", "8:30", "8,00", "'8:30' não é um valor numérico válido."},
};

}  // namespace

TEST(DecimalEdit, ReadsWhatWasTypedWhenLeft) {
    for (const CasoDigitado& c : kDigitados) {
        SCOPED_TRACE(std::string(c.campo) + " <- " + c.digitado);
        Decimais d;
        const QString campo = QString::fromUtf8(c.campo);
        ui::DBEdit* e = d.edit(campo);
        d.digita(e, QString::fromUtf8(c.digitado));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.digitado)) << "the text stays as typed";
        if (c.recusa)
            d.messages.expectError(QString::fromUtf8(c.recusa));
        d.nome->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.messages.pending(), 0);
        EXPECT_EQ(d.tb[campo].DisplayText(), QString::fromUtf8(c.mostrado));
        if (c.recusa) {
            EXPECT_TRUE(e->hasFocus()) << "a refused text keeps the focus";
            EXPECT_EQ(e->text(), QString::fromUtf8(c.digitado)) << "and stays for the clerk to mend";
        } else {
            EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrado)) << "away from the focus, the field as shown";
        }
        d.tb.Cancel();
    }
}

// A Post while the edit still has the focus (Enter on a form's confirm) reads the text the same way, and a text
// refused stops the Post with the same words.
TEST(DecimalEdit, APostReadsTheTypingTheSameWay) {
    Decimais d;
    d.digita(d.valor, QStringLiteral("1.500,50"));
    d.tb.Post();
    EXPECT_EQ(d.tb[QStringLiteral("Valor")].AsCurrency().toString(2), QStringLiteral("1.500,50"));

    d.digita(d.valor, QStringLiteral("1.500"));
    try {
        d.tb.Post();
        ADD_FAILURE() << "the ambiguous amount was posted";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1.500' é ambíguo: digite 1.500,00 ou 1,50."));
    }
    EXPECT_EQ(d.tb.State(), db::dsEdit);
    EXPECT_EQ(d.tb[QStringLiteral("Valor")].AsCurrency().toString(2), QStringLiteral("1.500,50"));
    d.digita(d.valor, QStringLiteral("1.500,00"));
    d.tb.Post();
    EXPECT_EQ(d.tb[QStringLiteral("Valor")].AsCurrency().toString(2), QStringLiteral("1.500,00"));
}
