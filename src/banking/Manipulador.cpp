/*
 * Gives each handler operation its fixed name and gives the base handler defaults that refuse
 * every operation except reading the account from a return header. Oferece matches a handler's
 * Operacoes() list against these names, so a name here must be spelled exactly as handlers list
 * it. Each refusing default throws std::logic_error naming the operation, while
 * LerContaCabecalhoRetorno leaves the payee untouched.
 */
#include "banking/Manipulador.h"

#include <stdexcept>

namespace banking {

namespace {

// Never returns, which lets the non-void defaults below end on this call without a return
// statement; the message ends with the operation's name, e.g. "GerarRemessa".
[[noreturn]] void naoOferecida(Operacao op) {
    throw std::logic_error(("operação não oferecida pelo banco: " + NomeOperacao(op)).toStdString());
}

}  // namespace

QString NomeOperacao(Operacao operacao) {
    switch (operacao) {
    case Operacao::GetNomeBanco: return QStringLiteral("GetNomeBanco");
    case Operacao::CalcularDigitoNossoNumero: return QStringLiteral("CalcularDigitoNossoNumero");
    case Operacao::GetCampoLivreCodigoBarra: return QStringLiteral("GetCampoLivreCodigoBarra");
    case Operacao::FormatarBoleto: return QStringLiteral("FormatarBoleto");
    case Operacao::GerarRemessa: return QStringLiteral("GerarRemessa");
    case Operacao::LerRetorno: return QStringLiteral("LerRetorno");
    }
    // Reached only by a value outside the six enumerators; the empty name matches no listed
    // operation.
    return QString();
}

QString TcbManipulador::GetNomeBanco() { naoOferecida(Operacao::GetNomeBanco); }
QString TcbManipulador::CalcularDigitoNossoNumero(const TcbTitulo&) { naoOferecida(Operacao::CalcularDigitoNossoNumero); }
QString TcbManipulador::GetCampoLivreCodigoBarra(const TcbTitulo&) { naoOferecida(Operacao::GetCampoLivreCodigoBarra); }
void TcbManipulador::FormatarBoleto(const TcbTitulo&, QString&, QString&, QString&, QString&) {
    naoOferecida(Operacao::FormatarBoleto);
}
bool TcbManipulador::GerarRemessa(TcbCobranca&, QStringList&) { naoOferecida(Operacao::GerarRemessa); }
bool TcbManipulador::LerRetorno(TcbCobranca&, const QStringList&, ErrosRetorno&) { naoOferecida(Operacao::LerRetorno); }
// Leaves every field of the payee as it was.
void TcbManipulador::LerContaCabecalhoRetorno(const QString&, TLayoutArquivo, TcbCedente&) {}

}  // namespace banking
