// The workplace form through the register procedure: a new workplace numbered at its save with its notes and
// responsibles, the cancel that undoes only the form's own work, the document type and the closing-date
// question.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "../common/DuasEstacoes.h"
#include "PedidosPorNome.h"
#include "PostosFixture.h"
#include "common/FaixaDetalhe.h"
#include "DocumentoTelefone.h"
#include "RecusaEscrita.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "common/UConfirm.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliEnge.h"
#include "registers/UPosResp.h"
#include "registers/UPostoTra.h"
#include "registers/regras/BlocoCadastros.h"
#include "programa/ProgramSchema.h"

namespace {

using common::u;
using postos_teste::PostosTrabalho;


// A new workplace: the document typed in the dialog, the company's programme and PPP flags, a provisional code
// of its own until "&Confirma" draws the next number and moves its notes and responsibles to it.
TEST_F(PostosTrabalho, ANewWorkplaceIsNumberedAtItsSaveWithItsNotesAndResponsibles) {
    novo([&](registers::TFrmPostoTra& f) {
        db::Table& p = sessao->Cadastros().TbPostoTra;
        EXPECT_EQ(f.Caption(), "Vesk - Posto de Trabalho - Incluindo Novo Registro");
        EXPECT_LT(f.CodigoProvisorio(), 0);
        EXPECT_EQ(p["CodPosto"].AsInteger(), f.CodigoProvisorio());
        // The lists show no code for it: the provisional one is nobody's.
        EXPECT_EQ(p["CodPosto"].DisplayText(), QString());
        EXPECT_EQ(f.EdCodPosto->text(), "21");
        EXPECT_EQ(p["NroDocto"].AsString(), "11222333000181");
        EXPECT_EQ(p["CodCli"].AsInteger(), 5);
        EXPECT_EQ(p["PPRATerceirizado"].AsString(), "1");
        EXPECT_EQ(p["PlanejOcup"].AsString(), "0");
        EXPECT_EQ(p["PPP"].AsString(), "0");
        sessao->Banco().insertRow("PosEngRe", {"CodCli", "CodPosto", "Nome"}, {5, f.CodigoProvisorio(), "JOAO"});
        digita(f, "DBEdNome", "FILIAL NORTE");
        digita(f, "DBMemoObs", "PORTARIA 2");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(contador(), 21);
    EXPECT_EQ(linhas("PostoTra WHERE CodCli = 5 AND CodPosto = 21 AND Nome = 'FILIAL NORTE'"), 1);
    EXPECT_EQ(linhas("PosEngRe WHERE CodCli = 5 AND CodPosto = 21 AND Nome = 'JOAO'"), 1);
    EXPECT_EQ(linhas("PostoObs WHERE CodCli = 5 AND CodPosto = 21 AND Obs = 'PORTARIA 2'"), 1);
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto < 0") + linhas("PosEngRe WHERE CodPosto < 0"), 0);
    EXPECT_EQ(sessao->Cadastros().TbPostoTra["CodPosto"].DisplayText(), "21");
    fechaEmpresa(true);
}

// A new workplace cancelled before any save leaves no row and does not advance the counter.
TEST_F(PostosTrabalho, ACancelledNewWorkplaceLeavesNothing) {
    novo([&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", "FILIAL");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    EXPECT_EQ(contador(), 20);
    EXPECT_EQ(linhas("PostoTra"), 0);
    // The new row put the company into edit before the form opened: that edit is the caller's to end.
    fechaEmpresa(false, db::dsEdit);
}

// The company form (or the planning wizard) has pending work in its transaction: a typed company name and a
// workplace written but not committed. A workplace opened and cancelled undoes only its own work.
TEST_F(PostosTrabalho, ACancelKeepsTheCallersPendingCompanyChange) {
    db::Connection& v2 = sessao->DBConecDBVesk2;
    v2.StartTransaction();
    sessao->Cadastros().TbClientes.Edit();
    sessao->Cadastros().TbClientes["Nome"].SetAsString("ACME NOVA");
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {5, 7, "DO CHAMADOR"}, v2.transaction());
    sessao->Cadastros().TbPostoTra.Refresh();
    edita(7, [&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", " ALTERADO");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
    EXPECT_EQ(sessao->Cadastros().TbClientes["Nome"].AsString(), "ACME NOVA");
    EXPECT_TRUE(v2.InTransaction());
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 7 AND Nome = 'DO CHAMADOR'"), 1);
    fechaEmpresa(false, db::dsEdit);
}

// Without pending work of a caller, the edit the workplace started on the company goes with the cancel.
TEST_F(PostosTrabalho, ACancelDropsTheCompanyEditTheFormStarted) {
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome"}, {5, 7, "POSTO"});
    edita(7, [&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", " ALTERADO");
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    fechaEmpresa(false);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 7 AND Nome = 'POSTO'"), 1);
}

// Switching the document type away and back restores the typed number; another type gets its placeholder,
// which the check-digit test skips.
TEST_F(PostosTrabalho, TheDocumentTypeSwitch) {
    novo([&](registers::TFrmPostoTra& f) {
        db::Table& p = sessao->Cadastros().TbPostoTra;
        struct Passo {
            int tipo;
            const char* numero;
            const char* rotulo;
        };
        const Passo passos[] = {{0, "00000000000", "Nº do CPF"},
                                {2, "000000000000", "Nº do CEI"},
                                {1, "11222333000181", "Nº do CNPJ"}};
        for (const Passo& s : passos) {
            f.RadioGTipoDoctoClick(s.tipo);
            EXPECT_EQ(p["NroDocto"].AsString(), s.numero);
            EXPECT_EQ(f.LbNroDocto->text(), u(s.rotulo));
        }
        f.RadioGTipoDoctoClick(0);
        digita(f, "DBEdNome", "FILIAL");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PostoTra WHERE TipoDocto = '0' AND NroDocto = '00000000000'"), 1);
    fechaEmpresa(true);
}

// Entering the type group remembers the number typed so far, not the one the form opened with.
TEST_F(PostosTrabalho, TheDocumentTypeSwitchRestoresTheNumberTypedBeforeIt) {
    novo([&](registers::TFrmPostoTra& f) {
        db::Table& p = sessao->Cadastros().TbPostoTra;
        teste::EntraNoTipoDocto(f, p, "11444777000161");
        f.RadioGTipoDoctoClick(0);
        EXPECT_EQ(p["NroDocto"].AsString(), "00000000000");
        f.RadioGTipoDoctoClick(1);
        EXPECT_EQ(p["NroDocto"].AsString(), "11444777000161");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    fechaEmpresa(false, db::dsEdit);
}

// Telephone and fax take a mobile's eleven digits; a stored ten-digit number shows as before.
TEST_F(PostosTrabalho, APhoneTakesAMobileNumber) {
    sessao->Banco().insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Fone"}, {5, 7, "POSTO", "1932320000"});
    edita(7, [&](registers::TFrmPostoTra& f) {
        teste::DigitaCelularNoFax(f);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 7 AND Fone = '1932320000' AND Fax = '19987654321'"), 1);
    fechaEmpresa(true);
}

// A closing date without a confirmed close asks; No keeps the form open and nothing saved.
TEST_F(PostosTrabalho, AClosingDateWithoutTheCloseAsks) {
    novo([&](registers::TFrmPostoTra& f) {
        digita(f, "DBEdNome", "FILIAL");
        sessao->Cadastros().TbPostoTra["DtaFinal"].SetAsDate(QDate(2026, 3, 1));
        messages.expectQuestion(false, u("SUPER, foi informada a Data Final do Fechamento do Posto de Trabalho, porem "
                                         "não foi confirmado o fechamento do mesmo. Deseja realmente prosseguir?"));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_FALSE(f.Numerado());
        messages.expectQuestion(true);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PostoTra WHERE CodPosto = 21 AND DtaFinal = '2026-03-01'"), 1);
    fechaEmpresa(true);
}

// The name is required.
TEST_F(PostosTrabalho, TheNameIsRequired) {
    novo([&](registers::TFrmPostoTra& f) {
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Nome da Empresa."));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(contador(), 20);
    fechaEmpresa(false, db::dsEdit);
}

// Closing: a workplace with PPRA planning, two employees sub-located there and a planned agent whose risk
// enters the PPP.
class FechamentoPosto : public PostosTrabalho {
protected:
    void SetUp() override {
        PostosTrabalho::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PlanejOcup", "PPP", "DtaInicio", "DtaPPRA",
                                 "DtaFinal", "TipoDocto"},
                    {5, 1, "FILIAL", "0", "0", "0", "2025-01-01", "2025-02-01", "2026-03-01", "1"});
        for (int func : {100, 101})
            b.insertRow("FuncPos", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                                    "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "PPP"},
                        {5, func, 0, 1, 1, "2025-01-01", 1, 2, 3, "2025-06-01", "0"});
        b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP"}, {40, "FISICO", "0"});
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio",
                                 "Intensidade1", "TipoMedicao", "TipoExposicao", "Nocivo", "EficazEPC"},
                    {5, 1, 2, 3, 40, 9, "2025-01-01", 85.5, "1", "2", "0", "0"});
    }
    void confirma() { confirmaEm(modal); }
    // The security confirmation of the workstation whose modal forms `m` answers.
    static void confirmaEm(ui::ScriptedModal& m) {
        m.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("SUPER");
            c.EditSenha->setText("SENHA");
            ui::press(c.BtnConfirma);
        });
    }
    QString status() {
        return sessao->Banco().select("SELECT Status FROM PostoTra WHERE CodPosto = 1").rows.first().first().toString();
    }
};

// Closing ends both sub-locations on the closing date, writes their exposure history and the closed status in
// one commit, and says so only afterwards.
TEST_F(FechamentoPosto, ClosingEndsTheSubLocationsAndWritesTheirHistory) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        EXPECT_EQ(f.BtnStatus->text(), "Fechar Posto");
        EXPECT_TRUE(f.BtnStatus->isEnabled());
        confirma();
        messages.expectQuestion(true, u("SUPER,  A T E N Ç Ã O. Você está prestes a Fechar este Posto de Trabalho "
                                        "registrando o histórico da exposição nos PPPs. Deseja realmente prosseguir?"));
        messages.expectInfo(u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o "
                              "seu trabalho realizado até momento."));
        ui::press(f.BtnStatus);
        EXPECT_EQ(linhas("FuncPos WHERE DtaFinal = '2026-03-01'"), 2);
        EXPECT_EQ(f.BtnStatus->text(), "Reabrir Posto");
        EXPECT_FALSE(f.DBCheckBPPP->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(linhas("HFUNSTFC WHERE CodFunc IN (100, 101) AND CodAgRisco = 9"), 2);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    fechaEmpresa(true);
}

// Another workstation holds one sub-location: the user gives up at the question and nothing of the close
// remains: no history, both sub-locations open, the workplace open.
TEST_F(FechamentoPosto, ASubLocationHeldElsewhereAnsweredNoUndoesTheWholeClose) {
    const db::Schema schema = programa::ProgramSchema();
    auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
    db::Table funcPos(&outra->connection("ConecDBVesk"));
    funcPos.SetTableName("FuncPos");
    funcPos.Open();
    ASSERT_TRUE(funcPos.Locate("CodFunc", {101}));
    funcPos.Edit();
    edita(1, [&](registers::TFrmPostoTra& f) {
        confirma();
        messages.expectQuestion(true);
        messages.expectQuestion(false, u("SUPER, A T E N Ç Ã O. O sistema não conseguiu finalizar a permanência de "
                                         "todos os funcionários, provavelmente existe outro usuário alterando algum "
                                         "registro. Tenta novamente ?"));
        ui::press(f.BtnStatus);
        EXPECT_EQ(f.BtnStatus->text(), "Fechar Posto");
        ui::press(f.BtnCancelar);
    });
    funcPos.Cancel();
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(linhas("FuncPos WHERE DtaFinal IS NULL"), 2);
    EXPECT_EQ(linhas("HFUNSTFC"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    fechaEmpresa(false);
}

// What is refused before any confirmation: the planning states waiting for new dates, a closing date before
// the programme's date, a PPP box ticked without employees sub-located.
TEST_F(FechamentoPosto, RefusalsBeforeTheConfirmation) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"PPRA dates deleted", "UPDATE PostoTra SET PlanejOcup = '1'",
         "operação abortada. Deve-se primeiramente preencher a Data do PPRA."},
        {"PCMSO dates deleted", "UPDATE PostoTra SET PlanejOcup = '3'",
         "operação abortada. Deve-se primeiramente preencher a Data do PCMSO."},
        {"closing before the PPRA", "UPDATE PostoTra SET DtaPPRA = '2026-03-02'",
         "a Data Final não pode ser menor que a Data do PPRA."},
        {"closing before the PCMSO", "UPDATE PostoTra SET PlanejOcup = '2', DtaPCMSO = '2026-04-01'",
         "a Data Final não pode ser menor que a Data do PCMSO."},
        {"PCMSO planning without its date", "UPDATE PostoTra SET PlanejOcup = '2'",
         "é obrigatório o preenchimento da Data do PCMSO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE PostoTra SET PlanejOcup = '0', DtaPPRA = '2025-02-01', DtaPCMSO = NULL");
        sessao->Banco().exec(c.sql);
        edita(1, [&](registers::TFrmPostoTra& f) {
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            ui::press(f.BtnStatus);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(status(), "0");
    }
    // No employee sub-located and the PPP box ticked.
    sessao->Banco().exec("UPDATE PostoTra SET PlanejOcup = '0', DtaPPRA = '2025-02-01'");
    sessao->Banco().exec("DELETE FROM FuncPos");
    edita(1, [&](registers::TFrmPostoTra& f) {
        confirma();
        messages.expectInfo(u("SUPER, Empresa sem PPP no Contrato Comercial. Você deve desmarcar \"Registra histórico "
                              "PPP\"."));
        ui::press(f.BtnStatus);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(status(), "0");
    fechaEmpresa(false);
}

// Without sub-located employees and without the box, the plain question closes; reopening keeps the date.
TEST_F(FechamentoPosto, APlainCloseAndTheReopen) {
    sessao->Banco().exec("DELETE FROM FuncPos");
    sessao->Banco().exec("UPDATE PostoTra SET PPP = '1'");
    edita(1, [&](registers::TFrmPostoTra& f) {
        confirma();
        messages.expectQuestion(true, u("SUPER, deseja realmente fechar este Posto de Trabalho?"));
        ui::press(f.BtnStatus);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(status(), "1");
    edita(1, [&](registers::TFrmPostoTra& f) {
        messages.expectQuestion(true, u("SUPER, deseja realmente rebrir este Posto de Trabalho?"));
        ui::press(f.BtnStatus);
        EXPECT_EQ(f.BtnStatus->text(), "Fechar Posto");
        messages.expectQuestion(true);  // the closing date without a confirmed close
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(linhas("PostoTra WHERE DtaFinal = '2026-03-01'"), 1);
    fechaEmpresa(true);
}


// Workplace 1 shown on workstation B (final date 01/03, two employees sub-located there, an agent in the PPP)
// while A, at its own workplace form, corrects the final date to 20/02 or closes the workplace: before B presses
// "Fechar Posto", or while B's question is open. B's close is refused naming what changed, before anything is
// written; B's form shows the workplace as it is now and, pressed again, closes on 20/02: the stays and the PPP
// history end on the day the workplace really closed. Before, B's close ended both stays and both history rows on
// 01/03 while the workplace kept A's 20/02. A's reopening of a workplace B shows closed refuses B's "Reabrir Posto"
// the same way. With nothing changed, B closes on 01/03 as always.
class FechamentoEstacoes : public DuasEstacoes<FechamentoPosto> {
protected:
    void RegistraFormulariosB(common::Sessao& s) override { registers::RegistraFormularios(s.Fabricas()); }
    void SetUp() override {
        DuasEstacoes<FechamentoPosto>::SetUp();
        if (HasFatalFailure())
            return;
        b->Cadastros().TbClientes.Open();
        ASSERT_TRUE(b->Cadastros().TbClientes.Locate("CodCli", {5}));
        b->Cadastros().TbPostoTra.Open();
        empresaB = std::make_unique<ui::Form>(contextoB, QStringLiteral("FrmClientes"));
    }
    void TearDown() override {
        // Both company forms go before either session is checked: forms are looked for by name.
        empresaB.reset();
        empresaForm.reset();
        DuasEstacoes<FechamentoPosto>::TearDown();
    }
    // B's workplace form on workplace 1, "Complemento" shown, handed to `passo`; then B's confirm, or nothing when
    // `passo` closed it, and B's company form's confirm.
    void editaB(const std::function<void(registers::TFrmPostoTra&)>& passo) {
        db::Table& postos = b->Cadastros().TbPostoTra;
        postos.Refresh();
        ASSERT_TRUE(postos.Locate("CodPosto", {1}));
        modalB.expect("FrmPostoTra", [&](ui::Form& f) {
            auto& fb = static_cast<registers::TFrmPostoTra&>(f);
            fb.PageCPostoTra->SetActivePageIndex(1);
            passo(fb);
            if (fb.ModalResult() == ui::Form::mrNone)
                ui::press(fb.BtnCancelar);
        });
        common::CadastroAcao(*b, 81, common::CadastroEditar);
        EXPECT_EQ(modalB.pending(), 0);
        FechaEmpresa(*b, true, b->Cadastros().TbClientes.State());
    }
    // A's correction of the final date at its workplace form, saved with the company form.
    void corrigeFimEmA() {
        edita(1, [&](registers::TFrmPostoTra& fa) {
            fa.PageCPostoTra->SetActivePageIndex(1);
            fa.DBEdDtaFinal->setFocus();
            fa.DBEdDtaFinal->selectAll();
            QTest::keyClicks(fa.DBEdDtaFinal, "20022026");
            messages.expectQuestion(true, u("SUPER, foi informada a Data Final do Fechamento do Posto de Trabalho, "
                                            "porem não foi confirmado o fechamento do mesmo. Deseja realmente "
                                            "prosseguir?"));
            ui::press(fa.BtnOk);
        });
        fechaEmpresa(true);
        ASSERT_EQ(linhas("PostoTra WHERE CodPosto = 1 AND DtaFinal = '2026-02-20'"), 1);
    }
    // A's close at its workplace form, as it closes (no sub-locations left to it: B's employees are ended).
    void fechaEmA() {
        edita(1, [&](registers::TFrmPostoTra& fa) {
            fa.PageCPostoTra->SetActivePageIndex(1);
            confirma();
            messages.expectQuestion(true);
            messages.expectInfo();
            ui::press(fa.BtnStatus);
            ui::press(fa.BtnOk);
        });
        fechaEmpresa(true);
        ASSERT_EQ(status(), "1");
    }
    void confirmaB() { confirmaEm(modalB); }
    QStringList fins() {
        QStringList r;
        for (const QVariantList& l :
             sessao->Banco().select("SELECT DtaFinal FROM FuncPos ORDER BY CodFunc").rows +
                 sessao->Banco().select("SELECT DtaFinal FROM HFUNSTFC WHERE CodAgRisco = 9 ORDER BY CodFunc").rows)
            r << (l.value(0).isNull() ? QStringLiteral("-") : l.value(0).toString().left(10));
        return r;
    }
    std::unique_ptr<ui::Form> empresaB;
    const QString kPergunta = u("SUPER,  A T E N Ç Ã O. Você está prestes a Fechar este Posto de Trabalho registrando o "
                                "histórico da exposição nos PPPs. Deseja realmente prosseguir?");
    const QString kExito = u("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk salvou o "
                             "seu trabalho realizado até momento.");
};

TEST_F(FechamentoEstacoes, ACloseDecidedOnAFinalDateChangedElsewhereIsRefused) {
    enum class Quando { Nunca, Antes, NaPergunta };
    struct Caso {
        const char* nome;
        Quando quando;
        bool fecha;  // A closes the workplace (else A corrects its final date)
        const char* recusa;
    };
    const Caso casos[] = {
        {"final date corrected before the press", Quando::Antes, false,
         "operação abortada. A Data Final do Posto de Trabalho FILIAL foi alterada em outra estação: agora 20/02/2026."},
        {"final date corrected while B's question was open", Quando::NaPergunta, false,
         "operação abortada. A Data Final do Posto de Trabalho FILIAL foi alterada em outra estação: agora 20/02/2026."},
        {"closed while B's question was open", Quando::NaPergunta, true,
         "operação abortada. O Posto de Trabalho FILIAL foi fechado em outra estação."},
        {"nothing changed", Quando::Nunca, false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE PostoTra SET Status = '0', DtaFinal = '2026-03-01'");
        sessao->Banco().exec("UPDATE FuncPos SET DtaFinal = NULL");
        sessao->Banco().exec("DELETE FROM HFUNSTFC");
        sessao->Banco().exec("DELETE FROM HEPIAG");
        const auto aMuda = [&] {
            if (c.fecha)
                fechaEmA();
            else
                corrigeFimEmA();
        };
        const QStringList porA = [&] {
            if (!c.fecha)
                return QStringList{};
            return QStringList{"2026-03-01", "2026-03-01", "2026-03-01", "2026-03-01"};
        }();
        editaB([&](registers::TFrmPostoTra& fb) {
            ASSERT_EQ(fb.BtnStatus->text(), "Fechar Posto");
            if (c.quando == Quando::Antes)
                aMuda();
            if (c.quando != Quando::Antes)
                confirmaB();
            if (c.quando == Quando::NaPergunta)
                mensagensB.antesDe(kPergunta, aMuda);
            if (c.quando != Quando::Antes)
                mensagensB.expectQuestion(true, kPergunta);
            if (!c.recusa) {
                mensagensB.expectInfo(kExito);
                ui::press(fb.BtnStatus);
                ui::press(fb.BtnOk);
                return;
            }
            mensagensB.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(fb.BtnStatus);
            EXPECT_EQ(fb.ModalResult(), ui::Form::mrNone);
            if (c.fecha) {
                EXPECT_EQ(fb.BtnStatus->text(), "Reabrir Posto");
                EXPECT_EQ(fins(), porA);
                return;
            }
            // As it is now: closed again on the corrected date.
            EXPECT_EQ(fb.DBEdDtaFinal->text(), "20/02/2026");
            EXPECT_EQ(fins(), (QStringList{"-", "-"}));
            confirmaB();
            mensagensB.expectQuestion(true, kPergunta);
            mensagensB.expectInfo(kExito);
            ui::press(fb.BtnStatus);
            ui::press(fb.BtnOk);
        });
        EXPECT_EQ(status(), "1");
        const QString fim = c.recusa && !c.fecha ? "2026-02-20" : "2026-03-01";
        EXPECT_EQ(fins(), (QStringList{fim, fim, fim, fim}));
        EXPECT_EQ(linhas(QString("PostoTra WHERE DtaFinal = '%1'").arg(fim)), 1);
        EXPECT_FALSE(b->DBConecDBVesk2.InTransaction());
    }
}

// B shows workplace 1 closed; A reopens it. B's "Reabrir Posto" is refused saying so; with nothing changed it
// reopens as always.
TEST_F(FechamentoEstacoes, AReopenDecidedOnAStatusChangedElsewhereIsRefused) {
    sessao->Banco().exec("DELETE FROM FuncPos");
    sessao->Banco().exec("UPDATE PostoTra SET PPP = '1'");
    for (const bool aReabre : {true, false}) {
        SCOPED_TRACE(aReabre ? "reopened by A" : "nothing changed");
        sessao->Banco().exec("UPDATE PostoTra SET Status = '1'");
        editaB([&](registers::TFrmPostoTra& fb) {
            ASSERT_EQ(fb.BtnStatus->text(), "Reabrir Posto");
            if (aReabre) {
                edita(1, [&](registers::TFrmPostoTra& fa) {
                    messages.expectQuestion(true, u("SUPER, deseja realmente rebrir este Posto de Trabalho?"));
                    ui::press(fa.BtnStatus);
                    messages.expectQuestion(true);
                    ui::press(fa.BtnOk);
                });
                fechaEmpresa(true);
                mensagensB.expectInfo(u("SUPER, operação abortada. O Posto de Trabalho FILIAL foi reaberto em outra "
                                        "estação."));
                ui::press(fb.BtnStatus);
                EXPECT_EQ(fb.BtnStatus->text(), "Fechar Posto");
                return;
            }
            mensagensB.expectQuestion(true, u("SUPER, deseja realmente rebrir este Posto de Trabalho?"));
            ui::press(fb.BtnStatus);
            mensagensB.expectQuestion(true);
            ui::press(fb.BtnOk);
        });
        EXPECT_EQ(status(), "0");
    }
}

}  // namespace

namespace {

using postos_teste::PostosTrabalho;

// The responsibles list of a saved workplace whose PPRA the provider makes.
class ResponsaveisPosto : public PostosTrabalho {
protected:
    void SetUp() override {
        PostosTrabalho::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PPRATerceirizado", "DtaPPRA", "TipoDocto"},
                    {5, 1, "FILIAL", "0", "0", "2026-01-15", "1"});
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "TipoEngenh"}, {7, 1, "ANA ENGENHEIRA", "0"});
    }
    void tipado(const QString& nome, const QDate& inicio) {
        modal.expect("FrmPostoResp", [=](ui::Form& form) {
            auto& r = static_cast<registers::TFrmPostoResp&>(form);
            EXPECT_EQ(r.Caption(), u("Vesk - Engenheiro ou Técnico de segurança - Incluindo Novo Registro"));
            EXPECT_FALSE(r.BtnDtaFinal->isEnabled());
            db::DataSet& t = *r.DtsTabela.DataSet();
            t["Nome"].SetAsString(nome);
            t["DtaInicio"].SetAsDate(inicio);
            ui::press(r.BtnOk);
        });
    }
    int posEngRe(const QString& where = "1 = 1") { return linhas("PosEngRe WHERE " + where); }
};

// A typed responsible whose name holds a quote is added, then deleted by its key alone: another period of
// the same name stays.
TEST_F(ResponsaveisPosto, ATypedResponsibleNamedWithAQuoteIsAddedAndDeleted) {
    sessao->Banco().insertRow("PosEngRe", {"CodCli", "CodPosto", "Nome", "DtaInicio", "DtaFinal", "PPRATerceirizado"},
                              {5, 1, "JOSE D'AVILA", "2025-01-01", "2025-12-31", "0"});
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        tipado("JOSE D'AVILA", QDate(2026, 1, 15));
        ui::press(f.Responsaveis->BtnNovo);
        EXPECT_EQ(f.QryPosEngRe.RecordCount(), 2);
        EXPECT_EQ(f.QryPosEngRe["DTAINICIO"].AsDate(), QDate(2026, 1, 15));
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(f.Responsaveis->BtnExcluir);
        EXPECT_EQ(f.QryPosEngRe.RecordCount(), 1);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(posEngRe(), 1);
    EXPECT_EQ(posEngRe("Nome = 'JOSE D''AVILA' AND DtaInicio = '2025-01-01'"), 1);
    fechaEmpresa(true);
}

// The council number's registration kind stands beside it without a caption of a field's name.
TEST_F(ResponsaveisPosto, TheRegistrationKindHasNoFieldNameCaption) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        modal.expect("FrmPostoResp", [this](ui::Form& form) {
            auto& r = static_cast<registers::TFrmPostoResp&>(form);
            QStringList rotulos;
            for (const QLabel* l : r.findChildren<QLabel*>())
                rotulos << l->text();
            EXPECT_FALSE(rotulos.contains("TipoRCC")) << rotulos.join('|').toStdString();
            EXPECT_TRUE(r.ComboBTipoRCC->isVisibleTo(&r));
            messages.expectQuestion(true);
            ui::press(r.BtnCancelar);
        });
        ui::press(f.Responsaveis->BtnNovo);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(posEngRe(), 0);
    fechaEmpresa(true);
}

// "Novo" while the last period is open says so and opens that period instead.
TEST_F(ResponsaveisPosto, NewWhileThePeriodIsOpenEditsIt) {
    sessao->Banco().insertRow("PosEngRe", {"CodCli", "CodPosto", "Nome", "DtaInicio", "PPRATerceirizado", "TipoEngenh"},
                              {5, 1, "MARIA", "2025-01-01", "0", "1"});
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        messages.expectInfo(u("SUPER, você deve informar a data final (período) da permanência deste profissional como "
                              "responsável pelos registros ambientais."));
        modal.expect("FrmPostoResp", [](ui::Form& form) {
            auto& r = static_cast<registers::TFrmPostoResp&>(form);
            EXPECT_EQ(r.Caption(), u("Vesk - Engenheiro ou Técnico de segurança - Visualizando Registro"));
            EXPECT_TRUE(r.BtnDtaFinal->isEnabled());
            db::DataSet& t = *r.DtsTabela.DataSet();
            EXPECT_EQ(t["Nome"].AsString(), "MARIA");
            t.Edit();
            t["DtaFinal"].SetAsDate(QDate(2025, 12, 31));
            ui::press(r.BtnOk);
        });
        ui::press(f.Responsaveis->BtnNovo);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(posEngRe("Nome = 'MARIA' AND DtaFinal = '2025-12-31'"), 1);
    EXPECT_EQ(posEngRe(), 1);
    fechaEmpresa(true);
}

// A supplier professional: the workplace's engineering company follows the open period; deleting the only
// period clears it; a delete the engine refuses shows its message and keeps both.
TEST_F(ResponsaveisPosto, ASupplierProfessionalSetsAndClearsTheEngineeringCompany) {
    sessao->Banco().exec("UPDATE PostoTra SET PPRATerceirizado = '1'");
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        modal.expect("FrmCliEngen", [this](ui::Form& form) {
            auto& e = static_cast<registers::TFrmCliEngen&>(form);
            EXPECT_EQ(e.Caption(),
                      u("Vesk - Posto de Trabalho - Responsável pelos Registros Ambientais - Incluindo Novo Registro"));
            EXPECT_FALSE(e.DBEdDtaFinal->isVisibleTo(&e));
            db::DataSet& t = *e.DtsTabela.DataSet();
            EXPECT_EQ(t["DtaInicio"].AsDate(), QDate(2026, 1, 15));
            t["CodFor"].SetAsInteger(7);
            t["CodEngenh"].SetAsInteger(1);
            messages.expectQuestion(true, u("SUPER, deseja realmente prosseguir? "));
            ui::press(e.BtnOk);
        });
        ui::press(f.Responsaveis->BtnNovo);
        EXPECT_EQ(sessao->Cadastros().TbPostoTra["CodEngPPRA"].AsInteger(), 7);
        EXPECT_EQ(f.QryPosEngRe["NOME"].AsString(), "ANA ENGENHEIRA");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PostoTra WHERE CodEngPPRA = 7"), 1);
    teste::RecusaEscrita(sessao->Banco(), "recusa", "BEFORE DELETE", "PosEngRe", "recusado");
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        messages.expectQuestion(true);
        messages.expectError();
        ui::press(f.Responsaveis->BtnExcluir);
        EXPECT_EQ(f.QryPosEngRe.RecordCount(), 1);
        EXPECT_EQ(sessao->Cadastros().TbPostoTra["CodEngPPRA"].AsInteger(), 7);
        teste::RemoveRecusa(sessao->Banco(), "recusa");
        messages.expectQuestion(true);
        ui::press(f.Responsaveis->BtnExcluir);
        EXPECT_TRUE(sessao->Cadastros().TbPostoTra["CodEngPPRA"].IsNull());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(posEngRe(), 0);
    EXPECT_EQ(linhas("PostoTra WHERE CodEngPPRA IS NULL"), 1);
    fechaEmpresa(true);
}

}  // namespace

namespace {

// A workplace whose PPRA the provider makes, with a surveyed and dated PPRA, a planned agent started on the PPRA
// date and its supplier responsible from that date.
class DatasPosto : public PostosTrabalho {
protected:
    void SetUp() override {
        PostosTrabalho::SetUp();
        pedidos.Formulario(sessao->Fabricas(), QString::fromLatin1(common::FormularioNovDtaPlanej));
        auto& b = sessao->Banco();
        b.insertRow("PostoTra", {"CodCli", "CodPosto", "Nome", "Status", "PPRATerceirizado", "PlanejOcup", "DtaVisPPRA",
                                 "DtaPPRA", "DtaValPPRA", "CodEngPPRA", "TipoDocto"},
                    {5, 1, "FILIAL", "0", "1", "0", "2026-01-10", "2026-01-20", "2027-01-20", 7, "1"});
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio"},
                    {5, 1, 2, 3, 40, 9, "2026-01-20"});
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng"}, {7, "ENGENHARIA SEGURA", "0"});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {7, 1, "ANA"});
        b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio", "PPRATerceirizado"},
                    {5, 1, 7, 1, "2026-01-20", "1"});
    }
    PedidosPorNome pedidos;
    void confirma(const QString& pergunta = {}) {
        modal.expect("FrmConfirm", [this, pergunta](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("SUPER");
            c.EditSenha->setText("SENHA");
            messages.expectQuestion(true, pergunta);
            ui::press(c.BtnConfirma);
            if (c.isVisible())
                ui::press(c.BtnCancelar);
        });
    }
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
};

// The active label follows the cycle: survey, then the document date, then the validity.
TEST_F(DatasPosto, TheActiveLabelAndTheCycleButtons) {
    struct Caso {
        const char* vis;
        const char* dta;
        const char* ativo;
        const char* exclui;
        bool excluiHabilitado, novoHabilitado;
    };
    const Caso casos[] = {
        {nullptr, nullptr, "LbDtaVisPPRA", "Excluir Data", false, false},
        {"2026-01-10", nullptr, "LbDtaPPRA", "Excluir Data", true, false},
        {"2026-01-10", "2026-01-20", "LbDtaValPPRA", "Excluir Datas", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ativo);
        sessao->Banco().exec("UPDATE PostoTra SET DtaVisPPRA = ?, DtaPPRA = ?",
                             {c.vis ? QVariant(c.vis) : QVariant(), c.dta ? QVariant(c.dta) : QVariant()});
        edita(1, [&](registers::TFrmPostoTra& f) {
            for (ui::LinkLabel* lb : {f.PPRA.LbDtaVis, f.PPRA.LbDta, f.PPRA.LbDtaVal})
                EXPECT_EQ(lb->cursor().shape() == Qt::PointingHandCursor, lb->objectName() == c.ativo)
                    << lb->objectName().toStdString();
            EXPECT_EQ(f.PPRA.BtnExDta->text(), u(c.exclui));
            EXPECT_EQ(f.PPRA.BtnExDta->isEnabled(), c.excluiHabilitado);
            EXPECT_EQ(f.PPRA.BtnNoDta->isEnabled(), c.novoHabilitado);
            EXPECT_EQ(f.PPRA.BtnDtaEnt->isEnabled(), c.novoHabilitado);
            // A label that is not the active one does nothing.
            emit (c.dta ? f.PPRA.LbDtaVis : f.PPRA.LbDtaVal)->clicked();
            ui::press(f.BtnCancelar);
        });
        fechaEmpresa(false);
    }
}

// The label checks, in a table; past them (and the rights), the date dialog is still to come.
TEST_F(DatasPosto, TheLabelChecks) {
    struct Caso {
        const char* nome;
        const char* sql;
        bool pcmso;
        int tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"outsourced PPRA survey", "UPDATE PostoTra SET PPRATerceirizado = '0', DtaVisPPRA = NULL, DtaPPRA = NULL", false,
         0, "operação abortada. Posto de Trabalho com PPRA Terceirizado."},
        {"PPRA date without engineer", "UPDATE PostoTra SET CodEngPPRA = NULL, DtaPPRA = NULL", false, 1,
         "é necessário informar o Engenheiro e/ou Técnico de Segurança."},
        {"archived PPRA validity", "INSERT INTO PlanPPRA (CodCli, CodPosto, DtaPPRA, PlanejOcup) VALUES (5, 1, '2026-01-20', '0')",
         false, 2, "operação abortada. Deve-se lançar um novo PPRA."},
        {"PCMSO survey before the PPRA survey", "UPDATE PostoTra SET DtaVisPPRA = NULL, DtaPPRA = NULL", true, 0,
         "posto de trabalho com PPRA, deve-se primeiramente preencher a Data do Levantamento do PPRA."},
        {"PCMSO date before the PPRA date", "UPDATE PostoTra SET DtaPPRA = NULL, DtaVisPCMSO = '2026-01-11'", true, 1,
         "posto de trabalho com PPRA, deve-se primeiramente preencher a Data do PPRA."},
        {"PPRA validity passes", "DELETE FROM PlanPPRA", false, 2, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("UPDATE PostoTra SET PPRATerceirizado = '1', CodEngPPRA = 7, DtaVisPPRA = '2026-01-10', "
                             "DtaPPRA = '2026-01-20', DtaVisPCMSO = NULL");
        sessao->Banco().exec(c.sql);
        edita(1, [&](registers::TFrmPostoTra& f) {
            registers::GrupoDatas& g = c.pcmso ? f.PCMSO : f.PPRA;
            if (c.mensagem)
                messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            else
                modal.expect(common::FormularioNovDtaPlanej, PedidosPorNome::Desiste);
            f.run([&] { f.LbDtaVisPPRAClick(g, static_cast<registers::TFrmPostoTra::TipoData>(c.tipo)); });
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(valor("SELECT DtaPPRA IS NULL FROM PostoTra").toInt(), QString(c.sql).contains("DtaPPRA = NULL") ? 1 : 0);
        fechaEmpresa(false);
    }
}

// "Excluir Datas" confirmed by a supervisor clears the workplace's dates, its agents' start and its supplier
// responsible's start.
TEST_F(DatasPosto, ExcludingTheDatesClearsTheAgentsAndTheResponsible) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        messages.expectQuestion(true, u("SUPER, informamos que essa opção é usada somente para correção dessas datas no "
                                        "planejamento. Deseja realmente EXCLUIR?"));
        confirma();
        ui::press(f.PPRA.BtnExDta);
        EXPECT_TRUE(sessao->Cadastros().TbPostoTra["DtaPPRA"].IsNull());
        EXPECT_EQ(f.PPRA.LbDtaVis->cursor().shape(), Qt::PointingHandCursor);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT count(*) FROM PostoTra WHERE DtaVisPPRA IS NULL AND DtaPPRA IS NULL AND DtaValPPRA IS NULL "
                    "AND PlanejOcup = '1'").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM AGRISCOP WHERE DtaInicio IS NULL").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM PosEngRe WHERE DtaInicio IS NULL AND DtaFinal IS NULL").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA").toInt(), 0);
    fechaEmpresa(true);
}

// The responsible's row is held by another workstation: the removal fails and leaves the agents, the
// responsible and the workplace as they were.
TEST_F(DatasPosto, ExcludingWithTheResponsibleHeldElsewhereChangesNothing) {
    const db::Schema schema = programa::ProgramSchema();
    auto outra = db::Database::open({folders.dataFolder, &schema, "OUTRA ESTACAO"});
    db::Table resp(&outra->connection("ConecDBVesk2"));
    resp.SetTableName("PosEngRe");
    resp.Open();
    ASSERT_TRUE(resp.Locate("CodFor", {7}));
    resp.Edit();
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        messages.expectQuestion(true);
        modal.expect("FrmConfirm", [this](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("SUPER");
            c.EditSenha->setText("SENHA");
            messages.expectQuestion(true);
            messages.expectError();
            ui::press(c.BtnConfirma);
            ui::press(c.BtnCancelar);
        });
        ui::press(f.PPRA.BtnExDta);
        EXPECT_EQ(sessao->Cadastros().TbPostoTra["DtaPPRA"].AsDate(), QDate(2026, 1, 20));
        // The failed step took back the company edit it began with the workplace's.
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        ui::press(f.BtnOk);
    });
    fechaEmpresa(true);
    resp.Cancel();
    EXPECT_EQ(valor("SELECT count(*) FROM PostoTra WHERE DtaPPRA = '2026-01-20' AND PlanejOcup = '0'").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM AGRISCOP WHERE DtaInicio = '2026-01-20'").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM PosEngRe WHERE DtaInicio = '2026-01-20'").toInt(), 1);
}

// "Novo PPRA" archives the cycle in the history, clears the dates and opens the survey date without asking for
// the confirmation again.
TEST_F(DatasPosto, ANewPPRAArchivesTheCycle) {
    edita(1, [&](registers::TFrmPostoTra& f) {
        f.PageCPostoTra->SetActivePageIndex(1);
        modal.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("SUPER");
            c.EditSenha->setText("SENHA");
            ui::press(c.BtnConfirma);
        });
        messages.expectQuestion(true, u("SUPER, informamos que o sistema irá registrar o PPRA antigo sem nenhuma "
                                        "possibilidade de alteração futura. Deseja realmente incluir um novo PPRA?"));
        modal.expect(common::FormularioNovDtaPlanej, PedidosPorNome::Desiste);
        ui::press(f.PPRA.BtnNoDta);
        EXPECT_EQ(f.AcaoDatas(), 0);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT count(*) FROM PlanPPRA WHERE CodCli = 5 AND CodPosto = 1 AND DtaPPRA = '2026-01-20' AND "
                    "DtaVisPPRA = '2026-01-10' AND DtaValPPRA = '2027-01-20' AND PlanejOcup = '0'").toInt(), 1);
    EXPECT_EQ(valor("SELECT count(*) FROM PostoTra WHERE DtaVisPPRA IS NULL AND DtaPPRA IS NULL").toInt(), 1);
    fechaEmpresa(true);
}

}  // namespace
