// Every form and report the program asks for by name is registered by one of the subsystems the shell starts: an
// unregistered name is a programming error, so none may reach a user.
#include <gtest/gtest.h>

#include <QStringList>

#include "TempFolders.h"
#include "care/RegistraFormularios.h"
#include "catalogs/RegistraFormularios.h"
#include "common/CID10.h"
#include "common/FabricasFormularios.h"
#include "common/MedidaControle.h"
#include "common/NovDtaPlanej.h"
#include "common/SetorRi.h"
#include "finance/RegistraFormularios.h"
#include "planning/RegistraFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "registers/RegistraFormularios.h"
#include "registers/RelatoriosPosto.h"
#include "registers/UCliente.h"
#include "reports/EntradasImpressao.h"
#include "reports/RegistraFormularios.h"

namespace {

struct NomesRegistrados : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    void SetUp() override {
        catalogs::RegistraFormularios(fabricas);
        registers::RegistraFormularios(fabricas);
        reports::RegistraFormularios(fabricas, printing);
        planning::RegistraFormularios(fabricas);
        care::RegistraFormularios(fabricas, printing);
        finance::RegistraFormularios(fabricas, printing);
    }
    TempFolders temp;
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&NomesRegistrados::fail};
    report::Printing printing{printers, setup};
    common::FabricasFormularios fabricas;
};

// The report menus' entries: the company form's, the workplace page's and the report chooser's.
TEST_F(NomesRegistrados, EveryReportEntryHasItsReport) {
    QStringList pedidos;
    for (const auto& e : registers::TFrmClientes::EntradasRelatorio())
        pedidos << e.relatorio;
    for (const auto& e : registers::RelatoriosDoPosto::Entradas())
        pedidos << e.relatorio;
    for (const QString& nome : pedidos) {
        // The convocation entries open the convocation window (FrmConvoca, below), not a report.
        if (nome == QLatin1String("TFrmConvoca"))
            continue;
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(fabricas.ExisteRelatorio(nome));
    }
    for (const auto& e : reports::EntradasImpressao()) {
        SCOPED_TRACE(e.titulo.toStdString());
        EXPECT_TRUE(e.faz || e.executa);
    }
}

// The forms and reports a form opens by name outside those lists: the tree's working forms, the links between forms and
// the dialogs shared across subsystems.
TEST_F(NomesRegistrados, EveryFormOpenedByNameIsRegistered) {
    const QStringList formularios{
        QString::fromLatin1(common::FormularioNovDtaPlanej),
        QString::fromLatin1(common::FormularioSetorRi),
        QString::fromLatin1(common::FormularioCID10),
        QString::fromLatin1(common::FormularioMedControle),
        QStringLiteral("FrmCadastro.9"),
        QStringLiteral("FrmConvoca"),
        QStringLiteral("FrmAbsenteismo"),
        QStringLiteral("FrmAgRisco"),
        QStringLiteral("FrmAtend"),
        QStringLiteral("FrmCIDCNAE"),
        QStringLiteral("FrmCat"),
        QStringLiteral("FrmFClinica"),
        QStringLiteral("FrmGerCnab"),
        QStringLiteral("FrmImpressao"),
        QStringLiteral("FrmNovAtend"),
        QStringLiteral("FrmReaj_Contrato"),
        QStringLiteral("FrmRelat_Financeiro"),
        QStringLiteral("FrmGerCobr"),
        QStringLiteral("FrmCliAcoesMet"),
        QStringLiteral("FrmEmpAtend"),
        QStringLiteral("FrmExameSolic"),
        QStringLiteral("FrmFuncAudio"),
        QStringLiteral("FrmPerExamp"),
        QStringLiteral("FrmPlanejFuncaoST"),
        QStringLiteral("FrmPlanejPCMSO"),
    };
    for (const QString& nome : formularios)
        EXPECT_TRUE(fabricas.Existe(nome)) << nome.toStdString();
    const QStringList relatorios{
        QStringLiteral("TQRListFormEncamMed"),
        QStringLiteral("TQRListFormFClinica"),
        QStringLiteral("TQRListFormProtocPPRA"),
        QStringLiteral("TQRListFormSolicEx"),
        QStringLiteral("TQRListFormSolicitPPRA"),
        QStringLiteral("TQRListFrmAudio"),
        QStringLiteral("TQRListFrmDem_NTEP"),
        QStringLiteral("TQRListFrmPCat"),
        QStringLiteral("TQRListFrmPPP"),
        // The layouts a provider chooses: the standard certificate or its own, the programmes' documents.
        QStringLiteral("TQRListFormAso"),
        QStringLiteral("TFrmPAso_Pers"),
        QStringLiteral("GeraDocPPRA"),
        QStringLiteral("GeraDocPCMSO"),
    };
    for (const QString& nome : relatorios)
        EXPECT_TRUE(fabricas.ExisteRelatorio(nome)) << nome.toStdString();
}

}  // namespace
