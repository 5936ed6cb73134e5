#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/PassosCobranca.h"
#include "platform/db/Currency.h"

namespace common {
class Sessao;
}
namespace db {
class Connection;
class DataSet;
class Query;
class Table;
class WorkTableRows;
}  // namespace db

namespace finance {

class CalculoItensCobranca;
class ItensDocumento;
class RegistroCondicoes;
struct ContratoCobranca;
struct SituacaoCobranca;

// The options page of a billing run, parsed.
struct OpcoesCobranca {
    int CodPrestadora = 1;
    int CodEmpresa = 0;  // 0: every company of the account within the due days
    int CodCtaInt = 0;
    int StatusEmpresa = 0;  // 0 with contract, 1 without, 2 all
    int Mes = 0;
    int Ano = 0;
    int DiaIni = 1;
    int DiaFin = 31;
};

// The bank account of a run: the document's carteira and bank fee come from it.
struct ContaCobranca {
    int CodCtaInt = 0;
    QString BancoCodigo;
    QString Carteira;
    QString TipoBoleto;
    db::Currency VlrTxBanco;
};
ContaCobranca LeContaCobranca(db::Connection& conexao, int codCtaInt);
// A bank account as the billing form shows it: bank, branch and account, each digit after a "-" when it has one.
QString DescricaoContaBancaria(const QString& banco, const QString& agencia, const QString& digitoAgencia,
                               const QString& conta, const QString& digitoConta);
// The account of code `codCtaInt` so, after its code ("2 - BANCO ... - Conta: 123-4"); its code when not found.
QString DescricaoContaCobranca(db::Connection& conexao, int codCtaInt);

// How Personalização classifies a billing document, generated or added on the review page: its cost centre
// (0: none), account group and sub-account.
struct ClassificacaoCobranca {
    int CodCentroCusto = 0;
    QString CodContaGrupo;
    QString CodContaSub;
};
// From the system parameters' row as the caller read it (Sessao::ParametrosSistema).
ClassificacaoCobranca LeClassificacaoCobranca(const db::DataSet& parametros);
// Puts it on a document row in insert or edit.
void PoeClassificacaoCobranca(db::DataSet& documento, const ClassificacaoCobranca& c);

struct ResultadoCobranca {
    // The last number taken: each selected company takes one, billed or not, then each branch billed apart.
    int ultimoDocumento = 0;
    int documentos = 0;
    int jaCobradas = 0;  // companies skipped as already billed for the month
    db::Currency total;
    // What the review page says of the documents: a company never billed whose first bill starts elsewhere than on its
    // month's period, with the day it starts from; the exams before a company's first bill that no title holds.
    QStringList avisos;
};

// A billing run: selects the companies, works out each one's due date, period and cycle, skips those already
// billed for that month (open or settled), has their lines and their linked branches' lines worked out and
// writes one document per company with a total above zero into the work tables. A linked branch whose own title
// of the month was deleted (or whose head office's month was billed without it) gets a document of its own, as
// billed alone. Nothing outside the work tables.
class GeracaoCobranca {
public:
    GeracaoCobranca(common::Sessao& sessao, db::Connection& conexao, const OpcoesCobranca& opcoes);
    ~GeracaoCobranca();
    GeracaoCobranca(const GeracaoCobranca&) = delete;
    GeracaoCobranca& operator=(const GeracaoCobranca&) = delete;

    // Runs the selection and answers how many companies it took. A company given by code whose bank account
    // is not the run's is refused (its document would mix two accounts); one with no account of its own (a
    // branch billed at its head office) is billed at its head office's, and refused, naming it, on another.
    int Seleciona();
    // Works the selection into the documents and items tables (open, empty).
    ResultadoCobranca Gera(db::Table& TbCobrTmp, db::Table& TbItCobrTmp);

    // Called with each company's position in the selection.
    std::function<void(int)> Progresso;

private:
    // Refuses a company given by code whose documents the run's account cannot carry (Seleciona).
    void verificaContaDaEmpresa(int propria, int matriz);
    bool jaCobrada(int codCli, const QDate& vencimento);
    bool mesCobrado(int codCli) const;
    // The days each step of a company's bill covers this month and whether its periodic contract falls due, on a
    // document due on `vencimento` whose month's own days are `proprios`; `vence`: for a periodic branch billed on a
    // periodic head office's document, the head office's cycle.
    PassosDaEmpresa passosDe(const ContratoCobranca& c, const QDate& vencimento, const DiasDoMesProprios& proprios,
                             std::optional<bool> vence = std::nullopt) const;
    // The head office's active linked branches, in code order.
    std::vector<ContratoCobranca> filiaisDe(int matriz);
    // A branch billed on a document of its own in a run of its head office: due on its own due day when the run's
    // range of due days holds it, else on its head office's due date.
    QDate vencimentoDaFilial(const ContratoCobranca& filial, const QDate& daMatriz) const;
    // One company's document, due on `vencimento`, with `filiais` billed in it, kept when its total is above zero.
    void geraDocumento(const ContratoCobranca& c, const QDate& vencimento, int numero,
                       const std::vector<ContratoCobranca>& filiais, const QDate& hoje, ResultadoCobranca& r);
    void geraFiliais(const ContratoCobranca& matriz, const SituacaoCobranca& s, const DiasDoMesProprios& proprios,
                     const std::vector<ContratoCobranca>& filiais, ItensDocumento& itens,
                     std::vector<PassosDaEmpresa>& passos);
    // `hoje`: the run's day, read once, the emission date of each of its documents.
    void gravaDocumento(int numero, const ContratoCobranca& c, const SituacaoCobranca& s, const ItensDocumento& itens,
                        const std::vector<PassosDaEmpresa>& passos, const QDate& hoje);

    common::Sessao& sessao_;
    db::Connection& conexao_;
    OpcoesCobranca opcoes_;
    ContaCobranca conta_;
    std::unique_ptr<db::Query> empresas_;
    std::unique_ptr<db::Query> auxiliar_;
    std::unique_ptr<CalculoItensCobranca> calculo_;
    QSet<int> cobradas_;  // companies billed for the run's month
    QSet<int> dispensadas_;  // companies whose month the clerk waived on the billing review
    QHash<int, DiasOcupados> ocupados_;  // what other bills hold of each company's fee steps
    std::unique_ptr<RegistroCondicoes> condicoes_;
    std::unique_ptr<db::WorkTableRows> documentosGerados_, linhasGeradas_;
    double taxaContrib_ = 0, taxaISS_ = 0, taxaIR_ = 0;
    db::Currency minimoIR_;
    ClassificacaoCobranca classificacao_;
};

}  // namespace finance
