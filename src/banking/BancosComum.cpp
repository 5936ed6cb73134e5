/*
 * Shared checks and reading steps for the bank handlers. On the remittance side, the checks refuse
 * a título that has no due date, belongs to another bank or has an occurrence the bank has no code
 * for. On the return side, a CNAB 400 reading goes ConferirTamanho, then ConferirCabecalho on the
 * first line, then LerCabecalho, whose payee name LerDetalhes then gives every título, with a
 * callback reading each bank's own fields. A wrong file stops the reading by throwing Erro, while
 * bad fields go into the ErrosRetorno list and the reading carries on.
 */
#include "banking/BancosComum.h"

#include <QDateTime>

#include "banking/Cobranca.h"
#include "banking/Erro.h"
#include "banking/Formatacao.h"
#include "banking/RegistroFixo.h"
#include "banking/Titulo.h"

namespace banking::bancos {

QStringList TodasAsOperacoes() {
    return {NomeOperacao(Operacao::GetNomeBanco),   NomeOperacao(Operacao::CalcularDigitoNossoNumero),
            NomeOperacao(Operacao::GetCampoLivreCodigoBarra), NomeOperacao(Operacao::FormatarBoleto),
            NomeOperacao(Operacao::GerarRemessa),   NomeOperacao(Operacao::LerRetorno)};
}

QString TipoInscricao2(TTipoInscricao tipo) {
    // tiOutro breaks out of the switch, so it, and any value outside the three cases, ends at
    // "03".
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    return QStringLiteral("03");
}

// Only the exact two-character texts match, so " 1", "1" or "1 " come back as tiOutro, and
// TipoInscricao2 of the result gives "03".
TTipoInscricao TipoInscricaoLido2(const QString& codigo) {
    if (codigo == QStringLiteral("01"))
        return tiPessoaFisica;
    if (codigo == QStringLiteral("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

void ExigirVencimento(const TcbTitulo& titulo) {
    // A default-constructed or unset QDate fails isValid, and RecusarTitulo is given the reason to
    // name.
    if (!titulo.DataVencimento.isValid())
        remessa::RecusarTitulo(titulo, QStringLiteral("o título não tem data de vencimento"));
}

void ExigirBanco(const TcbTitulo& titulo, const QString& codigo, const QString& nome) {
    // The título's code goes through FormatarCampo with width 3 and fill '0' before it is compared
    // with the three-character `codigo` given by the handler.
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0') != codigo)
        throw Erro(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

QString EnderecoSacado(const TcbTitulo& t) {
    const auto& e = t.Sacado.Endereco;
    // The parts are joined with single blanks even when one is empty, so an empty complement
    // leaves a trailing blank, as in "Rua A 10 ".
    return e.Rua + QStringLiteral(" ") + e.Numero + QStringLiteral(" ") + e.Complemento;
}

void OcorrenciaInvalida(const TcbTitulo& t) {
    throw Erro(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                   .arg(t.NossoNumero, t.SeuNumero));
}

void ComecarRetorno(TcbCobranca& c, const QStringList& linhas) {
    // Cleared before the emptiness check, so even a refused empty return leaves no títulos from an
    // earlier reading.
    c.Titulos.Clear();
    if (linhas.isEmpty())
        throw Erro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void ConferirTamanho(TcbCobranca& c, const QStringList& linhas, const QString& nomeBanco) {
    // ComecarRetorno runs first, so an empty list throws before linhas.first() is reached.
    ComecarRetorno(c, linhas);
    const qsizetype tamanho = linhas.first().size();
    // Only the first line's length decides the layout; no other line is measured here. The layout
    // is stored before each throw, so the caller can see what kind of file was refused.
    if (tamanho == 240) {
        c.LayoutArquivo = laCNAB240;
        throw Erro(QStringLiteral("A leitura de arquivo de retorno para o %1 não está disponível para o layout laCNAB240")
                       .arg(nomeBanco));
    }
    if (tamanho != 400) {
        c.LayoutArquivo = laOutro;
        throw Erro(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
    }
    c.LayoutArquivo = laCNAB400;
}

void ExigirTamanho400(TcbCobranca& c, const QString& cabecalho) {
    if (cabecalho.size() == 400)
        return;
    c.LayoutArquivo = laOutro;
    throw Erro(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(cabecalho.size()));
}

void ConferirCabecalho(const TcbCobranca& c, const QString& cabecalho, const QString& codigo, const QString& nomeBanco,
                       bool citaLayout) {
    if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
        throw Erro(c.NomeArquivo + (citaLayout ? QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")
                                               : QStringLiteral(" não é um arquivo de retorno de cobrança")));
    // QString::mid is 0-based, so index 76 with length 3 is positions 77 to 79; a header shorter
    // than 79 characters gives a shorter text that never equals a three-character code.
    if (cabecalho.mid(76, 3) != codigo)
        throw Erro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigo, nomeBanco));
}

QString LerCabecalho(TcbCobranca& c, const QString& cabecalho, ErrosRetorno& erros, const CampoLido& nomeCedente,
                     const CampoLido& dataArquivo, const CampoLido& numeroArquivo) {
    const LeitorRegistro h(cabecalho, 1, erros);
    const QString nome = h.Aparado(nomeCedente);
    // Only the date is carried and the time is set to midnight; an invalid date from Data gives an
    // invalid QDateTime.
    c.DataArquivo = QDateTime(h.Data(dataArquivo), QTime(0, 0));
    // Narrowed to 32 bits; a blank or bad field gives 0, and a bad one is also recorded in erros.
    c.NumeroArquivo = qint32(h.NumeroAparado(numeroArquivo));
    return nome;
}

void LerDetalhes(TcbCobranca& c, const QStringList& linhas, ErrosRetorno& erros, const QString& codigoBanco,
                 const QString& nomeCedente, const std::function<void(const LeitorRegistro&, TcbTitulo&)>& lerDetalhe) {
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        // Other record types and blank lines are skipped without an error.
        if (!linhas[i].startsWith(u'1'))
            continue;
        const LeitorRegistro d(linhas[i], int(i + 1), erros);
        TcbTitulo t;
        t.Cedente.ContaBancaria.Banco.SetCodigo(codigoBanco);
        t.Cedente.Nome = nomeCedente;
        // Faults the callback finds go into erros through the reader; the título is still added,
        // so the error list, not a missing título, is what tells of a bad detail.
        lerDetalhe(d, t);
        c.Titulos.Adicionar(t);
    }
}

}  // namespace banking::bancos
