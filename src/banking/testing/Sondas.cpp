/*
 * Fuzzing probes. SondarRetorno feeds arbitrary bytes to the collection's return reader and then
 * to every registered bank's LerRetorno. SondarCodigo drives barcode, digit and field formatting,
 * and each bank's barcode building, from the same bytes. tentar swallows the library's expected
 * failures (Erro), while exigir throws std::logic_error when an invariant is broken, and that
 * error propagates to the fuzzer. The bytes also pick parameters: the first byte's parity picks
 * the decoding, the second the Modulo11 argument, the third and fourth the field width and fill,
 * and the fifth and sixth the due date.
 */
#include "banking/testing/Sondas.h"

#include <QImage>
#include <QString>

#include <stdexcept>

#include "banking/ArquivoTexto.h"
#include "banking/Cobranca.h"
#include "banking/CodigoBarra.h"
#include "banking/Cp1252.h"
#include "banking/Digitos.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/LeituraRetorno.h"
#include "banking/Registro.h"

namespace banking::testes {

namespace {

// The message becomes the std::logic_error text the fuzzer reports.
void exigir(bool condicao, const char* o_que) {
    if (!condicao)
        throw std::logic_error(o_que);
}

// Only Erro is caught, so exigir's std::logic_error and any other exception still escape.
template <typename F>
void tentar(F&& f) {
    try {
        f();
    } catch (const Erro&) {
    }
}

}  // namespace

void SondarRetorno(QByteArrayView bytes) {
    TcbCobranca cobranca;
    cobranca.NomeArquivo = QStringLiteral("SONDA.RET");
    // A título is added beforehand so the check below proves that a failed read leaves the list
    // empty instead of keeping earlier títulos.
    TcbTitulo velho;
    cobranca.Titulos.Adicionar(velho);
    try {
        cobranca.LerRetornoDeBytes(bytes);
    } catch (const Erro&) {
        exigir(cobranca.Titulos.Count() == 0, "a failed return kept títulos");
    }

    const QStringList linhas = arquivo::Linhas(bytes);
    // With fewer than three lines, the bytes are not passed to the banks' readers.
    if (linhas.size() < 3)
        return;
    for (const QString& classe : Registro::Sistema().Classes()) {
        // The last three characters of the class name are the bank code, so "TcbBanco745" gives
        // "745".
        const QString codigo = classe.right(3);
        auto manipulador = Registro::Sistema().Procurar(codigo, Operacao::LerRetorno);
        if (!manipulador)
            continue;
        // Each bank gets a fresh collection and error list, so no state carries over from one bank
        // to the next.
        TcbCobranca lida;
        ErrosRetorno erros;
        tentar([&] { manipulador->LerRetorno(lida, linhas, erros); });
    }
}

void SondarCodigo(QByteArrayView bytes) {
    // An even first byte decodes the text as UTF-8; an odd one, or no bytes at all, decodes it as
    // code page 1252.
    const QString texto = bytes.size() > 0 && bytes[0] % 2 == 0 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);

    TcbCobCodBar codigo;
    codigo.CodigoBarra = texto;
    const QString barras = codigo.GetBarras();
    const QImage imagem = codigo.GetImagem();
    // A null image is accepted only together with the pattern "Erro"; otherwise the width must
    // equal the pattern's module count.
    exigir(imagem.isNull() ? barras == QStringLiteral("Erro") : imagem.width() == LarguraEmModulos(barras),
           "image width differs from the pattern");
    tentar([&] { codigo.GetLinhaDigitavel(); });
    tentar([&] { Modulo10(texto); });
    tentar([&] { Modulo11(texto, bytes.size() > 1 ? int(bytes[1]) : 9, bytes.size() % 2 == 0); });

    // The width is the third byte minus 20, so it ranges from -20 to 235; with fewer bytes it is
    // 5.
    const int largura = bytes.size() > 2 ? int(static_cast<unsigned char>(bytes[2])) - 20 : 5;
    const QString campo = FormatarCampo(texto, largura, bytes.size() % 3 == 0, bytes.size() > 3 ? QChar(bytes[3]) : QChar());
    // A negative width must give an empty field, for example a byte of 16 gives -4 and size 0.
    exigir(campo.size() == qMax(largura, 0), "field of the wrong width");
    for (QChar c : campo)
        exigir(c.unicode() >= 0x20 && c.unicode() < 0x7F, "field outside printable ASCII");

    // The same text in every field a título's code reads.
    TcbTitulo titulo;
    titulo.NossoNumero = texto.left(20);
    titulo.Carteira = texto.mid(20, 5);
    titulo.Cedente.ContaBancaria.CodigoAgencia = texto.mid(25, 6);
    titulo.Cedente.ContaBancaria.NumeroConta = texto.mid(31, 9);
    // The fifth and sixth bytes form a day count from 1990-01-01, high byte first; bytes 0x01 0x02
    // give 258 days, which is 1990-09-16.
    titulo.DataVencimento = bytes.size() > 5 ? QDate(1990, 1, 1).addDays(static_cast<unsigned char>(bytes[4]) * 256 +
                                                                          static_cast<unsigned char>(bytes[5]))
                                             : QDate();
    // At most 14 digits: Currency::fromString itself overflows on 15-digit whole parts.
    titulo.ValorDocumento = db::Currency::fromString(texto.mid(40, 14));
    // Then through every registered bank that makes codes: a value that does not fit is refused (an Erro),
    // never cut into another título's code.
    for (const QString& classe : Registro::Sistema().Classes()) {
        const QString banco = classe.right(3);
        if (!Registro::Sistema().Procurar(banco, Operacao::GetCampoLivreCodigoBarra))
            continue;
        // The bank code is changed on the same título for each bank in turn.
        titulo.Cedente.ContaBancaria.Banco.SetCodigo(banco);
        tentar([&] {
            const auto c = titulo.GetCodigoBarra();
            // A barcode has 44 digits, and its typeable line has 54 characters including dots and
            // spaces.
            exigir(c->CodigoBarra.size() == 44 && SoDigitos(c->CodigoBarra), "a título's code is not 44 digits");
            exigir(c->GetLinhaDigitavel().size() == 54, "typeable line is not 54 characters");
        });
        tentar([&] { titulo.TextosDoBoleto(); });
    }
}

}  // namespace banking::testes
