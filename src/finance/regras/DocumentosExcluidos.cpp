/*
 * Keeps the generated documents the billing review deletes in a temporary table for this session,
 * reads them back with their steps parsed, and builds the question asked before such a delete.
 * GuardaDocumentoExcluido must run while the review's row still holds the document, since every
 * value it stores is read from that row. LeDocumentosExcluidos gives nothing until the session
 * holds the table named by NomeDocumentosExcluidos. The question groups the document's companies
 * by the text DiasDaPergunta builds from each one's contract and days, so companies with the same
 * unbilled days share one sentence.
 */
#include "finance/regras/DocumentosExcluidos.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/ContratoCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// Only an origin of exactly "0" counts as generated; any other origin is treated as added by hand,
// so it is neither stored nor described in the question.
bool documentoGerado(const db::DataSet& documento) {
    return documento[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("0");
}

// Zero-padded day/month/year, so the 5th of March gives "05/03/" followed by the four-digit year.
QString diaExcluido(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString NomeDocumentosExcluidos(common::Sessao& sessao) {
    // A session-specific temporary name with the "cx_" prefix, mapped through runTableName so
    // queries use the name the running database knows.
    return sessao.Banco().runTableName(common::NomeTabelaTemporaria(sessao, QStringLiteral("cx_")));
}

void GuardaDocumentoExcluido(db::Connection& conexao, const QString& tabela, const db::DataSet& documento) {
    if (!documentoGerado(documento))
        return;
    db::Query q(&conexao);
    q.SQL = QStringList{QStringLiteral("insert into %1 (NumDocumento, CodCliTitulo, DtaVencimento, Passos) values (:DOC, "
                                       ":CODCLI, :VENC, :PASSOS)")
                            .arg(tabela)};
    // NumDocumento holds the document's internal code; LeDocumentosExcluidos orders by it, not by
    // when each delete happened.
    q.ParamByName(QStringLiteral("DOC")) = documento[QStringLiteral("CodDoctoInt")].AsInteger();
    q.ParamByName(QStringLiteral("CODCLI")) = documento[QStringLiteral("CodCli")].AsInteger();
    q.ParamByName(QStringLiteral("VENC")) = documento[QStringLiteral("DtaVencimento")].AsDate();
    // The steps are stored as their raw text and parsed again by PassosDoTexto when they are read.
    q.ParamByName(QStringLiteral("PASSOS")) = documento[QStringLiteral("Passos")].AsString();
    q.ExecSQL();
}

std::vector<DocumentoExcluido> LeDocumentosExcluidos(common::Sessao& sessao, db::Connection& conexao) {
    std::vector<DocumentoExcluido> r;
    const QString tabela = NomeDocumentosExcluidos(sessao);
    // Only this copy makes the table, and the session knows the tables it made.
    if (!sessao.Banco().table(tabela))
        return r;
    db::Query q(&conexao);
    q.SQL = QStringList{
        QStringLiteral("select CodCliTitulo, DtaVencimento, Passos from %1 order by NumDocumento").arg(tabela)};
    // Each row becomes one DocumentoExcluido; an empty table gives an empty vector.
    q.Open();
    for (; !q.Eof(); q.Next())
        r.push_back({q[QStringLiteral("CodCliTitulo")].AsInteger(), q[QStringLiteral("DtaVencimento")].AsDate(),
                     PassosDoTexto(q[QStringLiteral("Passos")].AsString())});
    q.Close();
    return r;
}

// Hand-made documents get only the fixed question; generated ones get one extra sentence per group
// of companies.
QString PerguntaExclusaoDocumento(db::Connection& conexao, const QString& nomeEmpresa, const db::DataSet& documento,
                                  int mes, int ano) {
    const QString pergunta = common::u("deseja realmente excluir ( Deletar ) este registro ?");
    if (!documentoGerado(documento))
        return pergunta;
    const int titular = documento[QStringLiteral("CodCli")].AsInteger();
    db::Query contrato(&conexao);
    // One query is rebound and reopened for each company, and closed after each read so the next
    // Open takes the new parameter.
    contrato.SQL = QStringList{QStringLiteral("select ") + ColunasContratoCobranca() + QStringLiteral(" from ") +
                               JuncoesContratoCobranca() + QStringLiteral(" where c.CodCli = :CODCLI")};
    // Each company of the document (its own, then each branch billed on it) says what of it only its month bills; those
    // that say the same are named together, in the document's order.
    std::vector<std::pair<QString, QStringList>> grupos;
    for (const PassosDaEmpresa& e : PassosDoTexto(documento[QStringLiteral("Passos")].AsString())) {
        ContratoCobranca c;
        // The document's own company takes the caller's name, falling back to its contract's name
        // when that is empty; a branch starts as its code number and takes its contract's name
        // when a contract row exists.
        QString nome = e.codCli == titular ? nomeEmpresa : QString::number(e.codCli);
        contrato.ParamByName(QStringLiteral("CODCLI")) = e.codCli;
        contrato.Open();
        if (!contrato.Eof()) {
            c = LeContratoCobranca(contrato);
            if (e.codCli != titular || nome.isEmpty())
                nome = c.Nome;
        }
        contrato.Close();
        // With no contract row, `c` stays default-constructed and is still passed on.
        const QString sujeito = DiasDaPergunta(c, e.dias);
        // A branch with no day of its own on the document says nothing; the document's company always does.
        if (sujeito.isEmpty() && e.codCli != titular)
            continue;
        // Companies whose text matches join one group, and a name already in a group is not added
        // again.
        auto grupo = std::find_if(grupos.begin(), grupos.end(), [&sujeito](const auto& g) { return g.first == sujeito; });
        if (grupo == grupos.end())
            grupos.emplace_back(sujeito, QStringList{nome});
        else if (!grupo->second.contains(nome))
            grupo->second << nome;
    }
    // Reached only when the steps text lists no company at all, or only branches without days; the
    // company is then named with the bare value sentence.
    if (grupos.empty())
        grupos.emplace_back(QString(), QStringList{nomeEmpresa});
    // Month 3 of year 2024 gives "03/2024".
    const QString mesAno = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    QString r = pergunta;
    // Names are put in as typed (never through arg(), where a name holding "%2" would change).
    for (const auto& [sujeito, nomes] : grupos) {
        const bool varias = nomes.size() > 1;
        QString empresas = nomes.last();
        // With names A, B and C this builds "A, B e C"; a single name is used alone.
        if (varias)
            empresas = QStringList(nomes.begin(), nomes.end() - 1).join(QStringLiteral(", ")) + common::u(" e ") + empresas;
        const QString para = common::u(" se a cobrança de ") + mesAno + common::u(" for gerada de novo para ") +
                             (varias ? common::u("elas") : common::u("ela"));
        const QString de = varias ? common::u(" desta cobrança das empresas ") : common::u(" desta cobrança da empresa ");
        if (sujeito.isEmpty())
            r += common::u(" O valor") + de + empresas + common::u(" só será cobrado") + para +
                 common::u(": nenhum outro mês o cobra.");
        else
            r += QLatin1Char(' ') + sujeito + de + empresas + common::u(" só serão cobrados") + para +
                 common::u(": nenhum outro mês os cobra.");
    }
    return r;
}

// Lists the exam kinds and the value in a fixed order and merges them into a single phrase when
// their day ranges coincide.
QString DiasDaPergunta(const ContratoCobranca& c, const DiasPorPasso& dias) {
    // A step counts only when its period exists, has a valid start and does not end before it
    // starts.
    const auto comDias = [&dias](Passo p) -> std::optional<PeriodoCobranca> {
        const auto& d = dias[p];
        return d && d->inicio.isValid() && d->inicio <= d->fim ? d : std::nullopt;
    };
    // The exam kinds the contract bills, and the days of its value (else of its employee count, its fee on a contract
    // by exam).
    std::vector<std::pair<QString, PeriodoCobranca>> exames;
    // Occupational exams are listed before complementary ones.
    for (const auto& [p, tipo] : {std::pair{Passo::ExOcup, "ocupacionais"}, std::pair{Passo::ExComp, "complementares"}})
        if (const auto d = comDias(p); d && PassoFaturado(c, p))
            exames.emplace_back(QString::fromLatin1(tipo), *d);
    std::optional<PeriodoCobranca> valor;
    // Valor is tried first; Funcionarios is used only when Valor has no days or the contract does
    // not bill it.
    for (Passo p : {Passo::Valor, Passo::Funcionarios})
        if (const auto d = comDias(p); !valor && d && PassoFaturado(c, p))
            valor = d;
    const auto faixa = [](const PeriodoCobranca& d) {
        return common::u("de %1 a %2").arg(diaExcluido(d.inicio), diaExcluido(d.fim));
    };
    // True for an empty list as well, which lets the next two tests treat "no exams" like "exams
    // all alike".
    const bool examesIguais = std::all_of(exames.begin(), exames.end(),
                                          [&exames](const auto& e) { return e.second == exames.front().second; });
    if (exames.empty() && !valor)
        return {};
    // Exams and value covering the same days, e.g. both 01 to 31 of a month, yield "Os dias de
    // 01/.. a 31/.. e o valor".
    if (examesIguais && (exames.empty() || !valor || *valor == exames.front().second))
        return common::u("Os dias ") + faixa(exames.empty() ? *valor : exames.front().second) + common::u(" e o valor");
    QStringList partes;
    if (examesIguais)
        partes << common::u("os exames ") + faixa(exames.front().second);
    else
        for (const auto& [tipo, d] : exames)
            partes << common::u("os exames ") + tipo + QLatin1Char(' ') + faixa(d);
    const QString oValor = valor ? common::u("o valor ") + faixa(*valor) : common::u("o valor");
    QString r = partes.join(QStringLiteral(", ")) + common::u(" e ") + oValor;
    // `exames` is never empty here, because the earlier return covers that case, so `r` starts
    // with "os exames" and its first letter is raised.
    r[0] = r[0].toUpper();
    return r;
}

}  // namespace finance
