#include "care/regras/GeraConvocacao.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <memory>
#include <utility>
#include <optional>

#include "care/regras/Convocacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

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
    QVariant operator()(const char* nome) const { return r_.value(pos_.value(QString::fromLatin1(nome).toLower(), -1)); }
    int inteiro(const char* nome) const { return (*this)(nome).toInt(); }
    QDate data(const char* nome) const { return dataConvocacao((*this)(nome)); }

private:
    db::RowReader& r_;
    QHash<QString, int> pos_;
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

// The valid exams of an employee, every code at once: the planned rows of an employee come together, so one
// read per employee serves all its exams.
const QString kExamesValidosFuncionario = QStringLiteral(
    "SELECT CodExame,DtaExame,TipoExVovezedezir,DeveLaudo FROM EXAMEASO WHERE CodFunc = ? AND "
    "coalesce(ResultExame,'') <> 'N'");

struct ValidosConvocacao {
    std::optional<ExameValido> ultimo;
    int quantos = 0;
};

// The last valid exam of each code (an exam without a date is older than any dated one) and how many there are.
class ExamesDoFuncionario {
public:
    void le(db::Database& banco, int codFunc) {
        porExame_.clear();
        for (const QVariantList& l : banco.select(kExamesValidosFuncionario, {codFunc}).rows) {
            ValidosConvocacao& v = porExame_[l.value(0).toInt()];
            ++v.quantos;
            const ExameValido e{dataConvocacao(l.value(1)), l.value(2).toString(), l.value(3).toString()};
            if (!v.ultimo || (e.DtaExame.isValid() && (!v.ultimo->DtaExame.isValid() || e.DtaExame > v.ultimo->DtaExame)))
                v.ultimo = e;
        }
    }
    ValidosConvocacao de(int codExame) const { return porExame_.value(codExame); }

private:
    QHash<int, ValidosConvocacao> porExame_;
};

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// One transaction over the whole fill: a failure leaves the table as it was made, empty.
template <class Trabalho>
auto numaTransacao(db::Database& banco, Trabalho trabalho) {
    const db::TxId tx = banco.beginTransaction(QStringLiteral("FrmConvoca"));
    try {
        auto r = trabalho(tx);
        banco.commit(tx);
        return r;
    } catch (...) {
        banco.rollback(tx);
        throw;
    }
}

// Rows written a few hundred to a statement: one engine write per batch instead of one per row.
class LoteConvocacao {
public:
    LoteConvocacao(db::Database& banco, db::TxId tx, QString inicio, QString valores)
        : banco_(banco), tx_(tx), inicio_(std::move(inicio)), valores_(std::move(valores)) {}
    void acrescenta(const QVariantList& linha) {
        params_ << linha;
        if (++linhas_ == kLinhasPorLote)
            grava();
    }
    void grava() {
        if (linhas_ == 0)
            return;
        QString sql = inicio_;
        for (int i = 0; i < linhas_; ++i)
            sql += (i ? QStringLiteral(",") : QString()) + valores_;
        banco_.exec(sql, params_, tx_);
        params_.clear();
        linhas_ = 0;
    }

private:
    static constexpr int kLinhasPorLote = 200;
    db::Database& banco_;
    db::TxId tx_;
    QString inicio_, valores_;
    QVariantList params_;
    int linhas_ = 0;
};

const QString kFiltroFuncionariosRelAnual =
    QStringLiteral(" FROM Funciona WHERE CodCli = ? AND Vinculo = '0' AND DtaAdm <= ? AND (DtaDem IS NULL OR "
                   "DtaDem >= ?)");

}  // namespace

QString IdentificadorTabela(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

ContadoresConvocacao CriaTabelaConvocacao(db::Database& banco, const QString& tabela, int codCli, const QDate& fim,
                                          const ProgressoConvocacao& progresso) {
    const QString t = IdentificadorTabela(tabela);
    const bool comPostos =
        banco.select(QStringLiteral("SELECT count(*) FROM PostoTra WHERE CodCli = ? AND Status = '0'"), {codCli})
            .rows.value(0)
            .value(0)
            .toInt() > 0;
    const int funcionarios =
        banco.select(QStringLiteral("SELECT count(*) FROM FUNCIONA WHERE CodCli = ? AND Status = '0'"), {codCli})
            .rows.value(0)
            .value(0)
            .toInt();
    // Head office: the planning of the employee's own sector and function.
    QString sql = QStringLiteral("SELECT p.CodCli,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") + kPeriodicidadeConvocacao +
                  QStringLiteral(",f.CodFunc,f.DtaNasc,f.DtaAdm FROM PEREXAMP p INNER JOIN FUNCIONA f ON f.CodCli = "
                                 "p.CodCli AND f.CodSetor = p.CodSetor AND f.CodFuncao = p.CodFuncao WHERE p.CodCli = ? "
                                 "AND p.CodPosto = 0 AND p.Periodico = 'S' AND f.Status = '0'");
    QVariantList params{codCli};
    // Open sub-locations of the employee's current occupation; a dismissed employee is never convoked.
    if (comPostos) {
        sql += QStringLiteral(" UNION ALL SELECT p.CodCli,p.CodPosto,p.CodSetor,p.CodFuncao,p.CodExame,") +
               kPeriodicidadeConvocacao +
               QStringLiteral(",f.CodFunc,f.DtaNasc,f.DtaAdm FROM FUNCIONA f INNER JOIN FuncPos s ON s.CodCli = "
                              "f.CodCli AND s.CodFunc = f.CodFunc AND s.CodSetor = f.CodSetor AND s.CodFuncao = "
                              "f.CodFuncao AND s.DtaInicio = f.DtaInicio INNER JOIN PEREXAMP p ON p.CodCli = s.CodCli "
                              "AND p.CodPosto = s.CodPostoSub AND p.CodSetor = s.CodSetorSub AND p.CodFuncao = "
                              "s.CodFuncaoSub WHERE f.CodCli = ? AND s.DtaFinal IS NULL AND p.Periodico = 'S' AND "
                              "f.Status = '0'");
        params << codCli;
    }
    // Within an employee the head office comes first, then the workplaces by code, whatever order the engine
    // gives the union in.
    sql = QStringLiteral("SELECT * FROM (") + sql +
          QStringLiteral(") planejados ORDER BY CodFunc, CodPosto, CodSetor, CodFuncao, CodExame");
    return numaTransacao(banco, [&](db::TxId tx) {
        ContadoresConvocacao n;
        LoteConvocacao insere(banco, tx,
                              QStringLiteral("INSERT INTO ") + t +
                                  QStringLiteral(" (CodFunc,CodExame,CodCli,CodPosto,CodSetor,CodFuncao,DtaUltExame,"
                                                 "DtaConvoca,Validade,DeveLaudo,Tipo) VALUES "),
                              QStringLiteral("(?,?,?,?,?,?,?,?,?,?,'1')"));
        const std::unique_ptr<db::RowReader> r = banco.read(sql, params);
        std::optional<ColunasConvocacao> c;
        int funcAtual = 0;
        qint64 feitos = 0;
        std::optional<int> idade;
        QSet<int> examesDoFuncionario;
        ExamesDoFuncionario validos;
        while (r->next()) {
            if (!c)
                c.emplace(*r);
            ++n.Lidos;
            const int codFunc = c->inteiro("CodFunc");
            if (codFunc != funcAtual || feitos == 0) {
                funcAtual = codFunc;
                idade = IdadeEm(c->data("DtaNasc"), fim);
                examesDoFuncionario.clear();
                validos.le(banco, codFunc);
                ++feitos;
                if (progresso)
                    progresso(feitos, funcionarios);
            }
            const int codExame = c->inteiro("CodExame");
            // One row per employee and exam: the first planning row read is kept.
            if (examesDoFuncionario.contains(codExame))
                continue;
            const ValidosConvocacao v = validos.de(codExame);
            const ItemConvocacao item = AvaliaConvocacao(periodicidadeLida(*c), v.ultimo, c->data("DtaAdm"), idade, fim);
            if (!item.Vence)
                continue;
            examesDoFuncionario.insert(codExame);
            insere.acrescenta({codFunc, codExame, c->inteiro("CodCli"), c->inteiro("CodPosto"), (*c)("CodSetor"),
                        (*c)("CodFuncao"), dataOuNulo(item.PrimeiroExame ? QDate() : item.DtaUltExame),
                        dataOuNulo(item.DtaConvoca), int(item.Validade),
                        v.ultimo ? QVariant(v.ultimo->DeveLaudo) : QVariant(QMetaType(QMetaType::QString))});
            ++(codExame == 0 ? n.Clinicos : n.Complementares);
        }
        insere.grava();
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
                                 {codCli}, tx);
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
                                "AND Vinculo = '0' AND DtaAdm <= :FIM AND (DtaDem IS NULL OR DtaDem >= :INICIO)")};
    query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    query.ParamByName(QStringLiteral("FIM")).Value = fim;
    query.ParamByName(QStringLiteral("INICIO")).Value = inicio;
}

FuncionariosRelAnual ContaSexoIdade(db::DataSet& funcionarios, const QDate& limite) {
    FuncionariosRelAnual n;
    const db::Field& nasc = funcionarios.FieldByName(QStringLiteral("DtaNasc"));
    const db::Field& sexo = funcionarios.FieldByName(QStringLiteral("Sexo"));
    for (funcionarios.First(); !funcionarios.Eof(); funcionarios.Next()) {
        const std::optional<int> idade = IdadeEm(nasc.AsDate(), limite);
        const bool menor = idade && *idade < 18;
        const QString s = sexo.AsString();
        if (s == QLatin1String("0"))
            ++(menor ? n.MasculinoMenores : n.MasculinoMaiores);
        else if (s == QLatin1String("1"))
            ++(menor ? n.FemininoMenores : n.FemininoMaiores);
    }
    return n;
}

int CriaTabelaRelAnual(db::Database& banco, const QString& tabela, int codCli, const QDate& inicio, const QDate& fim,
                       const ProgressoConvocacao& progresso) {
    const QString t = IdentificadorTabela(tabela);
    const QDate limite = LimiteRelAnual(fim);
    const int funcionarios = banco
                                 .select(QStringLiteral("SELECT count(*) FROM Funciona WHERE CodCli = ? AND DtaAdm <= ? "
                                                        "AND Status = '0' AND Vinculo = '0'"),
                                         {codCli, fim})
                                 .rows.value(0)
                                 .value(0)
                                 .toInt();
    return numaTransacao(banco, [&](db::TxId tx) {
        // The exams performed in the period, as they are; the sequence keeps repeated rows apart.
        int seq = banco.exec(
            QStringLiteral("INSERT INTO ") + t +
                QStringLiteral(" (CodSetor,TipoExVovezedezir,CodExame,ResultExame,Origem,CodSeq) SELECT "
                               "ExameCli.CodSetor,ExameAso.TipoExVovezedezir,ExameAso.CodExame,ExameAso.ResultExame,'0',"
                               "row_number() OVER (ORDER BY ExameAso.CodFunc,ExameAso.CodAtend,ExameAso.CodExame) FROM "
                               "ExameAso INNER JOIN ExameCli ON ExameAso.CodAtend = ExameCli.CodAtend WHERE "
                               "ExameAso.CodCli = ? AND coalesce(ExameAso.ResultExame,'') <> 'N' AND ExameAso.RelAnual = "
                               "'0' AND ExameAso.DtaExame >= ? AND ExameAso.DtaExame <= ?"),
            {codCli, inicio, fim}, tx);
        // The head office's planning of each active employee's sector and function: a workplace planning the same
        // sector and function would count the exam twice.
        const std::unique_ptr<db::RowReader> r = banco.read(
            QStringLiteral("SELECT f.CodCli,f.CodFunc,f.DtaNasc,f.DtaAdm,f.CodSetor,p.CodExame,") + kPeriodicidadeConvocacao +
                QStringLiteral(" FROM Funciona f INNER JOIN PerExamP p ON f.CodCli = p.CodCli AND p.CodPosto = 0 AND "
                               "f.CodSetor = p.CodSetor AND f.CodFuncao = p.CodFuncao WHERE f.CodCli = ? AND f.DtaAdm <= ? "
                               "AND f.Status = '0' AND f.Vinculo = '0' AND p.Periodico = 'S' ORDER BY f.CodFunc,p.CodExame"),
            {codCli, fim});
        LoteConvocacao planejado(banco, tx,
                                 QStringLiteral("INSERT INTO ") + t +
                                     QStringLiteral(" (CodSetor,TipoExVovezedezir,CodExame,ResultExame,Origem,CodSeq) VALUES "),
                                 QStringLiteral("(?,'4',?,'P','1',?)"));
        std::optional<ColunasConvocacao> c;
        int funcAtual = 0, planejados = 0;
        qint64 feitos = 0;
        std::optional<int> idade;
        ExamesDoFuncionario validos;
        while (r->next()) {
            if (!c)
                c.emplace(*r);
            const int codFunc = c->inteiro("CodFunc");
            if (codFunc != funcAtual || feitos == 0) {
                funcAtual = codFunc;
                idade = IdadeEm(c->data("DtaNasc"), limite);
                validos.le(banco, codFunc);
                ++feitos;
                if (progresso)
                    progresso(feitos, funcionarios);
            }
            const int codExame = c->inteiro("CodExame");
            const ValidosConvocacao v = validos.de(codExame);
            const int linhas = PlanejadosRelAnual(periodicidadeLida(*c), v.ultimo, v.quantos, c->data("DtaAdm"), idade, limite);
            for (int i = 0; i < linhas; ++i)
                planejado.acrescenta({(*c)("CodSetor"), codExame, ++seq});
            planejados += linhas;
        }
        planejado.grava();
        if (progresso)
            progresso(funcionarios, funcionarios);
        return planejados;
    });
}

}  // namespace care
