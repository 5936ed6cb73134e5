// The outputs of the invoice register: issuing and printing, the receivable with its slip, the receipt and the
// cancellation, each one unit on the invoice's connection.
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/BoletoA4.h"
#include "finance/ImpressoesTitulo.h"
#include "finance/ItensDocumento.h"
#include "finance/UNF.h"
#include "finance/UnidadeTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/EnderecoPagador.h"
#include "finance/regras/Exclusao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

const QString kSemNossoNumeroNF = QStringLiteral("operação abortada. Falta informar o próximo Nosso Número na Conta Bancária.");

// The debtor's key of the invoice's receivable and movements: its number and debtor.
QVariantMap chaveDaNota(const db::DataSet& nf) {
    return {{QStringLiteral("NF"), nf[QStringLiteral("CodNF")].AsInteger()},
            {QStringLiteral("CLI"), nf[QStringLiteral("CodCli")].AsInteger()},
            {QStringLiteral("TIPO"), nf[QStringLiteral("TipoCliente")].AsString()}};
}

// The open receivable made from the invoice: its code and account (0, 0 when there is none).
std::pair<int, int> receberDaNota(common::Sessao& s, const db::DataSet& nf) {
    db::Query q(&s.DBConecDBVesk);
    common::AbreSQL(q,
                    QStringLiteral("select CodDoctoInt, CodCtaInt from CTAREC where CodNF = :NF and CodCli = :CLI "
                                   "and TipoCliente = :TIPO"),
                    chaveDaNota(nf));
    if (q.IsEmpty())
        return {0, 0};
    return {q[QStringLiteral("CodDoctoInt")].AsInteger(), q[QStringLiteral("CodCtaInt")].AsInteger()};
}

// The invoice's open receivable (code and account; 0, 0 when there is none) for its "Boleto", refused when the
// invoice's title was already settled, or when it is a billing title whose receivable was deleted.
std::pair<int, int> receberExistente(common::Sessao& s, const db::DataSet& nf) {
    // A settled receivable of the invoice already was paid: a second one would charge it again.
    if (common::ExisteSQL(s,
                          QStringLiteral("select CodDoctoInt from CTAMOV where CodNF = :NF and CodCliFor = :CLI "
                                         "and TipoCliente = :TIPO"),
                          QString(), chaveDaNota(nf)))
        s.Msg().MsgAbortaUsuario(u("operação abortada. O Título desta Nota Fiscal já foi baixado."));
    const std::pair<int, int> receber = receberDaNota(s, nf);
    // An invoice of a billing title whose receivable was deleted: what it billed went back to the contract and
    // the month to be billed again; a title written from the invoice now would bill all of it a second time.
    if (receber.first == 0 && nf[QStringLiteral("TipoOrigem")].AsString() == QLatin1String("0") &&
        nf[QStringLiteral("TipoCliente")].AsString() == QLatin1String("1"))
        s.Msg().MsgAbortaUsuario(
            u("operação abortada. O Título da cobrança desta Nota Fiscal foi excluído do Contas a Receber e o que ele "
              "cobrou volta na próxima cobrança do mês: cancele esta Nota Fiscal em vez de gerar outro Título."));
    return receber;
}

}  // namespace

void TFrmNF::emite() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    if (!emitida_) {
        if (!s.Msg().PerguntaUsuario(
                u("esta operação irá gerar e imprimir a nota fiscal. Após essa operação você não poderá mais fazer "
                  "nenhuma alteração, deseja realmente prosseguir?")))
            throw ui::Abort();
        TabelaEmEdicao();
        common::GeraNroSeq(s, t, QStringLiteral("CodNF"));
        Grava();
        emitida_ = true;
        t.Tag = 1;
        BtnOk->setEnabled(true);
        ComboBTipoImpressao->setEnabled(true);
    }
    ImprimeNotaFiscal(s, impressao_, t[QStringLiteral("CodNFInt")].AsInteger());
}

void TFrmNF::emiteBoleto(const Premissa& premissa) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    BlocoFinanceiro& fin = s.Financeiro();
    db::Table& conta = fin.TbCtaBancoAux;
    if (!conta.Active())
        conta.Open();
    ui::WaitCursor espera;
    if (contaDevedor_ < 1)
        s.Msg().MsgAbortaUsuario(u("operação abortada. Conta Bancária não informada no Cadastro do Cliente."));
    auto [codigo, contaReceber] = receberExistente(s, t);
    bool existente = codigo > 0;
    int rota = 0;
    if (!existente) {
        if (!conta.Locate(QStringLiteral("CodCtaInt"), {contaDevedor_}))
            s.Msg().MsgAbortaUsuario(u("Conta Bancária não encontrada. Favor verificar no Cadastro da Empresa."));
        if (!s.Msg().PerguntaUsuario(u("esta operação irá gerar um documento no Contas a Receber. Deseja realmente "
                                       "gerar o Boleto Bancário?")))
            throw ui::Abort();
        const bool prestadora = t[QStringLiteral("TipoCliente")].AsString() != QLatin1String("1");
        QString carteira, boletoImpressao = QStringLiteral("0");
        bool tomaNumero = false;
        if (conta[QStringLiteral("TipoBoleto")].AsString() == QLatin1String("1")) {
            // A provider's slip is printed by the bank, as the receivables register gives a provider's title.
            if (!prestadora) {
                db::Table& clientes = s.Compartilhada(QStringLiteral("TbClientes"));
                if (clientes.Locate(QStringLiteral("CodCli"), {t[QStringLiteral("CodCli")].AsInteger()}))
                    boletoImpressao = clientes[QStringLiteral("BoletoImpressao")].AsString();
            }
            carteira = conta[QStringLiteral("Carteira")].AsString().trimmed();
            if (boletoImpressao == QLatin1String("1")) {
                if (carteira.isEmpty() || !(conta[QStringLiteral("NossoNumero")].AsFloat() > 0))
                    s.Msg().MsgAbortaUsuario(
                        u("operação abortada. Falta informar o próximo Nosso Número/Carteira na Conta Bancária."));
                tomaNumero = true;
            } else {
                rota = 2;
            }
        }
        // The slip printed right after (continuous form, or A4 with its nosso número taken now) is refused, with no
        // receivable made for it, when its payer lacks the address a slip carries.
        if (tomaNumero || conta[QStringLiteral("TipoBoleto")].AsString() == QLatin1String("0"))
            PagadorBoleto(s, conta[QStringLiteral("BancoCodigo")].AsString(), t[QStringLiteral("CodCli")].AsInteger(),
                          t[QStringLiteral("TipoCliente")].AsString())
                .ConfereEndereco(NomeDoTitulo(t[QStringLiteral("CodNF")].AsString(), QString()));
        const int codCtaInt = conta[QStringLiteral("CodCtaInt")].AsInteger();
        t.Tag = 0;
        const auto trava = qScopeGuard([&t] { t.Tag = 1; });
        // The receivable, its items and the invoice's post are one unit on the invoice's connection.
        UnidadeTitulo unidade(s, t, premissa);
        unidade.Acompanha({&TbNFIt, &TbNFObs});
        // Looked for again with the invoice held: another workstation's "Boleto" made while the question was open
        // is the invoice's receivable, and its slip is printed again; a second one would charge the invoice twice.
        std::tie(codigo, contaReceber) = receberExistente(s, t);
        existente = codigo > 0;
        if (existente) {
            unidade.Desfaz();
        } else {
            codigo = common::NroSeqAtual(s, QStringLiteral("CodDoctoInt"), true);
            unidade.Executa([&] {
                QString nosso;
                if (tomaNumero) {
                    nosso = TomaNossoNumero(conta);
                    if (nosso.isEmpty())
                        s.Msg().MsgAbortaUsuario(
                            u("operação abortada. Falta informar o próximo Nosso Número/Carteira na Conta Bancária."));
                }
                const QDate hoje = s.Relogio().today();
                QVariantMap p{{QStringLiteral("CodDoctoInt"), codigo},
                              {QStringLiteral("CodDocto"), t[QStringLiteral("CodNF")].Value()},
                              {QStringLiteral("CodCtaInt"), codCtaInt},
                              {QStringLiteral("Carteira"), carteira.isEmpty() ? QVariant() : QVariant(carteira)},
                              {QStringLiteral("NossoNumero"), nosso.isEmpty() ? QVariant() : QVariant(nosso)},
                              {QStringLiteral("BoletoImpressao"), boletoImpressao},
                              {QStringLiteral("Status"), QStringLiteral("0")},
                              {QStringLiteral("CodUsuario"), s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger()},
                              {QStringLiteral("DtaCad"), hoje}};
                for (const char* f : {"CodCli", "CodNF", "CodRecibo", "DtaVencimento", "VlrTotal", "RetemContrib",
                                      "VlrContrib", "RetemISS", "VlrISS", "RetemIR", "VlrIR", "VlrDesconto", "VlrTxBanco",
                                      "DtaEmissao", "TipoCliente", "TipoOrigem"})
                    p.insert(QString::fromLatin1(f), t[QString::fromLatin1(f)].Value());
                common::ExecutaSQL(
                    s,
                    QStringLiteral(
                        "insert into CtaRec (CodDoctoInt,CodDocto,CodCli,CodNF,CodRecibo,CodCtaInt,DtaVencimento,VlrTotal,"
                        "RetemContrib,VlrContrib,RetemISS,VlrISS,RetemIR,VlrIR,VlrDesconto,VlrTxBanco,Carteira,"
                        "BoletoImpressao,NossoNumero,DtaEmissao,TipoCliente,TipoOrigem,Status,CodUsuario,DtaCad) values "
                        "(:CodDoctoInt,:CodDocto,:CodCli,:CodNF,:CodRecibo,:CodCtaInt,:DtaVencimento,:VlrTotal,"
                        ":RetemContrib,:VlrContrib,:RetemISS,:VlrISS,:RetemIR,:VlrIR,:VlrDesconto,:VlrTxBanco,:Carteira,"
                        ":BoletoImpressao,:NossoNumero,:DtaEmissao,:TipoCliente,:TipoOrigem,:Status,:CodUsuario,:DtaCad)"),
                    t, p);
                CopiaItensDocumento(s, TbNFIt, QStringLiteral("CtaRecMv"), QStringLiteral("CodDoctoInt"), codigo, t);
                t.Post();
            });
        }
    }
    // An open receivable of the invoice, made before or meanwhile: its slip, on its own account.
    if (existente) {
        rota = 1;
        if (!conta.Locate(QStringLiteral("CodCtaInt"), {contaReceber}))
            s.Msg().MsgAbortaUsuario(u("Conta Bancária não encontrada. Favor verificar no Contas a Receber."));
    }
    const QString tipo = conta[QStringLiteral("TipoBoleto")].AsString();
    const QString banco = conta[QStringLiteral("BancoCodigo")].AsString();
    if (tipo == QLatin1String("0")) {
        ImprimeBoletos(s, impressao_, banco, codigo);
        return;
    }
    if (tipo != QLatin1String("1"))
        return;
    if (rota == 2)
        s.Msg().MsgAbortaUsuario(u("Boleto gerado com sucesso. A impressão será feita pelo próprio Banco. Favor "
                                   "verificar no Contas a Receber."));
    db::Table receber(&s.DBConecDBVesk2), notas(&s.DBConecDBVesk2);
    receber.SetTableName(QStringLiteral("CTAREC"));
    receber.Open();
    receber.SetRange({codigo}, {codigo});
    notas.SetTableName(QStringLiteral("CtaRecOb"));
    notas.Open();
    notas.SetRange({codigo}, {codigo});
    if (rota == 1) {
        if (receber[QStringLiteral("BoletoImpressao")].AsString() == QLatin1String("0"))
            s.Msg().MsgAbortaUsuario(u("operação abortada. Boleto impresso pelo Banco."));
        if (receber[QStringLiteral("Carteira")].AsString().trimmed().isEmpty())
            s.Msg().MsgAbortaUsuario(
                u("operação abortada. Falta informar o Número da Carteira. Favor verificar no Contas a Receber."));
    }
    PagadorBoleto pagador(s, banco, t[QStringLiteral("CodCli")].AsInteger(), t[QStringLiteral("TipoCliente")].AsString());
    // A slip no bank would register is refused before it takes a number.
    pagador.ConfereEndereco(
        NomeDoTitulo(receber[QStringLiteral("CodDocto")].AsString(), receber[QStringLiteral("Parcela")].AsString()));
    if (receber[QStringLiteral("NossoNumero")].AsString().trimmed().isEmpty()) {
        const QString nosso = TomaNossoNumero(conta);
        if (nosso.isEmpty())
            s.Msg().MsgAbortaUsuario(kSemNossoNumeroNF);
        common::ExecutaSQL(s, QStringLiteral("update CtaRec set NossoNumero = :N where CodDoctoInt = :COD"), receber,
                           {{QStringLiteral("N"), nosso}, {QStringLiteral("COD"), codigo}});
        receber.Refresh();
    }
    pagador.Visualiza(receber, notas, conta, impressao_);
}

void TFrmNF::emiteRecibo(const Premissa& premissa) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    if (t[QStringLiteral("CodRecibo")].AsInteger() < 1) {
        if (!s.Msg().PerguntaUsuario(u("esta operação irá gerar o Recibo. Deseja realmente prosseguir?")))
            throw ui::Abort();
        t.Tag = 0;
        const auto trava = qScopeGuard([&t] { t.Tag = 1; });
        UnidadeTitulo unidade(s, t, premissa);
        unidade.Acompanha({&TbNFIt, &TbNFObs});
        // A receipt made on another workstation while the question was open is the invoice's: printed again.
        if (t[QStringLiteral("CodRecibo")].AsInteger() >= 1) {
            unidade.Desfaz();
        } else {
            unidade.Executa([&] {
                // The number drawn goes back with the unit (the counter keeps it taken).
                unidade.Atribui(t[QStringLiteral("CodRecibo")], t[QStringLiteral("CodRecibo")].Value());
                common::GeraNroSeq(s, t, QStringLiteral("CodRecibo"));
                QVariantMap p = chaveDaNota(t);
                p.insert(QStringLiteral("REC"), t[QStringLiteral("CodRecibo")].AsInteger());
                common::ExecutaSQL(s,
                                   QStringLiteral("update CtaRec set CodRecibo = :REC where CodNF = :NF and CodCli = "
                                                  ":CLI and TipoCliente = :TIPO"),
                                   t, p);
                t.Post();
            });
        }
    }
    ImprimeReciboNota(s, impressao_, t[QStringLiteral("CodNFInt")].AsInteger());
}

void TFrmNF::cancela(const Premissa& premissa) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    common::VerificaPermissao(s.Msg(), s.TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              s.TbUsuarioConect[QStringLiteral("CNF")], common::Completo, true, true);
    if (!s.Msg().PerguntaUsuario(u("deseja realmente cancelar esta Nota Fiscal?")))
        throw ui::Abort();
    ui::WaitCursor espera;
    t.Tag = 0;
    const auto trava = qScopeGuard([&t] { t.Tag = 1; });
    // Held, the invoice must still be as shown: one another workstation cancelled is not cancelled again.
    UnidadeTitulo unidade(s, t, premissa);
    unidade.Acompanha({&TbNFIt, &TbNFObs});
    unidade.Executa([&] {
        // The open receivable goes as the receivables register deletes it: with its items and note, and, for one
        // the billing accepted, giving back its period, cycles, PPRA instalments and charges, so that its month
        // bills the same when run again. A settled one is not touched.
        const int codigo = receberDaNota(s, t).first;
        if (codigo > 0) {
            const QVariantMap chave{{QStringLiteral("CodDoctoInt"), codigo}};
            // Refused as that delete is, and checked here, inside the unit: a charge another workstation added
            // before it began is seen, and the cancellation goes whole or not at all.
            const common::RegrasExclusao receber = exclusao::ContaReceber();
            for (const common::VerificacaoExclusao& v : receber.verificacoes) {
                db::Query achado(common::ConexaoDe(t));
                common::AbreSQL(achado, QString::fromUtf8(v.sql), chave);
                if (!achado.IsEmpty())
                    s.Msg().MsgAbortaUsuario(QString::fromUtf8(v.mensagem).arg(achado.Fields().first()->AsString()));
            }
            for (const QString& sql : receber.dependentes)
                common::ExecutaSQL(s, sql, t, chave);
            common::ExecutaSQL(s, QStringLiteral("delete from CtaRec where CodDoctoInt = :CodDoctoInt"), t, chave);
        }
        unidade.Atribui(t[QStringLiteral("Status")], QStringLiteral("1"));
        t.Post();
    });
    ComboBTipoImpressao->setEnabled(false);
    BtnImpressao->setEnabled(false);
}

}  // namespace finance
