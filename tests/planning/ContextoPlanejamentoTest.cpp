// The planning context's operations the level dialogs call, on the fixture company with the wizard open.
#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"

namespace {

using namespace planejamento_teste;

class ContextoPlanejamento : public PlanejamentoFixture {};

// Where a sector already is: the workplaces that plan it and, from a workplace, the company's own place under
// its caption, the trade name as typed (a quote in it changes nothing of the statement).
TEST_F(ContextoPlanejamento, TheExistenceListsBindTheCompanysPlace) {
    sessao->Banco().exec("UPDATE CLIENTES SET Fantasia = ?", {"D'ARC; --"});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiSetores(w, PostoAberto);
        planning::ContextoPlanejamento& c = w.Contexto();
        const QString matriz = w.RadioBtnMatriz->text();
        EXPECT_EQ(matriz, "Matriz (D'ARC; --)");
        EXPECT_EQ(c.MontaSqlExisteEmpresa("0", Setor1, matriz), 3);
        QStringList nomes;
        for (c.QrySetorTraAux.First(); !c.QrySetorTraAux.Eof(); c.QrySetorTraAux.Next())
            nomes << c.QrySetorTraAux["NOME"].AsString().trimmed();
        EXPECT_EQ(nomes, QStringList({"FILIAL ABERTA", "FILIAL FECHADA", "Matriz (D'ARC; --)"}));
        EXPECT_EQ(c.MontaSqlExisteEmpresa("0", Setor2, matriz), 1);
        // A function: where it is planned, plus the register's sectors that template it (none here).
        EXPECT_EQ(c.MontaSqlExisteEmpresa("1", Funcao1, matriz), 3);
        EXPECT_EQ(c.MontaSqlExisteEmpresa("1", Funcao2, matriz), 1);
        cancela(w, false);
    });
}

// The clinical exam a function dialog needs: inserted with the months when missing, adjusted in mode "1".
TEST_F(ContextoPlanejamento, TheClinicalExamIsEnsuredAndAdjusted) {
    sessao->Banco().exec("DELETE FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = 0", {Setor2});
    const QString sql = "SELECT RepInterMeses FROM PEREXAMP WHERE CodPosto = 0 AND CodSetor = ? AND CodExame = 0";
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiPara(w, 0, Setor2, Funcao2, Risco1);
        w.Contexto().AjustaExameClinico("0", 12);
        EXPECT_EQ(valor(sql, {Setor2}).toInt(), 12);
        w.Contexto().AjustaExameClinico("0", 24);
        EXPECT_EQ(valor(sql, {Setor2}).toInt(), 12);
        w.Contexto().AjustaExameClinico("1", 24);
        EXPECT_EQ(valor(sql, {Setor2}).toInt(), 24);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(valor(sql, {Setor2}).toInt(), 24);
}

// A measure's company action: found among every place's, else added to the place being planned.
TEST_F(ContextoPlanejamento, ACompanyActionIsAddedOnceForTheWholeCompany) {
    auto& b = sessao->Banco();
    b.exec("DELETE FROM AcoesMet");
    b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "Prioridade", "CodAcoesCad"}, {10, "PROTETOR", "2", 20});
    b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao"}, {11, "SEM ACAO"});
    b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "Prioridade"}, {20, "PROGRAMA AUDITIVO", "1"});
    assistente([&](TFrmPlanejPCMSO& w) {
        vaiSetores(w, PostoAberto);
        planning::ContextoPlanejamento& c = w.Contexto();
        EXPECT_EQ(c.IncluiAcaoEmpresa(11), 0);
        EXPECT_EQ(c.IncluiAcaoEmpresa(99), 0);
        EXPECT_EQ(c.IncluiAcaoEmpresa(10), 20);
        EXPECT_EQ(c.IncluiAcaoEmpresa(10), 20);
        EXPECT_EQ(conta("CLIACMET", "TipoAcoesMet = '4' AND CodAcoesMet = 20 AND CodPosto = ? AND Prioridade = '2'",
                        {PostoAberto}),
                  1);
        ui::press(w.BtnSalvaFecha);
    });
    EXPECT_EQ(conta("CLIACMET", "TipoAcoesMet = '4'"), 1);
}

}  // namespace
