// Opens one of the company's dialogs over a sample company, for looking at it by hand or under Xvfb:
// dialogos_preview laudo|medico|cobertos|cobranca|parcelas|tabela, or empresa N: the company form on page N
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliente.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliLaudo.h"
#include "registers/UCliMedResp.h"
#include "registers/UCliPPRAP.h"
#include "registers/UCliTabM.h"
#include "registers/UCobrAd.h"
#include "shell/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString qual = app.arguments().value(1, QStringLiteral("laudo"));
    QTemporaryDir dir;
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{dir.path() + "/p/", dir.path() + "/d/", dir.path() + "/docs/"};
    QDir().mkpath(folders.dataFolder);
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, shell::ProgramSchema());
    auto& b = sessao.Banco();
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                {1, "SUPER", "SUPERVISOR", "S", "N"});
    b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                {2, "DRA", "DRA. ANA LIMA", "M", "N"});
    b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "VlrPPRA", "ParcelaPPRA"},
                {41, "ACME LTDA", "ACME", 1000.0, 3});
    b.insertRow("CliAdAdm", {"CodCli", "DtaPCMSO"}, {41, clock.today()});
    b.insertRow("POSTOTRA", {"CodCli", "CodPosto", "Nome"}, {41, 1, "FILIAL NORTE"});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {-40, "LAUDO DE RUIDO", 250.0, "1"});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {7, "ESPIROMETRIA", 30.0, "0"});
    b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {10, "ENGENHARIA SA", "0"});
    b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {10, 1, "JOAO ENGENHEIRO"});
    b.insertRow("CliCobEx", {"CodCli", "CodExame", "ExPe", "ExPeCoberto", "VlrExame"}, {41, 7, "0", "1", 30.0});
    b.insertRow("CliCobEx", {"CodCli", "CodExame", "ExPe", "ExPeCoberto", "VlrExame"}, {41, 1, "0", "0", 45.0});
    b.insertRow("CLICUSTM", {"CODCLI", "CODUSUARIO", "CODEXAME", "VLRINTERNO", "VLREXTERNO"}, {41, 2, 7, 12.0, 18.0});
    sessao.TbUsuarioConect.Open();
    sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
    sessao.TbClientes.Open();
    sessao.TbClientes.Locate(QStringLiteral("CodCli"), {41});
    sessao.TbExames.Open();
    sessao.TbExames.Locate(QStringLiteral("CodExame"), {-40});
    sessao.TbUsuarios.Open();
    sessao.TbUsuarios.Locate(QStringLiteral("CodUsuario"), {2});
    ui::Form empresa(context, QStringLiteral("FrmClientes"));
    const auto detalhe = [&](const char* nome) {
        auto t = std::make_unique<db::Table>(&sessao.DBConecDBVesk2);
        t->SetTableName(QString::fromLatin1(nome));
        t->Open();
        t->SetRange({41}, {41});
        return t;
    };
    if (qual == "empresa") {
        registers::RegistraFormularios(sessao.Fabricas());
        const QStringList campos{"CodCli", "CodFunc", "Nome", "Status", "Afastado", "Cobrar"};
        b.insertRow("FUNCIONA", campos, {41, 100, "ANA DEMITIDA", "1", "1", "0"});
        b.insertRow("FUNCIONA", campos, {41, 101, "BRUNO AFASTADO", "0", "0", "0"});
        b.insertRow("FUNCIONA", campos, {41, 102, "CARLA FORA DA COBRANCA", "0", "1", "1"});
        b.insertRow("FUNCIONA", campos, {41, 103, "DAVI EM ATIVIDADE", "0", "1", "0"});
        sessao.TbClientes.Refresh();
        auto form = ui::Form::create<registers::TFrmClientes>(context, sessao);
        const int pagina = app.arguments().value(2, QStringLiteral("7")).toInt();
        QTimer::singleShot(300, [&form, pagina] { form->PageCCliente->SetActivePageIndex(pagina); });
        form->ShowModal();
    } else if (qual == "laudo") {
        auto t = detalhe("CliLaudo");
        t->Append();
        registers::AbreCliLaudo(sessao, *t);
    } else if (qual == "medico") {
        auto t = detalhe("CliMedRe");
        auto adm = detalhe("CliAdAdm");
        t->Append();
        registers::AbreCliMedRe(sessao, *t, *adm);
    } else if (qual == "cobertos") {
        registers::AbreCliCobEx(sessao, 3);
    } else if (qual == "cobranca") {
        auto t = detalhe("CobrAd");
        t->Append();
        registers::AbreCobrAd(sessao, *t);
    } else if (qual == "parcelas") {
        auto t = detalhe("CliPPRAP");
        registers::AbreCliPPRAP(sessao, *t);
    } else if (qual == "tabela") {
        b.insertRow("CliTabM", {"CodCli", "CodUsuario", "Obs"}, {41, 2, "Tabela acordada em 2026"});
        auto t = detalhe("CliTabM");
        registers::AbreCliTabM(sessao, *t);
    }
    return 0;
}
