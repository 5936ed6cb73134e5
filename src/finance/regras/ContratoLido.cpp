#include "finance/regras/ContratoLido.h"

#include <QStringList>

#include "common/SqlHelpers.h"
#include "finance/regras/ItensCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

QDate dataOuNada(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

// The instalments as one text: "due date (yyyy-mm-dd) value (ten-thousandths)" each, ";" between. Exact, and the
// same on both engines.
QString textoParcelas(const ParcelasPPRALidas& parcelas) {
    QStringList t;
    for (const ParcelaPPRALida& p : parcelas)
        t << p.DtaVencimento.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(p.VlrDocto.units());
    return t.join(QLatin1Char(';'));
}

ParcelasPPRALidas parcelasDoTexto(const QString& texto) {
    ParcelasPPRALidas r;
    for (const QString& p : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList partes = p.split(QLatin1Char(' '));
        r.push_back({QDate::fromString(partes.value(0), Qt::ISODate),
                     db::Currency::fromUnits(partes.value(1).toLongLong())});
    }
    return r;
}

}  // namespace

QString ColunasCobrancaAdicional() {
    return QStringLiteral("CodCli, CodPosto, CodExame, VlrUnitario, Qtde, TipoCobrAd, QtdeParcelas, QtdeFatura, Calcula, "
                          "DtaCad");
}

CobrancaAdicionalLida LeCobrancaAdicional(const db::DataSet& linha) {
    const auto f = [&linha](const char* nome) -> const db::Field& { return linha[QString::fromLatin1(nome)]; };
    return {.CodCli = f("CodCli").AsInteger(),
            .CodPosto = f("CodPosto").AsInteger(),
            .CodExame = f("CodExame").AsInteger(),
            .VlrUnitario = f("VlrUnitario").AsCurrency(),
            .Qtde = f("Qtde").AsInteger(),
            .TipoCobrAd = f("TipoCobrAd").AsString(),
            .QtdeParcelas = f("QtdeParcelas").AsInteger(),
            .QtdeFatura = f("QtdeFatura").AsInteger(),
            .Calcula = f("Calcula").AsString(),
            .DtaCad = dataOuNada(f("DtaCad"))};
}

ParcelasPPRALidas LeParcelasPPRA(db::Query& q, int codCli, const QDate& corte) {
    common::AbreSQL(q,
                    QStringLiteral("select DtaVencimento, VlrDocto from CliPPRAP where CodCli = :CODCLI and Status = '0' "
                                   "and DtaVencimento <= :VENC order by DtaVencimento"),
                    {{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("VENC"), corte}});
    ParcelasPPRALidas r;
    for (; !q.Eof(); q.Next())
        r.push_back({q[QStringLiteral("DtaVencimento")].AsDate(), q[QStringLiteral("VlrDocto")].AsCurrency()});
    q.Close();
    return r;
}

void GravaLido(db::DataSet& item, const LinhaCobranca& linha) {
    const auto f = [&item](const char* nome) -> db::Field& { return item[QString::fromLatin1(nome)]; };
    if (const auto& a = linha.Adicional) {
        f("CodCliCobrAd").SetAsInteger(a->CodCli);
        f("CodPostoCobrAd").SetAsInteger(a->CodPosto);
        f("CodExameCobrAd").SetAsInteger(a->CodExame);
        f("VlrUnitarioCobrAd").SetAsCurrency(a->VlrUnitario);
        f("QtdeCobrAd").SetAsInteger(a->Qtde);
        f("TipoCobrAd").SetAsString(a->TipoCobrAd);
        f("QtdeParcelasCobrAd").SetAsInteger(a->QtdeParcelas);
        f("QtdeFaturaCobrAd").SetAsInteger(a->QtdeFatura);
        f("CalculaCobrAd").SetAsString(a->Calcula);
        if (a->DtaCad.isValid())
            f("DtaCadCobrAd").SetAsDate(a->DtaCad);
    }
    if (linha.PgtoPPRA == QLatin1String("1") && linha.DtaCortePPRA.isValid()) {
        f("CodCliPPRA").SetAsInteger(linha.CodCli);
        f("ParcelasPPRA").SetAsString(textoParcelas(linha.ParcelasPPRA));
    }
}

QString ColunasLidas() {
    return QStringLiteral("CodCliCobrAd, CodPostoCobrAd, CodExameCobrAd, VlrUnitarioCobrAd, QtdeCobrAd, TipoCobrAd, "
                          "QtdeParcelasCobrAd, QtdeFaturaCobrAd, CalculaCobrAd, DtaCadCobrAd, CodCliPPRA, ParcelasPPRA");
}

std::optional<CobrancaAdicionalLida> AdicionalDaLinha(const db::DataSet& item) {
    const auto f = [&item](const char* nome) -> const db::Field& { return item[QString::fromLatin1(nome)]; };
    if (f("CodCliCobrAd").IsNull())
        return std::nullopt;
    return CobrancaAdicionalLida{.CodCli = f("CodCliCobrAd").AsInteger(),
                                 .CodPosto = f("CodPostoCobrAd").AsInteger(),
                                 .CodExame = f("CodExameCobrAd").AsInteger(),
                                 .VlrUnitario = f("VlrUnitarioCobrAd").AsCurrency(),
                                 .Qtde = f("QtdeCobrAd").AsInteger(),
                                 .TipoCobrAd = f("TipoCobrAd").AsString(),
                                 .QtdeParcelas = f("QtdeParcelasCobrAd").AsInteger(),
                                 .QtdeFatura = f("QtdeFaturaCobrAd").AsInteger(),
                                 .Calcula = f("CalculaCobrAd").AsString(),
                                 .DtaCad = dataOuNada(f("DtaCadCobrAd"))};
}

int EmpresaPPRADaLinha(const db::DataSet& item) { return item[QStringLiteral("CodCliPPRA")].AsInteger(); }

ParcelasPPRALidas ParcelasPPRADaLinha(const db::DataSet& item) {
    return parcelasDoTexto(item[QStringLiteral("ParcelasPPRA")].AsString());
}

struct ConferenciaContrato::Comandos {
    explicit Comandos(db::Connection& conexao)
        : travaAdicional(&conexao), adicional(&conexao), travaPPRA(&conexao), parcelas(&conexao) {
        // Written onto themselves: the rows are the acceptance's until it ends.
        travaAdicional.SQL = QStringList{QStringLiteral("update CobrAd set QtdeFatura = QtdeFatura where CodCli = "
                                                        ":CODCLI and CodPosto = :POSTO and CodExame = :EXAME")};
        adicional.SQL = QStringList{QStringLiteral("select %1 from CobrAd where CodCli = :CODCLI and CodPosto = :POSTO "
                                                   "and CodExame = :EXAME")
                                        .arg(ColunasCobrancaAdicional())};
        travaPPRA.SQL = QStringList{QStringLiteral("update CliPPRAP set Status = Status where CodCli = :CODCLI and "
                                                   "Status = '0' and DtaVencimento <= :VENC")};
    }
    db::Query travaAdicional, adicional, travaPPRA, parcelas;
};

ConferenciaContrato::ConferenciaContrato(db::Connection& conexao) : c_(std::make_unique<Comandos>(conexao)) {}

ConferenciaContrato::~ConferenciaContrato() = default;

ConferenciaContrato::Resultado ConferenciaContrato::CobrancaAdicional(const CobrancaAdicionalLida& lida) {
    for (db::Query* q : {&c_->travaAdicional, &c_->adicional}) {
        q->ParamByName(QStringLiteral("CODCLI")) = lida.CodCli;
        q->ParamByName(QStringLiteral("POSTO")) = lida.CodPosto;
        q->ParamByName(QStringLiteral("EXAME")) = lida.CodExame;
    }
    c_->travaAdicional.ExecSQL();
    db::Query& q = c_->adicional;
    q.Close();
    q.Open();
    const std::optional<CobrancaAdicionalLida> agora = q.Eof() ? std::nullopt : std::optional(LeCobrancaAdicional(q));
    q.Close();
    if (!agora)
        return Resultado::Excluida;
    return *agora == lida ? Resultado::Igual : Resultado::Alterada;
}

bool ConferenciaContrato::ParcelasPPRA(int codCli, const QDate& corte, const ParcelasPPRALidas& lidas) {
    db::Query& trava = c_->travaPPRA;
    trava.ParamByName(QStringLiteral("CODCLI")) = codCli;
    trava.ParamByName(QStringLiteral("VENC")) = corte;
    trava.ExecSQL();
    return LeParcelasPPRA(c_->parcelas, codCli, corte) == lidas;
}

}  // namespace finance
