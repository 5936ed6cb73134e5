#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Currency.h"

namespace db {
class Connection;
class DataSet;
class Query;
}  // namespace db

namespace finance {

struct LinhaCobranca;

// What a billing run read of the contract parts its acceptance consumes: an additional charge (counted or
// removed) and the PPRA instalments (marked billed). Kept beside the line that bills them, in columns of the
// items work table the review page neither shows nor edits, because the line itself may be edited there and the
// contract changed on another workstation before the acceptance: the acceptance consumes them only as the run
// read them.

// An additional charge (CobrAd) as the run read it, its key included.
struct CobrancaAdicionalLida {
    int CodCli = 0;
    int CodPosto = 0;
    int CodExame = 0;
    db::Currency VlrUnitario;
    int Qtde = 0;
    QString TipoCobrAd;
    int QtdeParcelas = 0;
    int QtdeFatura = 0;
    QString Calcula;
    QDate DtaCad;

    bool operator==(const CobrancaAdicionalLida&) const = default;
};

// An open PPRA instalment (CliPPRAP) the run summed; its due date is its key within the company.
struct ParcelaPPRALida {
    QDate DtaVencimento;
    db::Currency VlrDocto;

    bool operator==(const ParcelaPPRALida&) const = default;
};
using ParcelasPPRALidas = std::vector<ParcelaPPRALida>;

// The run and the acceptance read both alike. The columns of CobrAd a charge is read by, and a row of them.
QString ColunasCobrancaAdicional();
CobrancaAdicionalLida LeCobrancaAdicional(const db::DataSet& linha);
// The company's open instalments due on or before `corte`, by due date, through `q`.
ParcelasPPRALidas LeParcelasPPRA(db::Query& q, int codCli, const QDate& corte);

// What a line of the run read, as the items work table keeps it: its columns, and a line's values for them (none
// where it read nothing), in that order.
QStringList CamposLidos();
QVariantList ValoresLidos(const LinhaCobranca& linha);
// The work table's columns that hold it, for a statement over the table; read back from such a row.
QString ColunasLidas();
std::optional<CobrancaAdicionalLida> AdicionalDaLinha(const db::DataSet& item);
// The company whose instalments a PPRA line summed (0: none), and which.
int EmpresaPPRADaLinha(const db::DataSet& item);
ParcelasPPRALidas ParcelasPPRADaLinha(const db::DataSet& item);

// The acceptance's check, inside its unit: the contract's rows are held first (locked until the unit ends, so
// no workstation changes them between the check and the acceptance's own writes), then compared with what the
// run read.
class ConferenciaContrato {
public:
    enum class Resultado { Igual, Excluida, Alterada };

    explicit ConferenciaContrato(db::Connection& conexao);
    ~ConferenciaContrato();
    ConferenciaContrato(const ConferenciaContrato&) = delete;
    ConferenciaContrato& operator=(const ConferenciaContrato&) = delete;

    // The charge under the key the run read: gone, or not as the run read it (value, quantity, kind,
    // instalments, instalments billed, the day it was added).
    Resultado CobrancaAdicional(const CobrancaAdicionalLida& lida);
    // Whether the company's open instalments due on or before `corte` are exactly those the run summed: none
    // changed, none gone, none more.
    bool ParcelasPPRA(int codCli, const QDate& corte, const ParcelasPPRALidas& lidas);

private:
    struct Comandos;
    std::unique_ptr<Comandos> c_;
};

}  // namespace finance
