#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 001, "BANCO DO BRASIL": slips, the CNAB 400 remittance and return (cbCob001.cpp) and the CNAB 240
// remittance of the shared FEBRABAN writer (cbCob001Cnab240.cpp). A CNAB 240 return is refused (the bank's
// 240 return is not read here), never taken as an empty success.
class TcbBanco001 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    bool GerarRemessaCNAB400(TcbCobranca& cobranca, QStringList& linhas);
    bool GerarRemessaCNAB240(TcbCobranca& cobranca, QStringList& linhas);
    bool LerRetornoCNAB400(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);

    // The return's occurrence text of a two-character code; empty for blanks or a code the bank does not list.
    static QString DescricaoOcorrencia(const QString& codigo);
    // The return's rejection text of a two-digit code; empty for blanks or a code the bank does not list.
    static QString MotivoRejeicao(const QString& codigo);
};

}  // namespace banking
