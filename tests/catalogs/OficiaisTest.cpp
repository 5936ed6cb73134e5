// The CBO and CNAE forms: codes from the document check, notes and subclasses written with their master, in
// its transaction and under its rights, and a code that cannot change while rows refer to it.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/UCBO.h"
#include "catalogs/UCNAE.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Table.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;

// Drives the CBO form, action 3, and the CNAE form, action 4. A new record first passes through
// FrmChecdoc, and the number typed there becomes the code. Notes and subclasses are saved or
// dropped with their master, and the connection must end outside a transaction. SetUp registers
// SUPER and a LEITOR with right "1" on CCNAE and CCBO. documento queues the check dialog's
// handler, so it is called before the form's own modal.expect, in the order the dialogs open.
// linhas and botao read back results and find controls by name.
class Oficiais : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        addUser(2, "LEITOR", "abc", "U", {{"CCNAE", "1"}, {"CCBO", "1"}});
        catalogs::RegistraFormularios(sessao->Fabricas());
    }
    void documento(const QString& numero) {
        // The number is captured by value because the handler runs after documento has returned.
        modal.expect("FrmChecdoc", [numero](ui::Form& f) {
            auto& d = static_cast<common::TFrmChecdoc&>(f);
            d.MaskEdNroDocto->SetText(numero);
            ui::press(d.BtnOk);
        });
    }
    QStringList linhas(const QString& sql) {
        QStringList r;
        // Keeps only the first column of each row.
        for (const auto& row : sessao->Banco().select(sql).rows)
            r << row.first().toString();
        return r;
    }
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // Finds a button by object name in handlers that only have a plain ui::Form.
    static QAbstractButton* botao(ui::Form& f, const char* nome) { return f.findChild<QAbstractButton*>(nome); }
};

TEST_F(Oficiais, ACboTakesTheCheckedCodeAndKeepsNotesOnlyWithText) {
    logAs("SUPER");
    documento("225125");
    modal.expect("FrmCBO", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCBO&>(form);
        EXPECT_EQ(f.Caption(), "Vesk - CBO - Incluindo Novo Registro");
        // The number typed in the check dialog became the new record's code.
        EXPECT_EQ(sessao->Catalogos().TbCBO["CodCBO"].AsString(), "225125");
        digita(f.findChild<QWidget*>("DBEdNom_Ocup"), u("MÉDICO CLÍNICO"));
        digita(f.findChild<QWidget*>("DBMemoForm_Exp"), "CRM");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 3, common::CadastroNovo);
    EXPECT_EQ(linhas("SELECT Form_Exp FROM CBOObs WHERE CodCBO = '225125'"), QStringList{"CRM"});
    // Both rows were written and the transaction was closed.
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());

    // Clearing the only text removes the notes row.
    sessao->Catalogos().TbCBO.Refresh();
    modal.expect("FrmCBO", [&](ui::Form& f) {
        auto* memo = f.findChild<QPlainTextEdit*>("DBMemoForm_Exp");
        memo->setFocus();
        memo->selectAll();
        // Emptying the only text in the memo must delete the notes row instead of keeping an empty
        // one.
        QTest::keyClick(memo, Qt::Key_Delete);
        ui::press(botao(f, "BtnOk"));
    });
    common::CadastroAcao(*sessao, 3, common::CadastroEditar);
    EXPECT_TRUE(linhas("SELECT CodCBO FROM CBOObs").isEmpty());
}

TEST_F(Oficiais, ACboCodeUsedByAPlanningCannotChangeAndAFreeOneTakesItsNotes) {
    sessao->Banco().insertRow("CBO", {"CodCBO", "Nom_Ocup"}, {"223505", "ENFERMEIRO"});
    sessao->Banco().insertRow("CBOObs", {"CodCBO", "Descr_Familia"}, {"223505", "CUIDA"});
    // A function row still refers to 223505, which blocks changing that code.
    sessao->Banco().insertRow("FuncaoST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodCBO"}, {1, 0, 1, 1, "223505"});
    logAs("SUPER");
    sessao->Catalogos().TbCBO.Open();
    const auto troca = [&](const QString& para, const QString& recusa) {
        modal.expect("FrmCBO", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmCBO&>(form);
            f.DBEdCodCBO->setFocus();
            f.DBEdCodCBO->selectAll();
            QTest::keyClicks(f.DBEdCodCBO, para);
            // When a refusal is expected, "&Confirma" shows it, and the form is then cancelled
            // with the question answered yes; otherwise "&Confirma" saves.
            if (!recusa.isEmpty()) {
                messages.expectInfo(recusa);
                ui::press(f.BtnOk);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            } else {
                ui::press(f.BtnOk);
            }
        });
        common::CadastroAcao(*sessao, 3, common::CadastroEditar);
    };
    troca("223510", u("SUPER, operação abortada. Ainda existem Funções com este CBO."));
    // The refused change left the code as it was.
    EXPECT_EQ(linhas("SELECT CodCBO FROM CBO"), QStringList{"223505"});
    sessao->Banco().exec("DELETE FROM FuncaoST");
    // With no function referring to it, the code changes, and its notes row moves with it.
    troca("223510", QString());
    EXPECT_EQ(linhas("SELECT CodCBO FROM CBO"), QStringList{"223510"});
    EXPECT_EQ(linhas("SELECT CodCBO FROM CBOObs"), QStringList{"223510"});
}

TEST_F(Oficiais, CancellingANewCnaeTakesItsSubclassesAlong) {
    logAs("SUPER");
    documento("86101");
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        EXPECT_EQ(f.Caption(), u("Vesk - CNAE 2.0 - Código Nacional de Atividade Econômica - Incluindo Novo Registro"));
        // The subclass is posted in the form's table before the class is saved, so cancelling must
        // drop both.
        ui::press(f.BtnNoCNAESub);
        f.TbCNAESub["CodSubCla"].SetAsString("01");
        f.TbCNAESub["Descricao"].SetAsString("HOSPITAL");
        f.TbCNAESub.Post();
        EXPECT_TRUE(f.BtnExCNAESub->isEnabled());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroNovo);
    EXPECT_TRUE(linhas("SELECT CodCNAE FROM CNAESub").isEmpty());
    EXPECT_TRUE(linhas("SELECT CodCNAE FROM CNAE").isEmpty());
    // Both tables are empty and no transaction remains.
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Oficiais, TheSatPercentageTypedWithAPointIsStoredAndShownAsAPercentage) {
    logAs("SUPER");
    documento("86101");
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        // Confirming without a denomination is refused and the form stays open for the fields
        // typed next.
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Denominação."));
        ui::press(f.BtnOk);
        digita(f.findChild<QWidget*>("DBEdDescricao"), "HOSPITAIS");
        digita(f.DBEdPctSAT, "2.5");
        EXPECT_EQ(f.DBEdPctSAT->text(), "2.5");  // as typed, read as 2,5 on leaving
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroNovo);
    // The point typed becomes 2.5 stored, displayed with a comma, two decimals and a percent sign.
    EXPECT_EQ(sessao->Banco().select("SELECT PctSAT FROM CNAE").rows.first().first().toDouble(), 2.5);
    sessao->Catalogos().TbCNAE.Refresh();
    EXPECT_EQ(sessao->Catalogos().TbCNAE["PctSAT"].DisplayText(), "2,50%");
}

// The percentage's display holds three whole digits and two decimals: typing goes no further, so no value
// wider than what the company and workplace forms show is ever stored.
TEST_F(Oficiais, TheSatPercentageTakesOnlyWhatItsDisplayHolds) {
    const struct {
        const char* digitado;
        const char* mostrado;
        double gravado;
    } casos[] = {
        {"123456789", "123", 123},
        {"2.555", "2.55", 2.55},
        {"99,999", "99,99", 99.99},
        {"3x", "3", 3},
        {"1..5", "1.5", 1.5},
    };
    logAs("SUPER");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each case starts with no class, so the new one is the only row read back.
        sessao->Banco().exec("DELETE FROM CNAE");
        // Refreshed only once the table is open; on the first pass it may not be.
        if (sessao->Catalogos().TbCNAE.Active())
            sessao->Catalogos().TbCNAE.Refresh();
        documento("86101");
        modal.expect("FrmCNAE", [&](ui::Form& form) {
            auto& f = static_cast<catalogs::TFrmCNAE&>(form);
            digita(f.findChild<QWidget*>("DBEdDescricao"), "HOSPITAIS");
            digita(f.DBEdPctSAT, c.digitado);
            EXPECT_EQ(f.DBEdPctSAT->text(), c.mostrado);
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 4, common::CadastroNovo);
        const auto linhas = sessao->Banco().select("SELECT PctSAT FROM CNAE").rows;
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_DOUBLE_EQ(linhas.first().first().toDouble(), c.gravado);
    }
    // A stored value is edited from the text the edit shows, whichever separator it carries.
    sessao->Catalogos().TbCNAE.Refresh();
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        QApplication::setActiveWindow(&form);  // the edit shows its edit text, not the display, only with the focus
        f.DBEdPctSAT->setFocus();
        // The last case stored 1.5. End then Backspace leave "1." or "1,", and "25" makes it 1.25.
        QTest::keyClick(f.DBEdPctSAT, Qt::Key_End);
        QTest::keyClick(f.DBEdPctSAT, Qt::Key_Backspace);
        QTest::keyClicks(f.DBEdPctSAT, "25");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroEditar);
    EXPECT_DOUBLE_EQ(sessao->Banco().select("SELECT PctSAT FROM CNAE").rows.first().first().toDouble(), 1.25);
}

// The subclasses are typed in their grid; "&Novo" then "&Confirma" with nothing typed is refused, the class
// and the empty subclass kept to be filled or cancelled.
TEST_F(Oficiais, SubclassesAreTypedInTheGridAndAnEmptyOneIsRefused) {
    sessao->Banco().insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86101", "HOSPITAIS"});
    logAs("SUPER");
    sessao->Catalogos().TbCNAE.Open();
    // What the grid's cell editor hands its model when the user types and leaves the cell.
    const auto digitaNaCelula = [](ui::DBGrid* g, int coluna, const QString& texto) {
        // The grid must accept editing at all, or a cell's setData would test nothing a user can
        // do.
        ASSERT_NE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        const QModelIndex celula = g->model()->index(g->CurrentRow(), coluna);
        ASSERT_TRUE(g->model()->flags(celula) & Qt::ItemIsEditable);
        // Written through the model in the edit role, the way the grid's editor hands over typed
        // text.
        EXPECT_TRUE(g->model()->setData(celula, texto, Qt::EditRole));
    };
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        QApplication::setActiveWindow(&form);
        ui::press(f.BtnNoCNAESub);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Subclasse."));
        // The empty subclass is refused; the form stays open and the subclass stays in insert,
        // ready to be filled.
        ui::press(f.BtnOk);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TbCNAESub.State(), db::dsInsert);
        digitaNaCelula(f.DBGridSub, 0, "01");
        digitaNaCelula(f.DBGridSub, 1, "HOSPITAL GERAL");
        // The cell's text reached the subclass table.
        EXPECT_EQ(f.TbCNAESub["CodSubCla"].AsString(), "01");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroEditar);
    EXPECT_EQ(linhas("SELECT CodSubCla || '|' || Descricao FROM CNAESub"), QStringList{"01|HOSPITAL GERAL"});
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Oficiais, AReadOnlyUserCannotTouchTheSubclasses) {
    sessao->Banco().insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86101", "HOSPITAIS"});
    sessao->Banco().insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86101", "01", "GERAL"});
    logAs("LEITOR");
    sessao->Catalogos().TbCNAE.Open();
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
        ui::press(f.BtnNoCNAESub);
        messages.expectInfo(u("Usuário não habilitado(a) para executar esta opcão."));
        ui::press(f.BtnExCNAESub);
        // The refused presses left the class in browse.
        EXPECT_EQ(sessao->Catalogos().TbCNAE.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroEditar);
    EXPECT_EQ(linhas("SELECT CodSubCla FROM CNAESub"), QStringList{"01"});
}

// A changed class code is checked before anything moves: another class's code is refused with the
// subclasses where they were; a free code takes the class and its subclasses together.
TEST_F(Oficiais, AChangedCnaeCodeIsCheckedAndTakesItsSubclassesAlong) {
    auto& b = sessao->Banco();
    b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86101", "HOSPITAIS"});
    b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86102", "CLINICAS"});
    b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86101", "01", "GERAL"});
    b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86102", "02", "OUTRA"});
    logAs("SUPER");
    db::Table& cnae = sessao->Catalogos().TbCNAE;
    cnae.Open();
    ASSERT_TRUE(cnae.Locate("CodCNAE", {"86101"}));
    const auto subclasses = [this] {
        return linhas("SELECT CodCNAE || '/' || CodSubCla FROM CNAESub ORDER BY CodSubCla");
    };
    modal.expect("FrmCNAE", [&](ui::Form& form) {
        auto& f = static_cast<catalogs::TFrmCNAE&>(form);
        // The code is changed directly on the table to the other class's code.
        cnae.Edit();
        cnae["CodCNAE"].SetAsString("86102");
        messages.expectInfo(u("SUPER, o CNAE digitado já existe no seu cadastro. Favor verificar.!"));
        ui::press(f.BtnOk);
        // ModalResult 0 means the refusal left the form open.
        EXPECT_EQ(f.ModalResult(), 0);
        // The refused code moved no subclass.
        EXPECT_EQ(subclasses(), (QStringList{"86101/01", "86102/02"}));
        cnae["CodCNAE"].SetAsString("86103");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 4, common::CadastroEditar);
    EXPECT_EQ(linhas("SELECT CodCNAE FROM CNAE ORDER BY CodCNAE"), (QStringList{"86102", "86103"}));
    // Subclass 01 followed its class to 86103, and 86102's subclass stayed where it was.
    EXPECT_EQ(subclasses(), (QStringList{"86103/01", "86102/02"}));
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

TEST_F(Oficiais, DeletingACnaeDeletesItsSubclasses) {
    sessao->Banco().insertRow("CNAE", {"CodCNAE", "Descricao"}, {"86101", "HOSPITAIS"});
    sessao->Banco().insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86101", "01", "GERAL"});
    logAs("SUPER");
    sessao->Catalogos().TbCNAE.Open();
    // No form is queued for delete: the current and only CNAE is deleted, and its subclass must go
    // with it.
    common::CadastroAcao(*sessao, 4, common::CadastroExcluir);
    EXPECT_TRUE(linhas("SELECT CodCNAE FROM CNAESub").isEmpty());
}

}  // namespace
