/*
 * Keeps, in table FuncDeslig, the record of one employee's leaving, and reads, removes and adjusts
 * that record. The RegistroDesligamento constructor inserts the leaving's head row (Item 0, Tipo
 * 'D') under a new NroDeslig. Each later call appends an item row through insere, numbered from 1.
 * historico must be read before a history write and historicoGravado called after it, so that only
 * keys absent from the first read are recorded. LeDesligamento returns the head row with its items
 * in Item order, and ApagaDesligamento deletes every row of one NroDeslig. The free functions
 * build comparable texts of exposure, equipment and planned rows, or keep item rows in step with
 * later changes to the planning and history; all writes use the caller's transaction id.
 */
#include "care/regras/RegistroDesligamento.h"

#include <QMetaType>
#include <QStringList>
#include <QVariant>

#include "planning/regras/HistoricoPPP.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace care {

namespace {

// The stored code for Cadastro, also the fallback of both conversions below.
const QString kViaCadastroRegistro = QStringLiteral("0");

// Turns a via into the text stored in FuncDeslig.Via; viaLidaRegistro is its inverse, so a new via
// needs a code in both. The final return covers only a value outside the enum.
QString viaRegistrada(ViaDesligamento v) {
    switch (v) {
    case ViaDesligamento::Cadastro:
        return kViaCadastroRegistro;
    case ViaDesligamento::Ocupacao:
        return QStringLiteral("1");
    case ViaDesligamento::Liberacao:
        return QStringLiteral("2");
    case ViaDesligamento::DataDesligamento:
        return QStringLiteral("3");
    }
    return kViaCadastroRegistro;
}

// Any other text, including an empty or null Via, reads back as Cadastro, so an unknown code never
// fails.
ViaDesligamento viaLidaRegistro(const QString& v) {
    if (v == QLatin1String("1"))
        return ViaDesligamento::Ocupacao;
    if (v == QLatin1String("2"))
        return ViaDesligamento::Liberacao;
    if (v == QLatin1String("3"))
        return ViaDesligamento::DataDesligamento;
    return ViaDesligamento::Cadastro;
}

// A value as the record keeps it: the same text for the same value, read in the same way on one engine.
QString textoRegistrado(const QVariant& v) {
    // A null value becomes "-", so it does not print the same as an empty text.
    if (v.isNull())
        return QStringLiteral("-");
    // Dates and datetimes become ISO days, so the same day compares equal whichever type the
    // driver returned. Floating values keep 15 significant digits, so repeated reads give the same
    // text.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return DataLidaOcupacao(v).toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        break;
    }
    // Text with '-' at positions 4 and 7 that DataLidaOcupacao accepts is rewritten as an ISO day,
    // so a date read as text matches one read as QDate; other text is kept unchanged.
    const QString t = v.toString();
    // A date read back as text, with or without its time.
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
        DataLidaOcupacao(t).isValid())
        return DataLidaOcupacao(t).toString(Qt::ISODate);
    return t;
}

// ISO day text, used inside the keys so that two keys compare as plain strings.
QString diaRegistro(const QDate& d) { return d.toString(Qt::ISODate); }

// The six values follow kPeriodoRegistro's placeholders in order, so the two must change together.
QVariantList periodoRegistro(int codCli, int codFunc, const PeriodoFuncionario& p) {
    return {codCli, codFunc, p.posto, p.setor, p.funcao, DiaOcupacao(p.inicio)};
}

const QString kPeriodoRegistro = QStringLiteral(
    "CodCli = ? AND CodFunc = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ?");
// Adds three placeholders for risk, agent and agent start, so its parameters are periodoRegistro's
// six followed by those three.
const QString kExposicaoRegistro = kPeriodoRegistro + QStringLiteral(" AND CodRisco = ? AND CodAgRisco = ? AND DtaInicioAg = ?");

// Key of an exposure in HistoricoLido. For example, risk 3 and agent 12 give "3|12|" followed by
// the ISO start; a null code reads as 0 through toInt.
QString chaveExposicaoRegistro(const QVariant& risco, const QVariant& agente, const QVariant& inicioAg) {
    return QStringLiteral("%1|%2|%3").arg(risco.toInt()).arg(agente.toInt()).arg(diaRegistro(DataLidaOcupacao(inicioAg)));
}

// Equipment key: its exposure's key plus "|end|EPI", taken from columns 0 to 4. The SELECTs in
// historico and historicoGravado must therefore list CodRisco, CodAgRisco, DtaInicioAg, DtaFinal,
// CodEPI first, in that order.
QString chaveEquipamentoRegistro(const QVariantList& l) {
    return chaveExposicaoRegistro(l.value(0), l.value(1), l.value(2)) +
           QStringLiteral("|%1|%2").arg(diaRegistro(DataLidaOcupacao(l.value(3)))).arg(l.value(4).toInt());
}

// The employee's status and dates a leaving replaced, in its own row's Conteudo: "status|dismissal|leaving", a
// value missing as "-". A record of an earlier version has none.
QString situacaoRegistrada(const SituacaoFuncionario& s) {
    // An invalid date is written as "-". For example, an empty status with no dates gives "-|-|-",
    // which situacaoLida reads back as an empty status and invalid dates.
    const auto dia = [](const QDate& d) { return d.isValid() ? diaRegistro(d) : QStringLiteral("-"); };
    return QStringList{s.status.isEmpty() ? QStringLiteral("-") : s.status, dia(s.demissao), dia(s.desligamento)}.join(
        QLatin1Char('|'));
}

// Text that does not split into exactly three parts gives nullopt. This includes an empty
// Conteudo, which splits into one part.
std::optional<SituacaoFuncionario> situacaoLida(const QString& conteudo) {
    const QStringList partes = conteudo.split(QLatin1Char('|'));
    if (partes.size() != 3)
        return std::nullopt;
    const auto valor = [](const QString& t) { return t == QLatin1String("-") ? QString() : t; };
    return SituacaoFuncionario{valor(partes.at(0)), QDate::fromString(valor(partes.at(1)), Qt::ISODate),
                               QDate::fromString(valor(partes.at(2)), Qt::ISODate)};
}

}  // namespace

// OldValue gives each field as it was before the pending edit. The status is trimmed so padding
// does not make two equal statuses differ.
SituacaoFuncionario SituacaoAntesDaEdicao(const db::DataSet& funcionario) {
    const auto antes = [&funcionario](const char* campo) {
        return funcionario.FieldByName(QString::fromLatin1(campo)).OldValue();
    };
    return {antes("Status").toString().trimmed(), DataLidaOcupacao(antes("DtaDem")), DataLidaOcupacao(antes("DtaDeslig"))};
}

RegistroDesligamento::RegistroDesligamento(db::Database& banco, db::TxId tx, int codCli, int codFunc,
                                           ViaDesligamento v, const QDate& data, const SituacaoFuncionario& anterior,
                                           int codAtend)
    : banco_(banco), tx_(tx), codCli_(codCli), codFunc_(codFunc) {
    // The next NroDeslig is one past this employee's highest, so the first leaving is 1. A max
    // over no rows is NULL, which toInt reads as 0.
    const auto ultimo = banco_.select(QStringLiteral("SELECT max(NroDeslig) FROM FuncDeslig WHERE CodCli = ? AND CodFunc = ?"),
                                      {codCli_, codFunc_});
    seq_ = (ultimo.rows.isEmpty() ? 0 : ultimo.rows.first().value(0).toInt()) + 1;
    // The head row takes Item 0; items start at 1 because insere pre-increments item_. A codAtend
    // of 0 is stored as NULL, which LeDesligamento reads back as 0.
    banco_.insertRow(QStringLiteral("FuncDeslig"),
                     {"CodCli", "CodFunc", "NroDeslig", "Item", "Tipo", "Via", "CodAtend", "DtaFinal", "Conteudo"},
                     {codCli_, codFunc_, seq_, 0, QStringLiteral("D"), viaRegistrada(v), codAtend ? QVariant(codAtend) : QVariant(),
                      DiaOcupacao(data), situacaoRegistrada(anterior)},
                     tx_);
}

// The key columns are prepended to both lists, so `campos` and `valores` must align one to one.
// Item numbers follow the order of the calls.
void RegistroDesligamento::insere(QChar tipo, const QStringList& campos, const QVariantList& valores) {
    banco_.insertRow(QStringLiteral("FuncDeslig"), QStringList{"CodCli", "CodFunc", "NroDeslig", "Item", "Tipo"} + campos,
                     QVariantList{codCli_, codFunc_, seq_, ++item_, QString(tipo)} + valores, tx_);
}

void RegistroDesligamento::ocupacaoEncerrada(const PeriodoFuncionario& o, const QDate& anterior, const QDate& fim) {
    // DtaFinalAnt keeps the occupation's end before the leaving, so an undo can restore it; an
    // open occupation passes an invalid date.
    insere(QLatin1Char('O'), {"CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "DtaFinal", "DtaFinalAnt"},
           {o.posto, o.setor, o.funcao, DiaOcupacao(o.inicio), DiaOcupacao(fim), DiaOcupacao(anterior)});
}

void RegistroDesligamento::sublocacaoEncerrada(const PeriodoFuncionario& o, const PeriodoFuncionario& s,
                                               const QDate& fim) {
    // The row holds both the occupation's key and the stay's key, so an undo can find the exact
    // stay that was ended.
    insere(QLatin1Char('S'),
           {"CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub", "CodFuncaoSub",
            "DtaInicioSub", "DtaFinal"},
           {o.posto, o.setor, o.funcao, DiaOcupacao(o.inicio), s.posto, s.setor, s.funcao, DiaOcupacao(s.inicio),
            DiaOcupacao(fim)});
}

void RegistroDesligamento::sublocacaoDaLiberacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, bool aberta) {
    // 'A' marks a stay this release opened, 'M' one it found open; LeDesligamento returns the
    // letter so the undo can tell them apart.
    insere(aberta ? QLatin1Char('A') : QLatin1Char('M'),
           {"CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub", "CodFuncaoSub", "DtaInicioSub"},
           {o.posto, o.setor, o.funcao, DiaOcupacao(o.inicio), s.posto, s.setor, s.funcao, DiaOcupacao(s.inicio)});
}

// Takes the keys of the period's exposure rows (HFUNSTFC) and equipment rows (HEPIAG) as they
// stand now. No order is needed because the keys go into sets.
HistoricoLido RegistroDesligamento::historico(const PeriodoFuncionario& periodo) const {
    HistoricoLido h;
    const QVariantList p = periodoRegistro(codCli_, codFunc_, periodo);
    for (const QVariantList& l :
         banco_.select(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg FROM HFUNSTFC WHERE ") + kPeriodoRegistro, p).rows)
        h.exposicoes.insert(chaveExposicaoRegistro(l.value(0), l.value(1), l.value(2)));
    for (const QVariantList& l :
         banco_.select(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg, DtaFinal, CodEPI FROM HEPIAG WHERE ") +
                           kPeriodoRegistro,
                       p)
             .rows)
        h.equipamentos.insert(chaveEquipamentoRegistro(l));
    return h;
}

// After the write, records an 'H' item for each exposure key missing from `antes`, then an 'E'
// item for each new equipment on an exposure that existed before. ORDER BY keeps the Item
// numbering stable across runs.
void RegistroDesligamento::historicoGravado(const PeriodoFuncionario& periodo, const HistoricoLido& antes) {
    const QVariantList p = periodoRegistro(codCli_, codFunc_, periodo);
    const QStringList chavePeriodo{"CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};
    const QVariantList valoresPeriodo{periodo.posto, periodo.setor, periodo.funcao, DiaOcupacao(periodo.inicio)};
    for (const QVariantList& l :
         banco_.select(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg FROM HFUNSTFC WHERE ") + kPeriodoRegistro +
                           QStringLiteral(" ORDER BY CodRisco, CodAgRisco, DtaInicioAg"),
                       p)
             .rows) {
        if (antes.exposicoes.contains(chaveExposicaoRegistro(l.value(0), l.value(1), l.value(2))))
            continue;
        const QDate inicioAg = DataLidaOcupacao(l.value(2));
        // The 'H' Conteudo comes from ConteudoExposicao and already lists that exposure's
        // equipment, so equipment on a new exposure needs no 'E' row. If the row is gone by the
        // time it is read, Conteudo is empty.
        insere(QLatin1Char('H'), chavePeriodo + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "Conteudo"},
               valoresPeriodo + QVariantList{l.value(0), l.value(1), DiaOcupacao(inicioAg),
                                             ConteudoExposicao(banco_, codCli_, codFunc_, periodo, l.value(0).toInt(),
                                                               l.value(1).toInt(), inicioAg)
                                                 .value_or(QString())});
    }
    // Equipment the write added to an exposure that was there before: its own rows, on another's exposure.
    for (const QVariantList& l :
         banco_.select(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg, DtaFinal, CodEPI, EficazEPI FROM HEPIAG "
                                      "WHERE ") + kPeriodoRegistro + QStringLiteral(" ORDER BY CodRisco, CodAgRisco, DtaInicioAg, "
                                                                            "DtaFinal, CodEPI"),
                       p)
             .rows) {
        // Skips equipment that existed before. Also skips equipment on an exposure that is new,
        // because its 'H' item already holds that equipment.
        if (antes.equipamentos.contains(chaveEquipamentoRegistro(l)) ||
            !antes.exposicoes.contains(chaveExposicaoRegistro(l.value(0), l.value(1), l.value(2))))
            continue;
        // Conteudo is the efficacy in the same form ConteudoEquipamento returns, so an undo can
        // compare the two texts.
        insere(QLatin1Char('E'),
               chavePeriodo + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal", "CodEPI", "Conteudo"},
               valoresPeriodo + QVariantList{l.value(0), l.value(1), DiaOcupacao(DataLidaOcupacao(l.value(2))),
                                             DiaOcupacao(DataLidaOcupacao(l.value(3))), l.value(4), textoRegistrado(l.value(5))});
    }
}

std::optional<Desligamento> LeDesligamento(db::Database& banco, int codCli, int codFunc,
                                           const QList<ViaDesligamento>& vias, const QDate& data, int codAtend) {
    // One placeholder per via in the IN list, with the via codes appended to params in the same
    // order.
    QString sql = QStringLiteral("SELECT NroDeslig, Via, CodAtend, DtaFinal, Conteudo FROM FuncDeslig WHERE CodCli = ? AND "
                                 "CodFunc = ? AND Tipo = 'D' AND Via IN (");
    QVariantList params{codCli, codFunc};
    QStringList marcas;
    for (ViaDesligamento v : vias) {
        marcas << QStringLiteral("?");
        params << viaRegistrada(v);
    }
    sql += marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    // An invalid date or a codAtend of 0 adds no filter, so that criterion matches any leaving.
    if (data.isValid()) {
        sql += QStringLiteral(" AND DtaFinal = ?");
        params << DiaOcupacao(data);
    }
    if (codAtend) {
        sql += QStringLiteral(" AND CodAtend = ?");
        params << codAtend;
    }
    // ORDER BY NroDeslig DESC LIMIT 1 returns only the most recent matching leaving.
    const auto d = banco.select(sql + QStringLiteral(" ORDER BY NroDeslig DESC LIMIT 1"), params);
    if (d.rows.isEmpty())
        return std::nullopt;
    Desligamento r;
    r.seq = d.rows.first().value(0).toInt();
    r.via = viaLidaRegistro(d.rows.first().value(1).toString());
    r.codAtend = d.rows.first().value(2).toInt();
    r.data = DataLidaOcupacao(d.rows.first().value(3));
    // Stays nullopt when Conteudo is not three '|' parts.
    r.anterior = situacaoLida(d.rows.first().value(4).toString());
    // Reads the item rows (Item > 0) in write order. Columns a given Tipo leaves empty read as 0
    // or as invalid dates.
    for (const QVariantList& l :
         banco
             .select(QStringLiteral("SELECT Tipo, CodPosto, CodSetor, CodFuncao, DtaInicio, CodPostoSub, CodSetorSub, "
                                    "CodFuncaoSub, DtaInicioSub, CodRisco, CodAgRisco, DtaInicioAg, DtaFinal, DtaFinalAnt, "
                                    "CodEPI, Conteudo FROM FuncDeslig WHERE CodCli = ? AND CodFunc = ? AND NroDeslig = ? AND "
                                    "Item > 0 ORDER BY Item"),
                     {codCli, codFunc, r.seq})
             .rows) {
        EscritoDesligamento e;
        const QString tipo = l.value(0).toString();
        // An empty Tipo gives a null QChar instead of reading past the end of the text.
        e.tipo = tipo.isEmpty() ? QChar() : tipo.at(0);
        e.periodo.posto = l.value(1).toInt();
        e.periodo.setor = l.value(2).toInt();
        e.periodo.funcao = l.value(3).toInt();
        e.periodo.inicio = DataLidaOcupacao(l.value(4));
        e.sublocacao.posto = l.value(5).toInt();
        e.sublocacao.setor = l.value(6).toInt();
        e.sublocacao.funcao = l.value(7).toInt();
        e.sublocacao.inicio = DataLidaOcupacao(l.value(8));
        e.risco = l.value(9).toInt();
        e.agente = l.value(10).toInt();
        e.inicioAg = DataLidaOcupacao(l.value(11));
        e.fim = DataLidaOcupacao(l.value(12));
        e.anterior = DataLidaOcupacao(l.value(13));
        e.epi = l.value(14).toInt();
        e.conteudo = l.value(15).toString();
        r.escritos << e;
    }
    return r;
}

void ApagaDesligamento(db::Database& banco, db::TxId tx, int codCli, int codFunc, int seq) {
    // Deletes the head row and every item row of that leaving in one statement.
    banco.exec(QStringLiteral("DELETE FROM FuncDeslig WHERE CodCli = ? AND CodFunc = ? AND NroDeslig = ?"),
               {codCli, codFunc, seq}, tx);
}

// Builds the 11 selected columns, starting with the start and end, each passed through
// textoRegistrado and joined with '|'. Each equipment row then adds ";end|EPI|efficacy", ordered
// by end and EPI, so the same rows always give the same text.
std::optional<QString> ConteudoExposicao(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                         int risco, int agente, const QDate& inicioAg) {
    const QVariantList chave = periodoRegistro(codCli, codFunc, periodo) + QVariantList{risco, agente, DiaOcupacao(inicioAg)};
    // kExposicaoRegistro takes `chave` in order: the period's six values, then risk, agent and
    // agent start.
    const auto linha = banco.select(QStringLiteral("SELECT DtaInicioAg, DtaFinal, Intensidade1, Intensidade2, CodTec, "
                                                   "TipoMedicao, TipoExposicao, CodEPC, EficazEPC, Nocivo, TipoOrigem FROM "
                                                   "HFUNSTFC WHERE ") + kExposicaoRegistro,
                                    chave);
    if (linha.rows.isEmpty())
        return std::nullopt;
    QStringList partes;
    for (const QVariant& v : linha.rows.first())
        partes << textoRegistrado(v);
    QString r = partes.join(QLatin1Char('|'));
    for (const QVariantList& e : banco.select(QStringLiteral("SELECT DtaFinal, CodEPI, EficazEPI FROM HEPIAG WHERE ") +
                                                  kExposicaoRegistro + QStringLiteral(" ORDER BY DtaFinal, CodEPI"),
                                              chave)
                                     .rows)
        r += QStringLiteral(";%1|%2|%3").arg(textoRegistrado(e.value(0)), textoRegistrado(e.value(1)), textoRegistrado(e.value(2)));
    return r;
}

std::optional<QString> ConteudoEquipamento(db::Database& banco, int codCli, int codFunc,
                                           const PeriodoFuncionario& periodo, int risco, int agente,
                                           const QDate& inicioAg, const QDate& fim, int epi) {
    // Matches the full equipment key, its end and EPI included, and returns only its efficacy
    // text.
    const auto linha = banco.select(
        QStringLiteral("SELECT EficazEPI FROM HEPIAG WHERE ") + kExposicaoRegistro +
            QStringLiteral(" AND DtaFinal = ? AND CodEPI = ?"),
        periodoRegistro(codCli, codFunc, periodo) + QVariantList{risco, agente, DiaOcupacao(inicioAg), DiaOcupacao(fim), epi});
    if (linha.rows.isEmpty())
        return std::nullopt;
    return textoRegistrado(linha.rows.first().value(0));
}

bool AgenteAindaPlanejado(db::Database& banco, int codCli, const PeriodoFuncionario& periodo, int risco, int agente,
                          const QDate& desde) {
    // An agent with no survey date is stated from the period's start.
    return !banco
                .select(QStringLiteral("SELECT 1 FROM AGRISCOP WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? AND "
                                       "CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? AND (DtaInicio IS NULL OR "
                                       "DtaInicio <= ?) LIMIT 1"),
                        {codCli, periodo.posto, periodo.setor, periodo.funcao, risco, agente, DiaOcupacao(desde)})
                .rows.isEmpty();
}

// Collects the start and end of each history row of the agent in the period.
QList<registers::DiasExposicao> DiasDoAgente(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                             int risco, int agente, const QDate& exceto) {
    QList<registers::DiasExposicao> dias;
    for (const QVariantList& l :
         banco.select(QStringLiteral("SELECT DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE ") + kPeriodoRegistro +
                          QStringLiteral(" AND CodRisco = ? AND CodAgRisco = ?"),
                      periodoRegistro(codCli, codFunc, periodo) + QVariantList{risco, agente})
             .rows) {
        const QDate inicio = DataLidaOcupacao(l.value(0));
        // An invalid `exceto` keeps every row; otherwise the row starting on `exceto` is left out,
        // so the row under test does not count as covering its own days.
        if (inicio != exceto || !exceto.isValid())
            dias.append({inicio, DataLidaOcupacao(l.value(1))});
    }
    return dias;
}

std::optional<QString> ConteudoPlanejado(db::Database& banco, int codCli, int codFunc, const PeriodoFuncionario& periodo,
                                         int risco, int agente, const QDate& inicioAg, const QDate& fim) {
    const QVariantList lugar{codCli, periodo.posto, periodo.setor, periodo.funcao, risco, agente};
    // Only the first planned row is used, and only for a risk whose RISCOS.PPP is '0'.
    const auto planejado = banco.select(
        QStringLiteral("SELECT a.DtaInicio, a.Intensidade1, a.Intensidade2, a.CodTec, a.TipoMedicao, a.TipoExposicao, "
                       "a.CodEPC, a.EficazEPC, a.Nocivo FROM AGRISCOP a JOIN RISCOS r ON r.CodRisco = a.CodRisco WHERE "
                       "r.PPP = '0' AND a.CodCli = ? AND a.CodPosto = ? AND a.CodSetor = ? AND a.CodFuncao = ? AND "
                       "a.CodRisco = ? AND a.CodAgRisco = ?"),
        lugar);
    if (planejado.rows.isEmpty())
        return std::nullopt;
    const QVariantList& a = planejado.rows.first();
    // The stretch starts where registers::InicioExposicao places it, from the period's start and
    // the survey date. Unless the days DiasAGravar would write over that stretch include exactly
    // {inicioAg, fim}, the result is nullopt.
    const QDate inicio = registers::InicioExposicao(periodo.inicio, DataLidaOcupacao(a.value(0)));
    if (!registers::DiasAGravar({inicio, fim}, DiasDoAgente(banco, codCli, codFunc, periodo, risco, agente, inicioAg))
             .contains(registers::DiasExposicao{inicioAg, fim}))
        return std::nullopt;
    // The values the history's writer gives the row, in ConteudoExposicao's order after its start and end.
    QVariantMap colunasPlanejadas;
    const char* const colunas[] = {"Intensidade1", "Intensidade2", "CodTec",    "TipoMedicao",
                                   "TipoExposicao", "CodEPC",      "EficazEPC", "Nocivo"};
    // a.value(i + 1) skips DtaInicio at index 0, so the eight names must follow the SELECT's
    // column order.
    for (int i = 0; i < 8; ++i)
        colunasPlanejadas.insert(QString::fromLatin1(colunas[i]), a.value(i + 1));
    // planning::ValoresLinhaPlanejada supplies the row's values, TipoOrigem included. `partes`
    // then follows ConteudoExposicao's column order, so the two texts can be compared directly.
    const QVariantMap linha = planning::ValoresLinhaPlanejada(colunasPlanejadas);
    QStringList partes{diaRegistro(inicioAg), diaRegistro(fim)};
    for (const char* campo : {"Intensidade1", "Intensidade2", "CodTec", "TipoMedicao", "TipoExposicao", "CodEPC",
                              "EficazEPC", "Nocivo", "TipoOrigem"})
        partes << textoRegistrado(linha.value(QString::fromLatin1(campo)));
    QString r = partes.join(QLatin1Char('|'));
    // Each planned equipment from EPIAG is given `fim` as its end. With all ends equal, ordering
    // by CodEPI alone matches ConteudoExposicao's order by end and then EPI.
    for (const QVariantList& e :
         banco.select(QStringLiteral("SELECT CodEPI, EficazEPI FROM EPIAG WHERE CodCli = ? AND CodPosto = ? AND CodSetor = ? "
                                     "AND CodFuncao = ? AND CodRisco = ? AND CodAgRisco = ? ORDER BY CodEPI"),
                      lugar)
             .rows)
        r += QStringLiteral(";%1|%2|%3").arg(diaRegistro(fim), textoRegistrado(e.value(0)), textoRegistrado(e.value(1)));
    return r;
}

namespace {

// The exposure rows of the agent at the place that the employees' leavings wrote, each in its own record (a
// dismissal by the switch and a release after it are two): employee, record, period's start, the row's start.
QList<QVariantList> linhasDosDesligamentos(db::Database& banco, int codCli, int posto, int setor, int funcao, int risco,
                                           int agente) {
    // Only 'H' items count. Columns come back as employee, NroDeslig, period start and agent
    // start, which the callers read by index.
    return banco
        .select(QStringLiteral("SELECT CodFunc, NroDeslig, DtaInicio, DtaInicioAg FROM FuncDeslig WHERE CodCli = ? AND "
                               "Tipo = 'H' AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND CodRisco = ? AND "
                               "CodAgRisco = ? ORDER BY CodFunc, NroDeslig, DtaInicio, DtaInicioAg"),
                {codCli, posto, setor, funcao, risco, agente})
        .rows;
}

}  // namespace

// Distinct employees in first-seen order; the rows are sorted by CodFunc, so the list is
// ascending.
QList<int> DesligadosComAgente(db::Database& banco, int codCli, int posto, int setor, int funcao, int risco, int agente) {
    QList<int> r;
    for (const QVariantList& l : linhasDosDesligamentos(banco, codCli, posto, setor, funcao, risco, agente))
        if (!r.contains(l.value(0).toInt()))
            r << l.value(0).toInt();
    return r;
}

void RegistraRemocaoAgente(db::Database& banco, db::TxId tx, int codCli, int posto, int setor, int funcao, int risco,
                           int agente, const QDate& fim) {
    for (const QVariantList& l : linhasDosDesligamentos(banco, codCli, posto, setor, funcao, risco, agente)) {
        // Rebuilds each row's key with its dates passed through DiaOcupacao, so they match the
        // stored form in the WHERE below.
        const QVariantList chave{codCli,        l.value(0), l.value(1), posto, setor, funcao, DiaOcupacao(DataLidaOcupacao(l.value(2))),
                                 risco,         agente,     DiaOcupacao(DataLidaOcupacao(l.value(3)))};
        const QString onde = QStringLiteral(
            "CodCli = ? AND CodFunc = ? AND NroDeslig = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ? AND "
            "DtaInicio = ? AND CodRisco = ? AND CodAgRisco = ? AND DtaInicioAg = ?");
        // An 'R' item already kept beside this same 'H' key means the agent was removed before.
        const auto registrada =
            banco.select(QStringLiteral("SELECT DtaFinal FROM FuncDeslig WHERE Tipo = 'R' AND ") + onde, chave).rows;
        if (!registrada.isEmpty()) {
            // Removed before (the agent planned again since): the exposure went on to the later end of the two.
            const QDate antes = DataLidaOcupacao(registrada.first().value(0));
            // The kept end only moves later. A valid `fim` replaces a missing or earlier end,
            // while an invalid `fim` changes nothing: for example, a kept end in March and a new
            // end in May becomes May.
            if (fim.isValid() && (!antes.isValid() || antes < fim))
                banco.exec(QStringLiteral("UPDATE FuncDeslig SET DtaFinal = ? WHERE Tipo = 'R' AND ") + onde,
                           QVariantList{DiaOcupacao(fim)} + chave, tx);
            continue;
        }
        // The record was written earlier, so its next Item is read from the table as the highest
        // plus one.
        const auto ultimo = banco.select(QStringLiteral("SELECT max(Item) FROM FuncDeslig WHERE CodCli = ? AND CodFunc = ? "
                                                        "AND NroDeslig = ?"),
                                         {codCli, l.value(0), l.value(1)});
        const int item = (ultimo.rows.isEmpty() ? 0 : ultimo.rows.first().value(0).toInt()) + 1;
        banco.insertRow(QStringLiteral("FuncDeslig"),
                        {"CodCli", "CodFunc", "NroDeslig", "Item", "Tipo", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio",
                         "CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal"},
                        {codCli, l.value(0), l.value(1), item, QStringLiteral("R"), posto, setor, funcao, chave.value(6),
                         risco, agente, chave.value(9), DiaOcupacao(fim)},
                        tx);
    }
}

void ExposicaoMovida(db::Database& banco, db::TxId tx, const QVariantList& periodo, int risco, int agente,
                     const QDate& inicioAntes, const QDate& fimAntes, const QDate& inicio, const QDate& fim) {
    // Unchanged dates need no update.
    if (inicio == inicioAntes && fim == fimAntes)
        return;
    QVariantList chave;
    // QDate values go through DiaOcupacao so they match the stored form; other values are passed
    // as they are.
    for (const QVariant& v : periodo)
        chave << (v.metaType().id() == QMetaType::QDate ? DiaOcupacao(v.toDate()) : v);
    chave << risco << agente << DiaOcupacao(inicioAntes);
    // A removal's end kept beside the row follows it too.
    banco.exec(QStringLiteral("UPDATE FuncDeslig SET DtaInicioAg = ? WHERE Tipo IN ('H', 'R') AND ") + kExposicaoRegistro,
               QVariantList{DiaOcupacao(inicio)} + chave, tx);
    // 'E' items carry the exposure's end in their key, so they are matched by the old end and
    // moved to both the new start and the new end.
    banco.exec(QStringLiteral("UPDATE FuncDeslig SET DtaInicioAg = ?, DtaFinal = ? WHERE Tipo = 'E' AND ") + kExposicaoRegistro +
                   QStringLiteral(" AND DtaFinal = ?"),
               QVariantList{DiaOcupacao(inicio), DiaOcupacao(fim)} + chave + QVariantList{DiaOcupacao(fimAntes)}, tx);
}

}  // namespace care
