#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 422, "Banco Safra": slips and the bank's CNAB 400 remittance and return files. No remittance is written
// for another layout; a CNAB 240 return is refused.
class TcbBanco422 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    // "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"; empty for a code the bank does not list.
    static QString DescricaoOcorrencia(const QString& codigo);
    // The three-digit rejection code as its text; empty for "000", blanks and codes the bank does not list.
    static QString MotivoRejeicao(int codigo);
};

}  // namespace banking
