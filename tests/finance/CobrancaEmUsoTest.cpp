// A row the acceptance writes for a company, held on another workstation by the company's own form (the clerk
// typing "Última cobrança" there, or editing one of its additional charges): A's "&Aceitar Cobrança" is refused
// naming the company and that workstation, writes nothing, and the same run is accepted once B's clerk has left it.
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
        // A quarterly contract whose cycle falls due in March: the acceptance moves its last billing date.
        {"Última cobrança being typed",
         {{"TipoVencimento", "2"}},
         "150,00; ISS 0,00; 10/03/2026; conta 1",
         [](EmUsoEmB&, registers::TFrmClientes& f, const std::function<void()>& aceite) {
             f.PageCCliente->SetActivePageIndex(kPaginaFinanceiro);
             f.DBEdDtaUltCobranca->setFocus();
             f.DBEdDtaUltCobranca->selectAll();
             QTest::keyClicks(f.DBEdDtaUltCobranca, "10/01/2026");
             aceite();
             f.DBEdDiaVencimento->setFocus();  // the date left: written at once
         }},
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

}  // namespace
