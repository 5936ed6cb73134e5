#pragma once

#include "banking/Manipulador.h"

// A stand-in bank for tests, benchmarks and fuzzing: a small CNAB 400 layout of its own with every
// operation ("TcbBanco999"), a bank that only tells its name ("TcbBanco998"). Neither is a real bank.
namespace banking::testes {

class TcbBanco999 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override;
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override;
    bool GerarRemessa(TcbCobranca& cobranca, QStringList& linhas) override;
    bool LerRetorno(TcbCobranca& cobranca, const QStringList& linhas, ErrosRetorno& erros) override;
};

class TcbBanco998 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString GetNomeBanco() override;
};

// Registers both, once per program, before the registry's first use.
void RegistrarBancosDeTeste();

}  // namespace banking::testes
