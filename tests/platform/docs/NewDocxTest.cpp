#include "platform/docs/Docx.h"

#include <QDir>
#include <QFile>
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

// One LibreOffice run converting `docs` to `formato` ("pdf", "odt") in `dir`, on a profile folder of its own made
// for this run (a profile another run used, or one a crash left half written, is a known cause of aborts), with
// the headless plugin whatever desktop the machine has. When it fails, why, in one line: the first line of its
// error output (a crash writes a stack trace of thousands of characters after it), the whole of which goes to the
// test's output.
std::optional<QString> converteUmaVez(const QString& office, const QString& perfil, const QString& dir,
                                      const QString& formato, const QStringList& docs) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the test's, not the word processor's
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    process.start(office, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(perfil).toString(), "--headless",
                                      "--nologo", "--nolockcheck", "--nodefault", "--norestore",
                                      "--convert-to", formato, "--outdir", dir} +
                              docs);
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished(10000);
        return QStringLiteral("LibreOffice did not finish in 240 s");
    }
    const QString saidaErros = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QString erros = saidaErros.section(QLatin1Char('\n'), 0, 0).simplified();
    if ((process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) && !saidaErros.isEmpty())
        std::cerr << "LibreOffice's error output:\n" << saidaErros.toStdString() << std::endl;
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("LibreOffice ended by a signal: ") + erros;
    if (process.exitCode() != 0)
        return QStringLiteral("LibreOffice ended with code %1: ").arg(process.exitCode()) + erros;
    for (const QString& doc : docs) {
        const QString saida = dir + QLatin1Char('/') + QFileInfo(doc).completeBaseName() + QLatin1Char('.') + formato;
        if (QFileInfo(saida).size() == 0)
            return QStringLiteral("LibreOffice ended well but wrote no ") + QFileInfo(saida).fileName();
    }
    return std::nullopt;
}

// The conversion, tried again on a fresh profile when a run fails: the installed LibreOffice has been seen to
// abort now and then on a busy machine ("Unspecified Application Error", signal 6: its crash handler) and to
// convert the same files on the next run. A document it cannot convert fails every try. The last try's failure, in
// one line; each try's is also said on the test's output as it happens. `perfis` names the profile folders of the
// tries.
std::optional<QString> converte(const QString& office, const QString& perfis, const QString& dir,
                                const QString& formato, const QStringList& docs) {
    constexpr int Tentativas = 3;
    QString ultima;
    for (int t = 1; t <= Tentativas; ++t) {
        const auto falha = converteUmaVez(office, perfis + QString::number(t), dir, formato, docs);
        if (!falha)
            return std::nullopt;
        ultima = *falha;
        std::cerr << "LibreOffice failed (try " << t << ": " << ultima.toStdString() << ")"
                  << (t < Tentativas ? ", trying again" : "") << std::endl;
    }
    return QStringLiteral("%1 tries failed, the last: %2").arg(Tentativas).arg(ultima);
}

// The control: LibreOffice converts a document of its own, a plain text to .odt and that .odt to .pdf. Where it
// cannot, the tool is broken on this machine (its own import has been seen to abort after the machine has been up
// a while, even on what it wrote itself), not what this layer writes. Why it could not, when it could not.
std::optional<QString> controleDoOffice(const QString& office, const QString& pasta) {
    const QString dir = pasta + QStringLiteral("/controle");
    QDir().mkpath(dir);
    QFile texto(dir + QStringLiteral("/controle.txt"));
    if (!texto.open(QIODevice::WriteOnly) || texto.write("Controle do processador de textos\nLinha 2\n") < 0)
        return QStringLiteral("the control's text file could not be written in ") + dir;
    texto.close();
    if (const auto falha = converte(office, pasta + QStringLiteral("/perfil-controle-odt"), dir, QStringLiteral("odt"),
                                    {dir + QStringLiteral("/controle.txt")}))
        return QStringLiteral("text to .odt: ") + *falha;
    if (const auto falha = converte(office, pasta + QStringLiteral("/perfil-controle-pdf"), dir, QStringLiteral("pdf"),
                                    {dir + QStringLiteral("/controle.odt")}))
        return QStringLiteral(".odt to .pdf: ") + *falha;
    return std::nullopt;
}

// The word processor opens what this layer writes: a new document and a filled template (runs, a table,
// a text box, header and footer), converted to PDF, whose text is read back. First a control document of the
// word processor's own: where it does not convert, the check skips saying why, wherever it runs. Where LibreOffice
// or pdftotext is not installed it skips too, or fails where VESK_TEST_REQUIRE_OFFICE is 1 (CI). Once the control
// converts, a document of ours that does not fails the check.
TEST(NewDocx, TheWordProcessorOpensWhatIsWritten) {
    const QString office = QStandardPaths::findExecutable("soffice");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (office.isEmpty() || pdftotext.isEmpty()) {
        if (conversaoExigida())
            FAIL() << "LibreOffice (soffice) or pdftotext is not installed, and VESK_TEST_REQUIRE_OFFICE is 1";
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    }

    TempFolders folders;
    if (const auto falha = controleDoOffice(office, folders.root()))
        GTEST_SKIP() << "the installed LibreOffice cannot convert a document of its own, so it is broken here, not "
                        "what is written: "
                     << falha->toStdString();

    const QString dir = folders.documents();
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

    if (const auto falha = converte(office, folders.root() + QStringLiteral("/perfil-nossos"), dir, QStringLiteral("pdf"),
                                    {dir + "/novo.docx", dir + "/preenchido.docx"}))
        FAIL() << "LibreOffice converts a document of its own but not ours: " << falha->toStdString();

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
