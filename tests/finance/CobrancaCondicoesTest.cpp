// A month generated on workstation A and left on its review page while workstation B changes, through its own
// company form, a contract or billing field the run read (the monthly value, an exam's price, a retention, the due
// day, the cycle, the bank account, a discount band, a branch's value in its head office's document): A's
// "&Aceitar Cobrança" is refused naming the company and the field, and writes nothing; the month generated again
// bills the contract as it is now and is accepted. A change of what the acceptance writes itself (the last billing
// date, the account's nosso número), or of a field that bills nothing, lets the run be accepted as it is.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "ContratoEmDuasEstacoes.h"
#include "NomeDoCaso.h"

#include "common/Utf8.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace construtores;
using common::u;

class CondicaoAlterada;

// A row: the contract of PADARIA ALFA (100,00 a month due on the 10th, ISS not retained, account 1) with `contrato`
// on top, what else `prepara` makes before A's run; what B's clerk does on B's company form while A waits on the
// review page; A's refusal (none: accepted as generated); the receivable B reads once A accepts (the run generated
// again after a refusal, on account `conta`).
struct CasoCondicao {
    const char* nome;
    Campos contrato;
    std::function<void(CondicaoAlterada&)> prepara;
    std::function<void(CondicaoAlterada&)> emB;
    QString recusa;
    QString titulo;
    int conta = 1;
};

void PrintTo(const CasoCondicao& c, std::ostream* os) { *os << c.nome; }

// The item of a combo chosen as a user does.
void escolheCondicao(QComboBox* combo, int indice) {
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// PADARIA ALFA's contract with `contrato()` on top, and what `prepara()` makes, before A's run; B's session with
// the register forms.
class CondicoesEmDuasEstacoes : public ContratoEmDuasEstacoes {
public:
    using CobrancaFixture::cria;
    using PrincFixture::insere;
    using PrincFixture::sessao;

    void SetUp() override {
        ContratoEmDuasEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"Carteira", "109"}, {"NossoNumero", 3000.0}});
        sessao->Banco().exec("UPDATE psystem SET PctISS = 2");
        Campos campos = empresaDoForm("PADARIA ALFA");
        campos.insert(contrato());
        c = cria(campos);
        prepara();
        // Billed up to February: March goes on from there.
        for (int e : {c, filial})
            if (e)
                insere("CtaCadeia", {{"CodCli", e}, {"DtaFimCobranca", QDate(2026, 2, 10)}, {"DtaFimValor", QDate(2026, 2, 10)},
                                     {"DtaFimExOcup", QDate(2026, 2, 10)}, {"DtaFimExComp", QDate(2026, 2, 10)},
                                     {"DtaFimFunc", QDate(2026, 2, 10)}});
    }
    virtual Campos contrato() const { return {}; }
    virtual void prepara() {}

    // A company as the company form saves one: its registration fields, and each field the run reads set.
    static Campos empresaDoForm(const char* nome) {
        return {{"Nome", nome}, {"Fantasia", nome}, {"Endereco_F", "RUA A, 1"}, {"Bairro_F", "CENTRO"},
                {"Cidade_F", "CAMPINAS"}, {"Cep_F", "13000000"}, {"CodCNAE", "86305"}, {"CodPrestadora", 1},
                {"Status", "0"}, {"DtaIniContrato", QDate(2025, 12, 10)}, {"QtdeFContrato", 0}, {"VlrAvaliacao", 0.0},
                {"VlrPPRA", 0.0}, {"VlrPPP", 0.0}, {"VlrExAd", 0.0}, {"VlrExDe", 0.0}, {"VlrExMF", 0.0},
                {"VlrExPe", 0.0}, {"VlrExRT", 0.0}};
    }

    // What an acceptance writes, as B reads it: the receivables and what they keep, the companies' registry extras,
    // the counters of receivables and nosso números.
    QStringList escrito() override {
        QStringList r;
        for (const char* t : {"CTAREC", "CtaRecMv", "CtaRecOb", "CtaPeriodo", "CtaCiclo", "CtaCicloAvulso", "CliAdReg"})
            r << QString("%1: %2").arg(t).arg(b->Banco().select(QString("SELECT count(*) FROM %1").arg(t)).rows[0][0].toInt());
        r << "CodDoctoInt " + b->Banco().select("SELECT Codigo FROM NroSeq WHERE Campo = 'CodDoctoInt'").rows.value(0).value(0).toString();
        for (const QVariantList& l : b->Banco().select("SELECT CodCtaInt, NossoNumero FROM CtaBanco ORDER BY CodCtaInt").rows)
            r << QString("NossoNumero %1: %2").arg(l[0].toInt()).arg(l[1].toDouble());
        return r;
    }
    // The company's receivable as B reads it: total, ISS, due date and account.
    QString titulo() {
        const QVariantList l =
            b->Banco()
                .select("SELECT VlrTotal, VlrISS, DtaVencimento, CodCtaInt FROM CTAREC WHERE CodCli = ?", {c})
                .rows.value(0);
        if (l.isEmpty())
            return "nenhum";
        return QString("%1; ISS %2; %3; conta %4")
            .arg(db::Currency::fromDouble(l[0].toDouble()).toString(), db::Currency::fromDouble(l[1].toDouble()).toString(),
                 l[2].toDate().toString("dd/MM/yyyy"))
            .arg(l[3].toInt());
    }

    int c = 0;
    int filial = 0;
};

class CondicaoAlterada : public CondicoesEmDuasEstacoes, public ::testing::WithParamInterface<CasoCondicao> {
public:
    Campos contrato() const override { return GetParam().contrato; }
    void prepara() override {
        if (GetParam().prepara)
            GetParam().prepara(*this);
    }
};

constexpr int kContrato = 2;    // the company form's "Contrato" page
constexpr int kFinanceiro = 3;  // its "Financeiro" page

QString recusaCondicao(const char* campo, const char* empresa = "PADARIA ALFA") {
    return u("SUPER, operação abortada. O campo \"%1\" da empresa %2 foi alterado depois que esta cobrança foi gerada: "
             "gere a cobrança de novo.")
        .arg(u(campo), u(empresa));
}

std::vector<CasoCondicao> casosCondicao() {
    return {
        {"nothing changed: accepted as generated", {}, nullptr, nullptr, {}, "100,00; ISS 0,00; 10/03/2026; conta 1"},
        {"the monthly value 100,00 made 150,00",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kContrato,
                          [](registers::TFrmClientes& f) { digitaNoCampo(f.DBEdVlrCobrado, "150,00"); });
         },
         recusaCondicao("Valor do contrato"),
         "150,00; ISS 0,00; 10/03/2026; conta 1"},
        {"a periodic exam's price 30,00 made 45,00",
         {{"CobrExInclui", "1"}, {"CobrExPe", "0"}, {"VlrExPe", 30.0}},
         [](CondicaoAlterada& t) { criaExameAso(t.sessao->Banco(), t.c, 0, QDate(2026, 3, 2)); },
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kContrato, [](registers::TFrmClientes& f) {
                 f.RadioBtnExPe->click();
                 digitaNoCampo(f.DBEdVlrExVovezedezir, "45,00");
             });
         },
         recusaCondicao("Exame Periódico - Valor cobrado"),
         "145,00; ISS 0,00; 10/03/2026; conta 1"},
        {"the ISS retained",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kFinanceiro, [](registers::TFrmClientes& f) {
                 f.DBCheckBRetemISS->setFocus();
                 f.DBCheckBRetemISS->click();
             });
         },
         recusaCondicao("Retenções e cobrança - ISS"),
         "100,00; ISS 2,00; 10/03/2026; conta 1"},
        {"the due day 10 made 20",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kFinanceiro, [](registers::TFrmClientes& f) {
                 digitaNoCampo(f.DBEdDiaVencimento, "20");
                 f.DBEdDiaFechamento->setFocus();
             });
         },
         recusaCondicao("Dia vencimento"),
         "100,00; ISS 0,00; 20/03/2026; conta 1"},
        {"the monthly cycle made quarterly",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kContrato,
                          [](registers::TFrmClientes& f) { escolheCondicao(f.ComboBTipoVencimento, 2); });
         },
         recusaCondicao("Período de cobrança"),
         "100,00; ISS 0,00; 10/03/2026; conta 1"},
        {"the bank account 1 made 2",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kFinanceiro, [](registers::TFrmClientes& f) {
                 digitaNoCampo(f.DBEdCodCtaInt, "2");
                 f.DBEdDiaVencimento->setFocus();
             });
         },
         recusaCondicao("Conta bancária"),
         "100,00; ISS 0,00; 10/03/2026; conta 2",
         2},
        {"a discount band's price 20,00 made 25,00",
         {{"TipoContrato", "0"}, {"VlrCobrado", 10.0}},
         [](CondicaoAlterada& t) {
             criaFuncionarios(t.sessao->Banco(), t.c, 3);
             t.insere("CliDesco", {{"CodCli", t.c}, {"Qtde", 5}, {"VlrCobrado", 20.0}});
         },
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kContrato, [](registers::TFrmClientes& f) {
                 ui::DBGrid& grade = *f.DBGridCliDesco;
                 int coluna = 0;
                 while (coluna < grade.model()->columnCount() && grade.ColumnTitle(coluna) != "Valor")
                     ++coluna;
                 ASSERT_LT(coluna, grade.model()->columnCount());
                 grade.Sync();
                 ASSERT_TRUE(grade.model()->setData(grade.model()->index(0, coluna), "25,00"));
             });
         },
         recusaCondicao("Tabela de quantidade"),
         "75,00; ISS 0,00; 10/03/2026; conta 1"},
        {"a branch's monthly value in its head office's document 50,00 made 80,00",
         {{"TipoEmpresa", "1"}},
         [](CondicaoAlterada& t) {
             Campos f = CondicoesEmDuasEstacoes::empresaDoForm("PADARIA ALFA FILIAL");
             f.insert({{"TipoEmpresa", "3"}, {"CodMatriz", t.c}, {"CodCtaInt", QVariant()}, {"VlrCobrado", 50.0}});
             t.filial = t.cria(f);
         },
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.filial, kContrato,
                          [](registers::TFrmClientes& f) { digitaNoCampo(f.DBEdVlrCobrado, "80,00"); });
         },
         recusaCondicao("Valor do contrato", "PADARIA ALFA FILIAL"),
         "180,00; ISS 0,00; 10/03/2026; conta 1"},
        {"only what the acceptance writes: the last billing date typed, the nosso numero moved",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, kFinanceiro, [](registers::TFrmClientes& f) {
                 digitaNoCampo(f.DBEdDtaUltCobranca, "10/02/2026");
                 f.DBEdDiaVencimento->setFocus();
             });
             // B's own acceptance drew numbers of the account meanwhile.
             t.b->Banco().exec("UPDATE CtaBanco SET NossoNumero = 1600 WHERE CodCtaInt = 1");
         },
         {},
         "100,00; ISS 0,00; 10/03/2026; conta 1"},
        {"a field that bills nothing: the trade name",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, 0, [](registers::TFrmClientes& f) { digitaNoCampo(f.DBEdFantasia, "ALFA PAES"); });
         },
         {},
         "100,00; ISS 0,00; 10/03/2026; conta 1"},
    };
}

std::string nomeCasoCondicao(const ::testing::TestParamInfo<CasoCondicao>& i) {
    return NomeDoCaso(i.index, i.param.nome);
}

TEST_P(CondicaoAlterada, AFieldTheRunReadChangedBeforeItsAcceptanceRefusesItNamingItAndTheRunGeneratedAgainIsAccepted) {
    const CasoCondicao& caso = GetParam();
    auto f = abre();
    gera(*f, 1);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    if (caso.emB)
        caso.emB(*this);
    if (!caso.recusa.isEmpty()) {
        aceiteRecusado(*f, caso.recusa);
        EXPECT_EQ(b->Banco().select("SELECT count(*) FROM _locks").rows[0][0].toInt(), 0) << "nothing held";
        cancelaCobranca(*f);
        if (caso.conta != 1) {
            f->EdCodCtaInt->setText(QString::number(caso.conta));
            f->EdCodCtaIntExit();
        }
        gera(*f, 1);
        ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    }
    aceita(*f);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    f->Close();
    f.reset();
    EXPECT_EQ(titulo(), caso.titulo);
    EXPECT_EQ(b->Banco().select("SELECT count(*) FROM CTAREC").rows[0][0].toInt(), 1) << "one receivable";
}

INSTANTIATE_TEST_SUITE_P(DuasEstacoes, CondicaoAlterada, ::testing::ValuesIn(casosCondicao()), nomeCasoCondicao);

// B's clerk is still changing the company (its form in edit, the change not confirmed) when A accepts: A's acceptance
// meets the company B holds and writes nothing; B gives the change up, and A's same run is accepted.
class CondicaoEmEdicao : public CondicoesEmDuasEstacoes {};

TEST_F(CondicaoEmEdicao, ACompanyBeingChangedElsewhereLetsNothingBeAcceptedUntilItIsLeft) {
    auto f = abre();
    gera(*f, 1);
    const QStringList antes = escrito();
    abreRegistroEm<registers::TFrmClientes>(*b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli", c,
                                            [&](registers::TFrmClientes& fb) {
                                                fb.PageCCliente->SetActivePageIndex(kContrato);
                                                digitaNoCampo(fb.DBEdVlrCobrado, "150,00");
                                                messages.expectQuestion(
                                                    true, u("SUPER, esta operação irá gravar os Lançamentos no contas "
                                                            "a receber. Aceita realmente essa cobrança ?"));
                                                messages.expectError();
                                                ui::press(f->BtnAceita);
                                                const QString dito = messages.boxes().last().text;
                                                EXPECT_TRUE(dito.endsWith(u(" As alterações pendentes foram descartadas.")))
                                                    << dito.toStdString();
                                                EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
                                                EXPECT_EQ(escrito(), antes) << "nothing written";
                                                mensagensB.expectQuestion(true);
                                                ui::press(fb.BtnCancelar);
                                            });
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    aceita(*f);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    f->Close();
    f.reset();
    EXPECT_EQ(titulo(), "100,00; ISS 0,00; 10/03/2026; conta 1");
}

}  // namespace
