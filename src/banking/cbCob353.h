#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 353, "Banco Santander": slips and the bank's CNAB 400 return. Its remittance is refused (the bank's
// detail and trailer records are not settled here); a CNAB 240 return is refused, never taken as an empty
// success.
class TcbBanco353 : public TcbManipulador {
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
    bool LerRetornoCNAB400(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);
    // The text of an occurrence code (two characters); empty for blanks or a code the bank does not list.
    static QString VerificaOcorrenciaOriginal(const QString& codigo);
};

}  // namespace banking
