/*
 * Declares bank 347's handler with the slip, operation-list and file entry points of
 * TcbManipulador overridden. It declares no CNAB reader or writer helpers of its own.
 */
#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 347, "SUDAMERIS": slips only; both files are refused.
class TcbBanco347 : public TcbManipulador {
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
