/*
 * Loads fixed texts for the programme documents and lays them out as report bands. TextoPrograma
 * reads the built-in copy and fills its {NAME} fields. TextoDoPrestador prefers a copy kept in the
 * documents folder. AdicionaTextoPrograma splits TextoPrograma's result at blank lines and prints
 * each block as a chained child band.
 */
#include "reports/TextoPrograma.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace reports {

// Windows line ends are folded to \n first, so the blank-line split in AdicionaTextoPrograma also
// finds them. Each {key} is then replaced in hash order; for example, campos {"EMPRESA": "X"}
// turns "Ver {EMPRESA}" into "Ver X". A placeholder with no entry in campos stays as written.
QString TextoPrograma(const QString& nome, const QHash<QString, QString>& campos) {
    QFile f(QStringLiteral(":/textos/") + nome + QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        texto.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return texto;
}

// The provider's copy is returned with its line ends folded but with no fields filled. Only when
// it cannot be opened does the built-in text stand in, and that is also called without fields.
QString TextoDoPrestador(const QString& pastaDocumentos, const QString& nome) {
    QFile f(QDir(pastaDocumentos).filePath(QStringLiteral("textos/") + nome + QStringLiteral(".txt")));
    if (!f.open(QIODevice::ReadOnly))
        return TextoPrograma(nome);
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

report::Band& AdicionaTextoPrograma(report::Band& band, const QString& nome, double larguraMm,
                                    const QHash<QString, QString>& campos) {
    // The regex also treats a line of only spaces or tabs as blank, so "a\n  \nb" gives two
    // blocks. SkipEmptyParts drops the empty pieces left by leading or repeated separators.
    const QStringList blocos =
        TextoPrograma(nome, campos).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
    // Each new band is added under the previous one, not under `band`, so the blocks stack in
    // reading order. With no blocks, `band` itself is returned.
    report::Band* ultima = &band;
    int n = 0;
    for (const QString& bloco : blocos) {
        const QString b = bloco.trimmed();
        if (b.isEmpty())
            continue;
        // n counts only printed blocks, so the band and memo names run 1, 2, 3 without gaps.
        ++n;
        const bool titulo = b.startsWith(QLatin1String("# "));
        // A heading gets a taller band (7 against 5) and its memo starts 2 down instead of 0.5,
        // leaving space above it. AutoStretch lets the memo, 4 high, grow to its text.
        auto& filha = ultima->AddChild(QStringLiteral("ChildBandTexto%1").arg(n), titulo ? 7 : 5);
        const QString texto = titulo ? b.mid(2) : b;
        auto& memo = filha.Add<report::Memo>(QStringLiteral("QRMemoTexto%1").arg(n),
                                             QRectF(0, titulo ? 2 : 0.5, larguraMm, 4), texto);
        memo.AutoStretch = true;
        memo.Font.pointSize = titulo ? 10 : 9;
        memo.Font.bold = titulo;
        ultima = &filha;
    }
    return *ultima;
}

}  // namespace reports
