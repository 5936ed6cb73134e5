/*
 * Keeps what a billing run read of a contract's additional charge and PPRA instalments, and later
 * checks that read against the live tables. The run reads CobrAd rows with LeCobrancaAdicional and
 * instalments with LeParcelasPPRA, and stores them next to each line through CamposLidos and
 * ValoresLidos. The acceptance reads them back with ColunasLidas, AdicionalDaLinha and the PPRA
 * readers, then hands them to ConferenciaContrato. ConferenciaContrato locks the live rows and
 * reads them again with the same readers, so both sides compare like with like.
 */
#include "finance/regras/ContratoLido.h"

#include <QStringList>

#include <iterator>

#include "common/SqlHelpers.h"
#include "finance/regras/ItensCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace finance {

namespace {

// A null date becomes an invalid QDate, so a missing DtaCad compares equal to another missing one.
QDate dataOuNada(const db::Field& f) { return f.IsNull() ? QDate() : f.AsDate(); }

// A charge's columns in CobrAd; the items work table keeps each under its name and "Lido".
constexpr const char* kColunasCobrAd[] = {"CodCli",     "CodPosto",     "CodExame",   "VlrUnitario", "Qtde",
                                          "TipoCobrAd", "QtdeParcelas", "QtdeFatura", "Calcula",     "DtaCad"};
constexpr QLatin1String kLido("Lido");

// An empty suffix gives the names CobrAd uses, such as "CodCli, CodPosto, ..."; "Lido" gives the
// work table's "CodCliLido, CodPostoLido, ...".
QString colunasCobrancaAdicional(QLatin1String sufixo) {
    QStringList c;
    for (const char* nome : kColunasCobrAd)
        c << QLatin1String(nome) + sufixo;
    return c.join(QStringLiteral(", "));
}

// Reads a charge through the same suffix, so one reader serves both CobrAd and the work table's
// copy.
CobrancaAdicionalLida leCobrancaAdicional(const db::DataSet& linha, QLatin1String sufixo) {
    const auto f = [&](const char* nome) -> const db::Field& { return linha[QLatin1String(nome) + sufixo]; };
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

// The instalments as one text: "due date (yyyy-mm-dd) value (ten-thousandths)" each, ";" between. Exact, and the
// same on both engines.
QString textoParcelas(const ParcelasPPRALidas& parcelas) {
    // A value of 150.00 is written as 1500000, which is its count of ten-thousandths, so the text
    // never goes through floating point.
    QStringList t;
    for (const ParcelaPPRALida& p : parcelas)
        t << p.DtaVencimento.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(p.VlrDocto.units());
    return t.join(QLatin1Char(';'));
}

ParcelasPPRALidas parcelasDoTexto(const QString& texto) {
    ParcelasPPRALidas r;
    // With SkipEmptyParts, an empty or null text gives no instalments. A part missing from an
    // entry reads as an invalid date or a zero value.
    for (const QString& p : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList partes = p.split(QLatin1Char(' '));
        r.push_back({QDate::fromString(partes.value(0), Qt::ISODate),
                     db::Currency::fromUnits(partes.value(1).toLongLong())});
    }
    return r;
}

}  // namespace

QString ColunasCobrancaAdicional() { return colunasCobrancaAdicional(QLatin1String()); }

CobrancaAdicionalLida LeCobrancaAdicional(const db::DataSet& linha) {
    return leCobrancaAdicional(linha, QLatin1String());
}

// Only open instalments (Status '0') are read. They are ordered by due date because the comparison
// of two lists is element by element, in order.
ParcelasPPRALidas LeParcelasPPRA(db::Query& q, int codCli, const QDate& corte) {
    common::AbreSQL(q,
                    QStringLiteral("select DtaVencimento, VlrDocto from CliPPRAP where CodCli = :CODCLI and Status = '0' "
                                   "and DtaVencimento <= :VENC order by DtaVencimento"),
                    {{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("VENC"), corte}});
    ParcelasPPRALidas r;
    for (; !q.Eof(); q.Next())
        r.push_back({q[QStringLiteral("DtaVencimento")].AsDate(), q[QStringLiteral("VlrDocto")].AsCurrency()});
    // Closed so the same query can be opened again with other parameters on the next call.
    q.Close();
    return r;
}

QStringList CamposLidos() {
    QStringList c;
    for (const char* nome : kColunasCobrAd)
        c << QLatin1String(nome) + kLido;
    // Twelve names in all: the ten charge columns with "Lido", then the company and the instalment
    // text. ValoresLidos must give its values in this same order.
    return c << QStringLiteral("CodCliPPRA") << QStringLiteral("ParcelasPPRA");
}

QVariantList ValoresLidos(const LinhaCobranca& linha) {
    QVariantList v;
    // Without a charge, all ten charge values are null. A null CodCliLido is how AdicionalDaLinha
    // later tells that no charge was read.
    if (const auto& a = linha.Adicional)
        // Money as the table's two decimals keep it, as a post of the row would round it.
        v << a->CodCli << a->CodPosto << a->CodExame << QVariant::fromValue(a->VlrUnitario.round(2)) << a->Qtde
          << a->TipoCobrAd << a->QtdeParcelas << a->QtdeFatura << a->Calcula
          << (a->DtaCad.isValid() ? QVariant(a->DtaCad) : QVariant());
    else
        for (qsizetype i = 0; i < qsizetype(std::size(kColunasCobrAd)); ++i)
            v << QVariant();
    // Only a line that pays PPRA with a valid cut date keeps instalments. Otherwise CodCliPPRA is
    // null and is read back as 0.
    if (linha.PgtoPPRA == QLatin1String("1") && linha.DtaCortePPRA.isValid())
        v << linha.CodCli << textoParcelas(linha.ParcelasPPRA);
    else
        v << QVariant() << QVariant();
    return v;
}

QString ColunasLidas() { return colunasCobrancaAdicional(kLido) + QStringLiteral(", CodCliPPRA, ParcelasPPRA"); }

std::optional<CobrancaAdicionalLida> AdicionalDaLinha(const db::DataSet& item) {
    if (item[QStringLiteral("CodCliLido")].IsNull())
        return std::nullopt;
    return leCobrancaAdicional(item, kLido);
}

int EmpresaPPRADaLinha(const db::DataSet& item) { return item[QStringLiteral("CodCliPPRA")].AsInteger(); }

ParcelasPPRALidas ParcelasPPRADaLinha(const db::DataSet& item) {
    return parcelasDoTexto(item[QStringLiteral("ParcelasPPRA")].AsString());
}

// Holds the statements of one check. parcelas gets its SQL from LeParcelasPPRA each time it is
// used.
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

// The destructor is defined in this file because Comandos is an incomplete type in the header.
ConferenciaContrato::ConferenciaContrato(db::Connection& conexao) : c_(std::make_unique<Comandos>(conexao)) {}

ConferenciaContrato::~ConferenciaContrato() = default;

ConferenciaContrato::Resultado ConferenciaContrato::CobrancaAdicional(const CobrancaAdicionalLida& lida) {
    // Both statements take the same key, so the lock and the read always cover the same row.
    for (db::Query* q : {&c_->travaAdicional, &c_->adicional}) {
        q->ParamByName(QStringLiteral("CODCLI")) = lida.CodCli;
        q->ParamByName(QStringLiteral("POSTO")) = lida.CodPosto;
        q->ParamByName(QStringLiteral("EXAME")) = lida.CodExame;
    }
    // The lock runs before the read, so the values compared are ones no other workstation can
    // change until the unit ends.
    c_->travaAdicional.ExecSQL();
    db::Query& q = c_->adicional;
    // Closed first so the query runs again with the new key rather than keeping the previous
    // result.
    q.Close();
    q.Open();
    const std::optional<CobrancaAdicionalLida> agora = q.Eof() ? std::nullopt : std::optional(LeCobrancaAdicional(q));
    q.Close();
    if (!agora)
        return Resultado::Excluida;
    // Every field takes part in the comparison, so a change in any of them, the day added
    // included, gives Alterada.
    return *agora == lida ? Resultado::Igual : Resultado::Alterada;
}

bool ConferenciaContrato::ParcelasPPRA(int codCli, const QDate& corte, const ParcelasPPRALidas& lidas) {
    db::Query& trava = c_->travaPPRA;
    trava.ParamByName(QStringLiteral("CODCLI")) = codCli;
    trava.ParamByName(QStringLiteral("VENC")) = corte;
    // The lock uses the same filter as the read that follows. An instalment added after the run
    // therefore shows up as an extra element, and the lists compare unequal.
    trava.ExecSQL();
    return LeParcelasPPRA(c_->parcelas, codCli, corte) == lidas;
}

}  // namespace finance
