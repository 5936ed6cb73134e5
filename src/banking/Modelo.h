#pragma once

#include <QString>

#include "banking/Enumeracoes.h"

// The parts of a slip: address, bank reference, bank account, person and payee. Each part is owned by the
// object that holds it (a member, never replaced); Assign copies values into the target's own parts, so a
// copy shares nothing with its source.
namespace banking {

class TcbEndereco {
public:
    TcbEndereco() = default;
    TcbEndereco(const TcbEndereco&) = delete;
    TcbEndereco& operator=(const TcbEndereco&) = delete;
    void Assign(const TcbEndereco& origem);

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString Estado;  // at most 2 characters
    QString CEP;     // at most 8 digits
    QString EMail;
};

// A bank by its code; not the bank's handler (Registro.h).
class TcbBanco {
public:
    TcbBanco() = default;
    TcbBanco(const TcbBanco&) = delete;
    TcbBanco& operator=(const TcbBanco&) = delete;
    void Assign(const TcbBanco& origem);

    const QString& Codigo() const { return codigo_; }
    // Kept as three digits ("1" is "001", "0341" is "341", "12345" keeps "345"); "000" clears the code.
    void SetCodigo(const QString& valor);
    // Modulo 11 of the code, weights 2 to 9; empty for an empty code.
    QString Digito() const;
    // The name the bank's handler gives; fails when there is no handler or it gives none.
    QString Nome() const;

private:
    QString codigo_;
};

class TcbContaBancaria {
public:
    TcbContaBancaria() = default;
    TcbContaBancaria(const TcbContaBancaria&) = delete;
    TcbContaBancaria& operator=(const TcbContaBancaria&) = delete;
    void Assign(const TcbContaBancaria& origem);

    TcbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString NomeCliente;
};

class TcbPessoa {
public:
    TcbPessoa() = default;
    virtual ~TcbPessoa() = default;
    TcbPessoa(const TcbPessoa&) = delete;
    TcbPessoa& operator=(const TcbPessoa&) = delete;
    void Assign(const TcbPessoa& origem);

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;  // digits only: 11 for a CPF, 14 for a CNPJ
    QString Nome;
    TcbEndereco Endereco;
    TcbContaBancaria ContaBancaria;
};

// The payee (assignor): the account holder at the collecting bank.
class TcbCedente : public TcbPessoa {
public:
    TcbCedente() = default;
    void Assign(const TcbCedente& origem);

    QString CodigoCedente;
    QString DigitoCodigoCedente;
};

}  // namespace banking
