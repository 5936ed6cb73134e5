// The company form on its PPRA ("Laudos", page 4) or PCMSO page (6) over a sample company with PPRA in its
// contract, a current cycle and an archived one, for looking at the date labels and cycle buttons by hand or
// under Xvfb: datas_preview [page]. The supervisor SUPER (password SENHA) confirms. Not a test.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "common/PasswordHash.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The page index is the first argument, 4 when none is given; toInt turns an argument that is
    // not a number into 0, the first page.
    const int pagina = app.arguments().value(1, QStringLiteral("4")).toInt();
    // The program, data and documents folders all sit under this temporary directory, so nothing
    // the run writes outlives main.
    QTemporaryDir dir;
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{dir.path() + "/p/", dir.path() + "/d/", dir.path() + "/docs/"};
    QDir().mkpath(folders.dataFolder);
    QDir().mkpath(folders.documentsFolder);
    {
        // The session, the sample rows and the dump of their final state all live in this block.
        common::Sessao sessao(context, clock, folders, programa::Programa());
        auto& b = sessao.Banco();
        // The password is stored as HashSenha's result rather than as plain text, so the
        // supervisor confirmation compares against a hash.
        b.insertRow("Usuarios", {"CodUsuario", "Usuario", "Nome", "Senha", "TipoUsuario", "Status"},
                    {1, "SUPER", "SUPERVISOR", common::HashSenha(QStringLiteral("SENHA")), "S", "N"});
        // Company 41 is the key that every other row of the sample carries; its CodEngPPRA 1 is
        // the engineer inserted further down.
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "Status", "PPRA", "CodEngPPRA", "CodPrestadora"},
                    {41, "ACME LTDA", "ACME", "2", "0", 1, 1});
        // The current cycle's dates for both PPRA and PCMSO, each with its validity one year after
        // its issue date.
        b.insertRow("CliAdAdm", {"CodCli", "PlanejOcup", "DtaSolicitPPRA", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA",
                                 "DtaVisPCMSO", "DtaPCMSO", "DtaValPCMSO"},
                    {41, "0", QDate(2026, 1, 2), QDate(2026, 1, 10), QDate(2026, 1, 20), QDate(2027, 1, 20),
                     QDate(2026, 1, 25), QDate(2026, 2, 5), QDate(2027, 2, 5)});
        // The archived cycle at workplace 0: its PPRA validity ends on the same day the current
        // cycle's PPRA is issued in CliAdAdm.
        b.insertRow("PlanPPRA", {"CodCli", "CodPosto", "DtaPPRA", "DtaVisPPRA", "DtaValPPRA", "DtaPCMSO", "PlanejOcup"},
                    {41, 0, QDate(2025, 1, 20), QDate(2025, 1, 10), QDate(2026, 1, 20), QDate(2025, 2, 5), "0"});
        // Two agents at workplace 0. Sector 1 starts on the current cycle's issue date, and sector
        // 2 starts between the archived cycle's issue and its validity.
        for (const auto& [setor, data] : {std::pair{1, QDate(2026, 1, 20)}, {2, QDate(2025, 6, 1)}})
            b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                        {41, 0, setor, 1, 1, 1, data});
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {10, "ENGENHARIA SA", "0"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {10, 1, "JOAO ENGENHEIRO"});
        // The engineer's first assignment ends the day before the current issue date. The next row
        // opens one with no end from that date, so the two never overlap.
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio", "DtaFinal"}, {41, 1, QDate(2025, 1, 20), QDate(2026, 1, 19)});
        b.insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio"}, {41, 1, QDate(2026, 1, 20)});
        // The connected user is placed on SUPER and the company table on 41 before the form is
        // created, so the form starts on that company.
        sessao.TbUsuarioConect.Open();
        sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
        sessao.Cadastros().TbClientes.Open();
        sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {41});
        registers::RegistraFormularios(sessao.Fabricas());
        {
            // The form is scoped so it closes and is destroyed before the tables are read back
            // below.
            auto form = ui::Form::create<registers::TFrmClientes>(context, sessao);
            // The page switch is queued 300 ms ahead so it runs inside ShowModal's event loop,
            // while form, captured by reference, is still alive.
            QTimer::singleShot(300, [&form, pagina] { form->PageCCliente->SetActivePageIndex(pagina); });
            form->ShowModal();
        }
        // What the buttons left on disk, for the one looking.
        const auto linhas = [&](const char* sql) {
            // Each row's values are turned to strings and joined with " | ", one row per output
            // line.
            for (const auto& l : b.select(QString::fromLatin1(sql)).rows) {
                QStringList t;
                for (const QVariant& v : l)
                    t << v.toString();
                std::printf("%s\n", qPrintable(t.join(QStringLiteral(" | "))));
            }
        };
        std::printf("CliAdAdm:\n");
        linhas("SELECT PlanejOcup, DtaVisPPRA, DtaPPRA, DtaValPPRA, DtaVisPCMSO, DtaPCMSO FROM CliAdAdm");
        std::printf("AGRISCOP:\n");
        linhas("SELECT CodSetor, DtaInicio FROM AGRISCOP");
        std::printf("CliEngen:\n");
        linhas("SELECT CodEngenh, DtaInicio, DtaFinal FROM CliEngen");
        std::printf("PlanPPRA:\n");
        linhas("SELECT DtaPPRA, DtaVisPPRA, DtaValPPRA, DtaPCMSO, PlanejOcup FROM PlanPPRA");
        // Flushes before the session is destroyed so the whole dump reaches the terminal or a
        // pipe.
        std::fflush(stdout);
    }
    return 0;
}
