#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "finance/regras/CadeiaCobranca.h"
#include "finance/regras/CondicoesLidas.h"
#include "finance/regras/PeriodoDevolvido.h"
#include "platform/db/Currency.h"

namespace db {
class DataSet;
}

namespace finance {

// What a billing run reads of one client company: its billing defaults and contract terms (CLIENTES), where its
// bills have reached (CtaCadeia, CliAdReg's "Última cobrança"), a fixed number of employees to bill (CliAdAdm) and,
// read by the run with the month it bills, what a delete gave back of that month (CtaPeriodoDevolvido).
struct ContratoCobranca {
    int CodCli = 0;
    QString Nome;
    QString TipoEmpresa;
    int CodMatriz = 0;
    int CodCtaInt = 0;
    int DiaVencimento = 0;
    QString DiasUteis;
    int DiaFechamento = 0;
    QString TipoVencimento;
    QDate DtaIniContrato;
    CadeiaGuardada Guardada;
    std::optional<MesDevolvido> Devolvido;
    QString RetemContrib, RetemISS, RetemIR, TaxaBanco, TipoImpresso, BoletoImpressao;
    QString TipoContrato;
    db::Currency VlrCobrado;
    int QtdeFContrato = 0;
    int QtdeFuncCobr = 0;
    QString TipoCobrFunc, TipoTabDesc, AdExcedDesc;
    QString CobrExInclui, CobrExSemResult;
    QString CobrExAd, CobrExDe, CobrExMF, CobrExPe, CobrExRT;
    db::Currency VlrExAd, VlrExDe, VlrExMF, VlrExPe, VlrExRT, VlrAvaliacao;
    QString PPRA, CobrPPRA;
    db::Currency VlrPPRA;
    QString PPP, CobrPPP;
    db::Currency VlrPPP;
    QString NMensalExOcup, NMensalExComp, NMensalAdCobr;
    // The fields above and the company's others the run depends on, as read, for its acceptance to compare.
    CondicoesLidas Condicoes;

    bool Periodico() const { return !TipoVencimento.isEmpty() && TipoVencimento != QLatin1String("0"); }
    // The head office whose documents may carry a branch's lines; 0 for any other company.
    int MatrizDasLinhas() const { return TipoEmpresa == QLatin1String("3") ? CodMatriz : 0; }
};

// The columns the run's company statements add to CLIENTES' own.
QString ColunasContratoCobranca();
QString JuncoesContratoCobranca();

// The company at the current row of a statement made with the columns above.
ContratoCobranca LeContratoCobranca(const db::DataSet& empresa);

}  // namespace finance
