// The form kit's pieces, driven through a supplier form made of them (FormularioKit.h) over the supplier
// register: the code lookup and its search, the detail strip, the address buttons, the period and the
// defaults of a new row.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "FormularioKit.h"
#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/ControlesBusca.h"
#include "common/UCalend.h"
#include "common/UChecdoc.h"
#include "common/USearch.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"

namespace {

using common::u;

// Shown when the logged user lacks the right for an action; ANA meets it on new and delete.
const QString SemDireito = u("Usuário não habilitado(a) para executar esta opcão.");
// The Profissionais strip's delete question, prefixed with the logged user's name.
const QString Exclui = u("SUPER, deseja realmente excluir ( Deletar ) este registro ?");

class Kit : public PrincFixture {
protected:
    void SetUp() override {
        PrincFixture::SetUp();
        addUser(1, "SUPER", "abc", "S");
        // ANA may open and edit suppliers, and neither add nor delete.
        addUser(2, "ANA", "abc", "U", {{"CForneced", "2"}});
        logAs("SUPER");
        // With this factory registered under "FrmForneced", CadastroAcao opens the kit form, so
        // each test drives its pieces.
        sessao->Fabricas().Registra("FrmForneced", [this](common::Sessao& s) -> std::unique_ptr<ui::Form> {
            return ui::Form::create<TFrmFornecedorKit>(context, s);
        });
        // Code 5 is the supplier's stored branch, and 7 is the one the lookup tests switch to, by
        // code or by search.
        for (const auto& [codigo, descricao] : {std::pair{5, "COMERCIO"}, std::pair{7, "INDUSTRIA"}})
            sessao->Banco().insertRow("RamoAtiv", {"CodRamoAtiv", "Descricao"}, {codigo, descricao});
        // Supplier 1 is stored with Status "1" and no DtaCad; the last test checks that opening it
        // for edit keeps both.
        sessao->Banco().insertRow("Forneced", {"CodFor", "Nome", "CodRamoAtiv", "Status"}, {1, "LABORATORIO", 5, "1"});
        sessao->Cadastros().TbForneced.Open();
    }
    // The supplier in its form, `passo` as the user.
    void abre(int modo, const std::function<void(TFrmFornecedorKit&)>& passo) {
        // A new register first asks for the document number in FrmChecdoc; fourteen zeros pass the
        // CNPJ check (see TextHelpersTest), so the supplier form then opens.
        if (modo == common::CadastroNovo) {
            modal.expect("FrmChecdoc", [](ui::Form& f) {
                auto& d = static_cast<common::TFrmChecdoc&>(f);
                d.MaskEdNroDocto->SetText("00000000000000");
                ui::press(d.BtnOk);
            });
        }
        modal.expect("FrmForneced", [&](ui::Form& f) { passo(static_cast<TFrmFornecedorKit&>(f)); });
        common::CadastroAcao(*sessao, 17, modo);
    }
    // Focus comes first so that the key clicks reach the edit the way a user's typing would.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // Emitting editingFinished stands for the user leaving the edit, which is what starts the code
    // lookup.
    static void sai(ui::DBEdit* edit) { emit edit->editingFinished(); }
    QVariant valor(const QString& sql) {
        const auto r = sessao->Banco().select(sql);
        // An empty result gives an invalid QVariant, which toInt turns into 0.
        return r.rows.isEmpty() ? QVariant() : r.rows.first().first();
    }
};

TEST_F(Kit, TheCodeShowsItsDescriptionAndLeavingTheEditLooksTheTypedCodeUp) {
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        common::CampoBusca& r = *f.RamoAtiv;
        EXPECT_EQ(r.EdDescricao->text(), "COMERCIO");
        // Filling the description on show must not write to the record; if it did, the supplier
        // would be in edit here.
        EXPECT_EQ(sessao->Cadastros().TbForneced.State(), db::dsBrowse);  // showing the description edits nothing
        r.DBEdCodigo->selectAll();
        digita(r.DBEdCodigo, "7");
        sai(r.DBEdCodigo);
        EXPECT_EQ(r.EdDescricao->text(), "INDUSTRIA");
        // An unknown code keeps the description and the focus on the code.
        r.DBEdCodigo->selectAll();
        digita(r.DBEdCodigo, "99");
        messages.expectInfo(u("SUPER, código não encontrado. Favor digitar novamente!"));
        sai(r.DBEdCodigo);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(r.EdDescricao->text(), "INDUSTRIA");
        // After the not-found message the focus goes back to the code, so the user can type again.
        EXPECT_EQ(f.focusWidget(), r.DBEdCodigo);
        // An empty code clears the description; the field is not required.
        r.DBEdCodigo->clear();
        sai(r.DBEdCodigo);
        EXPECT_EQ(r.EdDescricao->text(), "");
        // Cancelling a changed record asks for confirmation; answering yes discards the change, so
        // the stored branch stays 5.
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(valor("SELECT CodRamoAtiv FROM Forneced WHERE CodFor = 1").toInt(), 5);
}

TEST_F(Kit, BuscaOpensTheSearchAndTheChosenRowGivesTheCodeAndItsDescription) {
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        modal.expect("FrmSearch", [&](ui::Form& b) {
            auto& busca = static_cast<common::TFrmSearch&>(b);
            EXPECT_EQ(busca.Caption(), "Vesk - Pesquisa - Ramo de Atividade");
            busca.SearchEdit->setFocus();
            // "ind" followed by Return picks the matching row, INDUSTRIA, code 7.
            QTest::keyClicks(busca.SearchEdit, "ind");
            QTest::keyClick(busca.SearchEdit, Qt::Key_Return);
        });
        ui::press(f.RamoAtiv->BtnBusca);
        EXPECT_EQ(modal.pending(), 0);
        // A row taken from the search puts the supplier into edit, the same as typing the code.
        EXPECT_EQ(sessao->Cadastros().TbForneced.State(), db::dsEdit);
        EXPECT_EQ(f.RamoAtiv->DBEdCodigo->text(), "7");
        EXPECT_EQ(f.RamoAtiv->EdDescricao->text(), "INDUSTRIA");
        // A search left without a row changes nothing.
        modal.expect("FrmSearch", [](ui::Form& b) { b.SetModalResult(ui::Form::mrCancel); });
        ui::press(f.RamoAtiv->BtnBusca);
        EXPECT_EQ(f.RamoAtiv->DBEdCodigo->text(), "7");
        ui::press(f.BtnOk);
    });
    // OK saved the code chosen in the search.
    EXPECT_EQ(valor("SELECT CodRamoAtiv FROM Forneced WHERE CodFor = 1").toInt(), 7);
}

TEST_F(Kit, TheStripsButtonsFollowItsRowsAndOneHandlerTakesEachMode) {
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        common::FaixaDetalhe& p = *f.Profissionais;
        EXPECT_EQ(p.Grade->objectName(), "DBGridEngenh");
        EXPECT_EQ(p.BtnNovo->objectName(), "BtnNoEngenh");
        EXPECT_EQ(p.BtnEditar->objectName(), "BtnEdEngenh");
        EXPECT_EQ(p.BtnExcluir->objectName(), "BtnExEngenh");
        // The supplier has no professionals yet, so only new is enabled.
        EXPECT_TRUE(p.BtnNovo->isEnabled());
        EXPECT_FALSE(p.BtnEditar->isEnabled());
        EXPECT_FALSE(p.BtnExcluir->isEnabled());
        // An invalid index stands for a double-click on no row; the handler must not be called.
        emit p.Grade->doubleClicked(QModelIndex());  // nothing to edit
        EXPECT_TRUE(f.modos.empty());

        ui::press(p.BtnNovo);
        // Pressing new ran Antes first, so the supplier was in edit before the handler appended
        // the professional.
        EXPECT_EQ(sessao->Cadastros().TbForneced.State(), db::dsEdit);  // the master went into edit first
        EXPECT_TRUE(p.BtnEditar->isEnabled());
        EXPECT_TRUE(p.BtnExcluir->isEnabled());
        // The double-click on a row and the edit button each call the handler with Editar, which
        // is why modos holds Editar twice.
        emit p.Grade->doubleClicked(p.Grade->model()->index(0, 0));
        ui::press(p.BtnEditar);

        // Answering no keeps the row, and the handler is not called, so no Excluir is recorded for
        // this press.
        messages.expectQuestion(false, Exclui);  // No keeps the row
        ui::press(p.BtnExcluir);
        EXPECT_TRUE(p.BtnExcluir->isEnabled());
        messages.expectQuestion(true, Exclui);
        ui::press(p.BtnExcluir);
        // With the only row deleted, both row buttons are disabled again.
        EXPECT_FALSE(p.BtnEditar->isEnabled());
        EXPECT_FALSE(p.BtnExcluir->isEnabled());
        using M = common::ModoDetalhe;
        EXPECT_EQ(f.modos, (std::vector<M>{M::Novo, M::Editar, M::Editar, M::Excluir}));
        ui::press(f.BtnOk);
    });
    // OK saved the supplier with both the append and the delete, leaving no professional stored.
    EXPECT_EQ(valor("SELECT count(*) FROM Engenh").toInt(), 0);
}

TEST_F(Kit, NewAndDeleteInTheStripTakeTheRightsOfTheMastersRegister) {
    // JOSE gives ANA a row, so delete is enabled and the refusal comes from rights, not from an
    // empty grid.
    sessao->Banco().insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {1, 1, "JOSE"});
    logAs("ANA");
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        common::FaixaDetalhe& p = *f.Profissionais;
        EXPECT_TRUE(p.BtnExcluir->isEnabled());
        messages.expectInfo(SemDireito);
        ui::press(p.BtnNovo);
        messages.expectInfo(SemDireito);
        ui::press(p.BtnExcluir);
        ui::press(p.BtnEditar);  // viewing needs no more than the form's own right
        // Only Editar reached the handler; the refused new and delete never called it.
        EXPECT_EQ(f.modos, std::vector<common::ModoDetalhe>{common::ModoDetalhe::Editar});
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    // Cancel discarded the edit, and nothing had been deleted, so JOSE is still stored.
    EXPECT_EQ(valor("SELECT count(*) FROM Engenh").toInt(), 1);
}

// A strip the form places: the names it asks for, a button per handler given, its own delete question and
// rights check (asked for every mode, before the question).
TEST_F(Kit, APlacedStripTakesItsNamesQuestionRightsCheckAndAHandlerPerMode) {
    sessao->Banco().insertRow("Engenh", {"CodFor", "CodEngenh", "Nome"}, {1, 1, "JOSE"});
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        common::FaixaDetalhe& l = *f.Lista;
        EXPECT_EQ(l.Grade->objectName(), "DBGridLista");
        EXPECT_EQ(l.BtnNovo->objectName(), "BtnNovoLista");
        // This strip was given no editing action, so it has no edit button at all.
        EXPECT_EQ(l.BtnEditar, nullptr);
        EXPECT_EQ(l.BtnExcluir->objectName(), "BtnExcluiLista");
        // The two buttons plus a stretch.
        EXPECT_EQ(l.Botoes->count(), 3);  // Novo, Excluir and the stretch the form may add after
        emit l.Grade->doubleClicked(l.Grade->model()->index(0, 0));  // no editing here
        f.semDireito = true;
        // With semDireito set the rights check throws before the question; no answer is queued, so
        // any question here would be unexpected.
        ui::press(l.BtnExcluir);  // refused: no question
        f.semDireito = false;
        messages.expectQuestion(false, u("SUPER, apagar o profissional?"));
        ui::press(l.BtnExcluir);
        messages.expectQuestion(true, u("SUPER, apagar o profissional?"));
        ui::press(l.BtnExcluir);
        EXPECT_FALSE(l.BtnExcluir->isEnabled());
        ui::press(l.BtnNovo);
        using M = common::ModoDetalhe;
        // The rights check ran four times (the refused delete, the delete answered no, the delete
        // answered yes, the new), while the handler ran only for the last two.
        EXPECT_EQ(f.conferidos, (std::vector<M>{M::Excluir, M::Excluir, M::Excluir, M::Novo}));
        EXPECT_EQ(f.modos, (std::vector<M>{M::Excluir, M::Novo}));
        ui::press(f.BtnOk);
    });
    // JOSE was deleted and ANA ENGENHEIRA added, so that is the one name stored.
    EXPECT_EQ(valor("SELECT Nome FROM Engenh").toString(), "ANA ENGENHEIRA");
}

TEST_F(Kit, TheAddressButtonsOpenOnlyACheckedAddress) {
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        QList<QUrl> abertos;
        for (common::CampoEndereco* c : {f.HomePage.get(), f.Email.get()}) {
            // Abre replaces the desktop opener and only records each URL, so nothing is launched.
            c->Abre = [&](const QUrl& url) {
                abertos << url;
                return true;
            };
            // Both buttons start disabled because their edits are empty.
            EXPECT_FALSE(c->Botao->isEnabled());
        }
        EXPECT_EQ(f.HomePage->Botao->text(), "Explor");
        EXPECT_EQ(f.Email->Botao->text(), "e-mail");
        digita(f.HomePage->Edit, "www.vesk.com.br");
        digita(f.Email->Edit, "contato@vesk.com.br");
        ui::press(f.HomePage->Botao);
        ui::press(f.Email->Botao);
        EXPECT_EQ(abertos, (QList<QUrl>{QUrl("http://www.vesk.com.br"), QUrl("mailto:contato@vesk.com.br")}));
        // Anything else is told and never reaches the desktop.
        f.HomePage->Edit->selectAll();
        // A file URL is not accepted as a web address; the button only shows the message.
        digita(f.HomePage->Edit, "file:///etc/passwd");
        messages.expectInfo(u("SUPER, endereço da Home Page inválido. Favor verificar !"));
        ui::press(f.HomePage->Botao);
        f.Email->Edit->selectAll();
        // An e-mail address carrying a query is refused, so no extra parameter is passed on with
        // it.
        digita(f.Email->Edit, "a@b.com?attach=/etc/passwd");
        messages.expectInfo(u("SUPER, endereço de e-mail inválido. Favor verificar !"));
        ui::press(f.Email->Botao);
        // Only the two valid addresses were opened.
        EXPECT_EQ(abertos.size(), 2);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

TEST_F(Kit, ThePeriodIsRequiredWhenAskedAndNeverInverted) {
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        common::Periodo& p = *f.Periodo;
        // Each press stops at the first failure, checked in order: start date, end date, then the
        // order of the two.
        messages.expectInfo(u("SUPER, operação abortada. É necessário informar a data inicial."));
        ui::press(f.BtnVisRel);
        p.MaskEdDtaIni->SetText("10/03/2026");
        messages.expectInfo(u("SUPER, operação abortada. É necessário informar a data final."));
        ui::press(f.BtnVisRel);
        p.MaskEdDtaFin->SetText("01/03/2026");
        messages.expectInfo(u("SUPER, operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"));
        ui::press(f.BtnVisRel);
        EXPECT_EQ(messages.pending(), 0);
        // "Calend" opens the prompt (on today for an empty date) and puts the date confirmed into its edit.
        p.MaskEdDtaFin->SetText("");
        modal.expect("FrmCalend", [](ui::Form& c) {
            EXPECT_EQ(c.Caption(), "Vesk - Data Final");
            ui::press(static_cast<common::TFrmCalend&>(c).BtnOk);
        });
        ui::press(p.BtnCalendFin);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(p.Fim(), QDate(2026, 3, 10));
        // Start and end are both 10/03/2026, and equal dates count as in order.
        ui::press(f.BtnVisRel);  // a period in order passes
        EXPECT_EQ(p.Inicio(), QDate(2026, 3, 10));
        ui::press(f.BtnCancelar);
    });
}

TEST(ConferePeriodo, EachFailureInTheOrderItIsChecked) {
    using F = common::FalhaPeriodo;
    const QDate d1(2026, 3, 1), d2(2026, 3, 10);
    // Without obrigatorio, missing dates pass; an inverted period fails whether or not the dates
    // are required; a missing end fails only when required and the start is given.
    const struct {
        QDate inicio, fim;
        bool obrigatorio;
        F falha;
    } casos[] = {
        {{}, {}, false, F::Nenhuma},     {{}, {}, true, F::SemInicio}, {d1, {}, true, F::SemFim},
        {{}, d1, false, F::Nenhuma},     {d2, d1, false, F::Invertido}, {d2, d1, true, F::Invertido},
        {d1, d1, true, F::Nenhuma},      {d1, d2, true, F::Nenhuma},
    };
    // ConferePeriodo is the check that the period button runs, tested here without a form.
    for (const auto& c : casos)
        EXPECT_EQ(common::ConferePeriodo(c.inicio, c.fim, c.obrigatorio), c.falha)
            << c.inicio.toString().toStdString() << " " << c.fim.toString().toStdString() << " " << c.obrigatorio;
}

TEST_F(Kit, ANewRowGetsTheDeclaredDefaultsAndASavedRowKeepsItsValues) {
    abre(common::CadastroNovo, [&](TFrmFornecedorKit& f) {
        const db::Table& t = sessao->Cadastros().TbForneced;
        EXPECT_EQ(t.State(), db::dsInsert);
        // The clock's working date; DtaCad and CodUsuario come from the dtaCad and usuario flags
        // in the form's Padroes.
        EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 3, 10));  // the working date
        EXPECT_EQ(t["CodUsuario"].AsInteger(), 1);
        EXPECT_EQ(t["Status"].AsString(), "0");
        EXPECT_EQ(t["Eng"].AsString(), "1");
        EXPECT_EQ(t["Labor"].AsString(), "0");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    abre(common::CadastroEditar, [&](TFrmFornecedorKit& f) {
        const db::Table& t = sessao->Cadastros().TbForneced;
        // Defaults apply only to new rows, so the stored Status "1" and the null DtaCad are kept
        // on edit.
        EXPECT_EQ(t["Status"].AsString(), "1");
        EXPECT_TRUE(t["DtaCad"].IsNull());
        EXPECT_EQ(t.State(), db::dsBrowse);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
