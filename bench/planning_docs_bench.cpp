// The planning documents over a company of 200 sectors, 2,000 functions (3 risks and 5 agents each, every
// agent with two sources, two EPIs and two measures; 6 exams each) and 20,000 employees: the risk annex and the
// PCMSO annex to PDF, each beside the same rows read by plain joined statements and drawn straight into a
// QPdfWriter (goal: within 1.5x); the PPRA and PCMSO documents with their counts (goal: under 1 s each).
// The plain way draws what the annexes print: the same texts in the same fonts and bands, so the same pages
// (both counts are printed).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

#include "PlainAnexos.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/os/Memory.h"
#include "platform/report/Fonts.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/ui/Context.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "reports/UPPCMSO.h"
#include "reports/UPPCMSO2.h"
#include "reports/UPPPRA.h"
#include "reports/UPReconh_PPRA.h"

namespace {

// Member order matters here: dir is built first because folders takes its path, and sessao is
// declared last, so it is destroyed before the temporary directory goes away.
struct MundoDocs {
    QTemporaryDir dir;
    // Every message the session shows goes to this handler and is dropped, so nothing waits for an
    // answer.
    ui::ScriptedMessages messages{[](const QString&) {}};
    ui::Context context{messages, nullptr};
    // Returns the same moment on each call, so each run works at one fixed date and time.
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    // Program, data and documents folders all sit under the temporary directory, each path ending
    // in a slash.
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    std::unique_ptr<common::Sessao> sessao;

    MundoDocs() {
        // The data and documents folders are made before the session is built over these folders.
        QDir().mkpath(folders.dataFolder);
        QDir().mkpath(folders.documentsFolder);
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        auto& b = sessao->Banco();
        // The reports' work tables are named after the user signed in.
        b.insertRow(QStringLiteral("Usuarios"), {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "Status"},
                    {1, "SUPER", "SUPERVISOR", "S", "N"});
        // The connected-user table is opened and put on the SUPER row just inserted, the user
        // whose name the existing comment ties to the work tables.
        sessao->TbUsuarioConect.Open();
        sessao->TbUsuarioConect.Locate(QStringLiteral("Usuario"), {QStringLiteral("SUPER")});
        // Builds a recursive common table expression that yields i from 1 to ate, to be put in
        // front of an insert ... select; for example n(3) yields 1, 2 and 3, one inserted row
        // each. The trailing space keeps it apart from the statement that follows.
        const auto n = [](int ate) {
            return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(ate);
        };
        b.exec("insert into CNAE (CodCNAE, Descricao, GrauRisco) values ('25110', 'ESTRUTURAS METALICAS', '3')");
        b.exec("insert into Clientes (CodCli, Nome, Status, CodCNAE) values (1, 'EMPRESA GRANDE', '0', '25110')");
        b.exec("insert into CliAdAdm (CodCli, DtaPPRA, DtaValPPRA, DtaPCMSO, DtaValPCMSO) values (1, '2026-03-01', "
               "'2027-02-28', '2026-03-01', '2027-02-28')");
        b.exec("insert into PAREXAOC (TipoExVovezedezir, GrauRisco, TipoValidade, ValidExVovezedezir) values ('2', "
               "'3', 'D', 90)");
        b.exec("insert into Unidades (CodUnid, Descricao) values (1, 'dB(A)')");
        b.exec("insert into Equipame (CodEquipamento, Descricao) values (1, 'DOSIMETRO')");
        b.exec(n(20) + "insert into FontGera (CodFontGera, Descricao) select i, 'FONTE ' || i from n");
        b.exec(n(20) + "insert into EPI (CodEPI, CA) select i, 'CA' || i from n");
        b.exec(n(20) + "insert into AcoesMet (CodAcoesMet, Descricao) select i, 'MEDIDA ' || i from n");
        // Five exams with codes 2 to 6; i + 1 shifts the code by one from the description, so code
        // 2 is 'EXAME 1'.
        b.exec(n(5) + "insert into Exames (CodExame, Descricao, TipoCadastro) select i + 1, 'EXAME ' || i, '0' from n");
        // Twenty-five agents, five to each of risks 1 to 5: CodRisco = 1 + (i - 1) / 5 and
        // CodAgRisco = 1 + (i - 1) % 5, so i = 7 gives risk 2, agent 2. These cover each (risk,
        // agent) pair the AGRISCOP insert below uses, such as (1, 4) and (2, 5).
        b.exec(n(25) + "insert into AGRISCOS (CodRisco, CodAgRisco, Descricao, TipoLimite, Limite, CodUnid) select "
                       "1 + (i - 1) / 5, 1 + (i - 1) % 5, 'AGENTE ' || i, '0', 85, 1 from n");
        // 200 sectors, each placed at company 1's workplace 0 through SETORTRA, with Ordem equal
        // to the sector code.
        b.exec(n(200) + "insert into SETORES (CodSetor, Descricao, Status) select i, 'SETOR ' || i, '0' from n");
        b.exec(n(200) + "insert into SETORTRA (CodCli, CodPosto, CodSetor, Ordem, PPRA, ImprPCMSO, ImprObs, Status) "
                        "select 1, 0, i, i, '0', '0', '0', '0' from n");
        b.exec(n(2000) + "insert into FUNCOES (CodFuncao, Descricao, Status) select i, 'FUNCAO ' || i, '0' from n");
        // Function i goes into sector 1 + (i - 1) / 10, so each sector holds ten functions;
        // function 15, for example, falls in sector 2. Each function has a head count of 10.
        b.exec(n(2000) + "insert into FUNCAOST (CodCli, CodPosto, CodSetor, CodFuncao, PPRA, ImprPCMSO, Status, "
                         "QtdeFunc, TempoExposicao, AtividadePPRA) select 1, 0, 1 + (i - 1) / 10, i, '0', '0', '0', "
                         "10, '0800', '1' from n");
        // The cross join with n(3) gives each FUNCAOST row risks 1, 2 and 3, so 6,000 risk rows in
        // all.
        b.exec(n(3) + "insert into TRISCOP (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, PPRA, ImprPCMSO, Status) "
                      "select 1, 0, f.CodSetor, f.CodFuncao, n.i, '0', '0', '0' from FUNCAOST f, n");
        // Five agents a function over its three risks (2, 2 and 1).
        b.exec(n(5) + "insert into AGRISCOP (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco, "
                      "Intensidade1, Intensidade2, GrauRisco, TipoExposicao, TempoExposicao, CodEquipamento, PPRA, "
                      "ImprPCMSO, Status) select 1, 0, f.CodSetor, f.CodFuncao, 1 + (n.i - 1) % 3, n.i, 85, 90, '2', "
                      "'1', '0800', 1, '0', '0', '0' from FUNCAOST f, n");
        // Crosses each AGRISCOP row with n. With n(2) in front, each of the 10,000 agents gets two
        // rows coded 1 and 2, so 20,000 rows go into each of the three tables below.
        const QString doAgente = QStringLiteral("select a.CodCli, a.CodPosto, a.CodSetor, a.CodFuncao, a.CodRisco, "
                                                "a.CodAgRisco, n.i from AGRISCOP a, n");
        b.exec(n(2) + "insert into CLIFONTG (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco, "
                      "CodFontGera) " + doAgente);
        b.exec(n(2) + "insert into EPIAG (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco, CodEPI) " +
               doAgente);
        b.exec(n(2) + "insert into CLIACMET (CodCli, CodPosto, CodSetor, CodFuncao, CodRisco, CodAgRisco, "
                      "CodAcoesMet) " + doAgente);
        // No where clause, so every measure row gets the same type and schedule.
        b.exec("update CLIACMET set TipoAcoesMet = '0', Cronograma = '2'");
        // Six exams to each function, coded n.i - 1, that is 0 to 5, which makes 12,000 rows.
        b.exec(n(6) + "insert into PEREXAMP (CodCli, CodPosto, CodSetor, CodFuncao, CodExame, Admissional, "
                      "Demissional, Periodico, ImprPCMSO, RepLimInfMeses, RepInterMeses, RepSupMeses, ValidExD) "
                      "select 1, 0, f.CodSetor, f.CodFuncao, n.i - 1, 'S', 'S', 'S', '0', 12, 12, 12, '1' from "
                      "FUNCAOST f, n");
        // 20,000 employees of company 1. Sexo is i % 2 as text, so odd codes get '1' and even
        // codes get '0'.
        b.exec(n(20000) + "insert into Funciona (CodCli, CodFunc, Nome, Status, Vinculo, Sexo) select 1, i, "
                          "'FUNC ' || i, '0', '0', cast(i % 2 as text) from n");
        // A bank in use has its planner statistics; without them the server guesses the plain way's joins badly.
        b.exec("ANALYZE");
    }
};

// Wall time of the work in seconds. QElapsedTimer counts whole milliseconds, so 1,234 ms comes
// back as 1.234.
double mede(const std::function<void()>& trabalho) {
    QElapsedTimer t;
    t.start();
    trabalho();
    return double(t.elapsed()) / 1000.0;
}

// Writes the pages to doc.pdf and deletes the file at once, so each report writes to a fresh path
// and the directory holds no output afterwards.
void salvaPdf(MundoDocs& m, const report::Pages& pages) {
    report::savePdf(pages, m.dir.filePath("doc.pdf"));
    QFile::remove(m.dir.filePath("doc.pdf"));
}

// A report's time split into its preparation (the reads and the layout) and the PDF's writing.
struct Partes {
    // Seconds spent building the report, in Prepare, writing the PDF, and destroying the report.
    double cria = 0, prepara = 0, pdf = 0, fecha = 0;
    // Pages prepared, and the number of Text items counted over all of them.
    int paginas = 0, textos = 0;
    // The plain way's own pages and texts, printed beside the report's figures.
    PlainFeito plain;
};

// Adds one for each item whose kind is Text on each page; the comparison's bool adds as 0 or 1.
int textosDe(const report::Pages& pages) {
    int n = 0;
    for (int i = 0; i < pages.count(); ++i)
        for (const report::Item& item : pages.page(i).items)
            n += item.kind == report::ItemKind::Text;
    return n;
}

// Times Prepare and the PDF save on their own. The text count comes after both timings, so it
// falls only in the caller's overall time.
void preparaESalva(MundoDocs& m, report::Report& rel, Partes& partes) {
    report::Pages pages;
    partes.prepara = mede([&] { pages = rel.Prepare(); });
    partes.paginas = pages.count();
    partes.pdf = mede([&] { salvaPdf(m, pages); });
    partes.textos = textosDe(pages);
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does first thing.
    os::KeepLargeBuffers();
    // Set before QApplication is built, because Qt chooses its platform plugin then; offscreen
    // lets the bench run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MundoDocs m;
    // Options point at company 1, the only client seeded.
    common::OpcoesRelatorio o;
    o.CodCli = 1;

    Partes partesAnexo, partesPCMSO;
    // The overall time covers construction, preparation, writing, the text count and destruction,
    // so it is more than the sum of the four parts.
    const double anexo = mede([&] {
        std::unique_ptr<reports::TQRListFrmReconhPPRA> rel;
        partesAnexo.cria = mede([&] { rel = std::make_unique<reports::TQRListFrmReconhPPRA>(*m.sessao, o); });
        preparaESalva(m, *rel, partesAnexo);
        // Destruction happens inside the timing, so the cost of closing the report is counted too.
        partesAnexo.fecha = mede([&] { rel.reset(); });
    });
    const double anexoPlain = mede([&] {
        // Takes the same database and its own output path. Removing the file is part of the plain
        // time.
        partesAnexo.plain = plainAnexo(m.sessao->Banco(), m.dir.filePath("plain.pdf"));
        QFile::remove(m.dir.filePath("plain.pdf"));
    });
    const double pcmso = mede([&] {
        std::unique_ptr<reports::TQRListFrmPCMSO> rel;
        partesPCMSO.cria = mede([&] { rel = std::make_unique<reports::TQRListFrmPCMSO>(*m.sessao, o); });
        preparaESalva(m, *rel, partesPCMSO);
        partesPCMSO.fecha = mede([&] { rel.reset(); });
    });
    const double pcmsoPlain = mede([&] {
        partesPCMSO.plain = plainPCMSO(m.sessao->Banco(), m.dir.filePath("plain.pdf"));
        QFile::remove(m.dir.filePath("plain.pdf"));
    });
    // Construction, Prepare, writing and destruction at the end of the lambda all fall inside this
    // timing.
    const double ppra = mede([&] {
        reports::TQRListFrmPPRA rel(*m.sessao, o);
        salvaPdf(m, rel.Prepare());
    });
    const double pcmso2 = mede([&] {
        reports::TQRListFrmPCMSO2 rel(*m.sessao, o);
        salvaPdf(m, rel.Prepare());
    });
    // The ratio is the report time over the plain time: for example, 3.0 s against 2.0 s prints
    // 1.50x, right at the goal.
    std::printf("risk annex (10,000 agents) to PDF: %.2f s; plain %.2f s; ratio %.2fx (goal 1.5x)\n", anexo, anexoPlain,
                anexo / anexoPlain);
    std::printf("PCMSO annex (2,000 functions) to PDF: %.2f s; plain %.2f s; ratio %.2fx (goal 1.5x)\n", pcmso,
                pcmsoPlain, pcmso / pcmsoPlain);
    // Prints the parts of each annex in turn: the report's own figures first, then the plain way's
    // page and text counts.
    for (const auto& [nome, p] : {std::pair{"risk annex", partesAnexo}, std::pair{"PCMSO annex", partesPCMSO}})
        std::printf("  %s: made in %.2f s, prepared in %.2f s, %d pages (%d texts) written in %.2f s, closed in %.2f s; "
                    "the plain way's %d pages (%d texts)\n",
                    nome, p.cria, p.prepara, p.paginas, p.textos, p.pdf, p.fecha, p.plain.paginas, p.plain.textos);
    // The 21 pages is fixed text in the format; the PPRA's pages are not counted here.
    std::printf("PPRA document (21 pages) to PDF: %.3f s (goal 1 s)\n", ppra);
    std::printf("PCMSO document with its count over 20,000 employees: %.3f s (goal 1 s)\n", pcmso2);
    return 0;
}
