/*
 * Text helpers for input fields and Brazilian documents. They keep only the digits, drop accents
 * from Latin letters and filter keys typed into value fields. They validate CPF and CNPJ by their
 * two mod-11 check digits and show stored CID-10 codes with a dot.
 */
#include "common/TextHelpers.h"

namespace common {

QString SoNumeros(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Only ASCII 0 to 9 pass; other Unicode digits are dropped.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

namespace {

// Maps Latin-1 accented vowels, Ç and Ñ to the plain letter of the same case; any other character
// comes back unchanged.
QChar plainLetter(QChar c) {
    switch (c.unicode()) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': return u'A';
    case u'Ç': return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë': return u'E';
    case u'Ì': case u'Í': case u'Î': case u'Ï': return u'I';
    case u'Ñ': return u'N';
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü': return u'U';
    case u'à': case u'á': case u'â': case u'ã': case u'ä': return u'a';
    case u'ç': return u'c';
    case u'è': case u'é': case u'ê': case u'ë': return u'e';
    case u'ì': case u'í': case u'î': case u'ï': return u'i';
    case u'ñ': return u'n';
    case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': return u'o';
    case u'ù': case u'ú': case u'û': case u'ü': return u'u';
    default: return c;
    }
}

bool allDigits(const QString& s, int count) {
    for (int i = 0; i < count; ++i)
        if (!s.at(i).isDigit() || s.at(i).unicode() > u'9')
            return false;
    return true;
}

// One mod-11 check digit over the first digits of `s`, weighted by `weights`.
int checkDigit(const QString& s, std::initializer_list<int> weights) {
    int sum = 0, i = 0;
    for (int w : weights)
        sum += (s.at(i++).unicode() - u'0') * w;
    const int r = sum % 11;
    // A remainder of 0 or 1 gives digit 0, any other remainder r gives 11 − r. For CPF
    // 11144477735, the first nine digits weighted 10 down to 2 sum to 162; 162 % 11 = 8, so the
    // first digit is 3.
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString RetiraAcentos(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = plainLetter(c);
    return out;
}

QChar FiltraTeclaValor(QChar key) {
    // A point becomes the decimal comma; any other key comes back as the null character.
    if (key == u'\b' || key == u',' || (key >= u'0' && key <= u'9'))
        return key;
    if (key == u'.')
        return u',';
    return QChar(0);
}

bool CNPJValido(const QString& d) {
    // The check-digit positions must hold digits too: a letter there is simply invalid.
    if (d.size() != 14 || !allDigits(d, 14))
        return false;
    const int d1 = checkDigit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    // These weights run over thirteen characters, so the first check digit at index 12 takes part
    // in the second.
    const int d2 = checkDigit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d.at(12).unicode() - u'0' == d1 && d.at(13).unicode() - u'0' == d2;
}

bool CPFValido(const QString& d) {
    if (d.size() != 11 || !allDigits(d, 11))
        return false;
    const int d1 = checkDigit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = checkDigit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    // In the example, the ten digits weighted 11 down to 2 sum to 204; 204 % 11 = 6, so the second
    // digit is 5, which makes it valid.
    return d.at(9).unicode() - u'0' == d1 && d.at(10).unicode() - u'0' == d2;
}

QString CID10Mostrado(const QString& stored) {
    const QString codigo = stored.trimmed();
    // Codes longer than three characters get a dot after the third, so A150 shows as A15.0;
    // shorter codes pass through trimmed.
    return codigo.size() > 3 ? codigo.left(3) + QLatin1Char('.') + codigo.mid(3) : codigo;
}

}  // namespace common
