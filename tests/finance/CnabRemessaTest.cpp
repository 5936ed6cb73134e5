// The CNAB remittance: file names, the 237 counter, the file and the marks as one unit (a failed write, a name
// taken today or a year ago, a receivable sent or held elsewhere), and the wizard's remittance pages.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CnabFixture.h"
#include "common/FormularioPorNome.h"
#include "finance/UGerCnab.h"
#include "finance/regras/RemessaCnab.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;
using finance::GeraRemessaCnab;
using finance::NomeArquivoRemessa;

class CnabRemessa : public CnabFixture {};

TEST(CnabRemessaNomes, NamesOfBothBanks) {
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 7));
    struct Caso {
        const char* banco;
        int dia;
        const char* nome;
    };
    const Caso casos[] = {{"341", 0, "10030907.TXT"}, {" 341 ", 5, "10030907.TXT"}, {"237", 1, "CB100301.REM"},
                          {"237", 9, "CB100309.REM"}, {"237", 10, "CB100310.REM"}, {"237", 123, "CB1003123.REM"},
                          {"001", 1, ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(NomeArquivoRemessa(c.banco, agora, c.dia), QString::fromLatin1(c.nome)) << c.banco << " " << c.dia;
}

// The day's tenth file of a 237 account: its name carries 10; counter, marks and file go together.
TEST_F(CnabRemessa, A237FileAdvancesItsCounterAndMarksItsReceivables) {
    const finance::Remessa r = GeraRemessaCnab(*sessao, 2, trabalhoRemessa(2));
    EXPECT_EQ(r.nome, "CB100310.REM");
    EXPECT_EQ(r.numero, 4);
    EXPECT_EQ(r.titulos, 1);
    EXPECT_EQ(r.caminho, pastaRemessa("237") + "/CB100310.REM");
    EXPECT_TRUE(QFileInfo::exists(r.caminho));
    EXPECT_EQ(contador("RemessaNumero"), 5);
    EXPECT_EQ(contador("RemessaDia"), 10);
    EXPECT_EQ(statusDe(bradesco), "1");
    EXPECT_EQ(valor(QString("DtaRemessa FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(statusDe(cliente), "0");
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

TEST_F(CnabRemessa, A237AccountOfAnEarlierDayStartsTheDayAt01) {
    sessao->Banco().exec("UPDATE CtaBanco SET RemessaData = ? WHERE CodCtaInt = 2", {QDate(2026, 3, 9)});
    EXPECT_EQ(GeraRemessaCnab(*sessao, 2, trabalhoRemessa(2)).nome, "CB100301.REM");
    EXPECT_EQ(contador("RemessaDia"), 1);
}

// A 341 file of the client's and the provider's receivables, due date first: the provider pays as itself.
TEST_F(CnabRemessa, A341FileCarriesEveryWorkRowWithItsPayer) {
    const finance::Remessa r = GeraRemessaCnab(*sessao, 1, trabalhoRemessa(1));
    EXPECT_EQ(r.nome, "10031000.TXT");
    EXPECT_EQ(r.titulos, 2);
    const QList<QByteArray> linhas = lerArquivo(r.caminho).split('\n');
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas[1].contains("PARCEIRA SAUDE SA")) << linhas[1].constData();
    EXPECT_TRUE(linhas[2].contains("JOSE DA CONCEICAO")) << linhas[2].constData();
    EXPECT_TRUE(linhas[2].contains("CAIXA POSTAL 99"));
    // Each title at its positions, in due-date order: "seu número" (the internal code), nosso número, the
    // document (with its instalment), the due date and the amount less its deductions.
    struct Titulo {
        int linha;
        int codigo;
        const char* nosso;
        const char* documento;
        const char* vencimento;
        const char* valor;
    };
    const Titulo titulos[] = {{1, prestadora, "12345679", "1002/2", "200326", "0000000007500"},
                              {2, cliente, "12345678", "1001", "250326", "0000000015000"}};
    for (const Titulo& t : titulos) {
        const QByteArray& l = linhas[t.linha];
        SCOPED_TRACE(l.constData());
        EXPECT_EQ(l.mid(37, 25).trimmed(), QByteArray::number(t.codigo));
        EXPECT_EQ(l.mid(62, 8), t.nosso);
        EXPECT_EQ(l.mid(110, 10).trimmed(), t.documento);
        EXPECT_EQ(l.mid(120, 6), t.vencimento);
        EXPECT_EQ(l.mid(126, 13), t.valor);
    }
    EXPECT_EQ(statusDe(cliente), "1");
    EXPECT_EQ(statusDe(prestadora), "1");
}

// A receivable entered by hand has no nosso número: the file never carries zeros. It takes the account's next
// one in the file's unit, or, with none to give, the file is refused naming the title.
TEST_F(CnabRemessa, ATitleWithoutNossoNumeroTakesTheAccountsOrIsRefused) {
    const int avulso = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodDocto", 1004}, {"Carteira", "109"},
                                                     {"VlrTotal", 40.0}, {"DtaVencimento", QDate(2026, 3, 30)}});
    messages.expectInfo();
    EXPECT_THROW(GeraRemessaCnab(*sessao, 1, trabalhoRemessa(1)), ui::Abort);
    EXPECT_TRUE(messages.boxes().last().text.contains(u("1004"))) << messages.boxes().last().text.toStdString();
    EXPECT_TRUE(messages.boxes().last().text.contains(u("O arquivo de remessa não foi gerado.")));
    EXPECT_EQ(statusDe(avulso), "0");
    EXPECT_EQ(statusDe(cliente), "0");
    EXPECT_FALSE(QFileInfo::exists(pastaRemessa("341") + "/10031000.TXT"));

    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 345 WHERE CodCtaInt = 1");
    const finance::Remessa r = GeraRemessaCnab(*sessao, 1, trabalhoRemessa(1));
    EXPECT_EQ(r.titulos, 3);
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(avulso)).toString(), "345");
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 346.0);
    const QList<QByteArray> linhas = lerArquivo(r.caminho).split('\n');
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas[3].mid(62, 8), "00000345") << linhas[3].constData();
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(linhas[i].mid(62, 8), "00000000") << i;
}

// A receivable entered by hand (no nosso número yet) sent from each bank, for each kind of slip, with the
// account's counter at 0 and above. The number is taken, or the file refused, only where the bank's layout writes
// it: 341 for every título; 237 for the slips the clinic prints, its slips printed by the bank going with zeros.
struct CasoNossoNumero {
    const char* nome;
    int conta;
    const char* impressao;  // BoletoImpressao: "0" the bank prints, "1" the clinic
    double contador;
    bool recusado;
    const char* tomado;  // the receivable's nosso número after the file, empty: none
    int de, ate;         // the detail's positions that carry it (1-based)
    const char* gravado;
};

void PrintTo(const CasoNossoNumero& c, std::ostream* os) { *os << c.nome; }

class CnabRemessaNossoNumero : public CnabFixture, public ::testing::WithParamInterface<CasoNossoNumero> {};

TEST_P(CnabRemessaNossoNumero, TakenOnlyWhereTheBanksLayoutWritesIt) {
    const CasoNossoNumero& c = GetParam();
    const QString banco = c.conta == 1 ? "341" : "237";
    const int avulso = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodCtaInt", c.conta}, {"CodDocto", 1004},
                                                     {"Carteira", c.conta == 1 ? "109" : "09"}, {"VlrTotal", 40.0},
                                                     {"BoletoImpressao", c.impressao},
                                                     {"DtaVencimento", QDate(2026, 3, 12)}});
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = ? WHERE CodCtaInt = ?", {c.contador, c.conta});
    const QString nossoDoAvulso = QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(avulso);
    const QString contadorDaConta = QString("NossoNumero FROM CtaBanco WHERE CodCtaInt = %1").arg(c.conta);
    if (c.recusado) {
        messages.expectInfo();
        EXPECT_THROW(GeraRemessaCnab(*sessao, c.conta, trabalhoRemessa(c.conta)), ui::Abort);
        const QString texto = messages.boxes().last().text;
        EXPECT_TRUE(texto.contains(u("Falta informar o próximo Nosso Número na Conta Bancária para os Títulos: 1004.")))
            << texto.toStdString();
        EXPECT_EQ(statusDe(avulso), "0");
        EXPECT_TRUE(valor(nossoDoAvulso).isNull());
        EXPECT_TRUE(QDir(pastaRemessa(banco)).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(contador("RemessaNumero"), 4) << "the 237 counter goes back with the refusal";
        return;
    }
    const finance::Remessa r = GeraRemessaCnab(*sessao, c.conta, trabalhoRemessa(c.conta));
    EXPECT_EQ(statusDe(avulso), "1");
    EXPECT_EQ(valor(nossoDoAvulso).toString(), QString::fromLatin1(c.tomado));
    EXPECT_EQ(valor(contadorDaConta).toDouble(), c.contador + (*c.tomado ? 1 : 0));
    // The receivable is due first: the file's first detail.
    const QList<QByteArray> linhas = lerArquivo(r.caminho).split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(37, 25).trimmed(), QByteArray::number(avulso)) << linhas[1].constData();
    EXPECT_EQ(linhas[1].mid(c.de - 1, c.ate - c.de + 1), QByteArray(c.gravado)) << linhas[1].constData();
}

INSTANTIATE_TEST_SUITE_P(
    CnabRemessa, CnabRemessaNossoNumero,
    ::testing::Values(
        CasoNossoNumero{"b341_bank_prints_no_counter", 1, "0", 0, true, "", 0, 0, ""},
        CasoNossoNumero{"b341_bank_prints_counter", 1, "0", 345, false, "345", 63, 70, "00000345"},
        CasoNossoNumero{"b341_clinic_prints_no_counter", 1, "1", 0, true, "", 0, 0, ""},
        CasoNossoNumero{"b341_clinic_prints_counter", 1, "1", 345, false, "345", 63, 70, "00000345"},
        CasoNossoNumero{"b237_bank_prints_no_counter", 2, "0", 0, false, "", 71, 94, "00000000000000000000001S"},
        CasoNossoNumero{"b237_bank_prints_counter", 2, "0", 345, false, "", 71, 94, "00000000000000000000001S"},
        CasoNossoNumero{"b237_clinic_prints_no_counter", 2, "1", 0, true, "", 0, 0, ""},
        CasoNossoNumero{"b237_clinic_prints_counter", 2, "1", 345, false, "345", 71, 81, "00000000345"}),
    [](const ::testing::TestParamInfo<CasoNossoNumero>& i) { return std::string(i.param.nome); });

// What makes the unit fail, and what is left: nothing marked, the counter kept, the message with its reason.
TEST_F(CnabRemessa, AFailureLeavesNothingMarkedAndTheCounterKept) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        // The file's place cannot be written: a folder stands where the file should go.
        {"unwritable", [this] { QDir(pastaRemessa("237")).mkdir("CB100310.REM"); },
         "operação abortada. O arquivo de remessa não foi gerado."},
        // A file of that name made today (the same minute for 341) is never replaced.
        {"taken today",
         [this] { gravaArquivo(pastaRemessa("237") + "/CB100310.REM", "ANTERIOR", QDate(2026, 3, 10)); },
         "operação abortada. O arquivo CB100310.REM já existe."},
        // Another workstation sent the receivable after the selection was made.
        {"sent elsewhere",
         [this] { sessao->Banco().exec("UPDATE CTAREC SET Status = '1' WHERE CodDoctoInt = ?", {bradesco}); },
         "operação abortada. O Título 1003 não está mais em aberto no Contas a Receber"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString trabalho = trabalhoRemessa(2);
        c.prepara();
        const QString antes = QString::fromLatin1(lerArquivo(pastaRemessa("237") + "/CB100310.REM"));
        messages.expectInfo();
        EXPECT_THROW(GeraRemessaCnab(*sessao, 2, trabalho), ui::Abort);
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_TRUE(messages.boxes().last().text.contains(u(c.mensagem))) << messages.boxes().last().text.toStdString();
        EXPECT_EQ(contador("RemessaNumero"), 4);
        EXPECT_EQ(contador("RemessaDia"), 9);
        EXPECT_EQ(lerArquivo(pastaRemessa("237") + "/CB100310.REM"), antes.toLatin1());
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        EXPECT_TRUE(valor(QString("DtaRemessa FROM CTAREC WHERE CodDoctoInt = %1").arg(bradesco)).isNull());
        QDir(pastaRemessa("237")).removeRecursively();
        sessao->Banco().exec("UPDATE CTAREC SET Status = '0' WHERE CodDoctoInt = ?", {bradesco});
    }
}

// A receivable another workstation holds refuses the file; nothing is marked.
TEST_F(CnabRemessa, AReceivableHeldElsewhereRefusesTheFile) {
    const QString trabalho = trabalhoRemessa(1);
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid = sessao->Banco()
                           .select(QString("select rowid from CTAREC where CodDoctoInt = %1").arg(cliente))
                           .rows.first().first().toLongLong();
    outra->lockRow("CTAREC", rid);
    messages.expectInfo();
    EXPECT_THROW(GeraRemessaCnab(*sessao, 1, trabalho), ui::Abort);
    EXPECT_TRUE(messages.boxes().last().text.contains(u("O arquivo de remessa não foi gerado.")));
    EXPECT_EQ(statusDe(cliente), "0");
    EXPECT_EQ(statusDe(prestadora), "0");
    EXPECT_FALSE(QFileInfo::exists(pastaRemessa("341") + "/10031000.TXT"));
}

// A file of that name from a year ago is replaced: the names carry no year.
TEST_F(CnabRemessa, AFileOfAnEarlierYearIsReplaced) {
    const QString caminho = pastaRemessa("237") + "/CB100310.REM";
    gravaArquivo(caminho, "DO ANO PASSADO", QDate(2025, 3, 10));
    GeraRemessaCnab(*sessao, 2, trabalhoRemessa(2));
    EXPECT_TRUE(lerArquivo(caminho).startsWith("01REMESSA"));
    EXPECT_EQ(statusDe(bradesco), "1");
}

// The wizard: "Remessa CNAB" on the 341 account, "Todos", "&Próximo >", "&Gerar Arquivo"; the button stays off
// until "&Novo Arquivo", after which the sent receivables no longer show.
TEST_F(CnabRemessa, TheWizardMakesOneFilePerSelection) {
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        EXPECT_EQ(f.Caption(), u("Vesk - Transferência Eletrônica de Dados - CNAB"));
        EXPECT_FALSE(f.BtnAdicionaTodos->isEnabled());
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(1));
        f.DBLookupCBContaBancoCloseUp();
        f.LbFiltraTitulosClick();
        EXPECT_EQ(f.QryCtaRec.RecordCount(), 2);
        EXPECT_EQ(f.LbCtaBanco->text(), u("Nova Conta Bancária"));
        ui::press(f.BtnAdicionaTodos);
        ui::press(f.BtnAdicionaTodos);  // already there: nothing changes
        EXPECT_EQ(f.LbQtdeTitulos->text(), "2");
        EXPECT_EQ(f.LbVlrTotal->text(), "225,00");
        ui::press(f.BtnProximo);
        EXPECT_EQ(f.EdQtdeTitulos->text(), "2");
        EXPECT_EQ(f.EdDtaRemessa->text(), "10/03/2026");
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?"));
        messages.expectInfo(u("Gerou remessa 1 no arquivo ") + pastaRemessa("341") + "/10031000.TXT");
        ui::press(f.BtnGeraArquivo);
        EXPECT_EQ(f.EdNomeArquivo->text(), "10031000.TXT");
        EXPECT_FALSE(f.BtnGeraArquivo->isEnabled());
        EXPECT_EQ(f.BtnAnterior->text(), u("&Novo Arquivo"));
        EXPECT_FALSE(f.LbImprProtocArqRM->isHidden());
        ui::press(f.BtnAnterior);
        EXPECT_EQ(f.QryCtaRec.RecordCount(), 0);
        EXPECT_EQ(f.LbQtdeTitulos->text(), "0");
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(statusDe(cliente), "1");
    EXPECT_EQ(statusDe(prestadora), "1");
    EXPECT_EQ(linhas("CTAREC WHERE Status = '1'"), 2);
}

// The clerk's remittance from the 237 account, whose counter is 0, of a receivable whose slip the bank prints
// and numbers: the wizard makes the file, the título with zeros where the clinic's nosso número would go.
TEST_F(CnabRemessa, TheWizardSendsA237SlipTheBankPrintsWithTheCounterAt0) {
    const int avulso = criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodCtaInt", 2}, {"CodDocto", 1004},
                                                     {"Carteira", "09"}, {"VlrTotal", 40.0}, {"BoletoImpressao", "0"},
                                                     {"DtaVencimento", QDate(2026, 3, 12)}});
    ASSERT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 2").toDouble(), 0.0);
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(2));
        f.DBLookupCBContaBancoCloseUp();
        f.LbFiltraTitulosClick();
        EXPECT_EQ(f.QryCtaRec.RecordCount(), 2);
        ui::press(f.BtnAdicionaTodos);
        ui::press(f.BtnProximo);
        messages.expectQuestion(true, u("SUPER, esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?"));
        messages.expectInfo(u("Gerou remessa 4 no arquivo ") + pastaRemessa("237") + "/CB100310.REM");
        ui::press(f.BtnGeraArquivo);
        EXPECT_EQ(f.EdNomeArquivo->text(), "CB100310.REM");
        f.Close();
    });
    form->ShowModal();
    form.reset();
    EXPECT_EQ(statusDe(avulso), "1");
    EXPECT_EQ(statusDe(bradesco), "1");
    EXPECT_TRUE(valor(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(avulso)).isNull());
    const QList<QByteArray> linhas = lerArquivo(pastaRemessa("237") + "/CB100310.REM").split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(70, 24), "00000000000000000000001S") << linhas[1].constData();
}

// Removing the last row sets the labels to 0 and "0,00" whatever its value; the filter keeps to its account.
TEST_F(CnabRemessa, RemovingAndFilteringInTheWizard) {
    criaReceber(sessao->Banco(), {{"CodCli", 7}, {"CodDocto", 1004}, {"Status", "1"}, {"VlrTotal", 10.0}});
    criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 3}, {"Cnab", "1"}});
    auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
    auto& f = static_cast<finance::TFrmGerCnab&>(*form);
    modal.expect("FrmGerCnab", [&](ui::Form&) {
        EXPECT_EQ(f.DBLookupCBContaBanco->count(), 2);  // an account without CNAB is not offered
        f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(1));
        f.DBLookupCBContaBancoCloseUp();
        f.MaskEdDtaIni->setText("21/03/2026");
        f.LbFiltraTitulosClick();  // only the start: every due date
        EXPECT_EQ(f.QryCtaRec.RecordCount(), 2);
        f.MaskEdDtaFin->setText("31/03/2026");
        f.LbFiltraTitulosClick();
        EXPECT_EQ(f.QryCtaRec.RecordCount(), 1);
        f.MaskEdDtaIni->setText("01/04/2026");
        messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        EXPECT_THROW(f.LbFiltraTitulosClick(), ui::Abort);
        f.MaskEdDtaIni->clear();
        f.MaskEdDtaFin->clear();
        f.LbFiltraTitulosClick();
        ui::press(f.BtnAdicionaTodos);
        f.LbRemoveTituloClick();
        EXPECT_EQ(f.LbQtdeTitulos->text(), "1");
        f.LbRemoveTituloClick();
        EXPECT_EQ(f.LbQtdeTitulos->text(), "0");
        EXPECT_EQ(f.LbVlrTotal->text(), "0,00");
        EXPECT_FALSE(f.BtnProximo->isEnabled());
        f.Close();
    });
    form->ShowModal();
}

}  // namespace
