// The remittance and the payer's address, through the wizard as the clerk makes a file: a company saved before its
// billing address was copied from the invoicing one is sent with the invoicing address, byte for byte as a billing
// address of the same values; a payer (company or provider) the bank would reject for its address refuses the whole
// file, naming each título, with nothing marked, numbered or counted.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "CnabFixture.h"
#include "NomeDoCaso.h"
#include "common/FormularioPorNome.h"
#include "finance/UGerCnab.h"
#include "platform/db/Database.h"
#include "platform/ui/LinkLabel.h"

namespace {

using common::u;

class CnabEndereco : public CnabFixture {
protected:
    // The wizard on account `conta`: "Filtra Títulos", "Todos", "&Próximo >", "&Gerar Arquivo", Yes to its question;
    // `resultado` the box that follows. Returns the file's name the wizard shows (empty when none).
    QString remessaPeloAssistente(int conta, const QString& resultado) {
        auto form = common::CriaFormulario(*sessao, "FrmGerCnab");
        auto& f = static_cast<finance::TFrmGerCnab&>(*form);
        QString nome;
        modal.expect("FrmGerCnab", [&](ui::Form&) {
            f.DBLookupCBContaBanco->setCurrentIndex(f.DBLookupCBContaBanco->findData(conta));
            f.DBLookupCBContaBancoCloseUp();
            f.LbFiltraTitulosClick();
            ui::press(f.BtnAdicionaTodos);
            ui::press(f.BtnProximo);
            messages.expectQuestion(true, u("SUPER, esta operação irá gerar o arquivo CNAB. Deseja realmente prosseguir?"));
            messages.expectInfo(resultado);
            ui::press(f.BtnGeraArquivo);
            if (!f.EdNomeArquivo->isHidden())
                nome = f.EdNomeArquivo->text();
            else
                EXPECT_EQ(f.BtnAnterior->text(), u("<A&nterior"));
            f.Close();
        });
        form->ShowModal();
        return nome;
    }
    // Client 7 as a company saved before: no billing address, its invoicing one typed.
    void empresaSalvaAntes() {
        sessao->Banco().exec("UPDATE CliAdAdm SET Endereco_C = NULL, Bairro_C = NULL, Cidade_C = NULL, Cep_C = NULL, "
                             "UF_C = NULL WHERE CodCli = 7");
        sessao->Banco().exec("UPDATE CLIENTES SET Endereco_F = 'RUA DA NOTA 5', Bairro_F = 'GONZAGA', "
                             "Cidade_F = 'SANTOS', UF_F = 'SP', Cep_F = '11060001' WHERE CodCli = 7");
    }
    // The detail line (the file's second) of the título of client 7.
    QByteArray detalheDoCliente(const QString& caminho) {
        for (const QByteArray& l : lerArquivo(caminho).split('\n'))
            if (l.startsWith('1') && l.contains("JOSE DA CONCEICAO"))
                return l;
        ADD_FAILURE() << "no detail of client 7 in " << caminho.toStdString();
        return {};
    }
    // What another workstation reads.
    QVariant lido(const QString& sql) {
        auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
        return outra->select("SELECT " + sql).rows.value(0).value(0);
    }
};

struct Banco {
    const char* banco;
    int conta;
    const char* arquivo;  // the file the wizard makes
    const char* resultado;
    const char* rua;      // 275-314
    const char* depois;   // 315-326
    const char* fim;      // 335-351 (341: city and state; 237: blanks)
};

void PrintTo(const Banco& b, std::ostream* os) { *os << b.banco; }

class CnabEnderecoPorBanco : public CnabEndereco, public ::testing::WithParamInterface<Banco> {};

// The company saved before goes with its invoicing address at the bank's positions, and the detail is the same bytes
// a billing address of those values gives.
TEST_P(CnabEnderecoPorBanco, ACompanySavedBeforeIsSentWithItsInvoicingAddress) {
    const Banco& b = GetParam();
    empresaSalvaAntes();
    const QString pasta = pastaRemessa(b.banco);
    EXPECT_EQ(remessaPeloAssistente(b.conta, u(b.resultado) + pasta + "/" + b.arquivo), QString::fromLatin1(b.arquivo));
    const QByteArray linha = detalheDoCliente(pasta + "/" + b.arquivo);
    ASSERT_EQ(linha.size(), 401) << linha.constData();  // and its carriage return
    EXPECT_EQ(linha.mid(274, 40), QByteArray(b.rua).leftJustified(40, ' '));
    EXPECT_EQ(linha.mid(314, 12), QByteArray(b.depois).leftJustified(12, ' '));
    EXPECT_EQ(linha.mid(326, 8), "11060001");
    EXPECT_EQ(linha.mid(334, 17), QByteArray(b.fim).leftJustified(17, ' '));
    EXPECT_EQ(lido(QString("Status FROM CTAREC WHERE CodDoctoInt = %1").arg(b.conta == 1 ? cliente : bradesco)).toString(),
              "1");
    EXPECT_TRUE(lido("Endereco_C FROM CliAdAdm WHERE CodCli = 7").isNull()) << "nothing stored is rewritten";

    // The same values as a billing address: the same detail, byte for byte.
    sessao->Banco().exec("UPDATE CliAdAdm SET Endereco_C = 'RUA DA NOTA 5', Bairro_C = 'GONZAGA', Cidade_C = "
                         "'SANTOS', UF_C = 'SP', Cep_C = '11060001' WHERE CodCli = 7");
    sessao->Banco().exec("UPDATE CLIENTES SET Endereco_F = 'OUTRA RUA', Cep_F = '22222222' WHERE CodCli = 7");
    sessao->Banco().exec("UPDATE CTAREC SET Status = '0', DtaRemessa = NULL");
    QDir(pasta).removeRecursively();
    const QString segundo = remessaPeloAssistente(b.conta, QString());
    ASSERT_FALSE(segundo.isEmpty()) << "the second remittance wrote no file";
    EXPECT_EQ(detalheDoCliente(pastaRemessa(b.banco) + "/" + segundo), linha);
}

const Banco kBancos[] = {
    {"237", 2, "CB100310.REM", "Gerou remessa 4 no arquivo ", "RUA DA NOTA 5 GONZAGA SANTOS SP", "", ""},
    {"341", 1, "10031000.TXT", "Gerou remessa 1 no arquivo ", "RUA DA NOTA 5", "GONZAGA", "SANTOS         SP"},
};

INSTANTIATE_TEST_SUITE_P(Bancos, CnabEnderecoPorBanco, ::testing::ValuesIn(kBancos),
                         [](const ::testing::TestParamInfo<Banco>& i) { return std::string("Banco") + i.param.banco; });

// Payers the bank would reject, company or provider, on each bank: the file is refused whole before any counter, mark
// or nosso número is taken; the message names each título with its payer and what it lacks.
struct Recusa {
    const char* descricao;
    std::vector<const char*> estraga;
    int conta;
    std::vector<const char*> linhas;
};

void PrintTo(const Recusa& r, std::ostream* os) { *os << r.descricao; }

class CnabEnderecoRecusa : public CnabEndereco, public ::testing::WithParamInterface<Recusa> {};

TEST_P(CnabEnderecoRecusa, RefusesTheWholeFileNamingEachPayer) {
    const Recusa& r = GetParam();
    for (const char* sql : r.estraga)
        sessao->Banco().exec(QString::fromUtf8(sql));
    // A título never printed, of a payer with its address, which the file would number.
    criaEmpresa(sessao->Banco(), {{"CodCli", 20}, {"Nome", "TERCEIRA LTDA"}, {"NroDocto", "11444777000161"}});
    insere("CliAdAdm", {{"CodCli", 20}, {"Endereco_C", "RUA TRES 3"}, {"Cep_C", "01003000"}});
    const int avulso = criaReceber(sessao->Banco(), {{"CodCli", 20}, {"CodCtaInt", r.conta},
                                                     {"CodDocto", 1004}, {"Carteira", r.conta == 1 ? "109" : "09"},
                                                     {"BoletoImpressao", "1"}, {"VlrTotal", 40.0},
                                                     {"DtaVencimento", QDate(2026, 4, 30)}});
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 700");
    QString linhas;
    for (const char* l : r.linhas)
        linhas += u(l) + "\n";
    const QString nome = remessaPeloAssistente(
        r.conta, u("SUPER, operação abortada. Endereço do sacado incompleto:\n") + linhas +
                     u("Complete o endereço no cadastro do sacado. O arquivo de remessa não foi gerado."));
    EXPECT_TRUE(nome.isEmpty());
    const QString banco = r.conta == 1 ? "341" : "237";
    EXPECT_TRUE(QDir(pastaRemessa(banco)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(lido("count(*) FROM CTAREC WHERE Status <> '0' OR DtaRemessa IS NOT NULL").toInt(), 0);
    EXPECT_TRUE(lido(QString("NossoNumero FROM CTAREC WHERE CodDoctoInt = %1").arg(avulso)).isNull());
    EXPECT_EQ(lido(QString("NossoNumero FROM CtaBanco WHERE CodCtaInt = %1").arg(r.conta)).toDouble(), 700.0);
    EXPECT_EQ(lido("RemessaNumero FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 4);
    EXPECT_EQ(lido("RemessaDia FROM CtaBanco WHERE CodCtaInt = 2").toInt(), 9);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    // Mended, the same selection goes.
    sessao->Banco().exec("DELETE FROM CliAdAdm WHERE CodCli = 7");
    insere("CliAdAdm", {{"CodCli", 7}, {"Endereco_C", "CAIXA POSTAL 99"}, {"Cep_C", "11410000"}});
    sessao->Banco().exec("UPDATE PRESTADO SET Endereco = 'AV PARCEIRA 200', Cep = '13010000' WHERE CodPrestadora = 12");
    const QString feito = remessaPeloAssistente(r.conta, QString());
    EXPECT_FALSE(feito.isEmpty());
    EXPECT_EQ(lido(QString("Status FROM CTAREC WHERE CodDoctoInt = %1").arg(avulso)).toString(), "1");
}

const Recusa kRecusas[] = {
    {"company with no address on 237",
     {"DELETE FROM CliAdAdm WHERE CodCli = 7"},
     2,
     {"Título 1003 - Empresa 7 JOSE DA CONCEICAO: sem Endereço e sem CEP"}},
    {"company with a CEP of zeros on 341",
     {"UPDATE CliAdAdm SET Cep_C = '00000000' WHERE CodCli = 7"},
     1,
     {"Título 1001 - Empresa 7 JOSE DA CONCEICAO: CEP 00000000 inválido"}},
    {"provider without street on 341",
     {"UPDATE PRESTADO SET Endereco = NULL WHERE CodPrestadora = 12"},
     1,
     {"Título 1002/2 - Prestadora 12 PARCEIRA SAUDE SA: sem Endereço"}},
    {"provider with a short CEP and company without street on 341, in due date order",
     {"UPDATE PRESTADO SET Cep = '1301000' WHERE CodPrestadora = 12",
      "UPDATE CliAdAdm SET Endereco_C = NULL WHERE CodCli = 7"},
     1,
     {"Título 1002/2 - Prestadora 12 PARCEIRA SAUDE SA: CEP 1301000 inválido",
      "Título 1001 - Empresa 7 JOSE DA CONCEICAO: sem Endereço"}},
};

INSTANTIATE_TEST_SUITE_P(Casos, CnabEnderecoRecusa, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& i) { return NomeDoCaso(i.index, i.param.descricao); });

}  // namespace
