/*
 * Fills a PPRA or PCMSO word-processor template with a company's or workplace's data and saves it.
 * geraDocumentoWord checks the documents folder (asking before creating it) and picks the
 * provider's template there, else the program's. It then asks for confirmation, replaces each
 * placeholder that CamposDocumentoWord lists through SubstituiCampo, saves the result under a free
 * name in the company's subfolder and opens it. CamposDocumentoWord takes its values from the read
 * context and from queries: responsibles, engineer and technician (PPRA only), employee counts,
 * provider, coordinating doctor, company address and CNAE activity.
 */
#include "reports/GeraDocWord.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Table.h"
#include "platform/os/OpenFile.h"
#include "platform/os/ProgramPath.h"
#include "platform/ui/PhoneNumber.h"
#include "platform/ui/WaitCursor.h"
#include "reports/ContextoDocumento.h"
#include "reports/DatasPrograma.h"
#include "reports/regras/CodigosImpressos.h"
#include "reports/regras/DocumentoWord.h"

namespace reports {

namespace {

// A stored number shown through its edit mask; nothing stored shows nothing.
QString mascaradoWord(const char* mascara, const QString& valor) {
    // A value of only spaces counts as nothing stored, so no mask characters are printed for it.
    return valor.trimmed().isEmpty() ? QString() : db::formatMaskText(QString::fromLatin1(mascara), valor);
}

// The document number by its kind (0 CPF, 2 CEI, else CNPJ), as the company and workplace forms show it.
QString documentoWord(const QString& tipo, const QString& numero) {
    // Example: kind "0" with a number puts it through the CPF mask; kind "1", or any other kind,
    // uses the CNPJ mask.
    if (tipo == QLatin1String("0"))
        return mascaradoWord("999.999.999-99;0; ", numero);
    if (tipo == QLatin1String("2"))
        return mascaradoWord("99.999.99999/9-9;0; ", numero);
    return mascaradoWord("99.999.999/9999-99;0; ", numero);
}

// The name and registration of an engineer or technician of the engineering supplier, when found.
std::optional<QVariantList> profissionalWord(db::Database& banco, const QVariant& codFor, const QVariant& codigo) {
    // A null or blank code means no professional is set: nothing is queried and the placeholders
    // stay blank.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return std::nullopt;
    const db::ResultSet r =
        banco.select(QStringLiteral("SELECT Nome, RCC FROM Engenh WHERE CodFor = ? AND CodEngenh = ?"), {codFor, codigo});
    // No matching row also yields nullopt; otherwise the row holds the name at 0 and the
    // registration at 1.
    if (r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first();
}

// The engineer and the first technician of the last responsibles' period (the company's or the workplace's).
void profissionaisWord(common::Sessao& sessao, const ContextoDocumento& c, std::vector<CampoDocumento>& campos) {
    db::Database& banco = sessao.Banco();
    // Ordering by DtaInicio descending with LIMIT 1 keeps only the most recently started period.
    const db::ResultSet periodo =
        c.Posto ? banco.select(QStringLiteral("SELECT CodFor, CodEngenh, CodTec1PPRA FROM PosEngRe WHERE CodCli = ? "
                                              "AND CodPosto = ? ORDER BY DtaInicio DESC LIMIT 1"),
                               {c.CodCli, c.CodPosto})
                : banco.select(QStringLiteral("SELECT CodFor, CodEngenh, CodTec1PPRA FROM CliEngen WHERE CodCli = ? "
                                              "ORDER BY DtaInicio DESC LIMIT 1"),
                               {c.CodCli});
    std::optional<QVariantList> engenheiro, tecnico;
    // Without a period, both lookups stay empty and all four placeholders are left blank.
    if (!periodo.rows.isEmpty()) {
        const QVariantList& p = periodo.rows.first();
        // The engineer and the technician are both looked up under the same period's supplier
        // code, p.at(0).
        engenheiro = profissionalWord(banco, p.at(0), p.at(1));
        tecnico = profissionalWord(banco, p.at(0), p.at(2));
    }
    // Index 0 of a found row is the name and index 1 the registration; a missing row yields
    // nullopt for both.
    const auto valor = [](const std::optional<QVariantList>& linha, int i) -> std::optional<QString> {
        if (!linha)
            return std::nullopt;
        return linha->at(i).toString();
    };
    campos.push_back({QStringLiteral("Engenheiro_PPRA"), valor(engenheiro, 0)});
    campos.push_back({QStringLiteral("CREA_Engenheiro"), valor(engenheiro, 1)});
    campos.push_back({QStringLiteral("Tecnico_Seguranca"), valor(tecnico, 0)});
    campos.push_back({QStringLiteral("MTB_Tecnico"), valor(tecnico, 1)});
}

// Employees counted by the engine: all, men ('0'), women ('1').
void contagemWord(db::Database& banco, const ContextoDocumento& c, std::vector<CampoDocumento>& campos) {
    // COALESCE turns the sums' NULL into 0 when no employee matches, so the counts still read "0".
    const QString soma = QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN f.Sexo = '0' THEN 1 ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN f.Sexo = '1' THEN 1 ELSE 0 END), 0) ");
    // The workplace's: those whose open sub-location is there; the company's: its active employees.
    const db::ResultSet r =
        c.Posto ? banco.select(soma + QStringLiteral("FROM FuncPos p INNER JOIN Funciona f ON p.CodCli = f.CodCli AND "
                                                     "p.CodFunc = f.CodFunc WHERE p.CodCli = ? AND p.CodPostoSub = ? "
                                                     "AND p.DtaFinal IS NULL"),
                               {c.CodCli, c.CodPosto})
                : banco.select(soma + QStringLiteral("FROM Funciona f WHERE f.CodCli = ? AND f.Status = '0'"), {c.CodCli});
    // An aggregate query without GROUP BY returns a single row, with the total at 0, men at 1 and
    // women at 2.
    const QVariantList& l = r.rows.first();
    campos.push_back({QStringLiteral("Func_Qtde"), QString::number(l.at(0).toLongLong())});
    campos.push_back({QStringLiteral("Func_Masc"), QString::number(l.at(1).toLongLong())});
    campos.push_back({QStringLiteral("Func_Fem"), QString::number(l.at(2).toLongLong())});
}

// The letterhead provider's name and city (the first provider's when the company has none).
QVariantList prestadoraWord(common::Sessao& sessao) {
    // The session's provider table is used when it is open and has a row; otherwise the provider
    // with the lowest code is read.
    db::Table& p = sessao.TbPrestadoraP;
    if (p.Active() && !p.IsEmpty())
        return {p[QStringLiteral("Nome")].AsString(), p[QStringLiteral("Cidade")].AsString()};
    const db::ResultSet r =
        sessao.Banco().select(QStringLiteral("SELECT Nome, Cidade FROM Prestado ORDER BY CodPrestadora LIMIT 1"));
    // With no provider at all, two empty strings are returned, so callers reading at(0) or at(1)
    // still find a value.
    return r.rows.isEmpty() ? QVariantList{QString(), QString()} : r.rows.first();
}

// The PPRA's date text (the provider's city and the document's date) or the PCMSO's validity text.
QString textoDataWord(common::Sessao& sessao, const ContextoDocumento& c, bool pcmso) {
    // PCMSO: the validity reads as the start date, " à ", then the end date, both taken from the
    // context's mode.
    if (pcmso)
        return DataPrograma(c.DataDoModo("DtaPCMSO")) + QStringLiteral(" à ") + DataPrograma(c.DataDoModo("DtaValPCMSO"));
    // PPRA: the provider's city, a comma, then the PPRA date.
    return prestadoraWord(sessao).at(1).toString() + QStringLiteral(", ") + DataPrograma(c.DataDoModo("DtaPPRA"));
}

// The company's subfolder: its trade name, else its code.
QString subpastaWord(const ContextoDocumento& c) {
    const QString fantasia = c.TextoEmpresa("Fantasia");
    // A company without a trade name gets a folder named after its numeric code.
    return fantasia.isEmpty() ? QString::number(c.CodCli) : fantasia;
}

void geraDocumentoWord(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool pcmso,
                       const os::UrlOpener& abre) {
    const common::Mensagens& msg = sessao.Msg();
    const ContextoDocumento c = LeContextoDocumento(sessao, opcoes);
    // The DocumentoWord value, built from the mode and whether a workplace is open, gives the
    // folder, template name, file name and messages.
    const DocumentoWord doc{pcmso, c.Posto};

    const QString pasta = os::mapProgramPath(sessao.Pastas().documentsFolder, doc.Pasta());
    // The folder is created only with the user's consent; if the user declines, the function
    // returns without doing anything.
    if (!QFileInfo(pasta).isDir()) {
        if (!msg.PerguntaUsuario(doc.PerguntaCriaPasta()))
            return;
        // A folder that cannot be created throws, naming the path.
        if (!QDir().mkpath(pasta))
            throw std::runtime_error(doc.PastaNaoCriada(pasta).toStdString());
        msg.MsgUsuario(doc.PastaCriada(pasta));
    }
    // The provider's own template in the documents' folder, whatever the case of its name, else the program's.
    // One saved in another format stops here: filling the generic template instead would pass unnoticed.
    const QString proprio = pasta + QLatin1Char('/') + doc.Modelo();
    QString modelo;
    if (const auto achado = ProcuraModeloProprio(QDir(pasta).entryList(QDir::Files), doc.Modelo())) {
        if (!achado->docx)
            msg.MsgAbortaUsuario(doc.ModeloEmOutroFormato(pasta + QLatin1Char('/') + achado->arquivo));
        modelo = pasta + QLatin1Char('/') + achado->arquivo;
    } else {
        modelo = os::mapProgramPath(sessao.Pastas().programFolder, QStringLiteral("modelos/") + doc.Modelo());
    }
    // The chosen template must exist as a file; otherwise the user is told the provider's expected
    // path.
    if (!QFileInfo(modelo).isFile())
        msg.MsgAbortaUsuario(doc.ModeloAusente(proprio));
    if (!msg.PerguntaUsuario(doc.Confirmacao()))
        return;

    QString arquivo;
    {
        // The wait cursor covers filling and saving only, and is gone before the document is
        // opened.
        ui::WaitCursor espera;
        docs::Docx documento = docs::Docx::open(modelo);
        // A value not found leaves its place blank, as the printed documents do, not the placeholder's name.
        for (const CampoDocumento& campo : CamposDocumentoWord(sessao, c, pcmso))
            SubstituiCampo(documento, campo.nome, campo.valor.value_or(QString()));

        // The company's subfolder sits under the documents folder and is created if it is missing.
        const QString subpasta = os::mapProgramPath(pasta, {}, {subpastaWord(c)});
        if (!QDir().mkpath(subpasta))
            throw std::runtime_error(doc.PastaNaoCriada(subpasta).toStdString());
        // A workplace document is named after the workplace; a company document after its trade
        // name or code.
        const QString nome = c.Posto ? c.TextoLocal("Nome") : subpastaWord(c);
        const QString base = doc.NomeArquivo(nome, textoDataWord(sessao, c, pcmso));
        // A document made before under the same name may hold the user's work: the new one takes the next
        // free name.
        arquivo = os::freeFileName(subpasta, os::sanitizeComponent(base.chopped(5)), QStringLiteral(".docx"));
        documento.save(arquivo);
    }
    // If no program opens the file, the user is told where it was saved.
    if (!os::openFile(arquivo, abre))
        msg.MsgUsuario(DocumentoWord::GravadoSemPrograma(arquivo));
}

}  // namespace

// Builds the list in replacement order: the mode's own fields first, then the engineer and
// technician (PPRA only), the counts, and the fields both modes share.
std::vector<CampoDocumento> CamposDocumentoWord(common::Sessao& sessao, const ContextoDocumento& c, bool pcmso) {
    db::Database& banco = sessao.Banco();
    std::vector<CampoDocumento> campos;
    // In workplace mode, the workplace's own name, document, responsibles and address fill the
    // placeholders.
    if (c.Posto) {
        const auto local = [&c](const char* campo) { return c.TextoLocal(campo); };
        campos.push_back({QStringLiteral("Posto_Nome"), local("Nome")});
        campos.push_back({QStringLiteral("Posto_CNPJ"), documentoWord(local("TipoDocto"), local("NroDocto"))});
        campos.push_back({QStringLiteral("Empresa_RespPRRA"), local("RespPPRA")});
        campos.push_back({QStringLiteral("Empresa_RespPPRANroRG"), local("RespPPRANroRG")});
        campos.push_back({QStringLiteral("Endereco_Avaliacao"),
                          EnderecoAvaliacao(local("Endereco"), local("Bairro"), local("Cidade"), local("UF"))});
    } else {
        // In company mode, the responsibles come from the context's mode values rather than from a
        // workplace.
        campos.push_back({QStringLiteral("Empresa_RespPRRA"), c.ValorDoModo("RespPPRA").toString()});
        campos.push_back({QStringLiteral("Empresa_RespPPRANroRG"), c.ValorDoModo("RespPPRANroRG").toString()});
    }
    // The PCMSO skips the engineer and technician, so its list has four fewer entries.
    if (!pcmso)
        profissionaisWord(sessao, c, campos);
    contagemWord(banco, c, campos);

    const auto empresa = [&c](const char* campo) { return c.TextoEmpresa(campo); };
    campos.push_back({QStringLiteral("Prestadora_Nome"), prestadoraWord(sessao).at(0).toString()});
    campos.push_back({QStringLiteral("Empresa_Nome"), empresa("Nome")});
    // Without a coordinating doctor the doctor's name and CRM are lines to write on.
    QString medico = QString(40, QLatin1Char('_')), crm = QString(15, QLatin1Char('_'));
    const QVariant codMedico = c.Empresa.value(QStringLiteral("codmedcoord"));
    if (!codMedico.isNull() && !codMedico.toString().trimmed().isEmpty()) {
        // Only the columns printed: the users' register also holds their passwords.
        const db::ResultSet r =
            banco.select(QStringLiteral("SELECT Nome, RCC FROM Usuarios WHERE CodUsuario = ?"), {codMedico});
        if (!r.rows.isEmpty()) {
            medico = r.rows.first().at(0).toString();
            crm = r.rows.first().at(1).toString();
        }
    }
    campos.push_back({QStringLiteral("Medico_Coordenador"), medico});
    campos.push_back({QStringLiteral("CRM_Medico"), crm});
    campos.push_back({QStringLiteral("Empresa_CNPJ"), documentoWord(empresa("TipoDocto"), empresa("NroDocto"))});
    campos.push_back({QStringLiteral("Empresa_NroIE"), empresa("NroIE")});
    campos.push_back({QStringLiteral("Empresa_Endereco"), empresa("Endereco_F")});
    campos.push_back({QStringLiteral("Empresa_Bairro"), BairroCidadeUF(empresa("Bairro_F"), empresa("Cidade_F"), empresa("UF_F"))});
    campos.push_back({QStringLiteral("Empresa_CEP"), mascaradoWord("99999-999;0; ", empresa("Cep_F"))});
    campos.push_back({QStringLiteral("Empresa_Fone"), ui::formatPhone(empresa("Fone"))});
    campos.push_back({QStringLiteral("Empresa_Fax"), ui::formatPhone(empresa("Fax"))});
    campos.push_back({QStringLiteral("Empresa_Contato"), c.AdAdm.value(QStringLiteral("contato")).toString()});
    const QString codCNAE = empresa("CodCNAE");
    const db::ResultSet cnae =
        banco.select(QStringLiteral("SELECT Descricao, GrauRisco FROM CNAE WHERE CodCNAE = ?"), {codCNAE});
    const auto atividade = [&cnae](int i) { return cnae.rows.isEmpty() ? QString() : cnae.rows.first().at(i).toString(); };
    campos.push_back({QStringLiteral("Ramo_Atividade"), atividade(0)});
    campos.push_back({QStringLiteral("CNAE_Codigo"), CNAEImpresso(codCNAE)});
    campos.push_back({QStringLiteral("Grau_Risco"), atividade(1)});
    // The last placeholder's name depends on the mode; its text comes from the same textoDataWord
    // used for the file name.
    campos.push_back({pcmso ? QStringLiteral("Vigencia_PCMSO") : QStringLiteral("PPRA_Data"),
                      textoDataWord(sessao, c, pcmso)});
    return campos;
}

int SubstituiCampo(docs::Docx& documento, const QString& campo, const QString& valor) {
    // Replace::All replaces every occurrence; the count it returns is passed back to the caller.
    return documento.replace(campo, valor, docs::Replace::All);
}

void GeraDocPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, const os::UrlOpener& abre) {
    // The PPRA mode, which also fills the engineer and technician fields.
    geraDocumentoWord(sessao, opcoes, false, abre);
}

void GeraDocPCMSO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, const os::UrlOpener& abre) {
    // The PCMSO mode, whose date field is the validity period.
    geraDocumentoWord(sessao, opcoes, true, abre);
}

}  // namespace reports
