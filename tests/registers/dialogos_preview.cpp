// Opens one of the company's dialogs over a sample company, for looking at it by hand or under Xvfb:
// dialogos_preview laudo|medico|cobertos|cobranca|parcelas|tabela, or empresa N: the company form on page N,
// or cadastro: the company opened for editing through the register procedure (its transaction, its save) with
// the working date 31/01/2008, PPRA dates with a current and an archived cycle, instalments to generate
// (1.000,00 in 3), employees of every row colour and a CNAE with its risk grade, for walking its pages and
// dialogs by hand or under Xvfb.
#include <QApplication>
#include <QDateTime>

#include <cstdio>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliLaudo.h"
#include "registers/UCliMedResp.h"
#include "registers/UCliPPRAP.h"
#include "registers/UCliTabM.h"
#include "registers/UCliente.h"
#include "registers/UCobrAd.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The dialog to open comes from the first argument, "laudo" by default. A word that matches no
    // branch below opens nothing, and main still returns 0.
    const QString qual = app.arguments().value(1, QStringLiteral("laudo"));
    QTemporaryDir dir;
    ui::MessageBoxes messages;
    ui::Context context{messages};
    const bool cadastro = qual == QLatin1String("cadastro");
    // Only "cadastro" fixes the clock at 10:00 on the working date, so clock.today() and every
    // date the register derives repeat from run to run. The other modes use the real clock.
    os::Clock clock = cadastro ? os::Clock([] { return QDateTime(QDate(2008, 1, 31), QTime(10, 0)); }) : os::Clock();
    os::Folders folders{dir.path() + "/p/", dir.path() + "/d/", dir.path() + "/docs/"};
    QDir().mkpath(folders.dataFolder);
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    auto& b = sessao.Banco();
    // User 1 is the connected supervisor. User 2, of type "M", is the one the CLICUSTM row and the
    // "tabela" mode's CliTabM row point to.
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                {1, "SUPER", "SUPERVISOR", "S", "N"});
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                {2, "DRA", "DRA. ANA LIMA", "M", "N"});
    // VlrPPRA 1000 and ParcelaPPRA 3 are the value and count that the "cadastro" mode prints back
    // after the save, next to the CliPPRAP instalments.
    b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "VlrPPRA", "ParcelaPPRA"},
                {41, "ACME LTDA", "ACME", 1000.0, 3});
    // DtaPCMSO takes today from the chosen clock. In "cadastro" mode the UPDATE below overwrites
    // it.
    b.insertRow("CliAdAdm", {"CodCli", "DtaPCMSO"}, {41, clock.today()});
    b.insertRow("POSTOTRA", {"CodCli", "CodPosto", "Nome"}, {41, 1, "FILIAL NORTE"});
    // Exam -40 has TipoCadastro "1" and is where the exam catalogue is positioned. Exam 7 has "0".
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-40, "LAUDO DE RUIDO", 250.0, "1"});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {7, "ESPIROMETRIA", 30.0, "0"});
    b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {10, "ENGENHARIA SA", "0"});
    b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {10, 1, "JOAO ENGENHEIRO"});
    // Two coverage rows that differ in ExPeCoberto and value. Code 1 has no EXAMES row of its own.
    b.insertRow("CliCobEx", {"CodCli", "CodExame", "ExPe", "ExPeCoberto", "VlrExame"}, {41, 7, "0", "1", 30.0});
    b.insertRow("CliCobEx", {"CodCli", "CodExame", "ExPe", "ExPeCoberto", "VlrExame"}, {41, 1, "0", "0", 45.0});
    b.insertRow("CLICUSTM", {"CODCLI", "CODUSUARIO", "CODEXAME", "VLRINTERNO", "VLREXTERNO"}, {41, 2, 7, 12.0, 18.0});
    sessao.TbUsuarioConect.Open();
    sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    sessao.Cadastros().TbClientes.Open();
    sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {41});
    // The exam catalogue is placed on -40 and the user table on user 2, the rows the dialogs find
    // current.
    sessao.Catalogos().TbExames.Open();
    sessao.Catalogos().TbExames.Locate(QStringLiteral("CodExame"), {-40});
    sessao.TbUsuarios.Open();
    sessao.TbUsuarios.Locate(QStringLiteral("CodUsuario"), {2});
    ui::Form empresa(context, QStringLiteral("FrmClientes"));
    // Opens a new Table on the named detail table and limits it by SetRange to CodCli 41. The
    // caller owns it through unique_ptr, so it is destroyed when its branch ends.
    const auto detalhe = [&](const char* nome) {
        auto t = std::make_unique<db::Table>(&sessao.DBConecDBVesk2);
        t->SetTableName(QString::fromLatin1(nome));
        t->Open();
        t->SetRange({41}, {41});
        return t;
    };
    if (cadastro) {
        registers::RegistraFormularios(sessao.Fabricas());
        // The company gets its status, document, charge settings and CNAE. CodCNAE 86305 matches
        // the CNAE row inserted below.
        b.exec("UPDATE CLIENTES SET Status = '2', CodPrestadora = 1, TipoDocto = '1', NroDocto = '11222333000181', "
               "CobrPPRA = '2', PPRA = '0', CodCNAE = '86305', DiaVencimento = 0 WHERE CodCli = 41");
        b.exec("UPDATE CliAdAdm SET DtaPPRA = '2008-01-10', DtaValPPRA = '2009-01-10', DtaVisPPRA = '2008-01-05', "
               "DtaPCMSO = '2008-01-15', DtaValPCMSO = '2009-01-15' WHERE CodCli = 41");
        // The archived PPRA cycle at workplace 0: its validity ends on the DtaPPRA the UPDATE just
        // above gave the current cycle.
        b.insertRow("PlanPPRA", {"CodCli", "CodPosto", "DtaPPRA", "PlanejOcup", "DtaValPPRA"},
                    {41, 0, "2007-01-10", "0", "2008-01-10"});
        // The CNAE's GrauRisco "3" is the key of the Parriemp row that follows.
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86305", "ATIVIDADE MEDICA", "3"});
        b.insertRow("Parriemp", {"GrauRisco", "QtdeMinFuncRelAnual"}, {"3", 2});
        // Four employees that differ only in Status, Afastado and Cobrar, with admission dates
        // before the working date.
        const QStringList campos{"CodCli", "CodFunc", "Nome", "Status", "Afastado", "Cobrar", "Vinculo", "DtaAdm"};
        b.insertRow("FUNCIONA", campos, {41, 100, "ANA DEMITIDA", "1", "1", "0", "0", "2005-02-01"});
        b.insertRow("FUNCIONA", campos, {41, 101, "BRUNO AFASTADO", "0", "0", "0", "0", "2006-03-01"});
        b.insertRow("FUNCIONA", campos, {41, 102, "CARLA FORA DA COBRANCA", "0", "1", "1", "0", "2007-04-01"});
        b.insertRow("FUNCIONA", campos, {41, 103, "DAVI EM ATIVIDADE", "0", "1", "0", "0", "2007-05-01"});
        // TbClientes was opened before the UPDATE, so it is refreshed and placed on 41 again to
        // carry the new values into the register.
        sessao.Cadastros().TbClientes.Refresh();
        sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {41});
        // Runs the register procedure with code 22 in edit mode over the company now current. The
        // printouts below read what it left in the database.
        common::CadastroAcao(sessao, 22, common::CadastroEditar);
        // rows[0] assumes the register left company 41 in CLIENTES.
        const auto r = b.select("SELECT VlrPPRA, ParcelaPPRA FROM CLIENTES WHERE CodCli = 41");
        std::printf("company saved: VlrPPRA %s, ParcelaPPRA %s\n", qPrintable(r.rows[0][0].toString()),
                    qPrintable(r.rows[0][1].toString()));
        // The instalments in due-date order, so a 1.000,00 split into 3 reads in the order the
        // parcels fall due.
        for (const auto& l : b.select("SELECT DtaVencimento, VlrDocto, Status FROM CliPPRAP WHERE CodCli = 41 "
                                      "ORDER BY DtaVencimento").rows)
            std::printf("instalment %s %s %s\n", qPrintable(l[0].toString()), qPrintable(l[1].toString()),
                        qPrintable(l[2].toString()));
        // One count per detail table of the company, showing which of them the save wrote to.
        for (const char* t : {"CliMedRe", "CliCobEx", "CobrAd", "CliTabM", "CLICUSTM", "CliLaudo"})
            std::printf("%s rows: %s\n", t,
                        qPrintable(b.select(QStringLiteral("SELECT count(*) FROM %1 WHERE CodCli = 41")
                                                .arg(QString::fromLatin1(t)))
                                       .rows[0][0]
                                       .toString()));
        std::fflush(stdout);
    } else if (qual == "empresa") {
        // Factories are registered before TFrmClientes is created, as in the "cadastro" mode.
        registers::RegistraFormularios(sessao.Fabricas());
        const QStringList campos{"CodCli", "CodFunc", "Nome", "Status", "Afastado", "Cobrar"};
        b.insertRow("FUNCIONA", campos, {41, 100, "ANA DEMITIDA", "1", "1", "0"});
        b.insertRow("FUNCIONA", campos, {41, 101, "BRUNO AFASTADO", "0", "0", "0"});
        b.insertRow("FUNCIONA", campos, {41, 102, "CARLA FORA DA COBRANCA", "0", "1", "1"});
        b.insertRow("FUNCIONA", campos, {41, 103, "DAVI EM ATIVIDADE", "0", "1", "0"});
        // Refreshed after the four employees are inserted, though the company table was opened
        // before.
        sessao.Cadastros().TbClientes.Refresh();
        auto form = ui::Form::create<registers::TFrmClientes>(context, sessao);
        // The page comes from the second argument, 7 when none is given.
        const int pagina = app.arguments().value(2, QStringLiteral("7")).toInt();
        // As in the page preview, the switch is queued 300 ms ahead to run inside ShowModal while
        // form is alive.
        QTimer::singleShot(300, [&form, pagina] { form->PageCCliente->SetActivePageIndex(pagina); });
        form->ShowModal();
    } else if (qual == "laudo") {
        // The dialog opens over a row just appended and not yet posted, as a new record.
        auto t = detalhe("CliLaudo");
        t->Append();
        registers::AbreCliLaudo(sessao, *t);
    } else if (qual == "medico") {
        auto t = detalhe("CliMedRe");
        auto adm = detalhe("CliAdAdm");
        t->Append();
        // The medical-responsible dialog also gets the company's CliAdAdm row, which holds the
        // DtaPCMSO inserted above.
        registers::AbreCliMedRe(sessao, *t, *adm);
    } else if (qual == "cobertos") {
        // This dialog gets no table from this file, only the session and the number 3.
        registers::AbreCliCobEx(sessao, 3);
    } else if (qual == "cobranca") {
        auto t = detalhe("CobrAd");
        t->Append();
        registers::AbreCobrAd(sessao, *t);
    } else if (qual == "parcelas") {
        // No row is appended, and this file inserts no CliPPRAP rows, so the dialog opens on an
        // empty range.
        auto t = detalhe("CliPPRAP");
        registers::AbreCliPPRAP(sessao, *t);
    } else if (qual == "tabela") {
        // One CliTabM row for user 2 is inserted before the table opens, so the range has a row to
        // show.
        b.insertRow("CliTabM", {"CodCli", "CodUsuario", "Obs"}, {41, 2, "Tabela acordada em 2026"});
        auto t = detalhe("CliTabM");
        registers::AbreCliTabM(sessao, *t);
    }
    return 0;
}
