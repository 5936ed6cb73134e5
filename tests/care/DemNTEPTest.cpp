// The NTEP statement: the ranges of an activity grouped by chapter under the chapter's description, for the
// current company (with its name and document) or for the class shown in the CNAE register (without them);
// the interval is text ("M40 - M54") and the class is the code's first four digits.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "../common/PrincFixture.h"
#include "ClientesFixture.h"
#include "GoldenFiles.h"
#include "PaginasImpressas.h"
#include "TextosLongos.h"
#include "care/QRListFrmDem_NTEP.h"
#include "care/RegistraFormularios.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/FabricasFormularios.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using common::u;

class DemNTEP : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        care::RegistraFormularios(sessao->Fabricas(), printing);
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "PctSAT"}, {"25110", u("FABRICAÇÃO DE ESTRUTURAS"), 3.0});
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "PctSAT"}, {"86101", "HOSPITAIS", 2.0});
        // Chapter XIII holds two ranges of the class, IX one; 2512 is another class.
        for (const auto& [cnae, cat1, cat2, cap] :
             {std::tuple{"2511", "M60", "M79", "XIII"}, std::tuple{"2511", "I80", "I89", "IX"},
              std::tuple{"2511", "M40", "M54", "XIII"}, std::tuple{"2512", "F32", "F39", "V"}}) {
            insere("CIDCNAE", {{"CNAE", cnae}, {"CAT1", cat1}, {"CAT2", cat2}});
            insere("CIDINTER", {{"CAT1", cat1}, {"CAT2", cat2}, {"CAP", cap}});
        }
        insere("CID10CAP", {{"CID10", "XIII"}, {"CAP", "XIII"}, {"DESCR", u("Doenças do sistema osteomuscular")}});
        insere("CID10CAP", {{"CID10", "IX"}, {"CAP", "IX"}, {"DESCR", u("Doenças do aparelho circulatório")}});
        b.exec("UPDATE Prestado SET Nome = 'CLINICA VIDA', Endereco = 'RUA A, 10', Cidade = 'CAMPINAS', UF = 'SP' "
               "WHERE CodPrestadora = 1");
        for (const auto& [cod, cnae] : {std::pair{1, "25110"}, std::pair{2, ""}})
            construtores::criaEmpresa(b, {{"CodCli", cod}, {"CodCNAE", cnae}, {"Nome", "ACME LTDA"},
                                          {"NroDocto", "11222333000181"}, {"TipoDocto", "1"}});
        sessao->Cadastros().TbClientes.Open();
    }
    report::Pages statement(int codCli) {
        EXPECT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {codCli}));
        auto pages = sessao->Fabricas().PreparaRelatorio("TQRListFrmDem_NTEP", *sessao, {});
        EXPECT_TRUE(pages.has_value());
        return pages ? std::move(*pages) : report::Pages();
    }
    void golden(const char* name, const report::Pages& pages) {
        checkGoldenFile(QStringLiteral(CARE_GOLDEN_DIR), QString::fromLatin1(name), report::dumpPages(pages));
    }
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

TEST_F(DemNTEP, TheCompanysActivityGroupedByChapter) { golden("dem_ntep_empresa.txt", statement(1)); }

TEST_F(DemNTEP, ACompanyWithoutActivityListsNothing) { golden("dem_ntep_sem_cnae.txt", statement(2)); }

// A company's name, its activity's description and the provider's name and address as long as their fields take:
// each prints whole, smaller type first, then more lines that move what follows down.
TEST_F(DemNTEP, LongNamesAndActivityPrintWhole) {
    using textos_longos::texto;
    auto& b = sessao->Banco();
    const QStringList longos{texto(70, QStringLiteral("EMPRESA")), texto(100, QStringLiteral("ATIVIDADE")),
                             texto(60, QStringLiteral("PRESTADORA")), texto(50, QStringLiteral("ENDERECO"))};
    b.exec("UPDATE CLIENTES SET Nome = ? WHERE CodCli = 1", {longos[0]});
    b.exec("UPDATE CNAE SET Descricao = ? WHERE CodCNAE = '25110'", {longos[1]});
    b.exec("UPDATE Prestado SET Nome = ?, Endereco = ? WHERE CodPrestadora = 1", {longos[2], longos[3]});
    sessao->Cadastros().TbClientes.Refresh();
    const report::Pages p = statement(1);
    impressoInteiro(p, longos + QStringList{longos[2]});  // the provider signs above its letterhead too
    EXPECT_TRUE(lugarDe(p, QStringLiteral("CNAE - Código Nacional de Atividade Econômica")) <
                lugarDe(p, QStringLiteral("DOENÇAS RELACIONADAS COM O TRABALHO")));
}

// With the CNAE register open its current class is printed, and the company is not.
TEST_F(DemNTEP, TheClassOfTheCnaeRegister) {
    db::Table& cnae = sessao->Catalogos().TbCNAE;
    cnae.Open();
    ASSERT_TRUE(cnae.Locate("CodCNAE", {"25110"}));
    const auto cadastro = ui::Form::create<ui::Form>(context, QStringLiteral("FrmCNAE"));
    golden("dem_ntep_cadastro.txt", statement(2));
}

// The company form's "Demonstrativo NTEP" is previewed from either button, never sent to a printer.
class DemNTEPEmpresa : public clientes_teste::Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        care::RegistraFormularios(sessao->Fabricas(), printing);
        sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "CodCNAE"},
                                  {7, "BETA", "0", 1, "25110"});
        sessao->Banco().insertRow("CliAdAdm", {"CodCli"}, {7});
    }
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
};

TEST_F(DemNTEPEmpresa, BothButtonsPreview) {
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        f.PageCCliente->SetActivePageIndex(8);
        f.ComboBRelatorio->setCurrentIndex(21);
        f.AjustaRelatorio();
        for (QPushButton* botao : {f.BtnVisRel, f.BtnImprRel}) {
            modal.expect("FrmPreview", [](ui::Form& preview) {
                EXPECT_EQ(preview.Caption(), "Vesk - Demonstrativo NTEP");
                preview.Close();
            });
            ui::press(botao);
        }
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_TRUE(printers.jobs().empty());
}

}  // namespace
