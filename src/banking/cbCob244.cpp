/*
 * Slips for bank 244: the barcode's free field, the printed agency and payee code, the nosso
 * número, the carteira and the species code, all built from título fields passed through
 * NumeroDoTitulo at fixed widths. The nosso número is six digits, and its check digit comes from
 * Modulo11 over those six. Remittance and return files are neither built nor read here: both entry
 * points only hand the bank's code and name to the bancos helpers for unavailable operations.
 */
#include "banking/cbCob244.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/Digitos.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;
using tabela::Par;

namespace {

const QString Codigo244 = QStringLiteral("244");

// Carteira 80 identifies the título by the assignor's own number instead of the nosso número.
const QString CarteiraSeuNumero = QStringLiteral("80");

// Only these species get a code on the slip; any other species leaves especieDocumento empty.
const Par<TEspecieDocumento, tabela::Texto> CodigosEspecie244[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataRural, u"01"},
    {edDuplicataServico, u"01"}, {edDuplicataServicoIndicacao, u"01"}, {edNotaPromissoria, u"02"},
    {edNotaPromissoriaRural, u"02"}, {edNotaSeguro, u"03"}, {edRecibo, u"05"},
};

QString nossoNumero6_244(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 6, QStringLiteral("nosso número"), t); }

}  // namespace

QStringList TcbBanco244::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco244::GetNomeBanco() { return QStringLiteral("Banco Cidade"); }

QString TcbBanco244::CalcularDigitoNossoNumero(const TcbTitulo& t) { return Modulo11(nossoNumero6_244(t), 7, false); }

QString TcbBanco244::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    const QString carteira = NumeroDoTitulo(t.Carteira, 2, QStringLiteral("carteira"), t);
    const QString inicio = NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência"), t) +
                           NumeroDoTitulo(t.Cedente.CodigoCedente, 6, QStringLiteral("código do cedente"), t) +
                           NumeroDoTitulo(t.Cedente.DigitoCodigoCedente, 1, QStringLiteral("dígito do código do cedente"), t) +
                           carteira;
    // Both branches give a 25-position free field. The first 12 positions are 3+6+1+2 (agency,
    // payee code, its digit and carteira). Carteira 80 then adds 13 positions of seu número. Any
    // other carteira adds the six-digit nosso número zero-padded to 9, its digit and "000", which
    // is 9+1+3 = 13.
    if (carteira == CarteiraSeuNumero)
        return inicio + NumeroDoTitulo(t.SeuNumero, 13, QStringLiteral("seu número"), t);
    return inicio + nossoNumero6_244(t).rightJustified(9, u'0') + t.CalcularDigitoNossoNumero() + QStringLiteral("000");
}

void TcbBanco244::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    // Printed as agency(4).code(11).digit, which is wider than the 3 and 6 positions the barcode
    // takes from the same fields.
    agenciaCodigoCedente = NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"), t) +
                           QStringLiteral(".") + NumeroDoTitulo(t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente"), t) +
                           QStringLiteral(".") + t.Cedente.DigitoCodigoCedente;
    nossoNumero = nossoNumero6_244(t).rightJustified(10, u'0') + QStringLiteral(".") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 2, true, u' ');
    const tabela::Texto* codigo = tabela::Buscar(CodigosEspecie244, t.EspecieDocumento);
    especieDocumento = codigo ? tabela::Q(*codigo) : QString();
}

bool TcbBanco244::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo244, GetNomeBanco()); }

bool TcbBanco244::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    bancos::RetornoIndisponivel(Codigo244, GetNomeBanco());
}

}  // namespace banking
