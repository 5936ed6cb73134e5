/*
 * Builds the names and message texts of the PPRA or PCMSO word-processor document from the two
 * flags of DocumentoWord. Sigla picks the acronym, and Pasta, Modelo, NomeArquivo and the messages
 * all derive from it, so switching pcmso changes every one alike. Two free functions join address
 * parts. ProcuraModeloProprio picks the provider's template from a folder's file names.
 */
#include "reports/regras/DocumentoWord.h"

#include "common/Utf8.h"

namespace reports {

using common::u;

QString DocumentoWord::Sigla() const { return pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA"); }

QString DocumentoWord::Pasta() const { return Sigla() + QStringLiteral("(s)"); }

QString DocumentoWord::Modelo() const {
    // pcmso with posto gives "PCMSO_POSTO.docx"; neither flag gives "PPRA_VESK.docx".
    return Sigla() + (posto ? QStringLiteral("_POSTO.docx") : QStringLiteral("_VESK.docx"));
}

QString DocumentoWord::PerguntaCriaPasta() const {
    return u("Informamos que o sistema não encontrou a pasta onde são salvos os ") + Pasta() +
           u(", provavelmente esse Terminal não esteja configurado adequadamente para geração do ") + Sigla() +
           u(". Deseja criar essa pasta?");
}

QString DocumentoWord::PastaNaoCriada(const QString& pasta) const {
    return u("O Vesk nao conseguiu criar a pastas ") + pasta;
}

QString DocumentoWord::PastaCriada(const QString& pasta) const {
    return u("o Vesk criou uma pasta ") + pasta + u(" para salvar os ") + Pasta() + QLatin1Char('.');
}

QString DocumentoWord::ModeloAusente(const QString& modelo) const {
    return u("operação abortada. Sistema não encontrou o arquivo Pardao do ") + Sigla() + QLatin1Char(' ') + modelo +
           u(", provavelmente esse Terminal não esteja configurado adequadamente para geração do ") + Sigla() +
           QLatin1Char('.');
}

QString DocumentoWord::Confirmacao() const {
    return u("Informamos que o sistema ira criar um arquivo no formato Word. Deseja realmente prosseguir") +
           (posto ? QStringLiteral(" ?") : QStringLiteral("?"));
}

// Static because the text names neither document type.
QString DocumentoWord::GravadoSemPrograma(const QString& arquivo) {
    return u("o documento foi gravado em \"") + arquivo +
           u("\", mas nenhum programa deste computador está configurado para abri-lo.");
}

QString DocumentoWord::NomeArquivo(const QString& nome, const QString& textoData) const {
    // Nothing is trimmed, so the two separating blanks are added even around an empty name.
    return Sigla() + QLatin1Char(' ') + nome + QLatin1Char(' ') + textoData + QStringLiteral(".docx");
}

QString EnderecoAvaliacao(const QString& endereco, const QString& bairro, const QString& cidade, const QString& uf) {
    QString texto = endereco;
    // An empty part adds no separator: "Rua X", an empty district, "Campinas" and "SP" give "Rua X
    // - Campinas - SP".
    for (const QString& parte : {bairro, cidade, uf})
        if (!parte.isEmpty())
            texto += QStringLiteral(" - ") + parte;
    return texto;
}

QString BairroCidadeUF(const QString& bairro, const QString& cidade, const QString& uf) {
    QString texto = bairro;
    if (!cidade.isEmpty())
        texto += QStringLiteral(" - ") + cidade;
    if (!uf.isEmpty())
        texto += QStringLiteral(" / ") + uf;
    return texto;
}

QString DocumentoWord::ModeloEmOutroFormato(const QString& arquivo) const {
    return u("operação abortada. O Sistema encontrou o modelo do ") + Sigla() + QLatin1Char(' ') + arquivo +
           u(", mas ele não está no formato .docx. Abra-o no editor de textos e salve-o no formato Documento do "
             "Word (.docx) com o nome ") +
           Modelo() + QLatin1Char('.');
}

std::optional<ModeloProprio> ProcuraModeloProprio(const QStringList& arquivos, const QString& modelo) {
    // An exact match wins before a case-insensitive one. With both "PPRA_VESK.docx" and
    // "ppra_vesk.DOCX" present, the exact name is returned.
    if (arquivos.contains(modelo))
        return ModeloProprio{modelo, true};
    for (const QString& a : arquivos)
        if (a.compare(modelo, Qt::CaseInsensitive) == 0)
            return ModeloProprio{a, true};
    // Drops only the last extension: "PPRA_VESK.docx" gives "PPRA_VESK".
    const QString base = modelo.section(QLatin1Char('.'), 0, -2);
    // The formats are tried in this order, each across the whole list, so a .doc is preferred to
    // an .rtf of the same name.
    for (const char* outro : {".doc", ".dot", ".dotx", ".docm", ".dotm", ".rtf", ".odt"})
        for (const QString& a : arquivos)
            if (a.compare(base + QLatin1String(outro), Qt::CaseInsensitive) == 0)
                return ModeloProprio{a, false};
    return std::nullopt;
}

}  // namespace reports
