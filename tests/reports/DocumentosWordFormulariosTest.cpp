// The PPRA and PCMSO entries of the company form and of the workplace form: the entries' own checks, the
// provider's layout, then the word-processor document's questions, each form's spelling and the file.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "PastaCheia.h"
#include "PostosFixture.h"
#include "common/FabricasFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/PageControl.h"
#include "registers/RelatoriosPosto.h"
#include "reports/GeraDocWord.h"
#include "reports/RegistraFormularios.h"

namespace {

using common::u;

// The reports registered with the desktop's program replaced by a recorder; the program's templates beside
// the program.
struct DocumentosRegistrados {
    // printing is built from printers and setup, which are declared before it and so already
    // exist.
    DocumentosRegistrados(common::Sessao& sessao, const os::Folders& pastas) : printing{printers, setup} {
        reports::RegistraFormularios(sessao.Fabricas(), printing);
        // Stands in for the word processor: it keeps the local path of each URL and reports
        // success.
        const auto abre = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        // The same report functions still write the file, and only the opening goes through abre.
        // abre captures this, so the struct must outlive any document generated through these
        // entries.
        sessao.Fabricas().RegistraDocumento("GeraDocPPRA", [abre](common::Sessao& s, const common::OpcoesRelatorio& o) {
            reports::GeraDocPPRA(s, o, abre);
        });
        sessao.Fabricas().RegistraDocumento("GeraDocPCMSO", [abre](common::Sessao& s, const common::OpcoesRelatorio& o) {
            reports::GeraDocPCMSO(s, o, abre);
        });
        // Templates go under modelos in the program folder. QFile::copy does not overwrite a file
        // already there.
        QDir().mkpath(pastas.programFolder + "modelos");
        for (const QString& nome : QDir(QStringLiteral(VESK_MODELOS_DIR)).entryList({QStringLiteral("*.docx")}))
            QFile::copy(QStringLiteral(VESK_MODELOS_DIR "/") + nome, pastas.programFolder + "modelos/" + nome);
        documentos = pastas.documentsFolder;
    }
    // Every .docx under the documents folder, subfolders included, as relative paths. They are
    // sorted so comparisons don't depend on iteration order.
    QStringList arquivos() const {
        QStringList r;
        QDirIterator it(documentos, {QStringLiteral("*.docx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(documentos).relativeFilePath(it.next());
        r.sort();
        return r;
    }

    // One fake printer, Laser, also the default, in the system temporary folder.
    report::FakePrinters printers{QDir::tempPath(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    // Any message given to the scripted print setup becomes a non-fatal test failure.
    report::ScriptedPrintSetup setup{[](const QString& m) { ADD_FAILURE() << m.toStdString(); }};
    report::Printing printing;
    QStringList abertos;
    QString documentos;
};

// One case of an entry: the record's dates, the provider's layout, the boxes in order ('S' / 'N' a question
// answered Yes / No, 'I' a message, 'E' an error, 'P' the standard report's preview) and the files left.
struct CasoEntrada {
    const char* nome;
    // Picks combo item 12 instead of 8.
    bool pcmso;
    // Sets or clears both start dates, while the end dates are always set.
    bool datas;
    // Written into both TipoPPRA and TipoPCMSO.
    const char* layout;
    // A plain file is created at the PPRA(s) path, so no folder can be made there.
    bool pastaBloqueada;
    std::vector<std::pair<char, QString>> caixas;
    QStringList arquivos;
};

// Adds company 7, trade name BETA, provider 1, with the CliAdAdm row the cases update.
class DocumentoWordEmpresa : public clientes_teste::Clientes {
protected:
    void SetUp() override {
        Clientes::SetUp();
        sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "Fantasia", "Status", "CodPrestadora"},
                                  {7, "BETA INDUSTRIA", "BETA", "2", 1});
        sessao->Banco().insertRow("CliAdAdm", {"CodCli"}, {7});
        // The provider's city appears in the PPRA file name, between the trade name and the start
        // date.
        sessao->Banco().exec("UPDATE PRESTADO SET Cidade = 'Campinas'");
    }
    // Built inside each test after SetUp, since it needs the session and folders.
    std::unique_ptr<DocumentosRegistrados> docs_;
};

TEST_F(DocumentoWordEmpresa, TheCompanyFormsEntries) {
    docs_ = std::make_unique<DocumentosRegistrados>(*sessao, folders);
    const QString ppra = folders.documentsFolder + "PPRA(s)";
    const QString pergunta = u("SUPER, Informamos que o sistema não encontrou a pasta onde são salvos os PPRA(s), "
                               "provavelmente esse Terminal não esteja configurado adequadamente para geração do "
                               "PPRA. Deseja criar essa pasta?");
    const QString criada = u("SUPER, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).");
    const QString confirma = u("SUPER, Informamos que o sistema ira criar um arquivo no formato Word. Deseja "
                               "realmente prosseguir?");
    // Built from trade name BETA, the provider's city and the PPRA start date, inside a folder
    // named after the trade name.
    const QString arquivo = u("PPRA(s)/BETA/PPRA BETA Campinas, 01 de MARÇO de 2026.docx");
    // Cases follow the entry's checks in order: dates, layout, folder, confirmation. Only layout
    // '2' reaches the folder question. '0' and the empty layout show the standard preview, while
    // '1' and '7' abort.
    const CasoEntrada casos[] = {
        {"dates missing", false, false, "2", false,
         {{'I', u("SUPER, é obrigatório o preenchimento da Data Inicial e Final do PPRA.")}}, {}},
        {"PCMSO dates missing", true, false, "2", false,
         {{'I', u("SUPER, é obrigatório o preenchimento da Data Inicial e Final do PCMSO.")}}, {}},
        {"standard layout", false, true, "0", false, {{'P', {}}}, {}},
        {"customised layout", false, true, "1", false,
         {{'I', u("SUPER, operação abortada. O modelo personalizado do PPRA não está disponível.")}}, {}},
        {"empty layout of an older row", false, true, "", false, {{'P', {}}}, {}},
        {"unknown layout", false, true, "7", false,
         {{'I', u("SUPER, operação abortada. O modelo personalizado do PPRA não está disponível.")}}, {}},
        {"unknown PCMSO layout", true, true, "7", false,
         {{'I', u("SUPER, operação abortada. O modelo personalizado do PCMSO não está disponível.")}}, {}},
        {"folder refused", false, true, "2", false, {{'N', pergunta}}, {}},
        {"folder cannot be made", false, true, "2", true,
         {{'S', pergunta}, {'E', u("O Vesk nao conseguiu criar a pastas ") + ppra}}, {}},
        {"confirmation No", false, true, "2", false, {{'S', pergunta}, {'I', criada}, {'N', confirma}}, {}},
        {"document", false, true, "2", false, {{'S', pergunta}, {'I', criada}, {'S', confirma}}, {arquivo}},
        {"PCMSO document", true, true, "2", false,
         {{'S', QString(pergunta).replace("PPRA", "PCMSO")},
          {'I', QString(criada).replace("PPRA", "PCMSO")},
          {'S', confirma}},
         {u("PCMSO(s)/BETA/PCMSO BETA 01 de MARÇO de 2026 à 28 de FEVEREIRO de 2027.docx")}},
    };
    for (const CasoEntrada& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without PPRA(s), so every case that gets that far meets the folder
        // question.
        QDir(folders.documentsFolder).removeRecursively();
        QDir().mkpath(folders.documentsFolder);
        // The file is closed when the block ends but stays on disk, occupying the folder's path.
        if (c.pastaBloqueada) {
            QFile bloqueio(ppra);
            ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
        }
        docs_->abertos.clear();
        auto& b = sessao->Banco();
        b.exec("UPDATE PRESTADO SET TipoPPRA = ?, TipoPCMSO = ?", {c.layout, c.layout});
        // No WHERE, so every CliAdAdm row gets these dates.
        b.exec("UPDATE CliAdAdm SET DtaPPRA = ?, DtaValPPRA = ?, DtaPCMSO = ?, DtaValPCMSO = ?",
               {c.datas ? QVariant(QDate(2026, 3, 1)) : QVariant(), QDate(2027, 2, 28),
                c.datas ? QVariant(QDate(2026, 3, 1)) : QVariant(), QDate(2027, 2, 28)});
        // The company table is positioned on company 7, the record the form edits.
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        // Registered before CadastroAcao, since the form runs modally and this callback drives it.
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            f.PageCCliente->SetActivePageIndex(8);
            f.ComboBRelatorio->setCurrentIndex(c.pcmso ? 12 : 8);
            f.AjustaRelatorio();
            // Boxes are queued in the case's order before BtnVisRel, since they appear while it
            // runs. 'P' instead expects the preview form and closes it.
            for (const auto& [tipo, texto] : c.caixas) {
                if (tipo == 'S' || tipo == 'N')
                    messages.expectQuestion(tipo == 'S', texto);
                else if (tipo == 'I')
                    messages.expectInfo(texto);
                else if (tipo == 'E')
                    messages.expectError(texto);
                else
                    modal.expect("FrmPreview", [](ui::Form& p) { p.Close(); });
            }
            ui::press(f.BtnVisRel);
            // Zero pending means every queued box was shown.
            EXPECT_EQ(messages.pending(), 0);
            ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        // The edit form and any expected preview have both been shown.
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(docs_->arquivos(), c.arquivos);
        // Each written document was handed to the recorder once.
        EXPECT_EQ(docs_->abertos.size(), c.arquivos.size());
    }
}

// The company form's "PPRA" onto a documents folder whose disk is full (a small file system of its own, else a
// file-size limit): the error names the folder, no document nor temporary file is left and nothing is handed to the
// word processor; with room again the same entry writes the whole document and opens it.
TEST_F(DocumentoWordEmpresa, AFullFolderRefusesTheDocumentNamingItThenRoomWritesIt) {
    docs_ = std::make_unique<DocumentosRegistrados>(*sessao, folders);
    // Manages the PPRA(s) folder: Enche fills it and Libera gives the room back.
    teste::PastaCheia pasta(folders.documentsFolder + "PPRA(s)");
    auto& b = sessao->Banco();
    // Layout '2' with both PPRA dates set lets the entry reach the file.
    b.exec("UPDATE PRESTADO SET TipoPPRA = '2'");
    b.exec("UPDATE CliAdAdm SET DtaPPRA = ?, DtaValPPRA = ?", {QDate(2026, 3, 1), QDate(2027, 2, 28)});
    const QString confirma = u("SUPER, Informamos que o sistema ira criar um arquivo no formato Word. Deseja "
                               "realmente prosseguir?");
    const QString nome = u("BETA/PPRA BETA Campinas, 01 de MARÇO de 2026.docx");
    const QString arquivo = folders.documentsFolder + "PPRA(s)/" + nome;
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        f.PageCCliente->SetActivePageIndex(8);
        f.ComboBRelatorio->setCurrentIndex(8);
        f.AjustaRelatorio();
        // Filled only after the form has opened and the report is chosen.
        pasta.Enche();
        messages.expectQuestion(true, confirma);
        // Any error text is accepted here, and Recusa checks it afterwards against the target
        // path.
        messages.expectError();
        ui::press(f.BtnVisRel);
        // Room is given back before the checks and the second press.
        pasta.Libera();
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_TRUE(pasta.Recusa(messages.boxes().last().text, arquivo)) << messages.boxes().last().text.toStdString();
        // Neither the document nor a temporary file remains after the failure.
        EXPECT_EQ(pasta.Arquivos(), QStringList{});
        EXPECT_TRUE(docs_->abertos.isEmpty());

        // As in the first press, only the confirmation is expected, with no folder question.
        messages.expectQuestion(true, confirma);
        ui::press(f.BtnVisRel);
        EXPECT_EQ(messages.pending(), 0);
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(pasta.Arquivos(), QStringList{nome});
    EXPECT_EQ(docs_->abertos, QStringList{arquivo});
    // The written document carries the company's name among its paragraphs.
    EXPECT_TRUE(docs::Docx::open(arquivo).paragraphs().join('\n').contains("BETA INDUSTRIA"));
}

class DocumentoWordPosto : public postos_teste::PostosTrabalho {
protected:
    void SetUp() override {
        PostosTrabalho::SetUp();
        auto& b = sessao->Banco();
        // Company 5 is tied to provider 1, whose layout '2' is the one that wrote documents in the
        // company test.
        b.exec("UPDATE CLIENTES SET CodPrestadora = 1 WHERE CodCli = 5");
        b.exec("UPDATE PRESTADO SET Cidade = 'Campinas', TipoPPRA = '2', TipoPCMSO = '2'");
        // A failed Locate in SetUp is fatal, so gtest skips the test body.
        sessao->Cadastros().TbClientes.Refresh();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {5}));
        // Workplace 1 with both programmes' start and end dates, which the expected file names
        // spell out.
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PlanejOcup", "TipoDocto", "DtaPPRA",
                                 "DtaValPPRA", "DtaPCMSO", "DtaValPCMSO"},
                    {5, 1, "FILIAL", "0", "0", "1", QDate(2026, 5, 1), QDate(2027, 4, 30), QDate(2026, 5, 1),
                     QDate(2027, 4, 30)});
    }
};

// The workplace form asks "prosseguir ?", fills the workplace's template and saves under the company's code
// (no trade name); a second run keeps the first document.
TEST_F(DocumentoWordPosto, TheWorkplaceFormsEntries) {
    DocumentosRegistrados docs(*sessao, folders);
    // Both folders exist beforehand, so no folder question is expected.
    QDir().mkpath(folders.documentsFolder + "PPRA(s)");
    QDir().mkpath(folders.documentsFolder + "PCMSO(s)");
    // This form's text has a space before the question mark, unlike the company form's.
    const QString confirma = u("SUPER, Informamos que o sistema ira criar um arquivo no formato Word. Deseja "
                               "realmente prosseguir ?");
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(3);
        // Item 1 is pressed twice and item 4 once. Since two PPRA files and one PCMSO file are
        // expected, item 1 is the PPRA and item 4 the PCMSO.
        for (int item : {1, 1, 4}) {
            f.Relatorios.ComboBRelatorio->setCurrentIndex(item);
            messages.expectQuestion(true, confirma);
            ui::press(f.Relatorios.BtnImprRel);
            EXPECT_EQ(messages.pending(), 0);
        }
        ui::press(f.BtnOk);
    });
    // Files sit under the company code 5, and the repeated PPRA leaves a second file with '(2)' in
    // its name.
    EXPECT_EQ(docs.arquivos(), QStringList({u("PCMSO(s)/5/PCMSO FILIAL 01 de MAIO de 2026 à 30 de ABRIL de 2027.docx"),
                                            u("PPRA(s)/5/PPRA FILIAL Campinas, 01 de MAIO de 2026 (2).docx"),
                                            u("PPRA(s)/5/PPRA FILIAL Campinas, 01 de MAIO de 2026.docx")}));
    ASSERT_EQ(docs.abertos.size(), 3);
    // abertos.first() is the first PPRA written. Its text has the workplace name filled in and no
    // Posto_Nome field left.
    const QString texto = docs::Docx::open(docs.abertos.first()).paragraphs().join('\n');
    EXPECT_TRUE(texto.contains("Posto de Trabalho: FILIAL"));
    EXPECT_FALSE(texto.contains("Posto_Nome"));
}

}  // namespace
