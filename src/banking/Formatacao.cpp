/*
 * Shapes text into the fixed-width, restricted-alphabet fields of a bank file. FormatarCampo first
 * upper-cases each code point within the code page, then trims blanks and control characters from
 * both ends, then reduces each remaining character with reduzido, and finally cuts or pads the
 * result. FormatarMascara hands the value to ui::EditMask.
 */
#include "banking/Formatacao.h"

#include <vector>

#include "banking/Cp1252.h"
#include "platform/ui/EditMask.h"

namespace banking {

namespace {

// Upper case inside the code page, one character for one: where Unicode's capital is outside the code
// page (µ) or longer than one character (ß), the character stays as it is.
char32_t maiuscula(char32_t c) {
    if (!cp1252::contains(c))
        return c;
    const char32_t upper = QChar::toUpper(c);
    return cp1252::contains(upper) ? upper : c;
}

// Trimming counts any code point up to the blank, and DEL, as white space.
bool ehBrancoOuControle(char32_t c) { return c <= 0x20 || c == 0x7F; }

char32_t reduzido(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')
        return c;
    // The literal's terminating zero is part of the array, so it is skipped explicitly.
    static constexpr char16_t Sinais[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (char16_t s : Sinais) {
        if (s != 0 && c == s)
            return c;
    }
    // Only capital accented letters are matched here, because maiuscula has already raised the
    // small ones: "ã" became 0xC3 and gives "A".
    if (c >= 0xC0 && c <= 0xC4)
        return 'A';
    if (c == 0xC7)
        return 'C';
    if (c >= 0xC8 && c <= 0xCB)
        return 'E';
    if (c >= 0xCC && c <= 0xCF)
        return 'I';
    if (c == 0xD1)
        return 'N';
    if (c >= 0xD2 && c <= 0xD6)
        return 'O';
    if (c >= 0xD9 && c <= 0xDC)
        return 'U';
    return ' ';
}

QChar preenchimentoValido(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return QChar(u >= 'a' && u <= 'z' ? char16_t(u - 'a' + 'A') : u);
    return QChar(u' ');
}

}  // namespace

QString FormatarCampo(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento) {
    if (largura <= 0)
        return QString();
    const QChar fill = preenchimentoValido(preenchimento);

    std::vector<char32_t> cps = cp1252::codePoints(texto);
    for (char32_t& c : cps)
        c = maiuscula(c);

    std::size_t ini = 0, fim = cps.size();
    while (ini < fim && ehBrancoOuControle(cps[ini]))
        ++ini;
    while (fim > ini && ehBrancoOuControle(cps[fim - 1]))
        --fim;

    // Every character left is ASCII, so the QString's length is the count of characters.
    QString limpo;
    limpo.reserve(qsizetype(fim - ini));
    for (std::size_t i = ini; i < fim; ++i) {
        const char32_t r = reduzido(cps[i]);
        // reduzido passes small ASCII letters through unchanged, so they are raised here.
        limpo += QChar(char16_t(r >= 'a' && r <= 'z' ? r - 'a' + 'A' : r));
    }

    const qsizetype n = limpo.size();
    if (n >= largura)
        return alinharEsquerda ? limpo.left(largura) : limpo.right(largura);
    const QString enchimento(largura - n, fill);
    // "12" in 5 places, right-aligned with fill "0", gives "00012".
    return alinharEsquerda ? limpo + enchimento : enchimento + limpo;
}

QString FormatarMascara(const QString& mascara, const QString& valor) { return ui::EditMask(mascara).display(valor); }

}  // namespace banking
