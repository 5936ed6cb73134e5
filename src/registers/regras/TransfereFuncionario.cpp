#include "registers/regras/TransfereFuncionario.h"

#include <optional>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "common/Utf8.h"
#include "platform/os/SwallowedError.h"

namespace registers {

namespace {

using common::u;
// A date as the engine takes it; no date is null (never an empty text, which a date column refuses).
QVariant iso(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }
QDate data(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }

// The employee's records, in the order they move; the children of a dropped record go by their own codes.
struct Registro {
    const char* tabela;
    const char* codigo;                  // the code its children are keyed by
    std::initializer_list<const char*> filhos;
};
const Registro kRegistros[] = {
    {"FClinica", "CodFClinica", {"Antecede", "Anamnese", "FCLIObs", "AnamnOto", "OtorrObs"}},
    {"ExameCli", "CodAtend", {"ExClinAd", "OBSEXAMC", "RECEITUA", "EXAMECID"}},
    {"RISCOASO", nullptr, {}},
    {"EXAMEASO", nullptr, {}},
    {"FuncSTFC", nullptr, {}},
    {"HRASTFC", nullptr, {}},
    {"HFUNSTFC", nullptr, {}},
    {"HEPIAG", nullptr, {}},
    {"FuncPos", nullptr, {}},
    // What each leaving wrote goes where the rows it names go.
    {"FuncDeslig", nullptr, {}},
    {"FuncAudi", nullptr, {}},
    {"AudioObs", nullptr, {}},
    {"Absentei", "CodAbsenteismo", {"AbsentAd", "AbsenCID"}},
    {"Cat", "CodCATInt", {"CATAD", "CATAtMed"}},
};

class Transferencia {
public:
    Transferencia(common::Sessao& s, int origem, int destino, int usuario)
        : banco_(s.Banco()), conexao_(s.DBConecDBVesk), origem_(origem), destino_(destino), usuario_(usuario),
          hoje_(s.Relogio().today()) {}

    // Moves one employee: an empty text when moved, the reason when left where it is, nothing when it is no
    // longer at the origin (moved by an earlier run over the same selection).
    std::optional<QString> move(const FuncionarioATransferir& f) {
        nome_.clear();  // a failure before his name is read names no one, never the one before him
        const db::ResultSet nome = banco_.select(
            QStringLiteral("SELECT Nome FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"), {origem_, f.codFunc});
        if (nome.rows.isEmpty())
            return std::nullopt;
        nome_ = nome.rows.first().value(0).toString();
        // The employee held in the run's transaction before what it decides on is read: a change another
        // workstation has pending (his form in edit) stops the run here, naming him; one it saved is read as it is
        // now and stays so until the run commits.
        if (exec(QStringLiteral("UPDATE FUNCIONA SET CodCli = CodCli WHERE CodCli = ? AND CodFunc = ?"),
                 {origem_, f.codFunc}) == 0)
            return std::nullopt;
        const db::ResultSet linha = banco_.select(
            QStringLiteral("SELECT Nome, CodSetor, CodFuncao, DtaInicio, DtaAdm FROM FUNCIONA WHERE CodCli = ? AND "
                           "CodFunc = ?"),
            {origem_, f.codFunc});
        if (linha.rows.isEmpty())
            return std::nullopt;
        const QVariantList& fun = linha.rows.first();
        const QVariant setor = fun.value(1), funcao = fun.value(2);
        const QDate inicioOcupacao = data(fun.value(3));
        if (!banco_.select(QStringLiteral("SELECT 1 FROM FuncPos WHERE CodCli = ? AND CodFunc = ? AND CodPosto = 0 AND "
                                          "CodSetor = ? AND CodFuncao = ? AND DtaInicio = ? AND DtaFinal IS NULL"),
                           {origem_, f.codFunc, setor, funcao, iso(inicioOcupacao)})
                 .rows.isEmpty())
            return u("Existe Sublocações em Aberto no funcionário \"") + nome_ +
                   u("\", não será possível efetuar a Transferência do mesmo.");
        QDate s = inicioOcupacao;
        if (!s.isValid())
            s = data(fun.value(4));
        if (!s.isValid())
            s = hoje_;
        // The stay at the company left: from the day after the last transfer, never after today.
        const db::ResultSet ultima = banco_.select(
            QStringLiteral("SELECT DtaTransf FROM hftransf WHERE CodFunc = ? ORDER BY DtaInicio DESC LIMIT 1"),
            {f.codFunc});
        QDate inicioEstada = ultima.rows.isEmpty() ? s : data(ultima.rows.first().value(0)).addDays(1);
        if (!inicioEstada.isValid() || inicioEstada > hoje_)
            inicioEstada = hoje_;
        if (!banco_.select(QStringLiteral("SELECT 1 FROM hftransf WHERE CodFunc = ? AND DtaInicio = ?"),
                           {f.codFunc, iso(inicioEstada)})
                 .rows.isEmpty())
            return u("O funcionário \"") + nome_ +
                   u("\" já foi transferido hoje, não será possível efetuar a Transferência do mesmo.");
        exec(QStringLiteral("INSERT INTO hftransf (CodFunc, DtaInicio, DtaTransf, CodCli, CodUsuario) VALUES (?, ?, ?, "
                            "?, ?)"),
             {f.codFunc, iso(inicioEstada), iso(hoje_), origem_, usuario_});
        const bool escolheu = !f.setorDestino.isNull() && !f.funcaoDestino.isNull();
        if (!f.comProntuario) {
            excluiProntuario(f.codFunc);
            if (escolheu) {
                exec(QStringLiteral("UPDATE FUNCIONA SET CodCli = ?, CodSetor = ?, CodFuncao = ?, DtaInicio = ? WHERE "
                                    "CodCli = ? AND CodFunc = ?"),
                     {destino_, f.setorDestino, f.funcaoDestino, iso(s), origem_, f.codFunc});
                const bool avulso = banco_.select(QStringLiteral("SELECT Status FROM CLIENTES WHERE CodCli = ?"),
                                                  {destino_})
                                        .rows.value(0)
                                        .value(0)
                                        .toString() == QLatin1String("2");
                exec(QStringLiteral("INSERT INTO FuncSTFC (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, "
                                    "TipoRegReveza, CargoChefia, PreenchCBO, DtaCad) VALUES (?, ?, 0, ?, ?, ?, '0', '0', "
                                    "?, ?)"),
                     {destino_, f.codFunc, f.setorDestino, f.funcaoDestino, iso(s),
                      avulso ? QStringLiteral("0") : QStringLiteral("1"), iso(hoje_)});
            } else {
                exec(QStringLiteral("UPDATE FUNCIONA SET CodCli = ?, CodSetor = NULL, CodFuncao = NULL, DtaInicio = "
                                    "NULL WHERE CodCli = ? AND CodFunc = ?"),
                     {destino_, origem_, f.codFunc});
            }
        } else {
            bool reapontada = false;
            if (f.setorDestino.isNull() && f.funcaoDestino.isNull()) {
                incluiSetorFuncaoDestino(setor, funcao);
            } else if (escolheu && !setor.isNull()) {
                // The current occupation and everything keyed by it go to the chosen sector and function.
                for (const char* t : {"FuncSTFC", "HRASTFC", "HFUNSTFC", "HEPIAG", "FuncPos", "FuncDeslig"})
                    exec(QStringLiteral("UPDATE ") + QString::fromLatin1(t) +
                             QStringLiteral(" SET CodSetor = ?, CodFuncao = ? WHERE CodCli = ? AND CodFunc = ? AND "
                                            "CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ?"),
                         {f.setorDestino, f.funcaoDestino, origem_, f.codFunc, setor, funcao, iso(inicioOcupacao)});
                reapontada = true;
            }
            for (const Registro& r : kRegistros)
                exec(QStringLiteral("UPDATE ") + QString::fromLatin1(r.tabela) +
                         QStringLiteral(" SET CodCli = ? WHERE CodCli = ? AND CodFunc = ?"),
                     {destino_, origem_, f.codFunc});
            if (reapontada)
                exec(QStringLiteral("UPDATE FUNCIONA SET CodCli = ?, CodSetor = ?, CodFuncao = ? WHERE CodCli = ? AND "
                                    "CodFunc = ?"),
                     {destino_, f.setorDestino, f.funcaoDestino, origem_, f.codFunc});
            else
                exec(QStringLiteral("UPDATE FUNCIONA SET CodCli = ? WHERE CodCli = ? AND CodFunc = ?"),
                     {destino_, origem_, f.codFunc});
        }
        for (const char* t : {"FuncAd", "FuncObs", "FuncComp"})
            exec(QStringLiteral("UPDATE ") + QString::fromLatin1(t) +
                     QStringLiteral(" SET CodCli = ? WHERE CodCli = ? AND CodFunc = ?"),
                 {destino_, origem_, f.codFunc});
        return QString();
    }

    const QString& nome() const { return nome_; }

private:
    int exec(const QString& sql, const QVariantList& params) { return banco_.exec(sql, params, conexao_.transaction()); }

    void excluiProntuario(int codFunc) {
        for (const Registro& r : kRegistros) {
            const QString tabela = QString::fromLatin1(r.tabela);
            for (const char* filho : r.filhos) {
                const QString codigo = QString::fromLatin1(r.codigo);
                exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(filho) + QStringLiteral(" WHERE ") + codigo +
                         QStringLiteral(" IN (SELECT ") + codigo + QStringLiteral(" FROM ") + tabela +
                         QStringLiteral(" WHERE CodCli = ? AND CodFunc = ?)"),
                     {origem_, codFunc});
            }
            exec(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE CodCli = ? AND CodFunc = ?"),
                 {origem_, codFunc});
        }
    }

    // The destination's planning gains the employee's sector and function when it lacks them.
    void incluiSetorFuncaoDestino(const QVariant& setor, const QVariant& funcao) {
        if (setor.isNull() || funcao.isNull())
            return;
        if (banco_.select(QStringLiteral("SELECT 1 FROM SETORTRA WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ?"),
                          {destino_, setor})
                .rows.isEmpty())
            exec(QStringLiteral("INSERT INTO SETORTRA (CodCli, CodPosto, CodSetor, Ordem, PPRA, ImprPCMSO, ImprObs, "
                                "Convocacao, Status) SELECT ?, 0, ?, coalesce(max(Ordem), 0) + 1, '0', '0', '0', '0', "
                                "'0' FROM SETORTRA WHERE CodCli = ? AND CodPosto = 0"),
                 {destino_, setor, destino_});
        if (!banco_.select(QStringLiteral("SELECT 1 FROM FUNCAOST WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND "
                                          "CodFuncao = ?"),
                           {destino_, setor, funcao})
                 .rows.isEmpty())
            return;
        const db::ResultSet planejada = banco_.select(
            QStringLiteral("SELECT CodCBO FROM FUNCAOST WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND "
                           "CodFuncao = ?"),
            {origem_, setor, funcao});
        exec(QStringLiteral("INSERT INTO FUNCAOST (CodCli, CodPosto, CodSetor, CodFuncao, CodCBO, Status, PPRA, "
                            "AtividadePPRA, TempoExposicao, ImprPCMSO, Convocacao) VALUES (?, 0, ?, ?, ?, '0', '0', "
                            "'1', '0800', '0', '0')"),
             {destino_, setor, funcao, planejada.rows.isEmpty() ? QVariant() : planejada.rows.first().value(0)});
        const db::ResultSet atividade = banco_.select(
            QStringLiteral("SELECT AtividadeCBO FROM STFCObs WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND "
                           "CodFuncao = ?"),
            {origem_, setor, funcao});
        const QString texto = atividade.rows.isEmpty() ? QString() : atividade.rows.first().value(0).toString();
        if (!texto.trimmed().isEmpty() &&
            banco_.select(QStringLiteral("SELECT 1 FROM STFCObs WHERE CodCli = ? AND CodPosto = 0 AND CodSetor = ? AND "
                                         "CodFuncao = ?"),
                          {destino_, setor, funcao})
                .rows.isEmpty())
            exec(QStringLiteral("INSERT INTO STFCObs (CodCli, CodPosto, CodSetor, CodFuncao, AtividadeCBO) VALUES (?, "
                                "0, ?, ?, ?)"),
                 {destino_, setor, funcao, texto});
    }

    db::Database& banco_;
    db::Connection& conexao_;
    int origem_, destino_, usuario_;
    QDate hoje_;
    QString nome_;
};

}  // namespace

ResultadoTransferencia TransfereFuncionarios(common::Sessao& sessao, int origem, int destino,
                                             const QList<FuncionarioATransferir>& funcionarios, int codUsuario) {
    ResultadoTransferencia r;
    db::Connection& conexao = sessao.DBConecDBVesk;
    Transferencia t(sessao, origem, destino, codUsuario);
    // One transaction for the run, one mark per employee: a failure undoes that employee alone and the ones
    // before are committed; the run pays one commit, not one per employee.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    QStringList movidos;  // moved in the run's transaction: transferred once its commit goes through
    // A refused commit undoes the whole run: none of them is transferred, and the user hears it once, by name.
    const auto termina = [&](const QString& parouEm) {
        if (!propria || !conexao.InTransaction())
            return;
        try {
            sessao.ConfirmaTransacao(conexao);
        } catch (const db::EngineError& e) {
            QStringList naoTransferidos = movidos;
            if (!parouEm.isEmpty())
                naoTransferidos << parouEm;
            throw ErroTransferencia(common::AlteracoesDescartadas(e).message(), QString(), 0, naoTransferidos);
        }
    };
    // Any failure undoes the employee being moved and ends the run with its message. An undo the engine refuses
    // is owed by the connection and made before the commit, which a refusal then refuses too.
    const auto falha = [&](db::Connection::Mark marca, const QString& mensagem) {
        try {
            conexao.RollbackToMark(marca);
        } catch (const db::EngineError&) {
            os::logSwallowed("undoing an employee's transfer to its mark");
        }
        termina(t.nome());
        return ErroTransferencia(mensagem, t.nome(), int(movidos.size()));
    };
    for (const FuncionarioATransferir& f : funcionarios) {
        const db::Connection::Mark marca = conexao.SetMark();
        try {
            const std::optional<QString> aviso = t.move(f);
            if (!aviso)
                continue;
            if (!aviso->isEmpty()) {
                r.avisos << *aviso;
                continue;
            }
            movidos << t.nome();
        } catch (const db::EngineError& e) {
            throw falha(marca, e.message());
        } catch (const std::exception& e) {
            throw falha(marca, QString::fromUtf8(e.what()));
        }
    }
    termina(QString());
    r.transferidos = int(movidos.size());
    return r;
}

}  // namespace registers
