/*
 * Builds the company statement a billing run uses and reads one company's row of it into a
 * ContratoCobranca. ColunasContratoCobranca and JuncoesContratoCobranca are meant to be used
 * together in one select, and LeContratoCobranca reads the columns that select returns, so any
 * column it asks for must come from CLIENTES, the stored-chain part or CliAdAdm. Each field is
 * looked up by its column name on the current row; the stored chain and the read conditions are
 * filled by their own readers.
 */
#include "finance/regras/ContratoCobranca.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace finance {

namespace {

// Small readers that look a column up by name on the current row; they differ only in the type
// asked of the field.
QString textoContrato(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsString(); }
int inteiroContrato(const db::DataSet& d, const char* campo) { return d[QString::fromLatin1(campo)].AsInteger(); }
db::Currency moedaContrato(const db::DataSet& d, const char* campo) {
    return d[QString::fromLatin1(campo)].AsCurrency();
}
// A null date becomes an invalid QDate, which callers can test with isValid.
QDate dataContrato(const db::DataSet& d, const char* campo) {
    const db::Field& f = d[QString::fromLatin1(campo)];
    return f.IsNull() ? QDate() : f.AsDate();
}

}  // namespace

QString ColunasContratoCobranca() {
    // Column order matters only in that "c.*" comes first; the trailing QtdeFuncCobr is the one
    // CliAdAdm column the reader takes.
    return QStringLiteral("c.*, ") + ColunasCadeiaGuardada() + QStringLiteral(", a.QtdeFuncCobr");
}

QString JuncoesContratoCobranca() {
    // A left join, so a company without a CliAdAdm row is still returned, with QtdeFuncCobr null.
    return QStringLiteral("CLIENTES c ") + JuncoesCadeiaGuardada() +
           QStringLiteral(" left join CliAdAdm a on a.CodCli = c.CodCli");
}

// Devolvido is left empty here; the run fills it once it knows which month it bills.
ContratoCobranca LeContratoCobranca(const db::DataSet& e) {
    ContratoCobranca c;
    c.CodCli = inteiroContrato(e, "CodCli");
    c.Nome = textoContrato(e, "Nome");
    c.TipoEmpresa = textoContrato(e, "TipoEmpresa");
    c.CodMatriz = inteiroContrato(e, "CodMatriz");
    c.CodCtaInt = inteiroContrato(e, "CodCtaInt");
    c.DiaVencimento = inteiroContrato(e, "DiaVencimento");
    c.DiasUteis = textoContrato(e, "DiasUteis");
    c.DiaFechamento = inteiroContrato(e, "DiaFechamento");
    c.TipoVencimento = textoContrato(e, "TipoVencimento");
    c.DtaIniContrato = dataContrato(e, "DtaIniContrato");
    c.Guardada = LeCadeiaGuardada(e);
    c.RetemContrib = textoContrato(e, "RetemContrib");
    c.RetemISS = textoContrato(e, "RetemISS");
    c.RetemIR = textoContrato(e, "RetemIR");
    c.TaxaBanco = textoContrato(e, "TaxaBanco");
    c.TipoImpresso = textoContrato(e, "TipoImpresso");
    c.BoletoImpressao = textoContrato(e, "BoletoImpressao");
    c.TipoContrato = textoContrato(e, "TipoContrato");
    c.VlrCobrado = moedaContrato(e, "VlrCobrado");
    c.QtdeFContrato = inteiroContrato(e, "QtdeFContrato");
    c.QtdeFuncCobr = inteiroContrato(e, "QtdeFuncCobr");
    c.TipoCobrFunc = textoContrato(e, "TipoCobrFunc");
    c.TipoTabDesc = textoContrato(e, "TipoTabDesc");
    c.AdExcedDesc = textoContrato(e, "AdExcedDesc");
    c.CobrExInclui = textoContrato(e, "CobrExInclui");
    c.CobrExSemResult = textoContrato(e, "CobrExSemResult");
    c.CobrExAd = textoContrato(e, "CobrExAd");
    c.CobrExDe = textoContrato(e, "CobrExDe");
    c.CobrExMF = textoContrato(e, "CobrExMF");
    c.CobrExPe = textoContrato(e, "CobrExPe");
    c.CobrExRT = textoContrato(e, "CobrExRT");
    c.VlrExAd = moedaContrato(e, "VlrExAd");
    c.VlrExDe = moedaContrato(e, "VlrExDe");
    c.VlrExMF = moedaContrato(e, "VlrExMF");
    c.VlrExPe = moedaContrato(e, "VlrExPe");
    c.VlrExRT = moedaContrato(e, "VlrExRT");
    c.VlrAvaliacao = moedaContrato(e, "VlrAvaliacao");
    c.PPRA = textoContrato(e, "PPRA");
    c.CobrPPRA = textoContrato(e, "CobrPPRA");
    c.VlrPPRA = moedaContrato(e, "VlrPPRA");
    c.PPP = textoContrato(e, "PPP");
    c.CobrPPP = textoContrato(e, "CobrPPP");
    c.VlrPPP = moedaContrato(e, "VlrPPP");
    c.NMensalExOcup = textoContrato(e, "NMensalExOcup");
    c.NMensalExComp = textoContrato(e, "NMensalExComp");
    c.NMensalAdCobr = textoContrato(e, "NMensalAdCobr");
    // Read last, from the same row, so it sees the same company data as the fields set above.
    c.Condicoes = CondicoesDaEmpresa(e);
    return c;
}

}  // namespace finance
