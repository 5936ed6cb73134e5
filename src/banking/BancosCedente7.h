#pragma once

#include <QString>
#include <QStringList>

#include "banking/Enumeracoes.h"
#include "banking/Manipulador.h"

namespace banking {

class TcbTitulo;
class TcbCobranca;
class LeitorRegistro;

// What banks 320, 394, 409 and 745 share: one slip rule (nosso número with a Modulo 11 digit, a free field of
// "5", the assignor code and its digit, "00" and the nosso número), one table of return occurrences and the
// common part of their CNAB 400 files.
namespace cedente7 {

// The nosso número takes at most 14 significant digits on the slip (the digit is computed over 14); a longer
// one refuses the título in the digit, the free field and the slip texts alike.
// Modulo 11 of the nosso número as 14 digits, weights 2 to 9 from the right; 0 for a remainder of 0 or 1.
QString DigitoNossoNumero(const TcbTitulo& titulo);
// "5", assignor code and its digit as 7 digits, "00", nosso número as 15 digits.
QString CampoLivre(const TcbTitulo& titulo);
// Agency "/" assignor code as stored; nosso número as 15 digits "-" its digit; carteira in 3 characters.
void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                    QString& especieDocumento);

// The assignor code for an X(n) field of a file. It names the payee's account at the bank, so a code longer
// than the field refuses the título instead of being cut into another one.
QString CodigoCedente(const TcbTitulo& titulo, int largura);

// The return's occurrence code (a number) as the collection model's occurrence.
TTipoOcorrencia OcorrenciaDeRetorno(qint64 codigo);

// The detail fields the four layouts share, into a fresh título: assignor inscription, seu número, document,
// occurrence date (also the credit date), amounts of the título, abatement, discount, amount paid, interest,
// carteira, collection expenses, the occurrence code and its occurrence.
void LerDetalheComum(const LeitorRegistro& detalhe, TcbTitulo& titulo);

}  // namespace cedente7

// The handler part the four banks share: every operation, and the slip by the one rule above.
class TcbBancoCedente7 : public TcbManipulador {
public:
    QStringList Operacoes() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo& titulo) override { return cedente7::DigitoNossoNumero(titulo); }
    QString GetCampoLivreCodigoBarra(const TcbTitulo& titulo) override { return cedente7::CampoLivre(titulo); }
    void FormatarBoleto(const TcbTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                        QString& especieDocumento) override {
        cedente7::FormatarBoleto(titulo, agenciaCodigoCedente, nossoNumero, carteira, especieDocumento);
    }
};

namespace cedente7 {

}  // namespace cedente7
}  // namespace banking
