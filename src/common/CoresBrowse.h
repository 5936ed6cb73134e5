#pragma once

#include <QColor>
#include <QDate>

namespace db {
class DataSet;
}

// Font colours of the browse grid's rows: the states a user must notice at a glance.
namespace common {

enum class RegraCor {
    Nenhuma,     // default drawing
    Empresa,     // client companies by Status: "1" red, "2" blue, "3" purple
    Titulo,      // payables and receivables by due date against the working date: overdue red, due today blue
    NotaFiscal,  // invoices: Status "1" red
};

// The colour of the row the dataset's fields hold; an invalid colour means the default one. `hoje` is the
// session's working date, never the machine's.
QColor CorDaLinha(RegraCor regra, const db::DataSet& linha, const QDate& hoje);

}  // namespace common
