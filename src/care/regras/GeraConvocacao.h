#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace db {
class DataSet;
class Database;
class Query;
}  // namespace db

// The work of the convocation window: the exams due of a company into its work table `cf_`, and the annual
// report's exams performed and planned into `ra_`. Each fills a table already made empty for it (a failure
// leaves it empty), the values bound and the table named as a quoted identifier.
namespace care {

// Rows done out of rows to do, for the window's gauge.
using ProgressoConvocacao = std::function<void(qint64 feitos, qint64 total)>;

// The work table's name as a statement writes it.
QString IdentificadorTabela(const QString& nome);

struct ContadoresConvocacao {
    int Lidos = 0;           // planned exams read, and employees without occupation
    int Clinicos = 0;        // clinical-exam rows written
    int Complementares = 0;  // other rows written
    int Total() const { return Clinicos + Complementares; }
};

// The periodic exams of the company's active employees due by `fim` (the period's start plays no part), one
// row per employee and exam: the head office's planning of the employee's sector and function, then, when the
// company has an active workplace, the planning of the employee's open sub-locations (the head office first,
// then workplaces by code: the first row of an exam is kept). Every active employee without an occupation
// gets a clinical row, unless the planning gave one already.
// The employees are read `funcionariosPorParte` at a time, in order of code.
ContadoresConvocacao CriaTabelaConvocacao(db::Database& banco, const QString& tabela, int codCli, const QDate& fim,
                                          const ProgressoConvocacao& progresso = {}, int funcionariosPorParte = 2000);

// The employees the annual report counts: admitted by the period's end and active, or dismissed on or after
// the period's start (those dismissed after it count too; one dismissed without a date does not). The count, and the rows (CodCli, CodFunc, DtaNasc, Sexo, DtaAdm,
// DtaCad) into `query`, bound, not opened.
int ContaFuncionariosRelAnual(db::Database& banco, int codCli, const QDate& inicio, const QDate& fim);
void ConsultaFuncionariosRelAnual(db::Query& query, int codCli, const QDate& inicio, const QDate& fim);

// The same employees by sex ("0" male, "1" female; others not counted) and age at the limit date (under 18:
// a minor), counted by statement.
struct FuncionariosRelAnual {
    int MasculinoMaiores = 0, MasculinoMenores = 0, FemininoMaiores = 0, FemininoMenores = 0;
};
FuncionariosRelAnual ContaSexoIdade(db::Database& banco, int codCli, const QDate& inicio, const QDate& fim,
                                    const QDate& limite);

// A line of the annual report's table: how many rows of `ra_` share a sector, kind, exam, result and origin
// (a null code or text stays null, as grouping the table gives it).
struct LinhaRelAnual {
    QVariant CodSetor, TipoExVovezedezir;
    int CodExame = 0;
    QVariant ResultExame;
    QString Origem;
    int Qtde = 0;
};

// What the generation wrote: the planned rows, and the table's rows counted by line as they were written. A
// company's year holds millions of rows and its table a few dozen lines: the print takes these lines instead
// of reading the rows again.
struct RelAnualGerado {
    int Planejados = 0;
    QList<LinhaRelAnual> Linhas;
};

// The exams of the period that count (a result other than "N", marked for the annual report) as they were
// performed ("0"), and the periodic exams the head office's planning asks for up to a year and a day after the
// period ("1", kind "4", result "P").
RelAnualGerado CriaTabelaRelAnual(db::Database& banco, const QString& tabela, int codCli, const QDate& inicio,
                                  const QDate& fim, const ProgressoConvocacao& progresso = {},
                                  int funcionariosPorParte = 2000);

}  // namespace care
