/*
 * Reads and ends an employee's head-office occupation and its sublocation stays, writing PPP
 * exposure history for the periods that close. ocupacaoAtual finds the occupation by the start
 * date the employee row holds. encerraOcupacao saves its history, ends it through
 * atualizaAtividadesCBO and then ends its open stays through finalizaSublocacoesPPP;
 * demiteFuncionario adds the dismissal fields on top. Statement writes go through exec into the
 * employee connection's transaction, while field values go through the caller's PassoDesfazivel.
 * Once registraDesligamento has run, each ended occupation, ended stay and saved history is also
 * reported to the RegistroDesligamento it created.
 */
#include "care/regras/OcupacaoFuncionario.h"

#include "care/regras/RegistroDesligamento.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/regras/HistoricoPPP.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"

#include <stdexcept>

namespace care {

// An invalid date binds as a null value, so an unset end writes NULL; a valid one binds as ISO
// text.
QVariant DiaOcupacao(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }

QDate DataLidaOcupacao(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text keeps only its first ten characters, so a date followed by a time still parses; text
    // that doesn't parse gives an invalid QDate, the same as a null value.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QDate DataCampoOcupacao(const db::DataSet& ds, const char* campo) {
    const db::Field& f = ds[QString::fromLatin1(campo)];
    // A null field becomes an invalid date, so callers test isValid rather than comparing with a
    // default.
    return f.IsNull() ? QDate() : f.AsDate();
}

QString TextoCampoOcupacao(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }

QString DiaMesAno(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Its six placeholders take the values of chave in the same order.
const QString CondicaoOcupacao = QStringLiteral(
    "CodCli = ? AND CodFunc = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ?");
// Ten placeholders: chave's six, then the stay's workplace, sector, function and start, as
// chaveSublocacao builds them.
const QString CondicaoSublocacao = CondicaoOcupacao + QStringLiteral(
    " AND CodPostoSub = ? AND CodSetorSub = ? AND CodFuncaoSub = ? AND DtaInicioSub = ?");

namespace {

db::Connection& conexaoDoFuncionario(db::Table& funcionario) {
    db::Connection* c = common::ConexaoDe(funcionario);
    // Construction fails with std::logic_error when the employee table has no connection, since
    // every write needs that connection's transaction.
    if (!c)
        throw std::logic_error("the employee row has no connection");
    return *c;
}

}  // namespace

// registro_ stays empty until registraDesligamento is called, so nothing is recorded before then.
OcupacaoFuncionario::OcupacaoFuncionario(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo,
                                         int codCli, int codFunc)
    : sessao_(sessao), funcionario_(funcionario), passo_(passo), banco_(sessao.Banco()),
      conexao_(conexaoDoFuncionario(funcionario)), codCli_(codCli), codFunc_(codFunc) {}

OcupacaoFuncionario::~OcupacaoFuncionario() = default;

void OcupacaoFuncionario::registraDesligamento(ViaDesligamento via, const QDate& data, int codAtend) {
    // The previous situation is read from the employee row at this call, and the transaction is
    // the one exec writes into; a second call replaces the earlier record.
    registro_ = std::make_unique<RegistroDesligamento>(banco_, conexao_.transaction(), codCli_, codFunc_, via, data,
                                                       SituacaoAntesDaEdicao(funcionario_), codAtend);
}

void OcupacaoFuncionario::recusa(const QString& mensagem) const { sessao_.Msg().MsgAbortaUsuario(mensagem); }

void OcupacaoFuncionario::pergunta(const char* texto) const {
    // A question the user declines ends the operation with ui::Abort.
    if (!sessao_.Msg().PerguntaUsuario(common::u(texto)))
        throw ui::Abort();
}

QDate OcupacaoFuncionario::hoje() const { return sessao_.Relogio().today(); }

int OcupacaoFuncionario::usuario() const { return sessao_.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger(); }

void OcupacaoFuncionario::atribui(db::DataSet& ds, const char* campo, const QVariant& valor) {
    // Putting the data set in edit through the step first lets the caller's undo restore the
    // value.
    passo_.Edita(ds);
    passo_.Atribui(ds[QString::fromLatin1(campo)], valor);
}

int OcupacaoFuncionario::exec(const QString& sql, const QVariantList& params) {
    // Writes carry the employee connection's transaction and return the affected row count, which
    // atualizaAtividadesCBO relies on.
    return banco_.exec(sql, params, conexao_.transaction());
}

QList<QVariantList> OcupacaoFuncionario::linhas(const QString& sql, const QVariantList& params) {
    return banco_.select(sql, params).rows;
}

std::optional<PeriodoFuncionario> OcupacaoFuncionario::ocupacaoAtual() {
    // The employee row's current start date is the key; without one there is no current
    // occupation.
    const QDate inicio = DataCampoOcupacao(funcionario_, "DtaInicio");
    if (!inicio.isValid())
        return std::nullopt;
    // Only the head-office row (CodPosto 0) is read. When several rows match, the first by sector
    // and function is taken, and posto stays 0 in the result.
    const auto l = linhas(QStringLiteral("SELECT CodSetor, CodFuncao, DtaFinal, PreenchCBO FROM FuncSTFC WHERE CodCli = ? "
                                         "AND CodFunc = ? AND CodPosto = 0 AND DtaInicio = ? ORDER BY CodSetor, CodFuncao"),
                         {codCli_, codFunc_, DiaOcupacao(inicio)});
    if (l.isEmpty())
        return std::nullopt;
    PeriodoFuncionario o;
    o.setor = l.first().value(0).toInt();
    o.funcao = l.first().value(1).toInt();
    o.inicio = inicio;
    o.fim = DataLidaOcupacao(l.first().value(2));
    o.preenche = l.first().value(3).toString();
    return o;
}

QList<PeriodoFuncionario> OcupacaoFuncionario::sublocacoes(const PeriodoFuncionario& o, const QString& filtro,
                                                           const QVariantList& params) {
    QList<PeriodoFuncionario> r;
    // filtro is appended after AND, so it must be a complete condition; its placeholders follow
    // the six of the occupation key, e.g. "DtaFinal IS NULL" with no params.
    for (const QVariantList& l :
         linhas(QStringLiteral("SELECT CodPostoSub, CodSetorSub, CodFuncaoSub, DtaInicioSub, DtaFinal, PPP FROM FuncPos "
                               "WHERE ") + CondicaoOcupacao + QStringLiteral(" AND ") + filtro +
                    QStringLiteral(" ORDER BY CodPostoSub, DtaInicioSub"),
                chave(o) + params)) {
        PeriodoFuncionario s;
        s.posto = l.value(0).toInt();
        s.setor = l.value(1).toInt();
        s.funcao = l.value(2).toInt();
        s.inicio = DataLidaOcupacao(l.value(3));
        s.fim = DataLidaOcupacao(l.value(4));
        s.ppp = l.value(5).toString();
        r << s;
    }
    return r;
}

QVariantList OcupacaoFuncionario::linhaPosto(int posto) {
    const auto l = linhas(QStringLiteral("SELECT PPP, ASO, Nome FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"),
                          {codCli_, posto});
    // An unknown workplace gives three null values, so its flags read as empty text and never
    // equal "0".
    return l.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant()} : l.first();
}

void OcupacaoFuncionario::salvaHistorico(const PeriodoFuncionario& p, const QDate& fim) {
    // Without a record, the history is saved and nothing else is done.
    if (!registro_) {
        planning::SalvaHistoricoPPP(sessao_, conexao_, codCli_, codFunc_, p.posto, p.setor, p.funcao, p.inicio, fim);
        return;
    }
    // The history is read before the save and reported after it, so the record knows exactly which
    // rows this save added.
    const HistoricoLido antes = registro_->historico(p);
    planning::SalvaHistoricoPPP(sessao_, conexao_, codCli_, codFunc_, p.posto, p.setor, p.funcao, p.inicio, fim);
    registro_->historicoGravado(p, antes);
}

void OcupacaoFuncionario::atualizaAtividadesCBO(const QDate& d) {
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!o)
        return;
    // The ended occupation keeps the planning's CBO and description as they are today, each when planned: a function
    // described without a CBO still has its activities in the PPP.
    if (o->preenche == QLatin1String("1")) {
        // The planning rows are keyed by company, workplace, sector and function; for the current
        // occupation the workplace is 0.
        const QVariantList planejamento{codCli_, o->posto, o->setor, o->funcao};
        const QString onde = QStringLiteral(" WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?");
        const auto cbo = linhas(QStringLiteral("SELECT CodCBO FROM FUNCAOST") + onde, planejamento);
        const QString codCBO = cbo.isEmpty() ? QString() : cbo.first().value(0).toString().trimmed();
        // A blank CBO in the planning leaves the occupation's stored CBO as it was.
        if (!codCBO.isEmpty())
            exec(QStringLiteral("UPDATE FuncSTFC SET CodCBO = ? WHERE ") + CondicaoOcupacao, QVariantList{codCBO} + chave(*o));
        const auto obs = linhas(QStringLiteral("SELECT AtividadeCBO FROM STFCObs") + onde, planejamento);
        const QString atividades = obs.isEmpty() ? QString() : obs.first().value(0).toString();
        if (!atividades.trimmed().isEmpty()) {
            // When no activities row matched the occupation, one is inserted in the same
            // transaction.
            if (exec(QStringLiteral("UPDATE HRASTFC SET Atividades = ? WHERE ") + CondicaoOcupacao,
                     QVariantList{atividades} + chave(*o)) == 0)
                banco_.insertRow(QStringLiteral("HRASTFC"),
                                 {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "Atividades"},
                                 chave(*o) + QVariantList{atividades}, conexao_.transaction());
        }
    }
    // The end date is written whatever PreenchCBO holds.
    exec(QStringLiteral("UPDATE FuncSTFC SET DtaFinal = ? WHERE ") + CondicaoOcupacao,
         QVariantList{DiaOcupacao(d)} + chave(*o));
    // The end is reported only when it changes; an occupation that already ends on d records
    // nothing new.
    if (registro_ && o->fim != d)
        registro_->ocupacaoEncerrada(*o, o->fim, d);
}

void OcupacaoFuncionario::finalizaSublocacoesPPP(const QDate& d) {
    const std::optional<PeriodoFuncionario> o = ocupacaoAtual();
    if (!o)
        return;
    const auto empresa = linhas(QStringLiteral("SELECT Status, PPP FROM CLIENTES WHERE CodCli = ?"), {codCli_});
    // The company takes part in the PPP only when its row exists, its Status is not "2" and its
    // PPP flag is "0".
    const bool empresaPPP = !empresa.isEmpty() && empresa.first().value(0).toString() != QLatin1String("2") &&
                            empresa.first().value(1).toString() == QLatin1String("0");
    for (const PeriodoFuncionario& s : sublocacoes(*o, QStringLiteral("DtaFinal IS NULL"), {})) {
        // History needs the company, the workplace and the stay all at "0"; every open stay is
        // ended either way.
        if (empresaPPP && linhaPosto(s.posto).value(0).toString() == QLatin1String("0") && s.ppp == QLatin1String("0"))
            salvaHistorico(s, d);
        encerraSublocacao(*o, s, d);
    }
}

void OcupacaoFuncionario::encerraSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim) {
    exec(QStringLiteral("UPDATE FuncPos SET DtaFinal = ? WHERE ") + CondicaoSublocacao,
         QVariantList{DiaOcupacao(fim)} + chaveSublocacao(o, s));
    if (registro_)
        registro_->sublocacaoEncerrada(o, s, fim);
}

void OcupacaoFuncionario::encerraOcupacao(const QDate& d) {
    // The history is saved while the occupation still reads as it stands, before
    // atualizaAtividadesCBO writes its end. Both look it up by start date alone, so the second
    // lookup still finds it.
    if (const std::optional<PeriodoFuncionario> o = ocupacaoAtual())
        salvaHistorico(*o, d);
    atualizaAtividadesCBO(d);
    finalizaSublocacoesPPP(d);
}

void OcupacaoFuncionario::demiteFuncionario(const QDate& demissao, const QDate& desligamento) {
    // The database writes come first; the employee fields are set afterwards through the undoable
    // step.
    encerraOcupacao(demissao);
    atribui(funcionario_, "Status", QStringLiteral("1"));
    atribui(funcionario_, "DtaDem", demissao);
    atribui(funcionario_, "DtaDeslig", desligamento);
}

}  // namespace care
