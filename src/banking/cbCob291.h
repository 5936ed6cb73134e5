#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 291, "BCN": slips and the bank's CNAB 400 remittance and return files. A CNAB 240 return is refused
// (the bank's 240 layout is not read here), never taken as an empty success.
class TcbBanco291 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    // The text of an occurrence code (two characters); empty for blanks or a code the bank does not list.
    static QString DescricaoOcorrencia(const QString& codigo);
    // The text of the last listed code of the five two-character groups (10 characters); blanks are skipped.
    static QString MotivoRejeicao(const QString& codigos);
};

}  // namespace banking
