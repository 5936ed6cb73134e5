/*
 * Loads the reference tables at start-up from the CSV files of a folder, all or nothing.
 * CarregaReferencias first lists the reference tables that exist and are still empty, and reads
 * the folder's files only if there is one. LeReferencia then turns each table's files into rows,
 * and every row is inserted in batches inside one transaction. A ReferenciaInvalida while parsing,
 * or an engine error while inserting, stops the whole load and tells the user which file failed.
 * notaLatin1 logs the files that were decoded as Latin-1, so garbled accents can be traced.
 */
#include "catalogs/regras/CargaReferencia.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <vector>

#include "catalogs/regras/ReferenciaCID.h"
#include "common/Mensagens.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/os/SwallowedError.h"

namespace catalogs {

namespace {

// Rows per INSERT: a few hundred bound values, well under every engine's limit.
constexpr int LinhasPorComando = 100;

ArquivosReferencia leArquivos(const QString& pasta) {
    ArquivosReferencia arquivos;
    const QDir dir(pasta);
    // Both spellings of the extension are matched. A file that cannot be opened is only logged and
    // left out; the others are still read.
    for (const QString& nome : dir.entryList({QStringLiteral("*.csv"), QStringLiteral("*.CSV")}, QDir::Files)) {
        QFile f(dir.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            arquivos.insert(nome, f.readAll());
        else
            qWarning("Tabela de referência: %s não pôde ser lida: %s", qPrintable(f.fileName()), qPrintable(f.errorString()));
    }
    return arquivos;
}

bool vazia(db::Database& banco, const QString& tabela) {
    // An empty result means the table has no rows. The table name comes from TabelasReferencia,
    // not from a file.
    return banco.select(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabela)).rows.isEmpty();
}

void insere(db::Database& banco, const LinhasReferencia& carga, db::TxId tx) {
    // The names are the table's declared ones (a file's header is matched against them), never the file's text.
    const QStringList& colunas = carga.colunas;
    // The group of marks has one "?" per declared column: with 3 columns it is "(?,?,?)".
    const QString marcas = QStringLiteral("(") + QStringList(carga.colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                           QStringLiteral(")");
    for (int inicio = 0; inicio < carga.linhas.size(); inicio += LinhasPorComando) {
        // Example with 250 rows: the batches are rows 0–99, 100–199 and 200–249. The last batch
        // repeats the group of marks 50 times.
        const int fim = std::min<int>(inicio + LinhasPorComando, carga.linhas.size());
        QVariantList valores;
        for (int i = inicio; i < fim; ++i)
            valores += carga.linhas.at(i);
        banco.exec(QStringLiteral("INSERT INTO %1(%2) VALUES %3")
                       .arg(carga.tabela, colunas.join(QLatin1Char(',')),
                            QStringList(fim - inicio, marcas).join(QLatin1Char(','))),
                   valores, tx);
    }
}

// A file that is not UTF-8 is read as Latin-1, as the public files are published: said in the log, since a
// UTF-8 file with one stray byte then shows its accents garbled.
void notaLatin1(const ArquivosReferencia& arquivos, const QStringList& nomes) {
    QStringList vistos;
    for (const QString& nome : nomes) {
        // Skips a name already logged, and a name that was never read, such as a file named in an
        // error but missing from the folder.
        if (vistos.contains(nome) || !arquivos.contains(nome))
            continue;
        vistos << nome;
        // A nonzero result is the line that failed as UTF-8; zero means the file is UTF-8 and
        // nothing is logged.
        if (const int linha = LinhaNaoUtf8(arquivos.value(nome)))
            qWarning("Arquivo de referência %s lido como Latin-1 (a linha %d não é UTF-8)", qPrintable(nome), linha);
    }
}

// `linha` 0: the file as a whole.
QString aviso(const QString& arquivo, int linha, const QString& motivo) {
    const QString onde = linha > 0 ? QString::fromUtf8("linha %1: %2").arg(linha).arg(motivo) : motivo;
    return QString::fromUtf8("O arquivo de referência %1 não foi carregado (%2). Nenhuma tabela de referência foi "
                             "carregada; corrija o arquivo e abra o sistema novamente.")
        .arg(arquivo, onde);
}

}  // namespace

void CarregaReferencias(db::Database& banco, const QString& pasta, const common::Mensagens& mensagens) {
    // With no folder there is no message and no load.
    if (!QDir(pasta).exists())
        return;
    // Every start comes here: the files are read only while some table still waits for them.
    std::vector<const db::TableDef*> vazias;
    for (const QString& tabela : TabelasReferencia())
        if (const db::TableDef* def = banco.table(tabela); def && vazia(banco, tabela))
            vazias.push_back(def);
    if (vazias.empty())
        return;
    const ArquivosReferencia arquivos = leArquivos(pasta);
    // If no file could be read, the empty tables stay empty and the user is not told.
    if (arquivos.isEmpty())
        return;
    std::vector<LinhasReferencia> cargas;
    try {
        for (const db::TableDef* def : vazias) {
            LinhasReferencia carga = LeReferencia(*def, arquivos);
            // A table for which no file gave rows is left out, without any error.
            if (!carga.linhas.isEmpty())
                cargas.push_back(std::move(carga));
        }
    } catch (const ReferenciaInvalida& e) {
        notaLatin1(arquivos, {e.arquivo});
        qWarning("Tabela de referência recusada: %s", e.what());
        mensagens.MsgUsuario(aviso(e.arquivo, e.linha, e.motivo));
        return;
    }
    if (cargas.empty())
        return;
    QStringList usados;
    for (const LinhasReferencia& carga : cargas)
        usados += carga.arquivos;
    notaLatin1(arquivos, usados);
    // Every insert uses this one transaction, so a row refused in the last table also undoes the
    // tables loaded before it.
    const db::TxId tx = banco.beginTransaction(QStringLiteral("ConecDBVesk"));
    const LinhasReferencia* atual = nullptr;
    try {
        for (const LinhasReferencia& carga : cargas) {
            // Set before each insert, so that the error handler can name the table and files that
            // were being written when the engine failed.
            atual = &carga;
            insere(banco, carga, tx);
        }
        banco.commit(tx);
    } catch (const db::EngineError& e) {
        try {
            // If the rollback itself fails, that is only logged, so the user still gets the
            // message below.
            banco.rollback(tx);
        } catch (const db::EngineError&) {
            os::logSwallowed("CarregaReferencias");
        }
        qWarning("Tabela de referência %s recusada: %s %s", qPrintable(atual->tabela), qPrintable(e.message()),
                 qPrintable(e.detail()));
        // The line passed is 0 because the engine error is not tied to a file line. The message
        // lists every file of the failed table.
        mensagens.MsgUsuario(aviso(atual->arquivos.join(QStringLiteral(", ")), 0, e.message()));
        return;
    }
    // Success goes through qWarning as well, so each loaded table, its row count and its files end
    // up in the error log.
    for (const LinhasReferencia& carga : cargas)
        qWarning("Tabela de referência %s carregada: %d linhas de %s", qPrintable(carga.tabela),
                 static_cast<int>(carga.linhas.size()), qPrintable(carga.arquivos.join(QStringLiteral(", "))));
}

}  // namespace catalogs
