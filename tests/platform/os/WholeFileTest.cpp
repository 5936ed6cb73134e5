// A file written whole or not at all onto a folder whose disk is full (a small file system of its own, else a
// file-size limit): the refusal names the folder, nothing takes the name (an older file stays as it was) and no
// temporary file is left; with room again the same write gives the whole file.
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "PastaCheia.h"
#include "QStringPrinter.h"
#include "platform/os/WholeFile.h"

namespace {

QByteArray lido(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// A remittance's size (a few lines of 400 characters), well inside the write buffer (16 KB): the bytes reach the
// disk only with the last flush. One past the buffer fails while it is written.
const QByteArray kPequeno = QByteArray(1206, 'R');
const QByteArray kGrande = QByteArray(40 * 1024, 'G');

struct CasoArquivo {
    const char* nome;
    QByteArray bytes;
    bool porDispositivo;  // written by a writer on the device (a PDF or image writer's way), else as bytes
    bool anterior;        // a file of that name is there from before
};

void PrintTo(const CasoArquivo& c, std::ostream* os) { *os << c.nome; }

class ArquivoInteiro : public ::testing::TestWithParam<CasoArquivo> {
protected:
    void escreve(const QString& caminho) {
        const CasoArquivo& c = GetParam();
        if (!c.porDispositivo) {
            os::writeWholeFile(caminho, c.bytes);
            return;
        }
        os::WholeFile arquivo(caminho);
        QDataStream saida(&arquivo.device());
        saida.writeRawData(c.bytes.constData(), int(c.bytes.size()));
        arquivo.commit();
    }

    QTemporaryDir raiz;
};

TEST_P(ArquivoInteiro, OnAFullDiskIsRefusedNamingTheFolderAndLeavesNothing) {
    const CasoArquivo& c = GetParam();
    teste::PastaCheia pasta(raiz.filePath("REMESSA"));
    const QString caminho = raiz.filePath("REMESSA/CB100310.REM");
    if (c.anterior) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    const QStringList antes = pasta.Arquivos();

    pasta.Enche();
    QString dito;
    bool cheio = false;
    try {
        escreve(caminho);
    } catch (const os::WholeFileError& e) {
        dito = e.message();
        cheio = e.diskFull();
    }
    pasta.Libera();
    EXPECT_TRUE(pasta.Recusa(dito, caminho)) << dito.toStdString();
    EXPECT_EQ(cheio, pasta.Montada());
    EXPECT_EQ(pasta.Arquivos(), antes) << "no new file, no temporary file";
    if (c.anterior) {
        EXPECT_EQ(lido(caminho), QByteArray("ANTERIOR\r\n"));
    }

    // Room again: the same write gives the whole file.
    escreve(caminho);
    EXPECT_EQ(lido(caminho), c.bytes);
    EXPECT_EQ(pasta.Arquivos(), QStringList{"CB100310.REM"});
}

INSTANTIATE_TEST_SUITE_P(
    Escrita, ArquivoInteiro,
    ::testing::Values(CasoArquivo{"SmallerThanTheWriteBuffer", kPequeno, false, false},
                      CasoArquivo{"SmallerThanTheWriteBufferOverAnOlderFile", kPequeno, false, true},
                      CasoArquivo{"LargerThanTheWriteBuffer", kGrande, false, false},
                      CasoArquivo{"ThroughAWritersDevice", kPequeno, true, false},
                      CasoArquivo{"ThroughAWritersDeviceLargerThanTheWriteBuffer", kGrande, true, true}),
    [](const ::testing::TestParamInfo<CasoArquivo>& i) { return std::string(i.param.nome); });

// A folder that does not exist: the file named, nothing made.
TEST(ArquivoInteiroPasta, AMissingFolderNamesTheFile) {
    QTemporaryDir raiz;
    const QString caminho = raiz.filePath("falta/CB100310.REM");
    try {
        os::writeWholeFile(caminho, kPequeno);
        ADD_FAILURE() << "written";
    } catch (const os::WholeFileError& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo \"") + caminho + "\": "))
            << e.what();
        EXPECT_FALSE(e.diskFull());
    }
    EXPECT_FALSE(QFile::exists(raiz.filePath("falta")));
}

}  // namespace
