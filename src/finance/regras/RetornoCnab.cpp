/*
 * Settles one bank account's receivables from a CNAB return already read into a TcbCobranca.
 * ProcessaRetornoCnab first checks every título's seu número and the file's bank and account
 * against CtaBanco, aborting before anything is written. It then creates an "rt_" work table and
 * loads the bank's occurrence codes from AROCORRE. For each título it finds the receivable,
 * updates CTAREC, moves a paid one to CTAMOV and inserts one work row, each título under its own
 * connection mark. MensagemRetorno and ItensFiltroRetorno turn the resulting statuses into the
 * clerk's text.
 */
#include "finance/regras/RetornoCnab.h"
#include "platform/db/Errors.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "banking/Cobranca.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "finance/regras/Transferencias.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"

namespace finance {

namespace {

using common::u;

// Shown for any mismatch between file and account: the bank code, the agency, account or digit,
// or, for an empty file, the header's cedente code.
const QString kContaNaoConfere =
    QStringLiteral("operação abortada. A Conta Bancária selecionada não confere com a Conta do Arquivo de Retorno.");

// The file's value against the account's, by their last characters: a field the file does not carry is not
// compared, a longer one (leading digits of the bank's own form) is compared by its last characters and a
// shorter one stands for the account's with leading zeros.
bool confereCampoRetorno(QString arquivo, const QString& conta) {
    // Account "0345" and file "345": the file is padded to "0345" and matches. File "0012345"
    // against "12345" compares "12345". An empty account value matches anything, since right(0) is
    // empty.
    arquivo = arquivo.trimmed();
    const QString c = conta.trimmed();
    if (arquivo.isEmpty())
        return true;
    if (arquivo.size() < c.size())
        arquivo = arquivo.rightJustified(c.size(), QLatin1Char('0'));
    return arquivo.right(c.size()) == c;
}

// A seu número as the receivable's key: blank (none), a whole number, or not a number (nullopt).
std::optional<qint64> seuNumeroRetorno(const QString& texto, bool& vazio) {
    // Blank gives 0 with vazio set. Text that is not a number, is negative or exceeds the qint32
    // maximum (e.g. "2147483648") gives nullopt, because the value is later cast to int as a
    // CodDoctoInt.
    const QString t = texto.trimmed();
    vazio = t.isEmpty();
    if (vazio)
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return n;
}

// Maps an AROCORRE TipoOcorrencia to a work-row status; any type not listed falls into
// RetornoOutrasOcorrencias.
int statusDoTipo(int tipo) {
    switch (tipo) {
    case 0: return RetornoEntradaConfirmada;
    case 1: return RetornoEntradaRejeitada;
    case 2: return RetornoAlterado;
    case 5: return RetornoLiquidado;
    case 6: return RetornoBaixaSolicitada;
    case 7: return RetornoBaixaOutroMotivo;
    default: return RetornoOutrasOcorrencias;  // 10, and the types the processing gives no meaning of their own
    }
}

// Binds each map entry to the parameter of the same name, then runs q. Reused queries such as
// linha and movimentoHoje are rebound in full on every call.
void executaRetorno(db::Query& q, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.ParamByName(it.key()) = it.value();
    q.ExecSQL();
}

// The CTAREC row found for a título. achado stays false when no row matched, or when the file
// carries no account data and the row belongs to another account.
struct Receber {
    bool achado = false;
    int codDoctoInt = 0;
    QVariant codCli;
    QString tipoCliente;
    QString boletoImpressao;
    QString nossoNumero;
    int codCtaInt = 0;
    int codUsuario = 0;
};

}  // namespace

// MensagemRetorno indexes this list by status value, so its order is tied to the Retorno* status
// constants; QStringList::value gives an empty text for a status outside it.
QStringList ItensFiltroRetorno() {
    return {u("Todos os titulos"),
            u("Entradas confirmadas"),
            u("Entradas rejeitadas - ERRO"),
            u("Titulos alterados"),
            u("Títulos liquidados"),
            u("Baixa solicitada"),
            u("Baixa por outro motivo"),
            u("Outras ocorências"),
            u("Títulos não encontratos no receber - ERRO"),
            u("Ocorência não encontrada - ERRO"),
            u("Liquidação sem valor pago - ERRO")};
}

// These four statuses set r.erros and put the título into r.recusados; every other status counts
// as processed without error.
bool StatusDeErro(int status) {
    return status == RetornoEntradaRejeitada || status == RetornoNaoEncontrado ||
           status == RetornoOcorrenciaNaoEncontrada || status == RetornoLiquidacaoSemValor;
}

// Success only when nothing was refused and at least one título settled. An empty file gets its
// own text. Otherwise the count settled out of the total is given, and refused títulos are listed
// in file order up to 20. With 25 refused, 20 lines and "... e mais 5" follow.
QString MensagemRetorno(const QString& arquivo, const ResultadoRetorno& r) {
    const QString processado = u("O arquivo retorno ") + arquivo + u(" foi processado");
    if (r.recusados.empty() && r.liquidados > 0)
        return processado + u(" com sucesso");
    // Settling nothing, or refusing a título, is no success: the clerk must know what is still open and why.
    if (r.titulos == 0)
        return processado + u(".\nO arquivo não traz nenhum título: nenhum título foi liquidado.");
    QString m = processado + u(".\nTítulos liquidados: %1 de %2.").arg(r.liquidados).arg(r.titulos);
    if (r.recusados.empty())
        return m;
    const QStringList status = ItensFiltroRetorno();
    m += u("\nOcorreram alguns erros: %1 título(s) recusado(s).").arg(r.recusados.size());
    constexpr std::size_t listados = 20;
    for (std::size_t i = 0; i < std::min(listados, r.recusados.size()); ++i) {
        const RecusadoRetorno& t = r.recusados[i];
        m += u("\nTítulo %1 (Seu Número \"%2\", Nosso Número \"%3\"): %4")
                 .arg(QString::number(t.ordem), t.seuNumero, t.nossoNumero, status.value(t.status));
        if (!t.motivo.isEmpty())
            m += u(" - ") + t.motivo;
    }
    if (r.recusados.size() > listados)
        m += u("\n... e mais %1 título(s) recusado(s).").arg(r.recusados.size() - listados);
    return m;
}

// "000123" gives "123". An all-zero text such as "0000" comes back unchanged, since the loop finds
// no other character, and so does an empty one.
QString RetiraZerosEsquerda(const QString& texto) {
    if (!texto.startsWith(QLatin1Char('0')))
        return texto;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] != QLatin1Char('0'))
            return texto.mid(i);
    return texto;
}

ResultadoRetorno ProcessaRetornoCnab(common::Sessao& sessao, int codCtaInt, const banking::TcbCobranca& cobranca,
                                     db::Table& trabalho, QString& nomeTrabalho) {
    const common::Mensagens& msg = sessao.Msg();
    db::Connection& conexao = sessao.DBConecDBVesk2;
    ResultadoRetorno r;

    db::Query conta(&conexao);
    conta.SQL << QStringLiteral(
        "select BancoCodigo, AgenciaCodigo, ContaNumero, ContaDigito, CedenteCodigo, CedenteDigito from CtaBanco "
        "where CodCtaInt = :COD");
    conta.ParamByName(QStringLiteral("COD")) = codCtaInt;
    conta.Open();
    if (conta.IsEmpty())
        msg.MsgAbortaUsuario(QStringLiteral("é obrigatório o preenchimento da Conta Bancária."));
    const QString banco = conta["BancoCodigo"].AsString().trimmed();

    const int total = cobranca.Titulos.Count();

    // Every key is checked before anything is written: a bad one would stop the run half-way.
    for (int i = 0; i < total; ++i) {
        const banking::TcbTitulo& t = cobranca.Titulos.GetItem(i);
        bool vazio = false;
        // Títulos are numbered from 1 in the message, in the file's order.
        if (!seuNumeroRetorno(t.SeuNumero, vazio))
            msg.MsgAbortaUsuario(QStringLiteral("operação abortada. O Seu Número \"%1\" do título %2 (Nosso Número "
                                                "%3) do Arquivo de Retorno não é um número. Nenhum título foi "
                                                "processado.")
                                     .arg(t.SeuNumero.trimmed(), QString::number(i + 1), t.NossoNumero.trimmed()));
    }
    // The bank code must match exactly after trimming, unlike the account fields below.
    if (cobranca.CodigoBanco.trimmed() != banco)
        msg.MsgAbortaUsuario(kContaNaoConfere);
    // A file with no título names its account in its header alone; read from another account, it must not be
    // taken as this one's return with nothing to settle.
    const banking::TcbContaBancaria& doArquivo =
        total > 0 ? cobranca.Titulos.GetItem(0).Cedente.ContaBancaria : cobranca.CedenteRetorno.ContaBancaria;
    // The account fields come from the first título only; later títulos' cedente data are not
    // compared.
    if (!confereCampoRetorno(doArquivo.CodigoAgencia, conta["AgenciaCodigo"].AsString()) ||
        !confereCampoRetorno(doArquivo.NumeroConta, conta["ContaNumero"].AsString()) ||
        !confereCampoRetorno(doArquivo.DigitoConta, conta["ContaDigito"].AsString()))
        msg.MsgAbortaUsuario(kContaNaoConfere);
    // An empty file is also checked by the header's cedente code plus digit. It returns before the
    // work table is made, so r.tabelaCriada stays false and nomeTrabalho is left as it was.
    if (total == 0) {
        const banking::TcbCedente& cabecalho = cobranca.CedenteRetorno;
        const QString codigoDaConta =
            conta["CedenteCodigo"].AsString().trimmed() + conta["CedenteDigito"].AsString().trimmed();
        if (!confereCampoRetorno(cabecalho.CodigoCedente.trimmed() + cabecalho.DigitoCodigoCedente.trimmed(),
                                 codigoDaConta))
            msg.MsgAbortaUsuario(kContaNaoConfere);
        return r;
    }
    // A file without the account's data cannot tell which account it is about: only the chosen account's
    // receivables are settled from it.
    const bool semConta = doArquivo.CodigoAgencia.trimmed().isEmpty() && doArquivo.NumeroConta.trimmed().isEmpty() &&
                          doArquivo.DigitoConta.trimmed().isEmpty();

    // The work table is created only once every check has passed; tabelaCriada tells the caller
    // that nomeTrabalho now names it.
    nomeTrabalho = common::CriaTabelaTemporaria(sessao, trabalho, QStringLiteral("rt_"));
    r.tabelaCriada = true;

    // Codes are keyed trimmed; a CodOcorrencia listed twice keeps the last row read, since
    // QHash::insert replaces.
    QHash<QString, int> ocorrencias;
    {
        db::Query q(&conexao);
        q.SQL << QStringLiteral("select CodOcorrencia, TipoOcorrencia from AROCORRE where CodBanco = :BANCO");
        q.ParamByName(QStringLiteral("BANCO")) = banco;
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            ocorrencias.insert(q["CodOcorrencia"].AsString().trimmed(), q["TipoOcorrencia"].AsInteger());
    }

    const QString colunasReceber =
        QStringLiteral("select CodDoctoInt, CodCli, TipoCliente, BoletoImpressao, NossoNumero, CodCtaInt, CodUsuario "
                       "from CTAREC where ");
    // Prepared once and rebound for each título, the lookups are closed and reopened around each
    // use.
    db::Query porChave(&conexao);
    porChave.SQL << colunasReceber + QStringLiteral("CodDoctoInt = :COD");
    db::Query porNosso(&conexao);
    porNosso.SQL << colunasReceber + QStringLiteral("CodCtaInt = :CTA and NossoNumero = :NN");
    db::Query movimento(&conexao);
    movimento.SQL << QStringLiteral("select TipoCliente, CodCliFor from CTAMOV where CodDoctoInt = :COD");
    db::Query linha(&sessao.DBVesk2008);
    linha.SQL << QStringLiteral("insert into ") + nomeTrabalho +
                     QStringLiteral(" (CodInt, CodDoctoInt, CodDocto, NossoNumero, CodCli, DtaVencimento, DtaEfetiva, "
                                    "VlrDocto, VlrRecebido, CodOcorrencia, Carteira, TipoCliente, MotivoRejeicao, Status) "
                                    "values (:CODINT, :COD, :DOCTO, :NN, :CLI, :VENC, :EFET, :VLR, :RECEB, :OC, :CART, "
                                    ":TIPO, :MOTIVO, :STATUS)");
    db::Query movimentoHoje(&conexao);
    movimentoHoje.SQL << QStringLiteral("update CTAMOV set DtaCad = :HOJE where CodDoctoInt = :COD");
    const QDate hoje = sessao.Relogio().today();

    // Only a transaction this call starts is committed by termina. When the caller already has one
    // open, committing is left to the caller.
    const bool propria = !conexao.InTransaction();
    if (propria)
        conexao.StartTransaction();
    // A refused commit undoes the whole run: no título of the file is processed, whatever the work rows say, and
    // the user hears it once.
    const auto termina = [&] {
        // termina does nothing when the transaction is not its own or is already over. A refused
        // commit is rethrown as ErroDescarte, keeping the engine error's kind and detail.
        if (!propria || !conexao.InTransaction())
            return;
        try {
            sessao.ConfirmaTransacao(conexao);
        } catch (const db::EngineError& e) {
            throw common::ErroDescarte(common::AlteracoesDescartadas(e).message() + QStringLiteral("\n") +
                                           QStringLiteral("Nenhum título do arquivo de retorno foi processado."),
                                       e.kind(), e.detail());
        }
    };
    for (int i = 0; i < total; ++i) {
        const banking::TcbTitulo& t = cobranca.Titulos.GetItem(i);
        // The mark bounds this título's writes on conexao, so a failure undoes this título alone.
        const db::Connection::Mark marca = conexao.SetMark();
        try {
            bool semSeuNumero = false;
            // Dereferencing is sound here: the first loop aborted on any seu número that gives
            // nullopt.
            const qint64 seuNumero = *seuNumeroRetorno(t.SeuNumero, semSeuNumero);
            QString nossoNumero = RetiraZerosEsquerda(t.NossoNumero);
            Receber rec;
            db::Query* busca = nullptr;
            // A seu número is looked up as CodDoctoInt only, with no fallback when it is missing.
            // The nosso número, zeros stripped and within the chosen account, is tried only when
            // the seu número is blank. With both blank there is no lookup, and the status stays
            // RetornoNaoEncontrado.
            if (!semSeuNumero) {
                busca = &porChave;
                busca->ParamByName(QStringLiteral("COD")) = int(seuNumero);
            } else if (!nossoNumero.isEmpty()) {
                busca = &porNosso;
                busca->ParamByName(QStringLiteral("CTA")) = codCtaInt;
                busca->ParamByName(QStringLiteral("NN")) = nossoNumero;
            }
            if (busca) {
                busca->Close();
                busca->Open();
                if (!busca->IsEmpty()) {
                    rec.achado = true;
                    rec.codDoctoInt = (*busca)["CodDoctoInt"].AsInteger();
                    rec.codCli = (*busca)["CodCli"].Value();
                    rec.tipoCliente = (*busca)["TipoCliente"].AsString();
                    rec.boletoImpressao = (*busca)["BoletoImpressao"].AsString();
                    rec.nossoNumero = (*busca)["NossoNumero"].AsString();
                    rec.codCtaInt = (*busca)["CodCtaInt"].AsInteger();
                    rec.codUsuario = (*busca)["CodUsuario"].AsInteger();
                }
                busca->Close();
            }
            // Without account data in the file, a receivable of another account counts as not
            // found, so it is neither updated nor settled.
            if (rec.achado && semConta && rec.codCtaInt != codCtaInt)
                rec.achado = false;

            int status = RetornoNaoEncontrado;
            QVariant codCli;
            QString tipoCliente;
            const QString ocorrencia = t.OcorrenciaOriginal.trimmed();
            if (!rec.achado) {
                // Not found: CTAMOV is read only to fill the work row's client and client type.
                // The status stays RetornoNaoEncontrado.
                if (!semSeuNumero) {
                    movimento.ParamByName(QStringLiteral("COD")) = int(seuNumero);
                    movimento.Close();
                    movimento.Open();
                    if (!movimento.IsEmpty()) {
                        tipoCliente = movimento["TipoCliente"].AsString();
                        codCli = movimento["CodCliFor"].Value();
                    }
                    movimento.Close();
                }
            } else {
                // For a slip with BoletoImpressao "1", the stored nosso número replaces the
                // file's, both in the update and in the work row.
                if (rec.boletoImpressao == QLatin1String("1"))
                    nossoNumero = rec.nossoNumero;
                tipoCliente = rec.tipoCliente;
                codCli = rec.codCli;
                const auto tipo = ocorrencias.constFind(ocorrencia);
                // A blank occurrence, or one missing from AROCORRE, leaves the receivable
                // untouched and marks the row as an error.
                if (ocorrencia.isEmpty() || tipo == ocorrencias.cend()) {
                    status = RetornoOcorrenciaNaoEncontrada;
                } else {
                    status = statusDoTipo(*tipo);
                    // A settlement that names no amount paid is no payment: the receivable stays open with the
                    // bank's occurrence, and the row shows the error.
                    if (status == RetornoLiquidado && t.ValorPago <= db::Currency())
                        status = RetornoLiquidacaoSemValor;
                    // Every recognised occurrence updates CodOcorrencia, rejections and
                    // settlements without value included. NossoNumero is set only when non-empty,
                    // so a blank never clears the stored one.
                    QString sql = QStringLiteral("update CTAREC set CodOcorrencia = :OC");
                    QVariantMap params{{QStringLiteral("OC"), ocorrencia},
                                       {QStringLiteral("COD"), rec.codDoctoInt}};
                    if (!nossoNumero.isEmpty()) {
                        sql += QStringLiteral(", NossoNumero = :NN");
                        params.insert(QStringLiteral("NN"), nossoNumero);
                    }
                    // The raw types 6 and 7, the two "baixa" kinds, also set the receivable's
                    // Status to '0'.
                    if (*tipo == 6 || *tipo == 7)
                        sql += QStringLiteral(", Status = '0'");
                    db::Query edita(&conexao);
                    edita.SQL << sql + QStringLiteral(" where CodDoctoInt = :COD");
                    executaRetorno(edita, params);
                    // Only a settlement with a positive value paid moves the título to CTAMOV,
                    // with the file's credit date and value. It then stamps the movement's DtaCad
                    // with today.
                    if (status == RetornoLiquidado) {
                        TransfereTitulo(conexao, Transferencia::ReceberParaMovimento, rec.codDoctoInt, rec.codUsuario,
                                        {t.DataCredito, t.ValorPago});
                        executaRetorno(movimentoHoje, {{QStringLiteral("HOJE"), hoje},
                                                       {QStringLiteral("COD"), rec.codDoctoInt}});
                    }
                }
            }
            // Error rows record the título's ordinal, its trimmed seu and nosso números, and, only
            // for a rejected entry, the bank's rejection reason.
            if (StatusDeErro(status)) {
                r.erros = true;
                const QString motivo =
                    status == RetornoEntradaRejeitada ? t.MotivoRejeicaoComando.trimmed() : QString();
                r.recusados.push_back({i + 1, t.SeuNumero.trimmed(), t.NossoNumero.trimmed(), status, motivo});
            }
            if (status == RetornoLiquidado)
                ++r.liquidados;
            // Fields are cut to 10, 15, 2, 3 and 100 characters, and blanks are written as null.
            // DtaEfetiva is filled only when something was paid on a valid credit date. COD
            // carries the seu número even when no receivable matched.
            executaRetorno(
                linha,
                {{QStringLiteral("CODINT"), i + 1},
                 {QStringLiteral("COD"), semSeuNumero ? QVariant() : QVariant(int(seuNumero))},
                 {QStringLiteral("DOCTO"), t.NumeroDocumento.trimmed().left(10)},
                 {QStringLiteral("NN"), nossoNumero.isEmpty() ? QVariant() : QVariant(nossoNumero.left(15))},
                 {QStringLiteral("CLI"), codCli},
                 {QStringLiteral("VENC"), t.DataVencimento.isValid() ? QVariant(t.DataVencimento) : QVariant()},
                 {QStringLiteral("EFET"), t.ValorPago > db::Currency() && t.DataCredito.isValid()
                                              ? QVariant(t.DataCredito) : QVariant()},
                 {QStringLiteral("VLR"), QVariant::fromValue(t.ValorDocumento)},
                 {QStringLiteral("RECEB"), QVariant::fromValue(t.ValorPago)},
                 {QStringLiteral("OC"), ocorrencia.isEmpty() ? QVariant() : QVariant(ocorrencia.left(2))},
                 {QStringLiteral("CART"), t.Carteira.trimmed().isEmpty() ? QVariant() : QVariant(t.Carteira.left(3))},
                 {QStringLiteral("TIPO"), tipoCliente.isEmpty() ? QVariant() : QVariant(tipoCliente)},
                 {QStringLiteral("MOTIVO"), t.MotivoRejeicaoComando.trimmed().isEmpty()
                                                ? QVariant() : QVariant(t.MotivoRejeicaoComando.left(100))},
                 {QStringLiteral("STATUS"), status}});
            // Counts títulos that reached the work row; a failure stops the loop, so later títulos
            // are neither counted nor written.
            ++r.titulos;
        } catch (...) {
            // This título alone is undone; the ones before it keep what they did once their commit goes through.
            // An undo the engine refuses is owed by the connection and made before that commit, which a refusal
            // then refuses too (told as above).
            try {
                // An undo the engine refuses is logged and swallowed, so termina below still runs.
                conexao.RollbackToMark(marca);
            } catch (const db::EngineError&) {
                os::logSwallowed("undoing a return title");
            }
            // The títulos before this one are committed before the error goes up; a refused commit
            // replaces the error with ErroDescarte.
            termina();
            // The user must know where the file stopped: the título that failed, and that the rest waits.
            try {
                // Only an EngineError is rewrapped to name the failed título; any other exception
                // goes up unchanged.
                throw;
            } catch (const db::EngineError& e) {
                throw db::EngineError(
                    QStringLiteral("O título de Seu Número \"%1\" (Nosso Número \"%2\") não foi processado: %3\n"
                                   "Os títulos seguintes do arquivo não foram processados.")
                        .arg(t.SeuNumero.trimmed(), t.NossoNumero.trimmed(), e.message()),
                    e.kind(), e.detail());
            }
        }
    }
    // The commit is reached only when every título went through.
    termina();
    return r;
}

}  // namespace finance
