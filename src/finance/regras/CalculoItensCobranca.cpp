#include "finance/regras/CalculoItensCobranca.h"

#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

using db::Currency;

bool zeroItem(const QString& s) { return s == QLatin1String("0"); }

struct TipoExameCobranca {
    const char* digito;
    int codigo;
    QString ContratoCobranca::*flag;
    Currency ContratoCobranca::*preco;
};

}  // namespace

CalculoItensCobranca::CalculoItensCobranca(db::Connection& conexao)
    : conexao_(conexao), consulta_(std::make_unique<db::Query>(&conexao)) {}

CalculoItensCobranca::~CalculoItensCobranca() = default;

int CalculoItensCobranca::contaLinhas(const QString& sql, const QVariantList& params) {
    // A count a company of the run asks several of: straight to the engine, which keeps the statement prepared, with
    // no dataset to build around one number.
    return conexao_.database().select(sql, params).rows.value(0).value(0).toInt();
}

int CalculoItensCobranca::QtdeFuncCobrar(const ContratoCobranca& c, const PeriodoCobranca& p) {
    if (c.QtdeFuncCobr > 0)
        return c.QtdeFuncCobr;
    int n = contaLinhas(QStringLiteral("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and Cobrar = '0' "
                                       "and DtaAdm <= ?"),
                        {c.CodCli, p.fim});
    if (c.TipoCobrFunc == QLatin1String("1"))
        n += contaLinhas(QStringLiteral("select count(*) from FUNCIONA where CodCli = ? and Status = '1' and DtaDeslig >= ? "
                                        "and DtaDeslig <= ?"),
                         {c.CodCli, p.inicio, p.fim});
    if (c.QtdeFContrato > 0)
        n = std::max(n, c.QtdeFContrato);
    return n;
}

int CalculoItensCobranca::QtdeFuncAdmitidos(const ContratoCobranca& c, const PeriodoCobranca& p, int mes) {
    int n = contaLinhas(QStringLiteral("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and DtaAdm >= ? "
                                       "and DtaAdm <= ?"),
                        {c.CodCli, p.inicio, p.fim});
    if (c.CobrPPP == QLatin1String("3"))
        n += contaLinhas(QStringLiteral("select count(*) from FUNCIONA where CodCli = ? and Status = '0' and DtaAdm < ? "
                                        "and cast(strftime('%m', DtaAdm) as integer) = ?"),
                         {c.CodCli, p.fim, mes});
    return n;
}

CalculoItensCobranca::PrecoFaixa CalculoItensCobranca::VlrTabDesconto(const ContratoCobranca& c, int funcionarios) {
    PrecoFaixa r;
    db::Query& q = *consulta_;
    q.Close();
    q.SQL = QStringList{QStringLiteral("select Qtde, VlrCobrado from CliDesco where CodCli = :CODCLI order by Qtde")};
    q.ParamByName(QStringLiteral("CODCLI")) = c.CodCli;
    q.Open();
    if (q.Eof() || q[QStringLiteral("Qtde")].AsInteger() <= 0) {
        q.Close();
        return r;
    }
    const bool pacote = zeroItem(c.TipoTabDesc);
    r.pacote = pacote;
    int ultimaQtde = 0;
    Currency ultimoPreco;
    bool achou = false;
    for (; !q.Eof(); q.Next()) {
        ultimaQtde = q[QStringLiteral("Qtde")].AsInteger();
        ultimoPreco = q[QStringLiteral("VlrCobrado")].AsCurrency();
        if (ultimaQtde >= funcionarios) {
            r.preco = ultimoPreco;
            achou = true;
            break;
        }
    }
    q.Close();
    // Packages past the last band: that package plus the employees above it, when the contract adds them.
    if (!achou && pacote && zeroItem(c.AdExcedDesc)) {
        r.preco = ultimoPreco;
        r.excedente = funcionarios - ultimaQtde;
    }
    return r;
}

void CalculoItensCobranca::geraExOcupacionais(const ContratoCobranca& c, const PeriodoCobranca& p,
                                              ItensDocumento& itens) {
    static const TipoExameCobranca tipos[] = {
        {"1", -1, &ContratoCobranca::CobrExAd, &ContratoCobranca::VlrExAd},
        {"2", -2, &ContratoCobranca::CobrExDe, &ContratoCobranca::VlrExDe},
        {"3", -3, &ContratoCobranca::CobrExMF, &ContratoCobranca::VlrExMF},
        {"4", -4, &ContratoCobranca::CobrExPe, &ContratoCobranca::VlrExPe},
        {"5", -5, &ContratoCobranca::CobrExRT, &ContratoCobranca::VlrExRT},
        {"6", codigo_cobranca::Avaliacao, nullptr, &ContratoCobranca::VlrAvaliacao},
    };
    QString sql = QStringLiteral("select count(*) from ExameAso where CodCli = ? and CodExame = 0 and TipoExVovezedezir = ?");
    if (c.CobrExSemResult == QLatin1String("1"))
        sql += QStringLiteral(" and coalesce(ResultExame, '') <> 'N'");
    sql += QStringLiteral(" and DtaExame >= ? and DtaExame <= ?");
    for (const TipoExameCobranca& t : tipos) {
        const bool cobra = t.flag ? (c.TipoContrato == QLatin1String("1") || zeroItem(c.*t.flag))
                                  : Currency() < c.*t.preco;
        if (!cobra)
            continue;
        const int n = contaLinhas(sql, {c.CodCli, QString::fromLatin1(t.digito), p.inicio, p.fim});
        if (n <= 0)
            continue;
        LinhaCobranca l;
        l.CodCli = c.CodCli;
        l.CodExame = t.codigo;
        l.Qtde = n;
        l.VlrUnitario = c.*t.preco;
        l.TipoOrigem = tipoOrigem_;
        itens.Grava(l, false);
    }
}

void CalculoItensCobranca::geraExames(const ContratoCobranca& c, const PeriodoCobranca& p, ItensDocumento& itens) {
    QString sql = QStringLiteral("select CodExame, VlrExame from ExameAso where CodCli = :CODCLI and CodExame <> 0 "
                                 "and ExCoberto = '1'");
    if (!zeroItem(c.CobrExSemResult))
        sql += QStringLiteral(" and coalesce(ResultExame, '') <> 'N'");
    sql += QStringLiteral(" and DtaExame >= :INICIO and DtaExame <= :FIM order by CodFunc, CodAtend, CodExame");
    db::Query& q = *consulta_;
    q.Close();
    q.SQL = QStringList{sql};
    q.ParamByName(QStringLiteral("CODCLI")) = c.CodCli;
    q.ParamByName(QStringLiteral("INICIO")) = p.inicio;
    q.ParamByName(QStringLiteral("FIM")) = p.fim;
    q.Open();
    for (; !q.Eof(); q.Next())
        itens.SomaExame(c.CodCli, q[QStringLiteral("CodExame")].AsInteger(), q[QStringLiteral("VlrExame")].AsCurrency());
    q.Close();
}

void CalculoItensCobranca::Gera(const ContratoCobranca& c, const SituacaoCobranca& s, ItensDocumento& itens) {
    calcula_ = QStringLiteral("0");
    tipoOrigem_ = QStringLiteral("0");
    const auto linha = [&](int codigo, int qtde, Currency valor, const QString& calcula) {
        LinhaCobranca l;
        l.CodCli = c.CodCli;
        l.CodExame = codigo;
        l.Qtde = qtde;
        l.VlrUnitario = valor;
        l.Calcula = calcula;
        l.TipoOrigem = tipoOrigem_;
        return l;
    };
    const auto grava = [&](int codigo, int qtde, Currency valor, const QString& calcula) {
        itens.Grava(linha(codigo, qtde, valor, calcula), false);
    };
    const int codigoContrato = zeroItem(c.PPRA) && zeroItem(c.CobrPPRA) ? codigo_cobranca::ContratoComPPRA
                                                                       : codigo_cobranca::Contrato;
    const bool mudoFora = c.Periodico() && !s.vence && !zeroItem(c.NMensalAdCobr);
    // A month the clerk waived, run again, bills only days no bill holds yet (an exam recorded after the waived run):
    // what belongs to the month whatever its days (the fixed and yearly PPRA and PPP, the PPRA instalments due by
    // then, the PPP per admission, the additional charges) was waived with it. An instalment of a charge or of the PPRA
    // the waived month did not bill stays owed: the next month bills it, as it would have after the waived one.
    const bool doMes = !s.dispensado;

    // Contract value.
    int funcionarios = 0;
    if (const auto& p = s.dias[Passo::Valor]) {
        if (c.TipoContrato == QLatin1String("0")) {
            // Over the value's days, at most one cycle: a first bill from a contract's start years back counts the
            // employees dismissed within its last cycle, not all those of the years before.
            funcionarios = QtdeFuncCobrar(c, UmCiclo(*p, c.TipoVencimento));
            if (funcionarios > 0) {
                const PrecoFaixa faixa = VlrTabDesconto(c, funcionarios);
                if (faixa.pacote)
                    calcula_ = QStringLiteral("1");
                Currency preco = faixa.preco;
                if (faixa.excedente > 0)
                    preco += c.VlrCobrado * faixa.excedente;
                if (preco == Currency())
                    preco = c.VlrCobrado;
                grava(codigoContrato, funcionarios, preco, calcula_);
            }
        } else if (c.TipoContrato == QLatin1String("2")) {
            grava(codigoContrato, 1, c.VlrCobrado, calcula_);
        }
    }

    // Exams.
    if (c.CobrExInclui == QLatin1String("1") || c.CobrExInclui == QLatin1String("3"))
        if (const auto& p = s.dias[Passo::ExOcup])
            geraExOcupacionais(c, *p, itens);
    if (c.CobrExInclui == QLatin1String("2") || c.CobrExInclui == QLatin1String("3"))
        if (const auto& p = s.dias[Passo::ExComp])
            geraExames(c, *p, itens);

    // Employees of the PPRA and PPP lines billed per employee: over their own days (the value's, or the month's own when
    // billed every month), none off-cycle.
    const auto funcionariosMensais = [&]() {
        const auto& p = s.dias[Passo::Funcionarios];
        return p ? QtdeFuncCobrar(c, *p) : 0;
    };
    // Whether those lines have days of their own to bill: a waived month's are held by it, so its PPP per employee
    // bills no least employee there.
    const bool porFuncionario = doMes || funcionarios > 0 || s.dias[Passo::Funcionarios].has_value();

    // PPRA.
    if (zeroItem(c.PPRA) && !c.CobrPPRA.isEmpty() && !zeroItem(c.CobrPPRA) &&
        (c.CobrPPRA == QLatin1String("1") ? porFuncionario : doMes)) {
        Currency valor;
        int qtde = 0;
        ParcelasPPRALidas parcelas;
        if (c.CobrPPRA == QLatin1String("1")) {
            // As PPP: the contract step's count, else (another contract kind, or a cycle not due) the table's.
            qtde = funcionarios > 0 ? funcionarios : funcionariosMensais();
            valor = c.VlrPPRA;
        } else if (c.CobrPPRA == QLatin1String("2")) {
            parcelas = LeParcelasPPRA(*consulta_, c.CodCli, s.vencimento);
            for (const ParcelaPPRALida& p : parcelas)
                valor += p.VlrDocto;
        } else if (c.CobrPPRA == QLatin1String("3")) {
            valor = c.VlrPPRA;
        } else if (c.CobrPPRA == QLatin1String("4")) {
            if (c.DtaIniContrato.isValid() && c.DtaIniContrato.month() == s.mes)
                valor = c.VlrPPRA;
        }
        if (Currency() < valor && !mudoFora) {
            LinhaCobranca l = c.CobrPPRA == QLatin1String("1") ? linha(codigo_cobranca::PPRA, qtde, c.VlrPPRA, calcula_)
                                                               : linha(codigo_cobranca::PPRA, 1, valor, calcula_);
            // Only the line that sums the instalments closes them, and only those it summed.
            if (!parcelas.empty()) {
                l.PgtoPPRA = QStringLiteral("1");
                l.DtaCortePPRA = s.vencimento;
                l.ParcelasPPRA = parcelas;
            }
            itens.Grava(l, false);
        }
    }

    // PPP.
    if (zeroItem(c.PPP) && !c.CobrPPP.isEmpty() && !zeroItem(c.CobrPPP) &&
        (c.CobrPPP == QLatin1String("1") ? porFuncionario : doMes)) {
        Currency valor;
        int qtde = 0;
        QString calcula = calcula_;
        if (c.CobrPPP == QLatin1String("1")) {
            qtde = funcionarios > 0 ? funcionarios : funcionariosMensais();
            valor = c.VlrPPP;
        } else if (c.CobrPPP == QLatin1String("2") || c.CobrPPP == QLatin1String("3")) {
            qtde = QtdeFuncAdmitidos(c, s.periodo, s.mes);
            // Units of one price, so the line and the document both grow by the price per admission.
            if (qtde > 0)
                valor = c.VlrPPP;
            calcula = QStringLiteral("0");
        } else if (c.CobrPPP == QLatin1String("4")) {
            valor = c.VlrPPP;
        } else if (c.CobrPPP == QLatin1String("5")) {
            // An empty start date counts as December, the month of the empty date.
            const int mesInicio = c.DtaIniContrato.isValid() ? c.DtaIniContrato.month() : 12;
            if (mesInicio == s.mes)
                valor = c.VlrPPP;
        }
        if (Currency() < valor && !mudoFora)
            grava(codigo_cobranca::PPP, qtde > 0 ? qtde : 1, valor, calcula);
    }

    // Additional charges, every month whatever the cycle (but a waived one).
    tipoOrigem_ = QStringLiteral("1");
    if (!doMes)
        return;
    db::Query& q = *consulta_;
    q.Close();
    q.SQL = QStringList{QStringLiteral("select %1 from CobrAd where CodCli = :CODCLI order by CodPosto, CodExame")
                            .arg(ColunasCobrancaAdicional())};
    q.ParamByName(QStringLiteral("CODCLI")) = c.CodCli;
    q.Open();
    std::vector<LinhaCobranca> adicionais;
    for (; !q.Eof(); q.Next()) {
        const CobrancaAdicionalLida a = LeCobrancaAdicional(q);
        LinhaCobranca l;
        l.CodCli = c.CodCli;
        l.CodPosto = a.CodPosto;
        l.CodExame = a.CodExame;
        l.Qtde = a.Qtde;
        l.VlrUnitario = a.VlrUnitario;
        l.Calcula = a.Calcula.isEmpty() ? QStringLiteral("0") : a.Calcula;
        l.TipoOrigem = tipoOrigem_;
        if (a.QtdeParcelas > 0)
            l.Parcela = a.QtdeFatura + 1;
        l.Adicional = a;
        adicionais.push_back(l);
    }
    q.Close();
    for (const LinhaCobranca& l : adicionais)
        itens.Grava(l, true);
}

}  // namespace finance
