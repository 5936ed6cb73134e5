#pragma once

#include "banking/Manipulador.h"

namespace banking {

// Bank 104, "Caixa Econ. Federal": slips and both file layouts, CNAB 400 (cbCob104.cpp) and CNAB 240 after the
// FEBRABAN standard, one batch of segments P and Q out, T and U back (cbCob104Cnab240.cpp).
class TcbBanco104 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;
    // The CNAB 240 return header's agency, account and their digits, as the títulos of such a return carry them;
    // the CNAB 400 header names none.
    void LerContaCabecalhoRetorno(const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) override;

    bool GerarRemessaCNAB400(TcbCobranca& cobranca, QStringList& linhas);
    bool LerRetornoCNAB400(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);
    bool GerarRemessaCNAB240(TcbCobranca& cobranca, QStringList& linhas);
    bool LerRetornoCNAB240(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);

    // The CNAB 400 return's three-digit rejection code as its text.
    static QString MotivoRejeicaoCNAB400(const QString& codigo);
    // The CNAB 240 return's two-digit rejection code as its text.
    static QString MotivoRejeicaoCNAB240(const QString& codigo);
    // The account digit of the CNAB 240 headers and segment P: Modulo 11 of agency 9(5) + account 9(12).
    static QString DigitoAgenciaConta(const TcbTitulo& titulo);
};

}  // namespace banking
