// The planning import: another company's planning into a new workplace (its fields, every level under the
// options, the company actions), again into it adding nothing; the tie, CBO and ASO rules through the engine;
// the same-place refusals; a refusal on the last write leaving nothing, not even the workplace.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include "PlanejamentoFixture.h"
#include "PlanejamentoFontesCopia.h"
#include "RecusaEscrita.h"
#include "planning/UImport_Planej.h"
#include "planning/regras/CopiaPlanejamento.h"
#include "platform/db/Field.h"

namespace {

using namespace planejamento_teste;
using planning::TFrmImport_Planej;

class ImportPlanej : public PlanejamentoFixture {
protected:
    void SetUp() override {
        PlanejamentoFixture::SetUp();
        PreencheEmpresaBeta(sessao->Banco());
    }
    int linhasPosto(int posto) {
        int n = 0;
        for (const char* t : {"SETORTRA", "STObs", "FUNCAOST", "STFCObs", "TRISCOP", "AGRISCOP", "CLIFONTG", "CLIACMET", "CliAcObs", "PEREXAMP"})
            n += conta(t, "CodCli = 1 AND CodPosto = ?", {posto});
        return n;
    }
    // The import form from the wizard's "Importar Planejamento", handed to `passo`.
    void importa(TFrmPlanejPCMSO& w, const std::function<void(TFrmImport_Planej&)>& passo) {
        modal.expect("FrmImport_Planej", [&](ui::Form& f) { passo(static_cast<TFrmImport_Planej&>(f)); });
        ui::press(w.BtnImportarPlanej);
    }
    static void escolhe(QComboBox* lista, const QString& nome) {
        const int i = lista->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        lista->setCurrentIndex(i);
    }
    static void empresa(TFrmImport_Planej& f, int codigo) {
        f.EdCodCli->setText(QString::number(codigo));
        f.EdCodCliExit();
    }
};

const QString Sucesso = QString::fromUtf8("SUPER, Operação realizada com êxito. Para sua tranqüilidade e segurança o Vesk® salvou o seu trabalho "
                                          "realizado até momento.");

// Enter on the source company's code searches it, as "&Busca" does; the form asks nothing before "&Confirma"; with
// its gauge it fits a laptop's screen.
TEST_F(ImportPlanej, EnterOnTheCompanyCodeSearchesOnlyAndTheFormFitsTheScreen) {
    assistente([&](TFrmPlanejPCMSO& w) {
        importa(w, [&](TFrmImport_Planej& f) {
            f.activateWindow();
            f.EdCodCli->setFocus();
            f.EdCodCli->setText(QString::number(Beta));
            QTest::keyClick(f.EdCodCli, Qt::Key_Return);
            EXPECT_EQ(f.EdNroDocto->text(), "11.444.777/0001-61");
            EXPECT_EQ(f.DBLookupCBPostoTraOrig->currentText(), "Matriz (BETA D'ORO)");
            EXPECT_TRUE(f.isVisible());
            // With the gauge shown it still fits a 1366 x 768 screen with room for the title bar.
            f.Gauge1->setVisible(true);
            EXPECT_LE(f.sizeHint().height(), 720);
            ui::press(f.BtnCancelar);
        });
        cancela(w, false);
    });
}

// Company 2's head office into a new workplace: the workplace as the form fills it, every level under the options
// the form starts with, the company action with its note; imported again into that workplace, nothing more.
TEST_F(ImportPlanej, AnotherCompanysPlanningFillsANewWorkplaceOnceOnly) {
    const int novo = ContadorPosto + 1;
    assistente([&](TFrmPlanejPCMSO& w) {
        importa(w, [&](TFrmImport_Planej& f) {
            EXPECT_EQ(f.DBLookupCBPostoTraDest->currentData().toInt(), 0);
            empresa(f, Beta);
            EXPECT_EQ(f.EdNroDocto->text(), "11.444.777/0001-61");
            EXPECT_EQ(f.DBLookupCBPostoTraOrig->currentText(), "Matriz (BETA D'ORO)");
            f.CheckBNovoPostoTra->click();
            f.EdNovoNome->setText("OBRA SUL");
            f.MaskEdDtaInico->setText("01/02/2026");
            messages.expectQuestion(true, QString::fromUtf8("SUPER, deseja realmente importar o Planejamento \"Matriz (BETA D'ORO)\" "
                                                            "incluindo um Novo Posto de Trabalho \"OBRA SUL\"?"))
                .expectInfo(Sucesso);
            ui::press(f.BtnOk);
            EXPECT_EQ(f.Gauge1->value(), 100);
        });
        cancela(w, false);
    });
    EXPECT_EQ(linhas("SELECT Nome, NroDocto, TipoDocto, TipoPosto, DtaInicio, DtaVisPPRA, PPRATerceirizado, PlanejOcup, PPP, ASO, Status, "
                     "PlanejOcupBloq FROM PostoTra WHERE CodCli = 1 AND CodPosto = ?",
                     {novo}),
              (QStringList{"OBRA SUL:00000000000000:1:0:2026-02-01:2026-02-01:1:0:1:0:0:1"}));
    const QString chave = QString("CodCli = 1 AND CodPosto = %1").arg(novo);
    EXPECT_EQ(linhas("SELECT CodSetor, AnoPPRA FROM SETORTRA WHERE " + chave), (QStringList{"1:2026"}));
    EXPECT_EQ(linhas("SELECT ObsAmbiente, ObsMedica FROM STObs WHERE " + chave), (QStringList{"GALPAO D'AGUA:AUDIO"}));
    EXPECT_EQ(linhas("SELECT CodSetorReg, CodFuncaoReg, CodCBO, QtdeFunc FROM FUNCAOST WHERE " + chave), (QStringList{"1:1:724315:-"}));
    EXPECT_EQ(linhas("SELECT AtividadeCBO, AtividadePPRA FROM STFCObs WHERE " + chave), (QStringList{"SOLDADORES:SOLDA D'AGUA"}));
    EXPECT_EQ(linhas("SELECT DtaInicio, Intensidade1, CodEquipamento, GrauRisco FROM AGRISCOP WHERE " + chave),
              (QStringList{"2026-02-01:-:-:2"}));
    EXPECT_EQ(linhas("SELECT CodExame, ValidExD, ValidadeExD FROM PEREXAMP WHERE " + chave + " ORDER BY CodExame"),
              (QStringList{"0:-:-", "2:2:6"}));
    EXPECT_EQ(conta("CLIFONTG", chave + " AND CodFontGera = 4"), 1);
    EXPECT_EQ(linhas("SELECT TipoAcoesMet, CodAcoesMet, CodAcoesEmp, Cronograma FROM CLIACMET WHERE " + chave + " ORDER BY TipoAcoesMet"),
              (QStringList{"0:51:-:1", "3:53:60:2", "4:60:-:0", "4:61:-:1"}));
    EXPECT_EQ(linhas("SELECT CodAcoesMet, Obs FROM CliAcObs WHERE " + chave + " ORDER BY CodAcoesMet"),
              (QStringList{"51:PROTETOR D'OUVIDO", "53:MEDIDA", "61:META D'ANO"}));
    // Action 60 came with the sector's measure naming it, before the company actions: kept without the source's note.
    EXPECT_EQ(linhas("SELECT CodAcoesMet, Cronograma FROM CLIACMET WHERE " + chave + " AND TipoAcoesMet = '4' ORDER BY CodAcoesMet"),
              (QStringList{"60:0", "61:1"}));

    const int antes = linhasPosto(novo);
    assistente([&](TFrmPlanejPCMSO& w) {
        importa(w, [&](TFrmImport_Planej& f) {
            empresa(f, Beta);
            escolhe(f.DBLookupCBPostoTraDest, "OBRA SUL");
            messages.expectQuestion(true).expectInfo(Sucesso);
            ui::press(f.BtnOk);
        });
        cancela(w, false);
    });
    EXPECT_EQ(linhasPosto(novo), antes);
}

// The tie to the company's function, the CBO and the ASO flag of new rows, by source and destination.
TEST_F(ImportPlanej, TiesCbosAndAsoFollowSourceAndDestination) {
    struct Caso {
        const char* caso;
        planning::OrigemPlanejamento origem;
        int destino;
        QString asoDestino;
        int setor, funcao;
        QString esperado;  // CodSetorReg:CodFuncaoReg:CodCBO, then the new risk's and agent's ASO
    };
    sessao->Banco().exec("UPDATE FUNCAOST SET CodCBO = '724315' WHERE CodCli = 1 AND CodPosto = 0 AND CodSetor = 2");
    sessao->Banco().exec("UPDATE PostoTra SET ASO = '1' WHERE CodCli = 1 AND CodPosto = ?", {PostoAberto});
    const Caso casos[] = {
        {"own head office into a workplace: tied to itself", {Empresa, 0}, PostoAberto, "1", Setor2, Funcao2, "2:2:724315:0:0"},
        {"another company's workplace into the head office: no tie, no CBO", {Beta, ObraBeta}, 0, "0", Setor2, Funcao2, "-:-:-:0:0"},
        {"another company's workplace into an ASO workplace", {Beta, ObraBeta}, PostoAberto, "1", Setor2, Funcao2, "2:2:-:1:1"},
        {"another company's head office into the head office: its CBO", {Beta, 0}, 0, "0", Setor1, Funcao1, "-:-:724315:0:0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        sessao->Banco().exec("DELETE FROM FUNCAOST WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ?", {c.destino, c.setor});
        sessao->Banco().exec("DELETE FROM TRISCOP WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ?", {c.destino, c.setor});
        sessao->Banco().exec("DELETE FROM AGRISCOP WHERE CodCli = 1 AND CodPosto = ? AND CodSetor = ?", {c.destino, c.setor});
        assistente([&](TFrmPlanejPCMSO& w) {
            planning::RegrasCopia r =
                planning::RegrasImportacao(Empresa, c.destino, false, c.asoDestino, c.origem, QDate(2026, 1, 10));
            planning::CopiaPlanejamento(w.Contexto(), r, c.origem);
            ui::press(w.BtnSalvaContinua);
            cancela(w, false);
        });
        const QVariantList k{c.destino, c.setor, c.funcao};
        const QString onde = "CodCli = 1 AND CodPosto = ? AND CodSetor = ? AND CodFuncao = ?";
        const QStringList f = linhas("SELECT CodSetorReg, CodFuncaoReg, CodCBO FROM FUNCAOST WHERE " + onde, k);
        const QStringList r = linhas("SELECT ASO FROM TRISCOP WHERE " + onde, k);
        const QStringList a = linhas("SELECT ASO FROM AGRISCOP WHERE " + onde, k);
        EXPECT_EQ(f.value(0) + ":" + r.value(0) + ":" + a.value(0), c.esperado);
    }
}

// The same place on both sides is refused before anything is asked or written.
TEST_F(ImportPlanej, TheSamePlaceOnBothSidesIsRefused) {
    struct Caso {
        const char* origem;
        const char* destino;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"Matriz (ACME)", "Matriz (ACME)",
         "operação abortada. Deve-se selecionar um Local de Diferente. Caso tenha dúvidas consulte o administrador operacional ou o "
         "suporte do sistema."},
        {"FILIAL ABERTA", "FILIAL ABERTA",
         "operação abortada. Deve-se selecionar um Posto de Trabalho diferente. Caso tenha dúvidas consulte o administrador operacional "
         "ou o suporte do sistema."},
    };
    const int antes = linhasPosto(0) + linhasPosto(PostoAberto);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        assistente([&](TFrmPlanejPCMSO& w) {
            importa(w, [&](TFrmImport_Planej& f) {
                empresa(f, Empresa);
                escolhe(f.DBLookupCBPostoTraOrig, c.origem);
                escolhe(f.DBLookupCBPostoTraDest, c.destino);
                messages.expectInfo(QString::fromUtf8("SUPER, ") + QString::fromUtf8(c.mensagem));
                ui::press(f.BtnOk);
                ui::press(f.BtnCancelar);
            });
            cancela(w, false);
        });
    }
    EXPECT_EQ(linhasPosto(0) + linhasPosto(PostoAberto), antes);
}

// A refusal on the very last write (the second company action): nothing is left, not the new workplace; the
// form stays open with the engine's message; the workplace number is spent.
TEST_F(ImportPlanej, ARefusalOnTheLastWriteLeavesNothing) {
    teste::RecusaEscrita(sessao->Banco(), "recusa_acao", "BEFORE INSERT", "CLIACMET", "disco cheio", "NEW.CodAcoesMet = 61");
    const int antes = conta("PostoTra") + linhasPosto(ContadorPosto + 1) + conta("CLIACMET", "CodCli = 1");
    assistente([&](TFrmPlanejPCMSO& w) {
        importa(w, [&](TFrmImport_Planej& f) {
            empresa(f, Beta);
            f.CheckBNovoPostoTra->click();
            f.EdNovoNome->setText("OBRA SUL");
            f.MaskEdDtaInico->setText("01/02/2026");
            messages.expectQuestion(true).expectError();
            ui::press(f.BtnOk);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(conta("PostoTra") + linhasPosto(ContadorPosto + 1) + conta("CLIACMET", "CodCli = 1"), antes);
            ui::press(f.BtnCancelar);
        });
        cancela(w, false);
    });
    EXPECT_EQ(conta("PostoTra") + linhasPosto(ContadorPosto + 1) + conta("CLIACMET", "CodCli = 1"), antes);
    EXPECT_EQ(valor("SELECT Codigo FROM NroSeq WHERE Campo = 'CodPosto'").toInt(), ContadorPosto + 1);
}

}  // namespace
