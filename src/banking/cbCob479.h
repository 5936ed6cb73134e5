#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 479, "Bank Boston": slips and the bank's CNAB 400 return. Its remittance layout leaves the detail
// record short of the 400 characters with no rule for completing it, so no remittance is written.
class TcbBanco479 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;
};

}  // namespace banking
