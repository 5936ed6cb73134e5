// The billing form headless: a run generated, reviewed, accepted and emitted, and its work tables dropped
// when the form closes.
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "CobrancaFormFixture.h"
#include "common/CadastroAcao.h"
#include "common/CampoBusca.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "finance/ContaTitulo.h"
#include "finance/RegistraFormularios.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/ui/MonthCalendar.h"
#include "finance/UCobr.h"
#include "finance/UGerCobr.h"
#include "finance/UItCobr.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/ModalDriver.h"

namespace {

using namespace construtores;
using common::u;
using finance::TFrmGerCobr;

class CobrancaForm : public CobrancaFormFixture {};

// The boxes answered as scripted, with a look at the form while a question is asked.
class MensagensEspiadas : public ui::Messages {
public:
    // The scripted boxes are held by reference, not copied, so they must outlive the spy; in
    // CobrancaFormEspiada they are the fixture's own `messages`, made before the spy because base
    // classes are built before members.
    explicit MensagensEspiadas(ui::Messages& roteiro) : roteiro_(roteiro) {}
    // The hook runs before the message is passed on, so it sees the form exactly as it stands
    // while the box would be up, before the script answers it.
    void info(const QString& titulo, const QString& texto) override {
        if (aoInformar)
            aoInformar();
        roteiro_.info(titulo, texto);
    }
    // The answer returned is always the script's: the hook can look at the form and count, but it
    // cannot change what the form is told.
    bool question(const QString& titulo, const QString& texto) override {
        if (aoPerguntar)
            aoPerguntar();
        return roteiro_.question(titulo, texto);
    }
    // Errors pass straight through with no hook, so a test cannot look at the form while an error
    // box is up.
    void error(const QString& titulo, const QString& texto) override { roteiro_.error(titulo, texto); }
    // Empty unless a test sets it; each box checks it before calling, so an unset hook is skipped,
    // not thrown on.
    std::function<void()> aoPerguntar;
    std::function<void()> aoInformar;

private:
    ui::Messages& roteiro_;
};

// The billing form of a session whose boxes are looked at as they are asked.
class CobrancaFormEspiada : public CobrancaFormFixture {
protected:
    // Rebuilds the session around `espiado`, so every box any form of this session raises goes
    // through the spy instead of straight to the script.
    void SetUp() override {
        CobrancaFormFixture::SetUp();
        // The billing tables from the base SetUp are released first, while the session they were
        // built on still exists, and rebuilt on the new session below.
        tabelas.reset();
        sessao = std::make_unique<common::Sessao>(espiado, clock, folders, programa::Programa());
        // The login, the form registrations and the billing tables are all made on the new
        // session, since every form opened later reads them from it.
        logAs("SUPER");
        finance::RegistraFormularios(sessao->Fabricas(), printing);
        tabelas = std::make_unique<finance::TabelasCobranca>(*sessao);
    }
    // Opens on the spied context, not the fixture's plain `context`, so the hooks see the
    // questions this form asks.
    std::unique_ptr<TFrmGerCobr> abreEspiada() { return abreEm(espiado); }

    MensagensEspiadas espia{messages};
    // Built from `espia`, so it must stay declared after it: members are built in declaration
    // order.
    ui::Context espiado{espia, &modal};
};

TEST_F(CobrancaForm, GeneratesAcceptsAndDropsItsTablesOnClosing) {
    // ALFA bills the fixture's default amount and BETA 50,00. The 150,00 checked below shows the
    // default is 100,00.
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}, {"VlrCobrado", 50.0}});
    auto f = abre();
    EXPECT_EQ(f->BtnGerCobranca->text(), u("&Gerar Cobrança"));
    EXPECT_FALSE(f->BtnAceita->isVisible());
    gera(*f, 2);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Gerada);
    EXPECT_EQ(f->BtnGerCobranca->text(), u("&Cancelar"));
    EXPECT_EQ(f->LbVlrCobr->text(), "150,00");
    EXPECT_EQ(f->LbQtdeCobr->text(), "2");
    // The large caption is back; the account of the run shows beside it.
    EXPECT_EQ(f->LbBanner->text(), u("Geração de"));
    EXPECT_TRUE(f->LbBancoBanner->isVisibleTo(f.get()));
    EXPECT_TRUE(f->LbBancoBanner->text().startsWith(u("BANCO ITAU - Agência: 0057 - Conta: 12345-6")))
        << f->LbBancoBanner->text().toStdString();
    EXPECT_TRUE(f->BtnAceita->isEnabled());
    EXPECT_FALSE(f->BtnImpressao->isEnabled());
    // The work table's name is kept now because the form is gone once it is checked after Close.
    const QString nome = f->Tabelas.NomeCobr();
    EXPECT_TRUE(sessao->Banco().tableExists(nome));
    // The statement can be previewed before the acceptance.
    previa(u("Demonstrativo"));
    // The preview expected just above is answered when this click opens it, and is checked for the
    // "Demonstrativo" caption.
    f->LbDem_FinanceiroClick(false);
    aceita(*f);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Aceita);
    EXPECT_EQ(f->BtnGerCobranca->text(), u("&Nova Cobrança"));
    EXPECT_FALSE(f->BtnAceita->isEnabled());
    EXPECT_TRUE(f->BtnImpressao->isEnabled());
    EXPECT_EQ(f->BtnEditaCobr->text(), "Detalhe");
    EXPECT_FALSE(f->BtnNovoCobr->isEnabled());
    // Accepting writes one receivable per reviewed document, two here.
    EXPECT_EQ(linhas("CTAREC"), 2);
    EXPECT_EQ(linhas("CtaRecMv m JOIN CTAREC r ON r.CodDoctoInt = m.CodDoctoInt WHERE m.CodCli = r.CodCli"), 2)
        << "each line on its own document's receivable";
    // Read-only now: a change is refused, a double click selects for receipts.
    messages.expectInfo(u("SUPER, operação abortada. Não é possível alterar essa Cobrança."));
    // The refused edit raises the box scripted above inside `run`, which reports false because the
    // edit did not go through.
    EXPECT_FALSE(f->run([&] { f->TbCobr.Edit(); }));
    f->TbCobr.First();
    // On the accepted run the double click marks the current document, which the receipts'
    // "Somente os selecionados" later prints alone.
    f->DBGridCobrDblClick();
    EXPECT_EQ(f->TbCobr["Selecao"].AsString(), "1");
    f->Close();
    // Closing the form is what drops the work table; no other call is made in between.
    EXPECT_FALSE(sessao->Banco().tableExists(nome));
}

TEST_F(CobrancaForm, CancellingAskesAndDeletingADocumentMovesTheTotal) {
    // The first company bills the default 100,00 and the second 50,00.
    cria();
    cria({{"VlrCobrado", 50.0}});
    auto f = abre();
    gera(*f, 2);
    // The first document is the default company "EMPRESA", billing 100,00. Deleting it leaves
    // 50,00 and one document. The question names its days, 11/02/2026 to 10/03/2026, from the
    // month before's due day on.
    f->TbCobr.First();
    messages.expectQuestion(true, perguntaExclusao("EMPRESA", "11/02/2026", "10/03/2026"));
    ui::press(f->BtnExcluiCobr);
    EXPECT_EQ(f->LbVlrCobr->text(), "50,00");
    EXPECT_EQ(f->LbQtdeCobr->text(), "1");
    // Answered No: the run stays generated and the button is not turned back.
    messages.expectQuestion(false, u("SUPER, esta operação irá cancelar a Cobrança. Deseja realmente prosseguir ?"));
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Gerada);
    // Answered Yes, with the question's words not checked: the run is dropped and the form is back
    // on its options.
    messages.expectQuestion(true);
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes);
    EXPECT_FALSE(f->BtnAceita->isVisible());
    EXPECT_FALSE(f->LbBancoBanner->isVisibleTo(f.get()));
    f->Close();
}

TEST_F(CobrancaForm, AnInvoiceEmissionFailingMidwayPressedAgainNumbersEachDocumentOnce) {
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}});
    // GAMA's document is the one emptied below, so its code is kept to find it.
    const int vazio = cria({{"Nome", "GAMA"}});
    auto f = abre();
    gera(*f, 3);
    // A document emptied by hand: no receivable, so no invoice and no receipt.
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {vazio}));
    // Yes to the delete of GAMA's item, which leaves its document with nothing to bill.
    messages.expectQuestion(true);
    ui::press(f->BtnExcluiItCobr);
    aceita(*f);
    EXPECT_EQ(linhas("CTAREC"), 2);
    // The second invoice meets a row in its way: nothing of the emission stays.
    const int seguinte = valor("Codigo FROM NroSeq WHERE Campo = 'CodNFInt'").toInt() + 2;
    // CodCli 99 marks the blocking row, so the counts below can tell it from anything the emission
    // wrote.
    insere("NF", {{"CodNFInt", seguinte}, {"CodNF", 999}, {"CodCli", 99}});
    messages.expectQuestion(true, u("SUPER, esta operação irá gerar as notas fiscais. Após essa operação você não "
                                    "poderá mais fazer nenhuma alteração, deseja realmente prosseguir?"));
    // The clash with the blocking row comes back as an error box, not as an exception out of the
    // press.
    messages.expectError();
    ui::press(f->BtnImpressao);
    EXPECT_FALSE(f->NotasEmitidas());
    // The first invoice, written before the clash, did not stay either: nothing but the blocking
    // row is in NF.
    EXPECT_EQ(linhas("NF WHERE CodCli <> 99"), 0);
    EXPECT_EQ(linhas("CTAREC WHERE CodNF IS NOT NULL"), 0);
    // With the blocking row gone, the same press numbers both documents, once each: two invoices,
    // two items and two receivables tied to them.
    sessao->Banco().exec("DELETE FROM NF");
    messages.expectQuestion(true);
    previa(u("Nota Fiscal"));
    ui::press(f->BtnImpressao);
    EXPECT_TRUE(f->NotasEmitidas());
    EXPECT_EQ(linhas("NF"), 2);
    EXPECT_EQ(linhas("NFIt"), 2);
    EXPECT_EQ(linhas("CTAREC WHERE CodNF IS NOT NULL"), 2);
    // Again: nothing asked, nothing numbered, reprinted.
    previa(u("Nota Fiscal"));
    // The third press asks nothing, which the absence of a scripted question proves; it only
    // previews again.
    ui::press(f->BtnImpressao);
    EXPECT_EQ(linhas("NF"), 2);
    // Receipts for every document that has a receivable; the invoices take the number too.
    f->ComboBTipoImpressao->setCurrentIndex(2);
    f->ComboBTipoImpressaoChange();
    EXPECT_EQ(f->BtnImpressao->text(), u("&Emitir Recibos"));
    EXPECT_EQ(f->CheckBSelecao->text(), u("Somente os selecionados"));
    messages.expectQuestion(true, u("SUPER, esta operação irá gerar os Recibos. Deseja realmente prosseguir?"));
    previa(u("Recibo"));
    ui::press(f->BtnImpressao);
    EXPECT_EQ(linhas("CTAREC WHERE CodRecibo IS NOT NULL"), 2);
    // Each invoice of the two documents takes its receipt's number as well as its receivable.
    EXPECT_EQ(linhas("NF WHERE CodRecibo IS NOT NULL"), 2);
    f->Close();
}

TEST_F(CobrancaForm, SequentialInvoicesGoToTheChosenPrinterOneJobEach) {
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}});
    auto f = abre();
    gera(*f, 2);
    aceita(*f);
    // On the invoice print type the check box means sequential copies, not the selection it means
    // for receipts.
    f->CheckBSelecao->setChecked(true);
    EXPECT_EQ(f->CheckBSelecao->text(), u("Vias Seqüenciais"));
    messages.expectQuestion(true);
    // The printer chosen in the setup window takes every job, and the fake printers count them:
    // one per document, two.
    modal.expect("FrmPrintSetup", [](ui::Form& p) { ui::press(p.findChild<QPushButton*>("BtnOk")); });
    ui::press(f->BtnImpressao);
    EXPECT_EQ(printers.jobs().size(), 2u);
    f->Close();
}

TEST_F(CobrancaForm, EditorAmounts) {
    const int c = cria();
    // With Calcula "0" the extra item bills Qtde times VlrUnitario, 3 x 10,00 = 30,00, added to
    // the company's 100,00 for the 130,00 checked below.
    insere("CobrAd", {{"CodCli", c}, {"CodPosto", 0}, {"CodExame", 9}, {"Qtde", 3}, {"VlrUnitario", 10.0},
                      {"Calcula", "0"}, {"TipoCobrAd", "2"}});
    auto f = abre();
    gera(*f, 1);
    EXPECT_EQ(f->LbVlrCobr->text(), "130,00");
    ASSERT_TRUE(f->TbItCobr.Locate("CodExame", {9}));
    // Only the instalment changed: the totals stay.
    modal.expect("FrmItCobr", [](ui::Form& d) {
        auto& item = static_cast<finance::TFrmItCobr&>(d);
        item.DBEdParcela->setText("2");
        ui::press(item.BtnOk);
    });
    ui::press(f->BtnEditaItCobr);
    // Only the instalment changed, so the editor's OK writes the item back without computing the
    // document again.
    EXPECT_EQ(f->TbCobr["VlrTotal"].AsCurrency().toDouble(), 130.0);
    EXPECT_EQ(f->LbVlrCobr->text(), "130,00");
    // 3 x 10,00 made a whole amount of 10,00: 20,00 less.
    modal.expect("FrmItCobr", [](ui::Form& d) {
        auto& item = static_cast<finance::TFrmItCobr&>(d);
        item.DBCheckBCalcula->click();
        ui::press(item.BtnOk);
    });
    ui::press(f->BtnEditaItCobr);
    EXPECT_EQ(f->TbCobr["VlrTotal"].AsCurrency().toDouble(), 110.0);
    EXPECT_EQ(f->LbVlrCobr->text(), "110,00");
    // The click turned Calcula from "0" to "1", and that is what took the total from 130,00 to
    // 110,00.
    EXPECT_EQ(f->TbItCobr["Calcula"].AsString(), "1");
}

TEST_F(CobrancaForm, IncomeTaxAtTheThresholdIsNotRetained) {
    // 1,5% of 100,00 is 1,50: retained only above the least amount.
    sessao->Banco().exec("UPDATE psystem SET PctIR = 1.5");
    struct Caso {
        double minimo, esperado;
    } casos[] = {{1.50, 0.0}, {1.49, 1.50}};
    cria({{"RetemIR", "0"}});
    for (const Caso& k : casos) {
        sessao->Banco().exec(QString("UPDATE psystem SET VlrIR = %1").arg(k.minimo));
        // Closed after the direct UPDATE, so the table is read again with the case's VlrIR when
        // the form is next opened.
        sessao->TbPSystem.Close();
        auto f = abre();
        gera(*f, 1);
        EXPECT_EQ(f->TbCobr["VlrIR"].AsCurrency().toDouble(), k.esperado) << k.minimo;
        // Manual IR typed, then Auto again: computed anew.
        modal.expect("FrmCobr", [&k](ui::Form& d) {
            auto& e = static_cast<finance::TFrmCobr&>(d);
            // Changing the index from code is not a user's choice, so each change is followed by
            // the signal a user's change would send.
            e.ComboBRetemIR->setCurrentIndex(1);
            emit e.ComboBRetemIR->userChanged(1);
            e.DBEdVlrIR->setText("7,00");
            emit e.DBEdVlrIR->editingFinished();
            e.ComboBRetemIR->setCurrentIndex(0);
            emit e.ComboBRetemIR->userChanged(0);
            ui::press(e.BtnOk);
        });
        ui::press(f->BtnEditaCobr);
        // The 7,00 typed while Manual does not survive the switch back to Auto: the value is that
        // of the first check above.
        EXPECT_EQ(f->TbCobr["VlrIR"].AsCurrency().toDouble(), k.esperado) << k.minimo;
        f->Close();
    }
}

TEST_F(CobrancaForm, TheBanksSlipLinesChangeOnlyWithTheBankAccountsEditRight) {
    // A payment place set on bank 341's parameters, so the editor shows it for every user below.
    sessao->Banco().exec("UPDATE Bancopar SET LocalPagamento = 'QUALQUER BANCO' WHERE BancoCodigo = '341'");
    cria();
    struct Caso {
        const char* usuario;
        const char* tipo;
        const char* nivel;
        bool editavel;
    } casos[] = {{"SUPER", "S", "0", true}, {"CAIXA", "N", "2", true}, {"RECEPCAO", "N", "1", false}};
    int cod = 1;
    for (const Caso& k : casos) {
        // SUPER already exists; the others are added with codes 2 and 3, each with its own level
        // of the bank account right.
        if (std::string(k.usuario) != "SUPER")
            addUser(++cod, k.usuario, "SENHA", k.tipo, {{"CCtaBanco", k.nivel}});
        logAs(k.usuario);
        auto f = abre();
        // The question before the run names the logged user, so it is passed in to match the
        // scripted words.
        gera(*f, 1, k.usuario);
        modal.expect("FrmCobr", [&k](ui::Form& d) {
            auto& e = static_cast<finance::TFrmCobr&>(d);
            EXPECT_EQ(e.DBEdLocalPagamento->text(), "QUALQUER BANCO") << k.usuario;
            EXPECT_EQ(e.DBEdLocalPagamento->isReadOnly(), !k.editavel) << k.usuario;
            EXPECT_EQ(e.DBEdInstrucao[0]->isReadOnly(), !k.editavel) << k.usuario;
            EXPECT_FALSE(e.DBEdInstrucao4->isReadOnly()) << k.usuario;
            ui::press(e.BtnOk);
        });
        ui::press(f->BtnEditaCobr);
        f->Close();
    }
}

TEST_F(CobrancaForm, TheEditorsAccountsCostCentreAndDueDateLookups) {
    // Group 01 is the receivable-side case refused below, while group 02 is the one the run files
    // under.
    criaGrupoConta(sessao->Banco(), "01");  // a debit group: not offered on a receipt
    criaGrupoConta(sessao->Banco(), "02", {}, {{"Descricao", "RECEITAS"}, {"TipoConta", "0"}});
    insere("ContaSub", {{"CodContaGrupo", "02"}, {"CodContaSub", "0201"}, {"Descricao", "EXAMES"},
                        {"CodCentroCusto", 3}, {"Status", "0"}});
    insere("CentCust", {{"CodCentroCusto", 3}, {"Descricao", "ADMINISTRATIVO"}, {"Status", "0"}});
    insere("CentCust", {{"CodCentroCusto", 4}, {"Descricao", "OPERACIONAL"}, {"Status", "0"}});
    // The run files its documents under the system's credit group.
    sessao->Banco().exec("UPDATE psystem SET CodContaGrupo = '02'");
    sessao->TbPSystem.Close();
    cria();
    auto f = abre();
    gera(*f, 1);
    // `f` is taken by reference because the document is read and edited through the form's own
    // table while the editor is up.
    modal.expect("FrmCobr", [this, &f](ui::Form& d) {
        auto& e = static_cast<finance::TFrmCobr&>(d);
        EXPECT_TRUE(e.DBLookupComboBanco->currentText().contains("BANCO ITAU")) << e.DBLookupComboBanco->currentText().toStdString();
        EXPECT_FALSE(e.DBLookupComboBanco->isEnabled());
        EXPECT_EQ(e.DBLookupCBContaGrupo->currentText(), "RECEITAS");
        db::Table& doc = f->TbCobr;
        doc.Edit();
        // Types a code over the field, then runs the field's exit handler inside the form. The
        // result tells whether the handler finished or was aborted by a box.
        const auto sai = [](ui::DBEdit* edit, const QString& codigo, const std::function<void()>& saida) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, codigo);
            return ui::runInForm(edit, saida);
        };
        // A debit group is no code of this list.
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        EXPECT_FALSE(sai(e.DBEdCodContaGrupo, "01", [&e] { e.Conta->DBEdCodContaGrupoExit(); }));
        // The credit group again: its sub-account is cleared, the chosen one gives its cost centre.
        EXPECT_TRUE(sai(e.DBEdCodContaGrupo, "02", [&e] { e.Conta->DBEdCodContaGrupoExit(); }));
        EXPECT_TRUE(doc["CodContaSub"].IsNull() || doc["CodContaSub"].AsString().isEmpty());
        EXPECT_TRUE(sai(e.DBEdCodContaSub, "0201", [&e] { e.Conta->DBEdCodContaSubExit(); }));
        // Sub-account 0201 carries cost centre 3, and the document takes it with its description.
        EXPECT_EQ(doc["CodCentroCusto"].AsInteger(), 3);
        EXPECT_EQ(e.EdDscCentroCusto->text(), "ADMINISTRATIVO");
        // "Busca" gives the cost centre chosen in the search.
        modal.expect("FrmSearch", [this](ui::Form& busca) {
            EXPECT_TRUE(busca.Caption().endsWith(u("Centro de Custo"))) << busca.Caption().toStdString();
            ASSERT_TRUE(sessao->Financeiro().TbCentCust.Locate("CodCentroCusto", {4}));
            ui::press(static_cast<common::TFrmSearch&>(busca).BtnOk);
        });
        ui::press(e.BtnBuscaCentroCusto);
        EXPECT_EQ(doc["CodCentroCusto"].AsInteger(), 4);
        EXPECT_EQ(e.EdDscCentroCusto->text(), "OPERACIONAL");
        // "Calend" opens on the due date and writes the chosen one.
        modal.expect("FrmCalend", [](ui::Form& c) {
            auto& cal = static_cast<common::TFrmCalend&>(c);
            EXPECT_TRUE(c.Caption().endsWith(u(" do Vencimento"))) << c.Caption().toStdString();
            // The calendar opens on the run's due date, 10/03/2026, the same one the new document
            // of ANewDocumentByHand gets.
            EXPECT_EQ(cal.Calendar1->selectedDate(), QDate(2026, 3, 10));
            cal.Calendar1->setSelectedDate(QDate(2026, 3, 20));
            ui::press(cal.BtnOk);
        });
        ui::press(e.BtnDtaVencimento);
        EXPECT_EQ(doc["DtaVencimento"].AsDate(), QDate(2026, 3, 20));
        ui::press(e.BtnOk);
    });
    ui::press(f->BtnEditaCobr);
    db::Table& doc = f->TbCobr;
    // The editor's OK posted the document, so the form's table is back to browsing with every
    // value chosen in it.
    EXPECT_EQ(doc.State(), db::dsBrowse);
    EXPECT_EQ(doc["CodContaGrupo"].AsString(), "02");
    EXPECT_EQ(doc["CodContaSub"].AsString(), "0201");
    EXPECT_EQ(doc["CodCentroCusto"].AsInteger(), 4);
    EXPECT_EQ(doc["DtaVencimento"].AsDate(), QDate(2026, 3, 20));
    f->Close();
}

TEST_F(CobrancaForm, CancellingANewDocumentLeavesAnotherEmptyOneAlone) {
    const int c = cria({{"Nome", "ALFA"}});
    const int exame = criaExame(sessao->Banco(), {{"Descricao", "AUDIOMETRIA"}, {"VlrExame", 20.0}});
    auto f = abre();
    gera(*f, 1);
    // A: a new document with one item, confirmed.
    novoDocumento(*f, c, exame);
    const int a = f->TbCobr["CodDoctoInt"].AsInteger();
    // "AD" is the instalment a document added by hand takes.
    EXPECT_EQ(f->TbCobr["Parcela"].AsString(), "AD");
    // Its item deleted in the editor, which is then left.
    modal.expect("FrmCobr", [&](ui::Form& d) {
        auto& e = static_cast<finance::TFrmCobr&>(d);
        messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro ?"));
        ui::press(e.BtnExcluiItCobr);
        // Leaving the editor after the delete keeps A, now with no items.
        ui::press(e.BtnCancelar);
    });
    ui::press(f->BtnEditaCobr);
    ASSERT_TRUE(f->TbCobr.Locate("CodDoctoInt", {a}));
    // B: a new document cancelled at once does not stay, and takes nothing with it.
    escolheEmpresa(c);
    modal.expect("FrmCobr", [](ui::Form& d) { ui::press(static_cast<finance::TFrmCobr&>(d).BtnCancelar); });
    ui::press(f->BtnNovoCobr);
    EXPECT_TRUE(f->TbCobr.Locate("CodDoctoInt", {a})) << "the other empty document stays";
    // Two documents: the run's own and A.
    EXPECT_EQ(f->TbCobr.RecordCount(), 2);
}

TEST_F(CobrancaForm, TheEditorShowsAMobilePhoneAsEveryFormDoes) {
    struct Caso {
        const char* fone;
        const char* mostrado;
    } casos[] = {{"19987654321", "(19)98765-4321"}, {"1932320000", "(19)3232-0000"}};
    for (const Caso& k : casos) {
        // Only this case's company is in the table, so each run bills one company.
        sessao->Banco().exec("DELETE FROM CLIENTES");
        cria({{"Fone", k.fone}});
        auto f = abre();
        gera(*f, 1);
        modal.expect("FrmCobr", [&k](ui::Form& d) {
            auto& e = static_cast<finance::TFrmCobr&>(d);
            EXPECT_EQ(e.EdFone->text(), QString::fromLatin1(k.mostrado));
            ui::press(e.BtnCancelar);
        });
        ui::press(f->BtnEditaCobr);
    }
}

TEST_F(CobrancaForm, CodesTakeOnlyAmountKeysAndAPartCodeIsRefused) {
    cria();
    cria();
    auto f = abre();
    for (QLineEdit* e : {f->EdCodPrestadora, f->EdCodEmpresa, f->EdCodCtaInt, f->EdAno, f->EdMes, f->EdDiaIni,
                         f->EdDiaFin}) {
        const QString antes = e->text();
        e->setFocus();
        // The keys go at the end of what the field holds, so the text must match `antes` exactly
        // if none got in.
        e->end(false);
        QTest::keyClicks(e, "x/");
        EXPECT_EQ(e->text(), antes) << e->objectName().toStdString() << ": letters never reach it";
    }
    // The comma is an amount key and so reaches the field, but "1,5" is no company code, and the
    // run is refused instead of taken as every company.
    f->EdCodEmpresa->setText("1,5");
    messages.expectInfo(u("SUPER, código não encontrado. Favor digitar novamente!"));
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes) << "never a run of every company";
}

TEST_F(CobrancaForm, AnA4SlipFromAnAccountAtZeroIsRefused) {
    // The account has no next number to give, yet the acceptance below still goes through, leaving
    // both receivables without one.
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 0");
    // The payers' addresses a slip must carry: the invoicing ones, no billing one given.
    const int a = cria({{"Nome", "ALFA"}, {"Endereco_F", "RUA UM 1"}, {"Cep_F", "01001000"}});
    cria({{"Nome", "BETA"}, {"Endereco_F", "RUA DOIS 2"}, {"Cep_F", "01002000"}});
    auto f = abre();
    gera(*f, 2);
    aceita(*f);
    EXPECT_EQ(linhas("CTAREC WHERE NossoNumero IS NULL"), 2) << "accepted with no number to give";
    // Index 1 of the print type is the bank slip.
    f->ComboBTipoImpressao->setCurrentIndex(1);
    f->ComboBTipoImpressaoChange();
    const QString falta = u("SUPER, operação abortada. Falta informar o próximo Nosso Número na Conta Bancária.");
    // Several slips: refused whole before the printer is even chosen.
    f->CheckBSelecao->setChecked(false);
    messages.expectInfo(falta);
    ui::press(f->BtnImpressao);
    // One slip likewise.
    f->CheckBSelecao->setChecked(true);
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {a}));
    messages.expectInfo(falta);
    ui::press(f->BtnImpressao);
    // Neither refusal gave either receivable a number.
    EXPECT_EQ(linhas("CTAREC WHERE NossoNumero IS NULL"), 2);
    // With a number in the account the slip takes it, and the receivable and the document keep it.
    sessao->Banco().exec("UPDATE CtaBanco SET NossoNumero = 1600");
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {a}));
    previa(u("Sacado: ALFA"));
    ui::press(f->BtnImpressao);
    EXPECT_EQ(valor(QString("NossoNumero FROM CTAREC WHERE CodCli = %1").arg(a)).toString(), "1600");
    ASSERT_TRUE(f->TbCobr.Locate("CodCli", {a}));
    EXPECT_EQ(f->TbCobr["NossoNumero"].AsString(), "1600");
    // The slip took 1600 and moved the account on by one, to 1601.
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 1601.0);
    // Printed again: the same number.
    previa(u("Sacado: ALFA"));
    ui::press(f->BtnImpressao);
    // The receivable kept its number, so the second print took none from the account.
    EXPECT_EQ(valor("NossoNumero FROM CtaBanco WHERE CodCtaInt = 1").toDouble(), 1601.0);
}

TEST_F(CobrancaForm, ShowsTheBillingPictureAndTheBanksLogoWhenThereAreSome) {
    QImage logo(16, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    // Bank 341 has the logo; the second account's bank 999 has none.
    sessao->Banco().exec("UPDATE Bancopar SET BancoLogo = ? WHERE BancoCodigo = '341'", {bytes});
    construtores::criaContaBancaria(sessao->Banco(), {{"CodCtaInt", 2}, {"BancoCodigo", "999"}});
    struct Caso {
        bool figura;
        int conta;
        bool logo;
    } casos[] = {{false, 1, true}, {true, 2, false}};
    for (const Caso& k : casos) {
        // Each case has its own folder, so the first case's folder never holds the picture the
        // second writes.
        const QString programa = temp.root() + (k.figura ? "/com/" : "/sem/");
        ASSERT_TRUE(QDir().mkpath(programa + "img"));
        if (k.figura) {
            ASSERT_TRUE(logo.save(programa + "img/img_cobranca.jpg", "JPG"));
        }
        sessao->DiretorioPrograma = programa;
        auto f = ui::Form::create<TFrmGerCobr>(context, *sessao, &printing);
        f->Show();
        EXPECT_EQ(f->Image1->isVisibleTo(f.get()), k.figura);
        f->EdCodCtaInt->setText(QString::number(k.conta));
        f->EdCodCtaIntExit();
        EXPECT_EQ(f->ImgBanco->isVisibleTo(f.get()), k.logo) << k.conta;
        EXPECT_EQ(f->ImgBanco->Empty(), !k.logo) << k.conta;
        f->Close();
    }
}


// A run that bills nothing says why, instead of ending at a full progress bar with nothing to review.
TEST_F(CobrancaForm, ARunThatBillsNothingSaysWhy) {
    // The only company bills 0,00, so the first run finds nothing to bill.
    const int cod = cria({{"Nome", "SEM VALOR"}, {"VlrCobrado", 0.0}});
    auto f = abre();
    const auto geraNada = [&](const char* motivo) {
        messages.expectQuestion(true, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
        messages.expectInfo(u("SUPER, Nenhum documento de cobrança foi gerado: ") + u(motivo));
        ui::press(f->BtnGerCobranca);
    };
    geraNada("as empresas selecionadas não têm valores a cobrar neste mês.");
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes);
    sessao->Banco().exec("UPDATE Clientes SET VlrCobrado = 100 WHERE CodCli = ?", {cod});
    gera(*f, 1);
    aceita(*f);
    // Pressed on the accepted run, "&Nova Cobrança" goes back to the options without a question.
    ui::press(f->BtnGerCobranca);
    geraNada("as empresas selecionadas já foram cobradas neste mês.");
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes);
    // The second run wrote nothing: the month's one receivable is still the only one.
    EXPECT_EQ(linhas("CTAREC"), 1);
    f->Close();
}


// Only the main provider is billed here: another provider's run says so, where the press used to do nothing.
TEST_F(CobrancaForm, AnotherProvidersRunSaysOnlyTheMainOneIsBilled) {
    criaPrestadora(sessao->Banco(), {{"CodPrestadora", 2}, {"Nome", "PARCEIRA"}});
    cria({{"CodPrestadora", 2}});
    auto f = abre();
    f->EdCodPrestadora->setText("2");
    // The provider's name is looked up on leaving the field, which the check below confirms.
    f->EdCodPrestadoraExit();
    EXPECT_EQ(f->EdNomePrestadora->text(), "PARCEIRA");
    messages.expectInfo(u("SUPER, Nenhum documento de cobrança foi gerado: somente a Prestadora de código 1 é cobrada "
                          "por esta rotina."));
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes);
    f->Close();
}

// "&Novo" on the review page: a company of another bank account is refused; the new document takes the number
// after the run's last (a company the run skipped took one too), the company's settings and "AD"; cancelled
// without items it does not stay.
TEST_F(CobrancaForm, ANewDocumentByHand) {
    cria({{"Nome", "ALFA"}});
    cria({{"Nome", "BETA"}});
    // GAMA bills nothing, so the run skips it; its own ISS and print settings are what the new
    // document must copy.
    const int semValor = cria({{"Nome", "GAMA"}, {"VlrCobrado", 0.0}, {"RetemISS", "0"}, {"TipoImpresso", "1"}});
    // This company is on account 2, so it is outside the run of account 1, and the three selected
    // are ALFA, BETA and GAMA.
    const int outraConta = cria({{"Nome", "OUTRA CONTA"}, {"CodCtaInt", 2}});
    auto f = abre();
    gera(*f, 3);
    ASSERT_EQ(f->TbCobr.RecordCount(), 2);
    escolheEmpresa(outraConta);
    messages.expectInfo(u("SUPER, operação abortada. Essa empresa tem uma Conta Bancária diferente."));
    ui::press(f->BtnNovoCobr);
    EXPECT_EQ(f->TbCobr.RecordCount(), 2);
    escolheEmpresa(semValor);
    modal.expect("FrmCobr", [&](ui::Form& d) {
        db::DataSet& t = f->TbCobr;
        // The run numbered ALFA, BETA and GAMA 1 to 3, so the new document takes 4.
        EXPECT_EQ(t["CodDoctoInt"].AsInteger(), 4);
        EXPECT_EQ(t["CodDocto"].AsInteger(), semValor);
        EXPECT_EQ(t["CodCli"].AsInteger(), semValor);
        EXPECT_EQ(t["Parcela"].AsString(), "AD");
        EXPECT_EQ(t["Carteira"].AsString(), "109");
        EXPECT_EQ(t["RetemISS"].AsString(), "0");
        EXPECT_EQ(t["TipoImpresso"].AsString(), "1");
        EXPECT_EQ(t["TipoOrigem"].AsString(), "1");
        // The new document falls due on the run's day, 10/03/2026.
        EXPECT_EQ(t["DtaVencimento"].AsDate(), QDate(2026, 3, 10));
        EXPECT_EQ(t["VlrTotal"].AsFloat(), 0.0);
        ui::press(static_cast<finance::TFrmCobr&>(d).BtnCancelar);
    });
    ui::press(f->BtnNovoCobr);
    EXPECT_EQ(f->TbCobr.RecordCount(), 2);
    // The cancelled document left the count and the total of the run's two documents, 100,00 each,
    // as they were.
    EXPECT_EQ(f->LbQtdeCobr->text(), "2");
    EXPECT_EQ(f->LbVlrCobr->text(), "200,00");
}

// The box asking to go on lies over the middle of the form, where the month and the due days are (at 1024x768 it
// hides them): while it asks, the banner above the options names them with the account; answered "Não", the banner
// goes; answered "Sim", the review shows the account there as before.
TEST_F(CobrancaFormEspiada, TheQuestionToGoOnLeavesTheMonthAndDueDaysInSightAboveIt) {
    cria({{"Nome", "ALFA"}});
    auto f = abreEspiada();
    int perguntas = 0;
    espia.aoPerguntar = [&] {
        // Only questions asked while the form is still on its options are counted; the cancel
        // question at the end comes on a generated run and is skipped.
        if (f->EstadoCobranca() != TFrmGerCobr::Estado::Opcoes)
            return;
        ++perguntas;
        EXPECT_TRUE(f->LbBancoBanner->isVisibleTo(f.get()));
        EXPECT_EQ(f->LbBancoBanner->text(),
                  u("BANCO ITAU - Agência: 0057 - Conta: 12345-6 - Ano:2026 Mês:3 Entre 1 até 31"));
        // Both points are taken in the form's coordinates, so the banner's bottom edge can be
        // compared with the top of the page control.
        const int fimDoBanner = f->LbBancoBanner->mapTo(f.get(), QPoint(0, f->LbBancoBanner->height())).y();
        EXPECT_LE(fimDoBanner, f->PageControl1->mapTo(f.get(), QPoint(0, 0)).y()) << "above the options";
    };
    messages.expectQuestion(false, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Opcoes);
    EXPECT_FALSE(f->LbBancoBanner->isVisibleTo(f.get())) << "gone with the question";
    messages.expectQuestion(true, u("SUPER, foram selecionadas 1 Empresas. Deseja realmente prosseguir ?"));
    ui::press(f->BtnGerCobranca);
    // Both presses asked the question to go on, each while on the options.
    EXPECT_EQ(perguntas, 2);
    ASSERT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Gerada);
    EXPECT_TRUE(f->LbBancoBanner->isVisibleTo(f.get()));
    // Once generated, the banner shows only the account, without the month and days.
    EXPECT_EQ(f->LbBancoBanner->text(), u("BANCO ITAU - Agência: 0057 - Conta: 12345-6"));
    messages.expectQuestion(true, u("SUPER, esta operação irá cancelar a Cobrança. Deseja realmente prosseguir ?"));
    ui::press(f->BtnGerCobranca);
    f->Close();
}

// A month of a company given back (its receivable deleted) and not billed again keeps its days for its own run: a
// run of a later month that bills the company (here its own month given back too) names it on the review page, each
// company's by its name, one line a month; a company the run does not bill, and a month given back after the run's,
// are not named; the run goes on.
TEST_F(CobrancaFormEspiada, ARunNamesEachMonthGivenBackAndNotBilledAgainOfTheCompaniesItBills) {
    const int alfa = cria({{"Nome", "ALFA"}});
    const int beta = cria({{"Nome", "BETA"}});
    const int gama = cria({{"Nome", "GAMA"}});
    for (int m = 1; m <= 3; ++m) {
        // Each month is billed on the first day of the next, for example month 3 on 01/04/2026.
        clock.setWorkingDate(QDate(2026, m, 1).addMonths(1));
        CobrancaFixture::gera(m, 2026);
        CobrancaFixture::aceita();
    }
    finance::OpcoesCobranca soAlfa;
    soAlfa.CodEmpresa = alfa;
    for (int m = 4; m <= 5; ++m) {
        clock.setWorkingDate(QDate(2026, m, 1).addMonths(1));
        CobrancaFixture::gera(m, 2026, soAlfa);
        CobrancaFixture::aceita();
    }
    // The receivables table is reopened to see the rows the runs wrote, and the one of this
    // company and month is deleted through the register action.
    const auto exclui = [this](int codCli, int anoMes) {
        db::Table& t = sessao->Financeiro().TbCtaRec;
        t.Close();
        t.Open();
        ASSERT_TRUE(t.Locate("CodDoctoInt", {valor(QString("CodDoctoInt FROM CTAREC WHERE CodCli = %1 AND "
                                                           "AnoMesCobranca = %2").arg(codCli).arg(anoMes))}));
        common::CadastroAcao(*sessao, 30, common::CadastroExcluir);
    };
    exclui(beta, 202602);
    exclui(alfa, 202601);
    exclui(alfa, 202602);
    exclui(alfa, 202604);
    exclui(alfa, 202605);
    // Given back: ALFA 01, 02, 04 and 05, BETA 02, GAMA 01.
    exclui(gama, 202601);
    // GAMA bills nothing now, so the run of April does not bill it and its month 01 is not named.
    sessao->Banco().exec("UPDATE CLIENTES SET VlrCobrado = 0 WHERE CodCli = ?", {gama});
    clock.setWorkingDate(QDate(2026, 6, 2));
    auto f = abreEspiada();
    // The run is of April 2026. ALFA's 04 is the run's own month and 05 comes after it, so neither
    // is named.
    f->EdMes->setText("4");
    f->EdAnoExit();
    int avisos = 0;
    espia.aoInformar = [&] {
        ++avisos;
        EXPECT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Gerada);
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), 1) << "over the review page";
        EXPECT_EQ(f->LbBanner->text(), u("Geração de")) << "the run is over";
    };
    messages.expectQuestion(true, u("SUPER, foram selecionadas 3 Empresas. Deseja realmente prosseguir ?"));
    messages.expectInfo(u("SUPER, A empresa ALFA tem a cobrança de 01/2026 excluída e ainda não gerada de novo.\n"
                          "A empresa ALFA tem a cobrança de 02/2026 excluída e ainda não gerada de novo.\n"
                          "A empresa BETA tem a cobrança de 02/2026 excluída e ainda não gerada de novo."));
    // Only the information box is scripted after the question, so the run goes on to the review
    // with no other box.
    ui::press(f->BtnGerCobranca);
    EXPECT_EQ(avisos, 1);
    ASSERT_EQ(f->EstadoCobranca(), TFrmGerCobr::Estado::Gerada) << "the run goes on";
    // ALFA's April was given back and BETA had never been billed for it.
    EXPECT_EQ(f->TbCobr.RecordCount(), 2) << "ALFA and BETA";
    aceita(*f);
    // A second database handle on the same data folder and schema reads the table apart from the
    // form's session.
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    // ALFA's 04 is gone from the list because this run billed it again; every other month given
    // back stays.
    EXPECT_EQ(outra->select("SELECT CodCli, AnoMesCobranca FROM CtaPeriodoDevolvido ORDER BY 1, 2").rows,
              (QList<QVariantList>{{alfa, 202601}, {alfa, 202602}, {alfa, 202605}, {beta, 202602}, {gama, 202601}}))
        << "each month given back still waits for its own run";
    f->Close();
}

}  // namespace
