#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 341, "Banco Itaú S.A.": slips and the bank's CNAB 400 remittance and return files. A CNAB 240 return
// is refused (the bank's 240 layout is not read here), never taken as an empty success.
class TcbBanco341 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;
    // The CNAB 400 return header's agency (27-30), account (33-37) and its digit (38).
    void LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) override;

    bool GerarRemessaCNAB400(TcbCobranca& cobranca, QStringList& linhas);
    bool LerRetornoCNAB400(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);
    // The text of an occurrence code (two characters); empty for blanks or a code the bank does not list.
    static QString VerificaOcorrenciaOriginal(const QString& codigo);
    // The text of the last known code of the four two-character groups (8 characters); blanks are skipped.
    static QString VerificaMotivoRejeicaoComando(const QString& codigos);
};

}  // namespace banking
