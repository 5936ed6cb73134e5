#include "finance/regras/DocumentosExcluidos.h"

#include <QStringList>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

bool documentoGerado(const db::DataSet& documento) {
    return documento[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("0");
}

QString diaExcluido(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString NomeDocumentosExcluidos(common::Sessao& sessao) {
    return sessao.Banco().runTableName(common::NomeTabelaTemporaria(sessao, QStringLiteral("cx_")));
}

void GuardaDocumentoExcluido(db::Connection& conexao, const QString& tabela, const db::DataSet& documento) {
    if (!documentoGerado(documento))
        return;
    db::Query q(&conexao);
    q.SQL = QStringList{QStringLiteral("insert into %1 (NumDocumento, CodCliTitulo, DtaVencimento, Passos) values (:DOC, "
                                       ":CODCLI, :VENC, :PASSOS)")
                            .arg(tabela)};
    q.ParamByName(QStringLiteral("DOC")) = documento[QStringLiteral("CodDoctoInt")].AsInteger();
    q.ParamByName(QStringLiteral("CODCLI")) = documento[QStringLiteral("CodCli")].AsInteger();
    q.ParamByName(QStringLiteral("VENC")) = documento[QStringLiteral("DtaVencimento")].AsDate();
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
    q.Open();
    for (; !q.Eof(); q.Next())
        r.push_back({q[QStringLiteral("CodCliTitulo")].AsInteger(), q[QStringLiteral("DtaVencimento")].AsDate(),
                     PassosDoTexto(q[QStringLiteral("Passos")].AsString())});
    q.Close();
    return r;
}

QString PerguntaExclusaoDocumento(const QString& nomeEmpresa, const db::DataSet& documento, int mes, int ano) {
    QString pergunta = common::u("deseja realmente excluir ( Deletar ) este registro ?");
    if (!documentoGerado(documento))
        return pergunta;
    // From the first day any step of its companies bills to the last.
    QDate inicio, fim;
    for (const PassosDaEmpresa& e : PassosDoTexto(documento[QStringLiteral("Passos")].AsString()))
        for (Passo p : kTodosPassos)
            if (const auto& d = e.dias[p]; d && d->inicio <= d->fim) {
                if (!inicio.isValid() || d->inicio < inicio)
                    inicio = d->inicio;
                if (!fim.isValid() || fim < d->fim)
                    fim = d->fim;
            }
    const QString mesAno = QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    // One arg() for all: a name holding "%2" stays as typed.
    if (inicio.isValid())
        return pergunta + common::u(" Os dias de %1 a %2 e o valor desta cobrança da empresa %3 só serão cobrados se a "
                                    "cobrança de %4 for gerada de novo para ela: nenhum outro mês os cobra.")
                              .arg(diaExcluido(inicio), diaExcluido(fim), nomeEmpresa, mesAno);
    return pergunta + common::u(" O valor desta cobrança da empresa %1 só será cobrado se a cobrança de %2 for gerada de "
                                "novo para ela: nenhum outro mês o cobra.")
                          .arg(nomeEmpresa, mesAno);
}

}  // namespace finance
