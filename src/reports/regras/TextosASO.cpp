/*
 * Builds a certificate's printed texts from its agent and exam rows: the standard layout's memo
 * lines, with names joined by " / ", and the customised layout's exam-table rows. Planned exams
 * are picked by their "S" flag for the exam-type index, while attendance and convoked exams are
 * taken as given. The clinical exam (code 0) has its description replaced by "Exame Médico " and
 * the type's name. Month counts become words through PeriodicidadePorExtenso, and planned exams
 * first take their month count from the employee's age through care::MesesPorIdade.
 */
#include "reports/regras/TextosASO.h"

#include "common/MesAbreviado.h"

namespace reports {

namespace {

// The parts of a memo line, as the certificate joins them.
QString juntaPartesASO(const QStringList& partes) { return partes.join(QStringLiteral(" / ")); }

QString descricaoLinhaASO(int codExame, const QString& descricao, int indice) {
    // Index 3 gives "Exame Médico Periódico" for the clinical exam.
    return codExame != 0 ? descricao : QStringLiteral("Exame Médico ") + NomeTipoExameASO(indice);
}

}  // namespace

QStringList TextoRiscosASO(const std::vector<AgenteASO>& agentes) {
    QStringList linhas;
    // Only consecutive runs are grouped: risks 1,1,2,1 give three lines. The inner loop advances
    // `i` and always takes at least the first agent, so the outer loop ends. Empty input gives no
    // lines.
    for (size_t i = 0; i < agentes.size();) {
        const int risco = agentes[i].CodRisco;
        QStringList nomes;
        const QString cabeca = agentes[i].DscRisco + QLatin1Char(':');
        for (; i < agentes.size() && agentes[i].CodRisco == risco; ++i)
            nomes << agentes[i].DscAgRisco;
        linhas << cabeca + juntaPartesASO(nomes);
    }
    return linhas;
}

QString TextoExamesPlanejadosASO(const std::vector<ExamePlanejadoASO>& exames, int indice) {
    QStringList partes;
    // The index is checked before it indexes the five-slot Tipos array.
    if (indice < 0 || indice > 4)
        return {};
    for (const ExamePlanejadoASO& e : exames)
        if (e.Tipos[static_cast<size_t>(indice)] == QLatin1String("S") && e.CodExame != 0)
            partes << e.Descricao;
    return juntaPartesASO(partes);
}

QString TextoExamesAtendimentoASO(const std::vector<ExameASO>& exames) {
    QStringList partes;
    for (const ExameASO& e : exames) {
        if (e.CodExame == 0)
            continue;
        partes << (e.DtaExame.isValid()
                       ? e.DscExame + QStringLiteral(" - ") + e.DtaExame.toString(QStringLiteral("dd/MM/yyyy"))
                       : e.DscExame);
    }
    return juntaPartesASO(partes);
}

QString TextoExamesConvocacaoASO(const std::vector<ExameASO>& exames) {
    QStringList partes;
    // The test excludes code 0 and any negative code.
    for (const ExameASO& e : exames)
        if (e.CodExame > 0)
            partes << e.DscExame;
    return juntaPartesASO(partes);
}

QString NomeTipoExameASO(int indice) {
    static const char* const nomes[] = {"Admissional", "Demissional", "Mudança de Função", "Periódico",
                                        "Retorno ao Trabalho", "Avaliação Médica"};
    // Index 5 exists only here, because Tipos has five slots and planned exams reach index 4 at
    // most.
    return indice >= 0 && indice <= 5 ? QString::fromUtf8(nomes[indice]) : QString();
}

QString PeriodicidadePorExtenso(int meses) {
    // Any other count, such as 18, gives an empty string.
    switch (meses) {
    case 6: return QStringLiteral("semestral");
    case 12: return QStringLiteral("anual");
    case 24: return QStringLiteral("bienal");
    case 36: return QStringLiteral("trienal");
    case 48: return QStringLiteral("quadrienal");
    case 60: return QStringLiteral("quinquenal");
    default: return {};
    }
}

QString MesAnoValidade(int meses, const QDate& data) {
    // 31/01/2009 plus 1 month gives 28/02/2009, and the year is padded to four digits.
    const QDate d = data.addMonths(meses);  // the day is clamped to the month's length
    return common::MesAbreviado(d.month()) + QLatin1Char('/') + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString TextoIdadeASO(int anos, int meses) {
    return meses == 0 ? QString::number(anos) + QLatin1Char('a')
                      : QString::number(anos) + QStringLiteral("a ") + QString::number(meses) + QLatin1Char('m');
}

std::vector<LinhaExameASO> LinhasExamesPlanejados(const std::vector<ExamePlanejadoASO>& exames, int indice,
                                                  int idadeAnos) {
    std::vector<LinhaExameASO> linhas;
    // Unlike TextoExamesPlanejadosASO, this function keeps the clinical exam as a row named after
    // the exam type.
    if (indice < 0 || indice > 4)
        return linhas;
    for (const ExamePlanejadoASO& e : exames) {
        if (e.Tipos[static_cast<size_t>(indice)] != QLatin1String("S"))
            continue;
        // The date and validity columns stay empty. The age-dependent month count can fall outside
        // the word table, and then the periodicity prints empty.
        linhas.push_back({QString(), descricaoLinhaASO(e.CodExame, e.Descricao, indice),
                          PeriodicidadePorExtenso(care::MesesPorIdade(e.Periodicidade, idadeAnos)), QString()});
    }
    return linhas;
}

std::vector<LinhaExameASO> LinhasExamesAtendimento(const std::vector<ExameASO>& exames, int indice) {
    std::vector<LinhaExameASO> linhas;
    for (const ExameASO& e : exames) {
        LinhaExameASO l;
        // An undated exam keeps only its description.
        if (e.DtaExame.isValid()) {
            l.Data = e.DtaExame.toString(QStringLiteral("dd/MM/yyyy"));
            // For index 1 (dismissal), only a clinical exam with a positive validity shows it, in
            // days. Every other index reads Validade as months and prints the word and the expiry
            // month.
            if (indice == 1) {
                if (e.CodExame == 0 && e.Validade > 0)
                    l.Validade = QString::number(e.Validade) + QStringLiteral(" (Dias)");
            } else {
                l.Periodicidade = PeriodicidadePorExtenso(e.Validade);
                l.Validade = MesAnoValidade(e.Validade, e.DtaExame);
            }
        }
        l.Descricao = descricaoLinhaASO(e.CodExame, e.DscExame, indice);
        linhas.push_back(l);
    }
    return linhas;
}

std::vector<LinhaExameASO> LinhasExamesConvocacao(const std::vector<ExameASO>& exames, int indice) {
    std::vector<LinhaExameASO> linhas;
    for (const ExameASO& e : exames)
        linhas.push_back({QString(), e.CodExame < 1 ? QStringLiteral("Exame Médico ") + NomeTipoExameASO(indice)
                                                    : e.DscExame,
                          PeriodicidadePorExtenso(e.Validade), QString()});
    return linhas;
}

QString EnderecoEmpresaASO(const QString& bairro, const QString& cidade, const QString& cepExibido, const QString& uf) {
    // The district always leads, so an empty district followed by a city starts with " - ".
    QString r = bairro;
    if (!cidade.isEmpty())
        r += QStringLiteral(" - ") + cidade;
    if (!cepExibido.isEmpty())
        r += QStringLiteral(" CEP: ") + cepExibido;
    if (!uf.isEmpty())
        r += QStringLiteral(" - ") + uf;
    return r;
}

QString CoordenadorASO(const QString& tratamento, const QString& nome, const QString& rcc, const QString& rcc2) {
    // With no form of address, the name alone is used, with no leading space.
    QString r = tratamento.isEmpty() ? nome : tratamento + QLatin1Char(' ') + nome;
    r += QString::fromUtf8(" - CRM Nº: ") + rcc;
    if (!rcc2.isEmpty())
        r += QString::fromUtf8(" - Médico do Trabalho - CRM Nº ") + rcc2;
    return r + QStringLiteral(" - Coordenador do PCMSO");
}

QString CoordenadorASOPersonalizado(const QString& nome, const QString& rcc) {
    return nome + QStringLiteral(" - CRM: ") + rcc + QStringLiteral(" - ") + QString::fromUtf8(CoordenadorASOPadrao);
}

}  // namespace reports
