#pragma once

#include <QString>

#include "platform/db/DataSet.h"

namespace db {
class Table;
}

namespace common {

// A main-window table a form sets up for itself while it is open (order, filter, Tag, the before-change
// handlers it chains): put back as it was when the form ends, by any way, errors included.
class TabelaEmprestada {
public:
    explicit TabelaEmprestada(db::Table& tabela);
    ~TabelaEmprestada();
    TabelaEmprestada(const TabelaEmprestada&) = delete;
    TabelaEmprestada& operator=(const TabelaEmprestada&) = delete;

    // Back as it was (once; later calls do nothing).
    void Restaura();
    // `antes` runs before the table's own handler, on insert, edit and delete.
    void AntesDeAlterar(const db::DataSet::Event& antes);

private:
    db::Table& tabela_;
    bool restaurada_ = false;
    bool ativa_;
    bool filtrada_;
    QString filtro_, indice_;
    int tag_;
    db::DataSet::Event beforeInsert_, beforeEdit_, beforeDelete_;
};

}  // namespace common
