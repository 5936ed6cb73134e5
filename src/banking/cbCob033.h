#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 033, "SANTANDER BANESPA": slips. Its remittance is refused (the bank's detail record is not settled
// here) and its returns are not read.
class TcbBanco033 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    // False, with nothing written, for a layout other than CNAB 400; else the refusal of GerarRemessaCNAB400.
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    // Always refused before any line is written.
    bool GerarRemessaCNAB400(TcbCobranca& cobranca, QStringList& linhas);
};

}  // namespace banking
