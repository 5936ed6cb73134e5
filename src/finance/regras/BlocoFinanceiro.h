#pragma once

#include "banking/Cobranca.h"
#include "banking/Titulo.h"
#include "common/BlocoSessao.h"
#include "platform/db/Table.h"

namespace common {
class PrincDataSets;
class Sessao;
}  // namespace common

namespace finance {

// The finance's shared datasets, reached as `sessao.Financeiro().TbCtaRec`: bank accounts, cost centres, the
// chart of accounts, receivables, payables, movements, invoices and cheques, their handlers, and the run's one
// slip and collection. Declared in Registros.cpp.
class BlocoFinanceiro : public common::BlocoSessao {
public:
    explicit BlocoFinanceiro(common::Sessao& sessao);
    static BlocoFinanceiro& De(common::PrincDataSets& sessao);

    db::Table TbCtaBanco;
    db::Table TbCtaBancoAux;
    db::Table TbCentCust;
    db::Table TbHistCheq;
    db::Table TbFormPgto;
    db::Table TbContaGru;
    db::Table TbContaSub;
    db::Table TbArOcorre;
    db::Table TbCtaRec;
    db::Table TbCtaMov;
    db::Table TbCtaPag;
    db::Table TbNF;
    db::Table TbCheques;

    // The run's one slip and one collection, with the stored defaults: the finance forms fill cbTitulo1
    // (PreencheBoleto) and print it or append copies of it to cbCobranca1.
    banking::TcbTitulo cbTitulo1;
    banking::TcbCobranca cbCobranca1;

    void TbCtaMovBeforeDelete(db::DataSet& dataSet);
    void TbCentCustNewRecord(db::DataSet& dataSet);
    void TbCtaRecCalcFields(db::DataSet& dataSet);
    void TbCtaMovCalcFields(db::DataSet& dataSet);
    void TbCtaPagCalcFields(db::DataSet& dataSet);
    void TbCtaBancoAuxCalcFields(db::DataSet& dataSet);
    void TbChequesCalcFields(db::DataSet& dataSet);

    void Liga() override;
    void AoConectar() override;

private:
    common::Sessao& sessao_;
};

// Makes the finance's block and hands it to the session.
void InstalaBloco(common::Sessao& sessao);

}  // namespace finance
