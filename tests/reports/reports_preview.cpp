// Opens one of the lists on a small sample folder in the real preview (through the report frame), for
// looking at it by hand or under Xvfb: reports_preview geral|contratos|laudos|receber|notas|empresas|etiquetas|cartoes;
// "reports_preview exame [n]" shows the clinical exam sheet of an attendance with n (14) long exam names.
#include <QApplication>
#include <QTemporaryDir>

#include "care/regras/BlocoAtendimento.h"
#include "common/ExecutaRelatorio.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/MessageBoxes.h"
#include "programa/ProgramSchema.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormCtaRecebidas.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/QRListFormGeral.h"
#include "reports/QRListFormVencContr.h"
#include "reports/QRListFrmLaudo_Contr.h"
#include "reports/QRListFrmRel_Notas.h"
#include "reports/UPExClin.h"
#include "reports/regras/ConsultasEmpresas.h"

// Builds a throwaway session over folders in a temporary directory, writes 45 sample companies and
// one attendance into its database, then opens one report in the preview; the first argument picks
// the report (default "geral") and the second the number of requested exams (default 14).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString qual = app.arguments().value(1, QStringLiteral("geral"));
    // QTemporaryDir deletes its directory when main returns, so every run starts from an empty
    // folder and leaves nothing behind.
    QTemporaryDir dir;
    ui::MessageBoxes messages;
    ui::Context context{messages};
    os::Clock clock;
    os::Folders folders{dir.path() + "/p/", dir.path() + "/d/", dir.path() + "/docs/"};
    // The data and documents folders are created before the session below is built on them.
    QDir().mkpath(folders.dataFolder);
    QDir().mkpath(folders.documentsFolder);
    common::Sessao sessao(context, clock, folders, programa::Programa());
    auto& b = sessao.Banco();
    // A fresh folder already holds the installation's own provider; removing it leaves provider 1
    // as the only one the companies point at.
    b.exec("delete from Prestado");
    b.insertRow("Prestado", {"CodPrestadora", "Nome", "Fantasia", "Endereco", "Bairro", "Cidade", "Cep", "UF", "Fone",
                             "Status"},
                {1, "CLINICA VESK SAUDE OCUPACIONAL", "VESK", "Rua A, 10", "Centro", "Campinas", "13010000", "SP",
                 "1932320000", "0"});
    b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
    b.insertRow("CtaBanco", {"CodCtaInt", "BancoNome", "ContaNumero", "ContaDigito"}, {1, "BANCO UM", "12345", "6"});
    // Every date is relative to the clock's today, so the sample always falls around the report
    // window of today ±30 days. Company i's contract ends on today+(i-10): company 1 ended 9 days
    // ago, company 10 ends today, and companies 41 to 45 end after the window's last day.
    const QDate hoje = clock.today();
    for (int i = 1; i <= 45; ++i) {
        b.insertRow("Clientes", {"CodCli", "Nome", "Fone", "CodPrestadora", "Status", "DtaIniContrato",
                                 "DtaFinContrato", "PPRA", "CodCNAE", "QtdeFContrato", "Endereco_F", "Bairro_F",
                                 "Cidade_F", "Cep_F", "UF_F"},
                    {i, QStringLiteral("EMPRESA EXEMPLO %1 LTDA").arg(i), "1933330000", 1, "0", hoje.addYears(-1),
                     hoje.addDays(i - 10), "0", "86101", 5, QStringLiteral("Rua %1, 100").arg(i), "Centro",
                     "Campinas", "13010000", "SP"});
        b.insertRow("CliAdAdm", {"CodCli", "DtaValPPRA", "DtaValPCMSO", "DtaPeriodico", "DtaCronogr", "DtaPPRA",
                                 "Contato"},
                    {i, hoje.addDays(i - 10), hoje.addDays(i - 12), hoje.addDays(i), hoje.addDays(i), hoje.addYears(-1),
                     "CONTATO"});
        b.insertRow("CliAdReg", {"CodCli", "Etiqueta"}, {i, "1"});
        // Every employee is written under company 1, with CodFunc i, so company 1 has 45 employees
        // and the other companies have none.
        b.insertRow("Funciona", {"CodCli", "CodFunc", "Nome", "NroRG", "Status", "Vinculo"},
                    {1, i, QStringLiteral("FUNCIONARIO %1").arg(i), "12345678", "0", "0"});
        // Receivable i is due on today+(i-20) for 100·i; for example, i=5 is due 15 days ago at
        // 500.00.
        b.insertRow("CtaRec", {"CodDoctoInt", "CodCtaInt", "CodDocto", "Parcela", "CodCli", "DtaVencimento", "VlrTotal",
                               "VlrTxBanco", "TipoCliente", "Status"},
                    {i, 1, QString::number(1000 + i), "01", i, hoje.addDays(i - 20), 100.0 * i, 2.5, "1", "0"});
        // Invoice dates cycle over the last five days through i % 5; for example, i=7 is issued 2
        // days ago.
        b.insertRow("NF", {"CodNFInt", "CodNF", "CodCli", "VlrTotal", "VlrISS", "DtaEmissao", "TipoCliente", "Status"},
                    {i, 500 + i, i, 1000.0, 50.0, hoje.addDays(-(i % 5)), "1", "0"});
    }
    // These values are shared by every branch below, and each branch sets only its own extra
    // fields.
    reports::ValoresImpressao v;
    v.DtaIni = hoje.addDays(-30);
    v.DtaFin = hoje.addDays(30);
    v.TextoDtaIni = v.DtaIni.toString("dd/MM/yyyy");
    v.TextoDtaFin = v.DtaFin.toString("dd/MM/yyyy");
    v.Contrato = reports::ValoresImpressao::ContratoTodos;
    // The attendance of the first company's first employee, with its requested exams.
    const char* const exames[] = {"AUDIOMETRIA TONAL LIMIAR POR VIA AEREA E OSSEA COM MASCARAMENTO",
                                  "ESPIROMETRIA COM PROVA BRONCODILATADORA E LAUDO DO PNEUMOLOGISTA",
                                  "HEMOGRAMA COMPLETO COM CONTAGEM DE PLAQUETAS E RETICULOCITOS",
                                  "RADIOGRAFIA DE TORAX EM PA E PERFIL COM LEITURA PADRAO OIT"};
    // QString::toInt gives 0 for a non-number, which leaves the attendance with only the exam of
    // code 0.
    const int pedidos = app.arguments().value(2, QStringLiteral("14")).toInt();
    // This is attendance 1 of company 1's employee 1, the sheet the "exame" choice prints.
    b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir", "Exame", "DtaCad"},
                {1, 1, 1, "4", "S", hoje});
    b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 1, 1, 0});
    for (int i = 0; i < pedidos; ++i) {
        // The names cycle through the four long texts, each with a 1-based index so no two are
        // equal; for example, i=5 gives code 905, the second text followed by " 6".
        b.insertRow("Exames", {"CodExame", "Descricao"},
                    {900 + i, QStringLiteral("%1 %2").arg(QLatin1String(exames[i % 4])).arg(i + 1)});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 1, 1, 900 + i});
    }
    // The registers' and attendance tables are opened once every row above is written, before any
    // report reads them.
    for (db::Table* t : {&sessao.Cadastros().TbClientes, &sessao.Cadastros().TbFunciona,
                         &sessao.Atendimento().TbExameCli})
        t->Open();
    report::SystemPrinters printers;
    report::DialogPrintSetup setup;
    report::Printing printing(printers, setup);
    // The lambda builds the form that matches `qual`; any name it does not know, including the
    // default, falls through to the general list at the end.
    common::ExecutaRelatorio(sessao, &printing, common::Destino::Visualizar,
                              [&]() -> std::unique_ptr<common::FormRelatorio> {
        if (qual == "exame") {
            common::OpcoesRelatorio o;
            o.CodCli = 1;
            o.TipoExame = 3;
            return std::make_unique<reports::TQRListFormExamCli>(sessao, o);
        }
        if (qual == "contratos")
            return std::make_unique<reports::TQRListFormVencContr>(sessao, v);
        if (qual == "laudos") {
            v.Item = 13;
            return std::make_unique<reports::TQRListFrmLaudo_Contr>(sessao, v);
        }
        if (qual == "receber") {
            v.Item = 9;
            v.Situacao = 3;
            v.CheckBox1 = true;
            return std::make_unique<reports::TQRListFormCtaRecebidas>(sessao, v);
        }
        if (qual == "notas") {
            v.Situacao = 2;
            return std::make_unique<reports::TQRListFrmRel_Notas>(sessao, v);
        }
        if (qual == "empresas") {
            v.Item = 1;
            return std::make_unique<reports::TQRListFormEmpresas>(sessao, v);
        }
        if (qual == "etiquetas")
            return std::make_unique<reports::TQRLabelFormEtiqEmp>(sessao, v);
        if (qual == "cartoes") {
            // The cards query is run for company 1, the one holding all 45 employees, and the form
            // is opened before it is handed over.
            auto f = std::make_unique<reports::TQRLabelFormCarteira>(sessao);
            reports::ConsultaCarteirinhasEmpresa(1, f->Query1);
            f->Abre();
            return f;
        }
        v.Geral = 1;
        return std::make_unique<reports::TQRListFormGeral>(sessao, v);
    });
    // The exit code is 0 whatever the preview did.
    return 0;
}
