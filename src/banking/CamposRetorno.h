#pragma once

#include <QDate>
#include <QString>

#include <string_view>

#include "banking/LeituraRetorno.h"
#include "platform/db/Currency.h"

namespace banking {

// The field reader of the bank layouts: each field is declared once, by its name and positions as the bank's
// manual prints them, and read through a LeitorRegistro that records every bad field in the reading's error
// list (line, field, positions, text found) and goes on.
//
//     namespace campo {
//     constexpr CampoLido NossoNumero{u"nosso número", 63, 70};
//     constexpr CampoLido ValorPago{u"valor pago", 254, 266};
//     }
//     const LeitorRegistro d(linhas[i], int(i + 1), erros);
//     t.NossoNumero = d.Texto(campo::NossoNumero);
//     t.ValorPago = d.ValorAparado(campo::ValorPago);
struct CampoLido {
    std::u16string_view nome;
    int inicio;  // 1-based, inclusive
    int fim;
};

class LeitorRegistro {
public:
    LeitorRegistro(const QString& linha, int numeroLinha, ErrosRetorno& erros)
        : linha_(linha, numeroLinha, erros), erros_(erros) {}

    const QString& Linha() const { return linha_.Texto(); }
    int NumeroLinha() const { return linha_.NumeroLinha(); }

    // The characters as they are.
    QString Texto(const CampoLido& c) const { return linha_.Texto(nome(c), c.inicio, c.fim); }
    // Without blanks at either end.
    QString Aparado(const CampoLido& c) const { return Texto(c).trimmed(); }
    // Digits only (blanks are an error).
    qint64 Numero(const CampoLido& c) const { return linha_.Numero(nome(c), c.inicio, c.fim); }
    // Blanks at either end removed first; nothing left is zero.
    qint64 NumeroAparado(const CampoLido& c) const;
    // Whole cents.
    db::Currency Valor(const CampoLido& c) const { return linha_.Valor(nome(c), c.inicio, c.fim); }
    db::Currency ValorAparado(const CampoLido& c) const { return db::Currency::fromUnits(NumeroAparado(c) * 100); }
    // "ddmmyy" (years above 69 in the 1900s) or "ddmmyyyy"; zeros or blanks are no date.
    QDate Data(const CampoLido& c) const { return linha_.Data(nome(c), c.inicio, c.fim); }
    // A field of two-digit codes side by side (rejection reasons): the characters as they are, the field
    // recorded once as "não é um número" when a pair is neither blank nor digits.
    QString Codigos2(const CampoLido& c) const;

    // Records a fault of the whole field that the reading found itself (a record out of place).
    void Erro(const CampoLido& c, const QString& motivo) const;

private:
    static QString nome(const CampoLido& c) { return QString::fromUtf16(c.nome.data(), qsizetype(c.nome.size())); }

    LinhaRetorno linha_;
    ErrosRetorno& erros_;
};

}  // namespace banking
