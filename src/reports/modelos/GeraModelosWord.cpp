// Writes the program's own templates of the PPRA and PCMSO word-processor documents (company and workplace)
// from the programme texts, so those texts have one source and no document is made by hand. A provider
// replaces any of them by its own in the documents' folder.
//
// Usage: gera_modelos_word <texts folder> <output folder>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/docs/Docx.h"

namespace {

using docs::Paragraph;
using Paragrafos = std::vector<Paragraph>;

// Picks one of the four templates: `pcmso` chooses between the PCMSO and the PPRA programme, and
// `posto` adds the workplace name and lines.
struct Modelo {
    bool pcmso;
    bool posto;
};

// A programme text's blocks: a "# " block is a heading; its fields become the placeholders of the same
// values (the visit date, which none fills, a line to write on).
void acrescentaTexto(Paragrafos& p, const QString& pastaTextos, const QString& nome) {
    // A text that cannot be opened throws. main catches this and stops making the remaining
    // templates.
    QFile f(pastaTextos + QLatin1Char('/') + nome + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read the text " + nome).toStdString());
    QString texto = QString::fromUtf8(f.readAll());
    // Normalising Windows line ends lets the blank-line split below also work on texts saved with
    // CRLF.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each braced field becomes the merge name the documents use, so "{CRM}" turns into "CRM
    // CRM_Medico". "{RESPPPRA}" ends with its brace, so it never matches inside "{RESPPPRANRORG}",
    // and the order of the pairs does not matter.
    const std::pair<const char*, const char*> campos[] = {
        {"{EMPRESA}", "Empresa_Nome"},         {"{RESPPPRA}", "Empresa_RespPRRA"},
        {"{RESPPPRANRORG}", "Empresa_RespPPRANroRG"}, {"{MEDICO}", "Medico_Coordenador"},
        {"{CRM}", "CRM CRM_Medico"},            {"{DTAVISPPRA}", "____/____/________"}};
    for (const auto& [campo, valor] : campos)
        texto.replace(QString::fromLatin1(campo), QString::fromLatin1(valor));
    // Blocks are separated by a blank line, even one holding spaces. Single line breaks inside a
    // block stay inside its paragraph.
    for (const QString& bloco : texto.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts)) {
        const QString b = bloco.trimmed();
        if (b.isEmpty())
            continue;
        // The "# " marker is dropped with mid(2), and the heading is pushed the same way the
        // titulo helper pushes its headings.
        if (b.startsWith(QLatin1String("# ")))
            p.push_back({b.mid(2), true, false});
        else
            p.push_back({b});
    }
}

Paragrafos paragrafos(const Modelo& m, const QString& pastaTextos) {
    const QString sigla = m.pcmso ? QStringLiteral("PCMSO") : QStringLiteral("PPRA");
    Paragrafos p;
    const auto linha = [&p](const char* texto) { p.push_back({QString::fromUtf8(texto)}); };
    const auto titulo = [&p](const char* texto) { p.push_back({QString::fromUtf8(texto), true, false}); };

    // The cover block opens the document: the programme's abbreviation, its full name, the
    // company, the workplace when `posto` is set, and the author line.
    p.push_back({sigla, true, true});
    p.push_back({QString::fromUtf8(m.pcmso ? "Programa de Controle Médico de Saúde Vovezedezir"
                                           : "Programa de Prevenção de Riscos Ambientais"),
                 false, true});
    p.push_back({QStringLiteral("Empresa_Nome"), true, true});
    if (m.posto)
        p.push_back({QStringLiteral("Posto_Nome"), true, true});
    p.push_back({QString::fromUtf8("Elaboração: Prestadora_Nome"), false, true});

    titulo("1. Identificação da Empresa");
    linha("Empresa: Empresa_Nome");
    linha("CNPJ: Empresa_CNPJ");
    linha("Inscrição Estadual: Empresa_NroIE");
    linha("Endereço: Empresa_Endereco");
    linha("Bairro / Cidade / UF: Empresa_Bairro");
    linha("CEP: Empresa_CEP");
    linha("Telefone: Empresa_Fone\tFax: Empresa_Fax");
    linha("Contato: Empresa_Contato");
    linha("CNAE: CNAE_Codigo");
    linha("Ramo de Atividade: Ramo_Atividade");
    linha("Grau de Risco: Grau_Risco");
    if (m.posto) {
        linha("Posto de Trabalho: Posto_Nome");
        linha("CNPJ do Posto: Posto_CNPJ");
        linha("Local da Avaliação: Endereco_Avaliacao");
    }
    linha("Nº Atual de Funcionários: Func_Qtde (masculinos: Func_Masc; femininos: Func_Fem)");
    if (m.pcmso)
        linha("Vigência: Vigencia_PCMSO");

    titulo("Responsáveis");
    linha("Responsável pela empresa: Empresa_RespPRRA, RG Empresa_RespPPRANroRG");
    linha("Médico Coordenador: Medico_Coordenador, CRM CRM_Medico");
    if (!m.pcmso) {
        linha("Engenheiro de Segurança do Trabalho: Engenheiro_PPRA, CREA CREA_Engenheiro");
        linha("Técnico de Segurança do Trabalho: Tecnico_Seguranca, MTB MTB_Tecnico");
    }

    if (m.pcmso) {
        // arg pads the number to two digits, so the PCMSO reads pcmso_pag03 to pcmso_pag07, then
        // pcmso_termo.
        for (int n = 3; n <= 7; ++n)
            acrescentaTexto(p, pastaTextos, QStringLiteral("pcmso_pag%1").arg(n, 2, 10, QLatin1Char('0')));
        acrescentaTexto(p, pastaTextos, QStringLiteral("pcmso_termo"));
        // The two leading line breaks leave space above the signature rule.
        p.push_back({QStringLiteral("\n\n______________________________________"), false, true});
        p.push_back({QStringLiteral("Medico_Coordenador"), true, true});
        p.push_back({QString::fromUtf8("Médico Coordenador do PCMSO - CRM CRM_Medico"), false, true});
    } else {
        // Pages 3 and 4 of the printed PPRA are the identification above and its chart.
        for (int n = 2; n <= 20; n += n == 2 ? 3 : 1)
            acrescentaTexto(p, pastaTextos, QStringLiteral("ppra_pag%1").arg(n, 2, 10, QLatin1Char('0')));
        p.push_back({QStringLiteral("PPRA_Data")});
        titulo("Responsáveis pela elaboração do PPRA:");
        p.push_back({QStringLiteral("\n\n______________________________________"), false, true});
        p.push_back({QStringLiteral("Engenheiro_PPRA"), true, true});
        p.push_back({QString::fromUtf8("Engenheiro de Segurança do Trabalho - CREA CREA_Engenheiro"), false, true});
        p.push_back({QStringLiteral("\n\n______________________________________"), false, true});
        p.push_back({QStringLiteral("Tecnico_Seguranca"), true, true});
        p.push_back({QString::fromUtf8("Técnico de Segurança do Trabalho - MTB MTB_Tecnico"), false, true});
    }
    titulo("Responsável pelo controle dos riscos ocupacionais:");
    p.push_back({QStringLiteral("\n\n______________________________________"), false, true});
    p.push_back({QStringLiteral("Empresa_RespPRRA"), true, true});
    p.push_back({QStringLiteral("RG: Empresa_RespPPRANroRG"), false, true});
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three arguments means the program name plus the two folders. Wrong usage exits with 2, while
    // a failure during generation exits with 1.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: gera_modelos_word <texts folder> <output folder>\n");
        return 2;
    }
    const QString pastaTextos = args.at(1);
    const QString saida = args.at(2);
    try {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(saida))
            throw std::runtime_error(("cannot make the folder " + saida).toStdString());
        // Writes all four templates in one run: PPRA then PCMSO, each first for the company and
        // then for the workplace.
        for (const Modelo m : {Modelo{false, false}, Modelo{false, true}, Modelo{true, false}, Modelo{true, true}}) {
            const QString nome = QString::fromLatin1(m.pcmso ? "PCMSO" : "PPRA") +
                                 QString::fromLatin1(m.posto ? "_POSTO.docx" : "_VESK.docx");
            // Templates saved before a failing one are left in the output folder.
            docs::Docx::create(paragrafos(m, pastaTextos)).save(saida + QLatin1Char('/') + nome);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gera_modelos_word: %s\n", e.what());
        return 1;
    }
    return 0;
}
