#include "finance/regras/RemessaCnab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "banking/Cobranca.h"
#include "banking/Enumeracoes.h"
#include "common/Mensagens.h"
#include "common/PassoDesfazivel.h"
#include "common/Sessao.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/ConferenciaRemessa.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/EnderecoPagador.h"
#include "finance/regras/PastasCnab.h"
#include "finance/regras/PreencheBoleto.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"

namespace finance {

namespace {

const QString kRemessaNaoGerada = QStringLiteral("operação abortada. O arquivo de remessa não foi gerado.");

// The work rows with everything a slip needs in one statement: the receivable's note line and its payer (a
// provider's own data for a provider debtor, the client's name and document with its billing address, else its
// invoicing one: `EnderecoDoPagador`).
QString consultaRemessa(const QString& tabela) {
    return QStringLiteral(
               "select r.CodDoctoInt, r.CodDocto, r.Parcela, r.CodCli, r.CodNF, r.TipoCliente, r.DtaEmissao, "
               "r.DtaVencimento, r.VlrTotal, r.VlrContrib, r.VlrISS, r.VlrIR, r.VlrDesconto, r.VlrTxBanco, "
               "r.VlrJuros, r.Carteira, r.BoletoImpressao, r.NossoNumero, o.Instrucao4, "
               "case when r.TipoCliente = '0' then '1' else c.TipoDocto end as TipoDocto, "
               "case when r.TipoCliente = '0' then p.NroDocto else c.NroDocto end as NroDocto, "
               "case when r.TipoCliente = '0' then p.Nome else c.Nome end as Nome, "
               "p.Endereco, p.Bairro, p.Cidade, p.UF, p.Cep, "
               "case when r.TipoCliente = '0' then p.Email else a.Email end as Email, "
               "a.Endereco_C, a.Bairro_C, a.Cidade_C, a.UF_C, a.Cep_C, "
               "c.Endereco_F, c.Bairro_F, c.Cidade_F, c.UF_F, c.Cep_F "
               "from ") +
           tabela +
           QStringLiteral(" r left outer join CtaRecOb o on o.CodDoctoInt = r.CodDoctoInt "
                          "left outer join CLIENTES c on c.CodCli = r.CodCli "
                          "left outer join CliAdAdm a on a.CodCli = r.CodCli "
                          "left outer join PRESTADO p on p.CodPrestadora = r.CodCli "
                          "order by r.DtaVencimento, r.CodDoctoInt");
}

QString tituloRemessa(const db::DataSet& r) { return NomeDoTitulo(r["CodDocto"].AsString(), r["Parcela"].AsString()); }

// Each work row whose payer's address the bank would reject (237's "47 - Endereço do Sacado não informado" and "48 -
// CEP irregular", 341's 10 and 11): the file would go and come back refused, the título unregistered while marked
// sent. One line per such row, naming it.
QStringList semEnderecoRemessa(db::Query& linhas) {
    QStringList falta;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const bool prestadora = linhas["TipoCliente"].AsString() == QLatin1String("0");
        const QString motivo = FaltaNoEndereco(EnderecoDoPagador(linhas, linhas, prestadora));
        if (!motivo.isEmpty())
            falta << PagadorSemEndereco(tituloRemessa(linhas), prestadora, linhas["CodCli"].AsInteger(),
                                        linhas["Nome"].AsString(), motivo);
    }
    return falta;
}

void abreRemessa(db::Table& t, const QString& tabela, const QString& chave, const QVariant& valor) {
    t.SetTableName(tabela);
    t.Open();
    if (!t.Locate(chave, {valor}))
        t.Close();
}

// Whether the bank's detail carries the título's nosso número, so that one must be there: 341 writes it for
// every título; 237 only for the slips the clinic prints ("Pela empresa"), writing zeros for those the bank
// prints and numbers itself (its CNAB 400 layout, positions 71-94).
bool remessaLevaNossoNumero(const QString& banco, banking::TEmissaoBoleto emissao) {
    return banco != QLatin1String("237") || emissao == banking::ebClienteEmite;
}

// The rows of the unit, written on ConecDBVesk2; what the unit did is undone unless Conclui ran.
struct UnidadeRemessa {
    explicit UnidadeRemessa(db::Connection& c) : passo(c) {}
    ~UnidadeRemessa() {
        if (!concluida)
            passo.Desfaz();
    }
    common::PassoDesfazivel passo;
    bool concluida = false;
};

}  // namespace

QString NomeArquivoRemessa(const QString& banco, const QDateTime& agora, int remessaDia) {
    const QString b = banco.trimmed();
    if (b == QLatin1String("341"))
        return agora.toString(QStringLiteral("ddMMhhmm")) + QStringLiteral(".TXT");
    if (b == QLatin1String("237"))
        return QStringLiteral("CB") + agora.date().toString(QStringLiteral("ddMM")) +
               QStringLiteral("%1").arg(remessaDia, 2, 10, QLatin1Char('0')) + QStringLiteral(".REM");
    return {};
}

Remessa GeraRemessaCnab(common::Sessao& sessao, int codCtaInt, const QString& tabelaTrabalho) {
    const common::Mensagens& msg = sessao.Msg();
    db::Connection& conexao = sessao.DBConecDBVesk2;
    db::Table conta(&conexao);
    conta.Name = QStringLiteral("TbCtaBancoRemessa");
    abreRemessa(conta, QStringLiteral("CtaBanco"), QStringLiteral("CodCtaInt"), codCtaInt);
    if (!conta.Active())
        msg.MsgAbortaUsuario(QStringLiteral("é obrigatório o preenchimento da Conta Bancária."));
    const QString banco = conta["BancoCodigo"].AsString().trimmed();
    if (banco != QLatin1String("341") && banco != QLatin1String("237"))
        msg.MsgAbortaUsuario(QStringLiteral("favor verificar a configuração desse Banco com o suporte do sistema."));

    QString pasta;
    try {
        pasta = NomeBanco(sessao, banco, QStringLiteral("0"));
    } catch (const std::exception&) {
        throw ui::Abort();
    }

    const QDateTime agora = sessao.Relogio().now();
    const QDate hoje = sessao.Relogio().today();
    Remessa r;
    UnidadeRemessa unidade(conexao);
    try {
        unidade.passo.AntesDeGravar();
        // The file tells the bank what the clerk chose and reviewed: a receivable changed, sent, settled or
        // removed since then refuses the whole file, naming each one, before a counter is taken or the file written.
        const QStringList alterados = MarcaEConfereRemessa(conexao, tabelaTrabalho, codCtaInt, hoje);
        if (!alterados.isEmpty()) {
            // Let go of the titles before the clerk reads the box: the other workstations go on with them.
            unidade.passo.Desfaz();
            unidade.concluida = true;
            msg.MsgAbortaUsuario(QStringLiteral("operação abortada. ") + alterados.join(QLatin1Char('\n')) +
                                 QStringLiteral("\nO arquivo de remessa não foi gerado. Refaça a seleção desses "
                                                "Títulos."));
        }
        // Read with the títulos held, as the file will carry them; a payer the bank would reject refuses the whole
        // file before a counter or a nosso número is taken.
        db::Query linhas(&conexao);
        linhas.SQL << consultaRemessa(tabelaTrabalho);
        linhas.Open();
        const QStringList semEndereco = semEnderecoRemessa(linhas);
        if (!semEndereco.isEmpty()) {
            unidade.passo.Desfaz();
            unidade.concluida = true;
            msg.MsgAbortaUsuario(MensagemSemEndereco(semEndereco, QStringLiteral("O arquivo de remessa não foi gerado.")));
        }
        QString numero = QStringLiteral("1");
        int dia = 0;
        if (banco == QLatin1String("237")) {
            numero = ProximoNroBanco(sessao, conta, QStringLiteral("RemessaNumero"));
            dia = conta["RemessaDia"].AsInteger();
        }
        r.numero = numero.toInt();
        r.nome = NomeArquivoRemessa(banco, QDateTime(hoje, agora.time()), dia);
        r.caminho = pasta + QLatin1Char('/') + r.nome;
        // The names carry no year (237's comes back every year): only a file written on the working date is a
        // file of this run's day, which another remittance must never replace.
        const QFileInfo existente(r.caminho);
        if (existente.exists() && existente.lastModified().date() == hoje)
            msg.MsgAbortaUsuario(QStringLiteral("operação abortada. O arquivo %1 já existe.").arg(r.nome));

        db::Table bancoPar(&sessao.DBConecDBVesk);
        bancoPar.Name = QStringLiteral("TbBancoParRemessa");
        abreRemessa(bancoPar, QStringLiteral("Bancopar"), QStringLiteral("BancoCodigo"), conta["BancoCodigo"].Value());
        db::Table prestadora(&sessao.DBVesk2008);
        prestadora.Name = QStringLiteral("TbPrestadoraRemessa");
        abreRemessa(prestadora, QStringLiteral("PRESTADO"), QStringLiteral("CodPrestadora"), 1);

        banking::TcbCobranca& cobranca = sessao.Financeiro().cbCobranca1;
        banking::TcbTitulo& titulo = sessao.Financeiro().cbTitulo1;
        cobranca.NomeArquivo = r.caminho;
        cobranca.NumeroArquivo = r.numero;
        cobranca.DataArquivo = agora;
        // Both banks offered take CNAB 400; a CNAB 240 return read earlier in the run must not change that.
        cobranca.LayoutArquivo = banking::laCNAB400;
        cobranca.Titulos.Clear();

        db::Query numera(&conexao);
        numera.SQL << QStringLiteral("update CTAREC set NossoNumero = :N where CodDoctoInt = :COD");
        QStringList semNossoNumero;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            PreencheBoleto(titulo, {linhas, linhas, conta, bancoPar, linhas, linhas, prestadora},
                           linhas["TipoCliente"].AsString());
            // A title never printed has no nosso número: where the bank's layout writes one it takes the
            // account's now, as a slip would, so the bank never gets zeros; without one to give it is listed and
            // the file refused.
            if (titulo.NossoNumero.trimmed().isEmpty() && remessaLevaNossoNumero(banco, titulo.EmissaoBoleto)) {
                const QString nosso = TomaNossoNumero(conta);
                if (nosso.isEmpty()) {
                    semNossoNumero << tituloRemessa(linhas);
                    continue;
                }
                numera.ParamByName(QStringLiteral("N")) = nosso;
                numera.ParamByName(QStringLiteral("COD")) = linhas["CodDoctoInt"].AsInteger();
                numera.ExecSQL();
                titulo.NossoNumero = nosso;
            }
            cobranca.Titulos.Adicionar(titulo);
            ++r.titulos;
        }
        if (!semNossoNumero.isEmpty())
            msg.MsgAbortaUsuario(
                QStringLiteral("operação abortada. Falta informar o próximo Nosso Número na Conta Bancária para os "
                               "Títulos: %1. O arquivo de remessa não foi gerado.")
                    .arg(semNossoNumero.join(QStringLiteral(", "))));
        if (!cobranca.GerarRemessa())
            msg.MsgAbortaUsuario(kRemessaNaoGerada + QStringLiteral("\nO banco não gerou o arquivo."));
        try {
            unidade.passo.Conclui();
            unidade.concluida = true;
        } catch (...) {
            QFile::remove(r.caminho);
            throw;
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        unidade.passo.Desfaz();
        unidade.concluida = true;
        msg.MsgAbortaUsuario(kRemessaNaoGerada + QLatin1Char('\n') + QString::fromUtf8(e.what()));
    }
    return r;
}

}  // namespace finance
