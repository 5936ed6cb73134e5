// A row the acceptance writes for a company, held on another workstation by the company's own form (the clerk
// editing one of its additional charges): A's "&Aceitar Cobrança" is refused naming the company and that
// workstation, writes nothing, and the same run is accepted once B's clerk has left it. "Última cobrança" typed there
// holds nothing: A's acceptance goes through, and B's save does not overwrite the date it wrote unknowingly.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "CondicoesEmDuasEstacoes.h"
#include "NomeDoCaso.h"

#include "common/Utf8.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliente.h"
#include "registers/UCobrAd.h"

namespace {

using namespace construtores;
using common::u;

constexpr int kLaudoMensal = -41;   // "LAUDO ERGONÔMICO", a monthly additional charge of the contract
constexpr int kPaginaFinanceiro = 3;  // the company form's "Financeiro" page

class EmUsoEmB;

// A row: the contract on top of PADARIA ALFA's, then what B's clerk holds, on B's company form opened with "Editar":
// `segura` runs there, A accepts (refused) inside it, and it leaves the row as the clerk does; the form is then
// confirmed. `titulo` is the receivable the same run makes once accepted.
struct CasoEmUsoEmB {
    const char* nome;
    Campos contrato;
    const char* titulo;
    std::function<void(EmUsoEmB&, registers::TFrmClientes&, const std::function<void()>&)> segura;
};

void PrintTo(const CasoEmUsoEmB& c, std::ostream* os) { *os << c.nome; }

class EmUsoEmB : public CondicoesEmDuasEstacoes, public ::testing::WithParamInterface<CasoEmUsoEmB> {
public:
    using PrincFixture::messages;

    Campos contrato() const override { return GetParam().contrato; }

    void prepara() override {
        b->Banco().setSessionLabel("SUPER@ESTACAO-B");
        insere("CliAdReg", {{"CodCli", c}, {"Etiqueta", "1"}});
        criaExame(sessao->Banco(), {{"CodExame", kLaudoMensal}, {"Descricao", u("LAUDO ERGONÔMICO")}, {"VlrExame", 50.0}});
        insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", kLaudoMensal}, {"Qtde", 1}, {"VlrUnitario", 50.0},
                          {"Calcula", "0"}, {"TipoCobrAd", "2"}, {"QtdeParcelas", 0}, {"QtdeFatura", 0},
                          {"CodUsuario", 1}, {"DtaCad", QDate(2026, 2, 1)}});
    }
    // A's acceptance meets the row B holds: an error naming the company and B, nothing written.
    // The record numbers and nosso números drawn before the refusal stay used, as after every refused acceptance.
    QStringList tabelas() {
        QStringList r = escrito();
        r.removeIf([](const QString& l) { return l.startsWith("CodDoctoInt") || l.startsWith("NossoNumero"); });
        return r;
    }
    void recusadoNaEmpresa(finance::TFrmGerCobr& f) {
        const QStringList antes = tabelas();
        messages.expectQuestion(true, u("SUPER, esta operação irá gravar os Lançamentos no contas a receber. Aceita "
                                        "realmente essa cobrança ?"));
        messages.expectError();
        ui::press(f.BtnAceita);
        const QString dito = messages.boxes().last().text;
        EXPECT_EQ(dito, u("A empresa PADARIA ALFA está em uso em outra estação: Registro bloqueado por outro usuário "
                          "(SUPER@ESTACAO-B). Tente novamente em instantes. As alterações pendentes foram descartadas."));
        EXPECT_EQ(f.EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
        EXPECT_EQ(tabelas(), antes) << "nothing written";
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
};

std::vector<CasoEmUsoEmB> casosEmUsoEmB() {
    return {
        {"an additional charge being changed in its dialog",
         {},
         "150,00; ISS 0,00; 10/03/2026; conta 1",
         [](EmUsoEmB& t, registers::TFrmClientes& f, const std::function<void()>& aceite) {
             f.PageCCliente->SetActivePageIndex(kPaginaFinanceiro);
             f.PageCFinanceiro->SetActivePageIndex(0);
             ASSERT_TRUE(f.TbCobrAd.Locate("CodExame", {kLaudoMensal}));
             t.modalB.expect("FrmCobrAd", [&](ui::Form& d) {
                 auto& a = static_cast<registers::TFrmCobrAd&>(d);
                 a.DBEdQtde->setFocus();
                 a.DBEdQtde->selectAll();
                 QTest::keyClicks(a.DBEdQtde, "1");
                 aceite();
                 t.mensagensB.expectQuestion(true);
                 ui::press(a.BtnCancelar);
             });
             ui::press(f.BtnEditarCobrAd);
         }},
    };
}

std::string nomeCasoEmUsoEmB(const ::testing::TestParamInfo<CasoEmUsoEmB>& i) { return NomeDoCaso(i.index, i.param.nome); }

TEST_P(EmUsoEmB, ARowOfTheCompanyHeldElsewhereRefusesTheAcceptanceNamingTheCompanyUntilItIsLeft) {
    auto f = abre();
    gera(*f, 1);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    abreRegistroEm<registers::TFrmClientes>(*b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli", c,
                                            [&](registers::TFrmClientes& fb) {
                                                GetParam().segura(*this, fb, [&] { recusadoNaEmpresa(*f); });
                                                ui::press(fb.BtnOk);
                                            });
    EXPECT_EQ(modalB.pending(), 0);
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    aceita(*f);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    f->Close();
    f.reset();
    EXPECT_EQ(titulo(), GetParam().titulo);
    EXPECT_EQ(b->Banco().select("SELECT QtdeFatura FROM CobrAd WHERE CodCli = ?", {c}).rows.value(0).value(0).toInt(), 1)
        << "the monthly charge counted once";
}

INSTANTIATE_TEST_SUITE_P(DuasEstacoes, EmUsoEmB, ::testing::ValuesIn(casosEmUsoEmB()), nomeCasoEmUsoEmB);

// PADARIA ALFA billed quarterly: its cycle falls due in March, which A's acceptance makes its "Última cobrança".
class UltimaDigitadaEmB : public CondicoesEmDuasEstacoes {
public:
    Campos contrato() const override { return {{"TipoVencimento", "2"}}; }
    void prepara() override { insere("CliAdReg", {{"CodCli", c}, {"Etiqueta", "1"}}); }
    QString ultima() {
        const QVariant v = b->Banco().select("SELECT DtaUltCobranca FROM CliAdReg WHERE CodCli = ?", {c}).rows.value(0).value(0);
        return v.isNull() ? QString("-") : v.toDate().toString("dd/MM/yyyy");
    }
    // B's clerk types 10/01/2026 into "Última cobrança" and leaves it (the company in edit on B); A accepts the month
    // meanwhile: accepted, B holding nothing of the row. B's "&Confirma" is refused naming A's date and writes
    // nothing; then B confirms again (its date written knowingly) or cancels (A's date stays).
    void digitadaEmBEnquantoAAceita(bool confirmaDeNovo) {
        auto f = abre();
        gera(*f, 1);
        ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
        abreRegistroEm<registers::TFrmClientes>(
            *b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli", c, [&](registers::TFrmClientes& fb) {
                fb.PageCCliente->SetActivePageIndex(kPaginaFinanceiro);
                QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
                QApplication::sendEvent(fb.DBEdDtaUltCobranca, &entra);
                digitaNoCampo(fb.DBEdDtaUltCobranca, "10/01/2026");
                aceita(*f);
                ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita) << "not held up by B";
                EXPECT_EQ(ultima(), "10/03/2026");
                mensagensB.expectInfo(u("SUPER, a Última cobrança desta empresa foi alterada para 10/03/2026 em outra "
                                        "estação depois que esta tela a mostrou (a aceitação de uma cobrança a altera). "
                                        "Nada foi gravado: confira a data e confirme de novo para gravar 10/01/2026."));
                ui::press(fb.BtnOk);
                ASSERT_TRUE(fb.isVisible());
                EXPECT_EQ(ultima(), "10/03/2026") << "nothing written";
                if (confirmaDeNovo) {
                    ui::press(fb.BtnOk);
                } else {
                    mensagensB.expectQuestion(true);
                    ui::press(fb.BtnCancelar);
                }
            });
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
        EXPECT_EQ(b->Banco().select("SELECT count(*) FROM _locks").rows[0][0].toInt(), 0) << "nothing held";
        f->Close();
        f.reset();
        EXPECT_EQ(titulo(), "100,00; ISS 0,00; 10/03/2026; conta 1");
        EXPECT_EQ(ultima(), confirmaDeNovo ? "10/01/2026" : "10/03/2026");
    }
};

TEST_F(UltimaDigitadaEmB, TypedOnBWhileAAcceptsThenConfirmedAgainWritesTheClerksDateKnowingly) {
    digitadaEmBEnquantoAAceita(true);
}

TEST_F(UltimaDigitadaEmB, TypedOnBWhileAAcceptsThenCancelledKeepsTheAcceptancesDate) { digitadaEmBEnquantoAAceita(false); }

}  // namespace
