/*
 * Parses a typed company code and fills a db::Query's SQL text and named parameters for the
 * partial employee search and the exam-result search. Each query is left unopened.
 */
#include "care/regras/PesquisaRecepcao.h"

#include <QStringList>

#include "platform/db/Query.h"

namespace care {

std::optional<int> CodigoEmpresaDigitado(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // QChar::isDigit also accepts digits of other scripts, so the code-point check keeps only
    // ASCII 0 to 9. A sign, an inner blank or a letter gives nullopt: " 42 " gives 42, "4 2" gives
    // nothing.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    bool ok = false;
    // A digit string too large for int makes toInt fail, which also gives nullopt.
    const int codigo = t.toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

void MontaBuscaParcial(db::Query& query, ColunaBusca coluna, const QString& texto, std::optional<int> codCli) {
    const QString campo = coluna == ColunaBusca::NroRG ? QStringLiteral("NRORG") : QStringLiteral("NOME");
    QString onde = QStringLiteral(" WHERE ");
    // The company condition goes first, and its parameter is bound below only when a company is
    // given.
    if (codCli)
        onde += QStringLiteral("CODCLI = :CODCLI AND ");
    onde += QStringLiteral("UPPER(%1) LIKE UPPER(:TEXTO)").arg(campo);
    query.SQL.clear();
    query.SQL << QStringLiteral(
                     "SELECT FUNCIONA.CODCLI,FUNCIONA.CODFUNC,FUNCIONA.NOME,FUNCIONA.NRORG,FUNCIONA.DTANASC,"
                     "FUNCIONA.DTAADM,FUNCIONA.DTADEM,FUNCIONA.DTADESLIG,FUNCIONA.AFASTADO,FUNCIONA.STATUS FROM FUNCIONA")
              << onde;
    if (codCli)
        query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(*codCli);
    // The trimmed text is wrapped in %, e.g. "silva" becomes "%silva%", so it matches anywhere in
    // the column.
    query.ParamByName(QStringLiteral("TEXTO")).SetAsString(QLatin1Char('%') + texto.trimmed() + QLatin1Char('%'));
}

void MontaFiltroExames(db::Query& query, const FiltroExames& filtro) {
    // A period needs both dates; one date alone adds no condition and binds no dates.
    const bool periodo = filtro.inicio && filtro.fim;
    QStringList condicao;
    QString ordem = QStringLiteral("EXAMECLI.DTACAD");
    switch (filtro.escolha) {
    // A Normal or Alterado result filters and orders by the exam date.
    case EscolhaResultado::Normal:
    case EscolhaResultado::Alterado:
        condicao << QStringLiteral("EXAMEASO.RESULTEXAME = :RESULT");
        if (periodo)
            condicao << QStringLiteral("EXAMEASO.DTAEXAME >= :INICIO AND EXAMEASO.DTAEXAME <= :FIM");
        ordem = QStringLiteral("EXAMEASO.DTAEXAME");
        break;
    // Filters on its result code and then falls through to put the period on the attendance date.
    case EscolhaResultado::SemResultado:
        condicao << QStringLiteral("EXAMEASO.RESULTEXAME = :RESULT");
        [[fallthrough]];
    case EscolhaResultado::Todos:
        if (periodo)
            condicao << QStringLiteral("EXAMECLI.DTACAD >= :INICIO AND EXAMECLI.DTACAD <= :FIM");
        break;
    }
    if (filtro.devendoLaudo)
        condicao << QStringLiteral("EXAMEASO.DEVELAUDO = '0'");
    if (filtro.cobradoParte)
        condicao << QStringLiteral("EXAMEASO.EXCOBERTO = '1'");
    // Prepended so the company condition comes first in the WHERE clause.
    if (filtro.codCli)
        condicao.prepend(QStringLiteral("EXAMEASO.CODCLI = :CODCLI"));

    query.SQL.clear();
    query.SQL << QStringLiteral(
        "SELECT EXAMEASO.CODCLI,EXAMEASO.CODFUNC,EXAMEASO.CODATEND,EXAMEASO.CODEXAME,EXAMEASO.CODPOSTO,"
        "EXAMEASO.TIPOEXVOVEZEDEZIR,EXAMEASO.RESULTEXAME,EXAMEASO.CODLABORATORIO,EXAMEASO.CODESPECIALISTA,"
        "EXAMEASO.DEVELAUDO,EXAMEASO.DTAEXAME,EXAMEASO.VLREXAME,EXAMEASO.EXCOBERTO,EXAMEASO.REALIZACAO,"
        "EXAMEASO.REALIZADOINTERNO,EXAMEASO.VALIDADE,EXAMECLI.DTACAD,FUNCIONA.NOME,FUNCIONA.NRORG FROM EXAMEASO "
        "INNER JOIN EXAMECLI ON EXAMEASO.CODATEND = EXAMECLI.CODATEND "
        "INNER JOIN FUNCIONA ON EXAMEASO.CODFUNC = FUNCIONA.CODFUNC");
    query.SQL << (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao.join(QStringLiteral(" AND ")))
                     + QStringLiteral(" ORDER BY ") + ordem
                     // The exams of one attendance share its date: without the key their order may change from
                     // one reading to the next.
                     + QStringLiteral(", EXAMEASO.CODATEND, EXAMEASO.CODEXAME");

    static constexpr char16_t codigos[] = {u'O', u'A', u'N'};
    if (filtro.escolha != EscolhaResultado::Todos)
        query.ParamByName(QStringLiteral("RESULT")).SetAsString(QString(QChar(codigos[int(filtro.escolha)])));
    if (periodo) {
        query.ParamByName(QStringLiteral("INICIO")).SetAsDate(*filtro.inicio);
        query.ParamByName(QStringLiteral("FIM")).SetAsDate(*filtro.fim);
    }
    if (filtro.codCli)
        query.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(*filtro.codCli);
}

}  // namespace care
