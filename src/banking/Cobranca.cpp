#include "banking/Cobranca.h"

#include "banking/ArquivoTexto.h"
#include "banking/Erro.h"
#include "banking/LeituraRetorno.h"
#include "banking/Registro.h"

namespace banking {

namespace {

bool semRegistro(const QString& linha) {
    for (QChar c : linha)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

// The last record of a file: blank lines and an end-of-file mark after it are no record. -1: none.
qsizetype ultimoRegistro(const QStringList& linhas) {
    qsizetype i = linhas.size() - 1;
    while (i >= 0 && semRegistro(linhas[i]))
        --i;
    return i;
}

// The header's bank and account, as the bank's handler reads them (none without a handler).
void contaDoCabecalho(const QString& banco, const QString& cabecalho, TLayoutArquivo layout, TcbCedente& cedente) {
    cedente.Assign(TcbCedente());
    cedente.ContaBancaria.Banco.SetCodigo(banco);
    if (const auto manipulador = Registro::Sistema().Procurar(banco, Operacao::LerRetorno))
        manipulador->LerContaCabecalhoRetorno(cabecalho, layout, cedente);
}

QString incompleto(const QString& motivo) { return motivo + QStringLiteral(": o arquivo está incompleto"); }

// A return holds at least its header and its trailer, and every bank takes its last record for the trailer: a file
// cut short (a download that stopped, at a line's end or inside one) would lose its last detail as the trailer, or
// read none at all, and be taken for the whole file, settling less than the bank sent and saying it was processed.
// So the last record must be the layout's trailer ("9"), whole (a header's length); a file of one record or none
// is no return either. All of it is said as one bad field, naming the file.
void exigirCompleto(const QStringList& linhas, TLayoutArquivo layout, const QString& nomeArquivo) {
    const qsizetype ultimo = ultimoRegistro(linhas);
    const int posicao = layout == laCNAB240 ? 8 : 1;
    const QString tipoDeRegistro = QStringLiteral("tipo de registro");
    ErrosRetorno erros;
    if (ultimo < 0) {
        erros.Adicionar({1, tipoDeRegistro, posicao, posicao, QString(),
                         incompleto(QStringLiteral("o arquivo está vazio, sem o registro header e o trailer (\"9\")"))});
    } else if (ultimo == 0) {
        erros.Adicionar({1, tipoDeRegistro, posicao, posicao, linhas[0].mid(posicao - 1, 1),
                         incompleto(QStringLiteral("o arquivo tem uma linha só, e um retorno tem pelo menos o registro "
                                                   "header e o trailer (\"9\")"))});
    } else {
        const QString& trailer = linhas[ultimo];
        const QString tipo = trailer.mid(posicao - 1, 1);
        const qsizetype tamanho = linhas.first().size();
        if (tipo != QStringLiteral("9"))
            erros.Adicionar({int(ultimo + 1), tipoDeRegistro, posicao, posicao, tipo,
                             incompleto(QStringLiteral("a última linha não é o registro trailer (\"9\")"))});
        else if (trailer.size() < tamanho)
            erros.Adicionar({int(ultimo + 1), QStringLiteral("registro trailer"), int(trailer.size() + 1),
                             int(tamanho), QString(),
                             incompleto(QStringLiteral("a linha tem só %1 caracteres").arg(trailer.size()))});
    }
    if (!erros.Vazio())
        throw ErroRetorno(nomeArquivo, erros.Itens());
}

}  // namespace

TcbTitulo& TcbTituloList::GetItem(int indice) const {
    if (indice < 0 || indice >= Count())
        throw Erro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *itens_[std::size_t(indice)];
}

TcbTitulo& TcbTituloList::Adicionar(const TcbTitulo& titulo) {
    auto copia = std::make_unique<TcbTitulo>();
    copia->Assign(titulo);
    itens_.push_back(std::move(copia));
    return *itens_.back();
}

bool TcbCobranca::GerarRemessa() {
    if (Titulos.Count() == 0)
        throw Erro(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const auto manipulador = Registro::Sistema().Exigir(
        Titulos.GetItem(0).Cedente.ContaBancaria.Banco.Codigo(), Operacao::GerarRemessa,
        u"Processamento de arquivos remessa / retorno para o banco %s não está disponível",
        u"A geração de arquivo remessa para o banco %s não está disponível");
    QStringList linhas;
    if (!manipulador->GerarRemessa(*this, linhas))
        return false;
    arquivo::Gravar(NomeArquivo, linhas);
    return true;
}

bool TcbCobranca::LerRetorno() {
    Titulos.Clear();
    return LerRetornoDeBytes(arquivo::Ler(NomeArquivo));
}

bool TcbCobranca::LerRetornoDeBytes(QByteArrayView bytes) {
    Titulos.Clear();
    // A reading that fails must not leave the bank and account of the file read before it to be checked.
    CodigoBanco.clear();
    CedenteRetorno.Assign(TcbCedente());
    const QStringList linhas = arquivo::Linhas(bytes);
    if (ultimoRegistro(linhas) < 1)
        exigirCompleto(linhas, linhas.isEmpty() || linhas.first().size() != 240 ? laCNAB400 : laCNAB240, NomeArquivo);

    const QString& primeira = linhas.first();
    QString banco;
    TLayoutArquivo layout = laOutro;
    if (primeira.size() == 240) {
        layout = laCNAB240;
        if (primeira[142] != u'2') {
            LayoutArquivo = layout;
            throw Erro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        }
        banco = primeira.left(3);
    } else if (primeira.size() == 400) {
        layout = laCNAB400;
        if (!primeira.startsWith(QStringLiteral("02RETORNO01COBRANCA"))) {
            LayoutArquivo = layout;
            throw Erro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        }
        banco = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Erro(NomeArquivo +
                   QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    // Header and trailer alone: the bank's return with nothing to say, read as no título, the collection as it was.
    // Its bank and account are still the file's: settling nothing from another account's file is no success.
    if (linhas.size() < 3) {
        exigirCompleto(linhas, layout, NomeArquivo);
        contaDoCabecalho(banco, primeira, layout, CedenteRetorno);
        CodigoBanco = banco;
        return false;
    }
    LayoutArquivo = layout;
    TipoMovimento = tmRetorno;

    const auto manipulador = Registro::Sistema().Exigir(
        banco, Operacao::LerRetorno, u"Processamento de arquivos remessa / retorno para o banco %s não está disponível",
        u"O processamento de arquivo retorno do banco %s não está disponível");
    exigirCompleto(linhas, LayoutArquivo, NomeArquivo);

    // The bank reads into a collection of its own; this one takes the result only when every line was good.
    TcbCobranca lida;
    lida.Name = Name;
    lida.NomeArquivo = NomeArquivo;
    lida.NumeroArquivo = NumeroArquivo;
    lida.DataArquivo = DataArquivo;
    lida.LayoutArquivo = LayoutArquivo;
    lida.TipoMovimento = TipoMovimento;
    ErrosRetorno erros;
    manipulador->LerRetorno(lida, linhas, erros);
    if (!erros.Vazio())
        throw ErroRetorno(NomeArquivo, erros.Itens());

    Titulos.Trocar(lida.Titulos);
    NumeroArquivo = lida.NumeroArquivo;
    DataArquivo = lida.DataArquivo;
    LayoutArquivo = lida.LayoutArquivo;
    contaDoCabecalho(banco, primeira, LayoutArquivo, CedenteRetorno);
    CodigoBanco = banco;
    return true;
}

}  // namespace banking
