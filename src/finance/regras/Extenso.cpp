/*
 * Turns an amount into the capital Portuguese words that cheques and receipts print, then lays
 * them out on fixed-width lines. PalavrasPorExtenso zero-pads the rounded amount and cuts it into
 * millions, thousands, units and cents groups. ExtensoGrupo then appends each group's words and
 * scale word, in that order. ValorPorExtenso checks that the words fit and passes them to
 * JustificaTexto, which widens slices with Justifica and pads the tail; it then cuts the result
 * back into lines.
 */
#include "finance/regras/Extenso.h"

#include <array>

namespace finance {

namespace {

// The words as cheques have always printed them, blanks included: several units carry a leading blank, so
// "VINTE E  NOVE" keeps its double blank.
constexpr std::array<const char*, 10> Unidades{"", "UM ", "DOIS ", " TRES ", " QUATRO ", " CINCO ", " SEIS ",
                                               " SETE ", " OITO ", " NOVE "};
constexpr std::array<const char*, 10> Dezenas{"", "DEZ ", "VINTE ", "TRINTA ", "QUARENTA ", "CINQUENTA ",
                                              "SESSENTA ", "SETENTA ", "OITENTA ", "NOVENTA "};
constexpr std::array<const char*, 10> DezADezenove{"DEZ ", "ONZE ", " DOZE ", "TREZE ", "QUATORZE ", "QUINZE ",
                                                   "DEZESSEIS ", "DEZESSETE ", "DEZOITO ", "DEZENOVE "};
constexpr std::array<const char*, 10> Centenas{"", "CENTO ", "DUZENTOS ", "TREZENTOS ", "QUATROCENTOS ",
                                               "QUINHENTOS ", "SEISCENTOS ", "SETECENTOS ", "OITOCENTOS ",
                                               "NOVECENTOS "};

struct Moeda {
    const char* singular;
    const char* plural;
};
// Indexed by the moeda argument: 1 cruzeiro, 2 dollar, 3 real. Entry 0 is never chosen, because
// codes outside 1 to 3 map to 3.
constexpr std::array<Moeda, 4> Moedas{Moeda{"REAL ", "REAIS "}, Moeda{"CRUZEIRO ", "CRUZEIROS "},
                                      Moeda{"DOLAR ", "DOLARES "}, Moeda{"REAL ", "REAIS "}};

enum class Grupo { Milhoes, Milhares, Unidades, Centavos };

// One group of three digits with its scale word, appended to `texto`.
void ExtensoGrupo(QString& texto, const QString& g, Grupo tipo, qint64 inteiro, const Moeda& moeda) {
    // An all-zero group adds nothing, not even its scale word. PalavrasPorExtenso adds the
    // currency word itself when the units group is zero.
    if (g == QLatin1String("000"))
        return;
    const int h = g[0].digitValue();
    const int t = g[1].digitValue();
    const int u = g[2].digitValue();
    const int l = t * 10 + u;
    // Ten to nineteen take one word from DezADezenove, so the tens and units branches below skip
    // them. Example "129": CENTO, E VINTE, E NOVE.
    const bool dezena = l >= 10 && l <= 19;
    if (tipo == Grupo::Centavos && inteiro != 0)
        texto += QLatin1String(" E ");
    if (h != 0)
        texto += QLatin1String(h == 1 && l == 0 ? "CEM " : Centenas[size_t(h)]);
    if (dezena) {
        if (h != 0)
            texto += QLatin1String("E ");
        texto += QLatin1String(DezADezenove[size_t(u)]);
    }
    if (t >= 2) {
        if (h != 0)
            texto += QLatin1String("E ");
        texto += QLatin1String(Dezenas[size_t(t)]);
    }
    if (u != 0 && !dezena) {
        if (h != 0 || t != 0)
            texto += QLatin1String("E ");
        texto += QLatin1String(Unidades[size_t(u)]);
    }
    const int valor = g.toInt();
    switch (tipo) {
    case Grupo::Milhoes: texto += QLatin1String(valor == 1 ? "MILHAO " : "MILHOES "); break;
    case Grupo::Milhares: texto += QLatin1String("MIL "); break;
    // Singular only when the whole amount is 1, not this group: 1.50 gives UM REAL, but 1001.00
    // gives REAIS. The same whole part decides the E before cents, so 0.50 reads just CINQUENTA
    // CENTAVOS.
    case Grupo::Unidades: texto += QLatin1String(inteiro == 1 ? moeda.singular : moeda.plural); break;
    case Grupo::Centavos: texto += QLatin1String(valor == 1 ? "CENTAVO" : "CENTAVOS"); break;
    }
}

QString TiraBrancosFinais(QString s) {
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// Widens a slice to `largura` by doubling blanks from the right, as often as needed.
QString Justifica(QString linha, int largura) {
    if (!linha.contains(u' '))
        return linha;  // nothing to widen: left as it is rather than looping for ever
    // Each pass doubles blanks starting from the right until the width is reached, so extra space
    // gathers at the right. "UM MIL" widened to 8 becomes "UM   MIL" after two passes.
    while (linha.size() < largura) {
        int faltam = int(largura - linha.size());
        for (qsizetype i = linha.size() - 1; i >= 0 && faltam > 0; --i) {
            if (linha[i] == u' ') {
                linha.insert(i, u' ');
                --faltam;
            }
        }
    }
    return linha;
}

}  // namespace

QString FormataValorZeros(int largura, int decimais, db::Currency valor) {
    QString s = valor.toPlainString(decimais);
    s.remove(u' ');
    return s.rightJustified(largura, u'0');
}

QString PalavrasPorExtenso(db::Currency valor, int moeda, const QString& antes, const QString& depois) {
    if (valor < db::Currency(0))
        throw ErroExtenso("valor por extenso: valor negativo (" + valor.toString().toStdString() + ")");
    // The test uses the rounded amount, so an amount that rounds up to a thousand million is
    // refused too.
    if (valor.round(2) >= db::Currency(1000000000))
        throw ErroExtenso("valor por extenso: valor acima de 999.999.999,99 (" + valor.toString().toStdString() +
                          ")");
    const Moeda& m = Moedas[size_t(moeda >= 1 && moeda <= 3 ? moeda : 3)];
    // Ten integer digits, a point and two decimals: 1200 gives "0000001200.00". Position 0 is
    // always 0 below the limit; 1-3, 4-6 and 7-9 are the groups. The last two digits are the
    // cents, made three digits with a leading 0.
    const QString s = FormataValorZeros(13, 2, valor.round(2));
    const QString milhoes = s.mid(1, 3);
    const QString milhares = s.mid(4, 3);
    const QString unidades = s.mid(7, 3);
    const QString centavos = QLatin1Char('0') + s.right(2);
    const qint64 inteiro = s.left(10).toLongLong();

    QString texto;
    ExtensoGrupo(texto, milhoes, Grupo::Milhoes, inteiro, m);
    // antes goes ahead of everything, joined by a blank. With an empty antes the words start with
    // that blank.
    texto = antes + QLatin1Char(' ') + texto;
    ExtensoGrupo(texto, milhares, Grupo::Milhares, inteiro, m);
    // The E between thousands and units is added only when there are no cents: 1200.00 reads UM
    // MIL E DUZENTOS REAIS, while 1200.50 reads UM MIL DUZENTOS REAIS E CINQUENTA CENTAVOS.
    if (milhares.toInt() != 0 && unidades.toInt() != 0 && centavos.toInt() == 0)
        texto += QLatin1String("E ");
    ExtensoGrupo(texto, unidades, Grupo::Unidades, inteiro, m);
    // A skipped zero units group leaves no currency word, so round thousands or millions get the
    // plural here: 2000.00 gives DOIS MIL REAIS.
    if (unidades.toInt() == 0 && (milhoes.toInt() != 0 || milhares.toInt() != 0))
        texto += QLatin1String(m.plural);
    ExtensoGrupo(texto, centavos, Grupo::Centavos, inteiro, m);
    texto += QLatin1Char(' ') + depois;
    return TiraBrancosFinais(texto);
}

QString JustificaTexto(const QString& texto, int n, int largura, QChar preenche) {
    QString junto;
    for (int k = 0; k < n; ++k) {
        QString linha = TiraBrancosFinais(texto.mid(qsizetype(k) * largura, largura));
        if (largura - linha.size() <= 20 && !linha.endsWith(u'.'))
            linha = Justifica(linha, largura);
        junto += linha;
    }
    // Only the blanks after the last word give way to the fill character, up to n × largura
    // characters; left() drops anything beyond.
    junto = TiraBrancosFinais(junto) + QString(qsizetype(n) * largura, preenche);
    return junto.left(qsizetype(n) * largura);
}

QStringList ValorPorExtenso(db::Currency valor, int linhas, int largura, QChar preenche, int moeda,
                            const QString& antes, const QString& depois) {
    if (linhas < 1 || largura < 1)
        throw ErroExtenso("valor por extenso: linhas e largura devem ser positivas");
    const QString palavras = PalavrasPorExtenso(valor, moeda, antes, depois);
    const qsizetype cabe = qsizetype(linhas) * largura;
    if (palavras.size() > cabe)
        throw ErroExtenso(QStringLiteral("valor por extenso: o extenso de %1 tem %2 caracteres e cabem %3")
                              .arg(valor.toString())
                              .arg(palavras.size())
                              .arg(cabe)
                              .toStdString());
    const QString todo = JustificaTexto(palavras, linhas, largura, preenche);
    QStringList saida;
    for (int k = 0; k < linhas; ++k)
        saida << todo.mid(qsizetype(k) * largura, largura);
    return saida;
}

}  // namespace finance
