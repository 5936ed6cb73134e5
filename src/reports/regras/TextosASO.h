#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "care/regras/Convocacao.h"

namespace reports {

// One agent of a certificate, in the order it was gathered.
struct AgenteASO {
    int CodRisco = 0;
    int CodAgRisco = 0;
    QString DscRisco, DscAgRisco;
};

// One planned exam of a certificate's employee (a PEREXAMP row and the exam's name).
struct ExamePlanejadoASO {
    int CodExame = 0;
    QString Descricao;
    care::PeriodicidadeExame Periodicidade;
    std::array<QString, 5> Tipos;  // Admissional, Demissional, MudFuncao, Periodico, RetTrabalho
};

// One exam of the attendance, or a convoked exam (no date).
struct ExameASO {
    int CodExame = 0;
    QString DscExame;
    QDate DtaExame;
    int Validade = 0;
};

// One row of the customised layout's exam table.
struct LinhaExameASO {
    QString Data, Descricao, Periodicidade, Validade;
    bool operator==(const LinhaExameASO&) const = default;
};

// The risk memo: a line per run of agents of one risk, "RUÍDO:AGENTE A / AGENTE B"; a risk met again after
// another starts a line of its own.
QStringList TextoRiscosASO(const std::vector<AgenteASO>& agentes);

// The exam memo's single line of the standard layout, names joined by " / "; the clinical exam (code 0) is
// never listed. Planned exams: those flagged "S" for the exam type `indice` (0 to 4; another index lists none).
QString TextoExamesPlanejadosASO(const std::vector<ExamePlanejadoASO>& exames, int indice);
// Attendance exams: the name, and " - " with the date when the exam was done.
QString TextoExamesAtendimentoASO(const std::vector<ExameASO>& exames);
// Convoked exams: the names.
QString TextoExamesConvocacaoASO(const std::vector<ExameASO>& exames);

// Exam-type names by index 0 to 5, as the customised layout writes them ("Avaliação Médica" last).
QString NomeTipoExameASO(int indice);
// The repeat interval in words: 6 "semestral" .. 60 "quinquenal"; any other number empty.
QString PeriodicidadePorExtenso(int meses);
// The validity month: `data` plus `meses` calendar months (day clamped), "mar/2009".
QString MesAnoValidade(int meses, const QDate& data);
// "34a 5m", or "34a" with no months.
QString TextoIdadeASO(int anos, int meses);

// The customised layout's exam table: a row per exam; the layout draws 13 rows (`LinhasASO`) and one more for
// each further exam.
inline constexpr int LinhasASO = 13;
std::vector<LinhaExameASO> LinhasExamesPlanejados(const std::vector<ExamePlanejadoASO>& exames, int indice,
                                                  int idadeAnos);
std::vector<LinhaExameASO> LinhasExamesAtendimento(const std::vector<ExameASO>& exames, int indice);
std::vector<LinhaExameASO> LinhasExamesConvocacao(const std::vector<ExameASO>& exames, int indice);

// The customised layout's company address: district, " - " city, " CEP: " CEP, " - " state, each when filled.
QString EnderecoEmpresaASO(const QString& bairro, const QString& cidade, const QString& cepExibido, const QString& uf);

// The coordinating doctor's line of the standard layout: "Dr. NOME - CRM Nº: 1 - Médico do Trabalho - CRM Nº 2
// - Coordenador do PCMSO" (the second register only when there is one).
QString CoordenadorASO(const QString& tratamento, const QString& nome, const QString& rcc, const QString& rcc2);
// The customised layout's: "NOME - CRM: 1 - Médico do Trabalho - Coordenador do PCMSO".
QString CoordenadorASOPersonalizado(const QString& nome, const QString& rcc);
inline constexpr auto CoordenadorASOPadrao = "Médico do Trabalho - Coordenador do PCMSO";

}  // namespace reports
