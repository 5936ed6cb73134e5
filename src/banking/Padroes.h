#pragma once

namespace banking {

class TcbTitulo;
class TcbCobranca;

// The values the session's slip and collection (cbTitulo1, cbCobranca1) start with, which differ from a new
// título's: a trade bill (edDuplicataMercantil) that the bank prints (ebBancoEmite).
void AplicarPadroesCbTitulo1(TcbTitulo& titulo);
void AplicarPadroesCbCobranca1(TcbCobranca& cobranca);

}  // namespace banking
