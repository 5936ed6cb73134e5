#pragma once

#include <QString>
#include <QStringList>

#include "banking/Enumeracoes.h"

namespace banking {

class TcbTitulo;
class TcbCobranca;
class TcbCedente;
class ErrosRetorno;

// The six operations a bank's handler may offer, asked for by their fixed names.
enum class Operacao { GetNomeBanco, CalcularDigitoNossoNumero, GetCampoLivreCodigoBarra, FormatarBoleto, GerarRemessa, LerRetorno };
QString NomeOperacao(Operacao operacao);

// Base of the bank handlers ("TcbBanco" + the bank's three digits). A handler keeps no state: an instance
// lives for one call and everything comes in as arguments. It names what it offers in `Operacoes`; the core
// never calls an operation missing from that list, so the defaults here are never reached.
class TcbManipulador {
public:
    virtual ~TcbManipulador() = default;

    virtual QStringList Operacoes() const = 0;
    bool Oferece(Operacao operacao) const { return Operacoes().contains(NomeOperacao(operacao)); }

    virtual QString GetNomeBanco();
    virtual QString CalcularDigitoNossoNumero(const TcbTitulo& titulo);
    // The 25 characters of barcode positions 20-44.
    virtual QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo);
    // May overwrite the four texts printed on the slip.
    virtual void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero,
                                QString& carteira, QString& especieDocumento);
    // The records of the collection's títulos; true when the lines are to be saved.
    virtual bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas);
    // One título appended to the collection per detail record. A bad field is recorded in `erros` and the
    // reading goes on, so that one pass names every bad line.
    virtual bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);
    // The payee's account as the header of this bank's return of `layout` names it (`cabecalho`, already known
    // to be one): what the bank's header carries, the rest left as it is. A return with no título names its
    // account nowhere else. By default the header carries none.
    virtual void LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente);
};

}  // namespace banking
