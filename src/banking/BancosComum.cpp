#include "banking/BancosComum.h"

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
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    case tiOutro: break;
    }
    return QStringLiteral("03");
}

TTipoInscricao TipoInscricaoLido2(const QString& codigo) {
    if (codigo == QStringLiteral("01"))
        return tiPessoaFisica;
    if (codigo == QStringLiteral("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

void ExigirVencimento(const TcbTitulo& titulo) {
    if (!titulo.DataVencimento.isValid())
        remessa::RecusarTitulo(titulo, QStringLiteral("o título não tem data de vencimento"));
}

void ExigirBanco(const TcbTitulo& titulo, const QString& codigo, const QString& nome) {
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0') != codigo)
        throw Erro(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigo, nome));
}

QString EnderecoSacado(const TcbTitulo& t) {
    const auto& e = t.Sacado.Endereco;
    return e.Rua + QStringLiteral(" ") + e.Numero + QStringLiteral(" ") + e.Complemento;
}

void OcorrenciaInvalida(const TcbTitulo& t) {
    throw Erro(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                   .arg(t.NossoNumero, t.SeuNumero));
}

}  // namespace banking::bancos
