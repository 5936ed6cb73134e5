// The three outputs of the receivables register: the invoice, the slip and the receipt of the shown title.
#include <QLineEdit>

#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/NroSeq.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "finance/BoletoA4.h"
#include "finance/ImpressoesTitulo.h"
#include "finance/ItensDocumento.h"
#include "finance/UCtaRec.h"
#include "finance/UnidadeTitulo.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "finance/regras/ContadoresBanco.h"
#include "finance/regras/EnderecoPagador.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/WaitCursor.h"

namespace finance {

namespace {

using common::u;

// A lock of 1 lifted to 2 for one of the form's own steps, put back to 1 when the step ends, also on failure.
class LiberaTitulo {
public:
    explicit LiberaTitulo(db::Table& titulo) : titulo_(titulo), travado_(titulo.Tag == 1) {
        if (travado_)
            titulo_.Tag = 2;
    }
    ~LiberaTitulo() {
        if (travado_ || titulo_.Tag == 2)
            titulo_.Tag = 1;
    }
    LiberaTitulo(const LiberaTitulo&) = delete;
    LiberaTitulo& operator=(const LiberaTitulo&) = delete;

private:
    db::Table& titulo_;
    bool travado_;
};

QVariant campoSaida(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].Value(); }

// The stored invoice of the title's number and debtor (0 when there is none): a provider and a client may share
// a code, so the debtor's kind is part of the key.
int notaDoTitulo(common::Sessao& s, const db::DataSet& titulo) {
    db::Query q(&s.DBConecDBVesk2);
    common::AbreSQL(q,
                    QStringLiteral("select CodNFInt from NF where CodNF = :NF and CodCli = :CLI and TipoCliente = :TIPO"),
                    {{QStringLiteral("NF"), titulo[QStringLiteral("CodNF")].AsInteger()},
                     {QStringLiteral("CLI"), titulo[QStringLiteral("CodCli")].AsInteger()},
                     {QStringLiteral("TIPO"), titulo[QStringLiteral("TipoCliente")].AsString()}});
    return q.IsEmpty() ? 0 : q[QStringLiteral("CodNFInt")].AsInteger();
}

// Detail rows at rest read again: what an output copies is what is stored now, not what the form last showed.
void releSaida(std::initializer_list<db::DataSet*> detalhes) {
    for (db::DataSet* ds : detalhes)
        if (ds->Active() && ds->State() == db::dsBrowse)
            ds->Refresh();
}

}  // namespace

Premissa TFrmCtaRec::premissaSaida(const QStringList& campos) {
    db::Table& t = tabela();
    Premissa premissa = PremissaTitulo(t, campos, [this] { SetModalResult(mrCancel); });
    // At rest the title is read again: the output takes its branch for the title as it is now.
    if (t.State() == db::dsBrowse)
        premissa.ReleEConfere(sessao(), t);
    return premissa;
}

void TFrmCtaRec::emiteNotaFiscal() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    const Premissa premissa = premissaSaida({});
    int codNFInt = 0;
    if (t[QStringLiteral("CodNF")].AsInteger() < 1) {
        if (!s.Msg().PerguntaUsuario(u("esta operação irá gerar a nota fiscal. Deseja realmente prosseguir?")))
            throw ui::Abort();
        // The title goes into edit first: a locked title ends here, before a number is drawn.
        UnidadeTitulo unidade(s, t, premissa);
        unidade.Acompanha({&TbCtaRecMv, &TbCtaRecOb});
        // Invoiced on another workstation while the question was open (its issue held the title until it
        // committed): that invoice is the title's and is printed; a second one would tax the service twice.
        if (t[QStringLiteral("CodNF")].AsInteger() > 0)
            unidade.Desfaz();
        else
            codNFInt = geraNotaFiscal(unidade);
    }
    // An invoice number that finds no invoice of this debtor prints nothing and says nothing.
    if (codNFInt == 0)
        codNFInt = notaDoTitulo(s, t);
    if (codNFInt > 0)
        ImprimeNotaFiscal(s, impressao_, codNFInt);
}

int TFrmCtaRec::geraNotaFiscal(UnidadeTitulo& unidade) {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    // The items and note the invoice copies, as stored now.
    releSaida({&TbCtaRecMv, &TbCtaRecOb});
    const int numero = common::NroSeqAtual(s, QStringLiteral("CodNF"), true);
    const int codNFInt = common::NroSeqAtual(s, QStringLiteral("CodNFInt"), true);
    const QDate hoje = s.Relogio().today();
    // The invoice, its items and note and the title's number are one unit on the title's connection.
    unidade.Executa([&] {
        QVariantMap p{{QStringLiteral("CodNF"), numero},
                      {QStringLiteral("CodNFInt"), codNFInt},
                      {QStringLiteral("DtaEmissao"), hoje},
                      {QStringLiteral("DtaCad"), hoje},
                      {QStringLiteral("Status"), QStringLiteral("0")},
                      {QStringLiteral("CodUsuario"), s.TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger()}};
        for (const char* f : {"CodCli", "CodRecibo", "VlrTotal", "RetemContrib", "VlrContrib", "RetemISS", "VlrISS",
                              "RetemIR", "VlrIR", "VlrDesconto", "VlrTxBanco", "DtaVencimento", "TipoCliente",
                              "TipoOrigem"})
            p.insert(QString::fromLatin1(f), campoSaida(t, f));
        common::ExecutaSQL(
            s,
            QStringLiteral(
                "insert into NF (CodNF,CodNFInt,CodCli,CodRecibo,VlrTotal,RetemContrib,VlrContrib,RetemISS,VlrISS,"
                "RetemIR,VlrIR,VlrDesconto,VlrTxBanco,DtaVencimento,DtaEmissao,TipoCliente,TipoOrigem,Status,"
                "CodUsuario,DtaCad) values (:CodNF,:CodNFInt,:CodCli,:CodRecibo,:VlrTotal,:RetemContrib,"
                ":VlrContrib,:RetemISS,:VlrISS,:RetemIR,:VlrIR,:VlrDesconto,:VlrTxBanco,:DtaVencimento,:DtaEmissao,"
                ":TipoCliente,:TipoOrigem,:Status,:CodUsuario,:DtaCad)"),
            t, p);
        CopiaItensDocumento(s, TbCtaRecMv, QStringLiteral("NFIt"), QStringLiteral("CodNFInt"), codNFInt, t);
        if (!TbCtaRecOb.IsEmpty())
            common::ExecutaSQL(s, QStringLiteral("insert into NFObs (CodNFInt,Obs) values (:CodNFInt,:Obs)"), t,
                               {{QStringLiteral("CodNFInt"), codNFInt},
                                {QStringLiteral("Obs"), TbCtaRecOb[QStringLiteral("Obs")].AsString()}});
        unidade.Atribui(t[QStringLiteral("CodNF")], numero);
        t.Post();
    });
    // Until the form closes the title cannot be changed.
    t.Tag = 1;
    return codNFInt;
}

void TFrmCtaRec::emiteBoleto() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    BlocoFinanceiro& fin = s.Financeiro();
    db::Table& conta = fin.TbCtaBancoAux;
    ui::WaitCursor espera;
    // The slip is the account's: a title moved to another account or carteira meanwhile is looked at again first.
    const Premissa premissa =
        premissaSaida({QStringLiteral("CodCtaInt"), QStringLiteral("Carteira"), QStringLiteral("BoletoImpressao")});
    if (t[QStringLiteral("CodCtaInt")].IsNull() ||
        !conta.Locate(QStringLiteral("CodCtaInt"), {t[QStringLiteral("CodCtaInt")].AsInteger()}))
        s.Msg().MsgAbortaUsuario(u("Conta Bancária não encontrada. Favor digitar novamente!"));
    const QString tipo = conta[QStringLiteral("TipoBoleto")].AsString();
    const QString banco = conta[QStringLiteral("BancoCodigo")].AsString();
    const int codigo = t[QStringLiteral("CodDoctoInt")].AsInteger();
    if (tipo == QLatin1String("0")) {
        ImprimeBoletos(s, impressao_, banco, codigo);
        return;
    }
    if (tipo != QLatin1String("1"))
        return;
    common::ValidaCampoObrig(s, DBEdCarteira, u("do Número da Carteira."));
    if (t[QStringLiteral("BoletoImpressao")].AsString() == QLatin1String("0"))
        s.Msg().MsgAbortaUsuario(u("operação abortada. Boleto impresso pelo Banco."));

    PagadorBoleto pagador(s, banco, t[QStringLiteral("CodCli")].AsInteger(), t[QStringLiteral("TipoCliente")].AsString());
    // A slip no bank would register (no street, no valid CEP) is refused before it takes a number.
    pagador.ConfereEndereco(NomeDoTitulo(t[QStringLiteral("CodDocto")].AsString(), t[QStringLiteral("Parcela")].AsString()));
    if (t[QStringLiteral("NossoNumero")].AsString().trimmed().isEmpty()) {
        // The title goes into edit first (a locked title ends here); the number is the one the account held
        // when taken under its lock, never handed to a second slip.
        UnidadeTitulo unidade(s, t, premissa);
        // A slip printed on another workstation meanwhile keeps its number: that slip is printed again.
        if (!t[QStringLiteral("NossoNumero")].AsString().trimmed().isEmpty()) {
            unidade.Desfaz();
        } else {
            unidade.Executa([&] {
                const QString numero = TomaNossoNumero(conta);
                if (numero.isEmpty())
                    s.Msg().MsgAbortaUsuario(
                        u("operação abortada. Falta informar o próximo Nosso Número na Conta Bancária."));
                unidade.Atribui(t[QStringLiteral("NossoNumero")], numero);
                t.Post();
            });
        }
    }
    pagador.Visualiza(t, TbCtaRecOb, conta, impressao_);
}

void TFrmCtaRec::emiteRecibo() {
    common::Sessao& s = sessao();
    db::Table& t = tabela();
    ui::WaitCursor espera;
    LiberaTitulo liberacao(t);
    const Premissa premissa = premissaSaida({});
    if (t[QStringLiteral("CodRecibo")].AsInteger() < 1) {
        if (!s.Msg().PerguntaUsuario(u("esta operação irá gerar o Recibo. Deseja realmente prosseguir?")))
            throw ui::Abort();
        UnidadeTitulo unidade(s, t, premissa);
        // A receipt made on another workstation while the question was open is the title's: printed again.
        if (t[QStringLiteral("CodRecibo")].AsInteger() >= 1) {
            unidade.Desfaz();
        } else {
            unidade.Executa([&] {
                // The number drawn goes back with the unit (the counter keeps it taken).
                unidade.Atribui(t[QStringLiteral("CodRecibo")], t[QStringLiteral("CodRecibo")].Value());
                common::GeraNroSeq(s, t, QStringLiteral("CodRecibo"));
                // Only this debtor's invoice of that number takes the receipt.
                if (t[QStringLiteral("CodNF")].AsInteger() > 0)
                    common::ExecutaSQL(s,
                                       QStringLiteral("update NF set CodRecibo = :REC where CodNF = :NF and CodCli = :CLI "
                                                      "and TipoCliente = :TIPO"),
                                       t,
                                       {{QStringLiteral("REC"), t[QStringLiteral("CodRecibo")].AsInteger()},
                                        {QStringLiteral("NF"), t[QStringLiteral("CodNF")].AsInteger()},
                                        {QStringLiteral("CLI"), t[QStringLiteral("CodCli")].AsInteger()},
                                        {QStringLiteral("TIPO"), t[QStringLiteral("TipoCliente")].AsString()}});
                t.Post();
            });
        }
    }
    ImprimeReciboTitulo(s, impressao_, t[QStringLiteral("CodDoctoInt")].AsInteger());
}

}  // namespace finance
