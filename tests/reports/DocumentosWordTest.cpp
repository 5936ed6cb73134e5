// The PPRA and PCMSO made as word-processor documents: each placeholder's value, the program's own templates
// filled without a placeholder left, the folders, names and questions of a run, and the desktop's program.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>

#include "DocumentosPlanejamentoFixture.h"
#include "GoldenFiles.h"
#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/docs/Docx.h"
#include "platform/docs/MinimalDocx.h"
#include "platform/docs/ZipArchive.h"
#include "platform/ui/Abort.h"
#include "reports/ContextoDocumento.h"
#include "reports/GeraDocWord.h"

namespace {

using common::u;

class DocumentosWord : public DocumentosPlanejamentoFixture {
protected:
    void SetUp() override {
        DocumentosPlanejamentoFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET Fantasia = 'BETA', NroIE = '123456789', Fax = '1932320009' WHERE CodCli = ?",
               {empresa});
        b.exec("UPDATE CliAdAdm SET Contato = 'SONIA' WHERE CodCli = ?", {empresa});
        b.exec("UPDATE PostoTra SET TipoDocto = '1', NroDocto = '11222333000262', Bairro = 'CENTRO', "
               "RespPPRA = 'LUIS ENCARREGADO', RespPPRANroRG = '98.765.432-1', DtaPCMSO = ?, DtaValPCMSO = ? "
               "WHERE CodCli = ? AND CodPosto = ?",
               {QDate(2026, 3, 1), QDate(2027, 2, 28), empresa, posto});
        // The documents run as registered, with the desktop's program replaced by a recorder.
        const auto abre = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return temPrograma;
        };
        sessao->Fabricas().RegistraDocumento(QStringLiteral("GeraDocPPRA"),
                                             [abre](common::Sessao& s, const common::OpcoesRelatorio& o) {
                                                 reports::GeraDocPPRA(s, o, abre);
                                             });
        sessao->Fabricas().RegistraDocumento(QStringLiteral("GeraDocPCMSO"),
                                             [abre](common::Sessao& s, const common::OpcoesRelatorio& o) {
                                                 reports::GeraDocPCMSO(s, o, abre);
                                             });
    }

    // The program's templates beside the program, as the build lays them out.
    void instalaModelos() {
        const QString destino = folders.programFolder + QStringLiteral("modelos/");
        ASSERT_TRUE(QDir().mkpath(destino));
        for (const QString& nome : QDir(QStringLiteral(VESK_MODELOS_DIR)).entryList({QStringLiteral("*.docx")}))
            ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_MODELOS_DIR "/") + nome, destino + nome)) << nome.toStdString();
    }
    QString pasta(bool pcmso) const { return folders.documentsFolder + (pcmso ? "PCMSO(s)" : "PPRA(s)"); }

    // One run of the document asked for by name; `posto` runs it with the workplace form open.
    void gera(bool pcmso, bool posto = false) {
        std::unique_ptr<PostoAbertoFalso> aberto;
        if (posto)
            aberto = std::make_unique<PostoAbertoFalso>(context, this->posto);
        sessao->Fabricas().ExecutaRelatorio(pcmso ? "GeraDocPCMSO" : "GeraDocPPRA", *sessao, common::Destino::Visualizar,
                                            opcoes(posto));
    }
    // A run answered Yes to the confirmation, the folder present.
    void geraConfirmado(bool pcmso, bool posto = false) {
        QDir().mkpath(pasta(pcmso));
        messages.expectQuestion(true, confirmacao(posto));
        gera(pcmso, posto);
        EXPECT_EQ(messages.pending(), 0);
    }
    static QString confirmacao(bool posto) {
        return u("ANA, Informamos que o sistema ira criar um arquivo no formato Word. Deseja realmente prosseguir") +
               (posto ? " ?" : "?");
    }
    // Every file under the documents folder, relative to it.
    QStringList arquivos() const {
        QStringList r;
        const QDir raiz(folders.documentsFolder);
        QDirIterator it(folders.documentsFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << raiz.relativeFilePath(it.next());
        r.sort();
        return r;
    }
    static QString texto(const QString& arquivo) { return docs::Docx::open(arquivo).paragraphs().join('\n'); }

    QStringList abertos;
    bool temPrograma = true;
};

// Every placeholder the templates may hold, the workplace's, the company's and the common ones.
const QStringList& todosCampos() {
    static const QStringList nomes{
        "Posto_Nome",        "Posto_CNPJ",      "Empresa_RespPRRA", "Empresa_RespPPRANroRG", "Endereco_Avaliacao",
        "Engenheiro_PPRA",   "CREA_Engenheiro", "Tecnico_Seguranca", "MTB_Tecnico",         "Func_Qtde",
        "Func_Masc",         "Func_Fem",        "Prestadora_Nome",  "Empresa_Nome",          "Medico_Coordenador",
        "CRM_Medico",        "Empresa_CNPJ",    "Empresa_NroIE",    "Empresa_Endereco",      "Empresa_Bairro",
        "Empresa_CEP",       "Empresa_Fone",    "Empresa_Fax",      "Empresa_Contato",       "Ramo_Atividade",
        "CNAE_Codigo",       "Grau_Risco",      "PPRA_Data",        "Vigencia_PCMSO"};
    return nomes;
}

// "name=value" (a value not found "-") of each placeholder, in the order replaced.
QStringList campos(common::Sessao& s, const reports::ContextoDocumento& c, bool pcmso) {
    QStringList r;
    for (const reports::CampoDocumento& campo : reports::CamposDocumentoWord(s, c, pcmso))
        r << campo.nome + "=" + campo.valor.value_or("-");
    return r;
}

// A template as a provider writes one in the word processor: these paragraphs, then a table of one row
// whose cells hold `celulas`.
QByteArray modeloComTabela(const QStringList& paragrafos, const QStringList& celulas) {
    std::vector<docs::Paragraph> p;
    for (const QString& t : paragrafos)
        p.push_back({t});
    const QByteArray pacote = docs::minimalDocx(p);
    std::vector<docs::ZipEntry> partes = docs::readZip(pacote, [](const QString&) { return true; });
    QString tabela = QStringLiteral("<w:tbl><w:tblGrid>");
    for (int i = 0; i < celulas.size(); ++i)
        tabela += QStringLiteral("<w:gridCol w:w=\"2000\"/>");
    tabela += QStringLiteral("</w:tblGrid><w:tr>");
    for (const QString& c : celulas)
        tabela += QStringLiteral("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">") + c.toHtmlEscaped() +
                  QStringLiteral("</w:t></w:r></w:p></w:tc>");
    tabela += QStringLiteral("</w:tr></w:tbl><w:p/>");
    for (std::size_t i = 0; i < partes.size(); ++i) {
        if (partes[i].name != QLatin1String("word/document.xml"))
            continue;
        QString xml = QString::fromUtf8(partes[i].data);
        xml.insert(xml.indexOf(QLatin1String("<w:sectPr")), tabela);
        return docs::rewriteZip(pacote, partes, {{i, xml.toUtf8()}});
    }
    ADD_FAILURE() << "no body in the new document";
    return {};
}

TEST_F(DocumentosWord, EachPlaceholderOfTheCompanysPPRAAndPCMSO) {
    const reports::ContextoDocumento c = reports::LeContextoDocumento(*sessao, opcoes());
    const QStringList comuns{
        "Prestadora_Nome=CLINICA VESK",
        "Empresa_Nome=METALURGICA BETA LTDA",
        "Medico_Coordenador=MARIA MEDICA",
        "CRM_Medico=12345",
        "Empresa_CNPJ=11.222.333/0001-81",
        "Empresa_NroIE=123456789",
        "Empresa_Endereco=RUA DO ACO, 100",
        "Empresa_Bairro=DISTRITO INDUSTRIAL - CAMPINAS / SP",
        "Empresa_CEP=13050-000",
        "Empresa_Fone=(19)3232-0000",
        "Empresa_Fax=(19)3232-0009",
        "Empresa_Contato=SONIA",
        "Ramo_Atividade=FABRICACAO DE ESTRUTURAS METALICAS",
        "CNAE_Codigo=2511-0",
        "Grau_Risco=3",
    };
    // The last engineering period (2025) names the engineer and the first technician; dismissed employees
    // are not counted.
    EXPECT_EQ(campos(*sessao, c, false),
              QStringList({"Empresa_RespPRRA=CARLOS GERENTE", "Empresa_RespPPRANroRG=12.345.678-9",
                           "Engenheiro_PPRA=JOAO ENGENHEIRO", "CREA_Engenheiro=CREA1", "Tecnico_Seguranca=PEDRO TECNICO",
                           "MTB_Tecnico=MTB1", "Func_Qtde=4", "Func_Masc=2", "Func_Fem=2"}) +
                  comuns + QStringList{u("PPRA_Data=Campinas, 01 de MARÇO de 2026")});
    EXPECT_EQ(campos(*sessao, c, true),
              QStringList({"Empresa_RespPRRA=CARLOS GERENTE", "Empresa_RespPPRANroRG=12.345.678-9", "Func_Qtde=4",
                           "Func_Masc=2", "Func_Fem=2"}) +
                  comuns + QStringList{u("Vigencia_PCMSO=15 de NOVEMBRO de 2025 à 14 de NOVEMBRO de 2026")});
}

TEST_F(DocumentosWord, EachPlaceholderOfTheWorkplacesPPRAAndPCMSO) {
    PostoAbertoFalso aberto(context, posto);
    const reports::ContextoDocumento c = reports::LeContextoDocumento(*sessao, opcoes(true));
    ASSERT_TRUE(c.Posto);
    // Those whose sub-location there is open, the dismissed one included; the workplace's own period names
    // no second technician.
    const QStringList posto{"Posto_Nome=FILIAL CENTRO", "Posto_CNPJ=11.222.333/0002-62",
                            "Empresa_RespPRRA=LUIS ENCARREGADO", "Empresa_RespPPRANroRG=98.765.432-1",
                            "Endereco_Avaliacao=AV. CENTRAL, 5 - CENTRO - CAMPINAS - SP"};
    const QStringList ppra = campos(*sessao, c, false);
    EXPECT_EQ(ppra.mid(0, 12), posto + QStringList({"Engenheiro_PPRA=JOAO ENGENHEIRO", "CREA_Engenheiro=CREA1",
                                                    "Tecnico_Seguranca=PEDRO TECNICO", "MTB_Tecnico=MTB1",
                                                    "Func_Qtde=4", "Func_Masc=3", "Func_Fem=1"}));
    EXPECT_EQ(ppra.last(), u("PPRA_Data=Campinas, 01 de MAIO de 2026"));
    const QStringList pcmso = campos(*sessao, c, true);
    EXPECT_EQ(pcmso.mid(0, 8), posto + QStringList({"Func_Qtde=4", "Func_Masc=3", "Func_Fem=1"}));
    EXPECT_EQ(pcmso.last(), u("Vigencia_PCMSO=01 de MARÇO de 2026 à 28 de FEVEREIRO de 2027"));
}

// What is not found stays as the template has it; without a coordinating doctor his name and CRM are lines to
// write on; an empty district leaves the text starting with " - ".
TEST_F(DocumentosWord, ValuesNotFoundAreLeftOut) {
    auto& b = sessao->Banco();
    b.exec("UPDATE CLIENTES SET CodMedCoord = NULL, Bairro_F = '' WHERE CodCli = ?", {empresa});
    b.exec("UPDATE CliEngen SET CodTec1PPRA = 99 WHERE CodCli = ?", {empresa});
    const reports::ContextoDocumento c = reports::LeContextoDocumento(*sessao, opcoes());
    const QStringList r = campos(*sessao, c, false);
    EXPECT_TRUE(r.contains("Engenheiro_PPRA=JOAO ENGENHEIRO"));
    EXPECT_TRUE(r.contains("Tecnico_Seguranca=-"));
    EXPECT_TRUE(r.contains("MTB_Tecnico=-"));
    EXPECT_TRUE(r.contains("Medico_Coordenador=" + QString(40, '_')));
    EXPECT_TRUE(r.contains("CRM_Medico=" + QString(15, '_')));
    EXPECT_TRUE(r.contains("Empresa_Bairro= - CAMPINAS / SP"));
    b.exec("DELETE FROM CliEngen WHERE CodCli = ?", {empresa});
    EXPECT_TRUE(campos(*sessao, reports::LeContextoDocumento(*sessao, opcoes()), false).contains("Engenheiro_PPRA=-"));
}

// In the document a value not found leaves its place blank instead of the placeholder's name; a missing
// coordinating doctor leaves lines to write his name and CRM on.
TEST_F(DocumentosWord, APlaceholderWithoutValueIsFilledBlank) {
    sessao->Banco().exec("UPDATE CLIENTES SET CodMedCoord = NULL WHERE CodCli = ?", {empresa});
    sessao->Banco().exec("UPDATE CliEngen SET CodTec1PPRA = 99 WHERE CodCli = ?", {empresa});
    QDir().mkpath(pasta(false));
    docs::Docx::create({{u("Técnico: Tecnico_Seguranca, MTB MTB_Tecnico")},
                        {u("Médico Coordenador: Medico_Coordenador, CRM CRM_Medico")}})
        .save(pasta(false) + "/PPRA_VESK.docx");
    geraConfirmado(false);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(texto(abertos.first()), u("Técnico: , MTB \nMédico Coordenador: ") + QString(40, '_') + ", CRM " +
                                          QString(15, '_'));
}

// The program's PCMSO of a company without a coordinating doctor (a new company; or a code no user has): the
// term of responsibility reads whole, with lines to write the doctor's name and CRM on.
TEST_F(DocumentosWord, PCMSOWithoutACoordinatorReadsWhole) {
    instalaModelos();
    const QString nome(40, '_'), crm(15, '_');
    for (const QVariant& codigo : {QVariant(), QVariant(999)}) {
        SCOPED_TRACE(codigo.toString().toStdString());
        QDir(folders.documentsFolder).removeRecursively();
        abertos.clear();
        sessao->Banco().exec("UPDATE CLIENTES SET CodMedCoord = ? WHERE CodCli = ?", {codigo, empresa});
        geraConfirmado(true);
        ASSERT_EQ(abertos.size(), 1);
        const QString t = texto(abertos.first());
        if (codigo.isNull())
            checkGoldenFile(QStringLiteral(REPORTS_GOLDEN_DIR), QStringLiteral("pcmso_sem_coordenador_word.txt"), t);
        EXPECT_TRUE(t.contains(u("A empresa METALURGICA BETA LTDA indica como médico(a) coordenador(a) do seu Programa "
                                 "de Controle Médico de Saúde Vovezedezir o(a) ") +
                               nome + ", CRM " + crm + ", que assume"));
        EXPECT_TRUE(t.contains(u("Médico Coordenador: ") + nome + ", CRM " + crm));
        for (const char* solto : {" , ", "o(a) ,", "CRM ,", "CRM \n"})
            EXPECT_FALSE(t.contains(QString::fromLatin1(solto))) << solto;
    }
}

// Each of the program's four templates holds the placeholders its mode fills and no other, and filled from
// this company leaves none.
TEST_F(DocumentosWord, TheProgramsTemplatesFilledLeaveNoPlaceholder) {
    instalaModelos();
    struct Caso {
        bool pcmso, posto;
        const char* arquivo;
    };
    const Caso casos[] = {
        {false, false, "PPRA(s)/BETA/PPRA BETA Campinas, 01 de MARÇO de 2026.docx"},
        {false, true, "PPRA(s)/BETA/PPRA FILIAL CENTRO Campinas, 01 de MAIO de 2026.docx"},
        {true, false, "PCMSO(s)/BETA/PCMSO BETA 15 de NOVEMBRO de 2025 à 14 de NOVEMBRO de 2026.docx"},
        {true, true, "PCMSO(s)/BETA/PCMSO FILIAL CENTRO 01 de MARÇO de 2026 à 28 de FEVEREIRO de 2027.docx"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        std::unique_ptr<PostoAbertoFalso> aberto;
        if (caso.posto)
            aberto = std::make_unique<PostoAbertoFalso>(context, posto);
        QStringList esperados;
        for (const auto& campo : reports::CamposDocumentoWord(
                 *sessao, reports::LeContextoDocumento(*sessao, opcoes(caso.posto)), caso.pcmso))
            esperados << campo.nome;
        aberto.reset();
        const QString modelo = texto(folders.programFolder + "modelos/" + (caso.pcmso ? "PCMSO" : "PPRA") +
                                     (caso.posto ? "_POSTO.docx" : "_VESK.docx"));
        for (const QString& nome : todosCampos())
            EXPECT_EQ(modelo.contains(nome), esperados.contains(nome)) << nome.toStdString();

        geraConfirmado(caso.pcmso, caso.posto);
        const QString arquivo = folders.documentsFolder + QString::fromUtf8(caso.arquivo);
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        ASSERT_FALSE(abertos.isEmpty());
        EXPECT_EQ(abertos.last(), QFileInfo(arquivo).absoluteFilePath());
        const QString t = texto(arquivo);
        for (const QString& nome : todosCampos())
            EXPECT_FALSE(t.contains(nome)) << nome.toStdString();
        EXPECT_TRUE(t.contains("Empresa: METALURGICA BETA LTDA"));
        EXPECT_TRUE(t.contains(u("Nº Atual de Funcionários: 4")));
    }
}

// The provider's own template in the documents' folder is used before the program's; a placeholder of the
// other mode stays as written.
TEST_F(DocumentosWord, TheProvidersTemplateComesFirst) {
    instalaModelos();
    QDir().mkpath(pasta(false));
    docs::Docx::create({{"Empresa_Nome Func_Qtde Posto_Nome"}}).save(pasta(false) + "/PPRA_VESK.docx");
    geraConfirmado(false);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(texto(abertos.first()), "METALURGICA BETA LTDA 4 Posto_Nome");
}

// A provider's template that writes each placeholder of its mode twice in a paragraph and twice in a table
// cell gets every one of them filled: the numbers of employees and the document's date included.
TEST_F(DocumentosWord, EachPlaceholderTwiceIsFilledEverywhere) {
    const struct {
        bool pcmso, posto;
        const char* modelo;
        QStringList valores;  // some of the values, as filled
    } casos[] = {
        {false, false, "PPRA_VESK.docx", {"4", "2", u("Campinas, 01 de MARÇO de 2026")}},
        {false, true, "PPRA_POSTO.docx", {"4", "3", "1", u("Campinas, 01 de MAIO de 2026"), "FILIAL CENTRO"}},
        {true, false, "PCMSO_VESK.docx", {"4", "2", u("15 de NOVEMBRO de 2025 à 14 de NOVEMBRO de 2026")}},
        {true, true, "PCMSO_POSTO.docx", {"4", "3", "1", u("01 de MARÇO de 2026 à 28 de FEVEREIRO de 2027")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        QDir(folders.documentsFolder).removeRecursively();
        abertos.clear();
        std::unique_ptr<PostoAbertoFalso> aberto;
        if (caso.posto)
            aberto = std::make_unique<PostoAbertoFalso>(context, posto);
        const std::vector<reports::CampoDocumento> lista =
            reports::CamposDocumentoWord(*sessao, reports::LeContextoDocumento(*sessao, opcoes(caso.posto)), caso.pcmso);
        aberto.reset();
        QStringList modelo, esperado;
        for (const reports::CampoDocumento& campo : lista) {
            modelo << "[" + campo.nome + "] [" + campo.nome + "]";
            const QString v = campo.valor.value_or(QString());
            esperado << "[" + v + "] [" + v + "]";
        }
        QDir().mkpath(pasta(caso.pcmso));
        QFile f(pasta(caso.pcmso) + "/" + caso.modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modeloComTabela(modelo, modelo));
        f.close();
        geraConfirmado(caso.pcmso, caso.posto);
        ASSERT_EQ(abertos.size(), 1);
        const QStringList t = docs::Docx::open(abertos.first()).paragraphs();
        EXPECT_EQ(t, esperado + esperado + QStringList{QString()});
        for (const QString& v : caso.valores)
            EXPECT_TRUE(t.contains("[" + v + "] [" + v + "]")) << v.toStdString();
    }
}

// The provider's template is found whatever the case of its name, the exact ".docx" first; one saved in another
// format is named to the user and nothing is written, the generic template not used in its place.
TEST_F(DocumentosWord, TheProvidersTemplateWhateverItsCase) {
    const struct {
        const char* nome;
        QStringList arquivos;  // made in the documents' PPRA folder, each a document of its own name
        const char* usado;     // the template filled; empty: refused
    } casos[] = {
        {"as the register names it", {"PPRA_VESK.DOC", "PPRA_VESK.DOCX"}, "PPRA_VESK.DOCX"},
        {"lower case", {"ppra_vesk.docx"}, "ppra_vesk.docx"},
        {"exact case wins", {"PPRA_VESK.DOCX", "PPRA_VESK.docx"}, "PPRA_VESK.docx"},
        {"another format only", {"PPRA_VESK.DOC"}, ""},
        {"an OpenDocument file", {"ppra_vesk.odt"}, ""},
    };
    instalaModelos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(folders.documentsFolder).removeRecursively();
        abertos.clear();
        QDir().mkpath(pasta(false));
        for (const QString& a : c.arquivos)
            docs::Docx::create({{a + " Empresa_Nome"}}).save(pasta(false) + "/" + a);
        if (*c.usado) {
            geraConfirmado(false);
            ASSERT_EQ(abertos.size(), 1);
            EXPECT_EQ(texto(abertos.first()), QString::fromLatin1(c.usado) + " METALURGICA BETA LTDA");
        } else {
            messages.expectInfo(u("ANA, operação abortada. O Sistema encontrou o modelo do PPRA ") + pasta(false) + "/" +
                                c.arquivos.first() +
                                u(", mas ele não está no formato .docx. Abra-o no editor de textos e salve-o no formato "
                                  "Documento do Word (.docx) com o nome PPRA_VESK.docx."));
            EXPECT_THROW(gera(false), ui::Abort);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_TRUE(abertos.isEmpty());
            EXPECT_EQ(QDir(pasta(false)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
                      c.arquivos.size());
        }
    }
}

// Without a trade name the company's code names the subfolder and the file; a separator in a name cannot
// leave the folder; a second run keeps the first document and takes the next free name.
TEST_F(DocumentosWord, FileNames) {
    instalaModelos();
    auto& b = sessao->Banco();
    b.exec("UPDATE CLIENTES SET Fantasia = NULL WHERE CodCli = ?", {empresa});
    geraConfirmado(false);
    b.exec("UPDATE CLIENTES SET Fantasia = 'A/B ..' WHERE CodCli = ?", {empresa});
    b.exec("UPDATE PostoTra SET Nome = '../FILIAL' WHERE CodPosto = ?", {posto});
    geraConfirmado(false);
    geraConfirmado(false);
    geraConfirmado(false, true);
    const QString e = QString::number(empresa);
    EXPECT_EQ(arquivos(), QStringList({"PPRA(s)/" + e + "/PPRA " + e + u(" Campinas, 01 de MARÇO de 2026.docx"),
                                       u("PPRA(s)/A_B ../PPRA .._FILIAL Campinas, 01 de MAIO de 2026.docx"),
                                       u("PPRA(s)/A_B ../PPRA A_B .. Campinas, 01 de MARÇO de 2026 (2).docx"),
                                       u("PPRA(s)/A_B ../PPRA A_B .. Campinas, 01 de MARÇO de 2026.docx")}));
}

// The questions of a run before anything is written: the folder (No, Yes, cannot be made), the template of
// the mode, the confirmation as each form spells it; then the document, or its name when no program opens it.
TEST_F(DocumentosWord, TheRunsQuestionsAndMessages) {
    struct Caso {
        const char* nome;
        bool pcmso, posto;
        bool modelos;         // the program's templates installed
        bool pastaBloqueada;  // a file where the folder should be
        bool subpastaBloqueada;
        bool temPrograma;
        std::vector<std::pair<char, QString>> caixas;  // 'S' / 'N' a question answered Yes / No, 'I' a message,
                                                        // 'E' the error raised
        bool escrito;
    };
    const QString pergunta = u("ANA, Informamos que o sistema não encontrou a pasta onde são salvos os PPRA(s), "
                               "provavelmente esse Terminal não esteja configurado adequadamente para geração do PPRA. "
                               "Deseja criar essa pasta?");
    const QString perguntaPCMSO = QString(pergunta).replace("PPRA", "PCMSO");
    const QString ppra = pasta(false), pcmso = pasta(true);
    const QString semModelo = u("ANA, operação abortada. Sistema não encontrou o arquivo Pardao do PPRA ") + ppra +
                              u("/PPRA_VESK.docx, provavelmente esse Terminal não esteja configurado adequadamente "
                                "para geração do PPRA.");
    const QString semModeloPosto = QString(semModelo).replace("PPRA_VESK", "PPRA_POSTO");
    const QString semModeloPCMSO = QString(semModelo).replace("PPRA", "PCMSO");
    const QString arquivo = ppra + u("/BETA/PPRA BETA Campinas, 01 de MARÇO de 2026.docx");
    const Caso casos[] = {
        {"folder missing, No", false, false, true, false, false, true, {{'N', pergunta}}, false},
        {"folder missing, Yes", false, false, true, false, false, true,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'S', confirmacao(false)}},
         true},
        {"PCMSO folder missing, Yes", true, false, true, false, false, true,
         {{'S', perguntaPCMSO}, {'I', u("ANA, o Vesk criou uma pasta ") + pcmso + u(" para salvar os PCMSO(s).")},
          {'S', confirmacao(false)}},
         true},
        {"folder cannot be made", false, false, true, true, false, true,
         {{'S', pergunta}, {'E', u("O Vesk nao conseguiu criar a pastas ") + ppra}}, false},
        {"company template missing", false, false, false, false, false, true,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'I', semModelo}},
         false},
        {"workplace template missing", false, true, false, false, false, true,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'I', semModeloPosto}},
         false},
        {"PCMSO template missing", true, false, false, false, false, true,
         {{'S', perguntaPCMSO}, {'I', u("ANA, o Vesk criou uma pasta ") + pcmso + u(" para salvar os PCMSO(s).")},
          {'I', semModeloPCMSO}},
         false},
        {"confirmation No", false, false, true, false, false, true,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'N', confirmacao(false)}},
         false},
        {"workplace confirmation", false, true, true, false, false, true,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'N', confirmacao(true)}},
         false},
        {"subfolder cannot be made", false, false, true, false, true, true,
         {{'S', confirmacao(false)}, {'E', u("O Vesk nao conseguiu criar a pastas ") + ppra + "/BETA"}}, false},
        {"no program opens it", false, false, true, false, false, false,
         {{'S', pergunta}, {'I', u("ANA, o Vesk criou uma pasta ") + ppra + u(" para salvar os PPRA(s).")},
          {'S', confirmacao(false)},
          {'I', u("ANA, o documento foi gravado em \"") + arquivo +
                  u("\", mas nenhum programa deste computador está configurado para abri-lo.")}},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(folders.documentsFolder).removeRecursively();
        QDir().mkpath(folders.documentsFolder);
        QDir(folders.programFolder + "modelos").removeRecursively();
        if (c.modelos)
            instalaModelos();
        if (c.pastaBloqueada) {
            QFile bloqueio(ppra);
            ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
        }
        if (c.subpastaBloqueada) {
            QDir().mkpath(ppra);
            QFile bloqueio(ppra + "/BETA");
            ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
        }
        temPrograma = c.temPrograma;
        abertos.clear();
        const qsizetype antes = messages.boxes().size();
        for (const auto& [tipo, texto] : c.caixas) {
            if (tipo == 'S' || tipo == 'N')
                messages.expectQuestion(tipo == 'S', texto);
            else if (tipo == 'I')
                messages.expectInfo(texto);
        }
        const bool erro = !c.caixas.empty() && c.caixas.back().first == 'E';
        try {
            gera(c.pcmso, c.posto);
            EXPECT_FALSE(erro);
        } catch (const ui::Abort&) {
        } catch (const std::runtime_error& e) {
            ASSERT_TRUE(erro) << e.what();
            EXPECT_EQ(QString::fromStdString(e.what()), c.caixas.back().second);
        }
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.boxes().size() - antes, qsizetype(c.caixas.size()) - (erro ? 1 : 0));
        const QStringList feitos = arquivos();
        EXPECT_EQ(feitos.join(';').contains(".docx"), c.escrito) << feitos.join(';').toStdString();
        EXPECT_EQ(abertos.size(), c.escrito ? 1 : 0);
    }
}

}  // namespace
