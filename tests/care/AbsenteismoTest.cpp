// The absence window from the employee form: a new absence's values and header, who saves it, the on-leave
// flag against the return date as it was at opening (also after "Emitir CAT" saved first), a missing record
// number, the diseases with their NTEP nexus, the observation kept only with text, and the absence's CAT.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "AbsenteismoFixture.h"
#include "common/Utf8.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "registers/regras/BlocoCadastros.h"

namespace {

using care::TFrmAbsenteismo;
using registers::TFrmFunciona;

const char* const kGravarAusencia =
    "SUPER, para continuar é necessário salvar (Gravar) as informações até o momento. Deseja realmente prosseguir?";
const char* const kSairAusencia =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";

class Absenteismo : public AbsenteismoFixture {
protected:
    // An absence of JOAO from 01/03/2026, open or back on 05/03/2026, with an observation.
    void ausenciaExistente(bool retornou) {
        auto& b = sessao->Banco();
        b.insertRow("Absentei", {"CodCli", "CodFunc", "CodAbsenteismo", "DtaSaida", "DtaRetorno", "CodSetor", "CodFuncao"},
                    {1, 100, 61, QDate(2026, 3, 1), retornou ? QVariant(QDate(2026, 3, 5)) : QVariant(), 7, 9});
        b.insertRow("AbsentAd", {"CodAbsenteismo", "Obs"}, {61, "GRIPE"});
        b.exec("UPDATE FUNCIONA SET Afastado = '0' WHERE CodFunc = 100");
        fun().Refresh();
    }
    // Typed as the user types (digits only in masked edits), then left.
    static void digita(ui::DBEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        emit e->editingFinished();
    }
    // "&Novo" of the diseases, choosing `cid`.
    void doenca(TFrmAbsenteismo& f, const char* cid) {
        modal.expect("FrmCID10", [this, cid](ui::Form& w) {
            ASSERT_TRUE(sessao->TbCID10.Locate("CID10", {QString(cid)}));
            ui::press(static_cast<catalogs::TFrmCID10&>(w).BtnConfirma);
        });
        ui::press(f.BtnNovoCID);
    }
};

TEST_F(Absenteismo, NewAbsenceTakesItsDefaultsAndShowsTheEmployee) {
    sessao->Banco().exec("UPDATE NroSeq SET Codigo = 40 WHERE Campo = 'CodAbsenteismo'");
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            EXPECT_EQ(f.Caption(), u("Vesk - Controle Absenteísmo - Incluindo Novo Registro"));
            const db::Table& a = atend().TbAbsentei;
            EXPECT_EQ(a.State(), db::dsInsert);
            EXPECT_EQ(a["CodAbsenteismo"].AsInteger(), 41);
            EXPECT_EQ(a["DtaSaida"].AsString(), "10/03/2026");
            EXPECT_EQ(a["CodSetor"].AsInteger(), 7);
            EXPECT_EQ(a["CodFuncao"].AsInteger(), 9);
            EXPECT_TRUE(a["CodAtend"].IsNull());
            for (const char* c : {"AtestadoExterno", "AfastadoDefinitivo", "Abonado"})
                EXPECT_EQ(a[c].AsString(), "1") << c;
            EXPECT_EQ(a["TipoAbsenteismo"].AsString(), "0");
            EXPECT_EQ(a["Status"].AsString(), "0");
            EXPECT_EQ(a["CodUsuario"].AsInteger(), 1);
            EXPECT_EQ(f.EdNomeEmpresa->text(), "ACME LTDA");
            EXPECT_EQ(f.EdNroDocto->text(), "11.222.333/0001-81");
            EXPECT_EQ(f.EdNomeFunciona->text(), "JOAO");
            EXPECT_EQ(f.EdIdade->text(), "45");
            EXPECT_EQ(f.EdMeses->text(), "9");
            EXPECT_EQ(f.EdDscSetor->text(), "PRODUCAO");
            EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
            EXPECT_FALSE(f.BtnExcluiCID->isEnabled());
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(valores("SELECT CodAbsenteismo, CodSetor, HorasAusente FROM Absentei"), QStringList{"41|7|0"});
}

// The notes of the "Informações Complementares" page are captioned with the page's words, not the field's name.
TEST_F(Absenteismo, TheNotesAreCaptionedAsTheirPage) {
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            QStringList rotulos;
            for (const QLabel* l : f.findChildren<QLabel*>())
                if (l->buddy() == f.DBMemoObs)
                    rotulos << l->text();
            EXPECT_EQ(rotulos, QStringList{u("Informações Complementares")});
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
}

// Opened from the employee form the absence lives in the employee row's transaction: the form's save commits
// it, its cancel (or the window's) leaves nothing.
TEST_F(Absenteismo, TheEmployeeFormSavesOrDiscardsTheAbsence) {
    struct Caso {
        const char* nome;
        bool confirmaJanela, gravaFuncionario;
        int linhas;
        const char* afastado;
    };
    const Caso casos[] = {{"saved by both", true, true, 1, "0"},
                          {"confirmed, employee cancelled", true, false, 0, "1"},
                          {"window cancelled", false, true, 0, "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        doCadastro(
            true,
            [&](TFrmAbsenteismo& f) {
                digita(f.DBEdDiasAusente, "3");
                if (c.confirmaJanela) {
                    ui::press(f.BtnOk);
                    EXPECT_EQ(fun().State(), db::dsEdit);
                    EXPECT_TRUE(sessao->DBConecDBVesk.InTransaction());
                } else {
                    messages.expectQuestion(true, u(kSairAusencia));
                    ui::press(f.BtnCancelar);
                }
            },
            [&](TFrmFunciona& f) {
                if (c.gravaFuncionario) {
                    ui::press(f.BtnOk);
                } else {
                    messages.expectQuestion(true);
                    ui::press(f.BtnCancelar);
                }
            });
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(linhas("Absentei"), c.linhas);
        EXPECT_EQ(afastado(), c.afastado);
        sessao->Banco().exec("DELETE FROM Absentei");
        sessao->Banco().exec("UPDATE FUNCIONA SET Afastado = '1'");
        fun().Refresh();
    }
}

// The on-leave flag follows the return date as it was when the window opened: an absence returning now clears
// it, one that had returned before never touches it.
TEST_F(Absenteismo, OnLeaveFlagAgainstTheReturnDateAtOpening) {
    struct Caso {
        const char* nome;
        bool retornou;
        const char* retorno;  // typed, or null
        const char* afastado;
    };
    const Caso casos[] = {{"returned now", false, "09032026", "1"},
                          {"still away", false, nullptr, "0"},
                          {"had returned before", true, "06032026", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ausenciaExistente(c.retornou);
        doCadastro(
            false,
            [&](TFrmAbsenteismo& f) {
                EXPECT_EQ(f.Caption(), u("Vesk - Controle Absenteísmo - Visualizando Registro"));
                digita(f.DBEdDiasAusente, "4");
                EXPECT_EQ(f.Caption(), u("Vesk - Atendimento - Alterando Registro"));
                if (c.retorno)
                    digita(f.DBEdDtaRetorno, c.retorno);
                ui::press(f.BtnOk);
            },
            [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
        EXPECT_EQ(afastado(), c.afastado);
        EXPECT_EQ(valores("SELECT DiasAusente FROM Absentei"), QStringList{"4"});
        for (const char* t : {"Absentei", "AbsentAd"})
            sessao->Banco().exec(QString("DELETE FROM ") + t);
    }
}

// "Emitir CAT" saves the new absence as "&Confirma" does, on-leave rule included; a return date entered
// afterwards in the same window still clears the mark. Declining the CAT leaves the report table as it was.
TEST_F(Absenteismo, EmitirCatSavesLikeConfirma) {
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            digita(f.DBEdCodMedico, "10");
            EXPECT_EQ(f.EdDscMedico->text(), "ANA");
            messages.expectQuestion(true, u(kGravarAusencia));
            messages.expectQuestion(false, u("SUPER, Deseja realmente Registrar uma CAT?"));
            ui::press(f.BtnEmitirCAT);
            EXPECT_EQ(atend().TbAbsentei.State(), db::dsBrowse);
            EXPECT_EQ(fun()["Afastado"].AsString(), "0");
            EXPECT_EQ(atend().TbCat.MasterFields(), "CodCli;CodFunc");
            EXPECT_EQ(atend().TbCat.State(), db::dsBrowse);
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(afastado(), "0");
    EXPECT_EQ(valores("SELECT CodMedico, DtaRetorno FROM Absentei"), QStringList{"10|-"});

    edita(100, [&](TFrmFunciona& f) {
        f.PageCFunc->SetActivePageIndex(4);
        messages.expectInfo(u("SUPER, operação abortada. Ainda não foi informado a Data de Retorno do Último "
                              "Absenteísmo."));
        ui::press(f.BtnNovoAbsentei);
        ui::press(f.BtnOk);
    });
}

TEST_F(Absenteismo, WithoutARecordNumberTheNewAbsenceIsCancelled) {
    sessao->Banco().exec("DELETE FROM NroSeq WHERE Campo = 'CodAbsenteismo'");
    messages.expectInfo(u("SUPER, Operação Abortada. Não foi possível gerar o Nº do registro. Verifique !"));
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            EXPECT_NE(atend().TbAbsentei.State(), db::dsInsert);
            ui::press(f.BtnCancelar);
        },
        [&](TFrmFunciona& f) {
            messages.expectQuestion(true);
            ui::press(f.BtnCancelar);
        });
    EXPECT_EQ(linhas("Absentei"), 0);
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
}

// M54.5 is in the company's range M40-M54: asked, recorded with the nexus and painted aqua; M55.0 is not; a
// disease listed already adds nothing; "No" to the question attaches nothing.
TEST_F(Absenteismo, DiseasesWithTheirNtepNexus) {
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            const QString pergunta = u("SUPER, ATENÇÂO. Essa Doença (M54.5) tem Nexo Causal com o CNAE da Empresa (2511), "
                                       "conforme o intervalo da CID-10 (M40 - M54) do NTEP. Deseja realmente prosseguir?");
            messages.expectQuestion(false, pergunta);
            doenca(f, "M545");
            EXPECT_TRUE(f.TbAbsenCID.IsEmpty());
            messages.expectQuestion(true, pergunta);
            doenca(f, "M545");
            doenca(f, "M550");
            messages.expectQuestion(true, pergunta);
            doenca(f, "M545");
            EXPECT_TRUE(f.BtnExcluiCID->isEnabled());
            f.DBGridAbsenCID->Sync();
            const auto celula = [&](int row, int col, int role) {
                return f.DBGridAbsenCID->model()->index(row, col).data(role);
            };
            EXPECT_EQ(celula(0, 0, Qt::DisplayRole).toString(), "M54.5");
            EXPECT_EQ(celula(0, 1, Qt::DisplayRole).toString(), "DOENCA M545");
            EXPECT_EQ(celula(0, 2, Qt::DisplayRole).toString(), "Sim");
            EXPECT_EQ(celula(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
            EXPECT_EQ(celula(1, 2, Qt::DisplayRole).toString(), u("Não"));
            EXPECT_FALSE(celula(1, 0, Qt::BackgroundRole).isValid());
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(valores("SELECT CID10, Nexo, CodUsuario FROM AbsenCID ORDER BY CID10"),
              QStringList({"M545|0|1", "M550|1|1"}));
}

// The observation's row is removed when its text is cleared, and a new absence without text gets none.
TEST_F(Absenteismo, AnEmptyObservationKeepsNoRow) {
    ausenciaExistente(true);
    doCadastro(
        false,
        [&](TFrmAbsenteismo& f) {
            f.PageCAbsenteismo->SetActivePageIndex(1);
            EXPECT_EQ(f.DBMemoObs->toPlainText(), "GRIPE");
            f.DBMemoObs->setFocus();
            QTest::keyClick(f.DBMemoObs, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f.DBMemoObs, Qt::Key_Delete);
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(linhas("AbsentAd"), 0);
    EXPECT_EQ(linhas("Absentei"), 1);
}

// An absence with its report opens that report, on the absence's link; the link is back on the employee
// afterwards.
TEST_F(Absenteismo, EmitirCatOpensTheAbsencesReport) {
    ausenciaExistente(true);
    sessao->Banco().insertRow("CAT", {"CodCli", "CodFunc", "CodCATInt", "CodAbsenteismo"}, {1, 100, 71, 61});
    sessao->Banco().insertRow("CAT", {"CodCli", "CodFunc", "CodCATInt"}, {1, 100, 72});
    doCadastro(
        false,
        [&](TFrmAbsenteismo& f) {
            cat(true, [this] {
                EXPECT_EQ(atend().TbCat.RecordCount(), 1);
                EXPECT_EQ(atend().TbCat["CodCATInt"].AsInteger(), 71);
            });
            ui::press(f.BtnEmitirCAT);
            EXPECT_EQ(atend().TbCat.MasterFields(), "CodCli;CodFunc");
            EXPECT_EQ(atend().TbCat.RecordCount(), 2);
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(valores("SELECT CodCATInt, DtaEmissao FROM CAT ORDER BY CodCATInt"),
              QStringList({"71|2026-04-01", "72|-"}));
}

// "Total Horas Ausente" shows its two decimals; a return dated before the leaving is refused with the window
// kept open, and saved once it is after.
TEST_F(Absenteismo, ReturnBeforeTheLeavingIsRefused) {
    doCadastro(
        true,
        [&](TFrmAbsenteismo& f) {
            EXPECT_EQ(f.DBEdHorasAusente->text(), "0,00");
            digita(f.DBEdDtaRetorno, "05032026");
            messages.expectInfo(u("SUPER, a Data do Retorno não pode ser anterior à Data da Saída."));
            ui::press(f.BtnOk);
            EXPECT_TRUE(f.isVisible());
            digita(f.DBEdDtaRetorno, "12032026");
            ui::press(f.BtnOk);
        },
        [&](TFrmFunciona& f) { ui::press(f.BtnOk); });
    EXPECT_EQ(valores("SELECT DtaSaida, DtaRetorno FROM Absentei"), QStringList{"2026-03-10|2026-03-12"});
}

}  // namespace
