#include "platform/docs/Docx.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "DocxFixtures.h"
#include "TempFolders.h"

namespace {

const std::vector<docs::Paragraph> kParagraphs{
    {"PROGRAMA DE PREVENÇÃO DE RISCOS AMBIENTAIS", true, true},
    {"Empresa: Empresa_Nome"},
    {"Endereço: Empresa_Endereco\nBairro: Empresa_Bairro"},
    {""},
    {"Responsável & técnico <PPRA>", false, true},
};

TEST(NewDocx, HoldsItsParagraphsAndFillsLikeATemplate) {
    TempFolders folders;
    const QString modelo = folders.documents() + "/PPRA_VESK.docx";
    docs::Docx::create(kParagraphs).save(modelo);

    docs::Docx doc = docs::Docx::open(modelo);
    EXPECT_EQ(doc.paragraphs(),
              QStringList({"PROGRAMA DE PREVENÇÃO DE RISCOS AMBIENTAIS", "Empresa: Empresa_Nome",
                           "Endereço: Empresa_Endereco\nBairro: Empresa_Bairro", "", "Responsável & técnico <PPRA>"}));
    EXPECT_EQ(doc.replace("Empresa_Nome", "ACME Ltda."), 1);
    EXPECT_EQ(doc.replace("Empresa_Bairro", "Centro"), 1);
    EXPECT_EQ(doc.paragraphs()[2], "Endereço: Empresa_Endereco\nBairro: Centro");

    const QString xml = QString::fromUtf8(fixture::unzipByName(fixture::readFile(modelo))["word/document.xml"].data);
    EXPECT_TRUE(xml.contains("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/><w:bCs/></w:rPr>"
                             "<w:t xml:space=\"preserve\">PROGRAMA DE PREVENÇÃO DE RISCOS AMBIENTAIS</w:t></w:r></w:p>"));
    EXPECT_TRUE(xml.contains("Responsável &amp; técnico &lt;PPRA&gt;"));
    EXPECT_TRUE(xml.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));  // A4
}

TEST(NewDocx, TheSameParagraphsGiveTheSameBytes) {
    EXPECT_EQ(docs::Docx::create(kParagraphs).bytes(), docs::Docx::create(kParagraphs).bytes());
    EXPECT_NE(docs::Docx::create(kParagraphs).bytes(), docs::Docx::create({{"outro"}}).bytes());
}

// CI sets it: there the word processor's check must run, never skip.
bool conversaoExigida() { return qEnvironmentVariable("VESK_TEST_REQUIRE_OFFICE") == QLatin1String("1"); }

// One LibreOffice run converting `docs` to PDF in `dir`, on a profile folder of its own made for this run
// (a profile another run used, or one a crash left half written, is a known cause of aborts), with the
// headless plugin whatever desktop the machine has. Its error output when it fails.
std::optional<QString> convertePdfUmaVez(const QString& office, const QString& perfil, const QString& dir,
                                         const QStringList& docs) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the test's, not the word processor's
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    process.start(office, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(perfil).toString(), "--headless",
                                      "--nologo", "--nolockcheck", "--nodefault", "--norestore",
                                      "--convert-to", "pdf", "--outdir", dir} +
                              docs);
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished(10000);
        return QStringLiteral("LibreOffice did not finish in 240 s");
    }
    const QString erros = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("LibreOffice ended by a signal: ") + erros;
    if (process.exitCode() != 0)
        return QStringLiteral("LibreOffice ended with code %1: ").arg(process.exitCode()) + erros;
    return std::nullopt;
}

// The conversion, tried again on a fresh profile when a run fails: the installed LibreOffice has been seen to
// abort now and then on a busy machine ("Unspecified Application Error", signal 6: its crash handler) and to
// convert the same files on the next run. A document it cannot convert fails every try. The failures of every
// try, each also said on the test's output as it happens.
std::optional<QString> convertePdf(const QString& office, const QString& pasta, const QString& dir, const QStringList& docs) {
    constexpr int Tentativas = 3;
    QStringList falhas;
    for (int t = 1; t <= Tentativas; ++t) {
        const auto falha = convertePdfUmaVez(office, pasta + QStringLiteral("/perfil%1").arg(t), dir, docs);
        if (!falha)
            return std::nullopt;
        falhas << QStringLiteral("try %1: %2").arg(t).arg(*falha);
        std::cerr << "LibreOffice failed (" << falhas.last().toStdString() << ")" << (t < Tentativas ? ", trying again" : "")
                  << std::endl;
    }
    return falhas.join(QLatin1Char('\n'));
}

// The word processor opens what this layer writes: a new document and a filled template (runs, a table,
// a text box, header and footer), converted to PDF, whose text is read back. Where LibreOffice or pdftotext
// is not installed, or the installed LibreOffice cannot convert even a minimal document (the tool is broken
// there, not what is written), it skips, saying why; where VESK_TEST_REQUIRE_OFFICE is 1 (CI) it fails.
TEST(NewDocx, TheWordProcessorOpensWhatIsWritten) {
    const QString office = QStandardPaths::findExecutable("soffice");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (office.isEmpty() || pdftotext.isEmpty()) {
        if (conversaoExigida())
            FAIL() << "LibreOffice (soffice) or pdftotext is not installed, and VESK_TEST_REQUIRE_OFFICE is 1";
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    }

    TempFolders folders;
    const QString dir = folders.documents();
    docs::Docx::create({{"minimo"}}).save(dir + "/minimo.docx");

    docs::Docx novo = docs::Docx::create(kParagraphs);
    novo.replace("Empresa_Nome", "ACME Ltda.");
    novo.save(dir + "/novo.docx");

    fixture::Template t;
    t.body = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Raz\xC3\xA3o: Empresa_</w:t></w:r><w:r><w:t>Nome</w:t></w:r></w:p>" +
             fixture::para(fixture::textBox("Caixa Empresa_Nome")) +
             "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Tabela Func_Qtde</w:t>"
             "</w:r></w:p></w:tc></w:tr></w:tbl>"
             "<w:p><w:r><w:t>Linhas: Empresa_Endereco</w:t></w:r></w:p>";
    t.header = "<w:p><w:r><w:t>Topo Empresa_Nome</w:t></w:r></w:p>";
    t.footer = "<w:p><w:r><w:t>Base Empresa_Nome</w:t></w:r></w:p>";
    fixture::writeFile(dir + "/modelo.docx", t.bytes());
    docs::Docx preenchido = docs::Docx::open(dir + "/modelo.docx");
    preenchido.replace("Empresa_Nome", "ACME & Filhos <SA>");
    preenchido.replace("Func_Qtde", "12", docs::Replace::Once);
    preenchido.replace("Empresa_Endereco", QString("Rua A\nSala ") + QChar(7) + "2");
    preenchido.save(dir + "/preenchido.docx");

    // One run for the three, the minimal document first: a run that did not even write its PDF says the tool is
    // broken here.
    if (const auto falha = convertePdf(office, folders.root(), dir,
                                       {dir + "/minimo.docx", dir + "/novo.docx", dir + "/preenchido.docx"})) {
        if (!conversaoExigida() && QFileInfo(dir + "/minimo.pdf").size() == 0)
            GTEST_SKIP() << "the installed LibreOffice cannot convert even a minimal document: " << falha->toStdString();
        FAIL() << falha->toStdString();
    }

    auto textOf = [&](const QString& pdf) {
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString() << " missing";
        QProcess reader;
        reader.start(pdftotext, {pdf, "-"});
        EXPECT_TRUE(reader.waitForFinished(60000));
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    };
    const QString novoTexto = textOf(dir + "/novo.pdf");
    EXPECT_TRUE(novoTexto.contains("PROGRAMA DE PREVENÇÃO DE RISCOS AMBIENTAIS")) << novoTexto.toStdString();
    EXPECT_TRUE(novoTexto.contains("Empresa: ACME Ltda.")) << novoTexto.toStdString();
    EXPECT_TRUE(novoTexto.contains("Responsável & técnico <PPRA>")) << novoTexto.toStdString();
    const QString preenchidoTexto = textOf(dir + "/preenchido.pdf");
    for (const char* has : {"Topo ACME & Filhos <SA>", "Razão: ACME & Filhos <SA>", "Caixa ACME & Filhos <SA>", "Tabela 12", "Linhas: Rua A Sala 2",
                            "Base ACME & Filhos <SA>"})
        EXPECT_TRUE(preenchidoTexto.contains(QString::fromUtf8(has))) << has << " not in " << preenchidoTexto.toStdString();
}

}  // namespace
