/*
 * Builds a new attendance in the session's attendance block from the wizard's
 * EscolhaNovoAtendimento. CriaAtendimento runs the steps in a fixed order. anexaAtendimento
 * appends the TbExameCli row and gives it its code, then anexaComplemento appends the TbExClinAd
 * row that copies that code. examesERiscos then fills TbExameAso and TbRiscoASO, either with the
 * single evaluation exam or with the risks and planned exams of the occupation and its
 * sublocations. The attendance table's Tag reads 0 while this runs and becomes 1 only after every
 * step has succeeded; on any exception the appended rows still in insert are cancelled and the
 * exception is rethrown.
 */
#include "care/regras/NovoAtendimento.h"

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/ExamesAtendimento.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

void anexaAtendimento(common::Sessao& sessao, const EscolhaNovoAtendimento& e) {
    db::Table& fun = sessao.Cadastros().TbFunciona;
    db::Table& atend = sessao.Atendimento().TbExameCli;
    atend.Append();
    // A chosen sector (above 0) sets sector and function together; a sector of 0 leaves both to be
    // copied from the employee row below.
    if (e.setor > 0) {
        atend[QStringLiteral("CodSetor")].SetAsInteger(e.setor);
        atend[QStringLiteral("CodFuncao")].SetAsInteger(e.funcao);
    }
    // The code must exist before anexaComplemento runs, because the complement row copies it from
    // this row.
    common::GeraNroSeq(sessao, atend, QStringLiteral("CodAtend"));
    // The exam type is stored as text, e.g. tipo 3 becomes "3".
    atend[QStringLiteral("TipoExVovezedezir")].SetAsString(QString::number(e.tipo));
    // Reached when no sector was chosen or the choice was 0: sector, function and start date are
    // all copied from the current employee row, so DtaInicio is set only on this path.
    if (atend[QStringLiteral("CodSetor")].IsNull() || atend[QStringLiteral("CodSetor")].AsInteger() == 0) {
        for (const char* c : {"CodSetor", "CodFuncao", "DtaInicio"})
            atend[QString::fromLatin1(c)].SetValue(fun[QString::fromLatin1(c)].Value());
    }
    atend[QStringLiteral("Exame")].SetAsString(e.comOcupacao ? QStringLiteral("S") : QStringLiteral("R"));
    // A new attendance starts with workplace 0, Apto "0", Status "A" and the session clock's date.
    atend[QStringLiteral("CodPosto")].SetAsInteger(0);
    atend[QStringLiteral("Apto")].SetAsString(QStringLiteral("0"));
    atend[QStringLiteral("Status")].SetAsString(QStringLiteral("A"));
    atend[QStringLiteral("DtaCad")].SetAsDate(sessao.Relogio().today());
}

void anexaComplemento(common::Sessao& sessao, const EscolhaNovoAtendimento& e) {
    db::Table& ad = sessao.Atendimento().TbExClinAd;
    // Opened on demand so the append below works even when the complement table is still closed.
    if (!ad.Active())
        ad.Open();
    ad.Append();
    // Depends on anexaAtendimento having run: the attendance row's CodAtend is the link between
    // the two rows.
    ad[QStringLiteral("CodAtend")].SetValue(sessao.Atendimento().TbExameCli[QStringLiteral("CodAtend")].Value());
    ad[QStringLiteral("CodAtendente")].SetValue(sessao.TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
    ad[QStringLiteral("OcupASO")].SetAsString(e.ocupASO);
    // The default "0" stays when no sublocation is chosen; modo Atual writes "2", while Posto and
    // Posicao both write "1".
    ad[QStringLiteral("Sublocacao")].SetAsString(QStringLiteral("0"));
    if (e.modo != ModoSublocacao::Nenhum) {
        ad[QStringLiteral("CodPostoSub")].SetAsInteger(e.postoSub);
        ad[QStringLiteral("CodSetorSub")].SetAsInteger(e.setorSub);
        ad[QStringLiteral("CodFuncaoSub")].SetAsInteger(e.funcaoSub);
        ad[QStringLiteral("Sublocacao")].SetAsString(e.modo == ModoSublocacao::Atual ? QStringLiteral("2")
                                                                                     : QStringLiteral("1"));
    }
    // The enum's number is written as text: Nenhum "0", Escolhida "1", Todas "2".
    ad[QStringLiteral("SublocacaoFin")].SetAsString(QString::number(static_cast<int>(e.finaliza)));
    // Only a chosen sublocation names the workplace to finish; Todas leaves CodPostoFin unset.
    if (e.finaliza == ModoFinaliza::Escolhida)
        ad[QStringLiteral("CodPostoFin")].SetAsInteger(e.postoFin);
    // With no date given, DtaFinal is left unset even when sublocations are finished.
    if (e.finaliza != ModoFinaliza::Nenhum && e.dataFinal)
        ad[QStringLiteral("DtaFinal")].SetAsDate(*e.dataFinal);
}

// The single clinical exam of a medical evaluation, priced by the company's evaluation value.
void exameAvaliacao(common::Sessao& sessao) {
    db::Table& exames = sessao.Atendimento().TbExameAso;
    // A value of zero or less counts as not charged.
    const db::Currency valor = sessao.Cadastros().TbClientes[QStringLiteral("VlrAvaliacao")].AsCurrency();
    exames.Append();
    exames[QStringLiteral("CodExame")].SetAsInteger(0);
    exames[QStringLiteral("CodPosto")].SetAsInteger(0);
    exames[QStringLiteral("PPP")].SetAsString(QStringLiteral("1"));
    // E.g. a value of 0 gives ExCoberto "0" and VlrExame 0; any positive value is copied as it is
    // with ExCoberto "1".
    const bool cobrado = valor > db::Currency();
    exames[QStringLiteral("ExCoberto")].SetAsString(cobrado ? QStringLiteral("1") : QStringLiteral("0"));
    exames[QStringLiteral("VlrExame")].SetAsCurrency(cobrado ? valor : db::Currency());
    // Unlike the attendance and complement rows, which stay in insert, the exam row is posted
    // here.
    exames.Post();
}

void examesERiscos(common::Sessao& sessao, const EscolhaNovoAtendimento& e) {
    BlocoAtendimento& a = sessao.Atendimento();
    // Both tables are opened before either branch, so the evaluation path and the planning path
    // find them active.
    for (db::Table* t : {&a.TbExameAso, &a.TbRiscoASO})
        if (!t->Active())
            t->Open();
    // Type 6 gets only the evaluation exam: no risks and no planned exams.
    if (e.tipo == 6) {
        exameAvaliacao(sessao);
        return;
    }
    const int setor = a.TbExameCli[QStringLiteral("CodSetor")].AsInteger();
    const int funcao = a.TbExameCli[QStringLiteral("CodFuncao")].AsInteger();
    // Workplace 0 is the occupation itself; its risks are added before its planned exams.
    IncluiRiscosASO(sessao, 0, setor, funcao);
    IncluiExamesPlanejados(sessao, a.ExamesAtendimento, 0, setor, funcao);
    // A sublocation named in the choice replaces the search of open sublocations: its agents are
    // added only when the destination workplace's flag is "0", its planned exams always.
    if (e.postoSub > 0) {
        if (e.asoPosto == QLatin1String("0"))
            IncluiRiscosASO(sessao, e.postoSub, e.setorSub, e.funcaoSub);
        IncluiExamesPlanejados(sessao, a.ExamesAtendimento, e.postoSub, e.setorSub, e.funcaoSub);
        return;
    }
    // Open sublocations are added only when the system parameter ExSublocacao is "0".
    if (sessao.ParametrosSistema()[QStringLiteral("ExSublocacao")].AsString() != QLatin1String("0"))
        return;
    for (const SublocacaoAberta& s : SublocacoesAbertas(sessao)) {
        // Risks need both the workplace's and the sublocation's ASO flags at "0"; planned exams
        // are added for every open sublocation.
        if (s.asoPosto == QLatin1String("0") && s.aso == QLatin1String("0"))
            IncluiRiscosASO(sessao, s.posto, s.setor, s.funcao);
        IncluiExamesPlanejados(sessao, a.ExamesAtendimento, s.posto, s.setor, s.funcao);
    }
}

}  // namespace

QList<SublocacaoAberta> SublocacoesAbertas(common::Sessao& sessao) {
    const db::Table& fun = sessao.Cadastros().TbFunciona;
    QList<SublocacaoAberta> r;
    // An employee with no occupation start has no current occupation, so the list is empty without
    // a query.
    if (fun[QStringLiteral("DtaInicio")].IsNull())
        return r;
    // Only still-open stays of the head-office occupation (CodPosto 0) are read. The INNER JOIN
    // drops stays whose workplace has no PostoTra row, while a missing sector or function gives an
    // empty description.
    const auto linhas =
        sessao.Banco()
            .select(QStringLiteral("SELECT F.CodPostoSub, F.CodSetorSub, F.CodFuncaoSub, P.Nome, F.OcupASO, F.ASO, "
                                   "P.OcupASO, P.ASO, S.Descricao, U.Descricao FROM FuncPos F INNER JOIN PostoTra P ON "
                                   "P.CodCli = F.CodCli AND P.CodPosto = F.CodPostoSub LEFT JOIN SETORES S ON "
                                   "S.CodSetor = F.CodSetorSub LEFT JOIN FUNCOES U ON U.CodFuncao = F.CodFuncaoSub "
                                   "WHERE F.CodCli = ? AND F.CodFunc = ? AND F.CodPosto = 0 AND F.CodSetor = ? AND "
                                   "F.CodFuncao = ? AND F.DtaInicio = ? AND F.DtaFinal IS NULL "
                                   "ORDER BY P.Nome, F.CodPostoSub, S.Descricao, U.Descricao"),
                    {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value(),
                     fun[QStringLiteral("CodSetor")].Value(), fun[QStringLiteral("CodFuncao")].Value(),
                     fun[QStringLiteral("DtaInicio")].AsDate()})
            .rows;
    // Columns map by position onto the struct's fields in declaration order, so the SELECT list
    // and the struct must change together.
    for (const QVariantList& l : linhas)
        r << SublocacaoAberta{l[0].toInt(),    l[1].toInt(),    l[2].toInt(),    l[3].toString(),
                              l[4].toString(), l[5].toString(), l[6].toString(), l[7].toString(),
                              l[8].toString(), l[9].toString()};
    return r;
}

void CriaAtendimento(common::Sessao& sessao, const EscolhaNovoAtendimento& escolha) {
    BlocoAtendimento& a = sessao.Atendimento();
    // Tag 0 marks the attendance as unfinished; it becomes 1 only at the end, so any failure
    // leaves 0.
    a.TbExameCli.Tag = 0;
    // Cleared first so that no sublocation from an earlier run stays in place.
    a.SublocacaoNovoAtendimento = {};
    try {
        anexaAtendimento(sessao, escolha);
        anexaComplemento(sessao, escolha);
        // Set once both rows exist, so every later step runs with the chosen sublocation in place.
        a.SublocacaoNovoAtendimento = {escolha.postoSub, escolha.setorSub, escolha.funcaoSub};
        CalculaIdadeFuncionario(sessao, a.ExamesAtendimento, sessao.Relogio().today());
        a.NomeTipoExame = DefineCamposTipoExame(sessao, a.ExamesAtendimento);
        examesERiscos(sessao, escolha);
    } catch (...) {
        // The rows appended stay nowhere: a pending attendance would be saved by the next post of the employee.
        for (db::Table* t : {&a.TbExClinAd, &a.TbExameCli})
            if (t->State() == db::dsInsert)
                t->Cancel();
        // Cleared again before rethrowing, so a failed run leaves no sublocation recorded.
        a.SublocacaoNovoAtendimento = {};
        throw;
    }
    a.TbExameCli.Tag = 1;
}

}  // namespace care
