/*
 * Builds the database state the CNAB tests share, plus the helpers they call on it. SetUp fills in
 * the issuing provider, a second provider, a client, two bank accounts and three open receivables,
 * and keeps the receivables' codes in fields for later checks. trabalhoRemessa copies one
 * account's open receivables into a temporary table and records its name so TearDown can drop it.
 * The other helpers read statuses and counters back, pick a return file in the wizard, write files
 * with a chosen date, or build a 341 return from the golden file's header, first detail and
 * trailer.
 */
#pragma once

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include "FinanceiroFixture.h"
#include "banking/Cobranca.h"
#include "common/EngineHelpers.h"
#include "finance/UGerCnab.h"
#include "finance/regras/PastasCnab.h"
#include "platform/db/Table.h"

// The CNAB fixture: the provider that issues the slips, a client with its billing address and a provider that
// owes; an account of bank 341 (1) and one of 237 (2) with their counters; receivables of the client (with three
// items and a note) and of the provider on account 1, one on account 2.
class CnabFixture : public FinanceiroFixture {
protected:
    void SetUp() override {
        FinanceiroFixture::SetUp();
        auto& b = sessao->Banco();
        b.exec("UPDATE PRESTADO SET Nome = ?, NroDocto = ?, Endereco = ?, Bairro = ?, Cidade = ?, UF = ?, Cep = ? "
               "WHERE CodPrestadora = 1",
               {"CLINICA VESK LTDA", "12345678000195", "RUA DAS FLORES 10", "CENTRO", "SAO PAULO", "SP", "01001000"});
        criaPrestadora(b, {{"CodPrestadora", 12}, {"Nome", "PARCEIRA SAUDE SA"}, {"NroDocto", "44555666000172"},
                           {"Endereco", "AV PARCEIRA 200"}, {"Bairro", "BELA VISTA"}, {"Cidade", "CAMPINAS"},
                           {"UF", "SP"}, {"Cep", "13010000"}});
        criaEmpresa(b, {{"CodCli", 7}, {"Nome", "JOSE DA CONCEICAO"}, {"NroDocto", "11222333000181"}, {"TipoDocto", "1"}});
        insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Bairro_C", "PORTO"},
                            {"Cidade_C", "GUARUJA"}, {"UF_C", "SP"}, {"Cep_C", "11410000"}});
        criaContaBancaria(b, {{"CodCtaInt", 1}, {"BancoCodigo", "341"}, {"BancoNome", "BANCO ITAU"},
                              {"AgenciaCodigo", "0057"}, {"ContaNumero", "12345"}, {"ContaDigito", "7"},
                              {"CedenteCodigo", "12345"}, {"CedenteDigito", "7"}, {"Carteira", "109"}, {"Cnab", "0"}});
        // Account 2 starts with remittance counters 4 and 9, dated 2026-03-10; tests read these
        // back through contador to see whether a remittance advanced them.
        criaContaBancaria(b, {{"CodCtaInt", 2}, {"BancoCodigo", "237"}, {"BancoNome", "BRADESCO"},
                              {"AgenciaCodigo", "1234"}, {"AgenciaDigito", "5"}, {"ContaNumero", "0076543"},
                              {"ContaDigito", "2"}, {"CedenteCodigo", "4567890"}, {"CedenteDigito", "1"},
                              {"Carteira", "09"}, {"Cnab", "0"}, {"RemessaNumero", 4}, {"RemessaDia", 9},
                              {"RemessaData", QDate(2026, 3, 10)}});
        cliente = criaReceber(b, {{"CodCli", 7}, {"CodDocto", 1001}, {"NossoNumero", "12345678"}, {"Carteira", "109"},
                                  {"VlrTotal", 150.0}, {"DtaVencimento", QDate(2026, 3, 25)}, {"CodUsuario", 3}},
                              3, "TRES EXAMES");
        prestadora = criaReceber(b, {{"CodCli", 12}, {"TipoCliente", "0"}, {"CodDocto", 1002}, {"Parcela", "2"},
                                     {"NossoNumero", "12345679"}, {"Carteira", "109"}, {"VlrTotal", 80.0},
                                     {"VlrDesconto", 5.0}, {"DtaVencimento", QDate(2026, 3, 20)}});
        bradesco = criaReceber(b, {{"CodCli", 7}, {"CodCtaInt", 2}, {"CodDocto", 1003}, {"NossoNumero", "1234"},
                                   {"Carteira", "09"}, {"VlrTotal", 99.9}, {"DtaVencimento", QDate(2026, 4, 2)}});
    }

    // The remittance work table of account `conta`'s open receivables, as "Todos" fills it.
    QString trabalhoRemessa(int conta) {
        db::Table t(&sessao->DBVesk2008);
        // The name is recorded before the insert runs, so TearDown drops the table even if the
        // insert or a later assertion fails.
        nomesTrabalho << common::CriaTabelaTemporaria(*sessao, t, "rm_");
        // Only rows of the given account with Status '0' are copied. VlrLiquido is VlrTotal less
        // the discount, with a null discount counted as 0: provider 12's receivable gives 80 - 5 =
        // 75, and the client's 150 stays 150.
        sessao->Banco().exec(
            "insert into " + nomesTrabalho.last() +
                " (CodDoctoInt, CodDocto, Parcela, CodCli, CodNF, TipoCliente, DtaEmissao, DtaVencimento, VlrTotal, "
                "VlrContrib, VlrISS, VlrIR, VlrDesconto, VlrTxBanco, VlrJuros, VlrLiquido, Carteira, BoletoImpressao, "
                "NossoNumero) select CodDoctoInt, CodDocto, Parcela, CodCli, CodNF, TipoCliente, DtaEmissao, "
                "DtaVencimento, VlrTotal, VlrContrib, VlrISS, VlrIR, VlrDesconto, VlrTxBanco, VlrJuros, "
                "VlrTotal - coalesce(VlrDesconto, 0), Carteira, BoletoImpressao, NossoNumero from CTAREC where "
                "CodCtaInt = ? and Status = '0'",
            {conta});
        return nomesTrabalho.last();
    }
    void TearDown() override {
        // Drops every table trabalhoRemessa made, before the base fixture's own teardown runs.
        for (QString nome : nomesTrabalho) {
            db::Table t(&sessao->DBVesk2008);
            common::ApagaTabelaTemporaria(t, nome);
        }
        FinanceiroFixture::TearDown();
    }
    // In the return wizard: the account 1, then the first file of its return folder, taken.
    static void escolheArquivo(finance::TFrmGerCnab& f) {
        // The account is found by its item data, not its row. The close-up handler is then called
        // directly, as the lookup's close-up would call it. item(0) is taken unchecked, so the
        // list must already hold a file.
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(1));
        f.DBLookupCBContaBancoCloseUp();
        f.TFileListBRetornoDblClick(f.TFileListBRetorno->item(0));
    }
    // The third argument picks the folder for the bank code: "0" for remittances, "1" for returns.
    QString pastaRemessa(const QString& banco) { return finance::NomeBanco(*sessao, banco, "0"); }
    QString pastaRetorno(const QString& banco) { return finance::NomeBanco(*sessao, banco, "1"); }
    QString statusDe(int cod) { return valor(QString("Status FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString(); }
    // Reads only account 2's row; campo goes into the SQL as a column name, such as
    // "RemessaNumero".
    int contador(const char* campo) { return valor(QString("%1 FROM CtaBanco WHERE CodCtaInt = 2").arg(campo)).toInt(); }
    static QByteArray lerArquivo(const QString& caminho) {
        QFile f(caminho);
        // A missing or unreadable file comes back as empty bytes, so a comparison with expected
        // bytes fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void gravaArquivo(const QString& caminho, const QByteArray& bytes, const QDate& dia) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Flushing before setFileTime stops buffered bytes from being written later and moving the
        // modification time off the given day at 09:00.
        f.flush();
        f.setFileTime(QDateTime(dia, QTime(9, 0)), QFileDevice::FileModificationTime);
    }

    // A 341 CNAB 400 return with one detail per entry, made from the bank's golden return.
    struct Detalhe341 {
        QString seuNumero;
        QString nossoNumero;
        QString ocorrencia;
        // The paid amount in cents, written zero-padded; 99.90 is 9990.
        qint64 pagoCentavos = 0;
        // These defaults match account 1's agency, account and digit.
        QString agencia = "0057";
        QString conta = "12345";
        QString digito = "7";
    };
    static QByteArray retorno341(const QList<Detalhe341>& detalhes) {
        const QList<QByteArray> modelo = lerArquivo(QStringLiteral(BANKING_DATA_DIR "/341-retorno.ret")).split('\n');
        // Positions are 1-based and inclusive: campo(linha, 63, 70, "1234", true) has width 8 and
        // writes "00001234" over bytes 62 to 69. Text is padded with spaces on the right, and
        // anything longer is cut to the width.
        const auto campo = [](QByteArray& linha, int de, int ate, const QByteArray& valor, bool numero) {
            const int largura = ate - de + 1;
            const QByteArray v = numero ? valor.rightJustified(largura, '0') : valor.leftJustified(largura, ' ');
            linha.replace(de - 1, largura, v.left(largura));
        };
        // trimmed drops the header's trailing carriage return, so every record ends with exactly
        // one CRLF.
        QByteArray arquivo = modelo[0].trimmed() + "\r\n";
        // The header is record 1, so details are numbered from 2 and the trailer takes the next
        // number: two details get 2 and 3, and the trailer gets 4.
        int seq = 2;
        for (const Detalhe341& d : detalhes) {
            QByteArray linha = modelo[1];
            // Lines split on '\n' may keep a '\r'. Chopping it keeps the record at its layout
            // length before CRLF is added back.
            linha.chop(linha.endsWith('\r') ? 1 : 0);
            campo(linha, 18, 21, d.agencia.toLatin1(), false);
            campo(linha, 24, 28, d.conta.toLatin1(), false);
            campo(linha, 29, 29, d.digito.toLatin1(), false);
            campo(linha, 38, 62, d.seuNumero.toLatin1(), false);
            campo(linha, 63, 70, d.nossoNumero.toLatin1(), true);
            campo(linha, 109, 110, d.ocorrencia.toLatin1(), false);
            campo(linha, 254, 266, QByteArray::number(d.pagoCentavos), true);
            campo(linha, 395, 400, QByteArray::number(seq++), true);
            arquivo += linha + "\r\n";
        }
        QByteArray trailer = modelo[4];
        trailer.chop(trailer.endsWith('\r') ? 1 : 0);
        campo(trailer, 395, 400, QByteArray::number(seq), true);
        return arquivo + trailer + "\r\n";
    }

    // Internal codes of the three receivables as criaReceber returned them; tests pass them where
    // CTAREC's CodDoctoInt is expected.
    int cliente = 0;
    int prestadora = 0;
    int bradesco = 0;
    // Names of the temporary tables trabalhoRemessa created, which TearDown drops.
    QStringList nomesTrabalho;
};
