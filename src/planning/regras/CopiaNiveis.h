#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <utility>

#include "planning/regras/CoberturaExames.h"
#include "platform/db/Currency.h"

namespace common {
class Sessao;
}
namespace db {
class Query;
}

// The one copy of planning levels into a place of a company's planning: sectors, their notes and measures,
// functions with their texts, measures and exams, risks with their measures, agents with their sources, media,
// routes and measures. A copy only adds: a row the place holds stays, at most its empty fields are filled.
// Each level is one statement that inserts the source rows the place lacks (INSERT ... SELECT ... WHERE NOT
// EXISTS), so rows added earlier in the run count as existing. Every statement is bound and runs on the
// company's connection inside its open transaction; the callers make the run one unit.
//
// The callers differ in where the rows come from (a sector template with the register's catalogs, another
// planning) and in their rules, which are the named parameters below.
namespace planning {

class ContextoPlanejamento;

// The levels a copy may take, each ticked (true) or not.
struct OpcoesCopia {
    bool Setores = true, ObsAmbiente = true, ObsMedica = true, MedidasSetor = true;
    bool Funcoes = true, CBO = true, DscCBO = true, DscPPRA = true, QtdeFunc = false, MedidasFuncao = true;
    bool Exames = true;
    bool Riscos = true, MedidasRisco = true;
    bool Agentes = true, Avaliacoes = false, Equipamento = false;
    bool FonteGeradora = true, MeioPropagacao = true, ViaPenetracao = true, MedidasAgente = true;
    bool AcoesMet = true;
};

// Where a new function of a workplace is tied to the company's own function (CodSetorReg, CodFuncaoReg).
enum class VinculoCopia {
    Nenhum,     // never (the company itself is the destination)
    Mesma,      // the company's function of the same sector and code, when the company has it
    Origem,     // the source function itself (the source is the company's own planning)
    DaOrigem,   // the source's link when the company has it, else the same sector and code when it has it
};

struct RegrasCopia {
    int CodCli = 0;     // the destination company
    int CodPosto = 0;   // the destination place (0: the company itself)
    QDate Inicio;       // start of the new agents' exposure
    QString AnoPPRA;    // year of a new sector
    OpcoesCopia Opcoes;
    VinculoCopia Vinculo = VinculoCopia::Nenhum;
    // Every new risk and agent is listed on the ASO ("1"), whatever its source says.
    bool AsoUm = false;
    // A risk or agent already held is completed (measures; sources, media, routes) from the source.
    bool CompletaExistentes = false;
    // A function from a sector template gets the clinical exam when it has none.
    bool ExameClinico = false;
};

// One level's source rows: the FROM clause, with the source row aliased `s`, and its conditions; each
// destination column with its value as an expression over it (the key columns first). Expressions are the
// program's own text; every value from outside goes in `params`.
struct OrigemCopia {
    QString de;
    QString onde;
    QList<std::pair<QString, QString>> valores;
    QVariantMap params;
};

// Measures of a level: the source measure row aliased `s` (code and priority), the note's expression.
struct OrigemMedidas {
    QString de;
    QString onde;
    QString obs;  // the methodology text of each source measure
    QVariantMap params;
    QString juntaObs;  // the join the note's expression needs, beside `de` (none: `de` holds it)
};

// A field filled where the destination has it empty (or where `vazio`, a condition over the destination column,
// holds) with its source value when that is not empty (or where `cheio`, a condition over the value, holds).
struct CampoVazio {
    QString campo;
    QString vazio;
    QString cheio;
};

// One level's measures to copy: the level ("0" agent .. "3" sector), the destination key's expressions, the source.
struct MedidasCopia {
    QString nivel;
    QStringList chave;
    OrigemMedidas origem;
};

// The company action a catalog measure names, made for the company when missing (0: it names none).
using IncluiAcao = std::function<int(int codAcoesMet)>;

class CopiaNiveis {
public:
    CopiaNiveis(common::Sessao& sessao, RegrasCopia regras, IncluiAcao incluiAcao);
    // With the planning wizard's company actions (its place's).
    CopiaNiveis(ContextoPlanejamento& contexto, RegrasCopia regras);

    const RegrasCopia& Regras() const { return regras_; }
    common::Sessao& Sessao() const { return sessao_; }

    // Inserts into `tabela` the rows of `origem` whose key (its first `chave` columns) the destination lacks;
    // the number inserted.
    int InsereFaltantes(const QString& tabela, int chave, const OrigemCopia& origem);
    // Fills `campo` of the destination rows of `tabela` matching the source rows' key where it is empty (or
    // where `vazio`, a condition over the destination column `d`, holds) with its source value when that is
    // not empty (or where `cheio`, a condition over the value expression `v`, holds).
    void PreencheVazios(const QString& tabela, int chave, const OrigemCopia& origem, const QString& campo,
                        const QString& vazio = {}, const QString& cheio = {});
    // Several fields of the same rows, each as above.
    void PreencheVazios(const QString& tabela, int chave, const OrigemCopia& origem, const QList<CampoVazio>& campos);
    // Reads at once which of the sector's planning tables hold rows in sector `setor` of the place. Until the next
    // insert into one that holds none (a new sector), a fill of its empty fields has nothing to fill and is not
    // sent, and the rows copied into it need no check for those it holds.
    void ConheceSetor(int setor);
    // Texts of a level (notes, activities): each of `campos` filled where the destination row has it empty, the
    // row inserted where it has none.
    void CopiaTextos(const QString& tabela, int chave, const OrigemCopia& origem, const QStringList& campos);
    // The level's measures (nivel "0" agent .. "3" sector) of `origem` that the destination lacks at the key
    // given by `chave` (expressions of CodSetor, CodFuncao, CodRisco, CodAgRisco; "0" below the level): a
    // measure naming a company action makes sure the company has it and is tied to it (Cronograma "2"),
    // any other is scheduled alone ("1"); a note goes with each new measure.
    int CopiaMedidas(const QString& nivel, const QStringList& chave, const OrigemMedidas& origem);
    // Several levels' measures: their company actions read at once and, when the levels' parameters agree, the notes
    // and the measures of them all each written by one statement. The number of measures inserted.
    int CopiaMedidas(const QList<MedidasCopia>& niveis);
    // The exams of `origem` (PEREXAMP columns, CodExame and the five kinds among them) the destination
    // function lacks; each new exam is kept for the company's covered exams (Conclui). The number inserted.
    int CopiaExames(const OrigemCopia& origem);
    // The exams added in the run go on the company's covered exams.
    void Conclui();
    // The rows of a SELECT over the destination's state (the common parameters bound with `params`).
    QList<QVariantList> Consulta(const QString& sql, const QVariantMap& params);

    // The common parameters: :Cli, :D (destination), :Hoje, :Usuario, :Inicio, :Ano.
    QVariantMap Parametros(QVariantMap extra = {}) const;
    // The destination's key columns of a level, as `valores` start: CodCli, CodPosto and the given expressions.
    static QList<std::pair<QString, QString>> ChaveDestino(const QStringList& codigos);

private:
    void prepara(db::Query& q, const QString& sql, const QVariantMap& params) const;
    int executa(const QString& sql, const QVariantMap& params);
    // Whether `tabela` is known to hold no row in the sector a statement's key names by `setor`.
    bool semLinhasNoSetor(const QString& tabela, const QVariantMap& params, const QString& setor) const;

    common::Sessao& sessao_;
    IncluiAcao incluiAcao_;
    RegrasCopia regras_;
    QString hoje_;
    QVariant usuario_;
    // Covered exams to record: the kinds of every new row of an exam together, the first row's price.
    struct ExameNovo {
        TiposExame tipos;
        db::Currency valor;
    };
    std::map<int, ExameNovo> exames_;
    // The tables known to hold no row in sector setorConhecido_ of the place.
    int setorConhecido_ = 0;
    QStringList semLinhas_;
    QList<int> ordemExames_;
};

}  // namespace planning
