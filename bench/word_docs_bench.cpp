// The company's PPRA made from the program's own word-processor template over a company of 100,000
// employees: the placeholders filled (their values and counts read) and the document written (goal: under
// 1 s), beside the plain way: the same values, then the template's zip copied with a plain string replace of
// its body.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/docs/ZipArchive.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/Context.h"
#include "platform/ui/ScriptedMessages.h"
#include "programa/ProgramSchema.h"
#include "reports/ContextoDocumento.h"
#include "reports/GeraDocWord.h"

namespace {

struct MundoWord {
    QTemporaryDir dir;
    ui::ScriptedMessages messages{[](const QString&) {}};
    ui::Context context{messages, nullptr};
    os::Clock clock{[] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }};
    os::Folders folders{dir.path() + "/program/", dir.path() + "/data/", dir.path() + "/docs/"};
    std::unique_ptr<common::Sessao> sessao;

    MundoWord() {
        QDir().mkpath(folders.dataFolder);
        QDir().mkpath(folders.documentsFolder + "PPRA(s)");
        QDir().mkpath(folders.programFolder + "modelos");
        // The template is placed under the program folder, where plainDocx reads it too; the
        // copy's result is not checked.
        QFile::copy(QStringLiteral(VESK_MODELOS_DIR "/PPRA_VESK.docx"), folders.programFolder + "modelos/PPRA_VESK.docx");
        // The session is made once the data folder exists, and the rows below go through its
        // database.
        sessao = std::make_unique<common::Sessao>(context, clock, folders, programa::Programa());
        auto& b = sessao->Banco();
        b.exec("insert into CNAE (CodCNAE, Descricao, GrauRisco) values ('25110', 'ESTRUTURAS METALICAS', '3')");
        // Prestado is emptied first, so the provider inserted next is its only row.
        b.exec("delete from Prestado");
        b.exec("insert into Prestado (CodPrestadora, Nome, Cidade) values (1, 'CLINICA', 'Campinas')");
        b.exec("insert into Usuarios (CodUsuario, Usuario, Nome, RCC, TipoUsuario, Status) values (20, 'DRA', "
               "'MARIA MEDICA', '12345', 'M', 'N')");
        b.exec("insert into Clientes (CodCli, Nome, Fantasia, Status, CodCNAE, CodPrestadora, TipoDocto, NroDocto, "
               "Endereco_F, Bairro_F, Cidade_F, UF_F, Cep_F, Fone, CodMedCoord) values (1, 'EMPRESA GRANDE LTDA', "
               "'GRANDE', '0', '25110', 1, '1', '11222333000181', 'RUA A, 1', 'CENTRO', 'CAMPINAS', 'SP', "
               "'13050000', '1932320000', 20)");
        b.exec("insert into CliAdAdm (CodCli, DtaPPRA, DtaValPPRA, RespPPRA, RespPPRANroRG) values (1, '2026-03-01', "
               "'2027-02-28', 'CARLOS', '1234')");
        b.exec("insert into FORNECED (CodFor, Nome, Eng, Status) values (30, 'ENGENHARIA', '0', '0')");
        b.exec("insert into Engenh (CodFor, CodEngenh, Nome, RCC) values (30, 1, 'JOAO', 'CREA1')");
        b.exec("insert into Engenh (CodFor, CodEngenh, Nome, RCC) values (30, 2, 'PEDRO', 'MTB1')");
        b.exec("insert into CliEngen (CodCli, CodFor, CodEngenh, DtaInicio, CodTec1PPRA) values (1, 30, 1, "
               "'2025-01-01', 2)");
        // Company 1 gets 100,000 employees: every tenth has Status 1 and the rest 0, and Sexo
        // alternates with i's parity, so i = 10 gives Status 1 and Sexo '0', and i = 7 gives
        // Status 0 and Sexo '1'.
        b.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) insert into "
               "Funciona (CodCli, CodFunc, Nome, Status, Vinculo, Sexo) select 1, i, 'FUNC ' || i, "
               "cast(i % 10 = 0 as integer), '0', cast(i % 2 as text) from n");
    }
};

double mede(const std::function<void()>& trabalho) {
    QElapsedTimer t;
    t.start();
    trabalho();
    // Wall time in whole milliseconds, since elapsed() has no finer unit.
    return double(t.elapsed());
}

// The best of five runs, in milliseconds.
double melhor(const std::function<void()>& trabalho) {
    // Starts far above any real time, so the first run always sets the minimum.
    double m = 1e12;
    for (int i = 0; i < 5; ++i)
        m = std::min(m, mede(trabalho));
    return m;
}

// The plain way: the same values read, then the body's text replaced as bytes and the zip rewritten.
void plainDocx(MundoWord& m, const QString& saida) {
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    // The same field list the document is filled from, for the same company, so both ways do the
    // same reading before their writing.
    const auto campos =
        reports::CamposDocumentoWord(*m.sessao, reports::LeContextoDocumento(*m.sessao, o), false);
    QFile f(m.folders.programFolder + "modelos/PPRA_VESK.docx");
    f.open(QIODevice::ReadOnly);
    const QByteArray zip = f.readAll();
    // Only word/document.xml is marked kept, so the loop below rewrites that one entry.
    std::vector<docs::ZipEntry> entradas =
        docs::readZip(zip, [](const QString& nome) { return nome == QLatin1String("word/document.xml"); });
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        if (!entradas[i].kept)
            continue;
        QByteArray xml = entradas[i].data;
        for (const auto& c : campos)
            if (c.valor)
                xml.replace(c.nome.toUtf8(), c.valor->toHtmlEscaped().toUtf8());
        QFile out(saida);
        out.open(QIODevice::WriteOnly);
        // The zip is written again with entry i's data replaced; WriteOnly truncates any earlier
        // plain.docx.
        out.write(docs::rewriteZip(zip, entradas, {{i, xml}}));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MundoWord m;
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    // Stands in for opening the written document, so no viewer is launched during timing.
    const auto abre = [](const QUrl&) { return true; };
    const QString pasta = m.folders.documentsFolder + "PPRA(s)";

    const double documento = melhor([&] {
        // One yes answer is queued before every run for the scripted messages.
        m.messages.expectQuestion(true);
        reports::GeraDocPPRA(*m.sessao, o, abre);
        // The company's output folder, named after its Fantasia GRANDE, is removed so each of the
        // five runs writes its document afresh.
        QDir(pasta + "/GRANDE").removeRecursively();
    });
    const double plain = melhor([&] { plainDocx(m, m.dir.filePath("plain.docx")); });

    std::printf("\n%-60s %12s %12s %10s\n", "goal", "document", "plain way", "limit");
    std::printf("%-60s %9.0f ms %9.0f ms %10s\n", "company PPRA template filled and written, 100,000 employees",
                documento, plain, "1000 ms");
    // Only the document's time decides the exit status; the plain way is printed for comparison
    // alone.
    return documento < 1000 ? 0 : 1;
}
