/*
 * Exercises data-bound controls (edits, memos, check boxes, combo boxes, lookup combos, radio
 * groups, labels and images) and the picture decoder against small in-memory datasets. A control
 * is built with a DataSource and a field name, shows the current row, and refreshes when the
 * cursor moves. Typing or clicking asks the dataset to enter edit once, through its BeforeEdit
 * hook. Post then stores what the control holds. The shared Bound fixture counts those edit
 * requests and can refuse them by throwing ui::Abort. That lets each test check both that the
 * control reaches the dataset and that a refusal undoes what the user just did.
 */
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QFile>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"

using db::FieldType;

namespace {

// A register-like dataset of two rows and a form to hold the controls.
struct Bound : ScriptedUi {
    // Builds the ten-field schema, appends two rows and returns to the first, so every test starts
    // on ACME. Row 2 has an empty document and no registration date, which gives the mask tests a
    // blank value to show.
    Bound() {
        tb.Name = QStringLiteral("TbClientes");
        tb.AddField(QStringLiteral("CodCli"), FieldType::Integer);
        tb.AddField(QStringLiteral("Nome"), FieldType::Text, 50);
        tb.AddField(QStringLiteral("NroDocto"), FieldType::Text, 18);
        tb.AddField(QStringLiteral("DtaCad"), FieldType::Date);
        tb.AddField(QStringLiteral("Cobrar"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("Status"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("TipoUsuario"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("CPrestado"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("CCBO"), FieldType::Text, 1);
        tb.AddField(QStringLiteral("Obs"), FieldType::Memo);
        tb.CreateDataSet();
        add(1, "ACME", "12345678000195", QDate(2007, 8, 17), "0", "1", "S", "2", "4");
        add(2, "BETA", "", QDate(), "1", "3", "M", "0", "1");
        tb.First();
        // Installed after the rows are filled, so the appends above never reach the counter or the
        // refusal.
        tb.BeforeEdit = [this](db::DataSet&) {
            ++beforeEdit;
            // Throwing ui::Abort here stands for a form that refuses the edit; the controls must
            // then show the stored value again.
            if (refuseEdit)
                throw ui::Abort();
        };
        form.resize(400, 300);
    }
    // Appends and posts one row. An invalid date leaves DtaCad unset (null), as row 2 needs.
    void add(int cod, const char* nome, const char* doc, QDate date, const char* cobrar, const char* status,
             const char* tipo, const char* prest, const char* cbo) {
        tb.Append();
        tb["CodCli"] = cod;
        tb["Nome"] = QString::fromUtf8(nome);
        tb["NroDocto"] = QString::fromUtf8(doc);
        if (date.isValid())
            tb["DtaCad"].SetAsDate(date);
        tb["Cobrar"] = QString::fromUtf8(cobrar);
        tb["Status"] = QString::fromUtf8(status);
        tb["TipoUsuario"] = QString::fromUtf8(tipo);
        tb["CPrestado"] = QString::fromUtf8(prest);
        tb["CCBO"] = QString::fromUtf8(cbo);
        tb.Post();
    }
    // Declaration order matters. ds takes tb's address, so tb must exist first, and form uses the
    // base's context. Members are destroyed in reverse order, so the form and its child controls
    // go before the source and the dataset.
    db::MemDataSet tb;
    db::DataSource ds{&tb};
    ui::Form form{context, QStringLiteral("FrmGaleria")};
    int beforeEdit = 0;
    bool refuseEdit = false;
};

}  // namespace

// Loading a row into the control is not a user edit: no textEdited signal, no BeforeEdit call, and
// the dataset stays in browse.
TEST(DBEdit, ShowsTheFieldAndFollowsTheCursorWithoutEditing) {
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    QSignalSpy edited(ed, &QLineEdit::textEdited);
    EXPECT_EQ(ed->Text(), QStringLiteral("ACME"));
    b.tb.Next();
    EXPECT_EQ(ed->Text(), QStringLiteral("BETA"));
    EXPECT_EQ(b.tb.State(), db::dsBrowse);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(b.beforeEdit, 0);
}

TEST(DBEdit, TypingPutsTheDataSetInEditAndPostStoresTheText) {
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    // Position 4 is just past "ACME", so the typed text is appended. Five keys still give one
    // BeforeEdit call, because only the first key arrives while the dataset is in browse.
    ed->setCursorPosition(4);
    QTest::keyClicks(ed, QStringLiteral(" LTDA"));
    EXPECT_EQ(b.tb.State(), db::dsEdit);
    EXPECT_EQ(b.beforeEdit, 1);
    b.tb.Post();
    EXPECT_EQ(b.tb["Nome"].AsString(), QStringLiteral("ACME LTDA"));
}

TEST(DBEdit, ARefusedEditRestoresTheControl) {
    Bound b;
    b.refuseEdit = true;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    // BeforeEdit throws on the first key, so the "X" is dropped, the text returns to the stored
    // value and the dataset never leaves browse.
    QTest::keyClicks(ed, QStringLiteral("X"));
    EXPECT_EQ(b.tb.State(), db::dsBrowse);
    EXPECT_EQ(ed->Text(), QStringLiteral("ACME"));
    EXPECT_EQ(b.beforeEdit, 1);
}

TEST(DBEdit, MaskedDocumentIsStoredWithoutLiterals) {
    Bound b;
    // The mask is set on the field before the control exists, and the control takes it up. The
    // ";0" part keeps the literals out of the stored value: the 14 typed digits fill the 14 '9'
    // positions and are stored bare.
    b.tb["NroDocto"].SetEditMask(QStringLiteral("99.999.999/9999-99;0; "));
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("NroDocto"), &b.form);
    EXPECT_EQ(ed->displayText(), QStringLiteral("12.345.678/0001-95"));
    b.tb.Next();
    EXPECT_EQ(ed->displayText(), QStringLiteral("  .   .   /    -  "));
    ed->setCursorPosition(0);
    QTest::keyClicks(ed, QStringLiteral("11222333000181"));
    b.tb.Post();
    EXPECT_EQ(b.tb["NroDocto"].AsString(), QStringLiteral("11222333000181"));
}

TEST(DBEdit, DateMaskShowsTheEmptyMaskAndAnEmptyTextClearsTheField) {
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("DtaCad"), &b.form);
    // A mask set on the control itself with ";1" keeps its literals. "05032008" is therefore read
    // day first, as 5 March 2008. Deleting the whole selection leaves only "  /  /    ", which
    // must clear the field to null rather than store blanks.
    ed->SetControlMask(QStringLiteral("99/99/9999;1; "));
    EXPECT_EQ(ed->Text(), QStringLiteral("17/08/2007"));
    b.tb.Next();
    EXPECT_EQ(ed->Text(), QStringLiteral("  /  /    "));
    ed->setCursorPosition(0);
    QTest::keyClicks(ed, QStringLiteral("05032008"));
    b.tb.Post();
    EXPECT_EQ(b.tb["DtaCad"].AsDate(), QDate(2008, 3, 5));
    b.tb.First();
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Delete);
    b.tb.Post();
    EXPECT_TRUE(b.tb["DtaCad"].IsNull());
}

// A display (read-only, out of the Tab order) shows the start of a long text, as a name is read: whether the form
// sets it, or its field's rows load it.
TEST(DBEdit, ADisplayShowsTheStartOfALongText) {
    // The 27-character name is far wider than the 60-pixel edits set below, so the cursor position
    // decides which end is visible.
    Bound b;
    b.tb.Edit();
    b.tb["Nome"] = QStringLiteral("PADARIA BETA ALIMENTOS LTDA");
    b.tb.Post();
    auto* nome = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    nome->SetReadOnly(true);
    nome->setFocusPolicy(Qt::ClickFocus);
    auto* funcao = ui::displayEdit(QStringLiteral("EdDscFuncao"), &b.form);
    auto* digitavel = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    // The casts give the braced list a single element type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(nome), funcao, static_cast<QLineEdit*>(digitavel)})
        e->setFixedWidth(60);
    b.form.show();
    funcao->setText(QStringLiteral("OPERADOR DE MÁQUINAS"));
    EXPECT_EQ(nome->cursorPosition(), 0);
    EXPECT_EQ(funcao->cursorPosition(), 0);
    // Next then Prior reloads row 1, so each control's text is set again. QLineEdit::setText puts
    // the cursor at the end, which the typable edit keeps.
    b.tb.Next();
    b.tb.Prior();
    EXPECT_EQ(nome->cursorPosition(), 0) << "a row loaded again";
    EXPECT_EQ(digitavel->cursorPosition(), digitavel->text().size()) << "an edit the user types in keeps Qt's way";
}

// A date edit made by hand, with no mask of its own or its field's, is typed as every date edit: digits into
// dd/mm/yyyy.
TEST(DBEdit, ABareEditOnADateFieldTakesTypedDigits) {
    // No mask is set on this edit or on its field, yet both the date shown and the blank row come
    // out as dd/mm/yyyy. Typed digits fill that pattern, so "15122026" becomes 15 December 2026
    // with no error box queued.
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("DtaCad"), &b.form);
    EXPECT_EQ(ed->text(), QStringLiteral("17/08/2007"));
    b.tb.Next();
    EXPECT_EQ(ed->displayText(), QStringLiteral("  /  /    "));
    ed->setFocus();
    ed->setCursorPosition(0);
    QTest::keyClicks(ed, QStringLiteral("15122026"));
    EXPECT_EQ(ed->displayText(), QStringLiteral("15/12/2026"));
    b.tb.Post();
    EXPECT_EQ(b.tb["DtaCad"].AsDate(), QDate(2026, 12, 15));
    EXPECT_EQ(b.messages.pending(), 0);
}

TEST(DBEdit, TheFieldsOwnTextHandlerSeesTheEmptyMask) {
    Bound b;
    QString seen;
    // The handler gets the raw masked text. Trimming "  /  /    " leaves "/  /", which it treats
    // as empty and clears the field.
    b.tb["DtaCad"].OnSetText = [&](db::Field& f, const QString& text) {
        seen = text;
        if (text.trimmed() == QStringLiteral("/  /"))
            f.Clear();
    };
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("DtaCad"), &b.form);
    ed->SetControlMask(QStringLiteral("99/99/9999;1; "));
    ed->selectAll();
    // Backspace over a full selection in a masked edit leaves the literals, so the handler sees
    // the blank mask, not an empty string.
    QTest::keyClick(ed, Qt::Key_Backspace);
    b.tb.Post();
    EXPECT_EQ(seen, QStringLiteral("  /  /    "));
    EXPECT_TRUE(b.tb["DtaCad"].IsNull());
}

// Leaving an edit stores its text before the exit handlers run, so they read what the user left; a text the
// field refuses keeps the focus and runs no exit handler.
TEST(DBEdit, ExitHandlersSeeTheStoredTextAndARefusalRunsNone) {
    // The second edit is moved 40 pixels down so the two do not overlap. The window is made active
    // because focus changes, and with them editingFinished, only take effect in an active window.
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    auto* outro = new ui::DBEdit(&b.ds, QStringLiteral("NroDocto"), &b.form);
    outro->move(0, 40);
    QStringList vistos;
    // Reads the field, not the edit, so the check proves the text was stored before the signal
    // ran.
    QObject::connect(ed, &QLineEdit::editingFinished, [&] { vistos << b.tb["Nome"].AsString(); });
    b.form.show();
    QApplication::setActiveWindow(&b.form);
    ed->setFocus();
    ed->setCursorPosition(4);
    QTest::keyClicks(ed, QStringLiteral(" SA"));
    outro->setFocus();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("ACME SA")});

    // From here the field refuses every text. Leaving must then keep the focus and skip the
    // handler, so the count stays at one.
    b.tb["Nome"].OnSetText = [](db::Field&, const QString&) { throw ui::Abort(); };
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("X"));
    outro->setFocus();
    EXPECT_EQ(vistos.size(), 1);
    EXPECT_TRUE(ed->hasFocus());
}

// An exit handler that keeps the focus on its edit and shows a box (a code not found) runs once per exit:
// the box taking the focus from the edit while the handler runs is no second exit. Tab and Enter alike.
TEST(DBEdit, AnExitHandlersOwnBoxIsNoSecondExit) {
    // The handler pulls the focus back and opens a modal box closed by a 50 ms timer. The exec
    // loop moves focus while the handler still runs, and the test checks that this does not count
    // as a further exit. The 150 ms waits give the timer time to fire.
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    auto* outro = new ui::DBEdit(&b.ds, QStringLiteral("NroDocto"), &b.form);
    outro->move(0, 40);
    int saidas = 0;
    QObject::connect(ed, &QLineEdit::editingFinished, [&] {
        ++saidas;
        ed->setFocus();
        QDialog caixa(&b.form);
        QTimer::singleShot(50, &caixa, &QDialog::accept);
        caixa.exec();
    });
    b.form.show();
    QApplication::setActiveWindow(&b.form);
    // Stops the test if the window never activates, since every exit below depends on focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.form));
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("9"));
    QTest::keyClick(ed, Qt::Key_Tab);
    QTest::qWait(150);
    EXPECT_EQ(saidas, 1);
    // The box took the activation, so the form is made active again before each round.
    QApplication::setActiveWindow(&b.form);
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("8"));
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::qWait(150);
    EXPECT_EQ(saidas, 2);
    // A later exit after typing again is one exit.
    QApplication::setActiveWindow(&b.form);
    ed->setFocus();
    QTest::keyClicks(ed, QStringLiteral("7"));
    outro->setFocus();
    QTest::qWait(150);
    EXPECT_EQ(saidas, 3);
}

// Each case gets a fresh fixture. Cobrar takes "0" as ticked and TipoUsuario takes "S" as ticked;
// row 1 holds exactly those values, so both start ticked. A click must enter edit and store the
// unticked value, and a second click must store the ticked value again.
TEST(DBCheckBox, CustomCheckedAndUncheckedValues) {
    struct Case {
        const char* field;
        const char* checked;
        const char* unchecked;
        bool firstRowTicked;
    };
    const Case cases[] = {{"Cobrar", "0", "1", true}, {"TipoUsuario", "S", "N", true}};
    for (const Case& c : cases) {
        Bound b;
        auto* check = new ui::DBCheckBox(QStringLiteral("x"), &b.ds, QString::fromUtf8(c.field),
                                         QString::fromUtf8(c.checked), QString::fromUtf8(c.unchecked), &b.form);
        EXPECT_EQ(check->isChecked(), c.firstRowTicked) << c.field;
        check->click();
        EXPECT_EQ(b.tb.State(), db::dsEdit);
        EXPECT_EQ(b.tb[c.field].AsString(), QString::fromUtf8(c.unchecked)) << c.field;
        check->click();
        EXPECT_EQ(b.tb[c.field].AsString(), QString::fromUtf8(c.checked)) << c.field;
    }
}

// The refusal comes before any change, so the tick and the stored "0" both stay.
TEST(DBCheckBox, RefusedEditKeepsTheTick) {
    Bound b;
    b.refuseEdit = true;
    ui::DBCheckBox* check = new ui::DBCheckBox(QStringLiteral("Cobrar"), &b.ds, QStringLiteral("Cobrar"),
                                               QStringLiteral("0"), QStringLiteral("1"), &b.form);
    check->click();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(b.tb["Cobrar"].AsString(), QStringLiteral("0"));
}

// The last argument is the base: base 0 stores the index and base 1 stores index plus one. Typed
// letters and Delete neither change the selection nor start an edit, while arrow keys do both.
// Down on base0 goes from 1 to 2 and stores "2"; Up on base1 goes from 1 to 0 and stores "1".
TEST(DBComboBox, StoresTheIndexOrIndexPlusOneAndTakesNoTyping) {
    Bound b;
    const QStringList items{"Ativa", "Inativa", "Suspensa", "Cancelada"};
    auto* base0 = new ui::DBComboBox(&b.ds, QStringLiteral("Status"), items, 0, &b.form);
    auto* base1 = new ui::DBComboBox(&b.ds, QStringLiteral("CPrestado"), items, 1, &b.form);
    EXPECT_EQ(base0->currentIndex(), 1);  // "1"
    EXPECT_EQ(base1->currentIndex(), 1);  // "2"
    QTest::keyClicks(base0, QStringLiteral("S"));
    QTest::keyClick(base0, Qt::Key_Delete);
    EXPECT_EQ(base0->currentIndex(), 1);
    EXPECT_EQ(b.tb.State(), db::dsBrowse);

    QTest::keyClick(base0, Qt::Key_Down);
    EXPECT_EQ(b.tb.State(), db::dsEdit);
    EXPECT_EQ(b.tb["Status"].AsString(), QStringLiteral("2"));
    QTest::keyClick(base1, Qt::Key_Up);
    EXPECT_EQ(b.tb["CPrestado"].AsString(), QStringLiteral("1"));
}

// Values maps each item's index to a stored code. Row 1's "S" is at index 2, which is Supervisor,
// and Up moves to index 1, which stores "M".
TEST(DBComboBox, CodesByValueList) {
    Bound b;
    auto* tipo = new ui::DBComboBox(&b.form);
    tipo->Values = QStringList{"U", "M", "S"};
    tipo->SetItems({"Usuário", "Médico", "Supervisor"});
    tipo->SetDataSource(&b.ds);
    tipo->SetDataField(QStringLiteral("TipoUsuario"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Supervisor"));
    QTest::keyClick(tipo, Qt::Key_Up);
    EXPECT_EQ(b.tb["TipoUsuario"].AsString(), QStringLiteral("M"));
}

TEST(DBLookupComboBox, ShowsTheListFieldAndStoresTheKey) {
    Bound b;
    // A three-row list dataset with keys 1 to 3. The bound CodCli of row 1 is 1, so "Clínica 1" is
    // shown.
    db::MemDataSet prest;
    prest.AddField(QStringLiteral("CodPrestadora"), FieldType::Integer);
    prest.AddField(QStringLiteral("Fantasia"), FieldType::Text, 30);
    prest.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        prest.Append();
        prest["CodPrestadora"] = i;
        prest["Fantasia"] = QStringLiteral("Clínica %1").arg(i);
        prest.Post();
    }
    db::DataSource dsPrest(&prest);
    auto* combo = new ui::DBLookupComboBox(&b.form);
    combo->SetListSource(&dsPrest, QStringLiteral("CodPrestadora"), QStringLiteral("Fantasia"));
    combo->SetDataSource(&b.ds);
    combo->SetDataField(QStringLiteral("CodCli"));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Clínica 1"));
    // With ReadOnlyUntilDropDown, an arrow key on the closed combo starts no edit. Only a choice
    // from the open list writes: index 2 is the third row, whose key is 3.
    combo->ReadOnlyUntilDropDown = true;
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(b.tb.State(), db::dsBrowse);
    emit combo->activated(2);  // a choice from the dropped-down list
    EXPECT_EQ(b.tb["CodCli"].AsInteger(), 3);
    EXPECT_EQ(prest.RecNo(), 3);  // reading the list left its cursor where it was
}

// Row 1 holds "2" in CPrestado and "4" in CCBO. Rebinding refreshes the selection, and the later
// click writes only to CCBO, which shows the old field was let go.
TEST(DBRadioGroup, ReboundToAnotherFieldAtRunTime) {
    Bound b;
    auto* level = new ui::DBRadioGroup(QStringLiteral("Acesso Permitido"), &b.form);
    level->SetItems({"Nenhum", "Somente Ler", "Ler e Editar", "Ler, Editar e Incluir", "Completo"},
                    {"0", "1", "2", "3", "4"});
    level->SetDataSource(&b.ds);
    level->SetDataField(QStringLiteral("CPrestado"));
    EXPECT_EQ(level->ItemIndex(), 2);
    level->SetDataField(QStringLiteral("CCBO"));
    EXPECT_EQ(level->ItemIndex(), 4);
    level->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(b.tb["CCBO"].AsString(), QStringLiteral("1"));
    EXPECT_EQ(b.tb["CPrestado"].AsString(), QStringLiteral("2"));
}

// The label must show the field's masked display text rather than the raw digits. The memo, like
// the edit, enters edit on the first key.
TEST(DBLabelAndMemo, LabelShowsDisplayTextMemoEditsTheField) {
    Bound b;
    b.tb["NroDocto"].SetEditMask(QStringLiteral("99.999.999/9999-99;0; "));
    auto* label = new ui::DBLabel(&b.ds, QStringLiteral("NroDocto"), &b.form);
    EXPECT_EQ(label->text(), b.tb["NroDocto"].DisplayText());
    auto* memo = new ui::DBMemo(&b.ds, QStringLiteral("Obs"), &b.form);
    QTest::keyClicks(memo, QStringLiteral("linha"));
    EXPECT_EQ(b.tb.State(), db::dsEdit);
    b.tb.Post();
    EXPECT_EQ(b.tb["Obs"].AsString(), QStringLiteral("linha"));
}

namespace {

// Saves a plain 16 by 12 image in the given format, so a decode can be checked by its size alone.
QByteArray encoded(const char* format) {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

TEST(Image, DecodesCommonFormatsAndIgnoresMetafilesAndJunk) {
    for (const char* format : {"JPG", "PNG", "BMP", "ICO"}) {
        const QImage image = ui::decodePicture(encoded(format));
        EXPECT_EQ(image.size(), QSize(16, 12)) << format;
    }
    // A buffer shaped like an enhanced metafile header, with record type 1 and the " EMF"
    // signature at byte 40. The decoder must return a null image for it, not a picture.
    QByteArray emf(64, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    EXPECT_TRUE(ui::decodePicture(emf).isNull());
    EXPECT_TRUE(ui::decodePicture(QByteArray::fromHex("d7cdc69a0000")).isNull());
    EXPECT_TRUE(ui::decodePicture(QByteArray("not a picture")).isNull());
    // A missing file makes LoadFromFile return false and leaves the box empty.
    ui::Image box;
    EXPECT_FALSE(box.LoadFromFile(QStringLiteral("/nonexistent/img_entr.jpg")));
    EXPECT_TRUE(box.Empty());
}

TEST(DBEdit, UpperCaseEditTurnsTypedLettersToCapitals) {
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    // selectAll makes the typed word replace "ACME".
    ed->UpperCase = true;
    ed->selectAll();
    // QTest types only ASCII: accented letters go as plain key events carrying their text.
    for (QChar c : QStringLiteral("ação")) {
        // The key code is unknown and only the event text carries the letter, so the capitals must
        // come from the text, including Ç and Ã.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(ed, &press);
    }
    b.tb.Post();
    EXPECT_EQ(b.tb["Nome"].AsString(), QStringLiteral("AÇÃO"));
}

// What arrives without a key of its own goes in as capitals too: a letter the input method composed (a dead key,
// then the letter, as Brazilian keyboards type accents), a paste by keyboard or from the context menu.
TEST(DBEdit, UpperCaseEditTakesEveryInputPathInCapitals) {
    // A committed input-method string stands for a composed letter that arrives without a key
    // event of its own.
    const auto compoe = [](QWidget* ed, const QString& letra) {
        QInputMethodEvent composicao;
        composicao.setCommitString(letra);
        QCoreApplication::sendEvent(ed, &composicao);
    };
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    ed->UpperCase = true;
    b.form.show();
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("cl"));
    compoe(ed, QStringLiteral("í"));
    QGuiApplication::clipboard()->setText(QStringLiteral("nica"));
    // Ctrl+V pastes from the clipboard through the keyboard path, and the pasted text must also be
    // capitalised.
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed->text(), QStringLiteral("CLÍNICA"));
    b.tb.Post();
    EXPECT_EQ(b.tb["Nome"].AsString(), QStringLiteral("CLÍNICA"));
    // The second row, left in browse: the context menu's paste begins the edit itself.
    b.tb.Next();
    ASSERT_EQ(b.tb.State(), db::dsBrowse);
    ed->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("clínica vida"));
    // paste() is the path the context menu takes. On a browse row it must begin the edit itself as
    // well as capitalise.
    ed->paste();
    EXPECT_EQ(b.tb.State(), db::dsEdit);
    EXPECT_EQ(ed->text(), QStringLiteral("CLÍNICA VIDA"));
    b.tb.Post();
    EXPECT_EQ(b.tb["Nome"].AsString(), QStringLiteral("CLÍNICA VIDA"));
}

TEST(DBImage, ShowsTheBlobAndStoresAPictureFile) {
    // Row 1 holds a decodable PNG. Row 2 holds metafile bytes, which must leave the control empty
    // rather than fail.
    db::MemDataSet tb;
    tb.AddField(QStringLiteral("CodUsuario"), FieldType::Integer);
    tb.AddField(QStringLiteral("ImgAssinatura"), FieldType::Blob);
    tb.CreateDataSet();
    tb.Append();
    tb["CodUsuario"] = 1;
    tb["ImgAssinatura"].SetAsBytes(encoded("PNG"));
    tb.Post();
    tb.Append();
    tb["CodUsuario"] = 2;
    tb["ImgAssinatura"].SetAsBytes(QByteArray("\x01\x00\x09\x00garbage", 11));  // a metafile: nothing shown
    tb.Post();
    tb.First();
    db::DataSource ds(&tb);
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmUsuarios"));
    auto* image = new ui::DBImage(&ds, QStringLiteral("ImgAssinatura"), &form);
    EXPECT_EQ(image->Picture().size(), QSize(16, 12));
    tb.Next();
    EXPECT_TRUE(image->Empty());

    TempFolders folders;
    const QString path = folders.root() + QStringLiteral("/assinatura.bmp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded("BMP"));
    }
    // Loading a picture file counts as a user edit: the dataset enters edit, and after Post the
    // blob decodes back to the 16 by 12 image.
    EXPECT_TRUE(image->LoadPictureFile(path));
    EXPECT_EQ(tb.State(), db::dsEdit);
    tb.Post();
    EXPECT_EQ(ui::decodePicture(tb["ImgAssinatura"].AsBytes()).size(), QSize(16, 12));
}

// A control the form made read-only (a code, a registration date) stays so when the next row loads or the
// row goes into edit: typing in it changes nothing.
TEST(DBEdit, ItsOwnReadOnlyStateOutlivesTheRowsItShows) {
    // Read-only set through the control must survive both a row change and the dataset entering
    // edit. Cancel returns to browse, so the typing below would have to start an edit if the
    // control let it through.
    Bound b;
    auto* ed = new ui::DBEdit(&b.ds, QStringLiteral("Nome"), &b.form);
    auto* memo = new ui::DBMemo(&b.ds, QStringLiteral("Obs"), &b.form);
    ed->SetReadOnly(true);
    memo->SetReadOnly(true);
    b.tb.Next();
    b.tb.Edit();
    EXPECT_TRUE(ed->isReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    b.tb.Cancel();
    QTest::keyClicks(ed, QStringLiteral("X"));
    QTest::keyClicks(memo, QStringLiteral("X"));
    EXPECT_EQ(b.tb.State(), db::dsBrowse);
    EXPECT_EQ(ed->Text(), QStringLiteral("BETA"));
    EXPECT_EQ(b.beforeEdit, 1);  // the Edit above only

    // Clearing read-only restores normal typing, and the first key enters edit again.
    ed->SetReadOnly(false);
    EXPECT_FALSE(ed->isReadOnly());
    QTest::keyClicks(ed, QStringLiteral("X"));
    EXPECT_EQ(b.tb.State(), db::dsEdit);
}

TEST(DBEdit, ACalculatedFieldFollowsTheFieldsItIsMadeOfWhileEdited) {
    ScriptedUi ui;
    db::MemDataSet t;
    t.AddField(QStringLiteral("Qtde"), FieldType::Integer);
    t.AddField(QStringLiteral("Nome"), FieldType::Text, 20);
    t.AddCalcField(QStringLiteral("Dobro"), FieldType::Integer, 0);
    // Dobro is recalculated from Qtde, so row 1 (Qtde 1) shows 2.
    t.OnCalcFields = [](db::DataSet& d) { d[QStringLiteral("Dobro")].SetAsInteger(d[QStringLiteral("Qtde")].AsInteger() * 2); };
    t.CreateDataSet();
    t.Append();
    t[QStringLiteral("Qtde")] = 1;
    t.Post();
    db::DataSource ds{&t};
    ui::Form form{ui.context, QStringLiteral("FrmGaleria")};
    auto* dobro = new ui::DBEdit(&ds, QStringLiteral("Dobro"), &form);
    auto* nome = new ui::DBEdit(&ds, QStringLiteral("Nome"), &form);
    EXPECT_EQ(dobro->Text(), QStringLiteral("2"));
    // Typing here puts the row in edit. Assigning Qtde 5 during that edit must recalculate Dobro
    // to 10 and refresh its edit, without reloading the edit the user typed in.
    QTest::keyClicks(nome, QStringLiteral("ACME"));
    t[QStringLiteral("Qtde")] = 5;
    EXPECT_EQ(dobro->Text(), QStringLiteral("10")) << "shown before the row is posted";
    EXPECT_EQ(nome->Text(), QStringLiteral("ACME")) << "typing in another field's edit stays";
}
