/*
 * Lays out fixed-width records field by field and writes dates, times and amounts as the layouts
 * want them. MontarRegistro checks that each field starts right after the previous one, renders
 * each value by its picture through `campo`, and checks the total length. A layout fault raises
 * Erro with the "Leiaute de registro inválido" prefix; a bad Numero value refuses the título
 * through RecusarTitulo when one is given, otherwise raises the bare reason.
 */
#include "banking/RegistroFixo.h"

#include "banking/Centavos.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/Titulo.h"

namespace banking::remessa {

namespace {

[[noreturn]] void leiauteErrado(const QString& motivo) {
    throw Erro(QStringLiteral("Leiaute de registro inválido: %1").arg(motivo));
}

// Blanks at either end are trimmed and leading zeros dropped before the width check, so " 0045 "
// at width 6 gives "000045", "000123" fits width 3, but "1234" at width 3 is refused.
QString numero(const QString& valor, int largura, const QString& campo, const TcbTitulo* titulo) {
    const QString digitos = valor.trimmed();
    auto recusar = [&](const QString& motivo) {
        // RecusarTitulo never returns, so the plain throw below runs only when no título is given.
        if (titulo)
            RecusarTitulo(*titulo, motivo);
        throw Erro(motivo);
    };
    if (!SoDigitos(digitos))
        recusar(QStringLiteral("o campo %1 \"%2\" não é um número").arg(campo, valor));
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos[zeros] == u'0')
        ++zeros;
    const QString significativos = digitos.mid(zeros);
    if (significativos.size() > largura)
        recusar(QStringLiteral("o campo %1 \"%2\" tem mais de %3 algarismos").arg(campo, valor).arg(largura));
    return significativos.rightJustified(largura, u'0');
}

QString campo(const Campo& c, int largura, const TcbTitulo* titulo) {
    switch (c.figura) {
    case Figura::Fixo:
        // A Fixo value is neither padded nor cut: any other width is a layout error.
        if (c.valor.size() != largura)
            leiauteErrado(QStringLiteral("\"%1\" não tem %2 caracteres (posições %3 a %4)")
                              .arg(c.valor)
                              .arg(largura)
                              .arg(c.inicio)
                              .arg(c.fim));
        return c.valor;
    case Figura::X: return FormatarCampo(c.valor, largura, true, u' ');
    case Figura::N: return FormatarCampo(c.valor, largura, false, u'0');
    case Figura::Numero: return numero(c.valor, largura, c.nome, titulo);
    case Figura::EsquerdaZeros: return FormatarCampo(c.valor, largura, true, u'0');
    case Figura::DireitaBrancos: return FormatarCampo(c.valor, largura, false, u' ');
    }
    // Reached only by a Figura value outside the enumerators.
    leiauteErrado(QStringLiteral("figura desconhecida"));
}

}  // namespace

QString MontarRegistro(int tamanho, const std::vector<Campo>& campos, const TcbTitulo* titulo) {
    QString registro;
    registro.reserve(tamanho);
    int proxima = 1;
    for (const Campo& c : campos) {
        // The first field must start at 1 and each next at the previous fim + 1, e.g. {1,1},
        // {2,394}, {395,400}; fim below inicio is rejected, so every field is at least one
        // character wide.
        if (c.inicio != proxima || c.fim < c.inicio)
            leiauteErrado(QStringLiteral("campo nas posições %1 a %2, esperado a partir de %3").arg(c.inicio).arg(c.fim).arg(proxima));
        // Width from inclusive positions: 395 to 400 is 6.
        registro += campo(c, c.fim - c.inicio + 1, titulo);
        proxima = c.fim + 1;
    }
    // Catches a table whose last field ends short of or past `tamanho`.
    if (registro.size() != tamanho)
        leiauteErrado(QStringLiteral("registro de %1 caracteres, o leiaute pede %2").arg(registro.size()).arg(tamanho));
    return registro;
}

QString NumeroDoTitulo(const QString& valor, int largura, const QString& campo, const TcbTitulo& titulo) {
    return numero(valor, largura, campo, &titulo);
}

void RecusarTitulo(const TcbTitulo& titulo, const QString& motivo) {
    throw Erro(QStringLiteral("Título recusado (Nosso número: %1 / Seu número: %2): %3")
                   .arg(titulo.NossoNumero, titulo.SeuNumero, motivo));
}

// A null or invalid date is written as six zeros rather than a guessed day.
QString Ddmmyy(const QDate& data) { return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }

QString Ddmmyyyy(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// Qt's "HH" is the 24-hour hour.
QString Hhmmss(const QTime& hora) { return hora.isValid() ? hora.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000"); }

// 18 digits hold any Currency; the field's own width is checked where the value is laid (Figura::Numero).
QString Centavos(db::Currency valor, const QString& campo) {
    const QString texto = CentavosTexto(valor, 18, campo);
    qsizetype zeros = 0;
    // Stops one short of the end so at least one digit remains: an all-zero text gives "0"; 123,45
    // gives "12345".
    while (zeros + 1 < texto.size() && texto[zeros] == u'0')
        ++zeros;
    return texto.mid(zeros);
}

}  // namespace banking::remessa
