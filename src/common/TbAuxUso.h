#pragma once

#include <QString>

namespace db {
class Table;
}

namespace common {

// The main window's scratch table pointed at one table for the length of a scope: any range cancelled, the
// filter cleared, the table and index set and opened; on every way out closed again with its index names
// cleared, so the next helper finds it as every helper leaves it.
class TbAuxUso {
public:
    TbAuxUso(db::Table& aux, const QString& tabela, const QString& indices);
    ~TbAuxUso();
    TbAuxUso(const TbAuxUso&) = delete;
    TbAuxUso& operator=(const TbAuxUso&) = delete;

private:
    db::Table& aux_;
};

// Resets a table for re-pointing: range cancelled, closed, filter off and cleared.
void LimpaTabela(db::Table& tabela);

}  // namespace common
