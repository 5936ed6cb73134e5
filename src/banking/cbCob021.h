#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 021, "BANESTES": slips with the bank's double-digit barcode key, and the bank's CNAB 400 remittance
// and return files (CNAB 400 whatever the collection's layout says).
class TcbBanco021 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    // The two check digits of the barcode's 23-digit key: the Modulo 10 digit F, raised by one (10 becoming 0)
    // while the Modulo 11 remainder over the key and F is 1, then the Modulo 11 digit S.
    static QString DigitosDaChave(const QString& chave);
};

}  // namespace banking
