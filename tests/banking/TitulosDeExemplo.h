#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "banking/Cobranca.h"

// The títulos of the golden files in tests/banking/data: one payee per bank, three payers (a person, a company
// with instructions, discount and interest, and a bare one with protest and write-off dates).
namespace exemplos {

struct Conta {
    const char* banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* codigoCedente;
    const char* digitoCedente;
    const char* carteira;
};

inline const Conta Itau{"341", "0057", "", "12345", "7", "12345", "7", "109"};
inline const Conta Bradesco{"237", "1234", "5", "0076543", "2", "4567890", "1", "09"};
inline const Conta Caixa{"104", "1234", "0", "54321", "9", "54321", "8", "01"};

void Cedente(banking::TcbTitulo& t, const Conta& conta);
// Título 1: José da Conceição, R$ 1.234,56 due 10/03/2026.
void Titulo1(banking::TcbTitulo& t, const Conta& conta, const QString& nossoNumero);
// Título 2: a company; two instruction lines, interest 0,50, discount 10,00 until 05/04/2026.
void Titulo2(banking::TcbTitulo& t, const Conta& conta, const QString& nossoNumero);
// Título 3: "Maria", no document; protest 5 days and write-off 30 days after its due date 20/05/2026.
void Titulo3(banking::TcbTitulo& t, const Conta& conta, const QString& nossoNumero);

// A collection as the golden remittances were written for: file 42 of 15/01/2026 10:30:45.
void Cobranca(banking::TcbCobranca& c, banking::TLayoutArquivo layout);

// A golden file's bytes (tests/banking/data); a missing file fails the test that asks for it.
QByteArray Dourado(const QString& nome);
// Its lines.
QStringList LinhasDouradas(const QString& nome);
// The path of a file in tests/banking/data.
QString CaminhoDourado(const QString& nome);

// The collection's remittance written as "CB150101.REM" in `dir`, read back; "(nenhum arquivo)" when it says no
// file was written, "(sem arquivo)" when the file cannot be read.
QByteArray RemessaGravada(banking::TcbCobranca& c, const QTemporaryDir& dir);

// The message of the library's error raised by `f`, or "(nenhum erro)".
QString MensagemDe(const std::function<void()>& f);

}  // namespace exemplos
