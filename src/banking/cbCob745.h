#pragma once

#include "banking/BancosCedente7.h"

namespace banking {

// Bank 745, "CITIBANK": slips and the bank's CNAB 400 remittance and return files. A CNAB 240 return is
// refused.
class TcbBanco745 : public TcbBancoCedente7 {
public:
    QString GetNomeBanco() override;
    // Only the CNAB 400 layout is written; any other writes nothing and returns false.
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    bool GerarRemessaCNAB400(TcbCobranca& cobranca, QStringList& linhas);
    // Refuses a first line of another length than 400 with its own message.
    bool LerRetornoCNAB400(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros);
    // The text of a return occurrence code (two characters); empty for blanks or a code the bank does not list.
    static QString VerificaOcorrenciaOriginal(const QString& codigo);
    // The rejection field read as ten two-character codes: each listed code adds its text and one blank
    // (the last blank kept); blanks and unlisted codes add nothing.
    static QString VerificaMotivoRejeicaoComando(const QString& codigos);
};

}  // namespace banking
