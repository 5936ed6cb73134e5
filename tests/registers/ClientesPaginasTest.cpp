// The company form's contract, billing, technical-report and complement pages, driven through the form.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ClientesFixture.h"
#include "DocumentoTelefone.h"
#include "RecusaEscrita.h"
#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "common/FormulariosAbertos.h"
#include "common/UCalend.h"
#include "common/UChecdoc.h"
#include "common/UConfirm.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/PageControl.h"
#include "registers/UCliCobEx.h"
#include "registers/UCliEnge.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/regras/VarianteProtocolo.h"

namespace {

using namespace clientes_teste;

class ClientesPaginas : public Clientes {
protected:
    // Company 7 ("BETA", provider 1, status "2"), opened for viewing and handed to `passo`.
    // `depois` runs on the data folder once the company is there.
    void empresa7(const std::function<void(registers::TFrmClientes&)>& passo, const QString& depois = {}) {
        auto& b = sessao->Banco();
        b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "TipoContrato",
                                 "PPRA", "CobrPPRA", "PPP", "VlrPPRA", "VlrPPP"},
                    {7, "BETA", "2", 1, "1", "11222333000181", "0", "0", "0", "1", 50.0, 30.0});
        b.insertRow("CliAdAdm", {"CodCli", "Reajuste"}, {7, "1"});
        if (!depois.isEmpty())
            b.exec(depois);
        sessao->Cadastros().TbClientes.Open();
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
        modal.expect("FrmClientes", [&](ui::Form& form) { passo(static_cast<registers::TFrmClientes&>(form)); });
        common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    }
    double valor(const QString& sql) { return sessao->Banco().select(sql).rows.first().first().toDouble(); }
};

// The form is found by its name and answers for the company it shows.
TEST_F(ClientesPaginas, TheOpenFormIsReachedThroughItsInterface) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        auto* empresa = sessao->Formularios().as<common::FormularioEmpresa>("FrmClientes");
        ASSERT_NE(empresa, nullptr);
        EXPECT_FALSE(empresa->EmpresaNumerada());
        EXPECT_EQ(&empresa->TabelaCliAdAdm(), &f.TbCliAdAdm);
        preenche(sessao->Cadastros().TbClientes);
        empresa->ValidaEGravaEmpresa();
        EXPECT_TRUE(empresa->EmpresaNumerada());
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 41"), 1);
}

// The activity's SAT percentage shows as the CNAE register shows it, on a new company's typed code and on a
// company opened again.
TEST_F(ClientesPaginas, TheSatPercentageShowsTheSameWayEveryTime) {
    sessao->Banco().exec("UPDATE CNAE SET PctSAT = 3, GrauRisco = '3' WHERE CodCNAE = '86305'");
    novaEmpresa([&](registers::TFrmClientes& f) {
        f.DBEdCodCNAE->setFocus();
        f.DBEdCodCNAE->SetText("86305");
        emit f.DBEdCodCNAE->textEdited(f.DBEdCodCNAE->text());
        f.DBEdCodCNAEExit();
        EXPECT_EQ(f.EdPctSAT->text(), "3,00%");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    empresa7([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.EdPctSAT->text(), "3,00%");
        ui::press(f.BtnCancelar);
    }, "UPDATE CLIENTES SET CodCNAE = '86305' WHERE CodCli = 7");
}

// The contract value typed as the program shows amounts is the amount saved, as another workstation reads it; the
// ambiguous "1.500" is refused on leaving, naming both readings, and the clerk's mended text is the one kept.
TEST_F(ClientesPaginas, AContractValueTypedAsTheProgramShowsItIsSaved) {
    empresa7([&](registers::TFrmClientes& f) {
        QApplication::setActiveWindow(&f);
        f.PageCCliente->SetActivePageIndex(2);
        const auto digita = [&](const char* texto) {
            f.DBEdVlrCobrado->setFocus();
            f.DBEdVlrCobrado->selectAll();
            QTest::keyClicks(f.DBEdVlrCobrado, texto);
            f.DBEdVlrAvaliacao->setFocus();
            QApplication::processEvents();
        };
        messages.expectError(u("'1.500' é ambíguo: digite 1.500,00 ou 1,50."));
        digita("1.500");
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(f.DBEdVlrCobrado->hasFocus());
        EXPECT_EQ(f.DBEdVlrCobrado->text(), "1.500");
        digita("1.500,50");
        EXPECT_EQ(f.DBEdVlrCobrado->text(), "1.500,50");
        ui::press(f.BtnOk);
    });
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "OUTRA ESTACAO"});
    db::Query q(&outra->connection("ConecDBVesk"));
    q.SQL = QStringList{"SELECT VlrCobrado FROM CLIENTES WHERE CodCli = 7"};
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("VlrCobrado").DisplayText(), "1.500,50");
    q.Close();
}

// Readjustment: the company's percentage, else the system's (of the installation's parameters row, though
// another row was stored first); the values above 0 readjusted exactly, the instalments kept, the bands
// posted, the end date renewed (29/02 to 28/02).
TEST_F(ClientesPaginas, ReadjustmentAndItsPercentageSources) {
    sessao->Banco().exec("UPDATE psystem SET CodPrestadora = 2, PctReajuste = 50");
    sessao->Banco().insertRow("psystem", {"CodPrestadora", "PctReajuste"}, {1, 0.0});
    sessao->TbPSystem.Close();
    struct Caso {
        double pctEmpresa, pctSistema;
        bool pergunta;
        const char* cobrado;  // after
        const char* banda;
    };
    const Caso casos[] = {
        {10.0, 5.0, true, "110,00", "220,00"},
        {0.0, 7.35, true, "23,30", "46,63"},  // 21,70 and 43,44 at 7,35 %
        {0.0, 0.0, false, "21,70", "43,44"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cobrado);
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CliAdAdm");
        sessao->Banco().exec("DELETE FROM CliDesco");
        sessao->Banco().exec("UPDATE psystem SET PctReajuste = ? WHERE CodPrestadora = 1", {c.pctSistema});
        const bool dez = c.pctEmpresa == 10.0;
        sessao->Banco().insertRow("CliDesco", {"CodCli", "Qtde", "VlrCobrado"}, {7, 10, dez ? 200.0 : 43.44});
        sessao->Cadastros().TbClientes.Close();
        empresa7([&](registers::TFrmClientes& f) {
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["VlrCobrado"].SetAsString(dez ? "100,00" : "21,70");
            sessao->Cadastros().TbClientes["DtaFinContrato"].SetAsDate(QDate(2024, 2, 29));
            sessao->Cadastros().TbClientes["CobrPPRA"].SetAsString("2");
            f.PageCCliente->SetActivePageIndex(2);
            f.DBEdPctReajuste->setFocus();
            f.DBEdPctReajusteEnter();
            ASSERT_TRUE(f.ReajusteAtivo());
            if (c.pctEmpresa > 0)
                QTest::keyClicks(f.DBEdPctReajuste, "10");
            if (c.pergunta) {
                messages.expectQuestion(true, dez ? u("SUPER, Percentual de Reajuste de Contrato 10%. Deseja realmente Reajustar o Contrato?")
                                                  : u("SUPER, Percentual de Reajuste de Contrato 7,35%. Deseja realmente Reajustar o Contrato?"));
                messages.expectQuestion(false, u("SUPER, Deseja Reajustar os Exames Complementares?"));
                messages.expectQuestion(true, u("SUPER, Deseja Renova Data Final do Contrato?"));
            }
            f.run([&] { f.LbPctReajusteClick(); });
            EXPECT_EQ(f.LbPctReajuste->focusPolicy(), Qt::NoFocus) << "the click leaves the focus in the percentage";
            EXPECT_EQ(sessao->Cadastros().TbClientes["VlrCobrado"].AsCurrency().toString(2), c.cobrado);
            EXPECT_EQ(sessao->Cadastros().TbClientes["VlrPPRA"].AsCurrency().toString(2), "50,00") << "instalments are not readjusted";
            EXPECT_EQ(sessao->Cadastros().TbClientes["VlrPPP"].AsCurrency().toString(2), "30,00") << "no PPP in the contract";
            if (c.pergunta) {
                EXPECT_EQ(sessao->Cadastros().TbClientes["DtaFinContrato"].AsDate(), QDate(2025, 2, 28));
            }
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(db::Currency::fromDouble(valor("SELECT VlrCobrado FROM CliDesco WHERE CodCli = 7")).toString(2), c.banda);
    }
}

// A covered-exam row the engine refuses stops the readjustment: everything it changed is undone, the
// form's earlier typing stays (a band being typed included), and the engine's message is shown.
TEST_F(ClientesPaginas, AFailedReadjustmentIsUndoneWhole) {
    sessao->Banco().insertRow("CliDesco", {"CodCli", "Qtde", "VlrCobrado"}, {7, 10, 200.0});
    sessao->Banco().insertRow("CliCobEx", {"CodCli", "CodExame", "VlrExame"}, {7, 3, 40.0});
    teste::RecusaEscrita(sessao->Banco(), "cobex_recusa", "BEFORE UPDATE", "CliCobEx", "registro bloqueado");
    empresa7([&](registers::TFrmClientes& f) {
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["VlrCobrado"].SetAsString("100,00");
        sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA NOVA, 5");
        f.TbCliAdAdm.Edit();
        f.TbCliAdAdm["PctReajuste"].SetAsFloat(10.0);
        f.PageCCliente->SetActivePageIndex(2);
        f.BtnNovoCliDescoClick();
        f.TbCliDesco["Qtde"].SetAsInteger(20);
        f.TbCliDesco["VlrCobrado"].SetAsString("300,00");
        f.DBEdPctReajusteEnter();
        messages.expectQuestion(true);
        messages.expectQuestion(true, u("SUPER, Deseja Reajustar os Exames Complementares?"));
        messages.expectError();
        f.run([&] { f.LbPctReajusteClick(); });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes["VlrCobrado"].AsCurrency().toString(2), "100,00");
        EXPECT_EQ(sessao->Cadastros().TbClientes["Endereco_F"].AsString(), "RUA NOVA, 5");
        ASSERT_TRUE(f.TbCliDesco.Locate("Qtde", {10}));
        EXPECT_EQ(f.TbCliDesco["VlrCobrado"].AsCurrency().toString(2), "200,00");
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT VlrCobrado FROM CliDesco WHERE CodCli = 7 AND Qtde = 10"), 200.0);
    EXPECT_EQ(valor("SELECT count(*) FROM CliDesco WHERE CodCli = 7 AND Qtde = 20 AND VlrCobrado = 300"), 1.0);
    EXPECT_EQ(valor("SELECT VlrCobrado FROM CLIENTES WHERE CodCli = 7"), 100.0);
    EXPECT_EQ(linhas("CLIENTES WHERE Endereco_F = 'RUA NOVA, 5'"), 1);
}

// "&Confirma" and closing see the typing of every table saved with the company, even once the company's row
// itself was saved alone: "&Confirma" saves it, closing asks before it is lost (No keeps it).
TEST_F(ClientesPaginas, ConfirmaAndClosingSeeEveryPendingTableOfTheCompany) {
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        sessao->Banco().exec("DELETE FROM CLIENTES");
        sessao->Banco().exec("DELETE FROM CliAdAdm");
        sessao->Cadastros().TbClientes.Close();
        empresa7([&](registers::TFrmClientes& f) {
            f.TbCliAdAdm.Edit();
            f.TbCliAdAdm["Contato"].SetAsString("MARIA");
            sessao->Cadastros().TbClientes.Post();
            ASSERT_EQ(f.TbCliAdAdm.State(), db::dsEdit);
            if (confirma) {
                ui::press(f.BtnOk);
                return;
            }
            messages.expectQuestion(false);
            ui::press(f.BtnCancelar);
            EXPECT_EQ(f.TbCliAdAdm["Contato"].AsString(), "MARIA");
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(linhas(confirma ? "CliAdAdm WHERE CodCli = 7 AND Contato = 'MARIA'"
                                  : "CliAdAdm WHERE CodCli = 7 AND Contato IS NULL"),
                  1);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
}

// The "Calend" buttons of the planning page name their dates in the prompt's caption.
TEST_F(ClientesPaginas, ThePlanningDatePromptsNameTheirDates) {
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(6);
        const std::pair<QPushButton*, const char*> casos[] = {{f.BtnDtaRelAnual, " do Relatório Anual"},
                                                              {f.BtnDtaCronogr, " do Cronograma"},
                                                              {f.BtnDtaPeriodico, " do Períodico"}};
        for (const auto& [botao, sufixo] : casos) {
            modal.expect("FrmCalend", [&](ui::Form& d) {
                EXPECT_EQ(d.Caption(), common::TFrmCalend::CaptionBase() + u(sufixo));
                ui::press(static_cast<common::TFrmCalend&>(d).BtnCancelar);
            });
            ui::press(botao);
            EXPECT_EQ(modal.pending(), 0) << sufixo;
        }
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// An instalment changed from 100,00 to 150,00 raises the PPRA value by 50,00.
TEST_F(ClientesPaginas, ThePPRAValueFollowsItsInstalments) {
    sessao->Banco().insertRow("CliPPRAP", {"CodCli", "DtaVencimento", "VlrDocto"}, {7, "2026-04-10", 100.0});
    empresa7([&](registers::TFrmClientes& f) {
        f.TbCliPPRAP.First();
        f.TbCliPPRAP.Edit();
        f.TbCliPPRAP["VlrDocto"].SetAsString("150,00");
        f.TbCliPPRAP.Post();
        EXPECT_EQ(sessao->Cadastros().TbClientes["VlrPPRA"].AsCurrency().toString(2), "100,00");
        f.TbCliPPRAP.Append();
        f.TbCliPPRAP["DtaVencimento"].SetAsDate(QDate(2026, 5, 10));
        f.TbCliPPRAP["VlrDocto"].SetAsString("25,00");
        f.TbCliPPRAP.Post();
        EXPECT_EQ(sessao->Cadastros().TbClientes["VlrPPRA"].AsCurrency().toString(2), "125,00");
        ui::press(f.BtnOk);
    });
}

// The exam-kind group shows the fields of the chosen kind; per-exam contracts show the exam value.
TEST_F(ClientesPaginas, TheExamKindGroupRebindsItsControls) {
    empresa7([&](registers::TFrmClientes& f) {
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["VlrExPe"].SetAsString("12,50");
        sessao->Cadastros().TbClientes["CobrExPe"].SetAsString("0");
        f.PageCCliente->SetActivePageIndex(2);
        f.RadioBtnExPe->click();
        EXPECT_EQ(f.GroupBTipoCobertura->title(), u("Exame Periódico"));
        EXPECT_EQ(f.DBEdVlrExVovezedezir->text().trimmed(), "12,50");
        EXPECT_TRUE(f.DBCheckBCobrExVovezedezir->isChecked());
        EXPECT_FALSE(f.DBEdVlrExVovezedezir->isHidden());
        f.RadioBtnExAd->click();
        EXPECT_FALSE(f.DBCheckBCobrExVovezedezir->isChecked());
        EXPECT_TRUE(f.DBEdVlrExVovezedezir->isHidden());
        sessao->Cadastros().TbClientes["TipoContrato"].SetAsString("1");
        f.ComboBTipoContratoChange();
        EXPECT_FALSE(f.DBEdVlrExVovezedezir->isHidden()) << "per exam: the exam value shows";
        EXPECT_TRUE(f.DBEdVlrCobrado->isHidden());
        EXPECT_FALSE(f.DBGridCliDesco->isEnabled());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// A workplace button of a company being edited asks to save it first; No keeps the edit, Yes saves it and
// goes on to the workplace register.
TEST_F(ClientesPaginas, WorkplaceButtonsSaveTheCompanyFirst) {
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(5);
        EXPECT_FALSE(f.BtnEditarPostoTra->isEnabled());
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["Fantasia"].SetAsString("BETA SA");
        const QString pergunta =
            u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente prosseguir?");
        messages.expectQuestion(false, pergunta);
        f.run([&] { f.BtnNoPostoTraClick(common::CadastroNovo); });
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        messages.expectQuestion(true, pergunta);
        modal.expect("FrmChecdoc", [](ui::Form& d) { ui::press(static_cast<common::TFrmChecdoc&>(d).BtnCancelar); });
        f.run([&] { f.BtnNoPostoTraClick(common::CadastroNovo); });
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Fantasia = 'BETA SA'"), 1);
    EXPECT_EQ(linhas("PostoTra"), 0);
}

// The head-office list shows every head office by name, with or without a document number.
TEST_F(ClientesPaginas, HeadOfficesWithoutDocumentStillShowTheirName) {
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "TipoEmpresa", "NroDocto"}, {3, "MATRIZ A", "1", "11444777000161"});
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "TipoEmpresa"}, {4, "MATRIZ B", "1"});
    empresa7([&](registers::TFrmClientes& f) {
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["TipoEmpresa"].SetAsString("2");
        f.PageCCliente->SetActivePageIndex(3);
        QStringList nomes;
        for (f.QryMatriz.First(); !f.QryMatriz.Eof(); f.QryMatriz.Next())
            nomes << f.QryMatriz["DscMatriz"].AsString();
        EXPECT_EQ(nomes, QStringList({"MATRIZ A : 11444777000161", "MATRIZ B : "}));
        EXPECT_TRUE(f.DBLookupComboBMatriz->isEnabled());
        sessao->Cadastros().TbClientes["TipoEmpresa"].SetAsString("3");
        f.ComboBTipoEmpresaChange();
        EXPECT_FALSE(f.DBEdCodCtaInt->isEnabled());
        // A linked branch billed alone is due on its own day, which stays its to type.
        EXPECT_TRUE(f.DBEdDiaVencimento->isEnabled());
        EXPECT_TRUE(f.ComboBDiasUteis->isEnabled());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Web site and e-mail reach the desktop only as checked addresses; anything else is refused with a message.
TEST_F(ClientesPaginas, WebSiteAndEmailOpenOnlyCheckedAddresses) {
    struct Caso {
        const char* site;
        const char* email;
        const char* aberto;  // empty: refused
    };
    const Caso casos[] = {
        {"www.empresa.com.br", nullptr, "http://www.empresa.com.br"},
        {"https://empresa.com.br/contato", nullptr, "https://empresa.com.br/contato"},
        {"file:///etc/passwd", nullptr, ""},
        {"javascript:alert(1)", nullptr, ""},
        {nullptr, "rh@empresa.com.br", "mailto:rh@empresa.com.br"},
        {nullptr, "rh@empresa.com.br?attach=/etc/passwd", ""},
    };
    empresa7([&](registers::TFrmClientes& f) {
        QList<QUrl> abertos;
        f.AbreUrl = [&](const QUrl& url) {
            abertos << url;
            return true;
        };
        f.PageCCliente->SetActivePageIndex(1);
        for (const Caso& c : casos) {
            abertos.clear();
            f.TbCliAdAdm.Edit();
            f.TbCliAdAdm["HomePage"].SetAsString(c.site ? c.site : "");
            f.TbCliAdAdm["Email"].SetAsString(c.email ? c.email : "");
            QApplication::processEvents();
            QPushButton* botao = c.site ? f.BtnHomePage : f.BtnEmail;
            EXPECT_TRUE(botao->isEnabled()) << (c.site ? c.site : c.email);
            if (!*c.aberto)
                messages.expectInfo();
            f.run([&] { c.site ? f.BtnHomePageClick() : f.BtnEmailClick(); });
            EXPECT_EQ(abertos.size(), *c.aberto ? 1 : 0) << (c.site ? c.site : c.email);
            if (*c.aberto && !abertos.isEmpty()) {
                EXPECT_EQ(abertos.first().toString(), c.aberto);
            }
        }
        f.TbCliAdAdm["HomePage"].Clear();
        QApplication::processEvents();
        EXPECT_FALSE(f.BtnHomePage->isEnabled());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Deleting an engineer period: the company loses its PPRA responsible with its only period or the open one,
// keeps it when a closed one among several goes; the company is saved with the delete.
TEST_F(ClientesPaginas, EngineerDeleteAndTheResponsibleRule) {
    struct Caso {
        int periodos;
        bool ultimoAberto;
        int apagado;  // 0 first, 1 last
        bool limpa;
    };
    const Caso casos[] = {{1, true, 0, true}, {1, false, 0, true}, {2, false, 0, false}, {2, true, 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodos * 10 + c.apagado);
        for (const char* t : {"CLIENTES", "CliAdAdm", "CliEngen"})
            sessao->Banco().exec(QString("DELETE FROM %1").arg(t));
        sessao->Cadastros().TbClientes.Close();
        for (int i = 0; i < c.periodos; ++i) {
            const bool aberto = i == c.periodos - 1 && c.ultimoAberto;
            sessao->Banco().insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio", "DtaFinal"},
                                      {7, 20 + i, QString("202%1-01-01").arg(i), aberto ? QVariant() : QString("202%1-12-31").arg(i)});
        }
        empresa7([&](registers::TFrmClientes& f) {
            sessao->Cadastros().TbClientes.Edit();
            sessao->Cadastros().TbClientes["CodEngPPRA"].SetAsInteger(20);
            sessao->Cadastros().TbClientes.Post();
            f.PageCCliente->SetActivePageIndex(4);
            if (c.apagado == 0)
                f.TbCliEngen.First();
            else
                f.TbCliEngen.Last();
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
            f.run([&] { f.BtnNoCliEngenClick(common::CadastroExcluir); });
            EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(linhas("CliEngen"), c.periodos - 1);
        EXPECT_EQ(linhas("CLIENTES WHERE CodEngPPRA IS NULL"), c.limpa ? 1 : 0);
        EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    }
}

// "&Novo" on the engineers needs the right, tells about an open period, and its dialog's stand-in undoes only
// the button's own work: a typed address stays.
TEST_F(ClientesPaginas, ACancelledEngineerDialogKeepsTheTypedAddress) {
    sessao->Banco().insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio"}, {7, 20, "2025-01-01"});
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(4);
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["Endereco_F"].SetAsString("RUA B");
        messages.expectInfo(u("SUPER,  A T E N Ç Ã O. Para efeito do Histórico do PPP você deve informar a Data Final "
                              "(período) da permanência deste Engenheiro como Responsável pelos Registros Ambientais."));
        // The open period is shown again, then left unchanged.
        modal.expect("FrmCliEngen", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliEngen&>(d).BtnCancelar); });
        f.run([&] { f.BtnNoCliEngenClick(common::CadastroNovo); });
        sessao->Banco().exec("UPDATE CliEngen SET DtaFinal = '2025-12-31'");
        f.TbCliEngen.Refresh();
        // A new period, left without confirming.
        modal.expect("FrmCliEngen", [this](ui::Form& d) {
            messages.expectQuestion(true);
            ui::press(static_cast<registers::TFrmCliEngen&>(d).BtnCancelar);
        });
        f.run([&] { f.BtnNoCliEngenClick(common::CadastroNovo); });
        EXPECT_EQ(f.TbCliEngen.State(), db::dsBrowse);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        EXPECT_EQ(sessao->Cadastros().TbClientes["Endereco_F"].AsString(), "RUA B");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CliEngen"), 1);
    EXPECT_EQ(linhas("CLIENTES WHERE Endereco_F = 'RUA B'"), 1);
}

TEST_F(ClientesPaginas, EngineerButtonsNeedTheirRights) {
    addUser(2, "ANA", "abc", "N", {{"CClientes", "4"}, {"CLaudosClientes", "2"}});
    logAs("ANA");
    sessao->Banco().insertRow("CliEngen", {"CodCli", "CodEngenh", "DtaInicio"}, {7, 20, "2025-01-01"});
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(4);
        for (int modo : {common::CadastroNovo, common::CadastroExcluir}) {
            messages.expectInfo();
            f.run([&] { f.BtnNoCliEngenClick(modo); });
        }
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CliEngen"), 1);
}

// The doctors' cost table: deleting a doctor removes his exam costs for this company only, with the company.
TEST_F(ClientesPaginas, DeletingADoctorRemovesHisCosts) {
    auto& b = sessao->Banco();
    b.insertRow("CliTabM", {"CodCli", "CodUsuario"}, {7, 5});
    for (const auto& [cli, usu] : {std::pair{7, 5}, std::pair{7, 6}, std::pair{8, 5}})
        b.insertRow("CLICUSTM", {"CODCLI", "CODUSUARIO", "CODEXAME"}, {cli, usu, 1});
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(3);
        f.PageCFinanceiro->SetActivePageIndex(1);
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
        f.run([&] { f.BtnNoCliTabMClick(common::CadastroExcluir); });
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CliTabM"), 0);
    EXPECT_EQ(linhas("CLICUSTM WHERE CODCLI = 7 AND CODUSUARIO = 5"), 0);
    EXPECT_EQ(linhas("CLICUSTM"), 2);
}

// The label flag of a numbered company is written at once, outside the transaction: a cancel keeps it.
TEST_F(ClientesPaginas, TheLabelFlagOfANumberedCompanyIsWrittenAtOnce) {
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(1);
        f.DBCheckBEtiqueta->click();
        EXPECT_EQ(linhas("CliAdReg WHERE CodCli = 7 AND Etiqueta = '0'"), 1);
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["Nome"].SetAsString("OUTRO");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(linhas("CliAdReg WHERE CodCli = 7"), 1);
    EXPECT_EQ(linhas("CLIENTES WHERE Nome = 'BETA'"), 1);
}

// The instalment and report buttons check before their stand-ins; the request print needs a date and an engineer.
TEST_F(ClientesPaginas, ButtonChecksBeforeTheirDialogs) {
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(2);
        sessao->Cadastros().TbClientes.Edit();
        sessao->Cadastros().TbClientes["VlrPPRA"].SetAsInteger(0);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Valor do PPRA"));
        f.run([&] { f.BtnParcelaPPRAClick(); });
        sessao->Cadastros().TbClientes["VlrPPRA"].SetAsInteger(100);
        sessao->Cadastros().TbClientes["ParcelaPPRA"].SetAsInteger(0);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Quantidade de Parcelas do PPRA"));
        f.run([&] { f.BtnParcelaPPRAClick(); });
        f.PageCCliente->SetActivePageIndex(4);
        messages.expectInfo(u("SUPER, é necessário informar a Data da Solicitação."));
        f.run([&] { f.LbImprSolicitPPRAClick(); });
        f.TbCliAdAdm.Edit();
        f.TbCliAdAdm["DtaSolicitPPRA"].SetAsDate(QDate(2026, 3, 1));
        messages.expectInfo(u("SUPER, é necessário informar o Engenheiro e/ou Técnico de Segurança."));
        f.run([&] { f.LbImprSolicitPPRAClick(); });
        messages.expectInfo(u("SUPER, é necessário informar a Data da Entrega."));
        f.run([&] { f.LbImprProtocPPRAClick(); });
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Past their checks the receipts and the request ask for their reports by name with the values the page
// shows, the typing not yet saved included.
TEST_F(ClientesPaginas, ReceiptsAndRequestHandTheirValuesToTheirReports) {
    std::vector<std::pair<QString, common::OpcoesRelatorio>> pedidos;
    for (const char* nome : {"TQRListFormProtocPPRA", "TQRListFormSolicitPPRA"})
        sessao->Fabricas().RegistraRelatorio(
            QString::fromLatin1(nome),
            [&pedidos, nome](common::Sessao&, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
                pedidos.emplace_back(QString::fromLatin1(nome), o);
                throw ui::Abort();  // seen: nothing to show
            });
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(4);
        f.TbCliAdAdm.Edit();
        f.TbCliAdAdm["DtaSolicitPPRA"].SetAsDate(QDate(2026, 3, 1));
        f.TbCliAdAdm["DtaEntPPRA"].SetAsDate(QDate(2008, 3, 20));
        f.TbCliAdAdm["DtaPPRA"].SetAsDate(QDate(2008, 3, 15));
        f.TbCliAdAdm["DtaValPPRA"].SetAsDate(QDate(2009, 3, 14));
        f.TbCliAdAdm["DtaEntPCMSO"].SetAsDate(QDate(2026, 1, 5));
        f.TbCliAdAdm["DtaPCMSO"].Clear();
        f.run([&] { f.LbImprProtocPPRAClick(); });
        f.run([&] { f.LbImprProtocPCMSOClick(); });
        f.run([&] { f.LbImprSolicitPPRAClick(); });
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    }, QStringLiteral("UPDATE CLIENTES SET CodEngPPRA = 30 WHERE CodCli = 7"));
    ASSERT_EQ(pedidos.size(), 3u);
    const common::OpcoesRelatorio& ppra = pedidos[0].second;
    EXPECT_EQ(pedidos[0].first, "TQRListFormProtocPPRA");
    EXPECT_EQ(ppra.CodCli, 7);
    EXPECT_EQ(ppra.CodPosto, 0);
    EXPECT_EQ(ppra.Variante, reports::ProtocoloPPRA);
    EXPECT_EQ(ppra.Entrega, QDate(2008, 3, 20));
    EXPECT_EQ(ppra.Inicio, QDate(2008, 3, 15));
    EXPECT_EQ(ppra.Fim, QDate(2009, 3, 14));
    EXPECT_EQ(ppra.Titulo, u("Programa de Prevenção de Riscos Ambientais - PPRA"));
    const common::OpcoesRelatorio& pcmso = pedidos[1].second;
    EXPECT_EQ(pcmso.Variante, reports::ProtocoloPCMSO);
    EXPECT_EQ(pcmso.Entrega, QDate(2026, 1, 5));
    EXPECT_FALSE(pcmso.Inicio.isValid());  // the report tells the user which dates are missing
    EXPECT_EQ(pcmso.Titulo, u("Programa de Controle Médico de Saúde Vovezedezir - PCMSO"));
    EXPECT_EQ(pedidos[2].first, "TQRListFormSolicitPPRA");
    EXPECT_EQ(pedidos[2].second.CodCli, 7);
}

// A new company's detail button asks to save first; No keeps everything as it was.
TEST_F(ClientesPaginas, ADetailButtonOfANewCompanyAsksToSaveFirst) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        const QString pergunta =
            u("SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente prosseguir?");
        messages.expectQuestion(false, pergunta);
        f.run([&] { f.BtnExComplementaresClick(); });
        EXPECT_FALSE(f.Numerada());
        messages.expectQuestion(true, pergunta);
        modal.expect("FrmCliCobEx", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCliCobEx&>(d).BtnOk); });
        f.run([&] { f.BtnExComplementaresClick(); });
        EXPECT_TRUE(f.Numerada());
        EXPECT_EQ(f.EdCodCli->text(), "41");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 41"), 1);
}

// The subclass list offers the company CNAE's subclasses; "Exclui" clears the choice.
TEST_F(ClientesPaginas, CnaeSubclasses) {
    auto& b = sessao->Banco();
    b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86305", "01", "CLINICA"});
    b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"86305", "02", "AMBULATORIO"});
    b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"11111", "01", "OUTRA"});
    empresa7([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.TbCNAESubAux.RecordCount(), 2);
        EXPECT_EQ(f.DBLkCBCNAESub->currentText(), "AMBULATORIO");
        f.BtnExCNAESubClick();
        EXPECT_TRUE(sessao->Cadastros().TbClientes["CodCNAESub"].IsNull());
        ui::press(f.BtnOk);
    }, "UPDATE CLIENTES SET CodCNAE = '86305', CodCNAESub = '02'");
}

// Discount bands are typed in the grid on the row "Novo" adds; a band left without its limit is dropped.
TEST_F(ClientesPaginas, DiscountBandsAreTypedInTheGrid) {
    empresa7([&](registers::TFrmClientes& f) {
        f.PageCCliente->SetActivePageIndex(2);
        for (const auto& [ate, valor] : {std::pair{"10", "100,00"}, std::pair{"20", "180,50"}}) {
            f.BtnNovoCliDescoClick();
            QApplication::processEvents();
            QAbstractItemModel* m = f.DBGridCliDesco->model();
            const int linha = m->rowCount() - 1;
            ASSERT_TRUE(m->setData(m->index(linha, 0), ate));
            ASSERT_TRUE(m->setData(m->index(linha, 1), valor));
            EXPECT_EQ(f.TbCliDesco.State(), db::dsInsert) << "typing stays on the new row";
        }
        f.BtnNovoCliDescoClick();
        f.BtnNovoCliDescoClick();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CliDesco WHERE CodCli = 7"), 2);
    EXPECT_EQ(linhas("CliDesco WHERE CodCli = 7 AND Qtde = 20 AND VlrCobrado = 180.5"), 1);
}

// The other telephones show as every telephone does (a mobile's eleven digits included), an old nine-digit
// number through its own mask; the grid shows them so, the edit as digits.
TEST(NumeroTelefone, ByLength) {
    const std::pair<const char*, const char*> casos[] = {
        {"1932321234", "(19)3232-1234"}, {"19988887777", "(19)98888-7777"}, {"193231234", "(19)323-1234"},
        {"1932", "(19)32"}, {"19", "19"}, {"", ""},
    };
    for (const auto& [digitos, mostrado] : casos)
        EXPECT_EQ(registers::NumeroTelefone(digitos), mostrado) << digitos;
}

// Switching the document type: the placeholder of the new type, its captions and mask; back to the first
// type the first number returns; a placeholder is saved without the duplicate question.
TEST_F(ClientesPaginas, DocumentTypeSwitches) {
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "NroDocto"}, {5, "OUTRA", "11222333000181"});
    empresa7([&](registers::TFrmClientes& f) {
        f.RadioGTipoDoctoClick(0);
        EXPECT_EQ(sessao->Cadastros().TbClientes["NroDocto"].AsString(), "00000000000");
        EXPECT_EQ(f.LbNroDocto->text(), u("Nº do CPF"));
        EXPECT_EQ(f.LbNroIE->text(), u("Nº do RG"));
        EXPECT_EQ(f.DBEdNroDocto->text(), "000.000.000-00");
        f.RadioGTipoDoctoClick(2);
        EXPECT_EQ(f.DBEdNroDocto->text(), "00.000.00000/0-0");
        f.RadioGTipoDoctoClick(1);
        EXPECT_EQ(sessao->Cadastros().TbClientes["NroDocto"].AsString(), "11222333000181");
        EXPECT_EQ(f.LbNroDocto->text(), u("Nº do CNPJ"));
        f.RadioGTipoDoctoClick(0);
        ui::press(f.BtnOk);  // the placeholder asks nothing
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND TipoDocto = '0' AND NroDocto = '00000000000'"), 1);
}

// A number typed before entering the type group is the one a switch back restores, not the opening one.
TEST_F(ClientesPaginas, SwitchingTheDocumentTypeBackRestoresTheTypedNumber) {
    addUser(3, "CHEFE", "CHEFE1", "S");
    empresa7([&](registers::TFrmClientes& f) {
        db::Table& t = sessao->Cadastros().TbClientes;
        // The stored company's name and document are protected until a confirmed user unprotects them.
        modal.expect("FrmConfirm", [](ui::Form& form) {
            auto& c = static_cast<common::TFrmConfirm&>(form);
            c.EditUsuario->setText("CHEFE");
            c.EditSenha->setText("CHEFE1");
            ui::press(c.BtnConfirma);
        });
        ui::press(f.BtDesprotegeRazao);
        teste::EntraNoTipoDocto(f, t, "11444777000161");
        f.RadioGTipoDoctoClick(0);
        EXPECT_EQ(t["NroDocto"].AsString(), "00000000000");
        f.RadioGTipoDoctoClick(1);
        EXPECT_EQ(t["NroDocto"].AsString(), "11444777000161");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND TipoDocto = '1' AND NroDocto = '11444777000161'"), 1);
}

}  // namespace
