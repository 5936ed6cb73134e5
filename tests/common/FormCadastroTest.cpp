// The register-form base, driven on a code-and-description form over the equipment register (a register
// with a transaction of its own on new and on edit).
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "PrincFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FormCadastro.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;

// The exit confirmation as the form asks it for SUPER; questions must match this text exactly.
const QString Saida = u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. "
                        "Deseja realmente sair ?");

// The worked form: two data-aware edits and one check.
class TFrmEquipamento : public common::FormCadastro {
public:
    // The caption "Equipamento" is what appears inside the "Vesk - Equipamento - ..." captions the
    // tests check.
    TFrmEquipamento(ui::Context& context, common::Sessao& sessao)
        : FormCadastro(context, sessao, QStringLiteral("FrmEquipamento"), sessao.Catalogos().TbEquipame, QStringLiteral("Equipamento")) {}
    ui::DBEdit* DBEdtCodigo = nullptr;
    ui::DBEdit* DBEdtDescricao = nullptr;

protected:
    // Code and description go on separate rows, each bound to its field through DtsTabela.
    void MontaControles() override {
        ui::ControlBuilder b(Painel(), &DtsTabela);
        DBEdtCodigo = b.field("CodEquipamento", "DBEdtCodigo").label(u("Código")).as<ui::DBEdit>();
        b.row();
        DBEdtDescricao = b.field("Descricao", "DBEdtDescricao").label(u("Descrição")).as<ui::DBEdit>();
    }
    // A blank or spaces-only description aborts the save: MsgAbortaUsuario shows the message with
    // the user prefix and throws ui::Abort, which leaves the form open.
    void VerificaGravacao() override {
        if (tabela()["Descricao"].AsString().trimmed().isEmpty())
            sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Descrição."));
    }
};

// Before each test SUPER is logged in, the equipment form is registered, and row 1 AUDIOMETRO
// exists with the table already open.
class FormCadastro : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        sessao->Fabricas().Registra("FrmEquipamento", [this](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<TFrmEquipamento>(context, s);
        });
        sessao->Banco().insertRow("Equipame", {"CodEquipamento", "Descricao"}, {1, "AUDIOMETRO"});
        sessao->Catalogos().TbEquipame.Open();
    }
    // Runs the register procedure with `passo` as the form's user.
    void abre(int modo, const std::function<void(TFrmEquipamento&)>& passo) {
        // The callback runs while CadastroAcao shows the form, which is before abre returns, so
        // capturing passo by reference holds.
        modal.expect("FrmEquipamento", [&](ui::Form& f) { passo(static_cast<TFrmEquipamento&>(f)); });
        // Register 12 is the equipment register; modo picks new or edit.
        common::CadastroAcao(*sessao, 12, modo);
    }
    QString descricao(int cod) {
        const auto r = sessao->Banco().select("SELECT Descricao FROM Equipame WHERE CodEquipamento = ?", {cod});
        return r.rows.isEmpty() ? QStringLiteral("<none>") : r.rows.first().first().toString();
    }
    // DBConecDBVesk is the connection whose transaction the equipment register opens on new and on
    // edit.
    bool emTransacao() const { return sessao->DBConecDBVesk.InTransaction(); }
    // Focus comes first so the key clicks reach the widget.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
};

// Only viewing leaves the row in browse, so cancelling asks nothing and returns 2.
TEST_F(FormCadastro, ViewingAndClosingAsksNothingAndChangesNothing) {
    abre(common::CadastroEditar, [&](TFrmEquipamento& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Equipamento - Visualizando Registro");
        EXPECT_EQ(f.DBEdtDescricao->text(), "AUDIOMETRO");
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsBrowse);  // loading values never edits
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    EXPECT_FALSE(emTransacao());
}

// The first keystroke puts the row in edit and opens the transaction. Escape answered No keeps the
// form, the row and the edit; closing answered Yes cancels and rolls back, so the stored
// description is unchanged.
TEST_F(FormCadastro, AChangeEditsTheRowAndCancellingAsksNoKeepsYesRollsBack) {
    abre(common::CadastroEditar, [&](TFrmEquipamento& f) {
        digita(f.DBEdtDescricao, "X");
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsEdit);
        EXPECT_EQ(f.Caption(), "Vesk - Equipamento - Alterando Registro");
        EXPECT_TRUE(emTransacao());
        messages.expectQuestion(false, Saida);
        QTest::keyClick(&f, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsEdit);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        messages.expectQuestion(true, Saida);
        f.Close();  // the close button
    });
    EXPECT_EQ(descricao(1), "AUDIOMETRO");
    EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsBrowse);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(sessao->RetornoDialogo, 2);
}

// In new mode the transaction is open before any typing; Return in a plain edit posts, commits and
// returns 1.
TEST_F(FormCadastro, ANewRowConfirmedWithEnterIsPostedAndCommitted) {
    abre(common::CadastroNovo, [&](TFrmEquipamento& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Equipamento - Incluindo Novo Registro");
        EXPECT_TRUE(emTransacao());
        digita(f.DBEdtCodigo, "2");
        digita(f.DBEdtDescricao, "IMPEDANCIOMETRO");
        QTest::keyClick(f.DBEdtDescricao, Qt::Key_Return);  // typing not yet written is written first
    });
    EXPECT_EQ(descricao(2), "IMPEDANCIOMETRO");
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(sessao->RetornoDialogo, 1);
}

// Two refusals in a row: the form's own check (an info box), then the engine's duplicate-key
// error. After each, the form stays open with the row in insert and the transaction open, and the
// final cancel leaves code 3 unsaved.
TEST_F(FormCadastro, ARefusedPostKeepsTheFormTheRowAndTheTyping) {
    abre(common::CadastroNovo, [&](TFrmEquipamento& f) {
        digita(f.DBEdtCodigo, "3");
        // The form's own check, then the engine's refusal of a duplicate code.
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Descrição."));
        ui::press(f.BtnOk);
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsInsert);
        // Selecting all first makes typing "1" replace the "3".
        f.DBEdtCodigo->selectAll();
        digita(f.DBEdtCodigo, "1");
        digita(f.DBEdtDescricao, "DUPLICADO");
        messages.expectError();
        ui::press(f.BtnOk);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->Catalogos().TbEquipame.State(), db::dsInsert);
        EXPECT_EQ(f.DBEdtDescricao->text(), "DUPLICADO");
        EXPECT_TRUE(emTransacao());
        messages.expectQuestion(true, Saida);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(descricao(1), "AUDIOMETRO");
    EXPECT_EQ(descricao(3), "<none>");
    EXPECT_FALSE(emTransacao());
}

}  // namespace

namespace {

// In a memo Enter is a new line, never the confirmation.
class TFrmReceitPadrao : public common::FormCadastro {
public:
    // A register form over TbTexRecei whose description field is a memo.
    TFrmReceitPadrao(ui::Context& context, common::Sessao& sessao)
        : FormCadastro(context, sessao, QStringLiteral("FrmReceitPadrao"), sessao.Catalogos().TbTexRecei,
                       QString::fromUtf8("Receituário Padrão")) {}
    QWidget* memo = nullptr;

protected:
    void MontaControles() override {
        ui::ControlBuilder b(Painel(), &DtsTabela);
        b.field("CodReceitPadrao", "DBEdtCodigo");
        b.row();
        // Kept as a plain QWidget because the test only focuses it and types into it.
        memo = b.field("Receituario", "DBMemoReceituario").widget();
    }
};

// This form needs its own factory, since the fixture registers only the equipment form.
TEST_F(FormCadastro, EnterInAMemoIsANewLine) {
    sessao->Fabricas().Registra("FrmReceitPadrao", [this](common::Sessao& s) -> std::unique_ptr<ui::Form> {
        return ui::Form::create<TFrmReceitPadrao>(context, s);
    });
    sessao->Catalogos().TbTexRecei.Open();
    modal.expect("FrmReceitPadrao", [&](ui::Form& form) {
        auto& f = static_cast<TFrmReceitPadrao&>(form);
        f.memo->setFocus();
        QTest::keyClicks(f.memo, "A");
        QTest::keyClick(f.memo, Qt::Key_Return);
        QTest::keyClicks(f.memo, "B");
        QCoreApplication::processEvents();
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(sessao->Catalogos().TbTexRecei.State(), db::dsInsert);
        ui::press(f.BtnOk);
    });
    // Register 61 in new mode; the saved text "A\nB" shows that Return inserted a line break
    // instead of confirming.
    common::CadastroAcao(*sessao, 61, common::CadastroNovo);
    EXPECT_EQ(sessao->Banco().select("SELECT Receituario FROM TEXRECEI").rows.first().first().toString(), "A\nB");
}

}  // namespace
