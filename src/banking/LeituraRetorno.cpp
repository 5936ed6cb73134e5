/*
 * Reads the fields of one return line by 1-based inclusive positions and keeps reading after a bad
 * field. Each accessor goes through trecho, and each failure is recorded as an ErroCampo through
 * erros_.Adicionar while a neutral value is returned: empty text, 0, an empty Currency or an
 * invalid date. ErroRetorno then turns the collected list into one message.
 */
#include "banking/LeituraRetorno.h"

#include <algorithm>
#include <limits>

#include "banking/Digitos.h"

namespace banking {

namespace {

QString listaDeErros(const QString& nomeArquivo, const std::vector<ErroCampo>& erros) {
    QString m = QStringLiteral("O arquivo retorno %1 não foi processado: %2 erro(s) de leitura; nenhum título foi lido.")
                    .arg(nomeArquivo)
                    .arg(erros.size());
    // At most ErroRetorno::Listados errors are spelled out, and the rest are only counted.
    const std::size_t listados = std::min<std::size_t>(erros.size(), ErroRetorno::Listados);
    for (std::size_t i = 0; i < listados; ++i) {
        const ErroCampo& e = erros[i];
        m += QStringLiteral("\nLinha %1, campo %2 (posições %3 a %4): \"%5\" - %6")
                 .arg(e.linha)
                 .arg(e.campo)
                 .arg(e.inicio)
                 .arg(e.fim)
                 .arg(e.encontrado, e.motivo);
    }
    if (erros.size() > listados)
        m += QStringLiteral("\n... e mais %1 erro(s).").arg(erros.size() - listados);
    return m;
}

}  // namespace

ErroRetorno::ErroRetorno(const QString& nomeArquivo, std::vector<ErroCampo> erros)
    : Erro(listaDeErros(nomeArquivo, erros)), erros_(std::move(erros)) {}

void LinhaRetorno::erro(const QString& campo, int inicio, int fim, const QString& encontrado,
                        const QString& motivo) const {
    erros_.Adicionar({linha_, campo, inicio, fim, encontrado, motivo});
}

// Positions 10 to 12 read mid(9, 3). On a short line, whatever part of the field exists is
// returned and the error is still recorded.
bool LinhaRetorno::trecho(const QString& campo, int inicio, int fim, QString& saida) const {
    if (inicio < 1 || fim < inicio) {
        erro(campo, inicio, fim, QString(), QStringLiteral("posições inválidas"));
        saida.clear();
        return false;
    }
    if (fim > texto_.size()) {
        saida = texto_.size() >= inicio ? texto_.mid(inicio - 1) : QString();
        erro(campo, inicio, fim, saida, QStringLiteral("a linha tem só %1 caracteres").arg(texto_.size()));
        return false;
    }
    saida = texto_.mid(inicio - 1, fim - inicio + 1);
    return true;
}

QString LinhaRetorno::Texto(const QString& campo, int inicio, int fim) const {
    QString s;
    trecho(campo, inicio, fim, s);
    return s;
}

qint64 LinhaRetorno::Numero(const QString& campo, int inicio, int fim) const {
    QString s;
    if (!trecho(campo, inicio, fim, s))
        return 0;
    // Eighteen digits always fit in qint64, so more than that is refused instead of overflowing.
    if (s.size() > 18 || !SoDigitos(s)) {
        erro(campo, inicio, fim, s, QStringLiteral("não é um número"));
        return 0;
    }
    return s.toLongLong();
}

db::Currency LinhaRetorno::Valor(const QString& campo, int inicio, int fim, int casas) const {
    const qint64 n = Numero(campo, inicio, fim);
    // The amount is scaled to four decimal places: with casas 2, the digits 12345 give 12345 × 100
    // = 1234500. Places outside 0 to 4 are clamped.
    const int c = qBound(0, casas, 4);
    qint64 fator = 1;
    for (int i = c; i < 4; ++i)
        fator *= 10;
    // Beyond this the amount does not fit a Currency; no bank field is that wide.
    if (n > std::numeric_limits<qint64>::max() / fator) {
        // Numero already read this field without error, so Texto here returns the digits and
        // records nothing more.
        erro(campo, inicio, fim, Texto(campo, inicio, fim), QStringLiteral("valor grande demais"));
        return db::Currency();
    }
    return db::Currency::fromUnits(n * fator);
}

QDate LinhaRetorno::Data(const QString& campo, int inicio, int fim) const {
    QString s;
    if (!trecho(campo, inicio, fim, s))
        return QDate();
    // A blank field or one of zeros alone means no date, which is not an error.
    if (s.trimmed().isEmpty() || (SoDigitos(s) && s.count(u'0') == s.size()))
        return QDate();
    const int largura = fim - inicio + 1;
    if ((largura != 6 && largura != 8) || !SoDigitos(s)) {
        erro(campo, inicio, fim, s, QStringLiteral("não é uma data"));
        return QDate();
    }
    const int dia = s.left(2).toInt();
    const int mes = s.mid(2, 2).toInt();
    int ano = s.mid(4).toInt();
    if (largura == 6)
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, mes, dia);
    // An impossible day or month is recorded, and the invalid date is still returned.
    if (!d.isValid())
        erro(campo, inicio, fim, s, QStringLiteral("data impossível"));
    return d;
}

}  // namespace banking
