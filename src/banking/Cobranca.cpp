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

// Every bank takes a return's last record for its trailer. A file cut short at a line's end has lost it, and
// its last detail would be dropped as the trailer while the rest went through as the whole file; blank lines
// and an end-of-file mark after the trailer are no record.
void exigirTrailer(const QStringList& linhas, TLayoutArquivo layout, ErrosRetorno& erros) {
    qsizetype i = linhas.size() - 1;
    while (i > 0 && semRegistro(linhas[i]))
        --i;
    const int posicao = layout == laCNAB240 ? 8 : 1;
    const QString tipo = linhas[i].mid(posicao - 1, 1);
    if (tipo != QStringLiteral("9"))
        erros.Adicionar({int(i + 1), QStringLiteral("tipo de registro"), posicao, posicao, tipo,
                         QStringLiteral("a última linha não é o registro trailer (\"9\"): o arquivo está incompleto")});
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
    const QStringList linhas = arquivo::Linhas(bytes);
    if (linhas.size() < 3)
        return false;

    const QString& primeira = linhas.first();
    QString banco;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira[142] != u'2')
            throw Erro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        banco = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
            throw Erro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        banco = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw Erro(NomeArquivo +
                   QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;

    const auto manipulador = Registro::Sistema().Exigir(
        banco, Operacao::LerRetorno, u"Processamento de arquivos remessa / retorno para o banco %s não está disponível",
        u"O processamento de arquivo retorno do banco %s não está disponível");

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
    exigirTrailer(linhas, LayoutArquivo, erros);
    if (!erros.Vazio())
        throw ErroRetorno(NomeArquivo, erros.Itens());

    Titulos.Trocar(lida.Titulos);
    NumeroArquivo = lida.NumeroArquivo;
    DataArquivo = lida.DataArquivo;
    LayoutArquivo = lida.LayoutArquivo;
    CodigoBanco = banco;
    return true;
}

}  // namespace banking
