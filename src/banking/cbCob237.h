#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 237, "BRADESCO": slips and the bank's CNAB 400 remittance (with its message record) and return files.
// The CNAB 240 layout is refused both ways.
class TcbBanco237 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;
    // The CNAB 400 return header names no agency or account, only the company's code at the bank (27-46), the
    // payee code and its digit the remittance sends there: it is given as `CodigoCedente`, digit included.
    void LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) override;

    static QString DescricaoOcorrencia(const QString& codigo);
    // The two-digit rejection code as its text ("48 - CEP irregular"; an unlisted code: "99 - Outros motivos").
    static QString MotivoRejeicao(const QString& codigo);
};

}  // namespace banking
