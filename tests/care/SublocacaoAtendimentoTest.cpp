// "Complemento"'s sub-location: the attendance's risks and exams follow the workplace chosen, the refusals keep
// the user on the tab, and a released attendance shows the choice as names.
#include <QLineEdit>
#include <QTest>

#include "LiberacaoFixture.h"
#include "common/RightsColumns.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace {

using care::TFrmAtend;

class SublocacaoAtendimento : public LiberacaoFixture {
protected:
    void SetUp() override {
        LiberacaoFixture::SetUp();
        auto& b = sessao->Banco();
        // Workplace 5 plans 7/9 with an exam and an ASO agent of its own.
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, 5, 7, "0"});
        b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {1, 5, 7, 9, "0"});
        b.insertRow("PEREXAMP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Admissional", "Periodico",
                                 "MudFuncao"},
                    {1, 5, 7, 9, 2, "N", "S", "N"});
        b.insertRow("AGRISCOP", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "ASO"},
                    {1, 5, 7, 9, 92, 2, "0"});
        // A periodic exam going to workplace 3, with 3's audiometry (an altered result recorded) and agent.
        cod_ = novo({200, "4", "S", 7, 9, "1", 3});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "CodPosto", "ResultExame"},
                    {1, 200, cod_, 1, 3, "A"});
        b.insertRow("FuncAudi", {"CodCli", "CodFunc", "CodAtend", "CodExame"}, {1, 200, cod_, 1});
        b.insertRow("RISCOASO", {"CodCli", "CodFunc", "CodAtend", "CodRisco", "CodAgRisco", "CodPosto"},
                    {1, 200, cod_, 91, 1, 3});
    }
    QStringList doAtendimento() {
        const QString c = QString::number(cod_);
        return {valores("SELECT CodExame, CodPosto FROM EXAMEASO WHERE CodAtend = " + c + " ORDER BY CodExame").join(';'),
                valores("SELECT CodAgRisco, CodPosto FROM RISCOASO WHERE CodAtend = " + c).join(';'),
                valores("SELECT CodExame FROM FuncAudi WHERE CodAtend = " + c).join(';')};
    }
    QString complemento() {
        return valores("SELECT Sublocacao, CodPostoSub, CodSetorSub, CodFuncaoSub FROM ExClinAd WHERE CodAtend = " +
                       QString::number(cod_))
            .join(';');
    }
    // The complement's sub-location as the form holds it.
    QString complementoNoForm() {
        const db::Table& c = atend().TbExClinAd;
        QStringList r;
        for (const char* campo : {"Sublocacao", "CodPostoSub", "CodSetorSub", "CodFuncaoSub"})
            r << (c[campo].IsNull() ? QStringLiteral("-") : c[campo].AsString());
        return r.join('|');
    }
    // The user's route to attendance `cod` of MARIA: the employee form's attendances, "&Editar"; the attendance
    // form is handed to `passo`, then cancelled (asking only with changes pending), then the employee form.
    void pelaFicha(int cod, const std::function<void(TFrmAtend&)>& passo) {
        fun().Refresh();
        edita(200, [&](registers::TFrmFunciona& ficha) {
            ficha.PageCFunc->SetActivePageIndex(2);
            ASSERT_TRUE(atend().TbExameCli.Locate("CodAtend", {cod}));
            modal.expect("FrmAtend", [&](ui::Form& f) {
                auto& form = static_cast<TFrmAtend&>(f);
                passo(form);
                if (atend().TbExameCli.State() != db::dsBrowse)
                    messages.expectQuestion(true, u(kSaida));
                ui::press(form.BtnCancelar);
            });
            ui::press(ficha.BtnEditaExameCli);
            ui::press(ficha.BtnCancelar);
        });
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
    }
    static void vaiPara(TFrmAtend& f, int posto, int setor, int funcao) {
        escolhe(f.DBLookupCBPostoTra, f.DBLookupCBPostoTra->findData(posto));
        if (setor)
            escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findData(setor));
        if (funcao)
            escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findData(funcao));
    }
    int cod_ = 0;
};

const QStringList Inicial{"0|-;1|3", "1|3", "1"};

// From workplace 3 to 5: 3's exams (its audiometry with them) and agents go, 5's come; saved, they stay. Choosing
// the same workplace, sector and function again changes nothing.
TEST_F(SublocacaoAtendimento, AnotherWorkplaceSwapsRisksAndExams) {
    ASSERT_EQ(doAtendimento(), Inicial);
    abre(200, cod_, [&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        EXPECT_TRUE(f.ComboBSublocacao->isEnabled());
        EXPECT_TRUE(f.ComboBSublocacaoFin->isEnabled());
        EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "FILIAL");
        EXPECT_EQ(f.DBLookupCBSetorTra->currentText(), "PRODUCAO");
        EXPECT_EQ(f.DBLookupCBFuncaoST->currentText(), "OPERADOR");
        vaiPara(f, 3, 7, 9);
        f.PageCAtend->SetActivePageIndex(0);
        EXPECT_EQ(doAtendimento(), Inicial);
        f.PageCAtend->SetActivePageIndex(7);
        vaiPara(f, 5, 7, 9);
        f.PageCAtend->SetActivePageIndex(0);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(doAtendimento(), (QStringList{"0|-;2|5", "2|5", ""}));
    EXPECT_EQ(complemento(), "1|5|7|9");
}

// The date that finishes the earlier sub-location is typed as digits into a date mask, as every date is.
TEST_F(SublocacaoAtendimento, TheFinalDateTakesADateMask) {
    abre(200, cod_, [&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        escolhe(f.ComboBSublocacaoFin, 1);
        ASSERT_FALSE(f.DBEdDtaFinal->isReadOnly());
        f.DBEdDtaFinal->setFocus();
        f.DBEdDtaFinal->selectAll();
        QTest::keyClicks(f.DBEdDtaFinal, "31032026");
        EXPECT_EQ(f.DBEdDtaFinal->text(), "31/03/2026");
        escolhe(f.ComboBSublocacaoFin, 0);
        f.PageCAtend->SetActivePageIndex(0);
    });
}

// Back to "Não Aplicável": the former workplace's rows go and the codes are cleared. Cancelled, the attendance
// has them all back, the audiometry of the deleted exam included.
TEST_F(SublocacaoAtendimento, NotApplicableClearsAndCancelBringsBack) {
    abre(200, cod_, [&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        escolhe(f.ComboBSublocacao, 0);
        EXPECT_FALSE(f.DBLookupCBPostoTra->isEnabled());
        f.PageCAtend->SetActivePageIndex(3);
        EXPECT_EQ(doAtendimento(), (QStringList{"0|-", "", ""}));
        EXPECT_EQ(complementoNoForm(), "0|-|-|-");
    });
    EXPECT_EQ(doAtendimento(), Inicial);
    EXPECT_EQ(complemento(), "1|3|7|9");
}

// A saved attendance with no sub-location, opened as the user opens it (the employee form's attendances,
// "&Editar"): visiting "Complemento" and leaving it edits nothing, so a read-only user is never refused and no
// one is asked about changes on closing either form; a code left set with "Não Aplicável" is cleared.
TEST_F(SublocacaoAtendimento, NotApplicableWithoutCodesEditsNothing) {
    const int semSublocacao = novo({200, "4", "S", 7, 9, "0"});
    // A user who may only read, everywhere.
    QHash<QString, QString> leitura;
    for (const common::RightsModule& m : common::rightsModules())
        leitura[m.column] = "1";
    addUser(2, "LEITOR", "abc", "N", leitura);
    for (const char* usuario : {"LEITOR", "SUPER"}) {
        SCOPED_TRACE(usuario);
        logAs(usuario);
        pelaFicha(semSublocacao, [&](TFrmAtend& f) {
            for (int aba : {7, 0, 7, 3}) {
                f.PageCAtend->SetActivePageIndex(aba);
                EXPECT_EQ(f.PageCAtend->ActivePageIndex(), aba);
            }
            EXPECT_EQ(f.windowTitle(), u("Vesk - Atendimento - Visualizando Registro"));
        });
    }
    logAs("SUPER");
    sessao->Banco().exec("UPDATE ExClinAd SET CodPostoSub = 3 WHERE CodAtend = ?", {semSublocacao});
    pelaFicha(semSublocacao, [&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        f.PageCAtend->SetActivePageIndex(0);
        EXPECT_EQ(complementoNoForm(), "0|-|-|-");
    });
}

// A workplace without sector or function, or the finishing without its workplace, keeps the user on the tab
// with the list focused, and nothing is deleted or added.
TEST_F(SublocacaoAtendimento, RefusalsKeepTheTab) {
    struct Caso {
        const char* nome;
        std::function<void(TFrmAtend&)> preparo;
        const char* mensagem;
        bool salvando;
    };
    const Caso casos[] = {
        {"no workplace",
         [this](TFrmAtend&) {
             db::Table& c = atend().TbExClinAd;
             c.Edit();
             for (const char* campo : {"CodPostoSub", "CodSetorSub", "CodFuncaoSub"})
                 c[campo].Clear();
         },
         "é obrigatório o preenchimento do Posto de Trabalho.", false},
        {"no sector", [](TFrmAtend& f) { vaiPara(f, 5, 0, 0); }, "é obrigatório o preenchimento do Setor no Posto de "
                                                                  "Trabalho.", false},
        {"no function", [](TFrmAtend& f) { vaiPara(f, 5, 7, 0); }, "é obrigatório o preenchimento do Função no Posto "
                                                                    "de Trabalho.", false},
        {"finishing without a workplace", [](TFrmAtend& f) { escolhe(f.ComboBSublocacaoFin, 1); },
         "é obrigatório o preenchimento do Posto de Trabalho que deseja finalizar a Sublocação.", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(200, cod_, [&](TFrmAtend& f) {
            f.PageCAtend->SetActivePageIndex(7);
            c.preparo(f);
            messages.expectInfo(u("SUPER, ") + u(c.mensagem));
            if (c.salvando)
                ui::press(f.BtnOk);
            else
                f.PageCAtend->SetActivePageIndex(0);
            EXPECT_EQ(f.PageCAtend->currentIndex(), 7);
            EXPECT_EQ(doAtendimento(), Inicial);
        });
    }
}

// Released, the tab shows the choice as names, nothing to change.
TEST_F(SublocacaoAtendimento, ReleasedShowsNames) {
    sessao->Banco().exec("UPDATE ExClinAd SET SublocacaoFin = '1', CodPostoFin = 4 WHERE CodAtend = ?", {cod_});
    sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado = '2026-03-01', Status = 'F' WHERE CodAtend = ?", {cod_});
    abre(200, cod_, [&](TFrmAtend& f) {
        f.PageCAtend->SetActivePageIndex(7);
        EXPECT_FALSE(f.ComboBSublocacao->isEnabled());
        EXPECT_FALSE(f.ComboBSublocacaoFin->isEnabled());
        EXPECT_FALSE(f.DBLookupCBPostoTra->isVisibleTo(&f));
        EXPECT_EQ(f.EdiPostoTraSub->text(), "FILIAL");
        EXPECT_EQ(f.EdDscSetorSub->text(), "PRODUCAO");
        EXPECT_EQ(f.EdDscFuncaoSub->text(), "OPERADOR");
        EXPECT_EQ(f.EdiPostoTraFin->text(), "DEPOSITO");
        f.PageCAtend->SetActivePageIndex(0);
    });
    EXPECT_EQ(doAtendimento(), Inicial);
}

}  // namespace
