// Every route that saves the company runs the one save: "&Confirma", each question answered "Sim", each button that
// saves at once. The clerk types the address in the fields the form shows first ("Faturamento"); whichever route
// saves, the billing address ("Cobrança", CliAdAdm) holds it when none was typed, as another workstation reads it,
// and the form's caption says it is at rest again. "Não" to a question saves nothing. A billing address the clerk
// typed stays his.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "DuasEstacoes.h"
#include "PedidosPorNome.h"
#include "common/NovDtaPlanej.h"
#include "common/UConfirm.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliEnge.h"
#include "registers/UCliMedResp.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using namespace clientes_teste;

const QString Visualizando = "Vesk - Empresa - Visualizando Registro";
const QString Incluindo = "Vesk - Empresa - Incluindo Novo Registro";
const QString Alterando = "Vesk - Empresa - Alterando Registro";
const QString PerguntaSalvar =
    u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente prosseguir?");
const QString PerguntaFuncionarios = u("SUPER, para continuar em funcionários é necessário salvar (Gravar) as "
                                       "informações até o momento. Deseja realmente prosseguir?");
const QString PerguntaPlanejamento = u("SUPER, para continuar em planejamento é necessário salvar (Gravar) as "
                                       "informações até o momento. Deseja realmente prosseguir?");
const QString PerguntaExcluirRegistro = u("SUPER, deseja realmente excluir ( Deletar ) este registro?");

// Typed into an edit as the clerk does, then Tab on to the next field.
void digita(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sai);
}

class RotasDeGravacao : public DuasEstacoes<Clientes> {
public:
    using PrincFixture::messages;
    using PrincFixture::modal;

protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    void SetUp() override {
        DuasEstacoes<Clientes>::SetUp();
        if (HasFatalFailure())
            return;
        pedidos.Formulario(sessao->Fabricas(), QString::fromLatin1(common::FormularioNovDtaPlanej));
        addUser(3, "CHEFE", "CHEFE1", "S");
        addUser(4, "DR", "", "M");
        auto& b = sessao->Banco();
        b.exec("UPDATE Usuarios SET Nome = Usuario");
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {7, 1, "ANA ENGENHEIRA", "0"});
    }

    // A new company through "Novo", its name, invoicing address, provider and CNAE typed on "Geral" as the form shows
    // them first; then `passo`; then "&Confirma" unless the form closed.
    void novaDigitada(const std::function<void(registers::TFrmClientes&)>& passo) {
        novaEmpresa([&](registers::TFrmClientes& f) {
            EXPECT_TRUE(f.RadioBtnEndereco_F->isChecked());
            digita(f.DBEdNome, "ACME LTDA");
            digitaEndereco(f, {"RUA A, 1", "CENTRO", "CAMPINAS", "SP", "13000000"});
            digita(f.DBEdCodPrestadora, "1");
            digita(f.DBEdCodCNAE, "86305");
            passo(f);
            if (f.isVisible())
                ui::press(f.BtnOk);
        });
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
    static void digitaEndereco(registers::TFrmClientes& f, const QStringList& campos) {
        QLineEdit* edits[] = {f.DBEdEndereco, f.DBEdBairro, f.DBEdCidade, f.DBEdUF, f.DBEdCep};
        for (int i = 0; i < campos.size(); ++i)
            digita(edits[i], campos[i]);
    }

    // Company 7 saved before the billing address was taken from the invoicing one: its invoicing address only, status
    // "Atend. Avulso" (no address required), PPRA in its contract with its dates, an ended engineer period.
    void empresaAntiga() {
        auto& b = sessao->Banco();
        sessao->Cadastros().TbClientes.Close();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "PPRA",
                                 "CodEngPPRA", "Endereco_F", "Bairro_F", "Cidade_F", "Cep_F", "UF_F"},
                    {7, "BETA", "2", 1, "1", "11222333000181", "0", 1, "RUA B, 2", "VILA", "SOROCABA", "18000000", "SP"});
        b.insertRow("CliAdAdm", {"CodCli", "Reajuste", "PlanejOcup", "DtaVisPPRA", "DtaPPRA"},
                    {7, "1", "0", QDate(2026, 1, 10), QDate(2026, 1, 20)});
        b.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio", "DtaFinal"},
                    {7, 7, 1, QDate(2025, 1, 1), QDate(2025, 12, 31)});
    }
    // Company 7 opened with "Editar", "Contato" typed on "Detalhe" (the company goes into edit), then `passo`; then
    // "&Confirma" unless the form closed.
    void antigaDigitada(const std::function<void(registers::TFrmClientes&)>& passo) {
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        modal.expect("FrmClientes", [&](ui::Form& form) {
            auto& f = static_cast<registers::TFrmClientes&>(form);
            EXPECT_EQ(f.Caption(), Visualizando);
            f.PageCCliente->SetActivePageIndex(1);
            digita(f.findChild<QLineEdit*>("DBEdContato"), "MARIA");
            EXPECT_EQ(f.Caption(), Alterando);
            passo(f);
            if (f.isVisible())
                ui::press(f.BtnOk);
        });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }

    // The billing address as another workstation reads it ("-" without the row).
    QString cobranca(int codCli) {
        const auto r = b->Banco()
                           .select("SELECT Endereco_C, Bairro_C, Cidade_C, Cep_C, UF_C FROM CliAdAdm WHERE CodCli = ?",
                                   {codCli})
                           .rows;
        if (r.isEmpty())
            return "-";
        QStringList c;
        for (const QVariant& v : r.first())
            c << v.toString();
        return c.join('|');
    }
    int empresas() { return b->Banco().select("SELECT count(*) FROM CLIENTES").rows[0][0].toInt(); }

public:
    // The cancelled dialogs a route goes on to once the company is saved.
    void buscaDesistida() { modal.expect("FrmSearch", [](ui::Form& s) { s.SetModalResult(ui::Form::mrCancel); }); }
    void documentoDesistido() {
        modal.expect("FrmChecdoc", [](ui::Form& d) { ui::press(static_cast<common::TFrmChecdoc&>(d).BtnCancelar); });
    }
    void dialogoDesistido(const char* nome) {
        modal.expect(nome, [this](ui::Form& d) {
            messages.expectQuestion(true);  // its new row would be lost
            ui::press(static_cast<common::FormCadastro&>(d).BtnCancelar);
        });
    }
    void confirmaChefe(const QString& pergunta) {
        messages.expectQuestion(true, pergunta);
        modal.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("CHEFE");
            c.EditSenha->setText("CHEFE1");
            ui::press(c.BtnConfirma);
        });
    }

    PedidosPorNome pedidos;
};

// A route on the open form: `sim` answers its question (routes with none run with `sim` only).
struct Rota {
    const char* nome;
    bool pergunta;
    std::function<void(RotasDeGravacao&, registers::TFrmClientes&, bool sim)> roda;
};

using Passo = std::function<void(RotasDeGravacao&, registers::TFrmClientes&, bool sim)>;

// A button on page `pagina` (and on "Financeiro"'s page `financeiro`, -1 for none) that asks `pergunta` first;
// `seguinte` expects what it goes on to once the company is saved.
Passo perguntaAntes(int pagina, int financeiro, const QString& pergunta, QPushButton* registers::TFrmClientes::*botao,
                    std::function<void(RotasDeGravacao&)> seguinte) {
    return [=](RotasDeGravacao& t, registers::TFrmClientes& f, bool sim) {
        f.PageCCliente->SetActivePageIndex(pagina);
        if (financeiro >= 0)
            f.PageCFinanceiro->SetActivePageIndex(financeiro);
        t.messages.expectQuestion(sim, pergunta);
        if (sim)
            seguinte(t);
        ui::press(f.*botao);
    };
}
std::function<void(RotasDeGravacao&)> busca() {
    return [](RotasDeGravacao& t) { t.buscaDesistida(); };
}
std::function<void(RotasDeGravacao&)> dialogo(const char* nome) {
    return [nome](RotasDeGravacao& t) { t.dialogoDesistido(nome); };
}
std::function<void(RotasDeGravacao&)> documento() {
    return [](RotasDeGravacao& t) { t.documentoDesistido(); };
}
std::function<void(RotasDeGravacao&)> aviso(const QString& texto) {
    return [texto](RotasDeGravacao& t) { t.messages.expectInfo(texto); };
}

// The routes of a new company (it asks on every detail button while it has no number).
std::vector<Rota> rotasDaNova() {
    using F = registers::TFrmClientes;
    return {
        {"Contrato: Exames complementares", true,
         perguntaAntes(2, -1, PerguntaSalvar, &F::BtnExComplementares, [](RotasDeGravacao& t) {
             t.modal.expect("FrmCliCobEx", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliCobEx&>(d).BtnOk); });
         })},
        {"Financeiro: Cobrança Adicionais, Novo", true, perguntaAntes(3, 0, PerguntaSalvar, &F::BtnNovoCobrAd, busca())},
        {"Financeiro: Medicos - Tabela de Custos, Novo", true,
         perguntaAntes(3, 1, PerguntaSalvar, &F::BtnNovoCliTabM, busca())},
        {"Laudos: engenheiro, Novo", true,
         perguntaAntes(4, -1, PerguntaSalvar, &F::BtnNovoCliEngen, dialogo("FrmCliEngen"))},
        {"Laudos: laudos, Novo", true, perguntaAntes(4, -1, PerguntaSalvar, &F::BtnNovoCliLaudo, busca())},
        {"Planejamento: médicos, Novo", true,
         perguntaAntes(6, -1, PerguntaSalvar, &F::BtnNovoCliMedRe, dialogo("FrmCliMedRe"))},
        {"Complemento: locais de trabalho, Novo", true,
         perguntaAntes(5, -1, PerguntaSalvar, &F::BtnNovoPostoTra, documento())},
        {"Funcionários: Novo", true, perguntaAntes(7, -1, PerguntaFuncionarios, &F::BtnNovoFunciona, documento())},
        {"Funcionários: adiciona para transferência", true,
         perguntaAntes(7, -1, PerguntaFuncionarios, &F::BtnAdTransfFunc,
                       aviso(u("SUPER, é necessário selecionar o(s) Funcionário(s) que você deseja Tranferi.")))},
        {"Planejamento: assistente", true,
         perguntaAntes(6, -1, PerguntaPlanejamento, &F::BtnAssistPlanej,
                       aviso(u("SUPER, operação abortada. Empresa com PPRA no contrato, deve-se preencher a Data do "
                               "Levantamento do PPRA.")))},
        {"Laudos: Data do Levantamento do PPRA, sem pergunta", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(4);
             t.modal.expect(common::FormularioNovDtaPlanej, PedidosPorNome::Desiste);
             emit f.LbDtaVisPPRA->clicked();
         }},
        {"Planejamento: Data do Levantamento do PCMSO, sem pergunta", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(6);
             t.messages.expectInfo(u("SUPER, empresa com PPRA no contrato, deve-se primeiramente preencher a Data do "
                                     "Levantamento do PPRA."));
             emit f.LbDtaVisPCMSO->clicked();
         }},
    };
}

// Each route of a new company: the company saved once with the invoicing address as its billing one, the caption at
// rest ("Não": nothing saved, still being included); "&Confirma" then closes.
TEST_F(RotasDeGravacao, EveryRouteOfANewCompanySavesItsBillingAddress) {
    for (const Rota& r : rotasDaNova()) {
        for (bool sim : {true, false}) {
            if (!sim && !r.pergunta)
                continue;
            SCOPED_TRACE(std::string(r.nome) + (sim ? " / Sim" : " / Não"));
            sessao->Banco().exec("DELETE FROM CLIENTES");
            sessao->Banco().exec("DELETE FROM CliAdAdm");
            novaDigitada([&](registers::TFrmClientes& f) {
                r.roda(*this, f, sim);
                const int codCli = sessao->Cadastros().TbClientes["CodCli"].AsInteger();
                if (sim) {
                    EXPECT_EQ(f.Caption(), Visualizando);
                    EXPECT_TRUE(f.Numerada());
                    EXPECT_EQ(cobranca(codCli), "RUA A, 1|CENTRO|CAMPINAS|13000000|SP");
                } else {
                    EXPECT_EQ(f.Caption(), Incluindo);
                    EXPECT_FALSE(f.Numerada());
                    EXPECT_EQ(empresas(), 0);
                    EXPECT_EQ(cobranca(codCli), "-");
                }
            });
            EXPECT_EQ(empresas(), 1);
            EXPECT_EQ(cobranca(sessao->Banco().select("SELECT CodCli FROM CLIENTES").rows[0][0].toInt()),
                      "RUA A, 1|CENTRO|CAMPINAS|13000000|SP");
        }
    }
}

// "&Confirma" alone, as before: the same billing address.
TEST_F(RotasDeGravacao, ConfirmaSavesTheBillingAddress) {
    novaDigitada([](registers::TFrmClientes&) {});
    EXPECT_EQ(cobranca(41), "RUA A, 1|CENTRO|CAMPINAS|13000000|SP");
    EXPECT_EQ(sessao->RetornoDialogo, 1);
}

// The routes of a company saved before (they ask only while the company is in edit, or save with no question).
std::vector<Rota> rotasDaAntiga() {
    using F = registers::TFrmClientes;
    return {
        {"Laudos: engenheiro, Novo, confirmado", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(4);
             t.modal.expect("FrmCliEngen", [&t](ui::Form& d) {
                 auto& e = static_cast<registers::TFrmCliEngen&>(d);
                 db::DataSet& p = *e.DtsTabela.DataSet();
                 p["DtaInicio"].SetAsDate(QDate(2026, 1, 15));
                 p["CodFor"].SetAsInteger(7);
                 p["CodEngenh"].SetAsInteger(1);
                 t.messages.expectQuestion(true);
                 ui::press(e.BtnOk);
             });
             ui::press(f.BtnNovoCliEngen);
         }},
        {"Laudos: engenheiro, Excluir", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(4);
             t.messages.expectQuestion(true, PerguntaExcluirRegistro);
             ui::press(f.BtnExcluirCliEngen);
         }},
        {"Planejamento: médicos, Novo, confirmado", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(6);
             t.modal.expect("FrmCliMedRe", [&t](ui::Form& d) {
                 auto& m = static_cast<registers::TFrmCliMedRe&>(d);
                 (*m.DtsTabela.DataSet())["CodUsuario"].SetAsInteger(4);
                 t.messages.expectQuestion(true);
                 ui::press(m.BtnOk);
             });
             ui::press(f.BtnNovoCliMedRe);
         }},
        {"Laudos: Excluir as datas do PPRA", false,
         [](RotasDeGravacao& t, F& f, bool) {
             f.PageCCliente->SetActivePageIndex(4);
             t.messages.expectQuestion(true, u("SUPER, informamos que essa opção é usada somente para correção dessas "
                                               "datas no planejamento. Deseja realmente EXCLUIR?"));
             t.confirmaChefe(u("SUPER, informamos NOVAMENTE que essa opção é usada somente para correção dessas datas "
                               "no planejamento. Deseja realmente EXCLUIR?"));
             ui::press(f.BtnExDtaPPRA);
         }},
        {"Complemento: locais de trabalho, Novo", true,
         perguntaAntes(5, -1, PerguntaSalvar, &F::BtnNovoPostoTra, documento())},
        {"Funcionários: Novo", true, perguntaAntes(7, -1, PerguntaFuncionarios, &F::BtnNovoFunciona, documento())},
    };
}

// A company saved before with its invoicing address only (status "Atend. Avulso": no address required), a change
// typed, then each route: its billing address is the invoicing one, with the change, and the caption is at rest;
// "Não" saves nothing.
TEST_F(RotasDeGravacao, EveryRouteOfACompanySavedBeforeFillsItsEmptyBillingAddress) {
    for (const Rota& r : rotasDaAntiga()) {
        for (bool sim : {true, false}) {
            if (!sim && !r.pergunta)
                continue;
            SCOPED_TRACE(std::string(r.nome) + (sim ? " / Sim" : " / Não"));
            for (const char* t : {"CLIENTES", "CliAdAdm", "CliEngen", "CliMedRe"})
                sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
            empresaAntiga();
            antigaDigitada([&](registers::TFrmClientes& f) {
                r.roda(*this, f, sim);
                if (sim) {
                    EXPECT_EQ(f.Caption(), Visualizando);
                    EXPECT_EQ(cobranca(7), "RUA B, 2|VILA|SOROCABA|18000000|SP");
                    EXPECT_EQ(b->Banco().select("SELECT Contato FROM CliAdAdm WHERE CodCli = 7").rows[0][0].toString(),
                              "MARIA");
                } else {
                    EXPECT_EQ(f.Caption(), Alterando);
                    EXPECT_EQ(cobranca(7), "||||");
                }
            });
            EXPECT_EQ(cobranca(7), "RUA B, 2|VILA|SOROCABA|18000000|SP");
        }
    }
}

// A billing address the clerk typed ("Cobrança"), whole or only its street, is his: no route overwrites it with the
// invoicing one.
TEST_F(RotasDeGravacao, ABillingAddressTypedIsKept) {
    struct Caso {
        const char* nome;
        QStringList cobranca;  // typed on "Cobrança"
        bool pelaPergunta;     // saved through "Funcionários" > "Novo" > "Sim", else "&Confirma"
        const char* lida;
    };
    const Caso casos[] = {
        {"whole, Confirma", {"CAIXA POSTAL 9", "CENTRO", "CAMPINAS", "SP", "13001000"}, false,
         "CAIXA POSTAL 9|CENTRO|CAMPINAS|13001000|SP"},
        {"whole, a question", {"CAIXA POSTAL 9", "CENTRO", "CAMPINAS", "SP", "13001000"}, true,
         "CAIXA POSTAL 9|CENTRO|CAMPINAS|13001000|SP"},
        {"its street only, Confirma", {"CAIXA POSTAL 9"}, false, "CAIXA POSTAL 9||||"},
        {"its street only, a question", {"CAIXA POSTAL 9"}, true, "CAIXA POSTAL 9||||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CliAdAdm");
        novaDigitada([&](registers::TFrmClientes& f) {
            f.RadioBtnEndereco_C->click();
            digitaEndereco(f, c.cobranca);
            // Saved with the invoicing address shown: the required fields checked are those.
            f.RadioBtnEndereco_F->click();
            if (c.pelaPergunta) {
                f.PageCCliente->SetActivePageIndex(7);
                messages.expectQuestion(true, PerguntaFuncionarios);
                documentoDesistido();
                ui::press(f.BtnNovoFunciona);
                EXPECT_EQ(f.Caption(), Visualizando);
            }
        });
        EXPECT_EQ(cobranca(sessao->Banco().select("SELECT CodCli FROM CLIENTES").rows[0][0].toInt()), c.lida);
    }
}

}  // namespace
