// The report chooser driven as a user does: choose an item, fill the filters, press the buttons; the reports
// it makes, with the values it hands them, through the report frame.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "ReportsFixture.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/ControlesBusca.h"
#include "common/EngineHelpers.h"
#include "common/FormRelatorio.h"
#include "common/UCalend.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MonthCalendar.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormCtaRecebidas.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/QRListFormGeral.h"
#include "reports/QRListFormVencContr.h"
#include "reports/QRListFrmExame_Custo.h"
#include "reports/QRListGerencia.h"
#include "reports/QRListFrmLaudo_Contr.h"
#include "reports/QRListFrmRel_Notas.h"
#include "reports/UImpressao.h"

namespace {

using reports::TFrmImpressao;

using common::u;

// Expected word for word by messages.expectInfo when a typed code matches no row. The provider
// lookup triggered by Enter uses its own wording, which the key test spells out in full.
const QString NaoEncontrato = u("ANA, código não encontrato. Favor digitar novamente!");
// Question shown after an ID-card preview or print. Answering yes drops the temporary selection
// table; answering no keeps it for the next run.
const QString Limpar = u("ANA, deseja limpar o Arquivo Temporario  de Carteirinhas para começar uma Nova Seleção?");
// Confirmation asked before anything is sent to a printer. Answering no sends no job, but the
// ID-card item still asks about its selection afterwards.
const QString PossoImprimir = u("ANA, posso iniciar a impressão?");

// Each test gets a TFrmImpressao over the fixture session, built after seeding activities, a bank
// account, two suppliers and a service exam. The printers, setup and printing members are declared
// before f, so they are built first and still exist when the form uses them. TearDown resets f
// before they go away.
class Chooser : public ReportsFixture {
protected:
    // All seeding happens before the form is created, so anything the form reads while it is being
    // built already sees these rows.
    void SetUp() override {
        ReportsFixture::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"47113", "COMERCIO VAREJISTA", "2"});
        // Every client gets activity 86101, which has risk grade 3, so lookups and grade filters
        // on it find rows.
        b.exec("update Clientes set CodCNAE = '86101'");
        b.insertRow("CtaBanco", {"CodCtaInt", "BancoNome"}, {1, "BANCO UM"});
        // Eng and Labor pick which supplier each search offers. The search filters are "Eng = '0'"
        // and "Labor = '0'", so supplier 1 comes up for engineering and supplier 2 for the
        // laboratory.
        b.insertRow("Forneced", {"CodFor", "Nome", "Eng", "Labor"}, {1, "ENGENHARIA SEGURA", "0", "1"});
        b.insertRow("Forneced", {"CodFor", "Nome", "Eng", "Labor"}, {2, "LABORATORIO CENTRAL", "1", "0"});
        // Exam -40 is a service (TipoCadastro 1). It lies outside the base filter set next and
        // inside the technical-report filter "CodExame < -30".
        b.insertRow("Exames", {"CodExame", "Descricao", "TipoCadastro"}, {-40, "LAUDO ERGONOMICO", "1"});
        // Base filter on the exams table. The search test checks it is back, unchanged, after each
        // search sets its own.
        sessao->Catalogos().TbExames.SetFilter(QStringLiteral("CodExame >= '0'"));
        sessao->Catalogos().TbExames.SetFiltered(true);
        // The form receives the printing member, so previews and prints go through the fake
        // printer and the scripted setup dialog.
        f = ui::Form::create<TFrmImpressao>(context, *sessao, &printing);
    }
    // f is destroyed before the pending counts are read, so any dialog it raises while closing is
    // also matched. A leftover expectation means a test scripted a message or window the form
    // never showed.
    void TearDown() override {
        f.reset();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(modal.pending(), 0);
        ReportsFixture::TearDown();
    }

    // A choice from the list, as the user makes it.
    static void escolhe(QComboBox* c, int indice) {
        // setCurrentIndex alone does not emit activated, and the form reacts to activated. Both
        // calls are needed to act like a user's pick.
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    void item(int i) { escolhe(f->ComboBEscolha, i); }
    static QStringList itens(const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // isHidden is used instead of isVisible because the form is not shown in most tests. isVisible
    // would then report every child as invisible.
    static bool visivel(const QWidget* w) { return !w->isHidden(); }

    // Replaces the frame: records the report the window makes and lays it out once.
    struct Feito {
        // Class name of the report made, from typeid on the object, so it names the dynamic type.
        QString tipo;
        QString titulo;
        common::Destino destino{};
        // Page count from a single Prepare run. Tests require at least one page.
        int paginas = 0;
    };
    // Replaces f->Executa so no preview window or printer is involved. The report is built with
    // the factory the form passes in, laid out once, recorded, and kept for inspection.
    void grava() {
        f->Executa = [this](common::Destino d, const TFrmImpressao::CriaRelatorio& cria) {
            std::unique_ptr<common::FormRelatorio> r = cria();
            // typeid(*r) takes the dynamic type of the report behind the base pointer, which is
            // what the tests compare against each item's expected class.
            feito = Feito{QString::fromLatin1(typeid(*r).name()), r->Title, d, r->Prepare().count()};
            // Kept after the call so tests can read captions and query parameters. Each press
            // replaces the previous report.
            relatorio = std::move(r);
        };
    }
    template <class R>
    R* como() { return dynamic_cast<R*>(relatorio.get()); }

    // A single fake printer named "Laser", which is also the default. The print test checks the
    // job lands on it.
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    // Scripted print-setup dialog given PrincFixture::fail. Tests that print queue an accept
    // before pressing the button.
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    report::Printing printing{printers, setup};
    std::unique_ptr<TFrmImpressao> f;
    // Empty until the frame runs. Tests reset it before a press, so a press stopped by a check
    // leaves it empty.
    std::optional<Feito> feito;
    std::unique_ptr<common::FormRelatorio> relatorio;
};

TEST_F(Chooser, OpensOnItemZeroWithTheFirstEntriesAndItsLayout) {
    EXPECT_EQ(f->Caption(), "Vesk - Listagens e Etiquetas");
    // Fifteen entries, indexes 0 to 14, which the per-item tables below refer to by number.
    EXPECT_EQ(f->ComboBEscolha->count(), 15);
    EXPECT_EQ(f->ComboBEscolha->itemText(9), u("Relatório de Contas a Receber "));
    EXPECT_EQ(f->Escolha(), 0);
    EXPECT_EQ(f->ComboBContrato->currentText(), "Com contrato");
    EXPECT_EQ(f->ComboBCNAE->currentText(), "C.N.A.E");
    EXPECT_EQ(itens(f->ComboBOrdem), (QStringList{u("Código"), "Empresa"}));
    EXPECT_EQ(f->ComboBGeral->currentText(), "PPRA");
    EXPECT_EQ(f->ComboBSituacao->currentIndex(), 3);
    EXPECT_EQ(f->RadioGExameCustoItens->checkedId(), 2);
    EXPECT_TRUE(visivel(f->MaskEdNroDocto));
    // Only the tax-number edit of item 0 is shown among these. Each hidden widget is reported by
    // object name if it shows.
    for (const QWidget* w : std::initializer_list<const QWidget*>{f->PanelPeriodo, f->CheckBox1, f->ComboBSituacao,
                                                                  f->EdCodCli, f->RadioGExameCusto, f->PanelGeral})
        EXPECT_FALSE(visivel(w)) << w->objectName().toStdString();
}

TEST_F(Chooser, EachItemShowsItsControlsAndCaptions) {
    // One row per item: which panels and edits show, the captions, and the first sort entry. Items
    // missing from the table are covered by other tests.
    struct Caso {
        int item;
        bool docto, periodo, geral, check, codigo, radio, situacao;
        const char *conta, *checkTexto, *codCli, *ordem0;
    } casos[] = {
        {0, true, false, false, false, false, false, false, "Conta Bancária", "Inclui atrasados", "Empresa", "Código"},
        {3, false, false, false, true, false, false, false, "Conta Bancária", "Etiqueta Individual", "Empresa", "Código"},
        {5, false, false, false, false, false, false, false, "Engenharia", "Inclui atrasados", "Empresa", "Código"},
        {6, false, true, true, false, false, false, false, "Conta Bancária", "Inclui atrasados", "Empresa", "Código"},
        {8, false, true, false, true, false, false, false, "Conta Bancária", "Inclui atrasados", "Empresa", "Código"},
        {9, false, true, false, true, true, false, true, "Conta Bancária", "Agrupar p/ Banco", "Empresa", "Data"},
        {10, false, true, false, true, true, false, false, "Conta Bancária", "Agrupar p/ Banco", "Empresa", "Data"},
        {11, false, true, false, false, false, false, true, "Conta Bancária", "Inclui atrasados", "Empresa", "Código"},
        {12, false, true, false, false, false, true, false, "Conta Bancária", "Inclui atrasados", "Credenciada", "Código"},
        {13, false, true, false, true, true, false, false, "Conta Bancária", "Inclui atrasados", "Laudo / Serviços", "Código"},
        {14, false, false, false, false, true, false, false, "Conta Bancária", "Inclui atrasados", "Laudo / Serviços", "Código"},
    };
    for (const Caso& c : casos) {
        // Both code edits are filled before every pick, so the final checks prove that changing
        // the item clears them.
        f->EdCodContaInt->setText("1");
        f->EdCodCli->setText("10");
        item(c.item);
        SCOPED_TRACE(c.item);
        EXPECT_EQ(visivel(f->MaskEdNroDocto), c.docto);
        EXPECT_EQ(visivel(f->LbNroDocto), c.docto);
        EXPECT_EQ(visivel(f->PanelPeriodo), c.periodo);
        EXPECT_EQ(visivel(f->PanelGeral), c.geral);
        EXPECT_EQ(visivel(f->CheckBox1), c.check);
        EXPECT_EQ(visivel(f->EdCodCli), c.codigo);
        EXPECT_EQ(visivel(f->BtnBuscaEmpresa), c.codigo);
        EXPECT_EQ(visivel(f->RadioGExameCusto), c.radio);
        EXPECT_EQ(visivel(f->ComboBSituacao), c.situacao);
        EXPECT_EQ(f->LbCtaBanco->text(), u(c.conta));
        EXPECT_EQ(f->CheckBox1->text(), u(c.checkTexto));
        EXPECT_EQ(f->LbCodCli->text(), u(c.codCli));
        EXPECT_EQ(f->ComboBOrdem->itemText(0), u(c.ordem0));
        // Every pick resets the sort to its first entry, even when the entries themselves stay the
        // same.
        EXPECT_EQ(f->ComboBOrdem->currentIndex(), 0);
        EXPECT_TRUE(f->EdCodContaInt->text().isEmpty());
        EXPECT_TRUE(f->EdCodCli->text().isEmpty());
    }
    item(9);
    EXPECT_EQ(f->LbSituacao->text(), u("Situação do Título"));
    EXPECT_EQ(itens(f->ComboBSituacao), (QStringList{"Em carteira", u("Cobrança bancária"), u("Em cartório"), "Todos"}));
    EXPECT_EQ(f->ComboBSituacao->currentIndex(), 3);
    item(11);
    EXPECT_EQ(f->LbSituacao->text(), "Notas Fiscais");
    EXPECT_EQ(itens(f->ComboBSituacao), (QStringList{"Normal", "Canceladas", "Todos"}));
    EXPECT_EQ(f->ComboBSituacao->currentIndex(), 0);
}

TEST_F(Chooser, TheExamCostFilterAndTheActivityModeSwitchTheirFields) {
    item(12);
    EXPECT_FALSE(visivel(f->EdCodCli));  // "Todos"
    f->RadioGExameCustoItens->button(0)->click();
    EXPECT_TRUE(visivel(f->EdCodCli));
    EXPECT_EQ(f->LbCodCli->text(), u("Laboratório"));

    // Switching the activity combo to risk grade clears the code already typed, because a grade
    // and an activity code are entered in the same edit.
    f->MaskEdCodCNAE->SetText("86101");
    escolhe(f->ComboBCNAE, 1);
    EXPECT_EQ(f->LbCNAE->text(), "Grau de Risco");
    EXPECT_FALSE(visivel(f->EdDscCNAE));
    EXPECT_FALSE(visivel(f->BtnBuscaCNAE));
    EXPECT_TRUE(f->MaskEdCodCNAE->Text().trimmed().isEmpty());
    // Back in activity mode, the long caption and the search button return.
    escolhe(f->ComboBCNAE, 0);
    EXPECT_EQ(f->LbCNAE->text(), u("C.N.A.E - Código Nacional de Atividade Econômica"));
    EXPECT_TRUE(visivel(f->BtnBuscaCNAE));
}

TEST_F(Chooser, TheCheckMarkAndTheTaxNumberStayFromOneItemToTheNext) {
    item(8);
    // Neither the check mark nor the tax number is reset by a change of item, unlike the code
    // edits cleared in the per-item test.
    f->CheckBox1->setChecked(true);
    item(13);
    EXPECT_TRUE(f->CheckBox1->isChecked());
    item(0);
    f->MaskEdNroDocto->SetText("12345678000190");
    item(1);
    EXPECT_EQ(f->Valores().NroDocto, "12345678000190");
}

TEST_F(Chooser, ThePeriodCheck) {
    item(6);
    // Table for ValidaPeriodo. Both dates are needed only when the flag is set. A final date alone
    // is accepted without it, equal dates are accepted, and a start after the end is refused even
    // without the flag.
    struct Caso {
        const char *ini, *fin;
        bool obrigatorio;
        const char* mensagem;  // null: accepted
    } casos[] = {
        {"", "", true, "operação abortada. É necessário informar a data inicial."},
        {"01/03/2026", "", true, "operação abortada. É necessário informar a data final."},
        {"", "", false, nullptr},
        {"", "31/03/2026", false, nullptr},
        {"01/03/2026", "31/03/2026", true, nullptr},
        {"31/03/2026", "31/03/2026", true, nullptr},
        {"01/04/2026", "31/03/2026", false, "operação abortada. Data inicial não pode ser maior que a Data Final. Verifique !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ini) + " " + c.fin);
        f->MaskEdDtaIni->SetText(QString::fromLatin1(c.ini));
        f->MaskEdDtaFin->SetText(QString::fromLatin1(c.fin));
        // A refusal is shown with the "ANA, " prefix.
        if (c.mensagem)
            messages.expectInfo(QStringLiteral("ANA, ") + u(c.mensagem));
        bool completo = false;
        // run returns false when the action is aborted after a message. completo is set only when
        // ValidaPeriodo returns normally.
        f->run([&] {
            f->ValidaPeriodo(c.obrigatorio);
            completo = true;
        });
        EXPECT_EQ(completo, c.mensagem == nullptr);
    }
    // A text that is no date stops with the conversion error.
    f->MaskEdDtaIni->SetText("31/02/2026");
    f->MaskEdDtaFin->SetText("31/03/2026");
    messages.expectError();
    EXPECT_FALSE(f->run([&] { f->ValidaPeriodo(false); }));
}

TEST_F(Chooser, CodeLookupsShowTheDescriptionOrRefuseTheCode) {
    // Provider and activity.
    f->EdCodPrestadora->setText("1");
    f->run([&] { f->EdCodPrestadoraExit(); });
    EXPECT_EQ(f->EdDscPrestadora->text(), "CLINICA VESK");
    f->MaskEdCodCNAE->SetText("86101");
    f->run([&] { f->MaskEdCodCNAEExit(); });
    EXPECT_EQ(f->EdDscCNAE->text(), "ATIVIDADES DE HOSPITAL");
    f->MaskEdCodCNAE->SetText("99999");
    messages.expectInfo(NaoEncontrato);
    // A refused activity code also clears the description shown for the earlier, valid code.
    EXPECT_FALSE(f->run([&] { f->MaskEdCodCNAEExit(); }));
    EXPECT_TRUE(f->EdDscCNAE->text().isEmpty());
    // Account: a bank account, or the engineering firm for item 5.
    f->EdCodContaInt->setText("1");
    f->run([&] { f->EdCodContaIntExit(); });
    EXPECT_EQ(f->EdDscConta->text(), "BANCO UM");
    // On item 5 the same account edit looks up suppliers, so code 1 gives the engineering firm
    // instead of the bank.
    item(5);
    f->EdCodContaInt->setText("1");
    f->run([&] { f->EdCodContaIntExit(); });
    EXPECT_EQ(f->EdDscConta->text(), "ENGENHARIA SEGURA");

    // Receivables: the company moves the main window's current company and must be the provider's.
    item(9);
    struct Caso {
        const char* codigo;
        const char* mensagem;  // null: found
        const char* descricao;
    } casos[] = {
        {"11", nullptr, "BETA SA"},
        {"99", "código não encontrato. Favor digitar novamente!", ""},
        {"1 or 1=1", "código não encontrato. Favor digitar novamente!", ""},
        {"12", "informamos que a Empresa \"GAMA ME\" não pertence a Prestadora Selecionada. Favor verificar !", ""},
    };
    // A company found on item 9 also moves the current client in the main data set. A company of
    // another provider is refused and its code cleared. Text that is no number is refused as not
    // found.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        f->EdDscEmpresa->clear();
        f->EdCodCli->setText(QString::fromLatin1(c.codigo));
        if (c.mensagem)
            messages.expectInfo(QStringLiteral("ANA, ") + u(c.mensagem));
        EXPECT_EQ(f->run([&] { f->EdCodCliExit(); }), c.mensagem == nullptr);
        EXPECT_EQ(f->EdDscEmpresa->text(), u(c.descricao));
        if (!c.mensagem) {
            // After a refusal the current client stays on code 11, the last company accepted.
            EXPECT_EQ(sessao->Cadastros().TbClientes["CodCli"].AsInteger(), 11);
        }
    }
    EXPECT_TRUE(f->EdCodCli->text().isEmpty());  // another provider's company is cleared

    // Technical reports: services only.
    item(13);
    f->EdCodCli->setText("-40");
    f->run([&] { f->EdCodCliExit(); });
    EXPECT_EQ(f->EdDscEmpresa->text(), "LAUDO ERGONOMICO");
    for (const char* codigo : {"500", "x'; drop table Clientes; --"}) {
        f->EdCodCli->setText(QString::fromLatin1(codigo));
        messages.expectInfo(NaoEncontrato);
        EXPECT_FALSE(f->run([&] { f->EdCodCliExit(); }));
    }
    EXPECT_TRUE(sessao->Banco().tableExists("Clientes"));
}

TEST_F(Chooser, EnterRunsTheLookupAndKeepsTheEditAndCodeEditsTakeDigitsOnly) {
    f->EdCodPrestadora->setFocus();
    // The letter is dropped as it is typed, so only "1" reaches the edit.
    QTest::keyClicks(f->EdCodPrestadora, "1a");
    EXPECT_EQ(f->EdCodPrestadora->text(), "1");
    // Return runs the same lookup as leaving the field, but keeps the text and focus in the edit.
    QTest::keyClick(f->EdCodPrestadora, Qt::Key_Return);
    EXPECT_EQ(f->EdDscPrestadora->text(), "CLINICA VESK");
    EXPECT_EQ(f->EdCodPrestadora->text(), "1");
    // Appending 0 makes code 10, an unknown provider. The keypad Enter key triggers the lookup
    // too.
    QTest::keyClicks(f->EdCodPrestadora, "0");
    messages.expectInfo(u("ANA, código não encontrado. Favor digitar novamente!"));
    QTest::keyClick(f->EdCodPrestadora, Qt::Key_Enter);
    // No typing in the combos, "Vencimento do" included.
    f->ComboBGeral->setCurrentIndex(1);
    QTest::keyClicks(f->ComboBGeral, "C");
    QTest::keyClick(f->ComboBGeral, Qt::Key_Delete);
    EXPECT_EQ(f->ComboBGeral->currentIndex(), 1);
    QTest::keyClicks(f->ComboBEscolha, "R");
    EXPECT_EQ(f->Escolha(), 0);
}

TEST_F(Chooser, EverySearchFilterGoesAwayAfterItsSearch) {
    // botao is a pointer to member, so one loop presses a different search button for each row.
    // tabela reaches the searched table in the session, so its filter can be read before, during
    // and after the search.
    struct Caso {
        int item;
        int radio;  // for item 12
        QPushButton* TFrmImpressao::*botao;
        common::RefTabela tabela;
        const char* filtro;
        bool confirma;
        const char* codigo;
    } casos[] = {
        {5, 0, &TFrmImpressao::BtnBuscaConta, common::Ref<&registers::BlocoCadastros::TbForneced>, "Eng = '0'", true, "1"},
        {12, 0, &TFrmImpressao::BtnBuscaEmpresa, common::Ref<&registers::BlocoCadastros::TbForneced>, "Labor = '0'", true, "2"},
        {12, 1, &TFrmImpressao::BtnBuscaEmpresa, common::Ref<&common::PrincDataSets::TbPrestadoras>, "Credenciada = '0'", false, ""},
        {13, 0, &TFrmImpressao::BtnBuscaEmpresa, common::Ref<&catalogs::BlocoCatalogos::TbExames>,
         "TipoCadastro <> '0' and CodExame < -30", true, "-40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        item(c.item);
        // Item 12 searches laboratories or accredited providers depending on this radio button.
        if (c.item == 12)
            f->RadioGExameCustoItens->button(c.radio)->click();
        db::Table& t = c.tabela(*sessao);
        const QString antes = t.Filter();
        const bool filtrada = t.Filtered();
        // The search's own filter is checked while the dialog is open, then the dialog closes with
        // OK or Cancel as the row says.
        modal.expect("FrmSearch", [&](ui::Form& s) {
            EXPECT_EQ(t.Filter(), c.filtro);
            EXPECT_TRUE(t.Filtered());
            s.SetModalResult(c.confirma ? ui::Form::mrOk : ui::Form::mrCancel);
        });
        ui::press((*f).*c.botao);
        // Filter text and filtered state return to what they were before the press, whether the
        // dialog was confirmed or cancelled.
        EXPECT_EQ(t.Filter(), antes);
        EXPECT_EQ(t.Filtered(), filtrada);
        // Item 5 returns its result to the account edit; the other items return it to the code
        // edit. A cancelled search leaves the edit empty.
        QLineEdit* edit = c.item == 5 ? f->EdCodContaInt : f->EdCodCli;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.codigo));
    }
    // The exam filter laid in SetUp survives the technical-report search that replaced it for a
    // while.
    EXPECT_EQ(sessao->Catalogos().TbExames.Filter(), "CodExame >= '0'");
    // The company search for receivables checks the provider as the exit does.
    item(9);
    f->EdCodPrestadora->setText("1");
    // The table is opened before the search so the dialog callback can move its cursor to company
    // 12, standing in for the user's choice.
    sessao->Cadastros().TbClientes.Open();
    modal.expect("FrmSearch", [&](ui::Form& s) {
        ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {12}));
        s.SetModalResult(ui::Form::mrOk);
    });
    messages.expectInfo(u("ANA, informamos que a Empresa \"GAMA ME\" não pertence a Prestadora Selecionada. Favor "
                          "verificar !"));
    ui::press(f->BtnBuscaEmpresa);
    EXPECT_TRUE(f->EdCodCli->text().isEmpty());
}

TEST_F(Chooser, ClosingLeavesSuppliersAndProvidersClosedAndUnfiltered) {
    sessao->TbPrestadoras.SetFilter("CodPrestadora > 1");
    sessao->TbPrestadoras.SetFiltered(true);
    sessao->TbPrestadoras.Open();
    sessao->Cadastros().TbForneced.Open();
    // OK pressed inside the modal loop closes the window, which then runs its closing steps.
    modal.expect("FrmImpressao", [this](ui::Form&) { ui::press(f->BtnOk); });
    f->ShowModal();
    // Both tables end up closed with no filter, even the provider table that was opened already
    // filtered.
    for (db::Table* t : {&sessao->TbPrestadoras, &sessao->Cadastros().TbForneced}) {
        EXPECT_FALSE(t->Active());
        EXPECT_FALSE(t->Filtered());
        EXPECT_TRUE(t->Filter().isEmpty());
    }
}

TEST_F(Chooser, TheCalendarButtonsFillBothDatesFirst) {
    item(6);
    // The final-date button opens the calendar titled for the final date. Picking 31/03/2026 there
    // also fills the empty initial date.
    modal.expect("FrmCalend", [](ui::Form& c) {
        auto& cal = static_cast<common::TFrmCalend&>(c);
        EXPECT_TRUE(cal.Caption().endsWith(" Final"));
        cal.Calendar1->SetDate(QDate(2026, 3, 31));
        ui::press(cal.BtnOk);
    });
    ui::press(f->BtnCalendFin);
    EXPECT_EQ(f->MaskEdDtaIni->text(), "10/03/2026");
    EXPECT_EQ(f->MaskEdDtaFin->text(), "31/03/2026");
}

// The management items check the engineering firm or the period first, then make their report with the firm's
// name and the "Filtrando" choice.
TEST_F(Chooser, TheManagementItemsRunTheirChecksThenTheirReports) {
    grava();
    item(5);
    // Item 5 needs an engineering firm. Without one the press stops on this message and no report
    // is made.
    messages.expectInfo(u("ANA, operação abortada. É necessário informar a Engenharia."));
    ui::press(f->BtnVisualizar);
    EXPECT_FALSE(feito);
    f->EdCodContaInt->setText("1");
    // The report's engineer caption copies the description edit as it stands, not a new lookup of
    // the code.
    f->EdDscConta->setText("ENGENHARIA UM");
    ui::press(f->BtnVisualizar);
    ASSERT_NE(como<reports::TQRListConfPPRA>(), nullptr);
    EXPECT_EQ(como<reports::TQRListConfPPRA>()->QRLbEngenharia->Caption, "ENGENHARIA UM");
    // Items 7 and 12 both stop on an empty initial date, then make a report with at least one page
    // once the dates are set.
    for (int i : {7, 12}) {
        SCOPED_TRACE(i);
        item(i);
        feito.reset();
        f->MaskEdDtaIni->SetText("");
        f->MaskEdDtaFin->SetText("");
        messages.expectInfo(u("ANA, operação abortada. É necessário informar a data inicial."));
        ui::press(f->BtnVisualizar);
        EXPECT_FALSE(feito);
        f->MaskEdDtaIni->SetText("01/03/2026");
        f->MaskEdDtaFin->SetText("31/03/2026");
        ui::press(f->BtnVisualizar);
        ASSERT_TRUE(feito);
        EXPECT_GE(feito->paginas, 1);
    }
    EXPECT_NE(como<reports::TQRListFrmExame_Custo>(), nullptr);
    EXPECT_EQ(como<reports::TQRListFrmExame_Custo>()->QRLbTitulo->Caption,
              u("RELATÓRIO GERAL DE ANÁLISE DE CUSTOS DOS EXAMES"));
    // "Laboratório" reaches the statement as the laboratory's code, bound.
    f->RadioGExameCustoItens->button(0)->click();
    f->EdCodCli->setText("4");
    ui::press(f->BtnVisualizar);
    ASSERT_NE(como<reports::TQRListFrmExame_Custo>(), nullptr);
    EXPECT_EQ(como<reports::TQRListFrmExame_Custo>()->QryExameCusto.ParamByName("CODLAB").Value.toInt(), 4);
}

TEST_F(Chooser, EachItemMakesItsReportWithTheWindowsValues) {
    grava();
    f->MaskEdDtaIni->SetText("01/03/2026");
    f->MaskEdDtaFin->SetText("31/03/2026");
    struct Caso {
        int item;
        // Items 4 and 5 are left out of the table because they need a selection table or an
        // engineering firm, which other tests cover.
        const std::type_info& tipo;
    } casos[] = {
        {0, typeid(reports::TQRListFormEmpresas)},   {1, typeid(reports::TQRListFormEmpresas)},
        {2, typeid(reports::TQRListFormEmp2)},       {3, typeid(reports::TQRLabelFormEtiqEmp)},
        {6, typeid(reports::TQRListFormGeral)},      {8, typeid(reports::TQRListFormVencContr)},
        {9, typeid(reports::TQRListFormCtaRecebidas)}, {10, typeid(reports::TQRListFormCtaRecebidas)},
        {11, typeid(reports::TQRListFrmRel_Notas)},  {13, typeid(reports::TQRListFrmLaudo_Contr)},
        {14, typeid(reports::TQRListFrmLaudo_Contr)}, {7, typeid(reports::TQRListGerencVidas)},
        {12, typeid(reports::TQRListFrmExame_Custo)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        item(c.item);
        feito.reset();
        // Odd items are printed and even ones previewed, so both buttons reach the frame with the
        // matching destination.
        ui::press(c.item % 2 ? f->BtnImprimir : f->BtnVisualizar);
        ASSERT_TRUE(feito);
        EXPECT_EQ(feito->tipo, QString::fromLatin1(c.tipo.name()));
        EXPECT_EQ(feito->destino, c.item % 2 ? common::Destino::Imprimir : common::Destino::Visualizar);
        EXPECT_GE(feito->paginas, 1);
    }
    // The filters reach the statement as bound values: provider, risk grade, "Bloqueada", order by name.
    item(1);
    f->EdCodPrestadora->setText("1");
    // Risk-grade mode with "3" in the code edit compares CNAE.GrauRisco against the bound :CNAE
    // parameter. Contract index 3 binds STATUS as "3", and sort index 1 orders by name.
    escolhe(f->ComboBCNAE, 1);
    f->MaskEdCodCNAE->SetText("3");
    f->ComboBContrato->setCurrentIndex(3);
    f->ComboBOrdem->setCurrentIndex(1);
    ui::press(f->BtnVisualizar);
    auto* lista = como<reports::TQRListFormEmpresas>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->QRLbTitulo->Caption, u("RELATÓRIO DE EMPRESAS PARA CURSO CIPA"));
    EXPECT_TRUE(lista->Query1.SQL.join(' ').contains("CNAE.GrauRisco = :CNAE"));
    EXPECT_TRUE(lista->Query1.SQL.last().contains("Order by Clientes.Nome"));
    EXPECT_EQ(lista->Query1.ParamByName("STATUS").Value.toString(), "3");
    EXPECT_EQ(lista->Query1.ParamByName("CNAE").Value.toString(), "3");
    EXPECT_EQ(lista->Query1.ParamByName("CODPRESTADORA").Value.toInt(), 1);
    // With these filters, a single company matches.
    EXPECT_EQ(lista->Empresas, 1);  // DELTA BLOQUEADA
    // The due-date list of "Periódico".
    item(6);
    // General-list index 2 selects the periodic due-date field.
    f->ComboBGeral->setCurrentIndex(2);
    ui::press(f->BtnVisualizar);
    ASSERT_NE(como<reports::TQRListFormGeral>(), nullptr);
    EXPECT_EQ(como<reports::TQRListFormGeral>()->CampoVencimento, "DtaPeriodico");
}

TEST_F(Chooser, ValuesOfTheControls) {
    item(9);
    f->EdCodPrestadora->setText("1");
    // Spaces around the account code are trimmed before conversion, giving 1.
    f->EdCodContaInt->setText(" 1 ");
    f->EdCodCli->setText("10");
    f->MaskEdDtaIni->SetText("01/03/2026");
    f->CheckBox1->setChecked(true);
    f->ComboBSituacao->setCurrentIndex(1);
    // Contract index 4 maps to ContratoTodos rather than to a status value.
    f->ComboBContrato->setCurrentIndex(4);
    const reports::ValoresImpressao v = f->Valores();
    EXPECT_EQ(v.Item, 9);
    EXPECT_EQ(v.CodPrestadora, 1);
    EXPECT_EQ(v.CodContaInt, 1);
    EXPECT_EQ(v.CodCli, 10);
    EXPECT_EQ(v.DtaIni, QDate(2026, 3, 1));
    EXPECT_EQ(v.TextoDtaIni, "01/03/2026");
    // An empty final date gives an invalid QDate and an empty text, not an error.
    EXPECT_FALSE(v.DtaFin.isValid());
    EXPECT_TRUE(v.TextoDtaFin.isEmpty());
    EXPECT_TRUE(v.CheckBox1);
    EXPECT_EQ(v.Situacao, 1);
    EXPECT_EQ(v.Contrato, reports::ValoresImpressao::ContratoTodos);
    // A pasted code that is no whole number never reaches a statement.
    f->EdCodContaInt->setText("1; delete from CtaRec");
    messages.expectInfo(NaoEncontrato);
    EXPECT_FALSE(f->run([&] { f->Valores(); }));
}

TEST_F(Chooser, PreviewAndPrintGoThroughTheFrame) {
    // Without grava, item 0 opens the real preview window. Closing it ends the press.
    modal.expect("FrmPreview", [](ui::Form& p) {
        EXPECT_EQ(p.Caption(), u("Vesk - Relação de Empresa"));
        p.close();
    });
    ui::press(f->BtnVisualizar);
    item(3);
    // Item 3 printed: setup accepted, the question answered yes, and exactly one job on the
    // default printer.
    setup.expect(report::ScriptedPrintSetup::accept());
    messages.expectQuestion(true, PossoImprimir);
    ui::press(f->BtnImprimir);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].printer, "Laser");
}

TEST_F(Chooser, IdCardsNeedTheSelectionWhichOutlivesThePrintUntilTheUserClearsIt) {
    // Item 4 reads a temporary selection table. None exists yet, so the press stops on this
    // message.
    item(4);
    messages.expectInfo(u("ANA, operação abortada. Não existe nenhuma seleção de Carteirinhas.!"));
    ui::press(f->BtnVisualizar);

    db::Table ct(&sessao->DBVesk2008);
    // The table is named by the same helper the form uses, so the form finds the two rows added
    // below.
    const QString nome = common::CriaTabelaTemporaria(*sessao, ct, "ct_");
    EXPECT_EQ(nome, common::NomeTabelaTemporaria(*sessao, "ct_"));
    ct.Open();
    for (int func : {1, 2}) {
        ct.Append();
        ct["CodCli"].SetAsInteger(10);
        ct["CodFunc"].SetAsInteger(func);
        ct.Post();
    }
    ct.Close();
    // A preview, then No keeps the selection.
    modal.expect("FrmPreview", [](ui::Form& p) { p.close(); });
    messages.expectQuestion(false, Limpar);
    ui::press(f->BtnVisualizar);
    EXPECT_TRUE(sessao->Banco().tableExists(nome));
    // A declined print still asks; Yes drops it.
    setup.expect(report::ScriptedPrintSetup::accept());
    messages.expectQuestion(false, PossoImprimir);
    messages.expectQuestion(true, Limpar);
    ui::press(f->BtnImprimir);
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_FALSE(sessao->Banco().tableExists(nome));
}

// The report list drops below the box with the current entry highlighted. Laid over the box, a list taller than
// the room above it was pushed to the screen's edge, and the entry under the pointer resting on the box (always
// the same one) took the highlight.
TEST_F(Chooser, TheReportListOpensOnTheCurrentEntry) {
    // The window sits at the screen's top-left corner, so the list has room to open below the box.
    f->move(0, 0);
    f->show();
    item(12);
    f->ComboBEscolha->showPopup();
    const QWidget* lista = f->ComboBEscolha->view()->window();
    ASSERT_TRUE(lista->isVisible());
    // The centre of the box must stay outside the opened list, so the entry under the pointer
    // cannot take the highlight.
    EXPECT_FALSE(lista->geometry().contains(f->ComboBEscolha->mapToGlobal(f->ComboBEscolha->rect().center())));
    EXPECT_EQ(f->ComboBEscolha->view()->currentIndex().row(), 12);
    f->ComboBEscolha->hidePopup();
    f->hide();
}

}  // namespace
