/*
 * Refusal messages for a bank without remittance, return or boleto support; each one names the
 * bank as "codigo - nome" and throws instead of returning.
 */
#include "banking/BancosSoBoleto.h"

#include "banking/Erro.h"

namespace banking::bancos {

void RemessaIndisponivel(const QString& codigo, const QString& nome) {
    throw Erro(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
}

void RetornoIndisponivel(const QString& codigo, const QString& nome) {
    throw Erro(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2").arg(codigo, nome));
}

void BoletoIndisponivel(const QString& codigo, const QString& nome) {
    throw Erro(QStringLiteral("Geração de boleto bancário não está disponível para o banco %1 - %2").arg(codigo, nome));
}

}  // namespace banking::bancos
