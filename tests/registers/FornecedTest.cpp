// The supplier form through the register procedure: a new engineering supplier with a professional, the
// professionals that reports and responsible periods name, the laboratory's price table and the document
// duplicate message.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "FornecedoresFixture.h"
#include "DocumentoTelefone.h"
#include "RecusaEscrita.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/Utf8.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "registers/UEngenh.h"
#include "registers/UForneced.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/FornecedorReferencias.h"

namespace {

using common::u;

// The engineering supplier, and an exam a laboratory's price table can list.
class Fornecedores : public fornecedores_teste::FornecedorEngenharia {
protected:
    void SetUp() override {
        FornecedorEngenharia::SetUp();
        sessao->Banco().insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {10, "AUDIOMETRIA", 25});
    }
    int linhas(const QString& sql) { return sessao->Banco().select("SELECT count(*) FROM " + sql).rows.first().first().toInt(); }
};

// A new supplier is a laboratory, not an engineering firm; ticked as one, its first professional saves it
// (numbered from the counter) and gets an engineer's defaults.
TEST_F(Fornecedores, ANewSupplierGetsAProfessional) {
    novo("11222333000181", [&](registers::TFrmForneced& f) {
        db::Table& t = sessao->Cadastros().TbForneced;
        EXPECT_EQ(f.Caption(), "Vesk - Fornecedor - Incluindo Novo Registro");
        EXPECT_EQ(f.EdCodFor->text(), "31");
        EXPECT_FALSE(f.PageCForneced->TabVisible(1));
        EXPECT_TRUE(f.PageCForneced->TabVisible(3));
        t["Nome"].SetAsString("SEGURANCA TOTAL");
        f.DBCheckBEng->click();
        EXPECT_TRUE(f.PageCForneced->TabVisible(1));
        modal.expect("FrmEngenh", [](ui::Form& d) {
            auto& e = static_cast<registers::TFrmEngenh&>(d);
            EXPECT_EQ(e.Caption(), "Vesk - Profissional - Incluindo Novo Registro");
            EXPECT_EQ(e.LbRCC->text(), u("Nº CREA"));
            for (const QLabel* l : e.findChildren<QLabel*>())
                EXPECT_NE(l->text(), "TipoRCC") << "no caption of a field's name";
            EXPECT_FALSE(e.BtnImgAssinatura->isEnabled());
            db::DataSet& p = *e.DtsTabela.DataSet();
            EXPECT_EQ(p["RCC"].AsString(), "0000000000SP");
            p["TipoEngenh"].SetAsString("2");
            e.ComboBTipoEngenhChange();
            EXPECT_EQ(e.LbRCC->text(), u("Nº CREFITO"));
            p["Nome"].SetAsString("BRUNO TECNICO");
            ui::press(e.BtnOk);
        });
        ui::press(f.BtnNoEngenh);
        EXPECT_EQ(linhas("FORNECED WHERE CodFor = 31"), 1);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(linhas("FORNECED WHERE CodFor = 31 AND Nome = 'SEGURANCA TOTAL' AND Eng = '0' AND NroDocto = '11222333000181'"), 1);
    EXPECT_EQ(linhas("Engenh WHERE CodFor = 31 AND CodEngenh = 51 AND Nome = 'BRUNO TECNICO' AND TipoEngenh = '2'"), 1);
}

// A professional named by a company's or workplace's responsible period (engineer or either technician) or
// by a technical report cannot be deleted, nor can its supplier stop being an engineering firm.
TEST_F(Fornecedores, ReferencedProfessionalsStay) {
    struct Caso {
        const char* nome;
        const char* tabela;
        QStringList campos;
        QVariantList valores;
    };
    const Caso casos[] = {
        {"company engineer", "CliEngen", {"CodCli", "CodFor", "CodEngenh"}, {1, 7, 1}},
        {"company first technician", "CliEngen", {"CodCli", "CodFor", "CodEngenh", "CodTec1PPRA"}, {1, 7, 9, 1}},
        {"workplace second technician", "PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "CodTec2PPRA"},
         {1, 1, 7, 9, 1}},
        {"workplace engineer", "PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh"}, {1, 1, 7, 1}},
        {"technical report", "CliLaudo", {"CodCli", "CodPosto", "DtaLaudo", "CodExame", "CodFor", "CodEngenh"},
         {1, 0, "2026-01-01", 10, 7, 1}},
        {"nothing", nullptr, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& b = sessao->Banco();
        for (const char* t : {"CliEngen", "PosEngRe", "CliLaudo"})
            b.exec(QString("DELETE FROM %1").arg(t));
        if (c.tabela)
            b.insertRow(c.tabela, c.campos, c.valores);
        EXPECT_EQ(registers::ProfissionalReferenciado(*sessao, 7, 1), c.tabela != nullptr);
        EXPECT_EQ(registers::ProfissionalReferenciado(*sessao, 7), c.tabela != nullptr);
        edita(7, [&](registers::TFrmForneced& f) {
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
            if (c.tabela)
                messages.expectInfo(u("SUPER, operação abortada. Ainda existem Empresas com este Engenheiro."));
            ui::press(f.BtnExEngenh);
            if (c.tabela) {
                f.DBCheckBEng->click();
                messages.expectInfo(u("SUPER, operação abortada. Ainda existem Empresas com este Engenheiro."));
                ui::press(f.BtnOk);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            } else {
                ui::press(f.BtnOk);
            }
        });
        EXPECT_EQ(linhas("Engenh WHERE CodFor = 7"), c.tabela ? 1 : 0);
        if (!c.tabela)
            b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {7, 1, "ANA"});
    }
    // Unticked without references: its professionals go.
    edita(7, [&](registers::TFrmForneced& f) {
        f.DBCheckBEng->click();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Engenh WHERE CodFor = 7"), 0);
    EXPECT_EQ(linhas("FORNECED WHERE CodFor = 7 AND Eng = '1'"), 1);
}

// The laboratory's exam prices: "Novo" stores at once; an apply the engine refuses shows its message and
// keeps the form, the row and the change.
TEST_F(Fornecedores, TheExamPriceTableAndAnApplyError) {
    sessao->Banco().exec("UPDATE FORNECED SET Labor = '0' WHERE CodFor = 7");
    edita(7, [&](registers::TFrmForneced& f) {
        modal.expect("FrmSearch", [this](ui::Form& s) {
            sessao->Catalogos().TbExames.Locate("CodExame", {10});
            s.SetModalResult(ui::Form::mrOk);
        });
        ui::press(f.ExamLab.BtnNovo);
        EXPECT_EQ(linhas("ExamLab WHERE CodFor = 7 AND CodExame = 10 AND VlrCusto = 25"), 1);
        teste::RecusaEscrita(sessao->Banco(), "recusa", "BEFORE UPDATE", "ExamLab", "x");
        f.ExamLab.Cds.Edit();
        f.ExamLab.Cds["VlrCusto"].SetAsInteger(30);
        f.ExamLab.Cds.Post();
        messages.expectError();
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_EQ(f.ExamLab.Cds.ChangeCount(), 1);
        teste::RemoveRecusa(sessao->Banco(), "recusa");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("ExamLab WHERE CodFor = 7 AND VlrCusto = 30"), 1);
}

// A CEI already registered: the message names the number's caption; no check-digit test.
TEST_F(Fornecedores, ACeiDuplicateIsRefused) {
    sessao->Banco().insertRow("FORNECED", {"CodFor", "Nome", "TipoDocto", "NroDocto"}, {8, "OUTRO", "2", "123456789012"});
    edita(7, [&](registers::TFrmForneced& f) {
        f.RadioGTipoDoctoClick(2);
        sessao->Cadastros().TbForneced["NroDocto"].SetAsString("123456789012");
        messages.expectInfo(u("SUPER, este CEI Nº do CEI já consta no seu cadastrado."));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        sessao->Cadastros().TbForneced["NroDocto"].SetAsString("999999999999");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FORNECED WHERE CodFor = 7 AND NroDocto = '999999999999'"), 1);
}

// A new supplier saved early (its first exam price) after its number was changed confirms: the duplicate
// check finds only other suppliers' rows.
TEST_F(Fornecedores, ANewSupplierSavedEarlyWithAChangedNumberConfirms) {
    novo("11222333000181", [&](registers::TFrmForneced& f) {
        db::Table& t = sessao->Cadastros().TbForneced;
        t["Nome"].SetAsString("LABORATORIO BOM");
        t["NroDocto"].SetAsString("11444777000161");
        modal.expect("FrmSearch", [this](ui::Form& s) {
            sessao->Catalogos().TbExames.Locate("CodExame", {10});
            s.SetModalResult(ui::Form::mrOk);
        });
        ui::press(f.ExamLab.BtnNovo);
        EXPECT_EQ(linhas("FORNECED WHERE CodFor = 31 AND NroDocto = '11444777000161'"), 1);
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(linhas("ExamLab WHERE CodFor = 31 AND CodExame = 10"), 1);
    // Another supplier's number is still refused.
    edita(7, [&](registers::TFrmForneced& f) {
        sessao->Cadastros().TbForneced.Edit();
        sessao->Cadastros().TbForneced["NroDocto"].SetAsString("11444777000161");
        messages.expectInfo(u("SUPER, este CNPJ Nº do CNPJ já consta no seu cadastrado."));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Entering the type group remembers the number typed so far: away to another type and back restores it.
TEST_F(Fornecedores, SwitchingTheDocumentTypeBackRestoresTheTypedNumber) {
    edita(7, [&](registers::TFrmForneced& f) {
        db::Table& t = sessao->Cadastros().TbForneced;
        teste::EntraNoTipoDocto(f, t, "11444777000161");
        f.RadioGTipoDoctoClick(0);
        EXPECT_EQ(t["NroDocto"].AsString(), "00000000000");
        f.RadioGTipoDoctoClick(1);
        EXPECT_EQ(t["NroDocto"].AsString(), "11444777000161");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Telephone and fax take a mobile's eleven digits; a stored ten-digit number shows as before.
TEST_F(Fornecedores, APhoneTakesAMobileNumber) {
    sessao->Banco().exec("UPDATE FORNECED SET Fone = '1932320000' WHERE CodFor = 7");
    edita(7, [&](registers::TFrmForneced& f) {
        teste::DigitaCelularNoFax(f);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("FORNECED WHERE CodFor = 7 AND Fone = '1932320000' AND Fax = '19987654321'"), 1);
}

}  // namespace
