#include "finance/regras/GeracaoCobranca.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/AvisoDevolvidos.h"
#include "finance/regras/CadeiaCobranca.h"
#include "finance/regras/CalculoItensCobranca.h"
#include "finance/regras/CobrancaDatas.h"
#include "finance/regras/CondicoesLidas.h"
#include "finance/regras/ContratoCobranca.h"
#include "finance/regras/ContratoLido.h"
#include "finance/regras/ExamesSemCobranca.h"
#include "finance/regras/ItensCobranca.h"
#include "finance/regras/PassosCobranca.h"
#include "finance/regras/PeriodoDevolvido.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/WorkTableRows.h"
#include "platform/os/Clock.h"

namespace finance {

namespace {

using common::u;
using db::Currency;

void abreGeracao(db::Query& q, const QString& sql, const QVariantMap& params) {
    q.Close();
    q.SQL = QStringList{sql};
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.Open();
}

QString nomeDaFilial(const std::vector<ContratoCobranca>& filiais, int codCli) {
    for (const ContratoCobranca& f : filiais)
        if (f.CodCli == codCli)
            return f.Nome;
    return QString::number(codCli);
}

}  // namespace

ContaCobranca LeContaCobranca(db::Connection& conexao, int codCtaInt) {
    db::Query q(&conexao);
    abreGeracao(q,
                QStringLiteral("select CodCtaInt, BancoCodigo, Carteira, TipoBoleto, VlrTxBanco from CtaBanco "
                               "where CodCtaInt = :CTA"),
                {{QStringLiteral("CTA"), codCtaInt}});
    ContaCobranca c;
    if (!q.Eof()) {
        c.CodCtaInt = q[QStringLiteral("CodCtaInt")].AsInteger();
        c.BancoCodigo = q[QStringLiteral("BancoCodigo")].AsString();
        c.Carteira = q[QStringLiteral("Carteira")].AsString();
        c.TipoBoleto = q[QStringLiteral("TipoBoleto")].AsString();
        c.VlrTxBanco = q[QStringLiteral("VlrTxBanco")].AsCurrency();
    }
    return c;
}

QString DescricaoContaBancaria(const QString& banco, const QString& agencia, const QString& digitoAgencia,
                               const QString& conta, const QString& digitoConta) {
    QString d = banco + u(" - Agência: ") + agencia;
    if (!digitoAgencia.isEmpty())
        d += QStringLiteral("-") + digitoAgencia;
    d += QStringLiteral(" - Conta: ") + conta;
    if (!digitoConta.isEmpty())
        d += QStringLiteral("-") + digitoConta;
    return d;
}

QString DescricaoContaCobranca(db::Connection& conexao, int codCtaInt) {
    db::Query q(&conexao);
    abreGeracao(q,
                QStringLiteral("select BancoNome, AgenciaCodigo, AgenciaDigito, ContaNumero, ContaDigito from CtaBanco "
                               "where CodCtaInt = :CTA"),
                {{QStringLiteral("CTA"), codCtaInt}});
    if (q.Eof())
        return QString::number(codCtaInt);
    const auto campo = [&q](const char* nome) { return q[QString::fromLatin1(nome)].AsString(); };
    return QString::number(codCtaInt) + QStringLiteral(" - ") +
           DescricaoContaBancaria(campo("BancoNome"), campo("AgenciaCodigo"), campo("AgenciaDigito"),
                                  campo("ContaNumero"), campo("ContaDigito"));
}

ClassificacaoCobranca LeClassificacaoCobranca(const db::DataSet& p) {
    ClassificacaoCobranca c;
    c.CodCentroCusto = p[QStringLiteral("CodCentroCusto")].AsString().toInt();
    c.CodContaGrupo = p[QStringLiteral("CodContaGrupo")].AsString();
    c.CodContaSub = p[QStringLiteral("CodContaSub")].AsString();
    return c;
}

void PoeClassificacaoCobranca(db::DataSet& documento, const ClassificacaoCobranca& c) {
    if (c.CodCentroCusto != 0)
        documento[QStringLiteral("CodCentroCusto")].SetAsInteger(c.CodCentroCusto);
    documento[QStringLiteral("CodContaGrupo")].SetAsString(c.CodContaGrupo);
    documento[QStringLiteral("CodContaSub")].SetAsString(c.CodContaSub);
}

GeracaoCobranca::GeracaoCobranca(common::Sessao& sessao, db::Connection& conexao, const OpcoesCobranca& opcoes)
    : sessao_(sessao), conexao_(conexao), opcoes_(opcoes), empresas_(std::make_unique<db::Query>(&conexao)),
      auxiliar_(std::make_unique<db::Query>(&conexao)), calculo_(std::make_unique<CalculoItensCobranca>(conexao)) {}

GeracaoCobranca::~GeracaoCobranca() = default;

int GeracaoCobranca::Seleciona() {
    // Each company's chain comes with it: where its steps have reached, and what a delete gave back of the month.
    const QString colunas = QStringLiteral("select ") + ColunasContratoCobranca() + QStringLiteral(", ") +
                            ColunasDevolvido() + QStringLiteral(" from ") + JuncoesContratoCobranca() +
                            QStringLiteral(" ") + JuncaoDevolvido();
    const int anoMes = opcoes_.Ano * 100 + opcoes_.Mes;
    if (opcoes_.CodEmpresa > 0) {
        abreGeracao(*empresas_, colunas + QStringLiteral(" where c.CodPrestadora = :PRESTADORA and c.CodCli = :CODCLI"),
                    {{QStringLiteral("PRESTADORA"), opcoes_.CodPrestadora}, {QStringLiteral("CODCLI"), opcoes_.CodEmpresa},
                     {QStringLiteral("ANOMES"), anoMes}});
        if (!empresas_->Eof())
            verificaContaDaEmpresa((*empresas_)[QStringLiteral("CodCtaInt")].AsInteger(),
                                   (*empresas_)[QStringLiteral("CodMatriz")].AsInteger());
    } else {
        QString sql = colunas + QStringLiteral(" where c.CodPrestadora = :PRESTADORA and coalesce(c.TipoEmpresa, '') <> '3'");
        if (opcoes_.StatusEmpresa == 0)
            sql += QStringLiteral(" and c.Status = '0'");
        else if (opcoes_.StatusEmpresa == 1)
            sql += QStringLiteral(" and c.Status = '1'");
        sql += QStringLiteral(" and c.CodCtaInt = :CTA and c.DiaVencimento >= :DIAINI and c.DiaVencimento <= :DIAFIN "
                              "order by c.CodCli");
        abreGeracao(*empresas_, sql,
                    {{QStringLiteral("PRESTADORA"), opcoes_.CodPrestadora},
                     {QStringLiteral("ANOMES"), anoMes},
                     {QStringLiteral("CTA"), opcoes_.CodCtaInt},
                     {QStringLiteral("DIAINI"), opcoes_.DiaIni},
                     {QStringLiteral("DIAFIN"), DiaFinalSelecao(opcoes_.DiaFin, opcoes_.Mes, opcoes_.Ano)}});
    }
    return empresas_->RecordCount();
}

void GeracaoCobranca::verificaContaDaEmpresa(int propria, int matriz) {
    // A branch billed at its head office keeps no account of its own (the company form clears it): billed alone
    // it is billed at its head office's, which its document then carries.
    if (propria == 0 && matriz > 0) {
        abreGeracao(*auxiliar_, QStringLiteral("select CodCtaInt from CLIENTES where CodCli = :MATRIZ"),
                    {{QStringLiteral("MATRIZ"), matriz}});
        const int daMatriz = auxiliar_->Eof() ? 0 : (*auxiliar_)[QStringLiteral("CodCtaInt")].AsInteger();
        auxiliar_->Close();
        if (daMatriz == opcoes_.CodCtaInt)
            return;
        if (daMatriz != 0) {
            empresas_->Close();
            sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Essa empresa é cobrada na Conta Bancária da sua "
                                             "matriz: %1.")
                                               .arg(DescricaoContaCobranca(conexao_, daMatriz)));
        }
    }
    // Its document would carry one account's code with another's carteira and nosso número.
    if (propria != opcoes_.CodCtaInt) {
        empresas_->Close();
        sessao_.Msg().MsgAbortaUsuario(u("operação abortada. Essa empresa tem uma Conta Bancária diferente."));
    }
}

bool GeracaoCobranca::mesCobrado(int codCli) const {
    // A settled title counts too: a client that already paid is not billed again. A branch billed inside
    // its head office's document has lines there; one billed alone has a document of its own.
    return cobradas_.contains(codCli);
}

bool GeracaoCobranca::jaCobrada(int codCli, const QDate& vencimento) {
    if (mesCobrado(codCli))
        return true;
    // Titles accepted before the billed month was kept are known by their company and due date alone. Counted
    // straight by the engine: every company of the run asks.
    static const char* const tabelas[][2] = {{"CTAREC", "CodCli"}, {"CTAMOV", "CodCliFor"}};
    for (const auto& tabela : tabelas) {
        const db::ResultSet r = conexao_.database().select(
            QStringLiteral("select count(*) from %1 where %2 = ? and AnoMesCobranca is null and DtaVencimento = ? and "
                           "TipoCliente = '1' and TipoOrigem = '0'")
                .arg(QLatin1String(tabela[0]), QLatin1String(tabela[1])),
            {codCli, vencimento});
        if (r.rows.value(0).value(0).toInt() > 0)
            return true;
    }
    return false;
}

std::vector<ContratoCobranca> GeracaoCobranca::filiaisDe(int matriz) {
    abreGeracao(*auxiliar_,
                QStringLiteral("select ") + ColunasContratoCobranca() + QStringLiteral(", ") + ColunasDevolvido() +
                    QStringLiteral(" from ") + JuncoesContratoCobranca() + QStringLiteral(" ") + JuncaoDevolvido() +
                    QStringLiteral(" where c.CodMatriz = :CODCLI and c.TipoEmpresa = '3' and c.Status = '0' order by c.CodCli"),
                {{QStringLiteral("CODCLI"), matriz}, {QStringLiteral("ANOMES"), opcoes_.Ano * 100 + opcoes_.Mes}});
    std::vector<ContratoCobranca> filiais;
    for (; !auxiliar_->Eof(); auxiliar_->Next()) {
        filiais.push_back(LeContratoCobranca(*auxiliar_));
        filiais.back().Devolvido = LeDevolvido(*auxiliar_);
    }
    auxiliar_->Close();
    return filiais;
}

PassosDaEmpresa GeracaoCobranca::passosDe(const ContratoCobranca& c, const QDate& vencimento,
                                          const DiasDoMesProprios& proprios, std::optional<bool> vence) const {
    PassosDaEmpresa e;
    e.codCli = c.CodCli;
    e.antes = c.Guardada.passos;
    e.devolvido = c.Devolvido ? c.Devolvido->anoMes : 0;
    PassosGuardados g = c.Guardada.passos;
    const bool primeira = !g[Passo::Periodo].isValid() && !c.Devolvido;
    // A contract's start later than a day the month's fees could take, on a company billed a value before: what it may
    // cut ends at the first value billed, which its bills' days say.
    if (c.DtaIniContrato.isValid() && g[Passo::Valor].isValid() && !c.Devolvido &&
        std::min(proprios.valor.inicio, g[Passo::Valor].addDays(1)) < c.DtaIniContrato)
        g.inicioValor = PrimeiroValorCobrado(conexao_, c.CodCli);
    // A first bill after a date typed in "Última cobrança" keeps it with the company's first record.
    if (primeira && UltimaDigitada(c.Guardada.ultimaCobranca, g))
        e.fimAnterior = c.Guardada.ultimaCobranca;
    bool cai = true;
    if (c.Periodico()) {
        // A cycle a deleted title gave back falls due again with its month.
        cai = vence ? *vence
                    : VenceNoMes(UltimaDoCiclo(c.Guardada.passos, c.Guardada.ultimaCobranca, vencimento, c.DtaIniContrato),
                                 c.TipoVencimento, vencimento, opcoes_.Mes, opcoes_.Ano) ||
                          (c.Devolvido && c.Devolvido->ciclo.isValid());
        e.vence = cai;
    }
    e.dias = DiasDoMes(c, cai, g, c.Guardada.ultimaCobranca, proprios, ocupados_.value(c.CodCli), c.Devolvido,
                       &e.inicioAntigo);
    // The exams a company's first bill leaves before it are on no title: named, unless a typed date said they were
    // billed elsewhere.
    if (primeira && !e.fimAnterior.isValid())
        e.examesAntes = ExamesAntesDaPrimeira(conexao_, c, e.dias);
    return e;
}

void GeracaoCobranca::geraFiliais(const ContratoCobranca& matriz, const SituacaoCobranca& s,
                                  const DiasDoMesProprios& proprios, const std::vector<ContratoCobranca>& filiais,
                                  ItensDocumento& itens, std::vector<PassosDaEmpresa>& passos) {
    for (const ContratoCobranca& f : filiais) {
        // A periodic branch billed on a periodic head office's document is billed on the head office's cycle; under a
        // monthly head office on its own, against the head office's due date.
        const PassosDaEmpresa e = passosDe(f, s.vencimento, proprios,
                                           f.Periodico() && matriz.Periodico() ? std::optional<bool>(s.vence)
                                                                               : std::nullopt);
        SituacaoCobranca sf = s;
        sf.dias = e.dias;
        sf.periodo = *e.dias[Passo::Periodo];
        sf.vence = !f.Periodico() || e.vence;
        sf.dispensado = dispensadas_.contains(f.CodCli);
        calculo_->Gera(f, sf, itens);
        passos.push_back(e);
    }
}

namespace {

QVariant dataGerada(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Money as the work tables keep it (two decimals), as a post of the row would round it.
QVariant moedaGerada(const Currency& v) { return QVariant::fromValue(v.round(2)); }

const QStringList& colunasDasLinhas() {
    static const QStringList c = QStringList{QStringLiteral("CodDoctoInt"), QStringLiteral("CodCli"),
                                             QStringLiteral("CodPosto"),    QStringLiteral("CodExame"),
                                             QStringLiteral("Qtde"),        QStringLiteral("VlrUnitario"),
                                             QStringLiteral("Parcela"),     QStringLiteral("PgtoPPRA"),
                                             QStringLiteral("TipoOrigem"),  QStringLiteral("Calcula"),
                                             QStringLiteral("DtaCortePPRA")} +
                                 CamposLidos();
    return c;
}

const QStringList& colunasDosDocumentos() {
    static const QStringList c{
        QStringLiteral("CodDoctoInt"),    QStringLiteral("CodDocto"),      QStringLiteral("CodCli"),
        QStringLiteral("Parcela"),        QStringLiteral("CodCtaInt"),     QStringLiteral("CodCentroCusto"),
        QStringLiteral("CodContaGrupo"),  QStringLiteral("CodContaSub"),   QStringLiteral("DtaVencimento"),
        QStringLiteral("DtaEmissao"),     QStringLiteral("VlrTotal"),      QStringLiteral("RetemContrib"),
        QStringLiteral("RetemISS"),       QStringLiteral("RetemIR"),       QStringLiteral("TipoImpresso"),
        QStringLiteral("BoletoImpressao"), QStringLiteral("VlrContrib"),   QStringLiteral("VlrISS"),
        QStringLiteral("VlrIR"),          QStringLiteral("VlrDesconto"),   QStringLiteral("VlrJuros"),
        QStringLiteral("VlrTxBanco"),     QStringLiteral("Carteira"),      QStringLiteral("TipoCliente"),
        QStringLiteral("TipoOrigem"),     QStringLiteral("Selecao"),       QStringLiteral("DtaIniPeriodo"),
        QStringLiteral("DtaFimPeriodo"),  QStringLiteral("Passos"),        QStringLiteral("SemLinhas")};
    return c;
}

}  // namespace

void GeracaoCobranca::gravaDocumento(int numero, const ContratoCobranca& c, const SituacaoCobranca& s,
                                     const ItensDocumento& itens, const std::vector<PassosDaEmpresa>& passos,
                                     const QDate& hoje) {
    for (const LinhaCobranca& l : itens.Linhas())
        linhasGeradas_->add(QVariantList{numero, l.CodCli, l.CodPosto, l.CodExame, l.Qtde, moedaGerada(l.VlrUnitario),
                                         l.Parcela, l.PgtoPPRA, l.TipoOrigem, l.Calcula, dataGerada(l.DtaCortePPRA)} +
                            ValoresLidos(l));
    const Currency total = itens.Total();
    const Currency taxa = c.TaxaBanco == QLatin1String("0") ? conta_.VlrTxBanco : Currency();
    Currency contrib, iss, ir;
    if (c.TipoImpresso == QLatin1String("0")) {
        const Currency base = taxa + total;
        if (c.RetemContrib == QLatin1String("0"))
            contrib = (base * taxaContrib_).round(2);
        if (c.RetemISS == QLatin1String("0"))
            iss = (base * taxaISS_).round(2);
        if (c.RetemIR == QLatin1String("0")) {
            const Currency calculado = (base * taxaIR_).round(2);
            if (minimoIR_ < calculado)
                ir = calculado;
        }
    }
    // A month whose days a later month billed first keeps no day of its period (the chain's record says so), yet its
    // document shows the month it bills, never a period ending before it starts.
    const PeriodoCobranca mostrado = s.periodo.fim < s.periodo.inicio && s.doMes.inicio.isValid() ? s.doMes : s.periodo;
    // A company billed alone at its head office's account (verificaContaDaEmpresa) carries the run's.
    documentosGerados_->add(
        {numero, c.CodCli, c.CodCli, QStringLiteral("%1").arg(opcoes_.Mes, 2, 10, QLatin1Char('0')),
         c.CodCtaInt != 0 ? c.CodCtaInt : conta_.CodCtaInt,
         classificacao_.CodCentroCusto != 0 ? QVariant(classificacao_.CodCentroCusto) : QVariant(),
         classificacao_.CodContaGrupo, classificacao_.CodContaSub, s.vencimento, hoje,
         moedaGerada(total), c.RetemContrib, c.RetemISS, c.RetemIR, c.TipoImpresso, c.BoletoImpressao, moedaGerada(contrib),
         moedaGerada(iss), moedaGerada(ir), moedaGerada(Currency()), moedaGerada(Currency()), moedaGerada(taxa),
         conta_.Carteira, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), dataGerada(mostrado.inicio),
         dataGerada(FimGuardado(mostrado)), TextoDosPassos(passos),
         itens.Linhas().empty() ? QStringLiteral("1") : QStringLiteral("0")});
}

QDate GeracaoCobranca::vencimentoDaFilial(const ContratoCobranca& filial, const QDate& daMatriz) const {
    const bool naFaixa = opcoes_.DiaIni <= filial.DiaVencimento &&
                         filial.DiaVencimento <= DiaFinalSelecao(opcoes_.DiaFin, opcoes_.Mes, opcoes_.Ano);
    const auto propria = VencimentoCobranca(filial.DiaVencimento, filial.DiasUteis == QLatin1String("1"), opcoes_.Mes,
                                            opcoes_.Ano);
    return naFaixa && propria ? *propria : daMatriz;
}

void GeracaoCobranca::geraDocumento(const ContratoCobranca& c, const QDate& vencimento, int numero,
                                    const std::vector<ContratoCobranca>& filiais, const QDate& hoje,
                                    ResultadoCobranca& r) {
    // What the acceptance compares: the document's companies as read, before any of their lines is worked out.
    condicoes_->Registra(numero, c, filiais);
    ItensDocumento itens;
    SituacaoCobranca s;
    s.vencimento = vencimento;
    s.mes = opcoes_.Mes;
    s.ano = opcoes_.Ano;
    // The month's billing period as if nothing were billed before (where each step with nothing billed yet starts,
    // and where every step ends), and the days its contract value covers whenever the month is run.
    DiasDoMesProprios proprios;
    proprios.periodo = PeriodoEncadeado(c.DiaVencimento, c.DiasUteis == QLatin1String("1"), c.DiaFechamento, QDate(),
                                        hoje, vencimento, s.mes, s.ano);
    proprios.valor = PeriodoDoValor(c.DiaFechamento, proprios.periodo, vencimento, s.mes, s.ano);
    std::vector<PassosDaEmpresa> passos{passosDe(c, vencimento, proprios)};
    s.dias = passos.front().dias;
    s.periodo = *s.dias[Passo::Periodo];
    s.doMes = proprios.periodo;
    s.vence = !c.Periodico() || passos.front().vence;
    s.dispensado = dispensadas_.contains(c.CodCli);
    calculo_->Gera(c, s, itens);
    geraFiliais(c, s, proprios, filiais, itens, passos);
    // A month given back is written even when it bills nothing (without its lines, worth nothing), so that its
    // acceptance clears it.
    const bool devolvido = std::any_of(passos.begin(), passos.end(), [](const PassosDaEmpresa& e) { return e.devolvido; });
    if (Currency() < itens.Total() || devolvido) {
        gravaDocumento(numero, c, s, Currency() < itens.Total() ? itens : ItensDocumento(), passos, hoje);
        ++r.documentos;
        r.total += itens.Total();
        for (const PassosDaEmpresa& e : passos) {
            const QString nome = e.codCli == c.CodCli ? c.Nome : nomeDaFilial(filiais, e.codCli);
            if (e.inicioAntigo)
                r.avisos << AvisoInicioAntigo(nome, *e.inicioAntigo);
            // The month that bills the first of them: by the days of the document's company, whose period its branches
            // share.
            if (e.examesAntes)
                r.avisos << AvisoExamesAntes(nome, *e.examesAntes,
                                             MesQueCobraODia(c.DiaVencimento, c.DiasUteis == QLatin1String("1"),
                                                             c.DiaFechamento, e.examesAntes->primeiro));
        }
    }
}

ResultadoCobranca GeracaoCobranca::Gera(db::Table& TbCobrTmp, db::Table& TbItCobrTmp) {
    ResultadoCobranca r;
    conta_ = LeContaCobranca(conexao_, opcoes_.CodCtaInt);
    // Read once, as stored when the run starts: every document of the run takes the same rates.
    const db::Table& p = sessao_.ParametrosSistema();
    taxaContrib_ = (p[QStringLiteral("PctContribSoc")].AsFloat() + p[QStringLiteral("PctPIS")].AsFloat() +
                    p[QStringLiteral("PctCofins")].AsFloat()) / 100.0;
    taxaISS_ = p[QStringLiteral("PctISS")].AsFloat() / 100.0;
    taxaIR_ = p[QStringLiteral("PctIR")].AsFloat() / 100.0;
    minimoIR_ = p[QStringLiteral("VlrIR")].AsCurrency();
    classificacao_ = LeClassificacaoCobranca(p);
    const QDate hoje = sessao_.Relogio().today();

    std::vector<ContratoCobranca> empresas;
    for (empresas_->First(); !empresas_->Eof(); empresas_->Next()) {
        empresas.push_back(LeContratoCobranca(*empresas_));
        empresas.back().Devolvido = LeDevolvido(*empresas_);
    }
    empresas_->Close();

    // The month's titles are read once: the run writes none, and the acceptance checks again. So are the months the
    // clerk waived, and the days other bills hold of each company's contract value and employee count, around the
    // month.
    const int anoMes = opcoes_.Ano * 100 + opcoes_.Mes;
    cobradas_ = EmpresasCobradasNoMes(conexao_, anoMes);
    dispensadas_ = EmpresasDispensadasNoMes(conexao_, anoMes);
    ocupados_ = LeDiasOcupados(conexao_, anoMes, QDate(opcoes_.Ano, opcoes_.Mes, 1).addMonths(-2));
    // The documents, their lines and what the run read of their companies are kept as the run goes and written at
    // its end in one write each: row by row, each a write of its own, they cost more than the run's reading.
    condicoes_ = std::make_unique<RegistroCondicoes>(sessao_, conexao_);
    documentosGerados_ = std::make_unique<db::WorkTableRows>(sessao_.Banco(), TbCobrTmp.TableName(), colunasDosDocumentos());
    linhasGeradas_ = std::make_unique<db::WorkTableRows>(sessao_.Banco(), TbItCobrTmp.TableName(), colunasDasLinhas());
    // Branches billed on documents of their own, numbered after the selection's.
    std::vector<std::pair<ContratoCobranca, QDate>> sozinhas;
    for (const ContratoCobranca& c : empresas) {
        const int numero = ++r.ultimoDocumento;
        if (Progresso)
            Progresso(numero);
        const auto vencimento = VencimentoCobranca(c.DiaVencimento, c.DiasUteis == QLatin1String("1"), opcoes_.Mes,
                                                   opcoes_.Ano);
        if (!vencimento) {
            sessao_.Msg().MsgUsuario(u("ATENÇÃO. Dia do Vencimento inválido da empresa ") + c.Nome);
            continue;
        }
        const bool cobrada = jaCobrada(c.CodCli, *vencimento);
        if (cobrada)
            ++r.jaCobradas;
        // A head office's linked branches not billed this month: in its document, or each on a document of its own
        // where its month was given back by a title of its own, or where the head office's month was billed
        // without it (its document accepted before the branch's title was deleted).
        std::vector<ContratoCobranca> naMatriz;
        if (c.TipoEmpresa == QLatin1String("1"))
            for (ContratoCobranca& f : filiaisDe(c.CodCli)) {
                if (mesCobrado(f.CodCli))
                    continue;
                const auto& devolvido = f.Devolvido;
                if (devolvido && (devolvido->titular == f.CodCli || cobrada)) {
                    const QDate venc = vencimentoDaFilial(f, *vencimento);
                    sozinhas.emplace_back(std::move(f), venc);
                } else if (!cobrada) {
                    naMatriz.push_back(std::move(f));
                }
            }
        if (!cobrada)
            geraDocumento(c, *vencimento, numero, naMatriz, hoje, r);
    }
    for (const auto& [f, venc] : sozinhas)
        geraDocumento(f, venc, ++r.ultimoDocumento, {}, hoje, r);
    condicoes_->Grava();
    linhasGeradas_->write();
    documentosGerados_->write();
    // Datasets open on the tables read what was written.
    for (db::Table* t : {&TbCobrTmp, &TbItCobrTmp})
        if (t->Active())
            t->Refresh();
    return r;
}

}  // namespace finance
