// A month generated on workstation A and left on its review page while workstation B changes, through its own
// company form, a contract or billing field the run read (the monthly value, an exam's price, a retention, the due
// day, the cycle, the bank account, a discount band, a branch's value in its head office's document): A's
// "&Aceitar Cobrança" is refused naming the company and the field, and writes nothing; the month generated again
// bills the contract as it is now and is accepted. A change of what the acceptance writes itself (the last billing
// date, the account's nosso número), or of a field that bills nothing, lets the run be accepted as it is. And the
// company merely open on B (its form in edit, or its planning), its terms as the run read them: A's month is
// accepted, and B's form saved afterwards keeps what the acceptance wrote and saves only what B's clerk changed.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "CondicoesEmDuasEstacoes.h"
#include "NomeDoCaso.h"

#include "common/Utf8.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "planning/RegistraFormularios.h"
#include "planning/UPLPCMSO.h"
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
        {"a field that bills nothing: the district (the trade name is protected on the form)",
         {},
         nullptr,
         [](CondicaoAlterada& t) {
             t.naEmpresaB(t.c, 0, [](registers::TFrmClientes& f) { digitaNoCampo(f.DBEdBairro, "JARDIM"); });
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

// PADARIA ALFA billed quarterly from 10/12/2025: its cycle falls due on 10/03/2026, which the acceptance makes its
// "Última cobrança". `comRegistro`: the company has its registry extras (label not selected) before the run;
// without, the acceptance writes them first.
struct CasoEmUso {
    const char* nome;
    bool comRegistro;
    // B's clerk on B's company form (opened with "Editar" on the "Financeiro" page, "Última cobrança" shown as
    // it is before the run), before A's "&Aceitar Cobrança" and after it; then "&Confirma", or "Cancelar" (Yes).
    std::function<void(registers::TFrmClientes&)> antes;
    std::function<void(registers::TFrmClientes&)> depois;
    bool confirma;
    // What B reads at the end: "Última cobrança", the label flag, the district, the contract value.
    QString ultima;
    QString etiqueta;
    QString bairro;
    double valor;
};

void PrintTo(const CasoEmUso& c, std::ostream* os) { *os << c.nome; }

class EmpresaAbertaEmB : public CondicoesEmDuasEstacoes, public ::testing::WithParamInterface<CasoEmUso> {
public:
    Campos contrato() const override { return {{"TipoVencimento", "2"}}; }
    void prepara() override {
        if (GetParam().comRegistro)
            insere("CliAdReg", {{"CodCli", c}, {"Etiqueta", "1"}});
    }
    // The company's registry extras as B reads them.
    QString registro(const char* campo) {
        const QVariant v = b->Banco().select(QString("SELECT %1 FROM CliAdReg WHERE CodCli = ?").arg(campo), {c}).rows.value(0).value(0);
        if (v.isNull())
            return "-";
        return QString(campo).startsWith("Dta") ? v.toDate().toString("dd/MM/yyyy") : v.toString().trimmed();
    }
};

// Typed into a company field as the clerk does, then the focus on to the next field.
void digitaEmB(registers::TFrmClientes& f, int pagina, QLineEdit* campo, const char* texto) {
    f.PageCCliente->SetActivePageIndex(pagina);
    digitaNoCampo(campo, u(texto));
}

// "Última cobrança" clicked into (the focus arrives as a click brings it) and typed over.
void digitaUltimaCobranca(registers::TFrmClientes& f, const char* data) {
    f.PageCCliente->SetActivePageIndex(kFinanceiro);
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(f.DBEdDtaUltCobranca, &entra);
    digitaNoCampo(f.DBEdDtaUltCobranca, u(data));
    f.DBEdDiaVencimento->setFocus();
}

void marcaEtiqueta(registers::TFrmClientes& f) {
    f.PageCCliente->SetActivePageIndex(1);
    f.DBCheckBEtiqueta->setFocus();
    f.DBCheckBEtiqueta->click();
}

std::vector<CasoEmUso> casosEmUso() {
    const auto bairro = [](registers::TFrmClientes& f) { digitaEmB(f, 0, f.DBEdBairro, "JARDIM"); };
    const auto valor = [](registers::TFrmClientes& f) { digitaEmB(f, kContrato, f.DBEdVlrCobrado, "150,00"); };
    return {
        {"opened and left as it is then confirmed", true, nullptr, nullptr, true, "10/03/2026", "1", "CENTRO", 100},
        {"the district typed before, confirmed after", true, bairro, nullptr, true, "10/03/2026", "1", "JARDIM", 100},
        {"the district typed before, cancelled after", true, bairro, nullptr, false, "10/03/2026", "1", "CENTRO", 100},
        {"the contract value typed before, cancelled after", true, valor, nullptr, false, "10/03/2026", "1",
         "CENTRO", 100},
        {"the contract value typed before, confirmed after: a change after the bill", true, valor, nullptr, true,
         "10/03/2026", "1", "CENTRO", 150},
        {"the district typed after", true, nullptr, bairro, true, "10/03/2026", "1", "JARDIM", 100},
        {"the label selected after, on the registry extras' own row", true, bairro, marcaEtiqueta, true, "10/03/2026",
         "0", "JARDIM", 100},
        {"the label selected after, the registry extras written first by the acceptance", false, bairro, marcaEtiqueta,
         true, "10/03/2026", "0", "JARDIM", 100},
        {"Última cobrança typed after: the clerk's date", true, bairro,
         [](registers::TFrmClientes& f) { digitaUltimaCobranca(f, "10/01/2026"); },
         true, "10/01/2026", "1", "JARDIM", 100},
        {"Última cobrança typed after on a company the acceptance wrote first", false, nullptr,
         [](registers::TFrmClientes& f) { digitaUltimaCobranca(f, "10/01/2026"); },
         true, "10/01/2026", "-", "CENTRO", 100},
    };
}

std::string nomeCasoEmUso(const ::testing::TestParamInfo<CasoEmUso>& i) { return NomeDoCaso(i.index, i.param.nome); }

// B's clerk has the company open on B's company form, its row in edit (a field typed) or not, its terms as A's run
// read them, when A accepts: A's month is accepted. B's form, then confirmed or cancelled, leaves what the
// acceptance wrote ("Última cobrança", the end of the period billed, the receivable) and saves what B's clerk
// changed, there and on the registry extras' own row.
TEST_P(EmpresaAbertaEmB, ACompanyOpenElsewhereWithItsTermsAsReadIsBilledAndItsFormSavedLaterKeepsTheBill) {
    const CasoEmUso& caso = GetParam();
    auto f = abre();
    gera(*f, 1);
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Gerada);
    QString fim, ciclo;
    abreRegistroEm<registers::TFrmClientes>(*b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli", c,
                                            [&](registers::TFrmClientes& fb) {
                                                fb.PageCCliente->SetActivePageIndex(kFinanceiro);
                                                EXPECT_FALSE(fb.DBEdDtaUltCobranca->text().contains("2026")) << "shown before the run";
                                                if (caso.antes)
                                                    caso.antes(fb);
                                                aceita(*f);
                                                ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
                                                EXPECT_EQ(registro("DtaUltCobranca"), "10/03/2026");
                                                fim = registro("DtaFimCobranca");
                                                ciclo = registro("DtaFimCiclo");
                                                if (caso.depois)
                                                    caso.depois(fb);
                                                if (caso.confirma) {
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
    EXPECT_EQ(b->Banco().select("SELECT count(*) FROM CTAREC").rows[0][0].toInt(), 1);
    EXPECT_EQ(registro("DtaUltCobranca"), caso.ultima);
    EXPECT_EQ(registro("DtaFimCobranca"), fim);
    EXPECT_EQ(registro("DtaFimCiclo"), ciclo);
    EXPECT_EQ(registro("Etiqueta"), caso.etiqueta);
    const QVariantList empresa =
        b->Banco().select("SELECT Bairro_F, VlrCobrado FROM CLIENTES WHERE CodCli = ?", {c}).rows.value(0);
    EXPECT_EQ(empresa.value(0).toString(), caso.bairro);
    EXPECT_EQ(empresa.value(1).toDouble(), caso.valor);
}

INSTANTIATE_TEST_SUITE_P(DuasEstacoes, EmpresaAbertaEmB, ::testing::ValuesIn(casosEmUso()), nomeCasoEmUso);

// B's clerk in the company's planning (company form > the planning wizard > the sectors' "&Novo", which puts the
// company in edit before its search opens) when A accepts: A's month is accepted; B gives the search up and
// leaves, and nothing of the company changed.
class EmpresaNoPlanejamentoEmB : public CondicoesEmDuasEstacoes {
public:
    void prepara() override { insere("CliAdAdm", {{"CodCli", c}, {"DtaVisPCMSO", QDate(2025, 6, 2)}}); }
    void SetUp() override {
        CondicoesEmDuasEstacoes::SetUp();
        if (HasFatalFailure())
            return;
        planning::RegistraFormularios(b->Fabricas());
    }
};

TEST_F(EmpresaNoPlanejamentoEmB, ACompanyHeldByItsPlanningElsewhereWithItsTermsAsReadIsBilled) {
    auto f = abre();
    gera(*f, 1);
    db::Table& empresaB = b->Cadastros().TbClientes;
    abreRegistroEm<registers::TFrmClientes>(
        *b, modalB, 22, "FrmClientes", empresaB, "CodCli", c, [&](registers::TFrmClientes& fb) {
            modalB.expect("FrmPlanejPCMSO", [&](ui::Form& w) {
                auto& wb = static_cast<planning::TFrmPlanejPCMSO&>(w);
                ui::press(wb.BtnProximo);
                ui::press(wb.BtnProximo);
                ASSERT_EQ(wb.PaginaAtiva(), planning::TFrmPlanejPCMSO::PgSetores);
                modalB.expect("FrmSearch", [&](ui::Form& busca) {
                    EXPECT_EQ(empresaB.State(), db::dsEdit) << "the planning holds the company";
                    aceita(*f);
                    EXPECT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
                    busca.SetModalResult(ui::Form::mrCancel);
                });
                ui::press(wb.BtnNovo[planning::TFrmPlanejPCMSO::PgSetores]);
                if (empresaB.State() != db::dsBrowse)
                    mensagensB.expectQuestion(true);
                ui::press(wb.BtnCancela);
            });
            ui::press(fb.BtnAssistPlanej);
            if (empresaB.State() != db::dsBrowse)
                mensagensB.expectQuestion(true);
            ui::press(fb.BtnCancelar);
        });
    EXPECT_EQ(modalB.pending(), 0);
    EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
    f->Close();
    f.reset();
    EXPECT_EQ(titulo(), "100,00; ISS 0,00; 10/03/2026; conta 1");
    EXPECT_EQ(b->Banco().select("SELECT count(*) FROM _locks").rows[0][0].toInt(), 0) << "nothing held";
}

// A change B's clerk confirmed on the company form (the contract value), the form then opened again and left in
// edit: A's acceptance is refused naming the company and the field, not the workstation; the run generated again
// while the form is still open bills the new value.
class CondicaoAlteradaComFormAberto : public CondicoesEmDuasEstacoes {};

TEST_F(CondicaoAlteradaComFormAberto, ARefusalForAChangedFieldNamesItWhileTheFormStaysOpen) {
    auto f = abre();
    gera(*f, 1);
    naEmpresaB(c, kContrato, [](registers::TFrmClientes& fb) { digitaNoCampo(fb.DBEdVlrCobrado, "150,00"); });
    abreRegistroEm<registers::TFrmClientes>(*b, modalB, 22, "FrmClientes", b->Cadastros().TbClientes, "CodCli", c,
                                            [&](registers::TFrmClientes& fb) {
                                                digitaEmB(fb, 0, fb.DBEdBairro, "JARDIM");
                                                aceiteRecusado(*f, recusaCondicao("Valor do contrato"));
                                                cancelaCobranca(*f);
                                                gera(*f, 1);
                                                aceita(*f);
                                                ASSERT_EQ(f->EstadoCobranca(), finance::TFrmGerCobr::Estado::Aceita);
                                                ui::press(fb.BtnOk);
                                            });
    f->Close();
    f.reset();
    EXPECT_EQ(titulo(), "150,00; ISS 0,00; 10/03/2026; conta 1");
    EXPECT_EQ(b->Banco().select("SELECT Bairro_F FROM CLIENTES WHERE CodCli = ?", {c}).rows[0][0].toString(), "JARDIM");
}

}  // namespace
