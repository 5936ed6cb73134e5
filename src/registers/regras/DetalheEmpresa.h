#pragma once

#include "platform/db/DataSet.h"

namespace registers {

// While a company dialog is open over one of the company's detail tables: a change of a detail row first
// puts the company row into edit (its right, lock and transaction govern the change, as the company form's
// own details do), and a posted or deleted row is flushed. Handlers the company form set on the table run
// first; the dialog gives them back when it ends.
class DetalheDaEmpresa {
public:
    DetalheDaEmpresa(db::DataSet& detalhe, db::DataSet& empresa);
    ~DetalheDaEmpresa();
    DetalheDaEmpresa(const DetalheDaEmpresa&) = delete;
    DetalheDaEmpresa& operator=(const DetalheDaEmpresa&) = delete;

private:
    db::DataSet& detalhe_;
    db::DataSet::Event beforeInsert_, beforeEdit_, beforeDelete_, afterPost_, afterDelete_;
};

// The company row into edit, unless it is already being edited or inserted.
void EmpresaEmEdicao(db::DataSet& empresa);

bool EmEdicao(const db::DataSet& ds);

}  // namespace registers
