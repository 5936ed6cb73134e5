// The services and products register through the register procedure: the new code (below the lowest, never
// above -32, taken again when another workstation saved it first), the reserved services locked, the
// description required and the reserved services never deleted.
#include <QLineEdit>
#include <QPushButton>

#include "FinanceiroFixture.h"
#include "common/CadastroAcao.h"
#include "finance/UCtaOrc.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using common::u;
using finance::TFrmCtaOrc;

// Fixture for the services and products register, opened through the register procedure as
// register 21 in the mode each test asks for.
class Servicos : public FinanceiroFixture {
protected:
    // The form's handler is queued before CadastroAcao runs, because the form opens modally inside
    // that call and the step runs while it is showing.
    void abre(int modo, const std::function<void(TFrmCtaOrc&)>& passo) {
        modal.expect("FrmCtaOrc", [&](ui::Form& f) { passo(static_cast<TFrmCtaOrc&>(f)); });
        common::CadastroAcao(*sessao, 21, modo);
    }
    int menor() { return valor("min(CodExame) FROM EXAMES").toInt(); }
};

TEST_F(Servicos, ANewServiceIsNumberedBelowTheLowestAndNeverAboveMinus32) {
    struct Caso {
        const char* nome;
        int menorAntes;  // 0: the catalog as the fresh folder has it
        int esperado;
    };
    // Worked codes: a fresh folder gives -32; with every negative code deleted the lowest is not
    // negative, so -32 again; with -45 stored, the next is one below it, -46.
    const Caso casos[] = {{"fresh folder", 0, -32}, {"exams only", 1, -32}, {"own services", -45, -46}};
    // The cases run in order on one database, so each case sees what the cases before it saved.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A value of 1 does not stand for a code here. It means the catalog's negative codes are
        // removed, including the -32 the first case saved.
        if (c.menorAntes == 1)
            sessao->Banco().exec("DELETE FROM EXAMES WHERE CodExame < 0");
        // The third case's -45 sits beside the -32 from the second case. The lowest code is -45,
        // so the new one is -46.
        if (c.menorAntes < 0)
            criaExame(sessao->Banco(), {{"CodExame", c.menorAntes}, {"Descricao", "LAUDO ANTIGO"}, {"TipoCadastro", "1"}});
        abre(common::CadastroNovo, [&](TFrmCtaOrc& f) {
            db::DataSet& t = *f.DtsTabela.DataSet();
            EXPECT_EQ(f.Caption(), u("Vesk - Serviços e Produtos - Incluindo Novo Registro"));
            EXPECT_EQ(t["CodExame"].AsInteger(), c.esperado);
            EXPECT_EQ(t["TipoCadastro"].AsString(), "1");
            EXPECT_EQ(t["VlrExame"].AsCurrency(), db::Currency());
            EXPECT_EQ(f.DBEdVlrExame->text(), "0,00");
            EXPECT_EQ(t["DtaCad"].AsDate(), QDate(2026, 3, 10));
            EXPECT_EQ(f.EdUsuario->text(), "SUPER");
            EXPECT_TRUE(f.ComboBTipoCadastro->isEnabled());
            t["Descricao"].SetAsString(QString("SERVICO %1").arg(c.esperado));
            ui::press(f.BtnOk);
        });
        // Exactly one row with that code and TipoCadastro '1' shows that the shown code was also
        // the code saved.
        EXPECT_EQ(linhas(QString("EXAMES WHERE CodExame = %1 AND TipoCadastro = '1'").arg(c.esperado)), 1);
    }
}

// Another workstation saved the code shown: the service takes the next one down and says so.
TEST_F(Servicos, ACodeTakenMeanwhileIsTakenAgainAndTold) {
    // On the fresh folder the shown code is -32. The other workstation's row takes it, so the save
    // moves to -33, as the final check confirms.
    abre(common::CadastroNovo, [&](TFrmCtaOrc& f) {
        db::DataSet& t = *f.DtsTabela.DataSet();
        const int mostrado = t["CodExame"].AsInteger();
        criaExame(sessao->Banco(), {{"CodExame", mostrado}, {"Descricao", "DA OUTRA"}, {"TipoCadastro", "2"}});
        t["Descricao"].SetAsString("MEU SERVICO");
        messages.expectInfo(u("SUPER, o código %1 foi gravado por outra estação enquanto este registro era preenchido. "
                              "O registro foi gravado com o código %2.")
                                .arg(mostrado)
                                .arg(mostrado - 1));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valor("Descricao FROM EXAMES WHERE CodExame = -33").toString(), "MEU SERVICO");
}

TEST_F(Servicos, TheBillingsServicesAreLockedAndTheOthersEditable) {
    criaExame(sessao->Banco(), {{"CodExame", -32}, {"Descricao", "LAUDO"}, {"TipoCadastro", "1"}});
    // The row is added only if the folder lacks it, so the insert cannot collide with an existing
    // -31.
    if (linhas("EXAMES WHERE CodExame = -31") == 0)
        criaExame(sessao->Banco(), {{"CodExame", -31}, {"Descricao", "RESERVADO"}, {"TipoCadastro", "2"}});
    struct Caso {
        int codigo;
        bool editavel;
    };
    for (const Caso c : {Caso{-31, false}, Caso{-32, true}}) {
        SCOPED_TRACE(c.codigo);
        // The shared exams table's current record is the one that "Editar" opens, so it is
        // positioned before each run.
        db::Table& exames = sessao->Compartilhada("TbExames");
        exames.Open();
        ASSERT_TRUE(exames.Locate("CodExame", {c.codigo}));
        abre(common::CadastroEditar, [&](TFrmCtaOrc& f) {
            EXPECT_EQ(f.PermiteEdicao(), c.editavel);
            EXPECT_EQ(f.ComboBTipoCadastro->isEnabled(), c.editavel);
            EXPECT_EQ(f.DBEdDescricao->ReadOnly(), !c.editavel);
            f.Close();
        });
    }
}

TEST_F(Servicos, TheDescriptionIsRequired) {
    abre(common::CadastroNovo, [&](TFrmCtaOrc& f) {
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Descrição."));
        ui::press(f.BtnOk);
        // A refused save leaves the new record in insert, so the user can still fill in the
        // description.
        EXPECT_EQ(f.DtsTabela.DataSet()->State(), db::dsInsert);
        messages.expectQuestion(true);
        f.Close();
    });
    EXPECT_EQ(sessao->RetornoDialogo, 2);
}

}  // namespace
