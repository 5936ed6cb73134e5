#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Return files of the stand-in bank 999 (cbCob999.cpp), built field by field at the 1-based positions of its
// layout, for tests, benchmarks and fuzzing.
namespace banking::testes::retorno999 {

// A 400-character record of blanks with the given texts at their 1-based positions.
inline QString registro(const std::vector<std::pair<int, QString>>& campos) {
    QString l(400, u' ');
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

inline QString cabecalho(const QString& banco = QStringLiteral("999"), const QString& data = QStringLiteral("150126"),
                         const QString& numero = QStringLiteral("00042")) {
    return registro({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, banco}, {95, data}, {101, numero}});
}

// A settled título: nosso número, amount paid in cents, the payer's name.
inline QString detalhe(int seq, const QString& nossoNumero = QStringLiteral("00012345678"),
                       const QString& pago = QStringLiteral("0000000123450"),
                       const QString& nome = QStringLiteral("JOSÉ DA CONCEIÇÃO")) {
    return registro({{1, QStringLiteral("1")},
                     {18, QStringLiteral("0057")},
                     {22, QStringLiteral("0012345")},
                     {29, QStringLiteral("SEU%1").arg(seq)},
                     {39, nossoNumero},
                     {50, QStringLiteral("6")},
                     {51, QStringLiteral("109")},
                     {54, QStringLiteral("06")},
                     {56, QStringLiteral("DOC%1").arg(seq)},
                     {66, QStringLiteral("140126")},
                     {72, QStringLiteral("0000000123450")},
                     {85, QStringLiteral("010325")},
                     {91, pago},
                     {104, QStringLiteral("0000000000250")},
                     {117, QStringLiteral("160126")},
                     {123, nome},
                     {395, QStringLiteral("%1").arg(seq + 1, 6, 10, QLatin1Char('0'))}});
}

inline QString trailer() { return registro({{1, QStringLiteral("9")}}); }

// The file's bytes: code page 1252, each line ended by `fim`.
QByteArray bytes(const QStringList& linhas, const QByteArray& fim = "\r\n");

inline QStringList retornoBom(int detalhes) {
    QStringList l{cabecalho()};
    for (int i = 1; i <= detalhes; ++i)
        l << detalhe(i);
    l << trailer();
    return l;
}

}  // namespace banking::testes::retorno999
