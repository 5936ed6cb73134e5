#pragma once

#include "banking/BancosCedente7.h"

namespace banking {

// Bank 409, "UNIBANCO": slips and the bank's CNAB 400 remittance and return files. A CNAB 240 return is
// refused.
class TcbBanco409 : public TcbBancoCedente7 {
public:
    QString GetNomeBanco() override;
    // Only the CNAB 400 layout is written; any other writes nothing and returns false.
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;

    // The text of a return occurrence code (two characters); empty for blanks or a code the bank does not list.
    static QString DescricaoOcorrencia(const QString& codigo);
    // The text of a rejection code (two characters); empty for blanks or a code the bank does not list.
    static QString MotivoRejeicao(const QString& codigo);
};

}  // namespace banking
