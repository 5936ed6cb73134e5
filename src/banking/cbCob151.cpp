/*
 * Supplies the Nossa Caixa (code 151) rules: the nosso número check digit and the texts printed on
 * the slip. The barcode free field, remittance and return file each pass the bank code and name to
 * a shared "unavailable" helper from BancosComum. The slip's nosso número takes its check digit
 * from the título's own CalcularDigitoNossoNumero.
 */
#include "banking/cbCob151.h"

#include "banking/BancosComum.h"
#include "banking/BancosSoBoleto.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Tabelas.h"
#include "banking/Titulo.h"

namespace banking {

using remessa::NumeroDoTitulo;
using tabela::Par;

namespace {

// Bank code handed to the shared unavailable helpers so their messages name this bank.
const QString Codigo151 = QStringLiteral("151");

// One weight per digit of agency, account, account digit and nosso número, first digit first.
constexpr std::u16string_view Pesos = u"31973197319731319731973";

// Maps a document kind to the abbreviation shown on the slip; a kind not listed here leaves the
// especie empty.
const Par<TEspecieDocumento, tabela::Texto> SiglasEspecie151[] = {
    {edAluguel, u"AL"}, {edApoliceSeguro, u"AP"}, {edContribuicaoConfederativa, u"CC"}, {edDuplicataMercantil, u"DM"},
    {edDuplicataRural, u"DR"}, {edDuplicataServico, u"DS"}, {edFatura, u"FT"}, {edLetraCambio, u"LC"},
    {edNotaDebito, u"ND"}, {edNotaPromissoria, u"NP"}, {edNotaPromissoriaRural, u"NPR"}, {edNotaSeguro, u"NS"},
    {edRecibo, u"RC"}, {edTriplicataMercantil, u"TM"}, {edTriplicataServico, u"TS"},
};

// The nosso número at width 9, used both in the check-digit input and on the slip.
QString nossoNumero9(const TcbTitulo& t) { return NumeroDoTitulo(t.NossoNumero, 9, QStringLiteral("nosso número"), t); }

}  // namespace

QStringList TcbBanco151::Operacoes() const { return bancos::TodasAsOperacoes(); }

QString TcbBanco151::GetNomeBanco() { return QStringLiteral("Nossa Caixa"); }

QString TcbBanco151::CalcularDigitoNossoNumero(const TcbTitulo& t) {
    const auto& conta = t.Cedente.ContaBancaria;
    // Agency 4, account 9, account digit 1 and nosso número 9 make 23 digits, matching the 23
    // weights, when each part comes back at its given width.
    const QString digitos = NumeroDoTitulo(conta.CodigoAgencia, 4, QStringLiteral("agência"), t) +
                            NumeroDoTitulo(conta.NumeroConta, 9, QStringLiteral("conta"), t) +
                            NumeroDoTitulo(conta.DigitoConta, 1, QStringLiteral("dígito da conta"), t) + nossoNumero9(t);
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += (digitos[i].unicode() - u'0') * (Pesos[std::size_t(i)] - u'0');
    // For example, a sum of 137 leaves 7, so the digit is 3; a sum of 140 leaves 0 and gives 0
    // instead of 10.
    return QString::number(soma % 10 == 0 ? 0 : 10 - soma % 10);
}

// The bank gave no rule for its free field, so no barcode is made up: the slip stops here.
QString TcbBanco151::GetCampoLivreCodigoBarra(const TcbTitulo&) { bancos::BoletoIndisponivel(Codigo151, GetNomeBanco()); }

void TcbBanco151::FormatarBoleto(const TcbTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString& especieDocumento) {
    agenciaCodigoCedente = NumeroDoTitulo(t.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"), t) +
                           QStringLiteral(".") + NumeroDoTitulo(t.Cedente.CodigoCedente, 11, QStringLiteral("código do cedente"), t) +
                           QStringLiteral(".") + t.Cedente.DigitoCodigoCedente;
    // The 9-digit nosso número is left-padded with zeros to 10, then a dot and the check digit.
    nossoNumero = nossoNumero9(t).rightJustified(10, u'0') + QStringLiteral(".") + t.CalcularDigitoNossoNumero();
    carteira = FormatarCampo(t.Carteira, 2, true, u' ');
    const tabela::Texto* sigla = tabela::Buscar(SiglasEspecie151, t.EspecieDocumento);
    especieDocumento = sigla ? tabela::Q(*sigla) : QString();
}

bool TcbBanco151::GerarRemessa(TcbCobranca&, QStringList&) { bancos::RemessaIndisponivel(Codigo151, GetNomeBanco()); }

bool TcbBanco151::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) {
    bancos::RetornoIndisponivel(Codigo151, GetNomeBanco());
}

}  // namespace banking
