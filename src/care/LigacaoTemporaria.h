#pragma once

#include <QString>

#include "platform/db/DataSet.h"

namespace db {
class DataSource;
}

namespace care {

// A shared detail table re-linked to another master for a while (the absences to an attendance, the
// accident reports to an absence): its master, link fields and order come back when the guard ends, by any
// way out, errors included, and the table is read again on its former link.
class LigacaoTemporaria {
public:
    LigacaoTemporaria(db::DataSet& tabela, db::DataSource* mestre, const QString& campos);
    ~LigacaoTemporaria();
    LigacaoTemporaria(const LigacaoTemporaria&) = delete;
    LigacaoTemporaria& operator=(const LigacaoTemporaria&) = delete;

    // Back on its former link now (later calls do nothing).
    void Restaura();

private:
    db::DataSet& tabela_;
    db::DataSource* mestre_;
    QString campos_, indice_;
    bool ativa_;
    bool restaurada_ = false;
};

}  // namespace care
