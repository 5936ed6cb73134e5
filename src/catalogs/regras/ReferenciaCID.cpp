#include "catalogs/regras/ReferenciaCID.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <functional>
#include <map>
#include <optional>

#include "platform/db/TableDef.h"

namespace catalogs {

namespace {

constexpr int TamanhoDescricao = 50;

// The public files' names and the columns their first line must name.
const char* const ArqSubcategorias = "CID-10-SUBCATEGORIAS.CSV";
const char* const ArqCategorias = "CID-10-CATEGORIAS.CSV";
const char* const ArqCapitulos = "CID-10-CAPITULOS.CSV";
const char* const ArqGrupos = "CID-10-GRUPOS.CSV";

// One file split into fields, with the file's name and each record's line for the messages.
struct Csv {
    QString arquivo;
    QStringList cabecalho;           // upper case, trailing empty names dropped
    QList<QStringList> registros;
    QList<int> linhas;               // the line of each record
    QString campo(int registro, const char* coluna) const {
        return registros.at(registro).value(static_cast<int>(cabecalho.indexOf(QLatin1String(coluna)))).trimmed();
    }
};

QString decodifica(const QByteArray& bytes) {
    QString texto = LinhaNaoUtf8(bytes) == 0 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

// Where the quoted field opening at `inicio` (its opening quote) ends: the index just past its closing quote,
// when that quote is followed by the separator or the end of the line (blanks between them allowed); doubled
// quotes inside are one quote of the text. None otherwise: the published files begin some descriptions with a
// quoted word ("Flutter" e fibrilação atrial), whose quotes are the text's own.
std::optional<int> fimAspas(const QString& linha, int inicio, QChar sep) {
    for (int i = inicio + 1; i < linha.size(); ++i) {
        if (linha.at(i) != QLatin1Char('"'))
            continue;
        if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"')) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < linha.size() && linha.at(j) != sep && linha.at(j).isSpace())
            ++j;
        if (j == linha.size() || linha.at(j) == sep)
            return i + 1;
        return std::nullopt;
    }
    return std::nullopt;
}

// Fields of one line. A field is quoted only when it opens with a quote and its closing quote ends it: then
// it may hold the separator and doubled quotes; any other quote is text.
QStringList divide(const QString& linha, QChar sep) {
    QStringList campos;
    QString atual;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c == QLatin1Char('"') && atual.trimmed().isEmpty()) {
            if (const auto fim = fimAspas(linha, i, sep)) {
                atual = linha.mid(i + 1, *fim - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                i = *fim - 1;
                continue;
            }
        }
        if (c == sep) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos << atual;
    return campos;
}

Csv leCsv(const QString& arquivo, const QByteArray& bytes) {
    Csv csv;
    csv.arquivo = arquivo;
    const QStringList linhas = decodifica(bytes).split(QLatin1Char('\n'));
    QChar sep = QLatin1Char(';');
    int colunas = 0;
    for (int n = 0; n < linhas.size(); ++n) {
        QString linha = linhas.at(n);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (csv.cabecalho.isEmpty()) {
            if (!linha.contains(sep) && linha.contains(QLatin1Char(',')))
                sep = QLatin1Char(',');
            const QStringList nomes = divide(linha, sep);
            if (linha.trimmed().isEmpty())
                throw ReferenciaInvalida(arquivo, n + 1, QString::fromUtf8("a primeira linha não nomeia as colunas"));
            for (const QString& nome : nomes)
                csv.cabecalho << nome.trimmed().toUpper();
            colunas = static_cast<int>(csv.cabecalho.size());
            while (!csv.cabecalho.isEmpty() && csv.cabecalho.last().isEmpty())
                csv.cabecalho.removeLast();
            continue;
        }
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList campos = divide(linha, sep);
        // A line ended by the separator, as the header was, has one empty field more than the names.
        if (campos.size() != colunas && campos.size() != csv.cabecalho.size())
            throw ReferenciaInvalida(arquivo, n + 1,
                                     QString::fromUtf8("esperados %1 campos separados por \"%2\"")
                                         .arg(csv.cabecalho.size())
                                         .arg(sep));
        csv.registros << campos;
        csv.linhas << n + 1;
    }
    if (csv.cabecalho.isEmpty())
        throw ReferenciaInvalida(arquivo, 1, QString::fromUtf8("o arquivo está vazio"));
    return csv;
}

// The file of that name among `arquivos`, names compared without case.
std::optional<Csv> arquivo(const ArquivosReferencia& arquivos, const QString& nome) {
    for (auto it = arquivos.constBegin(); it != arquivos.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return leCsv(it.key(), it.value());
    return std::nullopt;
}

void exigeColunas(const Csv& csv, const QStringList& colunas) {
    for (const QString& c : colunas)
        if (!csv.cabecalho.contains(c))
            throw ReferenciaInvalida(csv.arquivo, 1, QString::fromUtf8("falta a coluna %1").arg(c));
}

// The published abbreviation begins with the disease's code as printed ("A00.0 Colera ...", "A09   Diarreia
// ..."): kept, the row would sort under its code in the description order and a search by name would miss it.
QString semCodigo(const QString& abreviada, const QString& codigo) {
    if (codigo.isEmpty())
        return abreviada;
    const QString pontuado = codigo.size() > 3 ? codigo.left(3) + QLatin1Char('.') + codigo.mid(3) : codigo;
    for (const QString& c : {pontuado, codigo})
        if (abreviada.startsWith(c, Qt::CaseInsensitive) && (abreviada.size() == c.size() || abreviada.at(c.size()).isSpace()))
            return abreviada.mid(c.size()).trimmed();
    return abreviada;
}

// The description as the table holds it: the full one when it fits, else the published abbreviation without
// the leading `codigo` (none for a chapter).
QString descricao(const Csv& csv, int r, const QString& codigo = QString()) {
    const QString completa = csv.campo(r, "DESCRICAO");
    if (completa.size() <= TamanhoDescricao)
        return completa;
    const QString abreviada = semCodigo(csv.campo(r, "DESCRABREV"), codigo);
    return (abreviada.isEmpty() ? completa : abreviada).left(TamanhoDescricao);
}

// The program's sex restriction: "5" both, "3" women, "1" men.
QString restricaoSexo(const QString& publicada) {
    if (publicada.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("3");
    if (publicada.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    return QStringLiteral("5");
}

QString codigo(const Csv& csv, int r, const char* coluna, const QRegularExpression& forma) {
    const QString c = csv.campo(r, coluna).remove(QLatin1Char('.')).toUpper();
    if (!forma.match(c).hasMatch())
        throw ReferenciaInvalida(csv.arquivo, csv.linhas.at(r),
                                 QString::fromUtf8("\"%1\" não é um código da CID-10").arg(csv.campo(r, coluna)));
    return c;
}

const QRegularExpression& formaCategoria() {
    static const QRegularExpression re(QStringLiteral("^[A-Z][0-9]{2}$"));
    return re;
}

// Chapters by their first and last category, in the file's order.
struct Capitulo {
    QString numero, inicio, fim, descricao;
};

QList<Capitulo> capitulos(const std::optional<Csv>& csv) {
    QList<Capitulo> out;
    if (!csv)
        return out;
    exigeColunas(*csv, {QStringLiteral("NUMCAP"), QStringLiteral("CATINIC"), QStringLiteral("CATFIM"),
                        QStringLiteral("DESCRICAO")});
    for (int r = 0; r < csv->registros.size(); ++r) {
        const QString numero = csv->campo(r, "NUMCAP");
        if (numero.isEmpty() || numero.size() > 5)
            throw ReferenciaInvalida(csv->arquivo, csv->linhas.at(r), QString::fromUtf8("capítulo sem número"));
        out.push_back({numero, codigo(*csv, r, "CATINIC", formaCategoria()), codigo(*csv, r, "CATFIM", formaCategoria()),
                       descricao(*csv, r)});
    }
    return out;
}

QString capituloDe(const QList<Capitulo>& caps, const QString& codigo) {
    const QString categoria = codigo.left(3);
    for (const Capitulo& c : caps)
        if (c.inicio <= categoria && categoria <= c.fim)
            return c.numero;
    return {};
}

// CID10 from the public subcategories and categories; the chapters, when their file is there, give CAP. The
// published subcategory file also lists each category that has no subcategory, as a three-character row with
// its own sex restriction: such a row is that category, and the categories file does not repeat it.
LinhasReferencia cid10Publica(const ArquivosReferencia& arquivos) {
    LinhasReferencia out;
    out.colunas = {QStringLiteral("CID10"), QStringLiteral("OPC"), QStringLiteral("CAP"), QStringLiteral("CAT"),
                   QStringLiteral("SUBCAT"), QStringLiteral("DESCR"), QStringLiteral("RESTRSEXO")};
    const auto subcats = arquivo(arquivos, QLatin1String(ArqSubcategorias));
    const auto cats = arquivo(arquivos, QLatin1String(ArqCategorias));
    if (!subcats && !cats)
        return out;
    const auto capsCsv = arquivo(arquivos, QLatin1String(ArqCapitulos));
    const QList<Capitulo> caps = capitulos(capsCsv);
    if (capsCsv)
        out.arquivos << capsCsv->arquivo;
    std::map<QString, QVariantList> linhas;  // by code, so categories with subcategories can be left out
    if (subcats) {
        out.arquivos << subcats->arquivo;
        exigeColunas(*subcats, {QStringLiteral("SUBCAT"), QStringLiteral("CLASSIF"), QStringLiteral("RESTRSEXO"),
                                QStringLiteral("DESCRICAO"), QStringLiteral("DESCRABREV")});
        static const QRegularExpression forma(QStringLiteral("^[A-Z][0-9]{2}[0-9]?$"));
        for (int r = 0; r < subcats->registros.size(); ++r) {
            const QString c = codigo(*subcats, r, "SUBCAT", forma);
            if (linhas.count(c))
                throw ReferenciaInvalida(subcats->arquivo, subcats->linhas.at(r), QString::fromUtf8("código %1 repetido").arg(c));
            const bool categoria = c.size() == 3;
            linhas[c] = {c,
                         subcats->campo(r, "CLASSIF").left(1),
                         capituloDe(caps, c),
                         categoria ? QStringLiteral("S") : QString(),
                         categoria ? QString() : QStringLiteral("S"),
                         descricao(*subcats, r, c),
                         restricaoSexo(subcats->campo(r, "RESTRSEXO"))};
        }
    }
    if (cats) {
        out.arquivos << cats->arquivo;
        exigeColunas(*cats, {QStringLiteral("CAT"), QStringLiteral("CLASSIF"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("DESCRABREV")});
        // Categories the subcategory file already gives: by their subcategories or as themselves.
        QSet<QString> jaDadas;
        for (const auto& [c, linha] : linhas)
            jaDadas.insert(c.left(3));
        for (int r = 0; r < cats->registros.size(); ++r) {
            const QString c = codigo(*cats, r, "CAT", formaCategoria());
            if (jaDadas.contains(c))
                continue;
            if (linhas.count(c))
                throw ReferenciaInvalida(cats->arquivo, cats->linhas.at(r), QString::fromUtf8("código %1 repetido").arg(c));
            // The categories file carries no sex restriction.
            linhas[c] = {c, cats->campo(r, "CLASSIF").left(1), capituloDe(caps, c), QStringLiteral("S"), QString(),
                         descricao(*cats, r, c), QStringLiteral("5")};
        }
    }
    for (auto& [c, linha] : linhas)
        out.linhas << linha;
    return out;
}

// CID10CAP from the public chapters: a row per chapter keyed by its first category.
LinhasReferencia capitulosPublicos(const ArquivosReferencia& arquivos) {
    LinhasReferencia out;
    out.colunas = {QStringLiteral("CID10"), QStringLiteral("CAP"), QStringLiteral("DESCR"), QStringLiteral("RESTRSEXO")};
    const auto csv = arquivo(arquivos, QLatin1String(ArqCapitulos));
    if (!csv)
        return out;
    out.arquivos << csv->arquivo;
    for (const Capitulo& c : capitulos(csv))
        out.linhas << QVariantList{c.inicio, c.numero, c.descricao, QStringLiteral("5")};
    return out;
}

// CIDINTER from the public groups, each with the chapter its first category lies in.
LinhasReferencia gruposPublicos(const ArquivosReferencia& arquivos) {
    LinhasReferencia out;
    out.colunas = {QStringLiteral("CAT1"), QStringLiteral("CAT2"), QStringLiteral("CAP")};
    const auto grupos = arquivo(arquivos, QLatin1String(ArqGrupos));
    if (!grupos)
        return out;
    const auto capsCsv = arquivo(arquivos, QLatin1String(ArqCapitulos));
    if (!capsCsv)
        throw ReferenciaInvalida(grupos->arquivo, 1,
                                 QString::fromUtf8("os grupos precisam do arquivo %1").arg(QLatin1String(ArqCapitulos)));
    const QList<Capitulo> caps = capitulos(capsCsv);
    out.arquivos << grupos->arquivo << capsCsv->arquivo;
    exigeColunas(*grupos, {QStringLiteral("CATINIC"), QStringLiteral("CATFIM")});
    QSet<QString> vistos;
    for (int r = 0; r < grupos->registros.size(); ++r) {
        const QString inicio = codigo(*grupos, r, "CATINIC", formaCategoria());
        const QString fim = codigo(*grupos, r, "CATFIM", formaCategoria());
        if (vistos.contains(inicio + fim))
            continue;
        vistos.insert(inicio + fim);
        out.linhas << QVariantList{inicio, fim, capituloDe(caps, inicio)};
    }
    return out;
}

// The table's own file: a header of its column names, then its rows.
LinhasReferencia propria(const db::TableDef& def, const Csv& csv) {
    LinhasReferencia out;
    out.arquivos << csv.arquivo;
    QList<const db::FieldDef*> campos;
    for (const QString& nome : csv.cabecalho) {
        const db::FieldDef* f = def.field(nome);
        if (!f)
            throw ReferenciaInvalida(csv.arquivo, 1, QString::fromUtf8("%1 não tem a coluna %2").arg(def.name(), nome));
        campos << f;
        out.colunas << f->name;
    }
    QList<int> chave;  // the key's columns in the file: a repeated key is named with its line
    if (const db::IndexDef* k = def.primaryKey())
        for (const QString& f : k->fields)
            chave << static_cast<int>(out.colunas.indexOf(f));
    QSet<QStringList> chaves;
    for (int r = 0; r < csv.registros.size(); ++r) {
        QVariantList linha;
        for (int i = 0; i < campos.size(); ++i) {
            const QString valor = csv.registros.at(r).at(i).trimmed();
            if (campos.at(i)->type == db::FieldType::Text && campos.at(i)->size > 0 && valor.size() > campos.at(i)->size)
                throw ReferenciaInvalida(csv.arquivo, csv.linhas.at(r),
                                         QString::fromUtf8("%1 tem mais de %2 caracteres").arg(campos.at(i)->name).arg(campos.at(i)->size));
            linha << (valor.isEmpty() ? QVariant() : QVariant(valor));
        }
        QStringList k;
        for (int i : chave)
            k << (i < 0 ? QString() : linha.at(i).toString().toUpper());
        if (!chave.isEmpty() && chaves.contains(k))
            throw ReferenciaInvalida(csv.arquivo, csv.linhas.at(r),
                                     QString::fromUtf8("chave %1 repetida").arg(k.join(QStringLiteral(" / "))));
        chaves.insert(k);
        out.linhas << linha;
        out.linhasArquivo << csv.linhas.at(r);
    }
    return out;
}

}  // namespace

int LinhaNaoUtf8(const QByteArray& bytes) {
    // Line by line, each decoded on its own: a sequence cut at a line's end is an error too. '\n' never
    // continues a UTF-8 sequence, so splitting there cuts none that is whole.
    const QByteArrayView todos(bytes);
    qsizetype inicio = 0;
    for (int linha = 1; inicio <= todos.size(); ++linha) {
        qsizetype fim = todos.indexOf('\n', inicio);
        if (fim < 0)
            fim = todos.size();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8(todos.sliced(inicio, fim - inicio));
        if (utf8.hasError())
            return linha;
        inicio = fim + 1;
    }
    return 0;
}

QStringList TabelasReferencia() {
    return {QStringLiteral("CID10"), QStringLiteral("CID10CAP"), QStringLiteral("CIDINTER"), QStringLiteral("CIDCNAE")};
}

ReferenciaInvalida::ReferenciaInvalida(QString arquivo_, int linha_, QString motivo_)
    : std::runtime_error(QStringLiteral("%1, linha %2: %3").arg(arquivo_).arg(linha_).arg(motivo_).toStdString()),
      arquivo(std::move(arquivo_)), motivo(std::move(motivo_)), linha(linha_) {}

LinhasReferencia LeReferencia(const db::TableDef& def, const ArquivosReferencia& arquivos) {
    LinhasReferencia out;
    if (const auto csv = arquivo(arquivos, def.name() + QStringLiteral(".csv")))
        out = propria(def, *csv);
    else if (def.name().compare(QLatin1String("CID10"), Qt::CaseInsensitive) == 0)
        out = cid10Publica(arquivos);
    else if (def.name().compare(QLatin1String("CID10CAP"), Qt::CaseInsensitive) == 0)
        out = capitulosPublicos(arquivos);
    else if (def.name().compare(QLatin1String("CIDINTER"), Qt::CaseInsensitive) == 0)
        out = gruposPublicos(arquivos);
    out.tabela = def.name();
    return out;
}

}  // namespace catalogs
