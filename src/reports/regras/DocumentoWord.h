#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace reports {

// The PPRA and the PCMSO made as word-processor documents from a template: the names, folders and texts of
// the document, apart from the data they are filled with.
struct DocumentoWord {
    bool pcmso = false;  // else the PPRA
    bool posto = false;  // the open workplace's, else the company's

    // "PPRA" or "PCMSO".
    QString Sigla() const;
    // The documents' folder inside the documents folder: "PPRA(s)" or "PCMSO(s)".
    QString Pasta() const;
    // The template of the mode: "PPRA_VESK.docx" (company), "PPRA_POSTO.docx" (workplace), the PCMSO's alike.
    QString Modelo() const;

    // The caller's texts, the folder and the template named in them.
    QString PerguntaCriaPasta() const;
    QString PastaNaoCriada(const QString& pasta) const;
    QString PastaCriada(const QString& pasta) const;
    QString ModeloAusente(const QString& modelo) const;
    // The provider's template found under another format than .docx.
    QString ModeloEmOutroFormato(const QString& arquivo) const;
    // The company form asks "...prosseguir?", the workplace form "...prosseguir ?".
    QString Confirmacao() const;
    // When no program of the desktop opens the saved document.
    static QString GravadoSemPrograma(const QString& arquivo);

    // The file's name: "PPRA " + name + " " + the PPRA's date text (the PCMSO's validity text) + ".docx".
    QString NomeArquivo(const QString& nome, const QString& textoData) const;
};

// The provider's own template among a folder's file names: the template's name whatever its case (the
// exact ".docx" first), or, when there is none, a file of that name saved in another word-processor format
// (`docx` false: it must be saved again as .docx before it can be filled). None: the program's template.
struct ModeloProprio {
    QString arquivo;
    bool docx = true;
};
std::optional<ModeloProprio> ProcuraModeloProprio(const QStringList& arquivos, const QString& modelo);

// "Rua X, 1 - Campinas - SP": the address, then each of district, city and state that is filled.
QString EnderecoAvaliacao(const QString& endereco, const QString& bairro, const QString& cidade, const QString& uf);
// "Centro - Campinas / SP": the district, " - " + city and " / " + state, each only when filled (an empty
// district leaves the text starting with " - ").
QString BairroCidadeUF(const QString& bairro, const QString& cidade, const QString& uf);

}  // namespace reports
