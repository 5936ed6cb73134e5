// The settlement dialog as its registers call it: the title in edit inside the register's transaction, the
// dialog filling the new movement and copying items and note, the caller posting. The questions of a receipt
// (equal, below, above, before the due date), a payment's checks, and a copy that fails half-way.
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "FinanceiroFixture.h"
#include "finance/UBxDocto.h"
#include "finance/regras/BlocoFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;
using finance::TFrmBxDocto;

const QString kBaixar = u("SUPER, deseja realmente baixar este Título ?");
const QString kAntes = u("SUPER, informamos que a Data do Recebimento é menor que a Data do Vencimento. Recomendamos "
                         "que verifique os dados do lançamento. Deseja realmente baixar este lançamento ?");
QString valorDiferente(const char* comparacao) {
    return u("SUPER, informamos que o Valor Recebido é %1 que o Valor do Título. Recomendamos que verifique os "
             "dados do lançamento. Deseja realmente prosseguir ?")
        .arg(u(comparacao));
}

class Baixa : public FinanceiroFixture {
protected:
    db::Connection& v2() { return sessao->DBConecDBVesk2; }
    // The caller's side: the title in edit in a transaction, the dialog with `tag`, the movement posted on OK
    // and cancelled otherwise. Returns the dialog's result.
    int baixa(db::Table& titulo, int cod, int tag, const std::function<void(TFrmBxDocto&)>& passo) {
        titulo.Open();
        titulo.Refresh();
        EXPECT_TRUE(titulo.Locate("CodDoctoInt", {cod}));
        v2().StartTransaction();
        auto dialogo = ui::Form::create<TFrmBxDocto>(context, *sessao);
        dialogo->Tag = tag;
        modal.expect("FrmBxDocto", [&](ui::Form& f) { passo(static_cast<TFrmBxDocto&>(f)); });
        const int r = dialogo->ShowModal();
        db::Table& mov = sessao->Financeiro().TbCtaMov;
        if (r == ui::Form::mrOk) {
            mov.Post();
            if (v2().InTransaction())
                v2().Commit();
        } else {
            mov.Cancel();
            if (v2().InTransaction())
                v2().Rollback();
        }
        return r;
    }
    static void digita(TFrmBxDocto& f, const QDate& data, const char* valor) {
        db::DataSet& m = *f.DtsCtaMov.DataSet();
        m["DtaEfetiva"].SetAsDate(data);
        m["VlrEfetivo"].SetAsCurrency(db::Currency::fromString(QString::fromLatin1(valor)));
    }
};

// The questions of a receipt of a 100,00 title due on 25/03, from the amount, then the date.
TEST_F(Baixa, AReceiptAsksByAmountAndDate) {
    struct Caso {
        const char* nome;
        QDate data;
        const char* valor;
        QStringList perguntas;
    };
    const Caso casos[] = {
        {"equal on the due date", QDate(2026, 3, 25), "100,00", {kBaixar}},
        {"below and before", QDate(2026, 3, 20), "90,00", {valorDiferente("menor"), kAntes}},
        {"above after", QDate(2026, 3, 30), "100,01", {valorDiferente("maior"), kBaixar}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int cod = criaReceber(sessao->Banco(), {{"VlrTotal", 100.0}}, 0, u("nota 'única'"));
        // No to the last question leaves everything open and the dialog waiting.
        const int r = baixa(sessao->Financeiro().TbCtaRec, cod, 0, [&](TFrmBxDocto& f) {
            digita(f, c.data, c.valor);
            for (int i = 0; i < c.perguntas.size(); ++i)
                messages.expectQuestion(i + 1 < c.perguntas.size(), c.perguntas[i]);
            ui::press(f.BtnOk);
            EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
            for (const QString& p : c.perguntas)
                messages.expectQuestion(true, p);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(r, ui::Form::mrOk);
        EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND Status = '0' AND VlrEfetivo = %2").arg(cod).arg(QString(c.valor).replace(',', '.'))), 1);
        EXPECT_EQ(valor(QString("Obs FROM CtaMovOb WHERE CodDoctoInt = %1").arg(cod)).toString(), u("nota 'única'"));
    }
}

// A payment of zero is refused; a payment is asked once, whatever its amount and date.
TEST_F(Baixa, APaymentIsCheckedAndAskedOnce) {
    const int cod = criaPagar(sessao->Banco(), {{"VlrTotal", 80.0}, {"CodFor", 6}});
    const int r = baixa(sessao->Financeiro().TbCtaPag, cod, 1, [&](TFrmBxDocto& f) {
        EXPECT_EQ(f.LbVlrEfetivo->text(), u("Valor Pagamento"));
        digita(f, QDate(2026, 3, 2), "0");
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Valor do Pagamento."));
        ui::press(f.BtnOk);
        digita(f, QDate(2026, 3, 2), "10,00");
        messages.expectQuestion(true, kBaixar);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(r, ui::Form::mrOk);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1 AND Status = '1' AND CodCliFor = 6 AND TipoOrigem = '2' "
                             "AND RetemIR = '1' AND VlrEfetivo = 10").arg(cod)), 1);
}

// The note cannot be written (a row of it already there, as another workstation left it): the items copied
// before it are undone with the movement's fields, and once the way is clear a second "&Confirma" writes each
// item once. Before, the items stayed and the second try failed on them.
TEST_F(Baixa, ACopyFailingHalfWayLeavesTheDialogClean) {
    const int cod = criaReceber(sessao->Banco(), {}, 2, u("observação"));
    insere("CtaMovOb", {{"CodDoctoInt", cod}, {"Obs", "outra"}});
    const int r = baixa(sessao->Financeiro().TbCtaRec, cod, 0, [&](TFrmBxDocto& f) {
        digita(f, QDate(2026, 3, 25), "100,00");
        messages.expectQuestion(true, kBaixar);
        messages.expectError();
        ui::press(f.BtnOk);
        EXPECT_EQ(f.ModalResult(), ui::Form::mrNone);
        EXPECT_EQ(linhas(QString("CtaMovMv WHERE CodDoctoInt = %1").arg(cod)), 0);
        EXPECT_TRUE(sessao->Financeiro().TbCtaMov["CodDoctoInt"].IsNull());
        EXPECT_TRUE(v2().InTransaction()) << "the caller's transaction stays";
        sessao->Banco().exec(QString("DELETE FROM CtaMovOb WHERE CodDoctoInt = %1").arg(cod));
        messages.expectQuestion(true, kBaixar);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(r, ui::Form::mrOk);
    EXPECT_EQ(linhas(QString("CtaMovMv WHERE CodDoctoInt = %1").arg(cod)), 2);
    EXPECT_EQ(linhas(QString("CTAMOV WHERE CodDoctoInt = %1").arg(cod)), 1);
}

}  // namespace
