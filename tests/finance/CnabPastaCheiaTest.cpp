// Each kind of file the program writes for the clerk, onto the documents folder while its disk is full and the data
// folder keeps its room (a small file system of its own, else a file-size limit): the remittance through
// GeraRemessaCnab and through the wizard's "Gerar Arquivo", a Word document, the protocol saved as PDF from its
// preview, a page as an image. Each is refused naming the folder, leaves no file under its name nor a temporary
// one, and nothing is marked (the títulos, the account's remittance counter), as another workstation reads it; once
// there is room the same action writes the file whole (the remittance byte for byte as always) and marks it once.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "CnabFixture.h"
#include "PastaCheia.h"
#include "common/FormularioPorNome.h"
#include "common/FabricasFormularios.h"
#include "finance/UPProtoc_CNAB.h"
#include "finance/regras/RemessaCnab.h"
#include "platform/docs/Docx.h"
#include "platform/docs/DocxError.h"
#include "platform/report/Outputs.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/Render.h"
#include "platform/ui/Abort.h"
#include "platform/ui/LinkLabel.h"
#include "programa/ProgramSchema.h"
#include "reports/GeraDocWord.h"

namespace {

using common::u;

enum class Arquivo { Remessa, Assistente, DocumentoWord, ProtocoloPdf, Imagem };

struct CasoPastaCheia {
    const char* nome;
    Arquivo arquivo;
    bool cheia;  // false: the folder has room
};

void PrintTo(const CasoPastaCheia& c, std::ostream* os) { *os << c.nome; }

class CnabPastaCheia : public CnabFixture, public ::testing::WithParamInterface<CasoPastaCheia> {
protected:
    void SetUp() override {
        // The documents folder's small disk goes on before the session opens.
        pasta = std::make_unique<teste::PastaCheia>(temp.documents());
        CnabFixture::SetUp();
        outra = db::Database::open({temp.data(), &esquema, "outra@estacao"});
        remessa = pastaRemessa("237") + "/CB100310.REM";
    }
    void TearDown() override {
        pasta->Libera();
        CnabFixture::TearDown();
        outra.reset();
        pasta.reset();
    }

    // What the other workstation reads.
    QVariant le(const QString& sql) { return outra->select("SELECT " + sql).rows.value(0).value(0); }
    // The 237 título and the account as the fixture left them: nothing sent, the counter kept, nothing held.
    void nadaMarcado() {
        EXPECT_EQ(le(QString("Status FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).toString(), "0");
        EXPECT_TRUE(le(QString("DtaRemessa FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).isNull());
        EXPECT_EQ(le("RemessaNumero FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 4);
        EXPECT_EQ(le("RemessaDia FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 9);
        nadaPreso();
    }
    // Sent once, on the working date, by the file the counter named; nothing held.
    void marcadoUmaVez() {
        EXPECT_EQ(le(QString("Status FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).toString(), "1");
        EXPECT_EQ(le(QString("DtaRemessa FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(le("RemessaNumero FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 5);
        EXPECT_EQ(le("RemessaDia FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 10);
        nadaPreso();
    }
    void nadaPreso() {
        EXPECT_EQ(le("count(*) FROM _tx").toInt(), 0);
        EXPECT_EQ(le("count(*) FROM _locks").toInt(), 0);
    }
    // The remittance whole, byte for byte the file the bank has always been sent, alone in its folder.
    void remessaInteira() {
        EXPECT_EQ(lerArquivo(remessa), lerArquivo(QStringLiteral(FINANCE_GOLDEN_DIR "/remessa_cnab_237.rem")));
        EXPECT_EQ(pasta->Arquivos(pastaRemessa("237")), QStringList{"CB100310.REM"});
    }
    // The refusal the clerk read: the folder's full disk, no file under the name.
    void recusou(const QString& dito, const QString& arquivo) {
        EXPECT_TRUE(pasta->Recusa(dito, arquivo)) << dito.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    QString ultimaCaixa() const {
        return messages.boxes().isEmpty() ? QStringLiteral("(nenhuma caixa)") : messages.boxes().last().text;
    }
    // The remittance's action on the full folder (or a file-size limit that leaves the data their room) can run.
    bool remessaPodeRodar() { return pasta->DadosComEspaco(); }

    // The wizard on account 2 with its título chosen, on the page "Arquivo Remessa".
    void preparaAssistente(finance::TFrmGerCnab& f) {
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(2));
        f.DBLookupCBContaBancoCloseUp();
        f.LbFiltraTitulosClick();
        ui::press(f.BtnAdicionaTodos);
        ui::press(f.BtnProximo);
    }
    void geraNoAssistente(finance::TFrmGerCnab& f) {
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(u("Gerou remessa 4 no arquivo ") + remessa);
        ui::press(f.BtnGeraArquivo);
        EXPECT_EQ(f.EdNomeArquivo->text(), "CB100310.REM");
    }

    void casoRemessa(bool cheia);
    void casoAssistente(bool cheia);
    void casoDocumentoWord(bool cheia);
    void casoProtocoloPdf(bool cheia);
    void casoImagem(bool cheia);

    const QString pergunta = u("SUPER, esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?");
    std::unique_ptr<teste::PastaCheia> pasta;
    const db::Schema esquema = programa::ProgramSchema();
    std::unique_ptr<db::Database> outra;
    QString remessa;
};

void CnabPastaCheia::casoRemessa(bool cheia) {
    const QString trabalho = trabalhoRemessa(2);
    if (cheia) {
        pasta->Enche();
        messages.expectInfo();
        EXPECT_THROW(finance::GeraRemessaCnab(*sessao, 2, trabalho), ui::Abort);
        pasta->Libera();
        const QString dito = ultimaCaixa();
        EXPECT_TRUE(dito.startsWith(u("SUPER, operação abortada. O arquivo de remessa não foi gerado.\n"))) << dito.toStdString();
        recusou(dito, remessa);
        nadaMarcado();
        EXPECT_EQ(pasta->Arquivos(pastaRemessa("237")), QStringList{});
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    const finance::Remessa r = finance::GeraRemessaCnab(*sessao, 2, trabalho);
    EXPECT_EQ(r.caminho, remessa);
    EXPECT_EQ(r.numero, 4);
    remessaInteira();
    marcadoUmaVez();
}

void CnabPastaCheia::casoAssistente(bool cheia) {
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        preparaAssistente(f);
        if (cheia) {
            pasta->Enche();
            messages.expectQuestion(true, pergunta);
            messages.expectInfo();
            ui::press(f.BtnGeraArquivo);
            pasta->Libera();
            recusou(ultimaCaixa(), remessa);
            nadaMarcado();
            // No file was made: the page offers "Gerar Arquivo" again, no name, no protocol.
            EXPECT_TRUE(f.BtnGeraArquivo->isEnabled());
            EXPECT_EQ(f.BtnAnterior->text(), u("<A&nterior"));
            EXPECT_FALSE(f.EdNomeArquivo->isVisibleTo(&f));
            EXPECT_FALSE(f.LbImprProtocArqRM->isVisibleTo(&f));
        }
        geraNoAssistente(f);
        f.Close();
    });
    form->ShowModal();
    form.reset();
    remessaInteira();
    marcadoUmaVez();
}

void CnabPastaCheia::casoDocumentoWord(bool cheia) {
    const QString modelos = folders.programFolder + "modelos/";
    ASSERT_TRUE(QDir().mkpath(modelos));
    for (const QString& nome : QDir(QStringLiteral(VESK_MODELOS_DIR)).entryList({QStringLiteral("*.docx")}))
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_MODELOS_DIR "/") + nome, modelos + nome));
    sessao->Banco().exec("UPDATE CliAdAdm SET DtaPPRA = ?, DtaValPPRA = ? WHERE CodCli = 7",
                         {QDate(2026, 3, 1), QDate(2027, 2, 28)});
    const QString ppra = folders.documentsFolder + "PPRA(s)";
    ASSERT_TRUE(QDir().mkpath(ppra));
    const QString confirma = u("SUPER, Informamos que o sistema ira criar um arquivo no formato Word. Deseja realmente "
                               "prosseguir?");
    const QString documento = ppra + u("/7/PPRA 7 SAO PAULO, 01 de MARÇO de 2026.docx");
    common::OpcoesRelatorio opcoes;
    opcoes.CodCli = 7;
    QStringList abertos;
    const auto abre = [&abertos](const QUrl& url) {
        abertos << url.toLocalFile();
        return true;
    };
    if (cheia) {
        pasta->Enche();
        messages.expectQuestion(true, confirma);
        QString dito;
        try {
            reports::GeraDocPPRA(*sessao, opcoes, abre);
        } catch (const docs::DocxError& e) {
            dito = QString::fromUtf8(e.what());
        }
        pasta->Libera();
        recusou(dito, documento);
        EXPECT_TRUE(abertos.isEmpty()) << "nothing handed to the word processor";
        EXPECT_EQ(pasta->Arquivos(ppra), QStringList{});
    }
    messages.expectQuestion(true, confirma);
    reports::GeraDocPPRA(*sessao, opcoes, abre);
    EXPECT_EQ(abertos, QStringList{documento});
    EXPECT_EQ(pasta->Arquivos(ppra), QStringList{u("7/PPRA 7 SAO PAULO, 01 de MARÇO de 2026.docx")});
    EXPECT_TRUE(docs::Docx::open(documento).paragraphs().join('\n').contains("JOSE DA CONCEICAO"));
    nadaPreso();
}

void CnabPastaCheia::casoProtocoloPdf(bool cheia) {
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    QString pdf;
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        preparaAssistente(f);
        geraNoAssistente(f);
        modal.expect("FrmPreview", [&](ui::Form& p) {
            auto& previa = static_cast<report::PreviewForm&>(p);
            pdf = previa.PdfFileName();
            if (cheia) {
                pasta->Enche();
                messages.expectError();
                ui::press(previa.BtnSavePdf);
                pasta->Libera();
                recusou(ultimaCaixa(), pdf);
            }
            messages.expectInfo(u("Relatório gravado em \"") + QDir::toNativeSeparators(pdf) + "\".");
            ui::press(previa.BtnSavePdf);
            ui::press(previa.BtnClose);
        });
        QTest::mouseClick(f.LbImprProtocArqRM, Qt::LeftButton);
        f.Close();
    });
    form->ShowModal();
    form.reset();
    // The PDF whole: a reader finds its end.
    const QByteArray bytes = lerArquivo(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF")) << bytes.size();
    EXPECT_EQ(pasta->Arquivos(temp.documents()).filter(".pdf"), QStringList{QFileInfo(pdf).fileName()});
    marcadoUmaVez();
}

void CnabPastaCheia::casoImagem(bool cheia) {
    finance::DadosProtocoloCNAB d;
    d.tabela = trabalhoRemessa(2);
    d.conta = u("BRADESCO Ag.: 1234-5 Cta.: 0076543-2");
    d.nomeArquivo = "CB100310.REM";
    d.data = "10/03/2026";
    d.qtde = 1;
    d.total = db::Currency::fromDouble(99.9);
    const report::Pages paginas = finance::TQRListFrmProtoc_CNAB(*sessao, d).Prepare();
    const QString imagem = temp.documents() + "/protocolo.png";
    if (cheia) {
        pasta->Enche();
        QString dito;
        try {
            report::savePng(paginas, 0, imagem);
        } catch (const report::OutputError& e) {
            dito = QString::fromUtf8(e.what());
        }
        pasta->Libera();
        recusou(dito, imagem);
    }
    report::savePng(paginas, 0, imagem);
    EXPECT_EQ(QImage(imagem).size(), report::renderPage(paginas, 0, 96).size());
    EXPECT_EQ(pasta->Arquivos(temp.documents()), QStringList{"protocolo.png"});
    nadaMarcado();
}

TEST_P(CnabPastaCheia, IsRefusedNamingTheFolderThenWrittenWholeOnceThereIsRoom) {
    const CasoPastaCheia& c = GetParam();
    const bool escreveDados = c.arquivo == Arquivo::Remessa || c.arquivo == Arquivo::Assistente;
    if (c.cheia && escreveDados && !remessaPodeRodar())
        GTEST_SKIP() << teste::PastaCheia::PorQueNao();
    switch (c.arquivo) {
    case Arquivo::Remessa: casoRemessa(c.cheia); break;
    case Arquivo::Assistente: casoAssistente(c.cheia); break;
    case Arquivo::DocumentoWord: casoDocumentoWord(c.cheia); break;
    case Arquivo::ProtocoloPdf: casoProtocoloPdf(c.cheia); break;
    case Arquivo::Imagem: casoImagem(c.cheia); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, CnabPastaCheia,
    ::testing::Values(CasoPastaCheia{"RemittanceOnAFullFolder", Arquivo::Remessa, true},
                      CasoPastaCheia{"RemittanceWithRoom", Arquivo::Remessa, false},
                      CasoPastaCheia{"WizardsRemittanceOnAFullFolder", Arquivo::Assistente, true},
                      CasoPastaCheia{"WizardsRemittanceWithRoom", Arquivo::Assistente, false},
                      CasoPastaCheia{"WordDocumentOnAFullFolder", Arquivo::DocumentoWord, true},
                      CasoPastaCheia{"WordDocumentWithRoom", Arquivo::DocumentoWord, false},
                      CasoPastaCheia{"ProtocolPdfOnAFullFolder", Arquivo::ProtocoloPdf, true},
                      CasoPastaCheia{"ProtocolPdfWithRoom", Arquivo::ProtocoloPdf, false},
                      CasoPastaCheia{"ImageOnAFullFolder", Arquivo::Imagem, true},
                      CasoPastaCheia{"ImageWithRoom", Arquivo::Imagem, false}),
    [](const ::testing::TestParamInfo<CasoPastaCheia>& i) { return std::string(i.param.nome); });

}  // namespace
