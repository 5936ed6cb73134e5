#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace db {
class Connection;
class DataSet;
class Database;
class Table;
}  // namespace db

namespace common {
class PassoDesfazivel;
class Sessao;
}  // namespace common

// An employee's occupation records as the ASO release, the leaving date and the register's dismissal write them:
// his current occupation (the head-office row his register points at), its sub-locations' stays, and the PPP
// exposure history of the periods that end. Every write goes into the employee's transaction; a value of a row
// is set through the caller's step, so that the caller undoes the whole of it when anything fails.
namespace care {

class RegistroDesligamento;
enum class ViaDesligamento;

// Dates travel to the statements as stored text.
QVariant DiaOcupacao(const QDate& d);
// A date as a statement returns it (a date, a date and time, or its text).
QDate DataLidaOcupacao(const QVariant& v);
QDate DataCampoOcupacao(const db::DataSet& ds, const char* campo);
QString TextoCampoOcupacao(const db::DataSet& ds, const char* campo);
// dd/MM/yyyy, as the messages show a date.
QString DiaMesAno(const QDate& d);

// The occupation's key, and the stay's (the occupation's key, then the stay's workplace, sector, function, start).
extern const QString CondicaoOcupacao;
extern const QString CondicaoSublocacao;

// An occupation at the head office (its key) or a sub-location's stay (the key of its history).
struct PeriodoFuncionario {
    int posto = 0;
    int setor = 0;
    int funcao = 0;
    QDate inicio;
    QDate fim;
    QString ppp;       // a sub-location's PPP flag
    QString preenche;  // an occupation's PreenchCBO
};

class OcupacaoFuncionario {
public:
    OcupacaoFuncionario(common::Sessao& sessao, db::Table& funcionario, common::PassoDesfazivel& passo, int codCli,
                        int codFunc);
    ~OcupacaoFuncionario();

    // The employee's current occupation row (by the start his row holds now).
    std::optional<PeriodoFuncionario> ocupacaoAtual();
    // The occupation's stays meeting `filtro` (its parameters after the occupation's key), by workplace and start.
    QList<PeriodoFuncionario> sublocacoes(const PeriodoFuncionario& o, const QString& filtro, const QVariantList& params);
    // The workplace's PPP and ASO flags and its name, in that order.
    QVariantList linhaPosto(int posto);
    // The exposure of the period up to `fim` to every agent planned for it whose risk enters the PPP.
    void salvaHistorico(const PeriodoFuncionario& p, const QDate& fim);
    // The current occupation ends on `d`, with the planning's CBO and activities when it takes them from there.
    void atualizaAtividadesCBO(const QDate& d);
    // Every open stay of the current occupation ends on `d`, with its exposure history where the PPP is kept.
    void finalizaSublocacoesPPP(const QDate& d);
    // The stay `s` of the occupation `o` ends on `fim`.
    void encerraSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim);
    // The leaving: the current occupation's exposure up to `d`, its end on `d` and its open stays' end.
    void encerraOcupacao(const QDate& d);
    // The employee dismissed: his occupation ended on `demissao` (encerraOcupacao), `Status` "1", `DtaDem`
    // `demissao` and `DtaDeslig` `desligamento`.
    void demiteFuncionario(const QDate& demissao, const QDate& desligamento);

    // From here on, the occupation and stays this object ends and the history rows it adds are recorded as one
    // leaving that came by `via` on `data` (RegistroDesligamento), for its undo to take back exactly that. Called
    // after the checks and the question, before the first write.
    void registraDesligamento(ViaDesligamento via, const QDate& data, int codAtend = 0);

protected:
    [[noreturn]] void recusa(const QString& mensagem) const;
    void pergunta(const char* texto) const;
    QDate hoje() const;
    int usuario() const;
    void atribui(db::DataSet& ds, const char* campo, const QVariant& valor);
    int exec(const QString& sql, const QVariantList& params);
    QList<QVariantList> linhas(const QString& sql, const QVariantList& params);
    QVariantList chave(const PeriodoFuncionario& o) const {
        return {codCli_, codFunc_, o.posto, o.setor, o.funcao, DiaOcupacao(o.inicio)};
    }
    QVariantList chaveSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s) const {
        return chave(o) + QVariantList{s.posto, s.setor, s.funcao, DiaOcupacao(s.inicio)};
    }
    QVariantList chaveHistorico(const PeriodoFuncionario& s) const {
        return {codCli_, codFunc_, s.posto, s.setor, s.funcao, DiaOcupacao(s.inicio)};
    }

    common::Sessao& sessao_;
    db::Table& funcionario_;
    common::PassoDesfazivel& passo_;
    db::Database& banco_;
    db::Connection& conexao_;
    const int codCli_;
    const int codFunc_;
    std::unique_ptr<RegistroDesligamento> registro_;
};

}  // namespace care
