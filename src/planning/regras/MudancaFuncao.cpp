#include "planning/regras/MudancaFuncao.h"

#include <QVariantMap>

#include <utility>

#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"

namespace planning {

using common::u;

namespace {

// The open stays in the current workplace function (FUNCPOS aliased `s`).
const QString MudancaAbertas = QStringLiteral("s.CodCli = :CLI AND s.CodPostoSub = :POSTO AND s.CodSetorSub = :SETOR AND "
                                              "s.CodFuncaoSub = :FUNCAO AND s.DtaFinal IS NULL");

}  // namespace

MudancaFuncao::MudancaFuncao(common::Sessao& sessao, int codCli, LocalFuncao atual, LocalFuncao destino, TentaMudanca tenta)
    : sessao_(sessao), codCli_(codCli), atual_(atual), destino_(destino), tenta_(std::move(tenta)) {}

QVariantMap MudancaFuncao::chave() const {
    return {{QStringLiteral("CLI"), codCli_},
            {QStringLiteral("POSTO"), atual_.CodPosto},
            {QStringLiteral("SETOR"), atual_.CodSetor},
            {QStringLiteral("FUNCAO"), atual_.CodFuncao},
            {QStringLiteral("DPOSTO"), destino_.CodPosto},
            {QStringLiteral("DSETOR"), destino_.CodSetor},
            {QStringLiteral("DFUNCAO"), destino_.CodFuncao}};
}

int MudancaFuncao::executa(const QString& sql, const QVariantMap& params) {
    db::Query q(&sessao_.DBConecDBVesk2);
    q.SQL << sql;
    for (db::Param& p : q.Params())
        p = params.value(p.Name());
    q.ExecSQL();
    return q.RowsAffected();
}

// A step that a held row stops is asked about and tried again from where it began; given up, or stopped by
// anything else (a re-keyed row meeting one already there), it ends the move. `mensagem` is read when a row
// stops the step: a step of several statements names the one that met it.
void MudancaFuncao::passo(const QString& mensagem, const std::function<void()>& escrita) {
    for (;;) {
        common::PassoDesfazivel p(sessao_.DBConecDBVesk2);
        try {
            p.AntesDeGravar();
            escrita();
            p.Conclui();
            return;
        } catch (const db::EngineError& e) {
            p.Desfaz();
            if (e.kind() != db::EngineError::Kind::RecordLocked && e.kind() != db::EngineError::Kind::Busy)
                throw;
            if (!tenta_(mensagem))
                throw ui::Abort();
        } catch (...) {
            p.Desfaz();
            throw;
        }
    }
}

QList<QVariantList> MudancaFuncao::consulta(const QString& sql) const {
    db::Query q(&sessao_.DBConecDBVesk2);
    q.SQL << sql;
    const QVariantMap p = chave();
    for (db::Param& x : q.Params())
        x = p.value(x.Name());
    q.Open();
    QList<QVariantList> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList l;
        for (const db::Field* f : q.Fields())
            l << f->Value();
        linhas << l;
    }
    q.Close();
    return linhas;
}

int MudancaFuncao::QuantidadeSublocados() const {
    return consulta(QStringLiteral("SELECT count(*) FROM FUNCPOS s WHERE ") + MudancaAbertas).value(0).value(0).toInt();
}

int MudancaFuncao::QuantidadeAtivos() const {
    return consulta(QStringLiteral("SELECT count(*) FROM FUNCIONA WHERE CodCli = :CLI AND CodSetor = :SETOR AND CodFuncao = :FUNCAO AND "
                                   "Status = '0'"))
        .value(0)
        .value(0)
        .toInt();
}

void MudancaFuncao::FinalizaSublocacoes(const QDate& fim) {
    QVariantMap p = chave();
    p.insert(QStringLiteral("FIM"), fim);
    p.insert(QStringLiteral("INICIO"), fim.addDays(1));
    // The new stays are read from the open ones, so they are written while those are still open.
    passo(u("A T E N Ç Ã O. O sistema não conseguiu finalizar a permanência de todos os funcionários, provavelmente existe outro "
            "usuário alterando algum registro. Aguarde um momento e tente novamente."),
          [&] {
              executa(QStringLiteral("INSERT INTO FUNCPOS (CodCli,CodFunc,CodPosto,CodSetor,CodFuncao,DtaInicio,CodPostoSub,CodSetorSub,"
                                     "CodFuncaoSub,DtaInicioSub,GFIP,OcupASO,ASO,PPP) SELECT s.CodCli,s.CodFunc,s.CodPosto,s.CodSetor,"
                                     "s.CodFuncao,s.DtaInicio,:DPOSTO,:DSETOR,:DFUNCAO,:INICIO,NULLIF(s.GFIP,''),s.OcupASO,s.ASO,s.PPP "
                                     "FROM FUNCPOS s WHERE ") +
                          MudancaAbertas +
                          QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM FUNCPOS d WHERE d.CodCli = s.CodCli AND d.CodFunc = s.CodFunc "
                                         "AND d.CodPosto = s.CodPosto AND d.CodSetor = s.CodSetor AND d.CodFuncao = s.CodFuncao AND "
                                         "d.DtaInicio = s.DtaInicio AND d.CodPostoSub = :DPOSTO AND d.CodSetorSub = :DSETOR AND "
                                         "d.CodFuncaoSub = :DFUNCAO AND d.DtaInicioSub = :INICIO)"),
                      p);
              executa(QStringLiteral("UPDATE FUNCPOS SET DtaFinal = :FIM WHERE CodCli = :CLI AND CodPostoSub = :POSTO AND CodSetorSub = "
                                     ":SETOR AND CodFuncaoSub = :FUNCAO AND DtaFinal IS NULL"),
                      p);
          });
}

void MudancaFuncao::MoveSublocacoes() {
    const QVariantMap p = chave();
    // A stay's history rows carry its workplace key and start; so do a leaving's record of the rows it wrote there
    // and of an agent removed since ("H", "E", "R"), so that its undo still finds them.
    const auto historico = [&](const char* tabela, const QString& registro = {}) {
        const QString t = QString::fromLatin1(tabela);
        executa(QStringLiteral("UPDATE %1 SET CodPosto = :DPOSTO, CodSetor = :DSETOR, CodFuncao = :DFUNCAO WHERE CodCli = :CLI AND "
                               "CodPosto = :POSTO AND CodSetor = :SETOR AND CodFuncao = :FUNCAO AND EXISTS (SELECT 1 FROM FUNCPOS s "
                               "WHERE %2 AND s.CodFunc = %1.CodFunc AND s.DtaInicioSub = %1.DtaInicio)%3")
                    .arg(t, MudancaAbertas, registro),
                p);
    };
    // One step, the held row's message naming the table it met: a stay ended on another workstation while the
    // question was open keeps its history where it was.
    QString mensagem;
    passo(mensagem, [&] {
        mensagem = u("A T E N Ç Ã O. O sistema não conseguiu alterar o Histórico dos EPIs (HEPIAG), provavelmente existe outro "
                     "usuário alterando algum registro. Aguarde um momento e tente novamente.");
        historico("HEPIAG");
        mensagem = u("A T E N Ç Ã O. O sistema não conseguiu alterar o Histórico de Exposições (HFUNSTFC), provavelmente existe "
                     "outro usuário alterando algum registro. Aguarde um momento e tente novamente.");
        historico("HFUNSTFC");
        historico("FuncDeslig", QStringLiteral(" AND Tipo IN ('H', 'E', 'R')"));
        mensagem = u("A T E N Ç Ã O. O sistema não conseguiu alterar todos os funcionários (FUNCPOS), provavelmente existe outro "
                     "usuário alterando algum registro. Aguarde um momento e tente novamente.");
        // A leaving's record names a stay by its key (one it ended, a release's it opened or found open): it goes where
        // the stay goes, so that the undo still finds it.
        executa(QStringLiteral("UPDATE FuncDeslig SET CodPostoSub = :DPOSTO, CodSetorSub = :DSETOR, CodFuncaoSub = :DFUNCAO "
                               "WHERE CodCli = :CLI AND Tipo IN ('S', 'A', 'M') AND CodPostoSub = :POSTO AND CodSetorSub = :SETOR AND "
                               "CodFuncaoSub = :FUNCAO AND EXISTS (SELECT 1 FROM FUNCPOS s WHERE %1 AND s.CodFunc = "
                               "FuncDeslig.CodFunc AND s.CodPosto = FuncDeslig.CodPosto AND s.CodSetor = FuncDeslig.CodSetor AND "
                               "s.CodFuncao = FuncDeslig.CodFuncao AND s.DtaInicio = FuncDeslig.DtaInicio AND s.DtaInicioSub = "
                               "FuncDeslig.DtaInicioSub)")
                    .arg(MudancaAbertas),
                p);
        executa(QStringLiteral("UPDATE FUNCPOS SET CodPostoSub = :DPOSTO, CodSetorSub = :DSETOR, CodFuncaoSub = :DFUNCAO WHERE "
                               "CodCli = :CLI AND CodPostoSub = :POSTO AND CodSetorSub = :SETOR AND CodFuncaoSub = :FUNCAO AND "
                               "DtaFinal IS NULL"),
                p);
    });
}

void MudancaFuncao::MoveFuncionariosMatriz() {
    const QList<QVariantList> ativos = consulta(
        QStringLiteral("SELECT CodFunc, Nome, DtaInicio FROM FUNCIONA WHERE CodCli = :CLI AND CodSetor = :SETOR AND CodFuncao = :FUNCAO "
                       "AND Status = '0' ORDER BY CodFunc"));
    for (const QVariantList& f : ativos) {
        QVariantMap p = chave();
        p.insert(QStringLiteral("FUNC"), f.value(0));
        p.insert(QStringLiteral("INICIO"), f.value(2));
        passo(u("A T E N Ç Ã O. O sistema não conseguiu alterar o Funcionário : ") + f.value(1).toString() +
                  u(", provavelmente existe outro usuário alterando este registro. Aguarde um momento e tente novamente."),
              [&] {
                  // The employee first, held, as he is now: dismissed or in another occupation since the list was
                  // read (another workstation held him until the retry), he is left as he is.
                  if (executa(QStringLiteral("UPDATE FUNCIONA SET CodSetor = :DSETOR, CodFuncao = :DFUNCAO WHERE CodCli = :CLI AND "
                                             "CodFunc = :FUNC AND CodSetor = :SETOR AND CodFuncao = :FUNCAO AND Status = '0'"),
                              p) == 0)
                      return;
                  // Then the occupation's details (with what his leavings recorded of them) and the occupation.
                  for (const char* t : {"HEPIAG", "HFUNSTFC", "FuncPos", "HRASTFC", "FuncDeslig", "FUNCSTFC"})
                      executa(QStringLiteral("UPDATE %1 SET CodSetor = :DSETOR, CodFuncao = :DFUNCAO WHERE CodCli = :CLI AND CodFunc = "
                                             ":FUNC AND CodPosto = 0 AND CodSetor = :SETOR AND CodFuncao = :FUNCAO AND DtaInicio = :INICIO")
                                  .arg(QString::fromLatin1(t)),
                              p);
              });
    }
}

}  // namespace planning
