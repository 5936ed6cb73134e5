// The company form through the register procedure: numbering of a new company and of every detail row
// entered before its first save, the cancel that keeps nothing, and the save's checks.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "ClientesFixture.h"
#include "DocumentoTelefone.h"
#include "PrincFixture.h"
#include "common/CadastroAcao.h"
#include "common/UChecdoc.h"
#include "platform/db/Connection.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "registers/RegistraFormularios.h"
#include "registers/UCliente.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/ClientesNumeracao.h"

namespace {

using namespace clientes_teste;

// Every table of the form, a row each (contacts five, instalments two), saved: all of them under the number
// the form previewed, none under a provisional code, the counter advanced once.
TEST_F(Clientes, AFirstSaveMovesEveryDetailRowToTheRealNumber) {
    int previa = 0;
    novaEmpresa([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Incluindo Novo Registro");
        EXPECT_LT(f.CodigoProvisorio(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes["NroDocto"].AsString(), "11222333000181");
        previa = f.EdCodCli->text().toInt();
        preenche(sessao->Cadastros().TbClientes);
        for (db::Table* t : f.TabelasDaEmpresa()) {
            const int vezes = t == &f.TbTContCli ? 5 : t == &f.TbCliPPRAP ? 2 : 1;
            for (int i = 1; i <= vezes; ++i)
                linha(f, *t, i);
        }
        // The last billing date, outside the transaction, waits for the real number.
        f.TbCliAdReg.Insert();
        f.TbCliAdReg["DtaUltCobranca"].SetAsDate(QDate(2026, 2, 1));
        f.DBCheckBEtiquetaExit();
        EXPECT_EQ(linhas("CliAdReg"), 0);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(previa, 41);
    EXPECT_EQ(contador(), 41);
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 41 AND Nome = 'ACME LTDA'"), 1);
    for (const char* t : {"CliAdAdm", "CliAd", "CliObs", "CliObsC", "CliDesco", "CliEngen", "CliLaudo", "CobrAd",
                          "CliTabM", "CliAdReg"})
        EXPECT_EQ(linhas(QString("%1 WHERE CodCli = 41").arg(t)), 1) << t;
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 41"), 5);
    EXPECT_EQ(linhas("CliPPRAP WHERE CodCli = 41"), 2);
    for (const char* t : {"CLIENTES", "CliAdAdm", "CliAd", "CliObs", "CliObsC", "TCONTCLI", "CliDesco", "CliPPRAP",
                          "CliEngen", "CliLaudo", "CobrAd", "CliTabM", "CliAdReg"})
        EXPECT_EQ(linhas(QString("%1 WHERE CodCli <= 0").arg(t)), 0) << t;
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(sessao->RetornoDialogo, 1);
}

// Two workstations showed the same code: the one saving second gets the next code and is told which.
TEST_F(Clientes, ACodeTakenMeanwhileByAnotherWorkstationIsToldAtTheSave) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.EdCodCli->text(), "41");
        preenche(sessao->Cadastros().TbClientes);
        // Another workstation saves a new company first: the counter moves on.
        sessao->Banco().exec("UPDATE NroSeq SET Codigo = 41 WHERE Campo = 'CodCli'");
        messages.expectInfo(u("SUPER, o código 41 foi usado por outra estação enquanto esta empresa era preenchida. "
                              "Esta empresa recebe o código 42."));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.EdCodCli->text(), "42");
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 42 AND Nome = 'ACME LTDA'"), 1);
    EXPECT_EQ(contador(), 42);
}

// The same company cancelled: nothing in any table, the counter as it was.
TEST_F(Clientes, ACancelledNewCompanyKeepsNothing) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        for (db::Table* t : f.TabelasDaEmpresa())
            linha(f, *t, 1);
        f.TbCliAdReg.Insert();
        f.TbCliAdReg["Etiqueta"].SetAsString("0");
        f.DBCheckBEtiquetaExit();
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(contador(), 40);
    for (const char* t : {"CLIENTES", "CliAdAdm", "CliAd", "CliObs", "CliObsC", "TCONTCLI", "CliDesco", "CliPPRAP",
                          "CliEngen", "CliLaudo", "CobrAd", "CliTabM", "CliAdReg"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
    EXPECT_EQ(sessao->RetornoDialogo, 2);
}

// Just after midnight the time reads as a small number: company 1234 exists with a contact, and the new
// company opened at 00:00:01.234 neither shows nor re-keys it.
TEST_F(Clientes, AProvisionalCodeNeverNamesARealCompany) {
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(0, 0, 1, 234)));
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome"}, {1234, "REAL"});
    sessao->Banco().insertRow("TCONTCLI", {"CodCli", "TContato", "Numero"}, {1234, 1, "1932320000"});
    novaEmpresa([&](registers::TFrmClientes& f) {
        EXPECT_EQ(f.CodigoProvisorio(), -1235);
        EXPECT_TRUE(f.TbTContCli.IsEmpty());
        preenche(sessao->Cadastros().TbClientes);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 1234"), 1);
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 41"), 0);
}

// Two companies being created at once never share the provisional code, and a code given back is free.
TEST_F(Clientes, ProvisionalCodesAreReservedUntilGivenBack) {
    const QTime agora(10, 0, 0, 5);
    const int a = registers::ReservaCodigoProvisorio(sessao->Banco(), agora);
    const int b = registers::ReservaCodigoProvisorio(sessao->Banco(), agora);
    EXPECT_LT(a, 0);
    EXPECT_NE(a, b);
    registers::LiberaCodigoProvisorio(sessao->Banco(), a);
    EXPECT_EQ(registers::ReservaCodigoProvisorio(sessao->Banco(), agora), a);
    for (int codigo : {a, b})  // given back, as the company form does when it closes
        registers::LiberaCodigoProvisorio(sessao->Banco(), codigo);
}

// The required fields, in their order, by status; a provider other than 1 bills nothing here.
TEST_F(Clientes, RequiredFieldsByStatus) {
    struct Caso {
        const char* status;
        const char* vazio;  // the field left empty
        const char* mensagem;
    };
    const Caso casos[] = {
        {"0", "Nome", "do Nome da Empresa."},       {"0", "Endereco_F", "do Endereço."},
        {"0", "Bairro_F", "do Bairro."},           {"0", "Cidade_F", "da Cidade."},
        {"0", "Cep_F", "do CEP."},                 {"0", "CodPrestadora", "da Prestadora."},
        {"0", "CodCNAE", "do CNAE."},              {"2", "CodPrestadora", "da Prestadora"},
        {"2", "Nome", "do Nome da Empresa."},
    };
    novaEmpresa([&](registers::TFrmClientes& f) {
        for (const Caso& c : casos) {
            preenche(sessao->Cadastros().TbClientes);
            sessao->Cadastros().TbClientes["Status"].SetAsString(c.status);
            sessao->Cadastros().TbClientes[c.vazio].Clear();
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento ") + u(c.mensagem));
            EXPECT_THROW(f.ValidaCliente(), ui::Abort) << c.vazio;
        }
        // Status 2 needs only the name and the provider.
        for (const char* c : {"Endereco_F", "Bairro_F", "Cidade_F", "Cep_F", "CodCNAE"})
            sessao->Cadastros().TbClientes[c].Clear();
        preenche(sessao->Cadastros().TbClientes);
        sessao->Cadastros().TbClientes["Status"].SetAsString("2");
        sessao->Cadastros().TbClientes["CodCNAE"].Clear();
        EXPECT_NO_THROW(f.ValidaCliente());
        // Another provider: no due day, bank account, minimum or contract value.
        sessao->Cadastros().TbClientes["CodPrestadora"].SetAsInteger(2);
        sessao->Cadastros().TbClientes["DiaVencimento"].SetAsInteger(10);
        sessao->Cadastros().TbClientes["CodCtaInt"].SetAsInteger(3);
        sessao->Cadastros().TbClientes["QtdeFContrato"].SetAsInteger(5);
        sessao->Cadastros().TbClientes["VlrCobrado"].SetAsInteger(100);
        f.ValidaCliente();
        EXPECT_TRUE(sessao->Cadastros().TbClientes["DiaVencimento"].IsNull());
        EXPECT_TRUE(sessao->Cadastros().TbClientes["CodCtaInt"].IsNull());
        EXPECT_EQ(sessao->Cadastros().TbClientes["QtdeFContrato"].AsInteger(), 0);
        EXPECT_EQ(sessao->Cadastros().TbClientes["VlrCobrado"].AsInteger(), 0);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Due and closing days: empty, 0 and 1 to 31 pass; anything else stops the save with its message.
TEST_F(Clientes, DueAndClosingDays) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;  // empty: passes
    };
    const Caso casos[] = {
        {"DiaVencimento", "", ""},  {"DiaVencimento", "0", ""},  {"DiaVencimento", "31", ""},
        {"DiaVencimento", "32", "dia do vencimento inválido. Favor verificar !"},
        {"DiaFechamento", "", ""},  {"DiaFechamento", "1", ""},
        {"DiaFechamento", "40", "dia do fechamento inválido. Favor verificar !"},
    };
    novaEmpresa([&](registers::TFrmClientes& f) {
        for (const Caso& c : casos) {
            preenche(sessao->Cadastros().TbClientes);
            sessao->Cadastros().TbClientes["DiaVencimento"].SetAsInteger(1);
            sessao->Cadastros().TbClientes["DiaFechamento"].Clear();
            sessao->Cadastros().TbClientes[c.campo].SetAsString(c.valor);
            if (*c.mensagem) {
                messages.expectInfo(u("SUPER, ") + u(c.mensagem));
                EXPECT_THROW(f.ValidaCliente(), ui::Abort) << c.campo << c.valor;
            } else {
                EXPECT_NO_THROW(f.ValidaCliente()) << c.campo << c.valor;
            }
        }
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// Leaving an invalid due day shows its message once, and the focus goes back to it, though the message box
// takes the focus as it shows (the edit's exit runs again then): a window here takes it when the check
// selects the edit's text, just before its message.
TEST_F(Clientes, AnInvalidDueDayIsToldOncePerExit) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        QApplication::setActiveWindow(&f);
        f.PageCCliente->SetActivePageIndex(3);
        f.DBEdDiaVencimento->setFocus();
        f.DBEdDiaVencimento->selectAll();
        QTest::keyClicks(f.DBEdDiaVencimento, "32");
        QWidget caixa;
        caixa.show();
        bool tomou = false;
        QObject::connect(f.DBEdDiaVencimento, &QLineEdit::selectionChanged, &caixa, [&] {
            if (tomou)
                return;
            tomou = true;
            QApplication::setActiveWindow(&caixa);
        });
        messages.expectInfo(u("SUPER, dia do vencimento inválido. Favor verificar !"));
        f.DBEdDiaFechamento->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(tomou);
        EXPECT_EQ(messages.pending(), 0);
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(f.DBEdDiaVencimento->hasFocus());
        f.DBEdDiaVencimento->selectAll();
        QTest::keyClicks(f.DBEdDiaVencimento, "10");
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

// A branch needs its head office (the "Financeiro" page shows); a plain company loses one.
TEST_F(Clientes, HeadOfficeRule) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        sessao->Cadastros().TbClientes["TipoEmpresa"].SetAsString("3");
        sessao->Cadastros().TbClientes["CodCtaInt"].SetAsInteger(2);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Empresa Matriz"));
        ui::press(f.BtnOk);
        EXPECT_EQ(f.PageCCliente->ActivePageIndex(), 3);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsInsert);
        sessao->Cadastros().TbClientes["CodMatriz"].SetAsInteger(7);
        ui::press(f.BtnOk);
    });
    const auto r = sessao->Banco().select("SELECT CodMatriz, CodCtaInt FROM CLIENTES WHERE CodCli = 41");
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.first()[0].toInt(), 7);
    EXPECT_TRUE(r.rows.first()[1].isNull());
}

// A number another company has asks; No stops the save (the company keeps its number), Yes saves a second one.
TEST_F(Clientes, DuplicateDocumentQuestion) {
    sessao->Banco().insertRow("CLIENTES", {"CodCli", "Nome", "NroDocto"}, {5, "OUTRA", "11444777000161"});
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        sessao->Cadastros().TbClientes["NroDocto"].SetAsString("11444777000161");
        const QString pergunta = u("SUPER, Informamos que este CNPJ : 11444777000161 já consta no Sistema. Deseja realmente alterar?");
        messages.expectQuestion(false, pergunta);
        ui::press(f.BtnOk);
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsInsert);
        EXPECT_TRUE(f.Numerada());
        messages.expectQuestion(true, pergunta);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE NroDocto = '11444777000161'"), 2);
    EXPECT_EQ(contador(), 41);
}

}  // namespace

namespace {

// Contacts come from "Novo" only; a type is required and used once per company.
TEST_F(Clientes, ContactsNeedNovoATypeAndOneNumberPerType) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        EXPECT_THROW(f.TbTContCli.Append(), ui::Abort) << "the grid's own append adds nothing";
        EXPECT_EQ(f.TbTContCli.State(), db::dsBrowse);
        f.BtnNovoFoneClick();
        f.TbTContCli["Numero"].SetAsString("1932320000");
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do tipo telefone"));
        EXPECT_THROW(f.PostaContato(), ui::Abort);
        f.TbTContCli["TContato"].SetAsInteger(1);
        f.PostaContato();
        f.BtnNovoFoneClick();
        f.TbTContCli["TContato"].SetAsInteger(1);
        f.TbTContCli["Numero"].SetAsString("1932321111");
        messages.expectInfo(u("SUPER, este telefone já existe, selecione outro."));
        EXPECT_THROW(f.PostaContato(), ui::Abort);
        EXPECT_EQ(f.TbTContCli.State(), db::dsInsert) << "the row stays for correction";
        f.TbTContCli["TContato"].SetAsInteger(3);
        f.PostaContato();
        EXPECT_EQ(f.TbTContCli["Descricao"].AsString(), "Celular");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 41"), 2);
}

// Esc in a contact being entered cancels that contact alone: the company stays in edit and its typing stays.
TEST_F(Clientes, EscInAContactCancelsOnlyTheContact) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        f.PageCCliente->SetActivePageIndex(1);
        f.BtnNovoFoneClick();
        auto* numero = f.findChild<QLineEdit*>("DBEdNumeroFone");
        ASSERT_NE(numero, nullptr);
        numero->setFocus();
        QTest::keyClicks(numero, "1932320000");
        QTest::keyClick(numero, Qt::Key_Escape);
        EXPECT_EQ(f.TbTContCli.State(), db::dsBrowse);
        EXPECT_TRUE(f.TbTContCli.IsEmpty());
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsInsert);
        EXPECT_TRUE(f.isVisible());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 41"), 1);
    EXPECT_EQ(linhas("TCONTCLI"), 0);
}

// The company's telephone, fax and other telephones take a mobile's eleven digits; a stored ten-digit
// number shows as before.
TEST_F(Clientes, APhoneTakesAMobileNumber) {
    auto& b = sessao->Banco();
    b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto", "Fone"},
                {7, "BETA", "2", 1, "1", "11222333000181", "1932320000"});
    b.insertRow("CliAdAdm", {"CodCli"}, {7});
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        teste::DigitaCelularNoFax(f);
        f.PageCCliente->SetActivePageIndex(1);
        f.BtnNovoFoneClick();
        f.TbTContCli["TContato"].SetAsInteger(3);
        auto* numero = f.findChild<QLineEdit*>("DBEdNumeroFone");
        ASSERT_NE(numero, nullptr);
        numero->setFocus();
        QTest::keyClicks(numero, "19987654320");
        EXPECT_EQ(numero->text(), "(19)98765-4320");
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Fone = '1932320000' AND Fax = '19987654321'"), 1);
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 7 AND Numero = '19987654320'"), 1);
}

}  // namespace

namespace {

// The contacts grid shows the rows posted under the new company.
TEST_F(Clientes, ContactsGridShowsPostedRows) {
    novaEmpresa([&](registers::TFrmClientes& f) {
        preenche(sessao->Cadastros().TbClientes);
        f.PageCCliente->SetActivePageIndex(1);
        QApplication::processEvents();
        for (int tipo : {1, 2}) {
            f.BtnNovoFoneClick();
            QApplication::processEvents();
            f.TbTContCli["TContato"].SetAsInteger(tipo);
            f.TbTContCli["Numero"].SetAsString(QString("19323200%1").arg(tipo));
        }
        f.PostaContato();
        QApplication::processEvents();
        f.BtnNovoFoneClick();
        QApplication::processEvents();
        {
            // The row being entered shows after the stored ones, and they keep their texts.
            QAbstractItemModel* m = f.DBGridCliTFone->model();
            ASSERT_EQ(m->rowCount(), 3);
            EXPECT_EQ(m->data(m->index(0, 2)).toString(), "(19)323-2001");
            EXPECT_EQ(m->data(m->index(2, 2)).toString(), "");
        }
        f.TbTContCli["TContato"].SetAsInteger(3);
        f.TbTContCli["Numero"].SetAsString("1932320003");
        f.PostaContato();
        QApplication::processEvents();
        QAbstractItemModel* m = f.DBGridCliTFone->model();
        ASSERT_EQ(m->rowCount(), 3);
        EXPECT_EQ(m->data(m->index(2, 2)).toString(), "(19)3232-0003");
        EXPECT_EQ(m->data(m->index(0, 2)).toString(), "(19)323-2001");
        EXPECT_EQ(m->data(m->index(1, 1)).toString(), "Residencial");
        EXPECT_EQ(f.TbTContCli["Numero"].Text(), "1932320003") << "typed and edited as digits";
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace

namespace {

// An existing company opens for viewing with its rows and a protected name; the first change edits it and
// the save keeps its number.
TEST_F(Clientes, AnExistingCompanyIsViewedThenEditedUnderItsOwnNumber) {
    auto& b = sessao->Banco();
    b.insertRow("CLIENTES", {"CodCli", "Nome", "Status", "CodPrestadora", "TipoDocto", "NroDocto"},
                {7, "BETA", "2", 1, "1", "11222333000181"});
    b.insertRow("CliAdAdm", {"CodCli"}, {7});
    b.insertRow("TCONTCLI", {"CodCli", "TContato", "Numero"}, {7, 1, "1932320000"});
    sessao->Cadastros().TbClientes.Open();
    ASSERT_TRUE(sessao->Cadastros().TbClientes.Locate("CodCli", {7}));
    modal.expect("FrmClientes", [&](ui::Form& form) {
        auto& f = static_cast<registers::TFrmClientes&>(form);
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Visualizando Registro");
        EXPECT_TRUE(f.Numerada());
        EXPECT_EQ(f.TbTContCli.RecordCount(), 1);
        EXPECT_TRUE(f.DBEdNome->isReadOnly());
        EXPECT_EQ(f.BtDesprotegeRazao->text(), u("Desproteger Razão"));
        EXPECT_EQ(f.EdNomePrestadora->text(), "CLINICA");
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsBrowse);
        f.DBEdFone->setFocus();
        QTest::keyClicks(f.DBEdFone, "1932321234");
        f.DBEdNome->setFocus();
        EXPECT_EQ(sessao->Cadastros().TbClientes.State(), db::dsEdit);
        EXPECT_EQ(f.Caption(), "Vesk - Empresa - Alterando Registro");
        EXPECT_TRUE(sessao->DBConecDBVesk2.InTransaction());
        ui::press(f.BtnOk);
    });
    common::CadastroAcao(*sessao, 22, common::CadastroEditar);
    EXPECT_EQ(contador(), 40);
    EXPECT_EQ(linhas("CLIENTES WHERE CodCli = 7 AND Fone = '1932321234'"), 1);
    EXPECT_EQ(linhas("TCONTCLI WHERE CodCli = 7"), 1);
    EXPECT_FALSE(sessao->DBConecDBVesk2.InTransaction());
}

}  // namespace

namespace {

// Entering a page: the contract needs the provider; pages with a right are disabled for a user without it.
TEST_F(Clientes, PagesCheckTheProviderAndTheirRights) {
    addUser(2, "ANA", "abc", "N", {{"CClientes", "4"}, {"CContratoClientes", "0"}, {"CLaudosClientes", "1"}});
    logAs("ANA");
    novaEmpresa([&](registers::TFrmClientes& f) {
        messages.expectInfo(u("ANA, para efetuar alterações no Contrato é necessário informar a prestadora"));
        f.PageCCliente->SetActivePageIndex(2);
        EXPECT_EQ(f.PageCCliente->ActivePageIndex(), 0);
        preenche(sessao->Cadastros().TbClientes);
        messages.expectInfo(u("ANA, você não está habilitado(a) para executar esta opcão."));
        f.PageCCliente->SetActivePageIndex(2);
        EXPECT_EQ(f.PageCCliente->ActivePageIndex(), 0);
        EXPECT_TRUE(f.PageCCliente->TabVisible(2));  // disabled in its place, the other tabs do not move
        EXPECT_FALSE(f.PageCCliente->isTabEnabled(2));
        f.PageCCliente->SetActivePageIndex(4);
        EXPECT_EQ(f.PageCCliente->ActivePageIndex(), 4);
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
}

}  // namespace
