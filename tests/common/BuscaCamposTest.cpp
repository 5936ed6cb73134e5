// The lookup and field helpers on the main window's scratch datasets, and the catalog codes taken as the
// highest plus one.
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include "ErroNaoRegistrado.h"
#include "PrincFixture.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MaskEdit.h"
#include "common/BuscaCampos.h"
#include "common/NroSeq.h"

namespace {

// The refusal shown for an empty code when the field is required; like every box here it starts
// with the logged user's name and a comma.
const QString Required = QStringLiteral(
    "ANA, é obrigatório o preenchimento deste campo. Caso você tenha dúvidas consulte o administrador operacional "
    "do sistema.");
const QString NotFound = QStringLiteral("ANA, código não encontrado. Favor digitar novamente!");
// The SQL lookup's not-found box has its own text, so it is kept apart from NotFound and checked
// letter for letter.
const QString NotFoundSql = QStringLiteral("ANA, código não encontrato. Favor digitar novamente!");

// Logs in ANA, replaces Unidades with exactly three rows (1 METRO, 2 LITRO, 15 QUILO), binds an
// unopened table to it, and shows a window of four named edits so that where focus lands can be
// read back by object name.
class Busca : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, QStringLiteral("ANA"), QString(), QStringLiteral("S"));
        addUser(2, QStringLiteral("BETO"), QString(), QStringLiteral("U"));
        logAs(QStringLiteral("ANA"));
        // Emptying first makes the row count of 3 and the next code of 16 used later depend only
        // on the three rows inserted here.
        sessao->Banco().exec(QStringLiteral("DELETE FROM Unidades"));
        for (const auto& [cod, nome] : {std::pair{1, "METRO"}, {2, "LITRO"}, {15, "QUILO"}})
            sessao->Banco().insertRow(QStringLiteral("Unidades"), {"CodUnid", "Descricao"}, {cod, QString(nome)});
        // The table is never opened here; the lookup test checks that it is still closed after
        // every call.
        unidades = std::make_unique<db::Table>(&sessao->DBConecDBVesk);
        unidades->Name = QStringLiteral("TbUnidades");
        unidades->SetTableName(QStringLiteral("Unidades.DB"));

        janela = std::make_unique<QWidget>();
        dbCodigo = new ui::DBEdit(janela.get());
        dbCodigo->setObjectName(QStringLiteral("DBEdCodigo"));
        edCodigo = new QLineEdit(janela.get());
        edCodigo->setObjectName(QStringLiteral("EdCodigo"));
        descricao = new QLineEdit(janela.get());
        descricao->setObjectName(QStringLiteral("EdDescricao"));
        outro = new QLineEdit(janela.get());
        outro->setObjectName(QStringLiteral("EdOutro"));
        // The window is shown and made active before any test moves focus inside it.
        janela->show();
        QApplication::setActiveWindow(janela.get());
    }
    void TearDown() override {
        // The window owns the four edits as their parent, so resetting it deletes them; the raw
        // pointers are not deleted on their own.
        janela.reset();
        unidades.reset();
        PrincFixture::TearDown();
    }
    // Returns an empty name when nothing in the window has focus.
    QString focused() const { return janela->focusWidget() ? janela->focusWidget()->objectName() : QString(); }
    // Every helper leaves the scratch datasets as it found them: closed, on no index, back on the alias.
    void expectScratchReset() {
        EXPECT_FALSE(sessao->TbAux.Active());
        EXPECT_EQ(sessao->TbAux.IndexFieldNames(), QString());
        EXPECT_FALSE(sessao->QryAux.Active());
        EXPECT_EQ(sessao->QryAux.DatabaseName(), &sessao->DBVesk2008);
        EXPECT_TRUE(sessao->QryAux.SQL.isEmpty());
    }

    // Built in SetUp and never opened there; helpers receive it as the caller's table.
    std::unique_ptr<db::Table> unidades;
    std::unique_ptr<QWidget> janela;
    // Owned by janela; valid only between SetUp and TearDown.
    ui::DBEdit* dbCodigo = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* descricao = nullptr;
    QLineEdit* outro = nullptr;
};

}  // namespace

// Each case runs through both lookups, with the same code and the same expected outcome for the
// data-aware edit and the plain edit.
TEST_F(Busca, CodeLookupsFillTheDescriptionOrRefuseTheCode) {
    struct Case {
        const char* fault;
        QString indices, campo, codigo;
        bool obrigatorio;
        QString message;  // empty: none, the lookup returns true
        QString descricao;
        bool focoNoCodigo;
    };
    // Worked examples: " 15 " finds QUILO, so blanks are trimmed; "2x" and "2'" give the not-found
    // box and no engine error; "litro" searched on the Descricao index returns CodUnid 2, so the
    // match ignores case.
    const Case cases[] = {
        {"found code not shown", "", "Descricao", "2", false, "", "LITRO", false},
        {"blanks around the code refused", "", "Descricao", " 15 ", false, "", "QUILO", false},
        {"empty optional code refused", "", "Descricao", "", false, "", "", false},
        {"empty required code accepted", "", "Descricao", "", true, Required, "", true},
        {"unknown code accepted", "", "Descricao", "99", false, NotFound, "ANTIGA", true},
        {"number with letters taken for the number", "", "Descricao", "2x", false, NotFound, "ANTIGA", true},
        {"quote in the code reaches the statement", "", "Descricao", "2'", false, NotFound, "ANTIGA", true},
        {"secondary index ignored", "Descricao", "CodUnid", "litro", false, "", "2", false},
    };
    for (bool variantDB : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fault) + (variantDB ? " (data-aware edit)" : " (plain edit)"));
            // ANTIGA is restored each time, so a refused code is seen to leave the description
            // alone, while an accepted empty optional code clears it to empty.
            descricao->setText(QStringLiteral("ANTIGA"));
            // Focus starts on the unrelated edit, so finding it on the code edit proves the helper
            // moved it there.
            outro->setFocus();
            // The box is queued before the call; pending() being 0 afterwards shows it was shown
            // and consumed.
            if (!c.message.isEmpty())
                messages.expectInfo(c.message);
            // The static_cast compiles only because DBEdit derives from QLineEdit; either edit is
            // then compared by name.
            QLineEdit* codigo = variantDB ? static_cast<QLineEdit*>(dbCodigo) : edCodigo;
            bool result = false;
            bool aborted = false;
            try {
                // The two helpers take the code edit and the description edit in opposite order.
                result = variantDB ? common::BuscaCodigoDBEdit(*sessao, *unidades, c.campo, c.indices, c.codigo, descricao,
                                                              dbCodigo, c.obrigatorio)
                                   : common::BuscaCodigoEdit(*sessao, *unidades, c.campo, c.indices, c.codigo, edCodigo,
                                                            descricao, c.obrigatorio);
            } catch (const ui::Abort&) {
                aborted = true;
            }
            // Abort and a true result exclude each other: when the helper throws, result keeps its
            // false default.
            EXPECT_EQ(aborted, !c.message.isEmpty());
            EXPECT_EQ(result, c.message.isEmpty());
            EXPECT_EQ(descricao->text(), c.descricao);
            EXPECT_EQ(focused(), c.focoNoCodigo ? codigo->objectName() : outro->objectName());
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_FALSE(unidades->Active());  // the caller's own table is never moved
            expectScratchReset();
        }
    }
}

// The code reaches the statement only through the :CODIGO parameter; each case ends with the same
// reset of the scratch datasets.
TEST_F(Busca, SqlLookupBindsTheTypedCodeAndRefusesAnythingElse) {
    const QString select = QStringLiteral("select CodUnid, Descricao from Unidades where CodUnid = :CODIGO");
    struct Case {
        const char* fault;
        QString codigo;
        QString typedInPlainEdit;  // the plain edit's text decides where the focus goes
        bool found;
        QString descricao;
        QString focus;
    };
    // On a miss, focus goes to the plain edit when it holds text and to the data-aware edit when
    // it is empty; a hit leaves focus on EdOutro.
    const Case cases[] = {
        {"found code not shown", "15", "15", true, "QUILO", "EdOutro"},
        {"unknown code accepted", "99", "99", false, "", "EdCodigo"},
        {"focus not on the data-aware edit when the plain one is empty", "99", "", false, "", "DBEdCodigo"},
        {"typed text spliced into the statement", "1 or 1=1", "1 or 1=1", false, "", "EdCodigo"},
        {"typed text spliced into the statement (quote)", "1'--", "1'--", false, "", "EdCodigo"},
        {"empty code ran the statement", "", "", false, "", "DBEdCodigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        descricao->setText(QStringLiteral("ANTIGA"));
        edCodigo->setText(c.typedInPlainEdit);
        outro->setFocus();
        if (!c.found)
            messages.expectInfo(NotFoundSql);
        bool aborted = false;
        try {
            // When Abort is thrown this expectation is skipped, so true is checked only on the
            // found path.
            EXPECT_TRUE(common::BuscaCodigoSQL(*sessao, *unidades, select, c.codigo, QStringLiteral("Descricao"), dbCodigo,
                                              edCodigo, descricao));
        } catch (const ui::Abort&) {
            aborted = true;
        }
        EXPECT_EQ(aborted, !c.found);
        EXPECT_EQ(descricao->text(), c.descricao);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(messages.pending(), 0);
        expectScratchReset();
    }
    // Still three rows after codes such as "1 or 1=1", so none of the typed text changed the
    // table.
    EXPECT_EQ(sessao->Banco().select(QStringLiteral("select count(*) from Unidades")).rows.first().first().toInt(), 3);

    // A statement that fails still gives the query back to the alias.
    EXPECT_THROW(common::BuscaCodigoSQL(*sessao, *unidades, QStringLiteral("select * from NaoExiste where X = :CODIGO"),
                                       QStringLiteral("1"), QStringLiteral("Descricao"), dbCodigo, edCodigo, descricao),
                 db::EngineError);
    expectScratchReset();
}

// Mixes BuscaCampo cases with ExisteChave, all on the shared scratch table, which must come back
// closed and unfiltered each time.
TEST_F(Busca, FieldByKeyAndKeyExistenceThroughTheScratchTable) {
    // Whatever the previous user of the scratch table left on it is cleared first.
    sessao->TbAux.SetTableName(QStringLiteral("Unidades.DB"));
    // With this filter only code 1 would be visible, so the first case returns QUILO only if
    // BuscaCampo drops it.
    sessao->TbAux.SetFilter(QStringLiteral("CodUnid = 1"));
    sessao->TbAux.SetFiltered(true);

    struct Case {
        const char* fault;
        QString campo, indices, chave, esperado;
    };
    // Misses, an empty key and letters for a numeric key all give an empty string, not an
    // exception; "METRO" on Descricao gives "1".
    const Case cases[] = {
        {"filter of the previous caller kept", "Descricao", "", "15", "QUILO"},
        {"absent key gave a value", "Descricao", "", "7", ""},
        {"empty key gave a value", "Descricao", "", "", ""},
        {"letters for a numeric key failed the lookup", "Descricao", "", "abc", ""},
        {"index names ignored", "CodUnid", "Descricao", "METRO", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(common::BuscaCampo(*sessao, *unidades, c.campo, c.indices, c.chave), c.esperado);
        expectScratchReset();
        // Checked after every call, since the filter was set only once before the loop.
        EXPECT_FALSE(sessao->TbAux.Filtered());
    }

    // An existing key with the last flag false returns true and queues no box; an absent key
    // returns false whatever the flag.
    EXPECT_TRUE(common::ExisteChave(*sessao, *unidades, QStringLiteral("2"), QString(), QStringLiteral("já existe."), false));
    EXPECT_FALSE(common::ExisteChave(*sessao, *unidades, QStringLiteral("7"), QString(), QStringLiteral("já existe."), true));
    // Box text is the user's name, a comma and the message passed in, queued before the call that
    // raises it.
    messages.expectInfo(QStringLiteral("ANA, Unidade já Cadastrada."));
    EXPECT_THROW(common::ExisteChave(*sessao, *unidades, QStringLiteral("litro"), QStringLiteral("Descricao"),
                                    QStringLiteral("Unidade já Cadastrada."), true),
                 ui::Abort);
    expectScratchReset();
}

// Before each call the table is left open, on the Descricao index and a one-row range; afterwards
// it must be closed with the index name unchanged.
TEST_F(Busca, EditByKeyOpensTheRegisterOnlyForAKeyThatExistsAndLeavesTheTableClosed) {
    unidades->SetIndexFieldNames(QStringLiteral("Descricao"));
    unidades->Open();
    unidades->SetRange({QStringLiteral("QUILO")}, {QStringLiteral("QUILO")});

    common::EditaPorChave(*sessao, *unidades, QString(), QStringLiteral("99"), 7);  // absent: nothing shown
    EXPECT_FALSE(unidades->Active());
    EXPECT_EQ(unidades->IndexFieldNames(), QStringLiteral("Descricao"));

    // This folder registers no register form: the procedure reports the missing one and ends the operation.
    messages.expectError(ErroNaoRegistrado(sessao->RegistroDaEntrada(7)->formularios.first()));
    // Code 2 exists, so the procedure goes on to the register form of entry 7; with none
    // registered it reports the error and aborts, and the table is still closed with its index
    // name kept on this path too.
    EXPECT_THROW(common::EditaPorChave(*sessao, *unidades, QString(), QStringLiteral("2"), 7), ui::Abort);
    EXPECT_FALSE(unidades->Active());
    EXPECT_EQ(unidades->IndexFieldNames(), QStringLiteral("Descricao"));
}

TEST_F(Busca, UserNameByCode) {
    // Only codes 1 and 2 exist after SetUp; zero, negative and unknown codes all give an empty
    // name.
    const std::pair<int, const char*> cases[] = {{0, ""}, {-1, ""}, {1, "ANA"}, {2, "BETO"}, {77, ""}};
    for (const auto& [codigo, nome] : cases)
        EXPECT_EQ(common::NomeUsuarioCod(*sessao, codigo), QString::fromLatin1(nome)) << codigo;
}

// The table starts on another file, filtered and ranged, to show AbreTabela replaces all three.
TEST_F(Busca, OpeningAndClosingATableDropsItsRangeFilterAndOrder) {
    db::Table t(&sessao->DBConecDBVesk);
    t.SetTableName(QStringLiteral("Usuarios.DB"));
    t.Open();
    t.SetFilter(QStringLiteral("CodUsuario = 99"));
    t.SetFiltered(true);
    t.SetRange({5}, {6});

    common::AbreTabela(QStringLiteral("Unidades.DB"), QStringLiteral("Descricao"), t);
    EXPECT_TRUE(t.Active());
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.Filter(), QString());
    t.First();
    // Ordered by Descricao the rows run LITRO, METRO, QUILO, so the first is LITRO; a count of 3
    // shows the range on 5..6 is gone.
    EXPECT_EQ(t["Descricao"].AsString(), QStringLiteral("LITRO"));
    EXPECT_EQ(t.RecordCount(), 3);

    t.SetFilter(QStringLiteral("CodUnid = 1"));
    t.SetFiltered(true);
    // FechaTabela clears the filter and the index names along with closing.
    common::FechaTabela(t);
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(t.Filtered());
    EXPECT_EQ(t.Filter(), QString());
    EXPECT_EQ(t.IndexFieldNames(), QString());
}

// Blank, all-space and an unfilled date mask are refused with a box and focus moved to that edit;
// any typed content is accepted and focus stays put.
TEST_F(Busca, RequiredFieldRefusesEmptyBlankAndTheEmptyDateMask) {
    auto* data = new ui::MaskEdit(QStringLiteral("99/99/9999;1; "), janela.get());
    data->setObjectName(QStringLiteral("EdData"));
    data->show();
    struct Case {
        const char* fault;
        QLineEdit* edit;
        QString texto;
        bool refused;
    };
    const Case cases[] = {
        {"empty text accepted", outro, "", true},
        {"blanks accepted", outro, "   ", true},
        {"empty date mask accepted", data, "", true},
        {"text refused", outro, "x", false},
        {"typed date refused", data, "10/03/2026", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A mask edit takes its text through its own SetText; plain edits through setText.
        if (auto* m = qobject_cast<ui::MaskEdit*>(c.edit))
            m->SetText(c.texto);
        else
            c.edit->setText(c.texto);
        // Focus starts elsewhere, so a refusal is seen to move it onto the edit and an acceptance
        // to leave it on EdDescricao.
        descricao->setFocus();
        if (c.refused) {
            messages.expectInfo(QStringLiteral("ANA, é obrigatório o preenchimento da Data de Vencimento."));
            EXPECT_THROW(common::ValidaCampoObrig(*sessao, c.edit, QStringLiteral("da Data de Vencimento.")), ui::Abort);
            EXPECT_EQ(focused(), c.edit->objectName());
        } else {
            common::ValidaCampoObrig(*sessao, c.edit, QStringLiteral("da Data de Vencimento."));
            EXPECT_EQ(focused(), QStringLiteral("EdDescricao"));
        }
        EXPECT_EQ(messages.pending(), 0);
    }
}

// Disabling makes the edit read-only, drops tab focus, and paints blue text on the button-face
// colour; enabling restores editing, tab focus and the window colour, with the text colour left
// unchecked.
TEST_F(Busca, DisabledEditIsReadOnlyBlueOnButtonFaceAndOutOfTheTabOrder) {
    common::HabilitaDBEdit(dbCodigo, false);
    EXPECT_TRUE(dbCodigo->isReadOnly());
    EXPECT_EQ(dbCodigo->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(dbCodigo->palette().color(QPalette::Base), ui::Colors::fromName(QStringLiteral("clBtnFace")));
    EXPECT_EQ(dbCodigo->palette().color(QPalette::Text), QColor(Qt::blue));
    common::HabilitaDBEdit(dbCodigo, true);
    EXPECT_FALSE(dbCodigo->isReadOnly());
    EXPECT_NE(dbCodigo->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(dbCodigo->palette().color(QPalette::Base), ui::Colors::fromName(QStringLiteral("clWindow")));
}

// The code is the last row's value in the given order plus one: empty gives 1; with 15 and 20 in
// code order it is 21; ordered by Descricao (AREA, QUILO) the last row is 15, giving 16.
TEST_F(Busca, NextCatalogCodeIsTheHighestPlusOne) {
    sessao->Banco().exec(QStringLiteral("DELETE FROM Unidades"));
    EXPECT_EQ(common::ProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid")), 1);
    sessao->Banco().insertRow(QStringLiteral("Unidades"), {"CodUnid", "Descricao"}, {15, QStringLiteral("QUILO")});
    sessao->Banco().insertRow(QStringLiteral("Unidades"), {"CodUnid", "Descricao"}, {20, QStringLiteral("AREA")});
    EXPECT_EQ(common::ProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid")), 21);
    // In another order the last row is another one.
    EXPECT_EQ(common::ProximoCodigo(*sessao, *unidades, QStringLiteral("Descricao"), QStringLiteral("CodUnid")), 16);
    expectScratchReset();
}

// PostComProximoCodigo retries the code on conflict without adding a NroSeq counter row.
TEST_F(Busca, ACodeTakenByAnotherWorkstationMeanwhileIsTakenAgainOnPost) {
    // No counter row is added for a catalog numbered this way.
    const int contadores =
        sessao->Banco().select(QStringLiteral("select count(*) from NroSeq")).rows.first().first().toInt();
    unidades->Open();
    unidades->Append();
    (*unidades)["CodUnid"].SetAsInteger(common::ProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid")));
    (*unidades)["Descricao"].SetAsString(QStringLiteral("GRAMA"));
    // Rows 1, 2 and 15 are present, so the last code is 15 and the next is 16.
    EXPECT_EQ((*unidades)["CodUnid"].AsInteger(), 16);
    // While the form was open another workstation saved codes 16 and 17.
    sessao->Banco().insertRow(QStringLiteral("Unidades"), {"CodUnid", "Descricao"}, {16, QStringLiteral("OUTRA")});
    sessao->Banco().insertRow(QStringLiteral("Unidades"), {"CodUnid", "Descricao"}, {17, QStringLiteral("MAIS")});
    messages.expectInfo(QStringLiteral("ANA, o código 16 foi gravado por outra estação enquanto este registro era "
                                       "preenchido. O registro foi gravado com o código 18."));
    // 16 and 17 are now taken, so the row is posted as 18 and the box names both the code asked
    // for and the code used.
    common::PostComProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid"));
    // Browse state shows the post completed.
    EXPECT_EQ(unidades->State(), db::dsBrowse);
    EXPECT_EQ(sessao->Banco()
                  .select(QStringLiteral("select Descricao from Unidades where CodUnid = 18"))
                  .rows.first()
                  .first()
                  .toString(),
              QStringLiteral("GRAMA"));
    EXPECT_EQ(sessao->Banco().select(QStringLiteral("select count(*) from NroSeq")).rows.first().first().toInt(), contadores);

    // Free at once: posted as given, no box.
    unidades->Append();
    (*unidades)["CodUnid"].SetAsInteger(common::ProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid")));
    common::PostComProximoCodigo(*sessao, *unidades, QString(), QStringLiteral("CodUnid"));
    // The last code is now 18, so 19 is free and posted as given.
    EXPECT_EQ((*unidades)["CodUnid"].AsInteger(), 19);
    EXPECT_EQ(messages.pending(), 0);
}
