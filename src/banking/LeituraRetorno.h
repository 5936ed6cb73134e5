#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "banking/Erro.h"
#include "platform/db/Currency.h"

namespace banking {

// One bad field of a return file.
struct ErroCampo {
    int linha = 0;    // 1-based line of the file
    QString campo;    // the field's name, as the bank's layout calls it
    int inicio = 0;   // 1-based positions in the line
    int fim = 0;
    QString encontrado;  // the text found there (what there was of it)
    QString motivo;
};

// Every bad field of one reading, so that one message names them all.
class ErrosRetorno {
public:
    void Adicionar(ErroCampo erro) { erros_.push_back(std::move(erro)); }
    bool Vazio() const { return erros_.empty(); }
    const std::vector<ErroCampo>& Itens() const { return erros_; }

private:
    std::vector<ErroCampo> erros_;
};

// A return file with bad lines: nothing of it was taken. The message lists the first 20 and counts the rest.
class ErroRetorno : public Erro {
public:
    ErroRetorno(const QString& nomeArquivo, std::vector<ErroCampo> erros);
    const std::vector<ErroCampo>& Erros() const { return erros_; }
    static constexpr int Listados = 20;

private:
    std::vector<ErroCampo> erros_;
};

// The fields of one record, read by their 1-based positions as the bank layouts give them. A field past the
// line's end, a number with a non-digit or an impossible date is recorded and read as empty, zero or no date;
// nothing here reads outside the line.
class LinhaRetorno {
public:
    LinhaRetorno(const QString& texto, int numeroLinha, ErrosRetorno& erros)
        : texto_(texto), linha_(numeroLinha), erros_(erros) {}

    const QString& Texto() const { return texto_; }
    int NumeroLinha() const { return linha_; }

    // The characters as they are (accents kept).
    QString Texto(const QString& campo, int inicio, int fim) const;
    // The same without blanks at either end.
    QString TextoAparado(const QString& campo, int inicio, int fim) const { return Texto(campo, inicio, fim).trimmed(); }
    qint64 Numero(const QString& campo, int inicio, int fim) const;
    // Whole digits with `casas` decimals implied ("0000000012345" with 2 is 123,45).
    db::Currency Valor(const QString& campo, int inicio, int fim, int casas = 2) const;
    // "ddmmyy" (years above 69 are 19xx, else 20xx) or "ddmmyyyy", by the field's width; all zeros or all
    // blanks is no date.
    QDate Data(const QString& campo, int inicio, int fim) const;

private:
    bool trecho(const QString& campo, int inicio, int fim, QString& saida) const;
    void erro(const QString& campo, int inicio, int fim, const QString& encontrado, const QString& motivo) const;

    QString texto_;
    int linha_;
    ErrosRetorno& erros_;
};

}  // namespace banking
