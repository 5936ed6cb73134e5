/*
 * Sets up the finance block that InstalaBloco puts into a session, reached through the session's
 * Financeiro(). The constructor adds calculated columns to its tables and applies the banking
 * defaults to cbTitulo1 and cbCobranca1. Liga then points the tables' events at this block's
 * handlers, and AoConectar calls GuardaCadeiasAnteriores on the connection. The calculation
 * handlers derive each row's net value and its status or account description through the common
 * calculation functions.
 */
#include "finance/regras/BlocoFinanceiro.h"

#include <memory>

#include "banking/Padroes.h"
#include "common/Mensagens.h"
#include "common/PrincCalculos.h"
#include "common/Sessao.h"
#include "finance/regras/RegistroCadeia.h"
#include "platform/db/Field.h"

namespace finance {

namespace {

db::Currency valorDoBloco(const db::DataSet& ds, const char* campo) {
    return ds[QString::fromLatin1(campo)].AsCurrency();
}

QString textoDe(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }

}  // namespace

BlocoFinanceiro::BlocoFinanceiro(common::Sessao& sessao) : sessao_(sessao) {
    // VlrLiquido is added to these four tables because the OnCalcFields handlers that Liga
    // attaches write it. It has two decimals, like the currency values it is computed from.
    for (db::Table* t : {&TbCtaRec, &TbNF, &TbCtaMov, &TbCtaPag})
        t->AddCalcField(QStringLiteral("VlrLiquido"), db::FieldType::Money, 2);
    TbCtaMov.AddCalcField(QStringLiteral("DscStatus"), db::FieldType::Text, 10);
    TbCtaBancoAux.AddCalcField(QStringLiteral("DscContaBanco"), db::FieldType::Text, 100);
    TbCheques.AddCalcField(QStringLiteral("DscStatus"), db::FieldType::Text, 15);
    banking::AplicarPadroesCbTitulo1(cbTitulo1);
    banking::AplicarPadroesCbCobranca1(cbCobranca1);
}

BlocoFinanceiro& BlocoFinanceiro::De(common::PrincDataSets& sessao) { return sessao.Financeiro(); }

void InstalaBloco(common::Sessao& sessao) { sessao.Instala(std::make_unique<BlocoFinanceiro>(sessao)); }

void BlocoFinanceiro::Liga() {
    // Wraps a pointer to a handler member in a callback bound to this block, so every table event
    // calls back into this instance. The block has to outlive the callbacks that hold it.
    const auto handler = [this](void (BlocoFinanceiro::*h)(db::DataSet&)) {
        return [this, h](db::DataSet& ds) { (this->*h)(ds); };
    };
    TbCtaMov.BeforeDelete = handler(&BlocoFinanceiro::TbCtaMovBeforeDelete);
    TbCentCust.OnNewRecord = handler(&BlocoFinanceiro::TbCentCustNewRecord);
    // TbNF shares the receivable calculation, so it must carry every column that calculation
    // reads: VlrTotal, VlrTxBanco, VlrJuros, VlrContrib, VlrISS, VlrIR and VlrDesconto.
    TbCtaRec.OnCalcFields = TbNF.OnCalcFields = handler(&BlocoFinanceiro::TbCtaRecCalcFields);
    TbCtaMov.OnCalcFields = handler(&BlocoFinanceiro::TbCtaMovCalcFields);
    TbCtaPag.OnCalcFields = handler(&BlocoFinanceiro::TbCtaPagCalcFields);
    TbCtaBancoAux.OnCalcFields = handler(&BlocoFinanceiro::TbCtaBancoAuxCalcFields);
    TbCheques.OnCalcFields = handler(&BlocoFinanceiro::TbChequesCalcFields);
}

// A folder an earlier version billed gets each company's chain record now, before anything reads the chain: a
// company whose only title is deleted would otherwise go on from the end that title's acceptance wrote.
void BlocoFinanceiro::AoConectar() { GuardaCadeiasAnteriores(sessao_.DBConecDBVesk); }

// When TbCtaMov's Tag is 1, a delete is answered with MsgAbortaUsuario before it happens. Any
// other Tag lets the delete go on.
void BlocoFinanceiro::TbCtaMovBeforeDelete(db::DataSet&) {
    if (TbCtaMov.Tag == 1)
        sessao_.Msg().MsgAbortaUsuario(QString::fromUtf8("operação abortada. Não é possível excluir esse documento."));
}

// A new cost-centre row starts with Status "0".
void BlocoFinanceiro::TbCentCustNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
}

void BlocoFinanceiro::TbCtaRecCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("VlrLiquido")].SetAsCurrency(
        common::ValorLiquidoReceber(valorDoBloco(ds, "VlrTotal"), valorDoBloco(ds, "VlrTxBanco"), valorDoBloco(ds, "VlrJuros"),
                                   valorDoBloco(ds, "VlrContrib"), valorDoBloco(ds, "VlrISS"), valorDoBloco(ds, "VlrIR"),
                                   valorDoBloco(ds, "VlrDesconto")));
}

// Movements take VlrLiquido from the receivable formula, then a status text from their Status
// code. TbCtaMov therefore needs the receivable's value columns as well as its 10-character
// DscStatus.
void BlocoFinanceiro::TbCtaMovCalcFields(db::DataSet& ds) {
    TbCtaRecCalcFields(ds);
    ds[QStringLiteral("DscStatus")].SetAsString(common::DescricaoStatusMovimento(textoDe(ds, "Status")));
}

// A payable's net value uses only the total, the interest and the discount, with no bank fee or
// taxes.
void BlocoFinanceiro::TbCtaPagCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("VlrLiquido")].SetAsCurrency(
        common::ValorLiquidoPagar(valorDoBloco(ds, "VlrTotal"), valorDoBloco(ds, "VlrJuros"), valorDoBloco(ds, "VlrDesconto")));
}

// Joins the bank name, the agency code and digit, and the account number and digit into one text
// of up to 100 characters.
void BlocoFinanceiro::TbCtaBancoAuxCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscContaBanco")].SetAsString(
        common::DescricaoContaBanco(textoDe(ds, "BancoNome"), textoDe(ds, "AgenciaCodigo"),
                                   textoDe(ds, "AgenciaDigito"), textoDe(ds, "ContaNumero"),
                                   textoDe(ds, "ContaDigito")));
}

void BlocoFinanceiro::TbChequesCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscStatus")].SetAsString(common::DescricaoStatusCheque(textoDe(ds, "Status")));
}

}  // namespace finance
