// Fills a data folder (made by a first start of the program) with a few providers, exams, a company and a
// workplace, for looking at the provider and workplace forms in the real program (by hand or under Xvfb).
// With "posto" after the folder it then opens the company's workplace as the company form's list does, through
// the register procedure; with "novo", a new workplace of the company (the document dialog first).
#include <QApplication>
#include <QDir>

#include "common/CadastroAcao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "registers/RegistraFormularios.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without a data folder argument the program exits with status 2 and touches nothing.
    if (app.arguments().size() < 2)
        return 2;
    const QString dados = app.arguments().at(1);
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    // The program folder of the build (its installed defaults hold the protected tables' passwords).
    os::Folders folders{QCoreApplication::applicationDirPath() + "/../../src/app/", dados + "/", dados + "/../docs/"};
    // Only the documents folder is created; the data folder must already exist from the program's
    // first start.
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    auto& b = sessao.Banco();
    // The second argument, an empty string when absent, picks between filling the folder and
    // opening a form.
    const QString modo = app.arguments().value(2);
    // These modes insert nothing. They expect company 5 and its workplace 1 from an earlier run
    // without a mode.
    if (modo == QLatin1String("posto") || modo == QLatin1String("novo")) {
        registers::RegistraFormularios(sessao.Fabricas());
        sessao.TbUsuarioConect.Open();
        sessao.TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
        sessao.Cadastros().TbClientes.Open();
        sessao.Cadastros().TbClientes.Locate(QStringLiteral("CodCli"), {5});
        sessao.Cadastros().TbPostoTra.Open();
        // Only "posto" places TbPostoTra on workplace 1. "novo" leaves it wherever Open left it.
        if (modo == QLatin1String("posto"))
            sessao.Cadastros().TbPostoTra.Locate(QStringLiteral("CodPosto"), {1});
        // Code 81 is the register procedure, in edit mode for "posto" and new-record mode for
        // "novo".
        common::CadastroAcao(sessao, 81, modo == QLatin1String("posto") ? common::CadastroEditar : common::CadastroNovo);
        // Returning here keeps the fill below from running again, so these modes never duplicate
        // rows.
        return 0;
    }
    // Provider 1 is expected from the first start. It is renamed here rather than inserted.
    b.exec("UPDATE PRESTADO SET Nome = 'CLINICA VESK SAUDE OCUPACIONAL', Fantasia = 'VESK', Cidade = 'CAMPINAS', "
           "UF = 'SP' WHERE CodPrestadora = 1");
    // Provider 2, a partner with address, contact and configuration flags, registered by user 1.
    b.insertRow("PRESTADO",
                {"CodPrestadora", "Nome", "Fantasia", "Prestadora", "Credenciada", "TContrato", "DiaVencimento",
                 "VlrCobrado", "VlrS_PPRA", "TipoConfig", "Status", "Endereco", "Cidade", "UF", "Email", "HomePage",
                 "TipoPPRA", "TipoPCMSO", "TipoASO", "TipoFClinica", "FClinicaExFisico", "ExCobertoP", "ExCobertoC",
                 "CodUsuario"},
                {2, "CLINICA PARCEIRA LTDA", "PARCEIRA", "0", "0", "2", 10, 0, 0, "1", "0", "RUA DAS FLORES, 100",
                 "SAO PAULO", "SP", "contato@parceira.com.br", "www.parceira.com.br", "0", "0", "0", "0", "1", "1", "1",
                 1});
    // A price per risk grade for provider 2, 40 plus 10 per grade: grade 1 gives 50 and grade 4
    // gives 80.
    for (int g = 1; g <= 4; ++g)
        b.insertRow("PARCOBRI", {"CodPrestadora", "GrauRisco", "VlrCobrado"}, {2, QString::number(g), 40 + 10 * g});
    // Provider 1's attendance fields. AFHIPERT appears once with Exame "R" and once with "S", and
    // AFCANCER has Status "1".
    const QStringList cfg{"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"};
    b.insertRow("Cfg_aten", cfg, {1, "0", "AFHIPERT", QString::fromUtf8("Hipertensão arterial"), "0", "R"});
    b.insertRow("Cfg_aten", cfg, {1, "0", "AFDIABET", "Diabetes", "0", "R"});
    b.insertRow("Cfg_aten", cfg, {1, "0", "AFCANCER", QString::fromUtf8("Câncer"), "1", "R"});
    b.insertRow("Cfg_aten", cfg, {1, "0", "AFHIPERT", QString::fromUtf8("Hipertensão arterial"), "0", "S"});
    b.insertRow("Cfg_aten", cfg, {1, "5", "OPELE", "Pele e anexos", "0", "R"});
    b.insertRow("Cfg_aten", cfg, {1, "6", "OCORACAO", QString::fromUtf8("Coração"), "0", "R"});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {10, "AUDIOMETRIA TONAL", 25});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {11, "HEMOGRAMA COMPLETO", 12});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {12, "ACUIDADE VISUAL", 8});
    // Provider 2's prices for exams 10 and 11, with differing ExCoberto flags. Exam 12 has no row
    // here.
    const QStringList pre{"CodPrestadora", "CodExame", "VlrCustoP", "ExCobertoP", "VlrCustoC", "ExCobertoC", "DtaCad"};
    b.insertRow("ExamPre", pre, {2, 10, 30, "0", 25, "0", "2026-03-01"});
    b.insertRow("ExamPre", pre, {2, 11, 15, "1", 12, "1", "2026-03-01"});
    // Company 5 uses provider 1 and is the company the form modes look for.
    b.insertRow("CLIENTES", {"CodCli", "Nome", "PPRA", "PPP", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                {5, "ACME INDUSTRIA LTDA", "0", "0", "0", 1, "1", "11444777000161"});
    // Workplace 1 of company 5, with its own document, address and PPRA dates.
    b.insertRow("PostoTra",
                {"CodCli", "CodPosto", "Nome", "TipoDocto", "NroDocto", "Endereco", "Bairro", "Cidade", "UF", "Cep",
                 "Status", "PPP", "PPRATerceirizado", "OcupASO", "ASO", "DtaVisPPRA", "DtaPPRA", "DtaValPPRA",
                 "CodAtendente", "CodUsuario", "DtaInicio", "PlanejOcup"},
                {5, 1, "FILIAL NORTE", "1", "11222333000181", "AV BRASIL, 500", "CENTRO", "CAMPINAS", "SP", "13000000",
                 "0", "0", "1", "0", "0", "2026-01-10", "2026-01-20", "2027-01-20", 1, 1, "2026-01-10", "0"});
    b.insertRow("PostoObs", {"CodCli", "CodPosto", "Obs"}, {5, 1, "Portaria pela rua lateral."});
    // The CodPosto sequence is set to 1, the workplace code just used.
    b.exec("UPDATE NroSeq SET Codigo = 1 WHERE Campo = 'CodPosto'");
    // Supplier 7 with "Eng" "0" and two engineers under it.
    b.insertRow("FORNECED", {"CodFor", "Nome", "Fantasia", "Eng", "Labor", "TipoDocto", "NroDocto", "Cidade", "UF",
                             "CustoPPRA", "Status", "CodUsuario"},
                {7, "ENGENHARIA SEGURA LTDA", "ENG SEGURA", "0", "0", "1", "11444777000161", "CAMPINAS", "SP", "1", "0", 1});
    b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh", "RCC", "TipoRCC", "Assinatura"},
                {7, 1, "ANA ENGENHEIRA", "0", "5060123456SP", "0", "1"});
    b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh", "RCC", "TipoRCC", "Assinatura"},
                {7, 2, "BRUNO TECNICO", "1", "0000012345SP", "0", "1"});
    b.insertRow("ExamLab", {"CodFor", "CodExame", "VlrCusto", "DtaCad"}, {7, 11, 9, "2026-03-01"});
    // Engineer 1's assignment at workplace 1 ends the day before engineer 2's open one starts, so
    // they never overlap.
    b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio", "DtaFinal", "PPRATerceirizado"},
                {5, 1, 7, 1, "2025-01-20", "2026-01-19", "1"});
    b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio", "PPRATerceirizado"},
                {5, 1, 7, 2, "2026-01-20", "1"});
    // Two employees sub-located at the workplace, a planned agent of a PPP risk there, and a report service.
    for (int func : {100, 101}) {
        // Employees 100 and 101 take their name by code, and their RG is the code followed by
        // "SP".
        b.insertRow("FUNCIONA", {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "Vinculo", "DtaAdm"},
                    {5, func, func == 100 ? "CARLOS SOUZA" : "DANIELA LIMA", QString::number(func) + "SP", "0", "0",
                     "2025-01-02"});
        // Each employee is at workplace 0, sector 1, function 1, and sub-located at workplace 1,
        // sector 2, function 3, the slot the AGRISCOP row below uses.
        b.insertRow("FuncPos", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                                "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "PPP"},
                    {5, func, 0, 1, 1, "2025-01-02", 1, 2, 3, "2026-01-20", "0"});
    }
    b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP"}, {40, "FISICO", "0"});
    // Agent 9 of risk 40 at workplace 1, sector 2, function 3, starting on the sub-location date
    // given to both employees.
    b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                             "Intensidade1", "TipoMedicao", "TipoExposicao", "Nocivo", "EficazEPC"},
                {5, 1, 2, 3, 40, 9, "2026-01-20", 85.5, "1", "2", "0", "0"});
    // Exam 40 has TipoCadastro "1".
    b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrExame", "TipoCadastro"}, {40, "LAUDO DE RUIDO", 250, "1"});
    return 0;
}
