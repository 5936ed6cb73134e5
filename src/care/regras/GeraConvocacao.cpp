#include "care/regras/GeraConvocacao.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "care/regras/Convocacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/WorkTableRows.h"
#include "platform/os/SwallowedError.h"

namespace care {

namespace {

// A date as a reader gives it (a date, or its stored text).
QDate dataConvocacao(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The columns of a reader by name, found once.
class ColunasConvocacao {
public:
    explicit ColunasConvocacao(db::RowReader& r) : r_(r) {
        for (int i = 0; i < r.columnCount(); ++i)
            pos_.insert(r.columnName(i).toLower(), i);
    }
    // Names are literals: each is looked up by name once, then by its address.
    QVariant operator()(const char* nome) const {
        auto it = porEndereco_.constFind(nome);
        if (it == porEndereco_.constEnd())
            it = porEndereco_.insert(nome, pos_.value(QString::fromLatin1(nome).toLower(), -1));
        return r_.value(*it);
    }
    int inteiro(const char* nome) const { return (*this)(nome).toInt(); }
    QDate data(const char* nome) const { return dataConvocacao((*this)(nome)); }

private:
    db::RowReader& r_;
    QHash<QString, int> pos_;
    mutable QHash<const char*, int> porEndereco_;
};

PeriodicidadeExame periodicidadeLida(const ColunasConvocacao& c) {
    PeriodicidadeExame p;
    p.TConvocacao = c("TConvocacao").toString();
    p.LimInfIdade = c.inteiro("LimInfIdade");
    p.RepLimInfMeses = c.inteiro("RepLimInfMeses");
    p.LimSupIdade = c.inteiro("LimSupIdade");
    p.RepInterMeses = c.inteiro("RepInterMeses");
    p.RepSupMeses = c.inteiro("RepSupMeses");
    p.RepAposAdmissao = c.inteiro("RepAposAdmissao");
    p.LimTempFuncao = c.inteiro("LimTempFuncao");
    p.RepLimInfTempFuncaoM = c.inteiro("RepLimInfTempFuncaoM");
    p.RepLimSupTempFuncaoM = c.inteiro("RepLimSupTempFuncaoM");
    return p;
}

const QString kPeriodicidadeConvocacao = QStringLiteral(
    "p.TConvocacao,p.LimInfIdade,p.RepLimInfMeses,p.LimInterIdade,p.RepInterMeses,p.LimSupIdade,p.RepSupMeses,"
    "p.RepAposAdmissao,p.LimTempFuncao,p.RepLimInfTempFuncaoM,p.RepLimSupTempFuncaoM");

struct ValidosConvocacao {
    std::optional<ExameValido> ultimo;
    int quantos = 0;
};

// The company's active employees in parts of consecutive codes, each part's rows read whole before its rows
// are written: no reader then stands half-read while the work table grows, and memory holds one part.
struct ParteFuncionarios {
    int primeiro = 0, ultimo = 0, funcionarios = 0;
};

std::vector<ParteFuncionarios> partesConvocacao(db::Database& banco, int codCli, int porParte) {
    std::vector<ParteFuncionarios> partes;
    const std::unique_ptr<db::RowReader> r = banco.read(
        QStringLiteral("SELECT CodFunc FROM FUNCIONA WHERE CodCli = ? AND Status = '0' ORDER BY CodFunc"), {codCli});
    while (r->next()) {
        const int codFunc = r->value(0).toInt();
        if (partes.empty() || partes.back().funcionarios == porParte)
            partes.push_back({codFunc, codFunc, 0});
        partes.back().ultimo = codFunc;
        ++partes.back().funcionarios;
    }
    return partes;
}

// Every row of a statement, read to its end.
template <class Linha>
void leTodasConvocacao(db::Database& banco, const QString& sql, const QVariantList& params, Linha linha) {
    const std::unique_ptr<db::RowReader> r = banco.read(sql, params, db::Reading::Page);
    while (r->next())
        linha(*r);
}

// The last valid exam of each employee and code of a part (an exam without a date is older than any dated one)
// and how many there are: one statement for the part, over the index by employee, exam and date.
class ExamesDaParte {
public:
    void le(db::Database& banco, int codCli, const ParteFuncionarios& parte) {
        porChave_.clear();
        leTodasConvocacao(
            banco,
            QStringLiteral("SELECT e.CodFunc,e.CodExame,e.DtaExame,e.TipoExVovezedezir,e.DeveLaudo FROM FUNCIONA f "
                           "INNER JOIN EXAMEASO e ON e.CodFunc = f.CodFunc WHERE f.CodCli = ? AND f.CodFunc >= ? AND "
                           "f.CodFunc <= ? AND f.Status = '0' AND coalesce(e.ResultExame,'') <> 'N'"),
            {codCli, parte.primeiro, parte.ultimo}, [&](db::RowReader& l) {
                ValidosConvocacao& v = porChave_[chave(l.value(0).toInt(), l.value(1).toInt())];
                ++v.quantos;
                const ExameValido e{dataConvocacao(l.value(2)), l.value(3).toString(), l.value(4).toString()};
                if (!v.ultimo ||
                    (e.DtaExame.isValid() && (!v.ultimo->DtaExame.isValid() || e.DtaExame > v.ultimo->DtaExame)))
                    v.ultimo = e;
            });
    }
    ValidosConvocacao de(int codFunc, int codExame) const { return porChave_.value(chave(codFunc, codExame)); }

private:
    static quint64 chave(int codFunc, int codExame) { return (quint64(quint32(codFunc)) << 32) | quint32(codExame); }
    QHash<quint64, ValidosConvocacao> porChave_;
};

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The work table is this running copy's alone (no other session sees or locks its rows, and a dead session's
// recovery drops it): its rows are written as the other work tables' are, without before-images, which would
// cost more than the rows themselves. A failure empties it, so it is left as it was made.
template <class Trabalho>
auto preencheOuEsvazia(db::Database& banco, const QString& tabela, Trabalho trabalho) {
    try {
        return trabalho();
    } catch (...) {
        try {
            banco.exec(QStringLiteral("DELETE FROM ") + tabela);
        } catch (...) {
            // The window drops the table as it closes; the first failure is the one to tell.
            os::logSwallowed("emptying the convocation's work table after a failure");
        }
        throw;
    }
}

// A sector code as the work table keeps it (an integer, or null).
std::optional<qint64> setorRelAnual(const QVariant& v) {
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toLongLong();
}

// An active employee, or one dismissed on or after the period's start: one marked dismissed without a date is
// not counted as if he were still working.
const QString kFiltroFuncionariosRelAnual =
    QStringLiteral(" FROM Funciona WHERE CodCli = ? AND Vinculo = '0' AND DtaAdm <= ? AND (Status = '0' OR "
                   "DtaDem >= ?)");

}  // namespace

QString IdentificadorTabela(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

ContadoresConvocacao CriaTabelaConvocacao(db::Database& banco, const QString& tabela, int codCli, const QDate& fim,
                                          const ProgressoConvocacao& progresso, int funcionariosPorParte) {
    const QString t = IdentificadorTabela(tabela);
    const bool comPostos =
        banco.select(QStringLiteral("SELECT count(*) FROM PostoTra WHERE CodCli = ? AND Status = '0'"), {codCli})
            .rows.value(0)
            .value(0)
            .toInt() > 0;
    // Head office: the planning of the employee's own sector and function.
    QString sql = QStringLiteral("SELECT p.CodCli,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") + kPeriodicidadeConvocacao +
                  QStringLiteral(",f.CodFunc,f.DtaNasc,f.DtaAdm FROM FUNCIONA f INNER JOIN PEREXAMP p ON p.CodCli = "
                                 "f.CodCli AND p.CodSetor = f.CodSetor AND p.CodFuncao = f.CodFuncao WHERE f.CodCli = ? "
                                 "AND f.CodFunc >= ? AND f.CodFunc <= ? AND f.Status = '0' AND p.CodPosto = 0 AND "
                                 "p.Periodico = 'S'");
    // Open sub-locations of the employee's current occupation; a dismissed employee is never convoked. The part's
    // codes bound the sub-locations too: a server then reads the part's rows by their key instead of them all.
    if (comPostos)
        sql += QStringLiteral(" UNION ALL SELECT p.CodCli,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") +
               kPeriodicidadeConvocacao +
               QStringLiteral(",f.CodFunc,f.DtaNasc,f.DtaAdm FROM FUNCIONA f INNER JOIN FuncPos s ON s.CodCli = "
                              "f.CodCli AND s.CodFunc = f.CodFunc AND s.CodSetor = f.CodSetor AND s.CodFuncao = "
                              "f.CodFuncao AND s.DtaInicio = f.DtaInicio INNER JOIN PEREXAMP p ON p.CodCli = s.CodCli "
                              "AND p.CodPosto = s.CodPostoSub AND p.CodSetor = s.CodSetorSub AND p.CodFuncao = "
                              "s.CodFuncaoSub WHERE f.CodCli = ? AND f.CodFunc >= ? AND f.CodFunc <= ? AND s.CodFunc >= ? "
                              "AND s.CodFunc <= ? AND s.DtaFinal IS NULL AND p.Periodico = 'S' AND f.Status = '0'");
    // Within an employee the head office comes first, then the workplaces by code, whatever order the engine
    // gives the union in.
    sql = QStringLiteral("SELECT * FROM (") + sql +
          QStringLiteral(") planejados ORDER BY CodFunc, CodPosto, CodSetor, CodFuncao, CodExame");
    return preencheOuEsvazia(banco, t, [&] {
        ContadoresConvocacao n;
        // A part's rows are kept while it is read and written after it in one go: no reader then stands
        // half-read while the table grows (SQLite would have it copy the rest of its rows first).
        db::WorkTableRows insere(banco, tabela,
                                 {QStringLiteral("CodFunc"), QStringLiteral("CodExame"), QStringLiteral("CodCli"),
                                  QStringLiteral("CodPosto"), QStringLiteral("CodSetor"), QStringLiteral("CodFuncao"),
                                  QStringLiteral("DtaUltExame"), QStringLiteral("DtaConvoca"), QStringLiteral("Validade"),
                                  QStringLiteral("DeveLaudo"), QStringLiteral("Tipo")});
        const QVariant tipoPeriodico(QStringLiteral("1"));
        const std::vector<ParteFuncionarios> partes = partesConvocacao(banco, codCli, funcionariosPorParte);
        qint64 funcionarios = 0, feitos = 0;
        for (const ParteFuncionarios& parte : partes)
            funcionarios += parte.funcionarios;
        ExamesDaParte validos;
        for (const ParteFuncionarios& parte : partes) {
            std::optional<ColunasConvocacao> c;
            QVariantList params{codCli, parte.primeiro, parte.ultimo};
            if (comPostos)
                params << codCli << parte.primeiro << parte.ultimo << parte.primeiro << parte.ultimo;
            validos.le(banco, codCli, parte);
            int funcAtual = 0;
            bool primeiraLinha = true;
            std::optional<int> idade;
            QSet<int> examesDoFuncionario;
            leTodasConvocacao(banco, sql, params, [&](db::RowReader& r) {
                if (!c)
                    c.emplace(r);
                ++n.Lidos;
                const int codFunc = c->inteiro("CodFunc");
                if (codFunc != funcAtual || primeiraLinha) {
                    primeiraLinha = false;
                    funcAtual = codFunc;
                    idade = IdadeEm(c->data("DtaNasc"), fim);
                    examesDoFuncionario.clear();
                }
                const int codExame = c->inteiro("CodExame");
                // One row per employee and exam: the first planning row read is kept.
                if (examesDoFuncionario.contains(codExame))
                    return;
                const ValidosConvocacao v = validos.de(codFunc, codExame);
                const ItemConvocacao item =
                    AvaliaConvocacao(periodicidadeLida(*c), v.ultimo, c->data("DtaAdm"), idade, fim);
                if (!item.Vence)
                    return;
                examesDoFuncionario.insert(codExame);
                insere.add({codFunc, codExame, c->inteiro("CodCli"), c->inteiro("CodPosto"), (*c)("CodSetor"),
                            (*c)("CodFuncao"), dataOuNulo(item.PrimeiroExame ? QDate() : item.DtaUltExame),
                            dataOuNulo(item.DtaConvoca), int(item.Validade),
                            v.ultimo ? QVariant(v.ultimo->DeveLaudo) : QVariant(QMetaType(QMetaType::QString)),
                            tipoPeriodico});
                ++(codExame == 0 ? n.Clinicos : n.Complementares);
            });
            insere.write();
            feitos += parte.funcionarios;
            if (progresso)
                progresso(feitos, funcionarios);
        }
        // Active employees without an occupation: the clinical exam, unless the planning gave it already.
        n.Lidos += banco
                       .select(QStringLiteral("SELECT count(*) FROM FUNCIONA WHERE CodCli = ? AND Status = '0' AND "
                                              "DtaInicio IS NULL"),
                               {codCli})
                       .rows.value(0)
                       .value(0)
                       .toInt();
        n.Clinicos += banco.exec(QStringLiteral("INSERT INTO ") + t +
                                     QStringLiteral(" (CodFunc,CodExame,CodCli,CodPosto,DeveLaudo,Tipo) SELECT f.CodFunc,0,"
                                                    "f.CodCli,0,'1','0' FROM FUNCIONA f WHERE f.CodCli = ? AND f.Status = "
                                                    "'0' AND f.DtaInicio IS NULL AND NOT EXISTS (SELECT 1 FROM ") +
                                     t + QStringLiteral(" c WHERE c.CodFunc = f.CodFunc AND c.CodExame = 0)"),
                                 {codCli});
        if (progresso)
            progresso(funcionarios, funcionarios);
        return n;
    });
}

int ContaFuncionariosRelAnual(db::Database& banco, int codCli, const QDate& inicio, const QDate& fim) {
    return banco.select(QStringLiteral("SELECT count(*)") + kFiltroFuncionariosRelAnual, {codCli, fim, inicio})
        .rows.value(0)
        .value(0)
        .toInt();
}

void ConsultaFuncionariosRelAnual(db::Query& query, int codCli, const QDate& inicio, const QDate& fim) {
    query.SQL = {QStringLiteral("SELECT CodCli,CodFunc,DtaNasc,Sexo,DtaAdm,DtaCad FROM Funciona WHERE CodCli = :CODCLI "
                                "AND Vinculo = '0' AND DtaAdm <= :FIM AND (Status = '0' OR DtaDem >= :INICIO)")};
    query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    query.ParamByName(QStringLiteral("FIM")).Value = fim;
    query.ParamByName(QStringLiteral("INICIO")).Value = inicio;
}

FuncionariosRelAnual ContaSexoIdade(db::Database& banco, int codCli, const QDate& inicio, const QDate& fim,
                                    const QDate& limite) {
    // A company of a million employees is counted in one pass, without grouping: a minor is born after the
    // last birth date of an adult at the limit date (an age never grows with a later birth), found by the same
    // age rule; no birth date counts as an adult.
    QDate adulto;
    if (limite.isValid()) {
        adulto = limite.addYears(-18);
        while (IdadeEm(adulto.addDays(1), limite).value_or(0) >= 18)
            adulto = adulto.addDays(1);
        while (IdadeEm(adulto, limite).value_or(0) < 18)
            adulto = adulto.addDays(-1);
    }
    const QVariant nascido = dataOuNulo(adulto);
    const QVariantList c =
        banco
            .select(QStringLiteral("SELECT count(CASE WHEN Sexo = '0' THEN 1 END), count(CASE WHEN Sexo = '0' AND "
                                   "DtaNasc > ? THEN 1 END), count(CASE WHEN Sexo = '1' THEN 1 END), count(CASE WHEN "
                                   "Sexo = '1' AND DtaNasc > ? THEN 1 END)") +
                        kFiltroFuncionariosRelAnual,
                    {nascido, nascido, codCli, fim, inicio})
            .rows.value(0);
    FuncionariosRelAnual n;
    n.MasculinoMenores = c.value(1).toInt();
    n.MasculinoMaiores = c.value(0).toInt() - n.MasculinoMenores;
    n.FemininoMenores = c.value(3).toInt();
    n.FemininoMaiores = c.value(2).toInt() - n.FemininoMenores;
    return n;
}

RelAnualGerado CriaTabelaRelAnual(db::Database& banco, const QString& tabela, int codCli, const QDate& inicio,
                                  const QDate& fim, const ProgressoConvocacao& progresso, int funcionariosPorParte) {
    const QString t = IdentificadorTabela(tabela);
    const QDate limite = LimiteRelAnual(fim);
    // The head office's planning of each active employee's sector and function: a workplace planning the same
    // sector and function would count the exam twice.
    const QString sql =
        QStringLiteral("SELECT f.CodCli,f.CodFunc,f.DtaNasc,f.DtaAdm,f.CodSetor,p.CodExame,") + kPeriodicidadeConvocacao +
        QStringLiteral(" FROM Funciona f INNER JOIN PerExamP p ON f.CodCli = p.CodCli AND p.CodPosto = 0 AND "
                       "f.CodSetor = p.CodSetor AND f.CodFuncao = p.CodFuncao WHERE f.CodCli = ? AND f.CodFunc >= ? AND "
                       "f.CodFunc <= ? AND f.DtaAdm <= ? AND f.Status = '0' AND f.Vinculo = '0' AND p.Periodico = 'S' "
                       "ORDER BY f.CodFunc,p.CodExame");
    return preencheOuEsvazia(banco, t, [&] {
        // The exams performed in the period, as they are; the sequence keeps repeated rows apart.
        db::WorkTableRows linhasRa(banco, tabela,
                                 {QStringLiteral("CodSetor"), QStringLiteral("TipoExVovezedezir"),
                                  QStringLiteral("CodExame"), QStringLiteral("ResultExame"), QStringLiteral("Origem"),
                                  QStringLiteral("CodSeq")});
        int seq = linhasRa.insertSelect(
            QStringLiteral("SELECT ExameCli.CodSetor,ExameAso.TipoExVovezedezir,ExameAso.CodExame,ExameAso.ResultExame,'0',"
                           "row_number() OVER (ORDER BY ExameAso.CodFunc,ExameAso.CodAtend,ExameAso.CodExame) FROM "
                           "ExameAso INNER JOIN ExameCli ON ExameAso.CodAtend = ExameCli.CodAtend WHERE "
                           "ExameAso.CodCli = ? AND coalesce(ExameAso.ResultExame,'') <> 'N' AND ExameAso.RelAnual = "
                           "'0' AND ExameAso.DtaExame >= ? AND ExameAso.DtaExame <= ?"),
            {codCli, inicio, fim});
        // Counted while the table holds them alone: the planned rows are counted as they are made.
        RelAnualGerado gerado;
        leTodasConvocacao(banco,
                          QStringLiteral("SELECT CodSetor,TipoExVovezedezir,CodExame,ResultExame,count(*) FROM ") + t +
                              QStringLiteral(" GROUP BY CodSetor,TipoExVovezedezir,CodExame,ResultExame"),
                          {}, [&](db::RowReader& r) {
                              gerado.Linhas.append({r.value(0), r.value(1), r.value(2).toInt(), r.value(3),
                                                    QStringLiteral("0"), r.value(4).toInt()});
                          });
        std::map<std::pair<std::optional<qint64>, int>, int> planejadosPorLinha;
        // Planned: periodic ("4"), result "P", origin "1".
        const QVariant periodico(QStringLiteral("4")), resultado(QStringLiteral("P")), origem(QStringLiteral("1"));
        const std::vector<ParteFuncionarios> partes = partesConvocacao(banco, codCli, funcionariosPorParte);
        qint64 funcionarios = 0, feitos = 0;
        for (const ParteFuncionarios& parte : partes)
            funcionarios += parte.funcionarios;
        ExamesDaParte validos;
        for (const ParteFuncionarios& parte : partes) {
            validos.le(banco, codCli, parte);
            std::optional<ColunasConvocacao> c;
            int funcAtual = 0;
            bool primeiraLinha = true;
            std::optional<int> idade;
            leTodasConvocacao(banco, sql, {codCli, parte.primeiro, parte.ultimo, fim}, [&](db::RowReader& r) {
                if (!c)
                    c.emplace(r);
                const int codFunc = c->inteiro("CodFunc");
                if (codFunc != funcAtual || primeiraLinha) {
                    primeiraLinha = false;
                    funcAtual = codFunc;
                    idade = IdadeEm(c->data("DtaNasc"), limite);
                }
                const int codExame = c->inteiro("CodExame");
                const ValidosConvocacao v = validos.de(codFunc, codExame);
                const int linhas =
                    PlanejadosRelAnual(periodicidadeLida(*c), v.ultimo, v.quantos, c->data("DtaAdm"), idade, limite);
                if (linhas == 0)
                    return;
                const QVariant setor = (*c)("CodSetor");
                for (int i = 0; i < linhas; ++i)
                    linhasRa.add({setor, periodico, codExame, resultado, origem, ++seq});
                planejadosPorLinha[{setorRelAnual(setor), codExame}] += linhas;
                gerado.Planejados += linhas;
            });
            linhasRa.write();
            feitos += parte.funcionarios;
            if (progresso)
                progresso(feitos, funcionarios);
        }
        for (const auto& [chave, quantos] : planejadosPorLinha)
            gerado.Linhas.append({chave.first ? QVariant(*chave.first) : QVariant(), periodico, chave.second, resultado,
                                  origem.toString(), quantos});
        if (progresso)
            progresso(funcionarios, funcionarios);
        return gerado;
    });
}

}  // namespace care
