/*
 * Tests ui::ControlBuilder on a register form. The builder picks each control's kind from the
 * field's declaration, names it, places it and its label in grid rows, and keeps the Tab order as
 * added. Edits made through the controls reach the database on Post. DataFolder opens a database
 * in a temporary folder with two declared tables. Cadastro fills it with one client and two cities
 * and opens both tables, including a lookup from client to city. It also sets a mask and a display
 * label and provides the form. Every test builds its own Cadastro, so no state passes between
 * tests.
 */
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

#include "TempFolders.h"
#include "UiTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"

namespace {

// Declares one field of each kind the builder maps: integer, text, date, money, logical, memo.
// TipoDocto and Status hold one-character codes for the radio group and combo. Fone stores 11
// characters, fewer than its masks show.
db::TableDef clientesDef() {
    return db::TableDef(QStringLiteral("CLIENTES"))
        .integer(QStringLiteral("CodCli"))
        .text(QStringLiteral("Nome"), 40)
        .text(QStringLiteral("NroDocto"), 14)
        .date(QStringLiteral("DtaCad"))
        .money(QStringLiteral("VlrContrato"))
        .integer(QStringLiteral("CodCidade"))
        .logical(QStringLiteral("Ativo"))
        .memo(QStringLiteral("Obs"))
        .text(QStringLiteral("TipoDocto"), 1)
        .text(QStringLiteral("Status"), 1)
        .text(QStringLiteral("Fone"), 11)
        .key({QStringLiteral("CodCli")});
}

// The table behind the Cidade lookup and the detail grid; CodCidade links it to CLIENTES.
db::TableDef cidadesDef() {
    return db::TableDef(QStringLiteral("CIDADES"))
        .integer(QStringLiteral("CodCidade"))
        .text(QStringLiteral("Nome"), 30)
        .key({QStringLiteral("CodCidade")});
}

// A fresh data folder holding the two declared tables.
struct DataFolder {
    // Members are built in declaration order before this body runs, so folders and schema already
    // exist. Both tables must be added to the schema before Database::open, because options.schema
    // points at it. Destruction runs in reverse: conec, then database, then schema, then folders.
    DataFolder() {
        schema.add(clientesDef());
        schema.add(cidadesDef());
        db::Database::Options options;
        options.folder = folders.data();
        options.schema = &schema;
        database = db::Database::open(options);
        conec = std::make_unique<db::Connection>(*database, QStringLiteral("ConecDBVesk"), true);
    }
    TempFolders folders;
    db::Schema schema;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Connection> conec;
};

// A client register and its cities, and a form to build controls on.
struct Cadastro : ScriptedUi, DataFolder {
    // The DataFolder base is built before these members, so conec already exists when cidades and
    // clientes are made from it. The client's CodCidade 1 is CAMPINAS, which the lookup must show.
    Cadastro() {
        database->exec(QStringLiteral("INSERT INTO CIDADES (CodCidade, Nome) VALUES (1, 'CAMPINAS'), (2, 'SANTOS')"));
        database->exec(QStringLiteral("INSERT INTO CLIENTES (CodCli, Nome, NroDocto, DtaCad, VlrContrato, CodCidade, "
                                      "Obs, TipoDocto) VALUES (7, 'ACME', '12345678000195', '2008-03-05', 1234.56, 1, 'primeira', '0')"));
        cidades.SetTableName(QStringLiteral("CIDADES"));
        cidades.Open();
        clientes.SetTableName(QStringLiteral("CLIENTES"));
        // The lookup field is added before Open, so it is part of the open table. Cidade takes its
        // Nome from CIDADES by matching CodCidade.
        clientes.AddLookupField(QStringLiteral("Cidade"), db::FieldType::Text, 30, cidades, QStringLiteral("CodCidade"),
                                QStringLiteral("CodCidade"), QStringLiteral("Nome"));
        clientes.Open();
        // Set after Open, on the live field. The tests expect 14 bare digits in storage and the
        // dots, slash and dash only on screen.
        clientes[QStringLiteral("NroDocto")].SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
        // The builder takes this as Nome's label ("Razão Social") when no label is given.
        clientes[QStringLiteral("Nome")].SetDisplayLabel(QStringLiteral("Razão Social"));
        form.resize(700, 400);
    }
    // Reads the row straight from the database, past the open table, so it shows only what Post
    // wrote. If the row is missing, value(0) returns an empty list.
    QVariantList storedRow() {
        const db::ResultSet r = database->select(
            QStringLiteral("SELECT Nome, NroDocto, DtaCad, VlrContrato, CodCidade, Obs FROM CLIENTES WHERE CodCli = 7"));
        return r.rows.value(0);
    }
    template <class W>
    W* control(const char* name) {
        // findChild returns nullptr when no child has the name or the type does not match. Callers
        // that dereference the result count on the name being right.
        return form.findChild<W*>(QString::fromLatin1(name));
    }
    void focus(QWidget* w) {
        w->setFocus();
        // Processing events lets focus-in and focus-out handlers run now, such as reformatting a
        // money edit, before the test's next step.
        QCoreApplication::processEvents();
    }

    // These come after conec in construction order, so the pointer they take is already set. ds
    // feeds the bound controls; dsCidades feeds the detail grid.
    db::Table cidades{conec.get()};
    db::Table clientes{conec.get()};
    db::DataSource ds{&clientes};
    db::DataSource dsCidades{&cidades};
    ui::Form form{context, QStringLiteral("FrmClientes")};
};

// The next control the Tab key reaches.
QWidget* nextFocusable(QWidget* w) {
    // Stops at the first widget in the focus chain that accepts focus, which passes over labels.
    // It returns nullptr if the chain runs out.
    do
        w = w->nextInFocusChain();
    while (w && w->focusPolicy() == Qt::NoFocus);
    return w;
}

// Four rows: code and name; document, date and value; city and active; then the memo. Only fields
// without a display label are given one explicitly; Nome takes its label from the field.
void buildClientes(Cadastro& c) {
    ui::ControlBuilder b(&c.form, &c.ds);
    b.field(QStringLiteral("CodCli"), QStringLiteral("DBEdtCodCli")).label(QStringLiteral("Código"));
    b.field(QStringLiteral("Nome"), QStringLiteral("DBEdtNome"));
    b.row();
    b.field(QStringLiteral("NroDocto"), QStringLiteral("DBEdtNroDocto")).label(QStringLiteral("C.N.P.J."));
    b.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdtDtaCad")).label(QStringLiteral("Cadastro"));
    b.field(QStringLiteral("VlrContrato"), QStringLiteral("DBEdtVlrContrato")).label(QStringLiteral("Valor"));
    b.row();
    b.field(QStringLiteral("Cidade"), QStringLiteral("DBLkpCidade"));
    b.field(QStringLiteral("Ativo"), QStringLiteral("DBChkAtivo"));
    b.row();
    b.field(QStringLiteral("Obs"), QStringLiteral("DBMemoObs")).label(QStringLiteral("Observações"));
}

}  // namespace

TEST(ControlBuilder, KindFollowsTheFieldsDeclaration) {
    Cadastro c;
    const struct {
        const char* field;
        ui::ControlKind kind;
    } cases[] = {
        {"Nome", ui::ControlKind::Text},     {"CodCli", ui::ControlKind::Integer},
        {"DtaCad", ui::ControlKind::Date},   {"VlrContrato", ui::ControlKind::Money},
        {"Obs", ui::ControlKind::Memo},      {"Ativo", ui::ControlKind::Logical},
        {"Cidade", ui::ControlKind::Lookup},
    };
    // Cidade is the lookup field added in Cadastro, so it must map to Lookup rather than Text.
    for (const auto& k : cases)
        EXPECT_EQ(ui::controlKindOf(c.clientes[QString::fromLatin1(k.field)]), k.kind) << k.field;
}

TEST(ControlBuilder, ShowsTheRowInNamedControlsWithoutEditingIt) {
    Cadastro c;
    buildClientes(c);
    c.form.show();
    QCoreApplication::processEvents();

    auto* nome = c.control<ui::DBEdit>("DBEdtNome");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QStringLiteral("ACME"));
    // The edit's maximum length comes from the field's declared size, text(40).
    EXPECT_EQ(nome->maxLength(), 40);
    QStringList labels;
    for (const QLabel* label : c.form.findChildren<QLabel*>())
        labels << label->text() + QLatin1Char('>') + (label->buddy() ? label->buddy()->objectName() : QString());
    EXPECT_EQ(labels, QStringList({QStringLiteral("Código>DBEdtCodCli"), QStringLiteral("Razão Social>DBEdtNome"),
                                   QStringLiteral("C.N.P.J.>DBEdtNroDocto"), QStringLiteral("Cadastro>DBEdtDtaCad"),
                                   QStringLiteral("Valor>DBEdtVlrContrato"), QStringLiteral("Cidade>DBLkpCidade"),
                                   QStringLiteral("Observações>DBMemoObs")}));
    // The stored value "12345678000195" is shown through the field's mask.
    EXPECT_EQ(c.control<ui::DBEdit>("DBEdtNroDocto")->displayText(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(c.control<ui::DBEdit>("DBEdtDtaCad")->displayText(), QStringLiteral("05/03/2008"));
    auto* valor = c.control<ui::DBEdit>("DBEdtVlrContrato");
    // Money is shown with "." between thousands and "," before the cents, and is right-aligned.
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(valor->alignment() & Qt::AlignRight);
    EXPECT_EQ(c.control<QComboBox>("DBLkpCidade")->currentText(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(c.control<QPlainTextEdit>("DBMemoObs")->toPlainText(), QStringLiteral("primeira"));
    EXPECT_NE(c.control<ui::DBCheckBox>("DBChkAtivo"), nullptr);

    // Tab order as added; visiting every control changes nothing.
    const char* order[] = {"DBEdtCodCli", "DBEdtNome",   "DBEdtNroDocto", "DBEdtDtaCad",
                           "DBEdtVlrContrato", "DBLkpCidade", "DBChkAtivo", "DBMemoObs"};
    // Walks the Tab chain from the first control and checks each name in turn. Focusing each
    // control on the way checks that entering and leaving, with no typing, does not start an edit.
    QWidget* w = c.control<QWidget>(order[0]);
    for (const char* name : order) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
        c.focus(w);
        w = nextFocusable(w);
    }
    c.focus(c.control<QWidget>("DBEdtNome"));
    // Still browsing, and the value is shown exactly as before: visiting the controls wrote
    // nothing.
    EXPECT_EQ(c.clientes.State(), db::dsBrowse);
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,56"));
}

// A masked edit shows its whole mask, however few characters the field stores: the field's own mask and one
// the form sets.
TEST(ControlBuilder, AMaskedEditIsWideEnoughForWhatItsMaskShows) {
    Cadastro c;
    ui::ControlBuilder b(&c.form, &c.ds);
    auto* doc = b.field(QStringLiteral("NroDocto"), QStringLiteral("DBEdtNroDocto")).as<ui::DBEdit>();
    auto* fone = b.field(QStringLiteral("Fone"), QStringLiteral("DBEdtFone")).mask(QStringLiteral("(99)9999-99999;0;_")).as<ui::DBEdit>();
    c.form.show();
    QCoreApplication::processEvents();
    // Each edit's content rectangle must be at least as wide as the masked text it shows. The
    // phone mask shows 14 characters, "(19)3232-12345", for a field that stores 11.
    for (const auto& [edit, mostrado] : {std::pair{doc, QStringLiteral("12.345.678/0001-95")}, std::pair{fone, QStringLiteral("(19)3232-12345")}}) {
        QStyleOptionFrame opcao;
        opcao.initFrom(edit);
        const QRect texto = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, edit);
        EXPECT_GE(texto.width(), edit->fontMetrics().horizontalAdvance(mostrado)) << edit->objectName().toStdString();
    }
}

TEST(ControlBuilder, EditsThroughTheControlsArePosted) {
    Cadastro c;
    buildClientes(c);
    c.form.show();
    QCoreApplication::processEvents();

    auto* nome = c.control<ui::DBEdit>("DBEdtNome");
    c.focus(nome);
    // Moves the cursor to the end without selecting, so the typed text is appended to "ACME".
    nome->end(false);
    QTest::keyClicks(nome, QStringLiteral(" LTDA"));
    // The first keystroke in a bound edit puts the table into edit state.
    EXPECT_EQ(c.clientes.State(), db::dsEdit);

    auto* doc = c.control<ui::DBEdit>("DBEdtNroDocto");
    c.focus(doc);
    // Selecting everything first makes the 14 typed digits replace the old number; the mask
    // supplies the separators.
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("11222333000181"));

    auto* data = c.control<ui::DBEdit>("DBEdtDtaCad");
    c.focus(data);
    // The digits 10042009 fill the date mask from its start, giving 10/04/2009, which is stored as
    // 2009-04-10.
    data->home(false);
    QTest::keyClicks(data, QStringLiteral("10042009"));

    auto* valor = c.control<ui::DBEdit>("DBEdtVlrContrato");
    c.focus(valor);
    // With the focus in it, the money edit drops the thousands dot and shows the plain edit text.
    EXPECT_EQ(valor->text(), QStringLiteral("1234,56"));  // the edit text while typing
    valor->selectAll();
    // The text stays as typed until the edit is left. Then "2500.75" is read with the point as the
    // decimal mark and stored as 2500.75.
    QTest::keyClicks(valor, QStringLiteral("2500.75"));  // kept as typed, read on leaving: the point is the comma
    EXPECT_EQ(valor->text(), QStringLiteral("2500.75"));

    auto* cidade = c.control<QComboBox>("DBLkpCidade");
    c.focus(cidade);
    // Down moves from CAMPINAS to SANTOS. The lookup writes the city's key, so CodCidade is stored
    // as 2.
    QTest::keyClick(cidade, Qt::Key_Down);
    EXPECT_EQ(cidade->currentText(), QStringLiteral("SANTOS"));

    auto* obs = c.control<QPlainTextEdit>("DBMemoObs");
    c.focus(obs);
    obs->moveCursor(QTextCursor::End);
    QTest::keyClicks(obs, QStringLiteral(" linha"));

    // The memo still has the focus when Post runs, yet its appended text is among the stored
    // values.
    c.clientes.Post();
    const QVariantList row = c.storedRow();
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[0].toString(), QStringLiteral("ACME LTDA"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("2009-04-10"));
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 2500.75);
    EXPECT_EQ(row[4].toInt(), 2);
    EXPECT_EQ(row[5].toString(), QStringLiteral("primeira linha"));

    // Leaving the money edit brings back its display format, "2.500,75". After the Post the table
    // is browsing again.
    c.focus(nome);
    EXPECT_EQ(valor->text(), QStringLiteral("2.500,75"));
    EXPECT_EQ(c.clientes[QStringLiteral("VlrContrato")].DisplayText(), QStringLiteral("2.500,75"));
    EXPECT_EQ(data->displayText(), QStringLiteral("10/04/2009"));
    EXPECT_EQ(c.clientes.State(), db::dsBrowse);
}

TEST(ControlBuilder, MissingFieldIsAProgrammingError) {
    Cadastro c;
    ui::ControlBuilder b(&c.form, &c.ds);
    // An unknown field name throws at once, before any control is made.
    EXPECT_THROW(b.field(QStringLiteral("NaoExiste"), QStringLiteral("DBEdtNada")), std::logic_error);
}

// The unbound user and password pair of the login dialogs, on a grid of the caller's from a given row.
TEST(ControlBuilder, UnboundUserAndPasswordEdits) {
    // An unbound builder: no data source, and the caller's grid with row 0 already taken by the
    // welcome label, so controls start at row 1.
    ScriptedUi ui;
    ui::Form form(ui.context, QStringLiteral("FrmSenha"));
    auto* grid = new QGridLayout(&form);
    grid->addWidget(new QLabel(QStringLiteral("Bem-vindo"), &form), 0, 0, 1, 3);
    ui::ControlBuilder b(grid, nullptr, 1);
    // label() sets the label's text and object name; maxLength, upperCase and hint act on the edit
    // that as() returns.
    auto* usuario = b.edit(QStringLiteral("EditUsuario"), QStringLiteral("Usuário"))
                        .label(QStringLiteral("Usuário"), QStringLiteral("LbUsuario"))
                        .maxLength(10)
                        .upperCase()
                        .hint(QStringLiteral("Digite seu Usuário"))
                        .as<QLineEdit>();
    b.row();
    auto& senhaItem = b.edit(QStringLiteral("EditSenha"), QStringLiteral("Senha")).maxLength(6).upperCase().password();
    auto* senha = senhaItem.as<QLineEdit>();
    ASSERT_NE(usuario, nullptr);
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(usuario->objectName(), QStringLiteral("EditUsuario"));
    EXPECT_EQ(usuario->toolTip(), QStringLiteral("Digite seu Usuário"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LbUsuario"))->text(), QStringLiteral("Usuário"));
    EXPECT_EQ(senhaItem.labelWidget()->text(), QStringLiteral("Senha"));
    // The label sits in column 0, so the edits land in column 1 of rows 1 and 2.
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), usuario);
    EXPECT_EQ(grid->itemAtPosition(2, 1)->widget(), senha);
    EXPECT_EQ(nextFocusable(usuario), senha);
    form.show();
    QCoreApplication::processEvents();

    usuario->setFocus();
    // keyClick only takes Latin-1 chars, so the non-ASCII "ã" is sent as a key event that carries
    // its text. Of the 13 characters, maxLength(10) keeps "joão da si", and upperCase turns it
    // into "JOÃO DA SI".
    for (const QChar ch : QStringLiteral("joão da silva")) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(usuario, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, usuario, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    EXPECT_EQ(usuario->text(), QStringLiteral("JOÃO DA SI"));
    QTest::keyClicks(senha, QStringLiteral("abc1234"));
    // Seven characters are typed but maxLength(6) keeps "abc123", which upper-cases to "ABC123".
    EXPECT_EQ(senha->text(), QStringLiteral("ABC123"));
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(usuario->echoMode(), QLineEdit::Normal);
}

namespace {

// Row, column, rows and columns of a control's cells.
std::array<int, 4> cells(const ui::ControlBuilder& b, QWidget* w) {
    // Stays {-1, -1, -1, -1} when the widget is not directly in the grid, for example when it
    // shares a cell inside a nested layout.
    std::array<int, 4> at{-1, -1, -1, -1};
    const int index = b.grid()->indexOf(w);
    if (index >= 0)
        b.grid()->getItemPosition(index, &at[0], &at[1], &at[2], &at[3]);
    return at;
}

QString tabName(const QWidget* w) {
    // The radio group's buttons have no object names to tell them apart, so their captions name
    // them in the Tab order.
    if (const auto* radio = qobject_cast<const QRadioButton*>(w))
        return radio->text();
    return w->objectName();
}

}  // namespace

// The rows of a register form as the forms write them: a code with its name and search button beside it,
// a radio group two rows high with the rows beside it flowing around it, a combo of values, a note at a
// given column, a telephone, a registration date shown read-only with its "Calend" button in its cell, and a
// grid of a detail with a strip of buttons under it.
TEST(ControlBuilder, KitRowsAreNamedPlacedInTabOrderAndStoreTheirValues) {
    Cadastro c;
    ui::ControlBuilder b(&c.form, &c.ds);
    b.field(QStringLiteral("CodCli"), QStringLiteral("DBEdtCodCli")).label(QStringLiteral("Código")).width(6);
    // beside() puts the display right after the code edit, which is in column 1 behind its label.
    // With span(2) the display covers columns 2 and 3, so the search button lands in column 4.
    QLineEdit* nomeCidade = b.display(QStringLiteral("EdNomeCidade")).beside().span(2);
    QPushButton* busca =
        b.button(QStringLiteral("&Busca"), QStringLiteral("BtnBusca")).beside().hint(QStringLiteral("Procura a cidade"));
    b.row();
    // at(0) with rows(2) takes column 0 in rows 1 and 2, so the next row's first label moves to
    // column 1.
    ui::DBRadioGroup* tipo = b.radio(QStringLiteral("TipoDocto"), QStringLiteral("RadioGTipoDocto"),
                                     QStringLiteral("Tipo Documento"), {"CPF", "CNPJ", "CEI"}, {"0", "1", "2"})
                                 .at(0)
                                 .rows(2);
    b.field(QStringLiteral("NroDocto"), QStringLiteral("DBEdtNroDocto")).label(QStringLiteral("C.N.P.J."));
    b.row();
    ui::DBComboBox* status =
        b.combo(QStringLiteral("Status"), QStringLiteral("ComboBStatus"), {"Ativo", "Inativo"}, {"A", "I"})
            .label(QStringLiteral("Situação"), QStringLiteral("LbStatus"));
    // at(4) places the note in column 4 of its row, past the combo.
    QLabel* aviso = b.text(QStringLiteral("LbAviso"), QStringLiteral("sem contrato")).at(4);
    b.row();
    ui::DBEdit* fone = b.phone(QStringLiteral("Fone"), QStringLiteral("DBEdtFone")).label(QStringLiteral("Telefone"));
    auto* cadastro = b.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdtDtaCad"))
                         .label(QStringLiteral("Cadastro"))
                         .readOnly()
                         .as<ui::DBEdit>();
    // packed() puts the button in the date's cell, in a nested layout, rather than in a column of
    // its own.
    QPushButton* calend = b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalend")).packed();
    b.row();
    ui::DBGrid* cidades = b.dataGrid(QStringLiteral("DBGridCidades"), &c.dsCidades,
                                     {{QStringLiteral("Nome"), QStringLiteral("Cidade"), 150},
                                      {QStringLiteral("CodCidade"), QStringLiteral("Código"), 50}})
                              .label(QStringLiteral("Cidades"))
                              .stretch();
    b.row();
    // at(0) with span(-1) starts the strip at column 0 and runs it across the row. The next
    // packed() button joins the same cell.
    QPushButton* novo = b.button(QStringLiteral("&Novo"), QStringLiteral("BtnNovo")).at(0).span(-1);
    QPushButton* exclui = b.button(QStringLiteral("E&xcluir"), QStringLiteral("BtnExcluir")).packed();
    c.form.show();
    QCoreApplication::processEvents();

    // Names, and each control in its cells.
    for (const char* name : {"DBEdtCodCli", "EdNomeCidade", "BtnBusca", "RadioGTipoDocto", "DBEdtNroDocto",
                             "ComboBStatus", "LbAviso", "DBEdtFone", "DBEdtDtaCad", "BtnCalend", "DBGridCidades",
                             "BtnNovo", "BtnExcluir"})
        EXPECT_NE(c.control<QWidget>(name), nullptr) << name;
    using Cells = std::array<int, 4>;
    EXPECT_EQ(cells(b, c.control<QWidget>("DBEdtCodCli")), (Cells{0, 1, 1, 1}));
    EXPECT_EQ(cells(b, nomeCidade), (Cells{0, 2, 1, 2}));
    EXPECT_EQ(cells(b, busca), (Cells{0, 4, 1, 1}));
    EXPECT_EQ(cells(b, tipo), (Cells{1, 0, 2, 1}));
    EXPECT_EQ(cells(b, c.control<QWidget>("DBEdtNroDocto")), (Cells{1, 2, 1, 1}));
    EXPECT_EQ(cells(b, c.control<QLabel>("LbStatus")), (Cells{2, 1, 1, 1}));  // past the group's column
    EXPECT_EQ(cells(b, status), (Cells{2, 2, 1, 1}));
    EXPECT_EQ(cells(b, aviso), (Cells{2, 4, 1, 1}));
    EXPECT_EQ(cells(b, fone), (Cells{3, 1, 1, 1}));
    // The date and its button share a cell; so do the strip's buttons, at their natural width.
    const auto shares = [&](int row, int column, QList<QWidget*> controls) {
        // A shared cell holds a layout, not a widget. Each control's index in that layout must
        // match its place in the list.
        QLayoutItem* cell = b.grid()->itemAtPosition(row, column);
        ASSERT_TRUE(cell && cell->layout());
        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ(cell->layout()->indexOf(controls[i]), i) << controls[i]->objectName().toStdString();
    };
    shares(3, 3, {cadastro, calend});
    shares(5, 0, {novo, exclui});
    // Inside the strip a button keeps its size hint's width rather than stretching across the row.
    EXPECT_EQ(novo->width(), novo->sizeHint().width());
    EXPECT_EQ(cells(b, cidades)[0], 4);
    EXPECT_EQ(cells(b, cidades)[1], 1);
    // The grid starts at column 1 and, with its column span, reaches the grid's last column.
    EXPECT_EQ(cells(b, cidades)[1] + cells(b, cidades)[3], b.grid()->columnCount());  // to the row's end
    // stretch() gives the grid's row a stretch factor of 1, so that row takes the form's spare
    // height.
    EXPECT_EQ(b.grid()->rowStretch(4), 1);
    EXPECT_EQ(static_cast<QLabel*>(b.grid()->itemAtPosition(4, 0)->widget())->text(), QStringLiteral("Cidades"));
    EXPECT_EQ(static_cast<QLabel*>(b.grid()->itemAtPosition(1, 1)->widget())->buddy(),
              c.control<QWidget>("DBEdtNroDocto"));

    // The Tab key goes through them as added, past the displays.
    QStringList order;
    QWidget* w = c.control<QWidget>("DBEdtCodCli");
    // Twelve stops. The read-only name display, the note, the labels and the read-only date are
    // not among them. The radio group contributes one stop per button.
    for (int i = 0; i < 12 && w; ++i, w = nextFocusable(w))
        order << tabName(w);
    EXPECT_EQ(order, QStringList({"DBEdtCodCli", "BtnBusca", "CPF", "CNPJ", "CEI", "DBEdtNroDocto", "ComboBStatus",
                                  "DBEdtFone", "BtnCalend", "DBGridCidades", "BtnNovo", "BtnExcluir"}));

    EXPECT_EQ(busca->text(), QStringLiteral("&Busca"));
    // The search button is not auto-default.
    EXPECT_FALSE(busca->autoDefault());
    EXPECT_EQ(busca->toolTip(), QStringLiteral("Procura a cidade"));
    EXPECT_TRUE(nomeCidade->isReadOnly());
    // Setting the display's text must leave the table browsing, as checked below.
    nomeCidade->setText(QStringLiteral("CAMPINAS"));
    EXPECT_EQ(tipo->ItemIndex(), 0);
    EXPECT_EQ(cadastro->displayText(), QStringLiteral("05/03/2008"));
    ASSERT_EQ(cidades->model()->columnCount(), 2);
    EXPECT_EQ(cidades->ColumnTitle(0), QStringLiteral("Cidade"));
    EXPECT_EQ(cidades->columnWidth(0), 150);
    EXPECT_EQ(cidades->model()->rowCount(), 2);
    EXPECT_TRUE(cidades->ReadOnly());
    EXPECT_EQ(c.clientes.State(), db::dsBrowse);

    // What each one stores.
    tipo->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(c.clientes.State(), db::dsEdit);
    c.focus(status);
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    c.focus(fone);
    QTest::keyClicks(fone, QStringLiteral("19987654321"));
    // phone() uses its own mask: the 11 digits show as "(19)98765-4321", unlike the 14-place mask
    // set by hand above.
    EXPECT_EQ(fone->text(), QStringLiteral("(19)98765-4321"));
    c.focus(cadastro);
    // The date edit is read-only, so these keys change nothing and the stored date stays
    // 2008-03-05.
    QTest::keyClicks(cadastro, QStringLiteral("01012000"));
    c.clientes.Post();
    const db::ResultSet r = c.database->select(
        QStringLiteral("SELECT TipoDocto, Status, Fone, DtaCad FROM CLIENTES WHERE CodCli = 7"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("1"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("I"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("19987654321"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("2008-03-05"));
}

// Placing beside nothing, a button read-only, a control sharing a cell elsewhere, a label left of the first
// column: mistakes of the form's code.
TEST(ControlBuilder, MisplacedOrMisusedControlsAreProgrammingErrors) {
    Cadastro c;
    ui::ControlBuilder b(&c.form, &c.ds);
    // Each misuse throws on the call that makes it. beside() throws with nothing to stand beside,
    // readOnly() on a button, at() after packed(), and at(-1) left of the first column.
    EXPECT_THROW(b.button(QStringLiteral("Novo"), QStringLiteral("BtnNovo")).beside(), std::logic_error);
    EXPECT_THROW(b.button(QStringLiteral("Exclui"), QStringLiteral("BtnExclui")).readOnly(), std::logic_error);
    EXPECT_THROW(b.button(QStringLiteral("Calend"), QStringLiteral("BtnCalend")).packed().at(3), std::logic_error);
    EXPECT_THROW(b.display(QStringLiteral("EdNome"), QStringLiteral("Nome")).at(-1), std::logic_error);
}
