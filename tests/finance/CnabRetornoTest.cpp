// The CNAB return: each status with what it does to its receivable, the settlement's rows, the account checks (an
// empty return's by its header), a bad seu número, an item held elsewhere mid-settlement, and the wizard's return
// page with what its closing box says it settled and refused, and its protocol.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "CnabFixture.h"
#include "../support/GoldenFiles.h"
#include "common/FormularioPorNome.h"
#include "finance/UGerCnab.h"
#include "finance/UPProtoc_CNAB.h"
#include "finance/regras/RemessaCnab.h"
#include "finance/regras/RetornoCnab.h"
#include "platform/db/Errors.h"
#include "platform/report/Outputs.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;
using finance::ProcessaRetornoCnab;

class CnabRetorno : public CnabFixture {
protected:
    struct Titulo {
        QString seuNumero;
        QString ocorrencia;
        double pago = 0;
        QString nossoNumero = {};
    };
    // A return of bank 341 for account 1 as the reader leaves it.
    void monta(const QList<Titulo>& titulos, const QString& banco = "341") {
        cobranca.Titulos.Clear();
        cobranca.CodigoBanco = banco;
        for (const Titulo& t : titulos) {
            banking::TcbTitulo lido;
            lido.SeuNumero = t.seuNumero;
            lido.NossoNumero = t.nossoNumero;
            lido.NumeroDocumento = "NF" + t.seuNumero;
            lido.OcorrenciaOriginal = t.ocorrencia;
            lido.ValorDocumento = db::Currency::fromDouble(150);
            lido.ValorPago = db::Currency::fromDouble(t.pago);
            lido.DataVencimento = QDate(2026, 3, 25);
            lido.DataCredito = QDate(2026, 3, 12);
            lido.Carteira = "109";
            lido.Cedente.ContaBancaria.CodigoAgencia = agencia;
            lido.Cedente.ContaBancaria.NumeroConta = conta;
            lido.Cedente.ContaBancaria.DigitoConta = digito;
            cobranca.Titulos.Adicionar(lido);
        }
    }
    // Another workstation holding an item of receivable `codDoctoInt`, for as long as the answer lives.
    auto travaItem(int codDoctoInt) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        const qint64 rid = sessao->Banco()
                               .select(QString("select rowid from CtaRecMv where CodDoctoInt = %1").arg(codDoctoInt))
                               .rows.first().first().toLongLong();
        outra->lockRow("CtaRecMv", rid);
        return outra;
    }
    finance::ResultadoRetorno processa(int codCtaInt = 1) {
        return ProcessaRetornoCnab(*sessao, codCtaInt, cobranca, *trabalho, nomeTrabalho);
    }
    QList<int> statusDasLinhas() {
        QList<int> s;
        for (const QVariantList& l : sessao->Banco().select("select Status from " + nomeTrabalho + " order by CodInt").rows)
            s << l.first().toInt();
        return s;
    }
    void SetUp() override {
        CnabFixture::SetUp();
        trabalho = std::make_unique<db::Table>(&sessao->DBVesk2008);
    }
    void TearDown() override {
        common::ApagaTabelaTemporaria(*trabalho, nomeTrabalho);
        trabalho.reset();
        CnabFixture::TearDown();
    }

    // A Bradesco (237) return for account 2 around the bank's golden header and trailer: one detail settling receivable
    // `seuNumero` (nosso número 1234) with `centavos` paid. Header and detail are 804 bytes, the whole file 1206.
    static QByteArray retorno237(int seuNumero, qint64 centavos) {
        QList<QByteArray> modelo = lerArquivo(QStringLiteral(BANKING_DATA_DIR "/237-retorno.ret")).split('\n');
        for (QByteArray& l : modelo)
            l.chop(l.endsWith('\r') ? 1 : 0);
        while (!modelo.isEmpty() && modelo.last().isEmpty())
            modelo.removeLast();
        const auto campo = [](QByteArray& linha, int de, int ate, const QByteArray& valor, bool numero) {
            const int largura = ate - de + 1;
            linha.replace(de - 1, largura, (numero ? valor.rightJustified(largura, '0') : valor.leftJustified(largura, ' ')).left(largura));
        };
        QByteArray detalhe = modelo[1];
        campo(detalhe, 38, 62, QByteArray::number(seuNumero), false);
        campo(detalhe, 71, 81, "1234", true);
        campo(detalhe, 109, 110, "06", false);
        campo(detalhe, 254, 266, QByteArray::number(centavos), true);
        campo(detalhe, 395, 400, "2", true);
        QByteArray trailer = modelo.last();
        campo(trailer, 395, 400, "3", true);
        return modelo[0] + "\r\n" + detalhe + "\r\n" + trailer + "\r\n";
    }

    // What another workstation reads: a count of `sql` ("TABLE WHERE ...").
    int naOutraEstacao(const QString& sql) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        return outra->select("SELECT count(*) FROM " + sql).rows.first().first().toInt();
    }
    // The bank files' golden return `nome` in the return folder of bank `banco`, as the clerk saves it there.
    QString noRetorno(const QString& banco, const QString& nome) {
        const QString caminho = pastaRetorno(banco) + "/" + nome;
        QFile::remove(caminho);
        gravaArquivo(caminho, lerArquivo(QStringLiteral(BANKING_DATA_DIR "/") + nome), QDate(2026, 3, 13));
        return caminho;
    }
    // In the return wizard: account `conta`, then the file `caminho` of its bank's return folder, taken.
    static void escolhe(finance::TFrmGerCnab& f, int conta, const QString& caminho) {
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(conta));
        f.DBLookupCBContaBancoCloseUp();
        const auto itens = f.TFileListBRetorno->findItems(QFileInfo(caminho).fileName(), Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << caminho.toStdString();
        f.TFileListBRetornoDblClick(itens.first());
        ASSERT_EQ(f.EdArquivo->text(), caminho);
    }
    static QString processado(const QString& caminho) { return u("O arquivo retorno ") + caminho + u(" foi processado"); }
    static QString naoEncontrado(int ordem, const QString& seuNumero, const QString& nossoNumero) {
        return u("\nTítulo %1 (Seu Número \"%2\", Nosso Número \"%3\"): Títulos não encontratos no receber - ERRO")
            .arg(QString::number(ordem), seuNumero, nossoNumero);
    }
    const QString pergunta = u("SUPER, deseja realmente Processar este Arquivo de Retorno?");
    const QString contaNaoConfere = u("SUPER, operação abortada. A Conta Bancária selecionada não confere com a Conta do "
                                      "Arquivo de Retorno.");

    banking::TcbCobranca cobranca;
    std::unique_ptr<db::Table> trabalho;
    QString nomeTrabalho;
    QString agencia = "0057";
    QString conta = "12345";
    QString digito = "7";
    int linhasDoTitulo = 0;
};

// Every status with its receivable: what the occurrence's type does to it.
TEST_F(CnabRetorno, EachStatusWithItsReceivable) {
    struct Caso {
        const char* ocorrencia;
        double pago;
        int status;
        const char* statusReceber;  // "" gone (settled)
    };
    const Caso casos[] = {
        {"02", 0, 1, "1"}, {"03", 0, 2, "1"},     {"04", 0, 3, "1"}, {"06", 150, 4, ""}, {"09", 0, 5, "0"},
        {"05", 0, 6, "0"}, {"10", 0, 7, "1"},     {"99", 0, 9, "1"}, {"06", 0, 10, "1"},
    };
    QList<Titulo> titulos;
    QList<int> codigos;
    for (const Caso& c : casos) {
        codigos << criaReceber(sessao->Banco(), {{"CodCli", 7}, {"Status", "1"}, {"NossoNumero", "555"}}, 1);
        titulos << Titulo{QString::number(codigos.last()), c.ocorrencia, c.pago, "000777"};
    }
    titulos << Titulo{"99999", "02", 0};  // no receivable
    monta(titulos);
    const finance::ResultadoRetorno r = processa();
    EXPECT_EQ(r.titulos, 10);
    EXPECT_TRUE(r.erros);
    QList<int> esperados;
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.ocorrencia);
        esperados << c.status;
        const int cod = codigos[int(i)];
        EXPECT_EQ(statusDe(cod), QString::fromLatin1(c.statusReceber));
        if (c.status == 9)
            EXPECT_TRUE(valor(QString("CodOcorrencia FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).isNull());
        else if (*c.statusReceber) {
            EXPECT_EQ(valor(QString("CodOcorrencia FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString(),
                      c.ocorrencia);
            EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toString(), "777");
        }
    }
    esperados << 8;
    EXPECT_EQ(statusDasLinhas(), esperados);
    EXPECT_EQ(linhas("CTAMOV"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

// A settlement moves the receivable with its three items and its note: one movement of the bank's date and
// amount, stamped with the receivable's user and today; nothing of it left among the receivables.
TEST_F(CnabRetorno, ASettlementMovesTheReceivableItsItemsAndItsNote) {
    monta({{QString::number(cliente), "06", 148.5, "12345678"}});
    processa();
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(cliente)), 0);
    EXPECT_EQ(linhas(QString("CtaRecMv WHERE CodDoctoInt = %1").arg(cliente)), 0);
    EXPECT_EQ(linhas(QString("CtaRecOb WHERE CodDoctoInt = %1").arg(cliente)), 0);
    EXPECT_EQ(linhas(QString("CtaMovMv WHERE CodDoctoInt = %1").arg(cliente)), 3);
    EXPECT_EQ(valor(QString("Obs FROM CtaMovOb WHERE CodDoctoInt = %1").arg(cliente)).toString(), "TRES EXAMES");
    const QVariantList mov = sessao->Banco()
                                 .select(QString("select DtaEfetiva, VlrEfetivo, CodOcorrencia, NossoNumero, CodUsuario, "
                                                 "DtaCad, Status, CodCliFor from CTAMOV where CodDoctoInt = %1")
                                             .arg(cliente))
                                 .rows.value(0);
    ASSERT_EQ(mov.size(), 8);
    EXPECT_EQ(mov[0].toDate(), QDate(2026, 3, 12));
    EXPECT_DOUBLE_EQ(mov[1].toDouble(), 148.5);
    EXPECT_EQ(mov[2].toString(), "06");
    EXPECT_EQ(mov[3].toString(), "12345678");
    EXPECT_EQ(mov[4].toInt(), 3);
    EXPECT_EQ(mov[5].toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(mov[6].toString(), "0");
    EXPECT_EQ(mov[7].toInt(), 7);
    // Reported settled again: found nowhere open, the debtor from the movement.
    monta({{QString::number(cliente), "06", 148.5}});
    processa();
    EXPECT_EQ(statusDasLinhas(), QList<int>{8});
    EXPECT_EQ(valor("CodCli FROM " + nomeTrabalho).toInt(), 7);
}

// The account the file names against the chosen one: only what the file carries is compared.
TEST_F(CnabRetorno, TheAccountChecks) {
    struct Caso {
        const char* nome;
        const char* agencia;
        const char* conta;
        const char* digito;
        const char* banco;
        bool aceito;
    };
    const Caso casos[] = {
        {"full", "0057", "12345", "7", "341", true},
        {"longer fields", "10057", "0012345", "7", "341", true},
        {"shorter field", "57", "12345", "7", "341", true},
        {"missing digit", "0057", "12345", "", "341", true},
        {"agency only", "0057", "", "", "341", true},
        {"another agency", "0058", "12345", "7", "341", false},
        {"another digit", "0057", "12345", "8", "341", false},
        {"another bank", "0057", "12345", "7", "237", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        agencia = c.agencia;
        conta = c.conta;
        digito = c.digito;
        monta({{QString::number(cliente), "02", 0}}, c.banco);
        if (c.aceito) {
            EXPECT_EQ(processa().titulos, 1);
            EXPECT_EQ(statusDasLinhas(), QList<int>{1});
        } else {
            messages.expectInfo(u("SUPER, operação abortada. A Conta Bancária selecionada não confere com a Conta do "
                                  "Arquivo de Retorno."));
            EXPECT_THROW(processa(), ui::Abort);
        }
        common::ApagaTabelaTemporaria(*trabalho, nomeTrabalho);
    }
}

// A file without the account's data settles only the chosen account's receivables.
TEST_F(CnabRetorno, AFileWithoutAccountDataKeepsToTheChosenAccount) {
    agencia = conta = digito = QString();
    monta({{QString::number(bradesco), "06", 99.9}, {QString::number(cliente), "06", 150}});
    processa();
    EXPECT_EQ(statusDasLinhas(), (QList<int>{8, 4}));
    EXPECT_EQ(statusDe(bradesco), "0");
}

// A seu número that is not a number refuses the whole file before anything is written.
TEST_F(CnabRetorno, ABadSeuNumeroRefusesTheFileNamingIt) {
    monta({{QString::number(cliente), "06", 150}, {"12A", "02", 0}});
    messages.expectInfo(u("SUPER, operação abortada. O Seu Número \"12A\" do título 2 (Nosso Número ) do Arquivo de "
                          "Retorno não é um número. Nenhum título foi processado."));
    EXPECT_THROW(processa(), ui::Abort);
    EXPECT_EQ(statusDe(cliente), "0");
    EXPECT_EQ(linhas("CTAMOV"), 0);
    EXPECT_TRUE(nomeTrabalho.isEmpty());
}

// An item of the second settlement held by another workstation: that settlement is undone whole, the first
// stays, and the run ends with the engine's message.
TEST_F(CnabRetorno, AnItemHeldElsewhereUndoesItsSettlementAlone) {
    const int segundo = criaReceber(sessao->Banco(), {{"CodCli", 7}}, 2, "NOTA");
    const auto outra = travaItem(segundo);
    monta({{QString::number(cliente), "06", 150}, {QString::number(segundo), "06", 100}});
    EXPECT_THROW(processa(), db::EngineError);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cliente)), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(segundo)), 0);
    EXPECT_EQ(linhas(QString("CtaMovMv WHERE CodDoctoInt = %1").arg(segundo)), 0);
    EXPECT_EQ(linhas(QString("CtaRecMv WHERE CodDoctoInt = %1").arg(segundo)), 2);
    EXPECT_EQ(linhas(QString("CtaRecOb WHERE CodDoctoInt = %1").arg(segundo)), 1);
    EXPECT_TRUE(valor(QString("CodOcorrencia FROM CTAREC WHERE CodDoctoInt = %1").arg(segundo)).isNull());
    EXPECT_EQ(statusDasLinhas(), QList<int>{4});
}

TEST(CnabRetornoZeros, LeadingZerosAreTakenOff) {
    EXPECT_EQ(finance::RetiraZerosEsquerda("000123"), "123");
    EXPECT_EQ(finance::RetiraZerosEsquerda("0000"), "0000");
    EXPECT_EQ(finance::RetiraZerosEsquerda("1200"), "1200");
    EXPECT_EQ(finance::RetiraZerosEsquerda(""), "");
}

// The wizard on a real 341 return in the bank's folder (a settlement, a confirmation, a rejection and an
// unknown title): the errors flagged and the result opened on every título, where they show (the settled
// títulos alone would hide them), and the protocol.
TEST_F(CnabRetorno, TheWizardProcessesAReturnFileAndPrintsItsProtocol) {
    const QString caminho = pastaRetorno("341") + "/RET1003.Ret";
    gravaArquivo(caminho,
                 retorno341({{QString::number(cliente), "12345678", "06", 15000},
                             {QString::number(prestadora), "12345679", "02", 0},
                             {"", "00000042", "03", 0},
                             {"77777", "00000043", "06", 1000}}),
                 QDate(2026, 3, 10));
    gravaArquivo(pastaRetorno("341") + "/LEIAME.doc", "x", QDate(2026, 3, 10));
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(1));
        f.DBLookupCBContaBancoCloseUp();
        ASSERT_EQ(f.TFileListBRetorno->count(), 1);
        f.TFileListBRetornoDblClick(f.TFileListBRetorno->item(0));
        EXPECT_EQ(f.EdArquivo->text(), caminho);
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectInfo(processado(caminho) + u(".\nTítulos liquidados: 1 de 4.\nOcorreram alguns erros: 2 título(s) "
                                                   "recusado(s).") +
                            naoEncontrado(3, "", "00000042") + naoEncontrado(4, "77777", "00000043"));
        ui::press(f.BtnProcArquivo);
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        EXPECT_FALSE(f.LbErros->isHidden());
        EXPECT_EQ(f.ComboBHistOcorr->currentText(), u("Todos os titulos"));
        EXPECT_EQ(f.TbArqRT.RecordCount(), 4);
        int erros = 0;
        for (f.TbArqRT.First(); !f.TbArqRT.Eof(); f.TbArqRT.Next())
            erros += finance::StatusDeErro(f.TbArqRT["Status"].AsInteger()) ? 1 : 0;
        EXPECT_EQ(erros, 2) << "the rejection and the unknown título";
        EXPECT_EQ(f.LbRodape->text(), u("Arquivo de remessa CNAB - 4 Registro(s)"));
        f.ComboBHistOcorr->setCurrentIndex(finance::RetornoLiquidado);
        f.ComboBHistOcorrChange();
        EXPECT_EQ(f.TbArqRT.RecordCount(), 1);
        EXPECT_EQ(f.TbArqRT["DscOcorrencia"].AsString(), u("LIQUIDAÇÃO NORMAL"));
        f.ComboBHistOcorr->setCurrentIndex(0);
        f.ComboBHistOcorrChange();

        finance::DadosProtocoloCNAB d;
        d.tabela = f.TbArqRT.TableName();
        d.retorno = true;
        d.conta = f.DscConta();
        d.bancoCodigo = "341";
        d.nomeArquivo = "RET1003.Ret";
        d.data = "15/01/2026";
        finance::TQRListFrmProtoc_CNAB protocolo(*sessao, d);
        checkGoldenFile(FINANCE_GOLDEN_DIR, "protocolo_cnab_retorno.txt", report::dumpPages(protocolo.Prepare()));
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cliente)), 1);
    EXPECT_EQ(valor(QString("CodOcorrencia FROM CTAREC WHERE CodDoctoInt = %1").arg(prestadora)).toString(), "02");
}

// A Bradesco return cut short (a download that stopped), processed through the wizard on account 2: at each line's
// end and inside each line it is refused as incomplete naming the file, the receivable stays open and the wizard
// ready for the file again; the bank's empty return (header and trailer) is processed and says it settled nothing;
// the whole file, downloaded again, settles the receivable.
TEST_F(CnabRetorno, AReturnCutShortIsRefusedAsIncompleteAndSettlesNothing) {
    const QByteArray inteiro = retorno237(bradesco, 9990);
    ASSERT_EQ(inteiro.size(), 1206);
    const QString caminho = pastaRetorno("237") + "/CB090301.RET";
    const auto aberto = [&](const char* caso) {
        EXPECT_EQ(statusDe(bradesco), "0") << caso;
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(bradesco)), 0) << caso;
        EXPECT_EQ(linhas(QString("CtaRecMv WHERE CodDoctoInt = %1").arg(bradesco)), linhasDoTitulo) << caso;
    };
    linhasDoTitulo = linhas(QString("CtaRecMv WHERE CodDoctoInt = %1").arg(bradesco));
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        gravaArquivo(caminho, inteiro.left(0), QDate(2026, 3, 13));
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(2));
        f.DBLookupCBContaBancoCloseUp();
        ASSERT_EQ(f.TFileListBRetorno->count(), 1);
        f.TFileListBRetornoDblClick(f.TFileListBRetorno->item(0));
        ASSERT_EQ(f.EdArquivo->text(), caminho);
        const std::pair<const char*, int> cortes[] = {
            {"an empty file", 0},
            {"the header cut", 200},
            {"the header without its line end", 400},
            {"the header alone", 402},
            {"the header and part of the detail", 652},
            {"the header and the detail", 804},
            {"the header, the detail and part of the trailer", 1000},
        };
        for (const auto& [caso, bytes] : cortes) {
            gravaArquivo(caminho, inteiro.left(bytes), QDate(2026, 3, 13));
            messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
            messages.expectError();
            ui::press(f.BtnProcArquivo);
            const QString texto = messages.boxes().last().text;
            EXPECT_TRUE(texto.startsWith(u("O arquivo retorno ") + caminho + u(" não foi processado"))) << caso << "\n"
                                                                                                       << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(u(": o arquivo está incompleto"))) << caso << "\n" << texto.toStdString();
            EXPECT_EQ(f.BtnProcArquivo->text(), u("&Processar Arquivo")) << caso << ": the wizard waits for the file";
            EXPECT_FALSE(f.DBGridRetorno->isVisibleTo(&f)) << caso;
            aberto(caso);
        }

        // The bank's empty return: processed, nothing settled, and said so.
        QList<QByteArray> partes = inteiro.split('\n');
        gravaArquivo(caminho, partes[0] + "\n" + partes[2] + "\n", QDate(2026, 3, 13));
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectInfo(processado(caminho) + u(".\nO arquivo não traz nenhum título: nenhum título foi liquidado."));
        ui::press(f.BtnProcArquivo);
        aberto("the header and the trailer");
        ui::press(f.BtnProcArquivo);  // "&Novo Arquivo"
        ASSERT_EQ(f.BtnProcArquivo->text(), u("&Processar Arquivo"));

        // The whole file, downloaded again.
        gravaArquivo(caminho, inteiro, QDate(2026, 3, 13));
        f.TFileListBRetornoDblClick(f.TFileListBRetorno->item(0));
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectInfo(u("O arquivo retorno ") + caminho + u(" foi processado com sucesso"));
        ui::press(f.BtnProcArquivo);
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(linhas(QString("CTAREC WHERE CodDoctoInt = %1").arg(bradesco)), 0);
    EXPECT_EQ(valor(QString("VlrEfetivo FROM CTAMOV WHERE CodDoctoInt = %1").arg(bradesco)).toDouble(), 99.9);
}

// A return of another account or bank is refused before anything is written, the bank's empty return (header and
// trailer, whose header alone names the account) as a longer one; an empty return of the chosen account is
// processed and says it settled nothing. Itaú's header names the agency and account, Bradesco's the company's code
// at the bank, Caixa's CNAB 240 header the agency and account; a header that leaves them blank is checked by its
// bank alone, as before.
TEST_F(CnabRetorno, AnEmptyReturnOfAnotherAccountOrBankIsRefusedAsALongerOne) {
    criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 3}, {"BancoCodigo", "104"}, {"BancoNome", "CAIXA"},
                                        {"AgenciaCodigo", "1234"}, {"AgenciaDigito", "0"}, {"ContaNumero", "54321"},
                                        {"ContaDigito", "9"}, {"CedenteCodigo", "54321"}, {"CedenteDigito", "8"},
                                        {"Carteira", "14"}, {"Cnab", "0"}});
    struct Caso {
        const char* arquivo;
        int conta;
        const char* banco;  // the account's
        bool aceito;
    };
    const Caso casos[] = {
        {"341-retorno-da-conta-vazio.ret", 1, "341", true},
        {"341-retorno-vazio.ret", 1, "341", true},
        {"341-retorno-de-outra-conta-vazio.ret", 1, "341", false},
        {"237-retorno-vazio.ret", 1, "341", false},
        {"104-cnab240-retorno-vazio.ret", 1, "341", false},
        {"237-retorno-da-conta-vazio.ret", 2, "237", true},
        {"237-retorno-de-outra-conta-vazio.ret", 2, "237", false},
        {"341-retorno-da-conta-vazio.ret", 2, "237", false},
        {"341-retorno.ret", 2, "237", false},
        {"104-cnab240-retorno-vazio.ret", 3, "104", true},
        {"104-cnab240-retorno-de-outra-conta-vazio.ret", 3, "104", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " on account " + std::to_string(c.conta));
        const QString caminho = noRetorno(c.banco, c.arquivo);
        auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
        auto& f = static_cast<finance::TFrmGerCnab&>(*form);
        form->SetCaption(u("Vesk - Retorno CNAB"));
        modal.expect("FrmGerCnab", [&](ui::Form&) {
            escolhe(f, c.conta, caminho);
            messages.expectQuestion(true, pergunta);
            messages.expectInfo(c.aceito ? processado(caminho) +
                                               u(".\nO arquivo não traz nenhum título: nenhum título foi liquidado.")
                                         : contaNaoConfere);
            ui::press(f.BtnProcArquivo);
            EXPECT_EQ(f.BtnProcArquivo->text(), c.aceito ? u("&Novo Arquivo") : u("&Processar Arquivo"));
            EXPECT_EQ(f.DBGridRetorno->isVisibleTo(&f), c.aceito);
            EXPECT_FALSE(f.LbErros->isVisibleTo(&f));
            f.Close();
        });
        form->ShowModal();
        form.reset();
        QFile::remove(caminho);
    }
    EXPECT_EQ(naOutraEstacao("CTAMOV"), 0);
    EXPECT_EQ(naOutraEstacao("CTAREC WHERE CodOcorrencia IS NOT NULL OR Status <> '0'"), 0);
    EXPECT_EQ(naOutraEstacao("CTAREC"), 3);
}

// The Itaú return as the bank publishes it (1001 settled, 1002 confirmed, 1003 rejected): with none of its títulos
// among the receivables, and with 1001 and 1003 only, the run says how many títulos it settled and names each one
// it refused with its status (a rejection with the bank's reason), never "sucesso"; the errors show on every título.
// A return of entries confirmed only refuses nothing and settles nothing, and says so.
TEST_F(CnabRetorno, ARunThatSettlesNothingOrRefusesSaysWhatItSettledAndWhatItRefused) {
    struct Caso {
        const char* nome;
        QList<int> receber;   // receivables of the file's seu números
        QByteArray arquivo;   // empty: the bank's golden return
        QString caixa;        // after "O arquivo retorno <file> foi processado"
        bool erros;
        QList<int> status;    // of the títulos the result opens on, in the grid's order (by status)
        int liquidados;       // 1001's movement
        int rejeitados;       // 1003 open with the bank's rejection
    };
    const QString rejeitado = u("\nTítulo 3 (Seu Número \"1003\", Nosso Número \"00000042\"): Entradas rejeitadas - ERRO - "
                                "OCORRÊNCIA - OCORRÊNCIA INVÁLIDA");
    const Caso casos[] = {
        {"no título found", {}, {},
         u(".\nTítulos liquidados: 0 de 3.\nOcorreram alguns erros: 3 título(s) recusado(s).") +
             naoEncontrado(1, "1001", "12345678") + naoEncontrado(2, "1002", "12345679") +
             naoEncontrado(3, "1003", "00000042"),
         true, {8, 8, 8}, 0, 0},
        {"entries confirmed only", {},
         retorno341({{QString::number(cliente), "12345678", "02", 0}, {QString::number(prestadora), "12345679", "02", 0}}),
         u(".\nTítulos liquidados: 0 de 2."), false, {}, 0, 0},
        {"one settled, two refused", {1001, 1003}, {},
         u(".\nTítulos liquidados: 1 de 3.\nOcorreram alguns erros: 2 título(s) recusado(s).") +
             naoEncontrado(2, "1002", "12345679") + rejeitado,
         true, {2, 4, 8}, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (int cod : c.receber)
            criaReceber(sessao->Banco(), {{"CodDoctoInt", cod}, {"CodCli", 7}, {"NossoNumero", "555"}}, 2, "NOTA");
        const QString caminho = noRetorno("341", "341-retorno.ret");
        if (!c.arquivo.isEmpty())
            gravaArquivo(caminho, c.arquivo, QDate(2026, 3, 13));
        auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
        auto& f = static_cast<finance::TFrmGerCnab&>(*form);
        form->SetCaption(u("Vesk - Retorno CNAB"));
        modal.expect("FrmGerCnab", [&](ui::Form&) {
            escolhe(f, 1, caminho);
            messages.expectQuestion(true, pergunta);
            messages.expectInfo(processado(caminho) + c.caixa);
            ui::press(f.BtnProcArquivo);
            EXPECT_EQ(f.LbErros->isVisibleTo(&f), c.erros);
            EXPECT_EQ(f.ComboBHistOcorr->currentText(), c.erros ? u("Todos os titulos") : u("Títulos liquidados"));
            QList<int> status;
            for (f.TbArqRT.First(); !f.TbArqRT.Eof(); f.TbArqRT.Next())
                status << f.TbArqRT["Status"].AsInteger();
            EXPECT_EQ(status, c.status);
            f.Close();
        });
        form->ShowModal();
        form.reset();
        EXPECT_EQ(naOutraEstacao("CTAMOV WHERE CodDoctoInt = 1001 AND VlrEfetivo = 1234.56"), c.liquidados);
        EXPECT_EQ(naOutraEstacao("CTAREC WHERE CodDoctoInt = 1003 AND CodOcorrencia = '03'"), c.rejeitados);
    }
}

// The same return processed twice (chosen again after "&Novo Arquivo", as a file downloaded twice is): the first
// run settles the receivable and says it processed successfully; the second settles nothing and says so, naming the
// título it no longer finds open. The receivable is settled once.
TEST_F(CnabRetorno, TheSameFileProcessedTwiceSettlesOnceAndSaysSo) {
    const QString caminho = pastaRetorno("341") + "/RET1303.RET";
    gravaArquivo(caminho, retorno341({{QString::number(cliente), "12345678", "06", 15000}}), QDate(2026, 3, 13));
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        escolhe(f, 1, caminho);
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(processado(caminho) + u(" com sucesso"));
        ui::press(f.BtnProcArquivo);
        EXPECT_FALSE(f.LbErros->isVisibleTo(&f));
        ui::press(f.BtnProcArquivo);  // "&Novo Arquivo"
        ASSERT_EQ(f.BtnProcArquivo->text(), u("&Processar Arquivo"));

        escolhe(f, 1, caminho);
        messages.expectQuestion(true, pergunta);
        messages.expectInfo(processado(caminho) +
                            u(".\nTítulos liquidados: 0 de 1.\nOcorreram alguns erros: 1 título(s) recusado(s).") +
                            naoEncontrado(1, QString::number(cliente), "12345678"));
        ui::press(f.BtnProcArquivo);
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        EXPECT_TRUE(f.LbErros->isVisibleTo(&f));
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(naOutraEstacao(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cliente)), 1);
    EXPECT_EQ(naOutraEstacao(QString("CtaMovMv WHERE CodDoctoInt = %1").arg(cliente)), 3);
    EXPECT_EQ(naOutraEstacao(QString("CTAREC WHERE CodDoctoInt = %1").arg(cliente)), 0);
}

// In return mode the remittance's filters are hidden with their captions: no caption stands alone.
TEST_F(CnabRetorno, ReturnModeHidesTheRemittanceFiltersWithTheirCaptions) {
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        for (QLabel* rotulo : f.PanelFiltros->findChildren<QLabel*>())
            for (const char* texto : {"Data Inicial", "Data Final", "Empresa", "Ordem"})
                EXPECT_FALSE(rotulo->text() == u(texto) && rotulo->isVisibleTo(&f)) << texto;
        f.Close();
    });
    form->ShowModal();
}

// A return that fails mid-file (a row held by another workstation): what was settled before stays settled and
// is shown with the filter and the result link; the message names the título that failed.
TEST_F(CnabRetorno, TheWizardShowsWhatWasProcessedBeforeAFailure) {
    const int segundo = criaReceber(sessao->Banco(), {{"CodCli", 7}}, 2, "NOTA");
    const auto outra = travaItem(segundo);
    const QString caminho = pastaRetorno("341") + "/RET1003.Ret";
    gravaArquivo(caminho,
                 retorno341({{QString::number(cliente), "12345678", "06", 15000},
                             {QString::number(segundo), "00000077", "06", 10000},
                             {QString::number(prestadora), "12345679", "02", 0}}),
                 QDate(2026, 3, 10));
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        f.TFileListBRetorno->setCurrentRow(0);
        escolheArquivo(f);
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectError();
        ui::press(f.BtnProcArquivo);
        const QString texto = messages.boxes().last().text;
        EXPECT_TRUE(texto.contains(QString::number(segundo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u("Os títulos seguintes do arquivo não foram processados."))) << texto.toStdString();
        EXPECT_TRUE(f.DBGridRetorno->isVisibleTo(&f));
        EXPECT_TRUE(f.LbImprProtocArqRT->isVisibleTo(&f));
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        EXPECT_EQ(f.TbArqRT.RecordCount(), 1) << "the settled título, under the settled filter";
        EXPECT_EQ(f.LbRodape->text(), u("Arquivo de remessa CNAB - 1 Registro(s)"));
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cliente)), 1);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(segundo)), 0);
    EXPECT_TRUE(valor(QString("CodOcorrencia FROM CTAREC WHERE CodDoctoInt = %1").arg(prestadora)).isNull())
        << "the rest of the file was not processed";
}

// A return that fails mid-file after a título the bank reported unknown: that error is flagged with what was
// processed before the failure.
TEST_F(CnabRetorno, AFailureMidFileShowsTheErrorsBeforeIt) {
    const int segundo = criaReceber(sessao->Banco(), {{"CodCli", 7}}, 2, "NOTA");
    const auto outra = travaItem(segundo);
    gravaArquivo(pastaRetorno("341") + "/RET1003.Ret",
                 retorno341({{"77777", "00000043", "06", 1000},
                             {QString::number(cliente), "12345678", "06", 15000},
                             {QString::number(segundo), "00000077", "06", 10000}}),
                 QDate(2026, 3, 10));
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        escolheArquivo(f);
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectError();
        ui::press(f.BtnProcArquivo);
        EXPECT_EQ(f.BtnProcArquivo->text(), u("&Novo Arquivo"));
        EXPECT_TRUE(f.LbErros->isVisibleTo(&f)) << "the unknown título before the failure";
        f.ComboBHistOcorr->setCurrentIndex(finance::RetornoNaoEncontrado);
        f.ComboBHistOcorrChange();
        EXPECT_EQ(f.TbArqRT.RecordCount(), 1);
        f.Close();
    });
    form->ShowModal();
}

// The protocol's print jobs, each as its page dump.
class PaginasDoProtocolo : public report::FakePrinters {
public:
    using report::FakePrinters::FakePrinters;
    void print(const report::Pages& pages, const report::PrintRequest& request) override {
        dumps << report::dumpPages(pages);
        report::FakePrinters::print(pages, request);
    }
    QStringList dumps;
};

// The return protocol opened from the wizard's link names the file processed whole, never a name cut short
// that names no file.
TEST_F(CnabRetorno, TheReturnProtocolNamesTheFileWhole) {
    gravaArquivo(pastaRetorno("341") + "/RET16122026B.RET",
                 retorno341({{QString::number(cliente), "12345678", "06", 15000}}), QDate(2026, 3, 10));
    PaginasDoProtocolo paginas{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::Printing impressao{paginas, setup};
    auto form = ui::Form::create<finance::TFrmGerCnab>(context, *sessao, &impressao);
    auto& f = *form;
    form->SetCaption(u("Vesk - Retorno CNAB"));
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        escolheArquivo(f);
        messages.expectQuestion(true, u("SUPER, deseja realmente Processar este Arquivo de Retorno?"));
        messages.expectInfo();
        ui::press(f.BtnProcArquivo);
        modal.expect("FrmPreview", [&](ui::Form& p) {
            setup.expect(report::ScriptedPrintSetup::accept());
            messages.expectQuestion(true, u("SUPER, posso iniciar a impressão?"));
            ui::press(static_cast<report::PreviewForm&>(p).BtnPrint);
            ui::press(static_cast<report::PreviewForm&>(p).BtnClose);
        });
        QTest::mouseClick(f.LbImprProtocArqRT, Qt::LeftButton);
        f.Close();
    });
    form->ShowModal();
    ASSERT_EQ(paginas.dumps.size(), 1);
    EXPECT_TRUE(paginas.dumps[0].contains("RET16122026B.RET")) << paginas.dumps[0].toStdString();
}

// The remittance protocol: the wizard's count and total, the debtor of each row, no emission date blank.
TEST_F(CnabRetorno, TheRemittanceProtocol) {
    const QString tabela = trabalhoRemessa(1);
    finance::DadosProtocoloCNAB d;
    d.tabela = tabela;
    d.conta = u("BANCO ITAU - Agência: 0057 - Conta: 12345-7");
    d.nomeArquivo = "10031000.TXT";
    d.data = "10/03/2026";
    d.qtde = 2;
    d.total = db::Currency::fromDouble(225);
    finance::TQRListFrmProtoc_CNAB protocolo(*sessao, d);
    checkGoldenFile(FINANCE_GOLDEN_DIR, "protocolo_cnab_remessa.txt", report::dumpPages(protocolo.Prepare()));
}

}  // namespace
