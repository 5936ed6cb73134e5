/*
 * Fills an attendance's exams from the data the session has positioned: the current company,
 * employee and attendance. The employee's age and the exam kind are derived first. The kind's
 * number is turned into the names of the company's contract columns and the planning's flag
 * column, kept in EstadoExamesAtendimento. IncluiExamesPlanejados then reads those names to copy
 * the function's planned exams into the attendance, pricing and marking each one's coverage, and
 * it refuses to run until both the age and the names are set. IncluiRiscosASO adds the planned
 * agents that an ASO shows, independently of that state.
 */
#include "care/regras/ExamesAtendimento.h"

#include "care/regras/BlocoAtendimento.h"
#include "care/regras/Convocacao.h"
#include "common/DateHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "planning/regras/BlocoPlanejamento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace care {

namespace {

using common::u;

// A field's value as text, looked up by its name.
QString texto(const db::DataSet& ds, const QString& campo) { return ds.FieldByName(campo).AsString(); }

}  // namespace

std::optional<CamposTipoExame> CamposDoTipoExame(const QString& tipo) {
    // The suffix gives four column names; for "Ad" they are "ExAd", "ExAdCoberto", "CobrExAd" and
    // "VlrExAd". The display name goes through u, the planning column name through Latin-1.
    const auto campos = [](const char* nome, const char* tipoExame, const char* sufixo) {
        const QString s = QString::fromLatin1(sufixo);
        return CamposTipoExame{u(nome), QString::fromLatin1(tipoExame), QStringLiteral("Ex") + s,
                               QStringLiteral("Ex") + s + QStringLiteral("Coberto"), QStringLiteral("CobrEx") + s,
                               QStringLiteral("VlrEx") + s};
    };
    // Text that is not a number reads as 0 and falls to the default, so an empty or unknown kind
    // gives no names.
    switch (tipo.toInt()) {
    case 1: return campos("Admissional", "Admissional", "Ad");
    case 2: return campos("Demissional", "Demissional", "De");
    case 3: return campos("Mudança de Função", "MudFuncao", "MF");
    case 4: return campos("Periódico", "Periodico", "Pe");
    case 5: return campos("Retorno ao Trabalho", "RetTrabalho", "RT");
    // A medical evaluation follows the periodic exam's planning and contract.
    case 6: return campos("Avaliação Médica", "Periodico", "Pe");
    default: return std::nullopt;
    }
}

void CalculaIdadeFuncionario(common::Sessao& sessao, EstadoExamesAtendimento& estado, const QDate& data) {
    // Cleared before the checks, so a refused call leaves no age from the previous employee.
    estado.IdadeAnos.reset();
    estado.IdadeMeses = 0;
    const db::Field& nascimento = sessao.Cadastros().TbFunciona.FieldByName(QStringLiteral("DtaNasc"));
    const QDate nasc = nascimento.IsNull() ? QDate() : nascimento.AsDate();
    // No birth date, no age and no exam validities: the user is told what to fill in on the employee.
    if (!nasc.isValid())
        sessao.Msg().MsgAbortaUsuario(u("a Data de Nascimento do funcionário não está preenchida."));
    // The birth date is checked before the attendance date, so a missing birth date is the message
    // shown when both are wrong.
    if (!data.isValid())
        sessao.Msg().MsgAbortaUsuario(u("Data inválida"));
    if (nasc > data)
        sessao.Msg().MsgAbortaUsuario(u("a Data de Nascimento do funcionário é posterior à data do atendimento."));
    const common::Idade idade = common::CalculaIdade(nasc, data);
    estado.IdadeAnos = idade.anos;
    estado.IdadeMeses = idade.meses;
}

QString DefineCamposTipoExame(common::Sessao& sessao, EstadoExamesAtendimento& estado) {
    estado.TipoExame.clear();
    estado.CampoTipoExame.clear();
    estado.CampoCobreComplementares.clear();
    estado.CampoExCoberto.clear();
    estado.CampoCobrExame.clear();
    estado.CampoVlrExame.clear();
    // Trimmed, so a kind stored with padding still maps.
    const QString tipo = texto(sessao.Atendimento().TbExameCli, QStringLiteral("TipoExVovezedezir")).trimmed();
    const std::optional<CamposTipoExame> c = CamposDoTipoExame(tipo);
    if (!c)
        sessao.Msg().MsgAbortaUsuario(u("tipo de exame desconhecido no atendimento. Favor verificar !"));
    estado.TipoExame = tipo;
    estado.CampoTipoExame = c->tipoExame;
    estado.CampoCobreComplementares = c->cobreComplementares;
    estado.CampoExCoberto = c->exCoberto;
    estado.CampoCobrExame = c->cobrExame;
    estado.CampoVlrExame = c->vlrExame;
    return c->nome;
}

// Only a company whose CodPrestadora is 1 is priced; any other gets "0" and a zero price.
CoberturaExame CalculaCoberturaExame(const db::DataSet& cliente, const db::DataSet* cobertura,
                                     const EstadoExamesAtendimento& estado, int codExame, db::Currency padrao) {
    if (cliente.FieldByName(QStringLiteral("CodPrestadora")).AsInteger() != 1)
        return {QStringLiteral("0"), db::Currency()};
    // A complementary exam: if the company's column for the kind is "0", the result is "0" at the
    // catalogue price `padrao`. With no covered-exam row it is "1" at `padrao`. Otherwise the
    // row's coverage column is used, at its own price if that is above zero, else at `padrao`.
    if (codExame != 0) {
        if (texto(cliente, estado.CampoCobreComplementares) == QLatin1String("0"))
            return {QStringLiteral("0"), padrao};
        if (!cobertura)
            return {QStringLiteral("1"), padrao};
        const db::Currency valor = cobertura->FieldByName(QStringLiteral("VlrExame")).AsCurrency();
        return {texto(*cobertura, estado.CampoExCoberto), valor > db::Currency() ? valor : padrao};
    }
    // The clinical exam (code 0): for example kind 1, TipoContrato "2" and CobrExAd "1" give "0"
    // with a zero price. Otherwise it is "1" at the company's VlrEx price for the kind.
    if (texto(cliente, QStringLiteral("TipoContrato")) != QLatin1String("1") &&
        texto(cliente, estado.CampoCobrExame) != QLatin1String("0"))
        return {QStringLiteral("0"), db::Currency()};
    return {QStringLiteral("1"), cliente.FieldByName(estado.CampoVlrExame).AsCurrency()};
}

void DefineValorCoberturaExame(common::Sessao& sessao, const EstadoExamesAtendimento& estado, db::Currency padrao) {
    db::Table& exame = sessao.Atendimento().TbExameAso;
    const int codExame = exame.FieldByName(QStringLiteral("CodExame")).AsInteger();
    const int codCli = sessao.Cadastros().TbClientes.FieldByName(QStringLiteral("CodCli")).AsInteger();
    db::Table& cob = sessao.Cadastros().TbCliCobExAux;
    // The covered-exam table is opened on first use and left open for later calls.
    if (!cob.Active())
        cob.Open();
    // Only a complementary exam is looked up. A successful Locate leaves the table on the matching
    // row, which is passed on as the covered-exam row.
    const bool temLinha = codExame != 0 && cob.Locate(QStringLiteral("CodCli;CodExame"), {codCli, codExame});
    const CoberturaExame c = CalculaCoberturaExame(sessao.Cadastros().TbClientes, temLinha ? &cob : nullptr, estado, codExame, padrao);
    exame.FieldByName(QStringLiteral("ExCoberto")).SetAsString(c.ExCoberto);
    exame.FieldByName(QStringLiteral("VlrExame")).SetAsCurrency(c.VlrExame);
}

// An age-banded planning in an admission ("1") with a positive RepAposAdmissao uses the
// after-admission interval; every other case is computed from the age in whole years.
int CalculaValidadeExame(const db::DataSet& exame, const QString& tipoExame, int idadeAnos) {
    const PeriodicidadeExame p = PeriodicidadeExame::De(exame);
    if (p.PorFaixaEtaria() && tipoExame == QLatin1String("1") && p.RepAposAdmissao > 0)
        return CalcVencAposAdmissao(p);
    return MesesPorIdade(p, static_cast<quint16>(idadeAnos));
}

void IncluiExamesPlanejados(common::Sessao& sessao, const EstadoExamesAtendimento& estado, int codPosto, int codSetor,
                            int codFuncao) {
    // Keeps the wait cursor shown for the whole loop.
    ui::WaitCursor espera;
    // Both the kind's field names and the age must have been set by the two steps above.
    if (estado.CampoTipoExame.isEmpty() || !estado.IdadeAnos)
        sessao.Msg().MsgAbortaUsuario(u("o tipo de exame e a idade do funcionário não foram definidos."));
    const int codCli = sessao.Cadastros().TbClientes.FieldByName(QStringLiteral("CodCli")).AsInteger();
    db::Table& planejados = sessao.Planejamento().TbPerExamPAux;
    if (!planejados.Active())
        planejados.Open();
    // Restricts the planning to this company, workplace, sector and function; the range is
    // cancelled after the loop.
    planejados.SetRange({codCli, codPosto, codSetor, codFuncao}, {codCli, codPosto, codSetor, codFuncao});
    db::Table& exames = sessao.Atendimento().TbExameAso;
    const QVariant validadeDemissional = sessao.ParametrosSistema()[QStringLiteral("ValidDemissional")].Value();
    for (planejados.First(); !planejados.Eof(); planejados.Next()) {
        // Only exams whose column for the kind holds "S" are planned for it.
        if (texto(planejados, estado.CampoTipoExame) != QLatin1String("S"))
            continue;
        const int codExame = planejados.FieldByName(QStringLiteral("CodExame")).AsInteger();
        // An exam already in the attendance is left as it is, so repeated calls add no duplicates.
        if (exames.Locate(QStringLiteral("CodExame"), {codExame}))
            continue;
        // The catalogue price, zero when the exam is not in EXAMES; it is the default for the
        // coverage.
        db::Query preco(&sessao.DBConecDBVesk);
        preco.SQL << QStringLiteral("SELECT VlrExame FROM EXAMES WHERE CodExame = :COD");
        preco.ParamByName(QStringLiteral("COD")).SetAsInteger(codExame);
        preco.Open();
        const db::Currency catalogo = preco.IsEmpty() ? db::Currency() : preco.FieldByName(QStringLiteral("VlrExame")).AsCurrency();
        preco.Close();
        exames.Append();
        exames.FieldByName(QStringLiteral("CodExame")).SetAsInteger(codExame);
        exames.FieldByName(QStringLiteral("CodPosto")).SetAsInteger(codPosto);
        exames.FieldByName(QStringLiteral("PPP")).SetAsString(texto(planejados, QStringLiteral("PPP")));
        // A dismissal ("2") gets no computed validity. Only its clinical exam takes the system's
        // ValidDemissional, and only when that parameter is set.
        if (estado.TipoExame != QLatin1String("2"))
            exames.FieldByName(QStringLiteral("Validade")).SetAsInteger(
                CalculaValidadeExame(planejados, estado.TipoExame, *estado.IdadeAnos));
        else if (codExame == 0 && !validadeDemissional.isNull())
            exames.FieldByName(QStringLiteral("Validade")).SetValue(validadeDemissional);
        // Writes coverage and price into the row just appended, so it must run before Post.
        DefineValorCoberturaExame(sessao, estado, catalogo);
        exames.Post();
    }
    planejados.CancelRange();
}

void IncluiRiscosASO(common::Sessao& sessao, int codPosto, int codSetor, int codFuncao) {
    ui::WaitCursor espera;
    const int codCli = sessao.Cadastros().TbClientes.FieldByName(QStringLiteral("CodCli")).AsInteger();
    db::Table& agentes = sessao.Planejamento().TbAgRiscoPAux;
    if (!agentes.Active())
        agentes.Open();
    agentes.SetRange({codCli, codPosto, codSetor, codFuncao}, {codCli, codPosto, codSetor, codFuncao});
    db::Table& riscos = sessao.Atendimento().TbRiscoASO;
    for (agentes.First(); !agentes.Eof(); agentes.Next()) {
        // Agents whose planning row has ASO "0" are the candidates.
        if (texto(agentes, QStringLiteral("ASO")) != QLatin1String("0"))
            continue;
        const int codRisco = agentes.FieldByName(QStringLiteral("CodRisco")).AsInteger();
        // The risk's own ASO flag must also be "0"; a risk missing from RISCOS is skipped. This
        // runs one query per planned agent.
        const auto risco = sessao.Banco().select(QStringLiteral("SELECT ASO FROM RISCOS WHERE CodRisco = ?"), {codRisco}).rows;
        if (risco.isEmpty() || risco.first().first().toString() != QLatin1String("0"))
            continue;
        const int codAgente = agentes.FieldByName(QStringLiteral("CodAgRisco")).AsInteger();
        // An agent already on the attendance is not added again.
        if (riscos.Locate(QStringLiteral("CodAgRisco"), {codAgente}))
            continue;
        riscos.Append();
        riscos.FieldByName(QStringLiteral("CodRisco")).SetAsInteger(codRisco);
        riscos.FieldByName(QStringLiteral("CodAgRisco")).SetAsInteger(codAgente);
        riscos.FieldByName(QStringLiteral("CodPosto")).SetAsInteger(codPosto);
        riscos.Post();
    }
    agentes.CancelRange();
}

}  // namespace care
