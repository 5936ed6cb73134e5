#include "care/regras/DesfazDesligamento.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"

namespace care {

namespace {

// One exposure row of a period: built when first used, after the period's condition it extends.
const QString& exposicaoDesfeita() {
    static const QString condicao =
        CondicaoOcupacao + QStringLiteral(" AND CodRisco = ? AND CodAgRisco = ? AND DtaInicioAg = ?");
    return condicao;
}

}  // namespace

bool DesfazDesligamento::leDesligamento(const QList<ViaDesligamento>& vias, const QDate& data, int codAtend) {
    desfeito_ = LeDesligamento(banco_, codCli_, codFunc_, vias, data, codAtend);
    if (!desfeito_)
        return false;
    for (const EscritoDesligamento& e : desfeito_->escritos)
        if (!continuaComoGravado(e))
            recusaAlterada(e);
    return true;
}

// A row the leaving added, as it is now: as written, or gone (deleted since, which takes nothing back from anyone).
bool DesfazDesligamento::continuaComoGravado(const EscritoDesligamento& e) {
    std::optional<QString> agora;
    if (e.tipo == QLatin1Char('H'))
        agora = ConteudoExposicao(banco_, codCli_, codFunc_, e.periodo, e.risco, e.agente, e.inicioAg);
    else if (e.tipo == QLatin1Char('E'))
        agora = ConteudoEquipamento(banco_, codCli_, codFunc_, e.periodo, e.risco, e.agente, e.inicioAg, e.fim, e.epi);
    return !agora || *agora == e.conteudo;
}

// A row the leaving added, still there (as written or not).
bool DesfazDesligamento::presente(const EscritoDesligamento& e) {
    if (e.tipo == QLatin1Char('H'))
        return ConteudoExposicao(banco_, codCli_, codFunc_, e.periodo, e.risco, e.agente, e.inicioAg).has_value();
    if (e.tipo == QLatin1Char('E'))
        return ConteudoEquipamento(banco_, codCli_, codFunc_, e.periodo, e.risco, e.agente, e.inicioAg, e.fim, e.epi)
            .has_value();
    return false;
}

void DesfazDesligamento::recusaSePlanejamentoEmOutraEstacao(const QList<QDate>& fins) {
    QList<PeriodoFuncionario> lugares;
    if (desfeito_) {
        for (const EscritoDesligamento& e : desfeito_->escritos)
            if (presente(e))
                lugares << e.periodo;
    } else {
        QStringList marcas;
        QVariantList valores{codCli_, codFunc_};
        for (const QDate& d : fins) {
            if (!d.isValid())
                continue;
            marcas << QStringLiteral("?");
            valores << DiaOcupacao(d);
        }
        if (!marcas.isEmpty())
            for (const QVariantList& l :
                 linhas(QStringLiteral("SELECT DISTINCT CodPosto, CodSetor, CodFuncao FROM HFUNSTFC WHERE CodCli = ? AND "
                                       "CodFunc = ? AND TipoOrigem = '0' AND DtaFinal IN (") +
                            marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                        valores)) {
                PeriodoFuncionario p;
                p.posto = l.value(0).toInt();
                p.setor = l.value(1).toInt();
                p.funcao = l.value(2).toInt();
                lugares << p;
            }
    }
    if (!lugares.isEmpty())
        recusaSeLugaresEmOutraEstacao(lugares);
}

// The planning's unit is the company row, in edit from the wizard's first change to its save or cancel; a row
// of the place's planned agents another unit changed is held too. A form merely open holds neither, and a
// workstation that died holds nothing (its unit is undone as the engine meets it).
void DesfazDesligamento::recusaSeLugaresEmOutraEstacao(const QList<PeriodoFuncionario>& lugares) {
    bool preso = !banco_.rowsHeldElsewhere(QStringLiteral("CLIENTES"), {QStringLiteral("CodCli")},
                                           QStringLiteral("CodCli = ?"), {codCli_})
                      .isEmpty();
    QList<QVariantList> vistos;
    for (const PeriodoFuncionario& p : lugares) {
        const QVariantList lugar{codCli_, p.posto, p.setor, p.funcao};
        if (preso || vistos.contains(lugar))
            continue;
        vistos << lugar;
        preso = !banco_.rowsHeldElsewhere(QStringLiteral("AGRISCOP"), {QStringLiteral("CodAgRisco")},
                                          QStringLiteral("CodCli = ? AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?"),
                                          lugar)
                     .isEmpty();
    }
    if (!preso)
        return;
    const auto empresa = linhas(QStringLiteral("SELECT Nome FROM CLIENTES WHERE CodCli = ?"), {codCli_});
    const QString nome = empresa.isEmpty() ? QString::number(codCli_) : empresa.first().value(0).toString().trimmed();
    recusa(common::u("operação abortada. O Planejamento da Empresa ") + nome +
           common::u(" está sendo alterado em outra estação; nada foi desfeito. Aguarde que seja gravado ou cancelado e "
                     "tente novamente."));
}

bool DesfazDesligamento::aindaPlanejado(const PeriodoFuncionario& periodo, int risco, int agente, const QDate& desde) {
    recusaSeLugaresEmOutraEstacao({periodo});
    return AgenteAindaPlanejado(banco_, codCli_, periodo, risco, agente, desde);
}

// Named as the exposure list shows it now, so that the clerk finds it where the message says.
void DesfazDesligamento::recusaAlterada(const EscritoDesligamento& e) {
    const auto linha = linhas(QStringLiteral("SELECT DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE ") + exposicaoDesfeita(),
                              chaveHistorico(e.periodo) + QVariantList{e.risco, e.agente, DiaOcupacao(e.inicioAg)});
    const QDate inicio = linha.isEmpty() ? e.inicioAg : DataLidaOcupacao(linha.first().value(0));
    const QDate fim = linha.isEmpty() ? e.fim : DataLidaOcupacao(linha.first().value(1));
    const QString quem = desfeito_ && desfeito_->via == ViaDesligamento::Liberacao ? common::u("a liberação do ASO")
                                                                                   : common::u("o desligamento");
    const QString onde = ondeDoPeriodo(e.periodo);
    recusa(common::u("operação abortada. A exposição de ") + TextoCampoOcupacao(funcionario_, "Nome") +
           common::u(" ao agente ") + nomeAgente(e.risco, e.agente) +
           common::u(" de ") + DiaMesAno(inicio) + common::u(" a ") + DiaMesAno(fim) +
           common::u(" foi alterada depois que ") + quem +
           common::u(" a gravou; nada foi desfeito. Exclua ou restaure esse registro no \"Histórico de Exposição\" ") +
           onde + common::u(" e tente novamente."));
}

void DesfazDesligamento::desfazDesligamento(const std::optional<PeriodoFuncionario>& o, const QDate& fimOcupacao,
                                            const QDate& fimSublocacoes) {
    std::optional<PeriodoFuncionario> reaberta;
    if (desfeito_) {
        reaberta = desfazRegistrado();
    } else if (o) {
        const QList<PeriodoFuncionario> estadas =
            sublocacoes(*o, QStringLiteral("DtaFinal = ?"), {DiaOcupacao(fimSublocacoes)});
        perguntaEstadasReabertas(estadas, fimSublocacoes);
        for (const PeriodoFuncionario& s : estadas)
            reabreSublocacao(*o, s, fimSublocacoes);
        excluiHistoricoPPP(*o, false, fimOcupacao);
        exec(QStringLiteral("UPDATE FuncSTFC SET DtaFinal = NULL WHERE ") + CondicaoOcupacao, chave(*o));
        reaberta = o;
    }
    // The status and dates the leaving replaced, where its record keeps them: a release after the switch's
    // dismissal, removed, leaves her dismissed by the switch. A record of an earlier version, or none: active.
    const std::optional<SituacaoFuncionario> anterior = desfeito_ ? desfeito_->anterior : std::nullopt;
    const auto dia = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    atribui(funcionario_, "DtaDem", anterior ? dia(anterior->demissao) : QVariant());
    atribui(funcionario_, "DtaDeslig", anterior ? dia(anterior->desligamento) : QVariant());
    atribui(funcionario_, "Status",
            anterior && !anterior->status.isEmpty() ? anterior->status : QStringLiteral("0"));
    if (!reaberta)
        return;
    // Only the planning's description, which the leaving stored: an earlier text it left in place (the planning
    // described nothing) is the occupation's own.
    const auto preenche = linhas(QStringLiteral("SELECT PreenchCBO FROM FuncSTFC WHERE ") + CondicaoOcupacao,
                                 chave(*reaberta));
    if (!preenche.isEmpty() && preenche.first().value(0).toString() != QLatin1String("0"))
        exec(QStringLiteral("DELETE FROM HRASTFC WHERE ") + CondicaoOcupacao +
                 QStringLiteral(" AND Atividades IN (SELECT AtividadeCBO FROM STFCObs WHERE CodCli = ? AND CodPosto = ? "
                                "AND CodSetor = ? AND CodFuncao = ?)"),
             chave(*reaberta) + QVariantList{codCli_, reaberta->posto, reaberta->setor, reaberta->funcao});
}

std::optional<PeriodoFuncionario> DesfazDesligamento::desfazRegistrado() {
    std::optional<PeriodoFuncionario> reaberta;
    if (!desfeito_)
        return reaberta;
    QList<EscritoDesligamento> mantidas;  // exposure rows it wrote that stay: the only trace of that exposure
    // The periods first, so that a row it wrote is judged by its period as the undo leaves it.
    for (const EscritoDesligamento& e : desfeito_->escritos) {
        if (e.tipo == QLatin1Char('O')) {
            const int mudadas = exec(QStringLiteral("UPDATE FuncSTFC SET DtaFinal = ? WHERE ") + CondicaoOcupacao +
                                         QStringLiteral(" AND DtaFinal = ?"),
                                     QVariantList{DiaOcupacao(e.anterior)} + chave(e.periodo) +
                                         QVariantList{DiaOcupacao(e.fim)});
            if (mudadas > 0 && !e.anterior.isValid())
                reaberta = e.periodo;
        } else if (e.tipo == QLatin1Char('S')) {
            exec(QStringLiteral("UPDATE FuncPos SET DtaFinal = NULL WHERE ") + CondicaoSublocacao +
                     QStringLiteral(" AND DtaFinal = ?"),
                 chaveSublocacao(e.periodo, e.sublocacao) + QVariantList{DiaOcupacao(e.fim)});
        }
    }
    for (const EscritoDesligamento& e : desfeito_->escritos) {
        if (e.tipo == QLatin1Char('H') || e.tipo == QLatin1Char('E')) {
            // A row gone or changed since is left as it is. One whose agent was removed since with its history stays,
            // to go on to the removal's end as the others' history went, whether or not the agent was planned again;
            // so does one whose agent is no longer planned, the only trace of that exposure; its equipment with it.
            // Neither while its period, as the undo leaves it, ended before the row's start: those days were
            // nobody's exposure (a release after the switch's dismissal wrote them, and she stays dismissed).
            if (!presente(e) || !continuaComoGravado(e))
                continue;
            const EscritoDesligamento* r = remocao(e);
            const QDate fimPeriodo = fimDoPeriodo(e.periodo);
            const bool dentro = !fimPeriodo.isValid() || fimPeriodo >= e.inicioAg;
            if (dentro && ((r && r->fim.isValid()) || !aindaPlanejado(e.periodo, e.risco, e.agente, e.inicioAg))) {
                if (e.tipo == QLatin1Char('H'))
                    mantidas << e;
                continue;
            }
            const QVariantList chave9 = chaveHistorico(e.periodo) + QVariantList{e.risco, e.agente, DiaOcupacao(e.inicioAg)};
            if (e.tipo == QLatin1Char('E')) {
                exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + exposicaoDesfeita() +
                         QStringLiteral(" AND DtaFinal = ? AND CodEPI = ?"),
                     chave9 + QVariantList{DiaOcupacao(e.fim), e.epi});
            } else {
                exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + exposicaoDesfeita(), chave9);
                exec(QStringLiteral("DELETE FROM HFUNSTFC WHERE ") + exposicaoDesfeita(), chave9);
            }
        }
    }
    // Once the periods are open again; the latest row of an agent first (the record keeps them by start), so that
    // the days after it go on that row and an earlier one finds them stated.
    QStringList foraDoPPP;
    for (auto e = mantidas.crbegin(); e != mantidas.crend(); ++e)
        if (const std::optional<QString> aviso = continuaAteRemocao(*e); aviso && !foraDoPPP.contains(*aviso))
            foraDoPPP << *aviso;
    ApagaDesligamento(banco_, conexao_.transaction(), codCli_, codFunc_, desfeito_->seq);
    for (const QString& aviso : foraDoPPP)
        sessao_.Msg().MsgUsuario(aviso);
    return reaberta;
}

// The agent's removal the record keeps beside the exposure row `e` (RegistraRemocaoAgente); none when it was not
// removed since.
const EscritoDesligamento* DesfazDesligamento::remocao(const EscritoDesligamento& e) const {
    for (const EscritoDesligamento& r : desfeito_->escritos)
        if (r.tipo == QLatin1Char('R') && r.periodo.posto == e.periodo.posto && r.periodo.setor == e.periodo.setor &&
            r.periodo.funcao == e.periodo.funcao && r.periodo.inicio == e.periodo.inicio && r.risco == e.risco &&
            r.agente == e.agente && r.inicioAg == e.inicioAg)
            return &r;
    return nullptr;
}

// The row `e` kept after the agent's removal. With its history to an end after the row's own, his exposure goes on
// to it (within his period as it stands now: one another writer ended keeps it inside), on the days no other row of
// the agent there states: the stretch right after the row carries the row on, equipment and all (as the exposure
// dialog moves an end); a stretch after another row is a row of its own with the same values and equipment. Removed
// writing no history for him (nobody was listed, or the engineer chose none), the first day after the row that no
// row states is on no PPP: the notice naming it. Not removed since, nothing.
std::optional<QString> DesfazDesligamento::continuaAteRemocao(const EscritoDesligamento& e) {
    const EscritoDesligamento* r = remocao(e);
    if (!r)
        return std::nullopt;
    const QVariantList chave9 = chaveHistorico(e.periodo) + QVariantList{e.risco, e.agente, DiaOcupacao(e.inicioAg)};
    const auto linha = linhas(QStringLiteral("SELECT DtaFinal FROM HFUNSTFC WHERE ") + exposicaoDesfeita(), chave9);
    const QDate fimLinha = linha.isEmpty() ? QDate() : DataLidaOcupacao(linha.first().value(0));
    if (!fimLinha.isValid())
        return std::nullopt;
    const QList<registers::DiasExposicao> outras =
        DiasDoAgente(banco_, codCli_, codFunc_, e.periodo, e.risco, e.agente, e.inicioAg);
    const QDate fimPeriodo = fimDoPeriodo(e.periodo);
    if (!r->fim.isValid()) {
        const QList<registers::DiasExposicao> semPPP = registers::DiasDescobertos({fimLinha.addDays(1), fimPeriodo}, outras);
        if (semPPP.isEmpty())
            return std::nullopt;
        return common::u("a exposição de ") + TextoCampoOcupacao(funcionario_, "Nome") + common::u(" ao agente ") +
               nomeAgente(e.risco, e.agente) + common::u(" a partir de ") + DiaMesAno(semPPP.first().inicio) +
               common::u(" não consta de nenhum PPP: o agente foi excluído do Planejamento sem registrar o histórico. Se "
                         "for o caso, inclua-a no \"Histórico de Exposição\" ") +
               ondeDoPeriodo(e.periodo) + QLatin1Char('.');
    }
    const QDate fim = fimPeriodo.isValid() && fimPeriodo < r->fim ? fimPeriodo : r->fim;
    if (fim <= fimLinha)
        return std::nullopt;
    QDate fimNovo = fimLinha;
    for (const registers::DiasExposicao& d : registers::DiasDescobertos({fimLinha.addDays(1), fim}, outras)) {
        if (d.inicio == fimLinha.addDays(1))
            fimNovo = d.fim;
        else  // a day alone too, as the history's writer writes it
            copiaExposicao(chave9, fimLinha, d);
    }
    if (fimNovo == fimLinha)
        return std::nullopt;
    exec(QStringLiteral("UPDATE HEPIAG SET DtaFinal = ? WHERE ") + exposicaoDesfeita() + QStringLiteral(" AND DtaFinal = ?"),
         QVariantList{DiaOcupacao(fimNovo)} + chave9 + QVariantList{DiaOcupacao(fimLinha)});
    exec(QStringLiteral("UPDATE HFUNSTFC SET DtaFinal = ? WHERE ") + exposicaoDesfeita(),
         QVariantList{DiaOcupacao(fimNovo)} + chave9);
    // Another leaving's record of the row follows it, as when the exposure dialog moves its dates.
    ExposicaoMovida(banco_, conexao_.transaction(), chaveHistorico(e.periodo), e.risco, e.agente, e.inicioAg, fimLinha,
                    e.inicioAg, fimNovo);
    return std::nullopt;
}

// The exposure row `chave9` (ending on `fimLinha`) and its equipment, copied to the days `d`.
void DesfazDesligamento::copiaExposicao(const QVariantList& chave9, const QDate& fimLinha, const registers::DiasExposicao& d) {
    const QString periodo = QStringLiteral("CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, CodRisco, CodAgRisco");
    const QString valores = QStringLiteral("Intensidade1, Intensidade2, CodTec, TipoMedicao, TipoExposicao, CodEPC, "
                                           "EficazEPC, Nocivo, TipoOrigem");
    const QVariantList dias{DiaOcupacao(d.inicio), DiaOcupacao(d.fim)};
    exec(QStringLiteral("INSERT INTO HFUNSTFC (%1, DtaInicioAg, DtaFinal, %2) SELECT %1, ?, ?, %2 FROM HFUNSTFC WHERE ")
                 .arg(periodo, valores) +
             exposicaoDesfeita(),
         dias + chave9);
    exec(QStringLiteral("INSERT INTO HEPIAG (%1, DtaInicioAg, DtaFinal, CodEPI, EficazEPI) SELECT %1, ?, ?, CodEPI, "
                        "EficazEPI FROM HEPIAG WHERE ")
                 .arg(periodo) +
             exposicaoDesfeita() + QStringLiteral(" AND DtaFinal = ?"),
         dias + chave9 + QVariantList{DiaOcupacao(fimLinha)});
}

// The period's end as it stands: the occupation's (workplace 0) or the stay's.
QDate DesfazDesligamento::fimDoPeriodo(const PeriodoFuncionario& p) {
    const auto l = p.posto == 0
                       ? linhas(QStringLiteral("SELECT DtaFinal FROM FuncSTFC WHERE ") + CondicaoOcupacao, chaveHistorico(p))
                       : linhas(QStringLiteral("SELECT DtaFinal FROM FuncPos WHERE CodCli = ? AND CodFunc = ? AND "
                                               "CodPostoSub = ? AND CodSetorSub = ? AND CodFuncaoSub = ? AND DtaInicioSub = ?"),
                                chaveHistorico(p));
    return l.isEmpty() ? QDate() : DataLidaOcupacao(l.first().value(0));
}

QString DesfazDesligamento::nomeAgente(int risco, int agente) {
    const auto l = linhas(QStringLiteral("SELECT Descricao FROM AGRISCOS WHERE CodRisco = ? AND CodAgRisco = ?"),
                          {risco, agente});
    return l.isEmpty() ? QString::number(agente) : l.first().value(0).toString().trimmed();
}

// Where the exposure list of the period is: the occupation's, or the stay's at its workplace.
QString DesfazDesligamento::ondeDoPeriodo(const PeriodoFuncionario& p) {
    return p.posto == 0 ? common::u("da Ocupação")
                        : common::u("da Sublocação (") + linhaPosto(p.posto).value(2).toString() + QLatin1Char(')');
}

// An earlier version's leaving kept no record of the stays it ended: every stay of the occupation ended on its day
// is reopened, one the clerk ended apart that day too. Named before anything is undone; "Não" undoes nothing.
void DesfazDesligamento::perguntaEstadasReabertas(const QList<PeriodoFuncionario>& estadas, const QDate& fim) {
    if (estadas.isEmpty())
        return;
    QStringList nomes;
    for (const PeriodoFuncionario& s : estadas)
        nomes << linhaPosto(s.posto).value(2).toString().trimmed() + common::u(" (desde ") + DiaMesAno(s.inicio) +
                     QLatin1Char(')');
    if (!sessao_.Msg().PerguntaUsuario(
            common::u("este desligamento foi gravado por uma versão anterior do Vesk, sem o registro do que encerrou: "
                      "desfazê-lo reabre as Sublocações encerradas em ") +
            DiaMesAno(fim) + common::u(", ") + nomes.join(QStringLiteral(", ")) +
            common::u(", ainda que alguma tenha sido encerrada à parte nesse dia. Deseja realmente prosseguir?")))
        throw ui::Abort();
}

void DesfazDesligamento::reabreSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim) {
    excluiHistoricoPPP(s, false, fim);
    exec(QStringLiteral("UPDATE FuncPos SET DtaFinal = NULL WHERE ") + CondicaoSublocacao, chaveSublocacao(o, s));
}

void DesfazDesligamento::excluiHistoricoPPP(const PeriodoFuncionario& periodo, bool todo, const QDate& fimGerado) {
    const QVariantList chave6 = chaveHistorico(periodo);
    if (todo) {
        exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + CondicaoOcupacao, chave6);
        exec(QStringLiteral("DELETE FROM HFUNSTFC WHERE ") + CondicaoOcupacao, chave6);
        return;
    }
    if (!fimGerado.isValid())
        return;
    const auto gerados = linhas(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg FROM HFUNSTFC WHERE ") +
                                    CondicaoOcupacao + QStringLiteral(" AND TipoOrigem = '0' AND DtaFinal = ?"),
                                chave6 + QVariantList{DiaOcupacao(fimGerado)});
    if (!gerados.isEmpty())
        recusaSeLugaresEmOutraEstacao({periodo});
    for (const QVariantList& g : gerados) {
        const QDate inicioAg = DataLidaOcupacao(g.value(2));
        const int risco = g.value(0).toInt(), agente = g.value(1).toInt();
        // Nothing tells whose the row is: deleted only where the planning states that exposure again exactly (the row
        // as its writer would add it now, beside the other rows there). A row corrected since, or one an agent's
        // removal wrote before the agent was planned again otherwise, stays.
        const std::optional<QString> planejado =
            ConteudoPlanejado(banco_, codCli_, codFunc_, periodo, risco, agente, inicioAg, fimGerado);
        if (!planejado || ConteudoExposicao(banco_, codCli_, codFunc_, periodo, risco, agente, inicioAg) != planejado)
            continue;
        const QVariantList chave9 = chave6 + QVariantList{g.value(0), g.value(1), DiaOcupacao(inicioAg)};
        exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + exposicaoDesfeita() + QStringLiteral(" AND DtaFinal = ?"),
             chave9 + QVariantList{DiaOcupacao(fimGerado)});
        exec(QStringLiteral("DELETE FROM HFUNSTFC WHERE ") + exposicaoDesfeita(), chave9);
    }
}

}  // namespace care
