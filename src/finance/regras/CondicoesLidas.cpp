/*
 * Keeps, for each document of a billing run, a text snapshot of each billed company's contract
 * fields and discount bands, and later compares it with the companies as they are now. Both sides
 * build CondicaoLida lists through textoCondicao over kCamposCondicao and append the bands as one
 * last "CliDesco" entry from faixasDe, so a snapshot and a fresh read line up index by index.
 * RegistroCondicoes empties or creates the work table when it is constructed, buffers rows in
 * Registra and writes them in Grava. ConferenciaCondicoes reads those rows back by document, and
 * Confere reports the first mismatch. ApagaCondicoesLidas drops the table, and every side finds it
 * by nomeTabelaCondicoes.
 */
#include "finance/regras/CondicoesLidas.h"

#include <QStringList>

#include <iterator>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/ContratoCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/WorkTableRows.h"

namespace finance {

namespace {

// Selects the text form textoCondicao gives a field.
enum TipoCondicao { CondTexto, CondInteiro, CondMoeda, CondData };

// One entry of the field table: the column, how its value becomes text, and the caption
// LegendaCondicao returns.
struct CampoCondicao {
    const char* campo;
    TipoCondicao tipo;
    const char* legenda;  // as the company form shows it
};

// What the run and the item rules read of a company (CLIENTES, and its contract extras' fixed number of
// employees), in the order a difference is named. Its name, its address and the dates kept of its chain are not
// among them: the first two bill nothing, the chain is what the acceptance writes and checks on its own.
constexpr CampoCondicao kCamposCondicao[] = {
    {"CodPrestadora", CondInteiro, "Prestadora"},
    {"Status", CondTexto, "Status"},
    {"TipoEmpresa", CondTexto, "Tipo Empresa"},
    {"CodMatriz", CondInteiro, "Empresa matriz"},
    {"CodCtaInt", CondInteiro, "Conta bancária"},
    {"DiaVencimento", CondInteiro, "Dia vencimento"},
    {"DiasUteis", CondTexto, "Dias corridos / Dias úteis"},
    {"DiaFechamento", CondInteiro, "Dia do fechamento"},
    {"TipoVencimento", CondTexto, "Período de cobrança"},
    {"DtaIniContrato", CondData, "Início do contrato"},
    {"RetemContrib", CondTexto, "Retenções e cobrança - COFINS / PIS / CSLL"},
    {"RetemISS", CondTexto, "Retenções e cobrança - ISS"},
    {"RetemIR", CondTexto, "Retenções e cobrança - IR"},
    {"TipoImpresso", CondTexto, "Retenções e cobrança - Com recibo"},
    {"TaxaBanco", CondTexto, "Retenções e cobrança - Taxas bancárias"},
    {"BoletoImpressao", CondTexto, "Impressão boleto"},
    {"TipoContrato", CondTexto, "Tipo de contrato"},
    {"VlrCobrado", CondMoeda, "Valor do contrato"},
    {"QtdeFContrato", CondInteiro, "Qtde. mínima de funcionários"},
    {"QtdeFuncCobr", CondInteiro, "Qtde. Funcionários cobrança"},
    {"TipoCobrFunc", CondTexto, "Cobrar funcionários demitidos dentro do mês"},
    {"TipoTabDesc", CondTexto, "Tabela de quantidade - Valor pacote"},
    {"AdExcedDesc", CondTexto, "Tabela de quantidade - Adicionar excedente"},
    {"CobrExInclui", CondTexto, "Atendimento Realizados - Inclui na cobrança"},
    {"CobrExSemResult", CondTexto, "Inclui exames sem resultado"},
    {"CobrExAd", CondTexto, "Exame Admissional - Exame cobrado a parte"},
    {"VlrExAd", CondMoeda, "Exame Admissional - Valor cobrado"},
    {"CobrExDe", CondTexto, "Exame Demissional - Exame cobrado a parte"},
    {"VlrExDe", CondMoeda, "Exame Demissional - Valor cobrado"},
    {"CobrExMF", CondTexto, "Exame Mudança de Função - Exame cobrado a parte"},
    {"VlrExMF", CondMoeda, "Exame Mudança de Função - Valor cobrado"},
    {"CobrExPe", CondTexto, "Exame Periódico - Exame cobrado a parte"},
    {"VlrExPe", CondMoeda, "Exame Periódico - Valor cobrado"},
    {"CobrExRT", CondTexto, "Exame Retorno ao Trabalho - Exame cobrado a parte"},
    {"VlrExRT", CondMoeda, "Exame Retorno ao Trabalho - Valor cobrado"},
    {"VlrAvaliacao", CondMoeda, "Valor da avaliação"},
    {"PPRA", CondTexto, "Com PPRA"},
    {"CobrPPRA", CondTexto, "Cobrança do PPRA"},
    {"VlrPPRA", CondMoeda, "Valor do PPRA"},
    {"PPP", CondTexto, "Com PPP"},
    {"CobrPPP", CondTexto, "Cobrança do PPP"},
    {"VlrPPP", CondMoeda, "Valor do PPP"},
    {"NMensalExOcup", CondTexto, "Cobrado a parte - Inclui mensalmente - Exames Ocupacionais"},
    {"NMensalExComp", CondTexto, "Cobrado a parte - Inclui mensalmente - Exames Complementares"},
    {"NMensalAdCobr", CondTexto, "Cobrado a parte - Inclui mensalmente - Cobrança Adicionais do Contrato"},
};

// The discount bands, after the fields.
constexpr CampoCondicao kFaixasCondicao{"CliDesco", CondTexto, "Tabela de quantidade"};

// Null becomes empty for every kind. Money becomes the raw Currency units, dates become ISO text
// such as "2025-03-01", and text is taken as stored, without trimming.
QString textoCondicao(const db::Field& f, TipoCondicao tipo) {
    if (f.IsNull())
        return {};
    switch (tipo) {
    case CondInteiro:
        return QString::number(f.AsInteger());
    case CondMoeda:
        return QString::number(f.AsCurrency().units());
    case CondData:
        return f.AsDate().toString(Qt::ISODate);
    case CondTexto:
        // Text falls out of the switch into the AsString return below.
        break;
    }
    return f.AsString();
}

// The company's bands as one value: "employees:price" each (price in ten-thousandths), in ascending order.
QString faixasDe(db::Query& q, int codCli) {
    // The prepared query is closed, given the company and reopened for each call, and it is left
    // closed. Bands of 10 at 5.00 and 20 at 4.00 give "10:50000;20:40000"; a company with no bands
    // gives an empty string.
    q.Close();
    q.ParamByName(QStringLiteral("CODCLI")) = codCli;
    q.Open();
    QStringList faixas;
    for (; !q.Eof(); q.Next())
        faixas << textoCondicao(q[QStringLiteral("Qtde")], CondInteiro) + QLatin1Char(':') +
                      textoCondicao(q[QStringLiteral("VlrCobrado")], CondMoeda);
    q.Close();
    return faixas.join(QLatin1Char(';'));
}

void preparaFaixas(db::Query& q) {
    // Ordering by quantity and then by price makes the same bands always produce the same text, so
    // a snapshot compares equal to an unchanged reread.
    q.SQL = QStringList{QStringLiteral("select Qtde, VlrCobrado from CliDesco where CodCli = :CODCLI order by Qtde, "
                                       "VlrCobrado")};
}

// Kept one field a line, its column and value apart by a tab (no value holds either).
QString textoCondicoes(const CondicoesLidas& c) {
    QStringList linhas;
    for (const CondicaoLida& l : c)
        linhas << l.campo + QLatin1Char('\t') + l.valor;
    return linhas.join(QLatin1Char('\n'));
}

CondicoesLidas condicoesDoTexto(const QString& texto) {
    CondicoesLidas c;
    // Empty lines are skipped, so an empty snapshot gives an empty list. A line without a tab
    // gives its whole text as the column, with an empty value.
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = linha.indexOf(QLatin1Char('\t'));
        c.push_back({linha.left(tab), tab < 0 ? QString() : linha.mid(tab + 1)});
    }
    return c;
}

// The run's table of this running copy, named as the billing's other work tables are.
QString nomeTabelaCondicoes(common::Sessao& sessao) {
    // The session turns the "cl_" work-table name into the one the database uses.
    return sessao.Banco().runTableName(common::NomeTabelaTemporaria(sessao, QStringLiteral("cl_")));
}

// Whether this copy's table is there. Only this copy makes and drops it, and the session knows the tables it made:
// asked for every document of a run, the answer costs no statement once the run's first document made it.
bool existeTabelaCondicoes(common::Sessao& sessao, const QString& nome) { return sessao.Banco().table(nome) != nullptr; }

}  // namespace

CondicoesLidas CondicoesDaEmpresa(const db::DataSet& empresa) {
    CondicoesLidas c;
    // One slot is reserved beyond the fields for the bands entry that callers append.
    c.reserve(std::size(kCamposCondicao) + 1);
    for (const CampoCondicao& campo : kCamposCondicao)
        c.push_back({QLatin1String(campo.campo), textoCondicao(empresa[QLatin1String(campo.campo)], campo.tipo)});
    return c;
}

QString LegendaCondicao(const QString& campo) {
    for (const CampoCondicao& c : kCamposCondicao)
        if (campo == QLatin1String(c.campo))
            return common::u(c.legenda);
    if (campo == QLatin1String(kFaixasCondicao.campo))
        return common::u(kFaixasCondicao.legenda);
    // A column that is neither a listed field nor the bands comes back as given.
    return campo;
}

struct RegistroCondicoes::Estado {
    // The bands query is prepared once and reused for every company. The work-table rows take
    // their values in the column order given here, which Registra's add must follow.
    Estado(db::Database& banco, const QString& nome, db::Connection& conexao)
        : faixas(&conexao),
          linhas(banco, nome,
                 {QStringLiteral("CodDoctoInt"), QStringLiteral("Ordem"), QStringLiteral("CodCli"),
                  QStringLiteral("Condicoes")}) {
        preparaFaixas(faixas);
    }
    db::Query faixas;
    db::WorkTableRows linhas;
};

RegistroCondicoes::RegistroCondicoes(common::Sessao& sessao, db::Connection& conexao) {
    const QString nome = nomeTabelaCondicoes(sessao);
    // This run's table replaces an earlier run's rows: an existing table is emptied on the run's
    // connection, and otherwise it is created with the same "cl_" prefix.
    if (existeTabelaCondicoes(sessao, nome)) {
        db::Query apaga(&conexao);
        apaga.SQL = QStringList{QStringLiteral("delete from %1").arg(nome)};
        apaga.ExecSQL();
    } else {
        db::Table tabela(&sessao.DBVesk2008);
        common::CriaTabelaTemporaria(sessao, tabela, QStringLiteral("cl_"));
    }
    // The state is built only once the table exists, because its row writer names it.
    e_ = std::make_unique<Estado>(sessao.Banco(), nome, conexao);
}

RegistroCondicoes::~RegistroCondicoes() = default;

void RegistroCondicoes::Registra(int documento, const ContratoCobranca& empresa,
                                 const std::vector<ContratoCobranca>& filiais) {
    // The order restarts at 1 for each document: the company is first, then each branch in the
    // order given. Confere reads the rows back by this order.
    int ordem = 0;
    const auto registra = [&](const ContratoCobranca& c) {
        // The run's fields are copied and the bands read now are appended last, as Confere appends
        // them.
        CondicoesLidas lidas = c.Condicoes;
        lidas.push_back({QLatin1String(kFaixasCondicao.campo), faixasDe(e_->faixas, c.CodCli)});
        // Document 500 with one branch gives the rows (500, 1, company) and (500, 2, branch).
        e_->linhas.add({documento, ++ordem, c.CodCli, textoCondicoes(lidas)});
    };
    registra(empresa);
    for (const ContratoCobranca& f : filiais)
        registra(f);
}

// Nothing reaches the table before this call; rows kept since the last write are written together.
void RegistroCondicoes::Grava() { e_->linhas.write(); }

void ApagaCondicoesLidas(common::Sessao& sessao) {
    QString nome = nomeTabelaCondicoes(sessao);
    db::Table tabela(&sessao.DBVesk2008);
    // The table is dropped by the same name the record and the check use.
    common::ApagaTabelaTemporaria(tabela, nome);
}

struct ConferenciaCondicoes::Comandos {
    // Every statement runs on the acceptance's connection, so each read happens inside its unit.
    Comandos(common::Sessao& sessao, db::Connection& conexao) : lidas(&conexao), empresa(&conexao), faixas(&conexao) {
        const QString nome = nomeTabelaCondicoes(sessao);
        // A run of this copy kept what it read; documents of no run (none here) have nothing to compare.
        existe = existeTabelaCondicoes(sessao, nome);
        // Reading by Ordem restores the company order the run kept.
        lidas.SQL = QStringList{
            QStringLiteral("select CodCli, Condicoes from %1 where CodDoctoInt = :DOC order by Ordem").arg(nome)};
        // The company is read with the same columns and joins as the run's read, so
        // CondicoesDaEmpresa yields the same fields in the same order.
        empresa.SQL = QStringList{QStringLiteral("select ") + ColunasContratoCobranca() + QStringLiteral(" from ") +
                                  JuncoesContratoCobranca() + QStringLiteral(" where c.CodCli = :CODCLI")};
        preparaFaixas(faixas);
    }
    bool existe = false;
    db::Query lidas, empresa, faixas;
};

ConferenciaCondicoes::ConferenciaCondicoes(common::Sessao& sessao, db::Connection& conexao)
    : c_(std::make_unique<Comandos>(sessao, conexao)) {}

ConferenciaCondicoes::~ConferenciaCondicoes() = default;

std::optional<ConferenciaCondicoes::Diferenca> ConferenciaCondicoes::Confere(int documento) {
    // Without this copy's table there is nothing to compare, and every document passes.
    if (!c_->existe)
        return std::nullopt;
    // All kept rows are read and the query closed before any company is read again.
    std::vector<std::pair<int, CondicoesLidas>> empresas;
    {
        db::Query& q = c_->lidas;
        q.Close();
        q.ParamByName(QStringLiteral("DOC")) = documento;
        q.Open();
        for (; !q.Eof(); q.Next())
            empresas.emplace_back(q[QStringLiteral("CodCli")].AsInteger(),
                                  condicoesDoTexto(q[QStringLiteral("Condicoes")].AsString()));
        q.Close();
    }
    for (const auto& [codCli, lidas] : empresas) {
        db::Query& q = c_->empresa;
        q.Close();
        q.ParamByName(QStringLiteral("CODCLI")) = codCli;
        q.Open();
        // A company that is no longer found is reported with an empty field.
        if (q.Eof()) {
            q.Close();
            return Diferenca{codCli, QString()};
        }
        CondicoesLidas agora = CondicoesDaEmpresa(q);
        q.Close();
        // The bands are appended last, as Registra appended them, so both lists end with the same
        // entry.
        agora.push_back({QLatin1String(kFaixasCondicao.campo), faixasDe(c_->faixas, codCli)});
        // Each current entry is compared with the kept one at the same position. A kept list that
        // is shorter, or that names a different column there, counts as a difference at that
        // field. If only VlrCobrado changed, the result is {codCli, "VlrCobrado"}, which
        // LegendaCondicao shows as "Valor do contrato".
        for (std::size_t i = 0; i < agora.size(); ++i) {
            const CondicaoLida* lida = i < lidas.size() ? &lidas[i] : nullptr;
            if (!lida || lida->campo != agora[i].campo || lida->valor != agora[i].valor)
                return Diferenca{codCli, agora[i].campo};
        }
    }
    // Every kept company matched what is read now.
    return std::nullopt;
}

}  // namespace finance
