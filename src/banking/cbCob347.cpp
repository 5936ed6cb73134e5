/*
 * Gives bank 347 its slip fields while refusing both files. CalcularDigitoNossoNumero and
 * GetCampoLivreCodigoBarra build the check digit and the free field from parts formatted by
 * NumeroDoTitulo. FormatarBoleto uses wider widths for the printed agency, cedente code and nosso
 * número, and GerarRemessa and LerRetorno go straight to a refusal.
 */
#include "banking/cbCob347.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;
using tabela::Par;

namespace {

const QString Codigo347 = QStringLiteral("347");

// Both duplicata mercantil types share "01" and both service types share "08". FormatarBoleto
// leaves any other species empty.
const Par<TEspecieDocumento, tabela::Texto> CodigosEspecie347[] = {
    {edDuplicataMercantil, u"01"}, {edDuplicataMercantialIndicacao, u"01"}, {edDuplicataServico, u"08"},
    {edDuplicataServicoIndicacao, u"08"}, {edNotaSeguro, u"03"}, {edRecibo, u"05"},
};

// The six-digit nosso número, used by the digit, the free field and the slip.
QString nossoNumero6_347(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 6, QStringLiteral("nosso número"), t); }

}  // namespace

QStringList TcbBanco347::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco347::GetNomeBanco() { return QStringLiteral("SUDAMERIS"); }

QString TcbBanco347::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    // Runs Modulo11 over eight characters: portfolio (2) followed by nosso número (6).
    return Modulo11(NumeroDoTitulo(t.Carteira, 2, QStringLiteral("carteira"), t) + nossoNumero6_347(t), 9, false);
}

// Builds agency (3), cedente code (8), nosso número zero-filled to 9 and "00000". For example,
// nosso número 123456 becomes 000123456.
QString TcbBanco347::GetCampoLivreCodigoBarra(const TcbTitulo& t) {
    return NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência"), t) +
           NumeroDoTitulo(t.Cedente.CodigoCedente, 8, QStringLiteral("código do cedente"), t) +
           nossoNumero6_347(t).rightJustified(9, u'0') + QStringLiteral("00000");
}

void TcbBanco347::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    agenciaCodigoCedente = NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"), t) +
                           QStringLiteral(".") + NumeroDoTitulo(t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente"), t) +
                           QStringLiteral(".") + t.Cedente.DigitoCodigoCedente;
    // Pads the nosso número with zeros to ten and adds "." and the digit. For example, 123456 with
    // digit 7 gives 0000123456.7.
    nossoNumero = nossoNumero6_347(t).rightJustified(10, u'0') + QStringLiteral(".") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 2, true, u' ');
    const tabela::Texto* codigo = tabela::Buscar(CodigosEspecie347, t.EspecieDocumento);
    // Empty when the species has no code in CodigosEspecie347.
    especieDocumento = codigo ? tabela::Q(*codigo) : QString();
}

bool TcbBanco347::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo347, GetNomeBanco()); }

// The bank's own text for a refused return says "remessa".
bool TcbBanco347::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    throw Erro(QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2").arg(Codigo347, GetNomeBanco()));
}

}  // namespace banking
