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
    return banco.select(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabela)).rows.isEmpty();
}

void insere(db::Database& banco, const LinhasReferencia& carga, db::TxId tx) {
    // The names are the table's declared ones (a file's header is matched against them), never the file's text.
    const QStringList& colunas = carga.colunas;
    const QString marcas = QStringLiteral("(") + QStringList(carga.colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                           QStringLiteral(")");
    for (int inicio = 0; inicio < carga.linhas.size(); inicio += LinhasPorComando) {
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

// `linha` 0: the file as a whole.
QString aviso(const QString& arquivo, int linha, const QString& motivo) {
    const QString onde = linha > 0 ? QString::fromUtf8("linha %1: %2").arg(linha).arg(motivo) : motivo;
    return QString::fromUtf8("O arquivo de referência %1 não foi carregado (%2). Nenhuma tabela de referência foi "
                             "carregada; corrija o arquivo e abra o sistema novamente.")
        .arg(arquivo, onde);
}

}  // namespace

void CarregaReferencias(db::Database& banco, const QString& pasta, const common::Mensagens& mensagens) {
    if (!QDir(pasta).exists())
        return;
    std::vector<LinhasReferencia> cargas;
    try {
        const ArquivosReferencia arquivos = leArquivos(pasta);
        if (arquivos.isEmpty())
            return;
        for (const QString& tabela : TabelasReferencia()) {
            const db::TableDef* def = banco.table(tabela);
            if (!def || !vazia(banco, tabela))
                continue;
            LinhasReferencia carga = LeReferencia(*def, arquivos);
            if (!carga.linhas.isEmpty())
                cargas.push_back(std::move(carga));
        }
    } catch (const ReferenciaInvalida& e) {
        qWarning("Tabela de referência recusada: %s", e.what());
        mensagens.MsgUsuario(aviso(e.arquivo, e.linha, e.motivo));
        return;
    }
    if (cargas.empty())
        return;
    const db::TxId tx = banco.beginTransaction(QStringLiteral("ConecDBVesk"));
    const LinhasReferencia* atual = nullptr;
    try {
        for (const LinhasReferencia& carga : cargas) {
            atual = &carga;
            insere(banco, carga, tx);
        }
        banco.commit(tx);
    } catch (const db::EngineError& e) {
        try {
            banco.rollback(tx);
        } catch (const db::EngineError&) {
            os::logSwallowed("CarregaReferencias");
        }
        qWarning("Tabela de referência %s recusada: %s %s", qPrintable(atual->tabela), qPrintable(e.message()),
                 qPrintable(e.detail()));
        mensagens.MsgUsuario(aviso(atual->arquivos.join(QStringLiteral(", ")), 0, e.message()));
        return;
    }
    for (const LinhasReferencia& carga : cargas)
        qWarning("Tabela de referência %s carregada: %d linhas de %s", qPrintable(carga.tabela),
                 static_cast<int>(carga.linhas.size()), qPrintable(carga.arquivos.join(QStringLiteral(", "))));
}

}  // namespace catalogs
