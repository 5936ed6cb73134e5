#pragma once

#include <QRectF>
#include <QString>

#include <vector>

#include "common/FormRelatorio.h"
#include "platform/db/MemDataSet.h"

namespace db {
class DataSet;
class Query;
class Table;
}  // namespace db
namespace report {
class Band;
class Label;
class Memo;
class Picture;
}  // namespace report
namespace common {
struct OpcoesRelatorio;
}

namespace care {

// Where a front page of the clinical record takes its employee and answers from, decided by its caller when
// it is made: the attendance's record, blank records of a company's employees (one per row of QryFClinica),
// or the employee form's employee with every answer hidden.
enum class ModoFicha { Registro, EmBranco, Funcionario };

// What the clinical record form hands its prints: its tables as they stand (a change not confirmed yet
// prints too) and what the form and the attendance form show.
struct FonteRegistroFicha {
    db::DataSet* FClinica = nullptr;  // date, "Local", the three jobs
    db::DataSet* Antecede = nullptr;
    db::DataSet* Anamnese = nullptr;
    db::DataSet* FCliObs = nullptr;  // the notes; null when there are none
    db::DataSet* Cfg = nullptr;      // the attendance's configuration
    QString Cor;                     // the race combo's text
    QString Setor, Funcao;           // the attendance form's descriptions
    QString ObsMedica;               // the doctor's notes of the attendance (standard page)
};

// Printed texts of the employee's codes.
QString TextoSexoFicha(const QString& codigo);
QString TextoEstCivilFicha(const QString& codigo);
// The relatives that have disease `doenca` (1..8): "Pai/Mãe/..." for each relative flag "0", the last "/"
// removed; empty when none is ticked.
QString ParentesFicha(const db::DataSet& antecede, int doenca);

// The employee block both layouts print under the title, and the labels each page fills.
struct CabecalhoFicha {
    report::Label *QRLbNumero, *QRLbData, *QRLbEmpresa, *QRLbCNPJ, *QRLbNome, *QRLbRG, *QRLbDtaNasc, *QRLbSetor,
        *QRLbDscFuncao, *QRLbLocal, *QRLbSexo, *QRLbCor, *QRLbEstCivil;
    report::Label* Marcas[5];  // "Admissional" .. "Retorno ao Trabalho"
};

// One question of a block: its text (from the configuration), the mark printed when its answer is "S" and
// the one printed when it is "N" (either may be absent), and, for a disease, its relatives.
struct QuestaoFicha {
    QString campo;
    report::Label* texto = nullptr;
    report::Label* marcaS = nullptr;
    report::Label* marcaN = nullptr;
    report::Label* parentes = nullptr;
    bool soMulheres = false;
    bool exameFisico = false;
};

// The common part of the record's pages: the mode and the hints their callers set, the configuration the
// question texts come from, the employee block and the questions' marks.
class PaginaFichaClinica : public common::FormRelatorio {
public:
    // Record mode prints `registro`; the other modes make their own query and configuration from `opcoes`.
    PaginaFichaClinica(common::Sessao& sessao, ModoFicha modo, const common::OpcoesRelatorio& opcoes,
                       FonteRegistroFicha registro);

    const ModoFicha Modo;
    // Hints: the exam-type index in the title label's Tag; answers hidden; no physical-exam results; sector
    // and function left out.
    report::Label* QRLbTipoExVovezedezir = nullptr;
    bool RespostasOcultas = false;
    bool SemExameFisico = false;
    bool SemSetorFuncao = false;
    // Blank mode: the employees, one page each.
    db::Query* QryFClinica = nullptr;

protected:
    // The page's band(s) are declared by each layout, then `Liga` chooses what drives the pages. A record's page
    // starts a sheet; what its growing texts push off the sheet goes on to the next one, under a heading that
    // names the employee. The page band pushes down what lies below a text that grows.
    void Liga(report::Band& pagina);
    report::Band& PaginaInteira(double alturaMm);
    // Declaration helpers (mm within the band, 7 pt text).
    report::Label& Texto(report::Band& band, const QString& nome, QRectF caixa, const QString& texto,
                         bool negrito = false, double pontos = 7);
    report::Picture& Figura(report::Band& band, const QString& nome, QRectF caixa, db::DataSet& fonte,
                            const QString& campo);
    CabecalhoFicha& Cabecalho(report::Band& band, double topo, bool logoAux);
    static std::vector<int> Faixa(int de, int ate);
    // "Sim" and "Não" over the `colunas` columns (`passo` mm apart) of block `bloco` at `y`, the marks at
    // `colS`/`colN` in each column.
    void TitulosSimNao(report::Band& band, const QString& bloco, double y, double colS, double colN, int colunas = 2,
                       double passo = 96);
    // The blocks of questions, each from `topo`, each returning where it ends. Every question the record's form
    // asks is printed with its answer.
    // Family: its picture, heading, column titles ("Assinale" above them on the standard page) and Fam01 .. Fam08,
    // four a side, each with its relatives.
    double BlocoFamiliar(report::Band& band, double topo, bool assinale);
    // Personal: Anam01 .. Anam41 in three columns, then "Vacinação nos últimos 5 anos" (Anam42 .. Anam46) beside
    // "Perguntas somente para mulheres" (Anam47 .. Anam52).
    double BlocoPessoal(report::Band& band, double topo);
    // Occupational: Ocup01 .. Ocup06 on the left, Ocup07 .. Ocup12 on the right.
    double BlocoOcupacional(report::Band& band, double topo);
    // The three last jobs under "Empresa", "Função", "Tempo", "Uso E.P.I" (from `topo`, 4 mm rows).
    void Empregos(report::Band& band, double topo);
    // The two note areas: the personal antecedents' notes on the left, the occupational ones on the right.
    void Notas(report::Band& band, double topo, double altura);
    // "P.A", "Pulso (b/m):", "Peso:", "Altura:", "D.U.M:" in one row.
    void SinaisVitais(report::Band& band, double topo);
    // A block of questions in two columns: `esquerda` fields at x, `direita` at x + 96; the marks in the
    // columns `colS`/`colN` relative to the column (negative: none).
    void Questoes(report::Band& band, const QString& prefixo, const std::vector<int>& esquerda,
                  const std::vector<int>& direita, double topo, double linha, double largura, double colS,
                  double colN, bool parentes = false, bool exame = false);
    // The same in as many columns as `colunas` holds, `passo` mm apart.
    void Questoes(report::Band& band, const QString& prefixo, const std::vector<std::vector<int>>& colunas,
                  double passo, double topo, double linha, double largura, double colS, double colN,
                  bool parentes = false, bool exame = false);
    // The text of a field's question, from the configuration (empty without a row).
    QString TextoQuestao(const QString& campo);
    // A record answer ("S"/"N"/"0"/"1"), from the family, anamnesis or attendance rows; empty outside record mode.
    QString Resposta(const QString& campo) const;
    bool ComRespostas() const { return Modo == ModoFicha::Registro && !RespostasOcultas; }
    // What each page fills; `PreenchePagina` runs per page and then calls the layout's own part.
    void PreenchePagina();
    virtual void PreencheLayout() {}
    virtual bool Personalizada() const = 0;
    // Sector and function of the attendance (record mode), with the sublocation's on the customised page.
    void SetorFuncaoRegistro(QString& setor, QString& funcao, QString& empresa);
    QString Campo(const db::DataSet& ds, const char* campo) const;

    FonteRegistroFicha Registro;
    db::DataSet* Cfg = nullptr;
    CabecalhoFicha Cab{};
    std::vector<QuestaoFicha> Questoes_;
    db::MemDataSet& PaginaUnica;
    QString NomeEmpresa, CNPJ;

private:
    // The record whose sheets are being laid out (its employee), so a sheet opened for the next one carries no
    // continuation heading.
    QString chaveRegistro() const;
    void CabecalhoContinuacao();
    QString registroAtual_;
    int tipoInicial_ = -1;
    report::Label *emprego_[3] = {}, *funcaoEmp_[3] = {}, *tempo_[3] = {}, *usoEPI_[3] = {};
    report::Memo *anamObs_ = nullptr, *ocupObs_ = nullptr;
    report::Label *pa_ = nullptr, *pulso_ = nullptr, *peso_ = nullptr, *altura_ = nullptr, *dum_ = nullptr;
    void preencheRespostas();
    // A question's text within its row (`linha` mm), so the one below it is known to lie below and moves down
    // when it wraps.
    void questao(report::Band& band, const QString& campo, double x, double y, double linha, double largura,
                 double colS, double colN, bool parentes, bool exame);
};

// The front page for a caller that asks by name, in blank or employee mode by its variant: in the provider's
// layout ("TipoFClinica" "0": standard), or the customised one when `personalizada`.
std::unique_ptr<common::FormRelatorio> CriaFrenteFichaClinica(common::Sessao& sessao,
                                                             const common::OpcoesRelatorio& opcoes, bool personalizada);
// The blank records' statement of a company (`semFuncao`: only those without a function), the company bound.
void ConsultaFichasEmBranco(db::Query& query, int codCli, bool semFuncao);
// The blank records of the employees with a clinical exam in the convocation's work table `tabela`.
void ConsultaFichasConvocacao(db::Query& query, const QString& tabela);

}  // namespace care
