// The receivables form as the user types in it: Enter in the money, code and history edits runs the edit's exit
// and stays (never saving the title), the payment form's code is checked as in the payables, the captions and
// the debtor's document and telephone as the other title forms show them, the output combo chosen from its list
// only, and the invoice of a title found by the debtor's kind too.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "CtaRecFixture.h"
#include "common/CampoBusca.h"
#include "finance/ContaTitulo.h"
#include "finance/FormaPagamentoTitulo.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/LinkLabel.h"

namespace {

using namespace receber;
using db::Currency;

class ContasReceberEntrada : public ContasReceber {
protected:
    static void ativa(TFrmCtaRec& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static QLineEdit* edit(TFrmCtaRec& f, const char* nome) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(nome));
        EXPECT_NE(e, nullptr) << nome;
        return e;
    }
};

// "Valor Desconto" 5 + Enter: the title's liquid value is recalculated, the focus stays, the form stays open and
// nothing is saved. The same Enter in the other edits of the rule runs their exit and stays.
TEST_F(ContasReceberEntrada, EnterRunsTheExitAndStays) {
    insere("CentCust", {{"CodCentroCusto", 3}, {"Descricao", "ADMINISTRACAO"}, {"Status", "0"}});
    const int cod = titulo();
    edita(cod, [&](TFrmCtaRec& f) {
        ativa(f);
        db::DataSet& t = *f.DtsTabela.DataSet();
        const Currency liquido = t["VlrLiquido"].AsCurrency();
        QLineEdit* desconto = edit(f, "DBEdVlrDesconto");
        desconto->setFocus();
        desconto->selectAll();
        QTest::keyClicks(desconto, "5");
        QTest::keyClick(desconto, Qt::Key_Return);
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_TRUE(desconto->hasFocus());
        EXPECT_EQ(t["VlrDesconto"].AsCurrency(), Currency(5));
        EXPECT_EQ(t["VlrLiquido"].AsCurrency(), liquido - Currency(5));
        for (const char* nome : {"DBEdVlrTxBanco", "DBEdVlrJuros", "DBEdCodCentroCusto", "DBEdCodContaGrupo",
                                 "DBEdCodContaSub", "DBEdHistorico", "DBEdCodPgto"}) {
            SCOPED_TRACE(nome);
            QLineEdit* e = edit(f, nome);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Enter);
            EXPECT_EQ(f.ModalResult(), 0);
            EXPECT_TRUE(e->hasFocus());
        }
        // A cost centre typed and Enter: its description is looked up, the focus stays.
        QLineEdit* centro = edit(f, "DBEdCodCentroCusto");
        centro->setFocus();
        QTest::keyClicks(centro, "3");
        QTest::keyClick(centro, Qt::Key_Return);
        EXPECT_EQ(edit(f, "EdDscCentroCusto")->text(), "ADMINISTRACAO");
        EXPECT_TRUE(centro->hasFocus());
        messages.expectQuestion(true);
        ui::press(f.BtnCancelar);
    });
    EXPECT_TRUE(valor(QString("VlrDesconto FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).isNull());
}

// The payment form as in the payables: a code the list does not have is refused on leaving it (9 is no payment
// form) and again at "&Confirma" when left as typed, with "Novo" beside it; a known code is kept.
TEST_F(ContasReceberEntrada, ThePaymentFormCodeIsChecked) {
    const int cod = titulo();
    const QVariant antes = valor(QString("CodPgto FROM CTAREC WHERE CodDoctoInt = %1").arg(cod));
    edita(cod, [&](TFrmCtaRec& f) {
        ativa(f);
        ASSERT_NE(f.findChild<ui::LinkLabel*>("LbNoFormPgto"), nullptr);
        QLineEdit* pgto = edit(f, "DBEdCodPgto");
        pgto->setFocus();
        pgto->selectAll();
        QTest::keyClicks(pgto, "9");
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        edit(f, "DBEdHistorico")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(pgto->hasFocus());
        // Left as typed, the refused code is refused again at "&Confirma" and nothing is saved.
        messages.expectInfo(u("SUPER, código não encontrato. Favor digitar novamente!"));
        ui::press(f.BtnOk);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(f.ModalResult(), 0);
        EXPECT_EQ(valor(QString("CodPgto FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)), antes);
        pgto->selectAll();
        QTest::keyClicks(pgto, "1");
        edit(f, "DBEdHistorico")->setFocus();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor(QString("CodPgto FROM CTAREC WHERE CodDoctoInt = %1").arg(cod)).toInt(), 1);
}

// Captions as the Part's and the movement form's, never field names; the debtor's document by its kind and the
// telephone in the telephone form.
TEST_F(ContasReceberEntrada, CaptionsAndTheDebtorsDocument) {
    criaEmpresa(sessao->Banco(), {{"CodCli", 9}, {"Nome", "PESSOA"}, {"TipoDocto", "0"}, {"NroDocto", "52998224725"},
                                  {"Fone", "19987654321"}});
    struct Caso {
        const char* nome;
        Campos titulo;
        const char* documento;
        const char* fone;
    };
    const Caso casos[] = {
        {"client, CNPJ", {{"CodCli", 7}}, "11.222.333/0001-81", ""},
        {"client, CPF", {{"CodCli", 9}}, "529.982.247-25", "(19)98765-4321"},
        {"provider", {{"CodCli", 2}, {"TipoCliente", "0"}}, "44.555.666/0001-72", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edita(titulo(c.titulo), [&](TFrmCtaRec& f) {
            for (const QLabel* l : f.findChildren<QLabel*>())
                for (const char* campo : {"VlrContrib", "VlrISS", "RetemIR", "VlrIR", "CodPgto"})
                    EXPECT_NE(l->text(), QString::fromLatin1(campo));
            EXPECT_EQ(edit(f, "EdNroDocto")->text(), QString::fromLatin1(c.documento));
            if (*c.fone) {
                EXPECT_EQ(edit(f, "EdFone")->text(), QString::fromLatin1(c.fone));
            }
            f.Close();
        });
    }
}

// "O que deseja fazer" is chosen from its list: typed letters and Delete leave it as it was.
TEST_F(ContasReceberEntrada, TheOutputComboIgnoresTyping) {
    edita(titulo(), [&](TFrmCtaRec& f) {
        ativa(f);
        f.ComboBTipoImpressao->setFocus();
        f.ComboBTipoImpressao->setCurrentIndex(0);
        for (const char* tecla : {"e", "r", "E"})
            QTest::keyClicks(f.ComboBTipoImpressao, tecla);
        QTest::keyClick(f.ComboBTipoImpressao, Qt::Key_Delete);
        EXPECT_EQ(f.ComboBTipoImpressao->currentIndex(), 0);
        EXPECT_EQ(f.BtnImpressao->text(), u("&Nota Fiscal"));
        f.Close();
    });
}

// A provider's title prints its own invoice of that number, never a client's of the same code and number.
TEST_F(ContasReceberEntrada, TheInvoiceOfAProvidersTitleIsTheProviders) {
    criaEmpresa(sessao->Banco(), {{"CodCli", 2}, {"Nome", "CLIENTE DOIS"}});
    const int cod = titulo({{"CodCli", 2}, {"TipoCliente", "0"}, {"CodNF", 55}});
    insere("NF", {{"CodNFInt", 1}, {"CodNF", 55}, {"CodCli", 2}, {"TipoCliente", "1"}, {"Status", "0"},
                  {"VlrTotal", 100.0}});
    edita(cod, [&](TFrmCtaRec& f) {
        saida(f, 0);  // no invoice of this provider: nothing printed, nothing asked
        f.Close();
    });
    insere("NF", {{"CodNFInt", 2}, {"CodNF", 55}, {"CodCli", 2}, {"TipoCliente", "0"}, {"Status", "0"},
                  {"VlrTotal", 100.0}});
    edita(cod, [&](TFrmCtaRec& f) {
        previa();
        saida(f, 0);
        f.Close();
    });
}

}  // namespace
