// The provider form through the register procedure: provider 1 against the others, numbering at the save
// with its own configuration rows, the risk grades, the exam price table and its apply errors, the template
// copy, the logos, and the attendance configuration dialog.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "PrincFixture.h"
#include "DocumentoTelefone.h"
#include "RecusaEscrita.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/CadastroAcao.h"
#include "common/CampoEndereco.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCfg_aten.h"
#include "registers/UPrestad.h"
#include "registers/regras/PrestadoraDetalhes.h"

namespace {

using common::u;

class Prestadoras : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        logAs("SUPER");
        registers::RegistraFormularios(sessao->Fabricas());
        auto& b = sessao->Banco();
        b.exec("UPDATE PRESTADO SET Nome = 'CLINICA', Fantasia = 'MATRIZ' WHERE CodPrestadora = 1");
        // Provider 1's configuration is the template copied to new providers: these four rows stand for the
        // ones a new data folder is given.
        b.exec("DELETE FROM Cfg_aten WHERE CodPrestadora = 1");
        for (int i = 1; i <= 4; ++i)
            b.insertRow("Cfg_aten", {"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"},
                        {1, i <= 2 ? "0" : "5", QString("C%1").arg(i), QString("ITEM %1").arg(i), "0", i % 2 ? "R" : "S"});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {10, "AUDIOMETRIA", 25});
        b.insertRow("EXAMES", {"CodExame", "Descricao", "VlrCusto"}, {11, "HEMOGRAMA", 12});
    }
    int linhas(const QString& sql, const QVariantList& params = {}) {
        return sessao->Banco().select("SELECT count(*) FROM " + sql, params).rows.first().first().toInt();
    }
    QVariant valor(const QString& sql, const QVariantList& params = {}) {
        const auto r = sessao->Banco().select(sql, params).rows;
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    void abre(int entradaModo, const std::function<void(registers::TFrmPrestadora&)>& passo) {
        modal.expect("FrmPrestadora", [&](ui::Form& f) { passo(static_cast<registers::TFrmPrestadora&>(f)); });
        common::CadastroAcao(*sessao, 2, entradaModo);
    }
    void edita(int codigo, const std::function<void(registers::TFrmPrestadora&)>& passo) {
        sessao->TbPrestadoras.Open();
        ASSERT_TRUE(sessao->TbPrestadoras.Locate("CodPrestadora", {codigo}));
        abre(common::CadastroEditar, passo);
    }
    void provedor(int codigo, const char* nome) {
        sessao->Banco().insertRow("PRESTADO", {"CodPrestadora", "Nome", "Prestadora", "Credenciada", "TContrato",
                                               "DiaVencimento", "VlrCobrado", "VlrS_PPRA", "TipoConfig"},
                                  {codigo, nome, "0", "0", "0", 10, 100, 80, "1"});
    }
    // The fields a provider other than 1 needs to be saved.
    void preenche(registers::TFrmPrestadora&) {
        db::Table& p = sessao->TbPrestadoras;
        p["Nome"].SetAsString("CLINICA NOVA");
        p["DiaVencimento"].SetAsInteger(5);
    }
};

// The CNPJ shows whole in its box, masked.
TEST_F(Prestadoras, TheCnpjShowsWhole) {
    sessao->Banco().exec("UPDATE PRESTADO SET NroDocto = '11222333000181' WHERE CodPrestadora = 1");
    edita(1, [&](registers::TFrmPrestadora& f) {
        QApplication::processEvents();
        const auto* cnpj = f.findChild<QLineEdit*>("DBEdNroDocto");
        ASSERT_NE(cnpj, nullptr);
        EXPECT_EQ(cnpj->text(), "11.222.333/0001-81");
        EXPECT_LE(cnpj->fontMetrics().horizontalAdvance(cnpj->text()) + 8, cnpj->width()) << cnpj->width();
        ui::press(f.BtnCancelar);
    });
}

// A new provider gets provider 1's configuration under its own code, is numbered highest + 1 at its save
// and leaves nothing under the code it carried while open.
TEST_F(Prestadoras, ANewProviderCopiesTheTemplateAndIsNumberedAtItsSave) {
    provedor(2, "OUTRA");
    abre(common::CadastroNovo, [&](registers::TFrmPrestadora& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Prestadora / Credenciada - Incluindo Novo Registro");
        EXPECT_LT(f.CodigoAtual(), 0);
        EXPECT_EQ(f.EdCodPrestadora->text(), "3");
        EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = ?", {f.CodigoAtual()}), 4);
        EXPECT_EQ(u("Usar configurações da MATRIZ"), f.DBCheckBTipoConfig->text());
        preenche(f);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(valor("SELECT Nome FROM PRESTADO WHERE CodPrestadora = 3").toString(), "CLINICA NOVA");
    EXPECT_EQ(linhas("Cfg_aten a JOIN Cfg_aten m ON m.CodPrestadora = 1 AND m.Exame = a.Exame AND "
                     "m.TipoUso = a.TipoUso AND m.Campo = a.Campo AND m.Descricao = a.Descricao AND m.Status = a.Status "
                     "WHERE a.CodPrestadora = 3"),
              4);
    EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora < 0"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// Another workstation saves the code this form showed, with its own configuration, before this one is
// confirmed: each provider keeps its own rows and this one takes the next code, saying so.
TEST_F(Prestadoras, TwoWorkstationsAddingAProviderAtOnceEndWithTwoProviders) {
    abre(common::CadastroNovo, [&](registers::TFrmPrestadora& f) {
        EXPECT_EQ(f.EdCodPrestadora->text(), "2");
        auto& b = sessao->Banco();
        b.insertRow("PRESTADO", {"CodPrestadora", "Nome"}, {2, "DA OUTRA ESTACAO"});
        b.insertRow("Cfg_aten", {"CodPrestadora", "TipoUso", "Campo", "Descricao", "Status", "Exame"},
                    {2, "0", "C1", "DA OUTRA", "1", "R"});
        b.insertRow("PARCOBRI", {"CodPrestadora", "GrauRisco", "VlrCobrado"}, {2, "1", 7});
        preenche(f);
        messages.expectInfo(u("SUPER, o código 2 foi gravado por outra estação enquanto este registro era "
                              "preenchido. O registro será gravado com o código 3."));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT Nome FROM PRESTADO WHERE CodPrestadora = 2").toString(), "DA OUTRA ESTACAO");
    EXPECT_EQ(valor("SELECT Nome FROM PRESTADO WHERE CodPrestadora = 3").toString(), "CLINICA NOVA");
    EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = 2"), 1);
    EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = 3"), 4);
    EXPECT_EQ(linhas("PARCOBRI WHERE CodPrestadora = 2"), 1);
}

// Cancelling a new provider keeps nothing: no provider, no configuration, no price, no grade.
TEST_F(Prestadoras, CancellingANewProviderKeepsNothing) {
    abre(common::CadastroNovo, [&](registers::TFrmPrestadora& f) {
        preenche(f);
        f.PageCPrestadora->SetActivePageIndex(1);
        sessao->TbPrestadoras["TContrato"].SetAsString("2");
        f.DBRadioGTContratoChange();
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
    EXPECT_EQ(linhas("PRESTADO"), 1);
    for (const char* t : registers::kDetalhesPrestadora)
        EXPECT_EQ(linhas(QString(t) + " WHERE CodPrestadora <> 1"), 0) << t;
}

// Provider 1 is the installation's own: no contract pages, no due-day or value checks, every configuration
// control enabled and the "Prestadora" box disabled. The others show the contract pages to a supervisor
// and need a due day and the values their contract kind asks for.
TEST_F(Prestadoras, ProviderOneAgainstTheOthers) {
    provedor(2, "OUTRA");
    edita(1, [&](registers::TFrmPrestadora& f) {
        EXPECT_FALSE(f.PageCPrestadora->TabVisible(1));
        EXPECT_FALSE(f.PageCPrestadora->TabVisible(2));
        EXPECT_FALSE(f.DBCheckBPrestadora->isEnabled());
        EXPECT_FALSE(f.DBCheckBTipoConfig->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{f.BtnCfg_aten, f.BtnLogo, f.BtnLogo2, (QWidget*)f.ComboBTipoPPRA,
                                                          (QWidget*)f.ComboBTipoASO, (QWidget*)f.DBCheckBFClinicaExFisico})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        sessao->TbPrestadoras.Edit();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);

    struct Caso {
        const char* nome;
        const char* tcontrato;
        int dia;
        int cobrado, semPPRA;
        const char* mensagem;  // null: saved
    };
    const Caso casos[] = {
        {"due day missing", "0", 0, 100, 80, "é obrigatório o preenchimento do Dia do Vencimento."},
        {"per employee without value", "0", 5, 0, 80, "é obrigatório o preenchimento do Valor Cobrado com PPRA."},
        {"per employee without the value without PPRA", "0", 5, 100, 0,
         "é obrigatório o preenchimento do Valor Cobrado sem PPRA."},
        {"per exam without value", "1", 5, 0, 0, "é obrigatório o preenchimento do Valor Cobrado."},
        {"closed value without value", "3", 5, 0, 0, "é obrigatório o preenchimento do Valor Cobrado."},
        {"per exam with value", "1", 5, 50, 0, nullptr},
        {"per employee complete", "0", 5, 100, 80, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edita(2, [&](registers::TFrmPrestadora& f) {
            EXPECT_TRUE(f.PageCPrestadora->TabVisible(1));
            EXPECT_TRUE(f.PageCPrestadora->TabVisible(2));
            EXPECT_TRUE(f.DBCheckBPrestadora->isEnabled());
            db::Table& p = sessao->TbPrestadoras;
            p.Edit();
            p["TContrato"].SetAsString(c.tcontrato);
            p["DiaVencimento"].SetAsInteger(c.dia);
            p["VlrCobrado"].SetAsInteger(c.cobrado);
            p["VlrS_PPRA"].SetAsInteger(c.semPPRA);
            if (c.mensagem) {
                messages.expectInfo(u("SUPER, ") + u(c.mensagem));
                ui::press(f.BtnOk);
                EXPECT_EQ(f.PageCPrestadora->ActivePageIndex(), 1);
                EXPECT_EQ(p.State(), db::dsEdit);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            } else {
                ui::press(f.BtnOk);
            }
        });
        EXPECT_EQ(sessao->RetornoDialogo, c.mensagem ? 2 : 1);
    }
}

// A user without the contract right and not a supervisor sees no contract pages of provider 2.
TEST_F(Prestadoras, TheContractPagesNeedTheContractRight) {
    provedor(2, "OUTRA");
    for (const char* nivel : {"0", "1"}) {
        addUser(QString(nivel).toInt() + 2, QString("USER%1").arg(nivel), "abc", "N",
                {{"CPrestado", "4"}, {"CContratoPrestado", nivel}});
        logAs(QString("USER%1").arg(nivel));
        edita(2, [&](registers::TFrmPrestadora& f) {
            EXPECT_EQ(f.PageCPrestadora->TabVisible(1), QString(nivel) == "1") << nivel;
            ui::press(f.BtnCancelar);
        });
    }
}

// Not acting as provider: saved using provider 1's configuration whatever the box showed.
TEST_F(Prestadoras, ANonProviderIsSavedWithProviderOnesConfiguration) {
    provedor(2, "OUTRA");
    sessao->Banco().exec("UPDATE PRESTADO SET Prestadora = '1', TipoConfig = '1' WHERE CodPrestadora = 2");
    edita(2, [&](registers::TFrmPrestadora& f) {
        EXPECT_FALSE(f.DBCheckBTipoConfig->isEnabled());
        EXPECT_FALSE(f.BtnCfg_aten->isEnabled());
        sessao->TbPrestadoras.Edit();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT TipoConfig FROM PRESTADO WHERE CodPrestadora = 2").toString(), "0");
}

// "Grau de Risco" makes the four grades once; any grade below 1 refuses the save, all four at 1 or more pass.
TEST_F(Prestadoras, TheFourRiskGrades) {
    provedor(2, "OUTRA");
    struct Caso {
        int valores[4];
        bool grava;
    };
    const Caso casos[] = {{{0, 10, 10, 10}, false}, {{10, 10, 10, 0}, false}, {{1, 1, 1, 1}, true}, {{5, 6, 7, 8}, true}};
    for (const Caso& c : casos) {
        sessao->Banco().exec("DELETE FROM PARCOBRI");
        sessao->Banco().exec("UPDATE PRESTADO SET TContrato = '0' WHERE CodPrestadora = 2");
        edita(2, [&](registers::TFrmPrestadora& f) {
            sessao->TbPrestadoras.Edit();
            f.PageCPrestadora->SetActivePageIndex(1);
            EXPECT_FALSE(f.DBGridGrauRisco->isVisibleTo(&f));
            sessao->TbPrestadoras["TContrato"].SetAsString("2");
            f.DBRadioGTContratoChange();
            EXPECT_TRUE(f.DBGridGrauRisco->isVisibleTo(&f));
            EXPECT_EQ(f.TbParCobRi.RecordCount(), 4);
            EXPECT_TRUE(f.DBEdVlrCobrado->isReadOnly());
            int i = 0;
            for (f.TbParCobRi.First(); !f.TbParCobRi.Eof(); f.TbParCobRi.Next()) {
                f.TbParCobRi.Edit();
                f.TbParCobRi["VlrCobrado"].SetAsInteger(c.valores[i++]);
                f.TbParCobRi.Post();
            }
            // No row is added by moving past the last one, none is deleted.
            EXPECT_THROW(f.TbParCobRi.Append(), ui::Abort);
            EXPECT_THROW(f.TbParCobRi.Delete(), ui::Abort);
            EXPECT_EQ(f.TbParCobRi.State(), db::dsBrowse);
            if (!c.grava) {
                messages.expectInfo(u("SUPER, operação abortada. Ainda falta preencher o Valor Cobrado da Empresa por "
                                      "Grau Risco."));
                ui::press(f.BtnOk);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            } else {
                ui::press(f.BtnOk);
            }
        });
        EXPECT_EQ(linhas("PARCOBRI WHERE CodPrestadora = 2"), c.grava ? 4 : 0);
    }
}

// "Novo" adds a catalog exam at its cost and stores it at once; the same exam again only moves to it; an
// apply the engine refuses shows the engine's message and keeps the form, the row and the changes.
TEST_F(Prestadoras, TheExamPriceTableAndAnApplyError) {
    provedor(2, "OUTRA");
    const auto escolhe = [&](int exame) {
        modal.expect("FrmSearch", [this, exame](ui::Form& s) {
            sessao->Catalogos().TbExames.Locate("CodExame", {exame});
            s.SetModalResult(ui::Form::mrOk);
        });
    };
    edita(2, [&](registers::TFrmPrestadora& f) {
        f.PageCPrestadora->SetActivePageIndex(2);
        EXPECT_TRUE(f.RadioBCredenciada->isChecked());
        EXPECT_EQ(f.DBGridExamPre->ColumnTitle(1), "Vlr. Custo");
        escolhe(10);
        ui::press(f.BtnNovoExamPre);
        EXPECT_EQ(linhas("ExamPre WHERE CodPrestadora = 2 AND CodExame = 10 AND VlrCustoC = 25 AND VlrCustoP = 25"), 1);
        escolhe(11);
        ui::press(f.BtnNovoExamPre);
        escolhe(10);
        ui::press(f.BtnNovoExamPre);
        EXPECT_EQ(f.CdsExamPre.RecordCount(), 2);
        EXPECT_EQ(f.CdsExamPre["CodExame"].AsInteger(), 10);
        f.RadioBPrestadora->click();
        EXPECT_EQ(f.DBGridExamPre->ColumnTitle(1), "Vlr. Venda");

        teste::RecusaEscrita(sessao->Banco(), "recusa", "BEFORE UPDATE", "ExamPre", "preço recusado");
        f.CdsExamPre.Edit();
        f.CdsExamPre["VlrCustoC"].SetAsInteger(30);
        f.CdsExamPre.Post();
        messages.expectError();
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_EQ(f.CdsExamPre.ChangeCount(), 1);
        EXPECT_EQ(sessao->TbPrestadoras.State(), db::dsEdit);
        teste::RemoveRecusa(sessao->Banco(), "recusa");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(sessao->RetornoDialogo, 1);
    EXPECT_EQ(valor("SELECT VlrCustoC FROM ExamPre WHERE CodPrestadora = 2 AND CodExame = 10").toInt(), 30);
}

// The price page sets its own filter on the exam catalogue, whatever another form left on it: the
// clinical exam (code 0) is neither offered nor stored.
TEST_F(Prestadoras, TheClinicalExamIsNeverPriced) {
    provedor(2, "OUTRA");
    db::Table& exames = sessao->Catalogos().TbExames;
    exames.Open();
    exames.SetFilter("CodExame >= '0'");  // as the supplier form leaves it
    exames.SetFiltered(true);
    edita(2, [&](registers::TFrmPrestadora& f) {
        f.PageCPrestadora->SetActivePageIndex(2);
        modal.expect("FrmSearch", [&](ui::Form& s) {
            EXPECT_FALSE(exames.Locate("CodExame", {0}));
            s.SetModalResult(ui::Form::mrCancel);
        });
        ui::press(f.BtnNovoExamPre);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("ExamPre WHERE CodExame = 0"), 0);
}

// Telephone and fax take a mobile's eleven digits; a stored ten-digit number shows as before.
TEST_F(Prestadoras, APhoneTakesAMobileNumber) {
    provedor(2, "OUTRA");
    sessao->Banco().exec("UPDATE PRESTADO SET Fone = '1932320000' WHERE CodPrestadora = 2");
    edita(2, [&](registers::TFrmPrestadora& f) {
        teste::DigitaCelularNoFax(f);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("PRESTADO WHERE CodPrestadora = 2 AND Fone = '1932320000' AND Fax = '19987654321'"), 1);
}

// The template copy is one unit: a row refused (the third) leaves no configuration and says why; the
// provider can still be saved and "Configurar Atendimento" copies again later.
TEST_F(Prestadoras, ATemplateCopyFailingOnItsThirdRowCopiesNothing) {
    teste::RecusaEscrita(sessao->Banco(), "recusa", "BEFORE INSERT", "Cfg_aten", "linha recusada",
                         "NEW.Campo = 'C3' AND NEW.CodPrestadora <> 1");
    messages.expectError();
    abre(common::CadastroNovo, [&](registers::TFrmPrestadora& f) {
        EXPECT_EQ(messages.boxes().last().kind, ui::BoxKind::Error);
        EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = ?", {f.CodigoAtual()}), 0);
        preenche(f);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = 2"), 0);
    teste::RemoveRecusa(sessao->Banco(), "recusa");
    edita(2, [&](registers::TFrmPrestadora& f) {
        sessao->TbPrestadoras.Edit();
        sessao->TbPrestadoras["Prestadora"].SetAsString("0");
        sessao->TbPrestadoras["TipoConfig"].SetAsString("1");
        sessao->TbPrestadoras["VlrCobrado"].SetAsInteger(10);
        sessao->TbPrestadoras["VlrS_PPRA"].SetAsInteger(10);
        modal.expect("FrmCfg_aten", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCfg_aten&>(d).BtnOk); });
        f.BtnCfg_atenClick();
        EXPECT_EQ(f.TbCfg_Aten.RecordCount(), 4);
        // A second time copies nothing more.
        modal.expect("FrmCfg_aten", [](ui::Form& d) { ui::press(static_cast<registers::TFrmCfg_aten&>(d).BtnOk); });
        f.BtnCfg_atenClick();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("Cfg_aten WHERE CodPrestadora = 2"), 4);
}

// A fresh folder has no template rows: the copy creates nothing and the dialog shows empty lists.
TEST_F(Prestadoras, WithoutTemplateRowsTheCopyCreatesNothing) {
    sessao->Banco().exec("DELETE FROM Cfg_aten");
    abre(common::CadastroNovo, [&](registers::TFrmPrestadora& f) {
        EXPECT_EQ(f.TbCfg_Aten.RecordCount(), 0);
        sessao->TbPrestadoras["Prestadora"].SetAsString("0");
        f.DBCheckBPrestadoraClick();
        modal.expect("FrmCfg_aten", [](ui::Form& d) {
            auto& c = static_cast<registers::TFrmCfg_aten&>(d);
            EXPECT_EQ(c.DBGridCfg_Aten->model()->rowCount(), 0);
            ui::press(c.BtnCancelar);
        });
        f.BtnCfg_atenClick();
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// The dialog's blocks and sequences filter the rows; "Exame Físico" has no switch-off flag.
TEST_F(Prestadoras, TheConfigurationDialogFiltersByBlockAndSequence) {
    edita(1, [&](registers::TFrmPrestadora& f) {
        modal.expect("FrmCfg_aten", [&](ui::Form& d) {
            auto& c = static_cast<registers::TFrmCfg_aten&>(d);
            EXPECT_EQ(c.Caption(), u("Vesk - Personalizando seu Atendimento"));
            EXPECT_TRUE(c.DBCheckBCfgAnam->isEnabled());
            EXPECT_EQ(f.TbCfg_Aten.RecordCount(), 1);  // "Antecedentes Familiares", "Referencial": C1
            EXPECT_EQ(f.TbCfg_Aten["Campo"].AsString(), "C1");
            c.ItensExame[1]->click();
            EXPECT_EQ(f.TbCfg_Aten["Campo"].AsString(), "C2");
            c.ItensAtendimento[1]->click();
            EXPECT_FALSE(c.DBCheckBCfgAnam->isEnabled());
            EXPECT_EQ(c.RadioGTipoUso->title(), u("Órgãos"));
            EXPECT_EQ(c.TipoUso(), "5");
            EXPECT_EQ(c.Exame(), "S");
            EXPECT_EQ(f.TbCfg_Aten["Campo"].AsString(), "C4");
            c.ItensExame[0]->click();
            EXPECT_EQ(f.TbCfg_Aten["Campo"].AsString(), "C3");
            f.TbCfg_Aten.Edit();
            f.TbCfg_Aten["Descricao"].SetAsString("OUTRO TEXTO");
            EXPECT_EQ(sessao->TbPrestadoras.State(), db::dsEdit);
            ui::press(c.BtnOk);
        });
        f.BtnCfg_atenClick();
        EXPECT_FALSE(f.TbCfg_Aten.Filtered());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("SELECT Descricao FROM Cfg_aten WHERE CodPrestadora = 1 AND Campo = 'C3'").toString(), "OUTRO TEXTO");
}

// Logos: a picture the program reads is stored; a metafile or an unreadable file is refused, nothing stored.
TEST_F(Prestadoras, LogosTakeOnlyPicturesTheProgramReads) {
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, "PNG");
    QByteArray emf(64, '\0');
    emf[0] = 1;  // EMR_HEADER
    emf[40] = ' ';
    emf[41] = 'E';
    emf[42] = 'M';
    emf[43] = 'F';
    struct Caso {
        const char* arquivo;
        QByteArray bytes;
        bool aceito;
    };
    const Caso casos[] = {{"logo.png", png, true}, {"logo.emf", emf, false}, {"logo.bmp", "não é imagem", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        sessao->Banco().exec("UPDATE PRESTADO SET Logo = NULL");
        const QString caminho = temp.root() + "/" + c.arquivo;
        QFile arq(caminho);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(c.bytes);
        arq.close();
        edita(1, [&](registers::TFrmPrestadora& f) {
            f.EscolheLogo = [&](QWidget*) { return caminho; };
            if (!c.aceito)
                messages.expectInfo();
            ui::press(f.BtnLogo);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(valor("SELECT Logo IS NOT NULL FROM PRESTADO WHERE CodPrestadora = 1").toInt(), c.aceito ? 1 : 0);
    }
}

// "Explor" and "e-mail" hand the addresses to the desktop through the URL check.
TEST_F(Prestadoras, LinksOpenThroughTheUrlCheck) {
    sessao->Banco().exec("UPDATE PRESTADO SET HomePage = 'www.clinica.com.br', Email = 'contato@clinica.com.br'");
    QStringList abertos;
    edita(1, [&](registers::TFrmPrestadora& f) {
        f.HomePage->Abre = f.Email->Abre = [&](const QUrl& url) {
            abertos << url.toString();
            return true;
        };
        EXPECT_TRUE(f.HomePage->Botao->isEnabled());
        ui::press(f.HomePage->Botao);
        ui::press(f.Email->Botao);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(abertos, QStringList({"http://www.clinica.com.br", "mailto:contato@clinica.com.br"}));
}

// An address the URL check refuses (here a local file) is told to the user, and nothing opens.
TEST_F(Prestadoras, RefusedAddressIsToldAndNothingOpens) {
    sessao->Banco().exec("UPDATE PRESTADO SET HomePage = 'file:///etc/passwd', Email = 'a@b.com.br?cc=c@d.com.br'");
    QStringList abertos;
    edita(1, [&](registers::TFrmPrestadora& f) {
        f.HomePage->Abre = f.Email->Abre = [&](const QUrl& url) {
            abertos << url.toString();
            return true;
        };
        messages.expectInfo(u("SUPER, endereço da Home Page inválido. Favor verificar !"));
        ui::press(f.HomePage->Botao);
        messages.expectInfo(u("SUPER, endereço de e-mail inválido. Favor verificar !"));
        ui::press(f.Email->Botao);
        ui::press(f.BtnCancelar);
    });
    EXPECT_TRUE(abertos.isEmpty()) << abertos.join(' ').toStdString();
}

TEST(DiaVencimento, AcceptsEmptyZeroAndTheDaysOfAMonth) {
    const std::pair<const char*, bool> casos[] = {{"", true}, {"0", true}, {"1", true}, {"31", true},
                                                  {"32", false}, {"-1", false}, {"x", false}, {" 7 ", true}};
    for (const auto& [texto, valido] : casos)
        EXPECT_EQ(registers::DiaVencimentoValido(texto), valido) << texto;
}

}  // namespace

namespace {

// The provider's CNPJ heads every document and goes into the bank files: a number typed with a wrong check
// digit is refused with the check's message; a blank number, the zeros, and a stored number left as it was
// pass (a bad number already stored blocks no other edit).
TEST_F(Prestadoras, ATypedCnpjIsCheckedOnlyWhenFilledAndChanged) {
    provedor(2, "OUTRA");
    sessao->Banco().exec("UPDATE PRESTADO SET NroDocto = '11222333000182' WHERE CodPrestadora = 2");
    const struct {
        const char* numero;
        bool recusado;
    } casos[] = {
        {"11222333000182", false},  // as stored: not checked again
        {"11222333000183", true},
        {"", false},
        {"00000000000000", false},
        {"11222333000181", false},
    };
    int vez = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const QString marca = QStringLiteral("OUTRA %1").arg(++vez);
        edita(2, [&](registers::TFrmPrestadora& f) {
            db::Table& p = sessao->TbPrestadoras;
            p.Edit();
            p["NroDocto"].SetAsString(c.numero);
            p["Nome"].SetAsString(marca);
            if (c.recusado)
                messages.expectInfo(u("SUPER, Operação Abortada. C.N.P.J Inválido. Favor Verificar !"));
            ui::press(f.BtnOk);
            if (c.recusado) {
                EXPECT_EQ(f.ModalResult(), 0);
                messages.expectQuestion(true);
                ui::press(f.BtnCancelar);
            }
        });
        EXPECT_EQ(linhas("PRESTADO WHERE CodPrestadora = 2 AND Nome = ?", {marca}), c.recusado ? 0 : 1);
    }
}

}  // namespace
