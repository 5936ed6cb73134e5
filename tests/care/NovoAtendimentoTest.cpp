// The new-exam wizard on the employee form's company: the attendance it leaves pending for the attendance form
// (type, occupation, sublocation, exams and ASO agents), its refusals, and every end without an attendance
// leaving no row behind.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AtendimentoFixture.h"
#include "care/RegistraFormularios.h"
#include "care/UAtendim.h"
#include "care/UNovAtend.h"
#include "care/regras/BlocoAtendimento.h"
#include "platform/db/Connection.h"
#include "platform/ui/PageControl.h"

namespace {

using care::TFrmNovAtend;

class NovoAtendimento : public AtendimentoFixture {};

// A periodic exam with nothing ticked takes the employee's occupation and the head office's planned exams and
// agents; the attendance and its complement stay pending for the attendance form.
TEST_F(NovoAtendimento, PeriodicTakesTheEmployeesOccupation) {
    assistente(100, [&](TFrmNovAtend& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Novo Exame - JOAO"));
        EXPECT_EQ(f.ComboBTipoExVovezedezir->currentText(), u("Periódico"));
        EXPECT_TRUE(f.CheckBExamePostoTra->isEnabled());
        EXPECT_TRUE(f.CheckBVaiPostoTra2->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(atend().TbExameCli.Tag, 1);
    ASSERT_EQ(atend().TbExameCli.State(), db::dsInsert);
    ASSERT_EQ(atend().TbExClinAd.State(), db::dsInsert);
    const db::Table& a = atend().TbExameCli;
    EXPECT_EQ(a["TipoExVovezedezir"].AsString(), "4");
    EXPECT_EQ(a["Exame"].AsString(), "S");
    EXPECT_EQ(a["CodSetor"].AsInteger(), 7);
    EXPECT_EQ(a["CodFuncao"].AsInteger(), 9);
    EXPECT_EQ(a["DtaInicio"].AsDate(), QDate(2025, 1, 1));
    EXPECT_EQ(atend().TbExClinAd["Sublocacao"].AsString(), "0");
    EXPECT_EQ(atend().TbExClinAd["CodAtendente"].AsInteger(), 1);
    EXPECT_EQ(atend().NomeTipoExame, u("Periódico"));
    EXPECT_EQ(valores("SELECT CodExame, CodPosto FROM EXAMEASO ORDER BY CodExame"), QStringList{"0|0"});
    EXPECT_EQ(valores("SELECT CodAgRisco, CodPosto FROM RISCOASO ORDER BY CodAgRisco"), QStringList({"1|0", "2|0"}));
    cancelaPendente();
}

// Two sublocations open at one workplace: the list of those to finish names each one's sector and function, so
// the receptionist ends the one she means.
TEST_F(NovoAtendimento, TheSublocationsToFinishAreNamedBySectorAndFunction) {
    auto& b = sessao->Banco();
    if (valores("SELECT count(*) FROM SETORES WHERE CodSetor = 8") == QStringList{"0"})
        b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {8, "EXPEDICAO", "0"});
    b.insertRow("FuncPos",
                {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                 "CodFuncaoSub", "DtaInicioSub", "PPP"},
                {1, 100, 0, 7, 9, QDate(2025, 1, 1), 3, 8, 9, QDate(2025, 3, 1), "0"});
    assistente(100, [&](TFrmNovAtend& f) {
        f.CheckBoxSublocacaoFin->click();
        QStringList nomes;
        for (int i = 0; i < f.DBLookupCBPostoTraFin->count(); ++i)
            nomes << f.DBLookupCBPostoTraFin->itemText(i);
        EXPECT_EQ(nomes, QStringList({"FILIAL - EXPEDICAO - OPERADOR", "FILIAL - PRODUCAO - OPERADOR"}));
        ui::press(f.BtnCancelar);
    });
    fun().Cancel();
}

// The ends of the wizard by type and boxes: the occupation, the sublocation and the exams they give, or the
// refusal that leaves nothing pending.
TEST_F(NovoAtendimento, TypesAndBoxes) {
    struct Caso {
        const char* nome;
        int funcionario;
        std::function<void(TFrmNovAtend&)> passo;
        const char* recusa;  // the message, or none
        const char* atendimento;  // TipoExVovezedezir|Exame|CodSetor|CodFuncao
        const char* complemento;  // Sublocacao|CodPostoSub|CodSetorSub|CodFuncaoSub|OcupASO
        QStringList exames;
    };
    const Caso casos[] = {
        {"at the workplace of the open sublocation", 100,
         [](TFrmNovAtend& f) {
             f.CheckBExamePostoTra->click();
             EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "FILIAL - PRODUCAO - OPERADOR");
             EXPECT_FALSE(f.CheckBVaiPostoTra2->isEnabled());
         },
         nullptr, "4|S|7|9", "2|3|7|9|1", {"0|0", "1|3"}},
        {"new workplace where the employee already is", 100,
         [](TFrmNovAtend& f) {
             f.CheckBVaiPostoTra2->click();
             // The single registered position is chosen.
             EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "FILIAL");
             EXPECT_EQ(f.EdDscSetor->text(), "PRODUCAO");
             EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
         },
         "esse Funcionário já se encontra neste Posto de Trabalho.", nullptr, nullptr, {}},
        {"change of function to the current one", 100,
         [](TFrmNovAtend& f) {
             escolheTipo(f, 2);
             EXPECT_FALSE(f.CheckBVaiPostoTra2->isEnabled());
             f.CheckBoxSublocacaoFin->click();
             f.MaskEdDtaFinal->SetDate(QDate(2026, 3, 31));
             f.DBLookupCBPostoTraFin->setCurrentIndex(0);
             escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findText("PRODUCAO"));
             escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
         },
         "operação abortada. Deve-se selecionar um Local de Trabalho diferente do Atual.", nullptr, nullptr, {}},
        {"change of function with an open sublocation left open", 100,
         [](TFrmNovAtend& f) {
             escolheTipo(f, 2);
             escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findText("EXPEDICAO"));
             escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
         },
         "existe Sublocações em aberto desse Funcionário, você deve finaliza-las manualmente ou selecionar a opção "
         "Finalizar Sublocações antes de prosseguir.",
         nullptr, nullptr, {}},
        {"finishing a sublocation without its end date", 100,
         [](TFrmNovAtend& f) {
             f.CheckBoxSublocacaoFin->click();
             EXPECT_EQ(f.DBLookupCBPostoTraFin->currentText(), "FILIAL - PRODUCAO - OPERADOR");
         },
         "é obrigatório o preenchimento da Data Final da Permanência.", nullptr, nullptr, {}},
        // Refused once the attendance was appended: it is cancelled with its complement.
        {"no birth date", 103, [](TFrmNovAtend&) {}, "a Data de Nascimento do funcionário não está preenchida.", nullptr, nullptr, {}},
        {"dismissal", 100,
         [](TFrmNovAtend& f) {
             escolheTipo(f, 1);
             EXPECT_FALSE(f.CheckBExamePostoTra->isEnabled());
             EXPECT_FALSE(f.CheckBVaiPostoTra2->isEnabled());
             EXPECT_FALSE(f.CheckBoxSublocacaoFin->isEnabled());
         },
         nullptr, "2|S|7|9", "0|-|-|-|0", {}},
        {"a dismissed employee's only type is the admission", 101,
         [](TFrmNovAtend& f) {
             EXPECT_EQ(f.ComboBTipoExVovezedezir->currentText(), "Admissional");
             EXPECT_FALSE(f.ComboBTipoExVovezedezir->isEnabled());
         },
         "é obrigatório o preenchimento do Setor.", nullptr, nullptr, {}},
        {"admission straight to the workplace", 102,
         [](TFrmNovAtend& f) {
             escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findText("PRODUCAO"));
             escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
             ASSERT_TRUE(f.CheckBVaiPostoTra->isVisible());
             f.CheckBVaiPostoTra->click();
             EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "FILIAL");
         },
         nullptr, "1|R|7|9", "1|3|7|9|0", {"0|0", "1|3", "2|0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        assistente(c.funcionario, [&](TFrmNovAtend& f) {
            c.passo(f);
            if (c.recusa)
                messages.expectInfo(u("SUPER, ") + u(c.recusa));
            ui::press(f.BtnOk);
            if (c.recusa) {
                EXPECT_EQ(atend().TbExameCli.State(), db::dsBrowse);
                EXPECT_EQ(atend().TbExClinAd.State(), db::dsBrowse);
                ui::press(f.BtnCancelar);
            }
        });
        if (c.atendimento) {
            const db::Table& a = atend().TbExameCli;
            const db::Table& ad = atend().TbExClinAd;
            EXPECT_EQ(QStringList({a["TipoExVovezedezir"].AsString(), a["Exame"].AsString(), a["CodSetor"].AsString(),
                                   a["CodFuncao"].AsString()})
                          .join('|'),
                      c.atendimento);
            const auto v = [&](const char* n) { return ad[n].IsNull() ? QStringLiteral("-") : ad[n].AsString(); };
            EXPECT_EQ(QStringList({v("Sublocacao"), v("CodPostoSub"), v("CodSetorSub"), v("CodFuncaoSub"), v("OcupASO")})
                          .join('|'),
                      c.complemento);
            EXPECT_EQ(valores("SELECT CodExame, CodPosto FROM EXAMEASO ORDER BY CodExame"), c.exames);
        } else {
            EXPECT_EQ(atend().TbExameCli.Tag, 0);
        }
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli})
            if (t->State() == db::dsInsert)
                t->Cancel();
        fun().Cancel();
        EXPECT_EQ(valores("SELECT COUNT(*) FROM EXAMEASO"), QStringList{"0"});
    }
}

// An exam at a workplace where the employee is sub-located: a single open sub-location is chosen and fixed;
// among two the user chooses, and the attendance is made at the one chosen.
TEST_F(NovoAtendimento, ExamAtOneOfTheOpenSubLocations) {
    struct Caso {
        bool duas;
        const char* escolhido;  // the workplace chosen by the user, or none
        const char* preEscolhido;
        bool escolhaLivre;
    };
    const Caso casos[] = {{false, nullptr, "FILIAL - PRODUCAO - OPERADOR", false},
                          {true, "DEPOSITO - EXPEDICAO - OPERADOR", "", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.duas);
        int deposito = 0;
        if (c.duas) {
            auto& b = sessao->Banco();
            deposito = criaPosto(b, 1, {{"Nome", "DEPOSITO"}, {"OcupASO", "0"}, {"ASO", "0"}});
            b.insertRow("FuncPos",
                        {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                         "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "OcupASO", "PPP"},
                        {1, 100, 0, 7, 9, QDate(2025, 1, 1), deposito, 8, 9, QDate(2025, 3, 1), "0", "0"});
        }
        assistente(100, [&](TFrmNovAtend& f) {
            f.CheckBExamePostoTra->click();
            EXPECT_EQ(f.DBLookupCBPostoTra->count(), c.duas ? 2 : 1);
            EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), c.preEscolhido);
            EXPECT_EQ(f.DBLookupCBPostoTra->isEnabled(), c.escolhaLivre);
            if (c.escolhido)
                escolhe(f.DBLookupCBPostoTra, f.DBLookupCBPostoTra->findText(c.escolhido));
            ui::press(f.BtnOk);
        });
        ASSERT_EQ(atend().TbExameCli.Tag, 1);
        const db::Table& ad = atend().TbExClinAd;
        EXPECT_EQ(ad["Sublocacao"].AsString(), "2");
        EXPECT_EQ(ad["CodPostoSub"].AsInteger(), c.duas ? deposito : 3);
        EXPECT_EQ(ad["CodSetorSub"].AsInteger(), c.duas ? 8 : 7);
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
            t->Cancel();
    }
}

// At a type change "Realizando Exame no Posto de Trabalho" and the workplace list agree: a type that keeps the box
// keeps the open sub-locations listed, the one chosen kept, and confirms at it; a type that disables the box
// unticks it and lists the workplaces again.
TEST_F(NovoAtendimento, TypeChangeKeepsTheBoxAndTheListAgreeing) {
    auto& b = sessao->Banco();
    const int deposito = criaPosto(b, 1, {{"Nome", "DEPOSITO"}, {"OcupASO", "0"}, {"ASO", "0"}});
    b.insertRow("FuncPos",
                {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                 "CodFuncaoSub", "DtaInicioSub", "OcupASO", "PPP"},
                {1, 100, 0, 7, 9, QDate(2025, 1, 1), deposito, 8, 9, QDate(2025, 3, 1), "0", "0"});
    const struct {
        const char* nome;
        int tipo;
        bool marcada;
        const char* complemento;  // Sublocacao|CodPostoSub|CodSetorSub
    } casos[] = {{"return to work", 4, true, "2|%1|8"},
                 {"admission", 0, true, "2|%1|8"},
                 {"dismissal", 1, false, "0|-|-"},
                 {"change of function", 2, false, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        assistente(100, [&](TFrmNovAtend& f) {
            f.CheckBExamePostoTra->click();
            escolhe(f.DBLookupCBPostoTra, f.DBLookupCBPostoTra->findText("DEPOSITO - EXPEDICAO - OPERADOR"));
            escolheTipo(f, c.tipo);
            EXPECT_EQ(f.CheckBExamePostoTra->isChecked(), c.marcada);
            if (c.marcada) {
                EXPECT_TRUE(f.CheckBExamePostoTra->isEnabled());
                EXPECT_EQ(f.DBLookupCBPostoTra->count(), 2);
                EXPECT_TRUE(f.DBLookupCBPostoTra->isEnabled());
                EXPECT_EQ(f.DBLookupCBPostoTra->currentText(), "DEPOSITO - EXPEDICAO - OPERADOR");
                EXPECT_EQ(f.EdDscSetor->text(), "EXPEDICAO");
                EXPECT_FALSE(f.CheckBVaiPostoTra2->isEnabled());
            } else if (c.complemento) {
                EXPECT_FALSE(f.CheckBExamePostoTra->isEnabled());
                QStringList postos;
                for (int i = 0; i < f.DBLookupCBPostoTra->count(); ++i)
                    postos << f.DBLookupCBPostoTra->itemText(i);
                EXPECT_EQ(postos, (QStringList{"DEPOSITO", "FILIAL"})) << "the company's workplaces";
                EXPECT_TRUE(f.DBLookupCBSetorTra->isVisibleTo(&f));
                EXPECT_FALSE(f.EdDscSetor->isVisibleTo(&f));
            }
            if (!c.complemento) {
                ui::press(f.BtnCancelar);
                return;
            }
            ui::press(f.BtnOk);
        });
        if (c.complemento) {
            ASSERT_EQ(atend().TbExameCli.Tag, 1);
            const db::Table& ad = atend().TbExClinAd;
            const auto v = [&](const char* n) { return ad[n].IsNull() ? QStringLiteral("-") : ad[n].AsString(); };
            const QString esperado = QString::fromLatin1(c.complemento);
            EXPECT_EQ(QStringList({v("Sublocacao"), v("CodPostoSub"), v("CodSetorSub")}).join('|'),
                      c.marcada ? esperado.arg(deposito) : esperado);
        }
        cancelaPendente();
    }
}

// Two open sub-locations at one workplace: each entry names its sector and function, and the one chosen shows
// them; the attendance is made at the one chosen.
TEST_F(NovoAtendimento, TwoSubLocationsAtOneWorkplaceNameTheirSectorAndFunction) {
    sessao->Banco().insertRow("FuncPos",
                              {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub",
                               "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "OcupASO", "PPP"},
                              {1, 100, 0, 7, 9, QDate(2025, 1, 1), 3, 8, 9, QDate(2025, 3, 1), "0", "0"});
    assistente(100, [&](TFrmNovAtend& f) {
        f.CheckBExamePostoTra->click();
        QStringList entradas;
        for (int i = 0; i < f.DBLookupCBPostoTra->count(); ++i)
            entradas << f.DBLookupCBPostoTra->itemText(i);
        EXPECT_EQ(entradas, (QStringList{"FILIAL - EXPEDICAO - OPERADOR", "FILIAL - PRODUCAO - OPERADOR"}));
        EXPECT_EQ(f.DBLookupCBPostoTra->currentIndex(), -1);
        escolhe(f.DBLookupCBPostoTra, 0);
        EXPECT_TRUE(f.EdDscSetor->isVisibleTo(&f));
        EXPECT_EQ(f.EdDscSetor->text(), "EXPEDICAO");
        EXPECT_EQ(f.EdDscFuncao->text(), "OPERADOR");
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    const db::Table& ad = atend().TbExClinAd;
    EXPECT_EQ(ad["CodPostoSub"].AsInteger(), 3);
    EXPECT_EQ(ad["CodSetorSub"].AsInteger(), 8);
    cancelaPendente();
}

// A change of function after "Vai trabalhar em um novo Posto de Trabalho" chose a registered position: the
// head office's sector and function lists come back and the change is made to the sector chosen there.
TEST_F(NovoAtendimento, ChangeOfFunctionAfterANewWorkplace) {
    assistente(100, [&](TFrmNovAtend& f) {
        f.CheckBVaiPostoTra2->click();
        ASSERT_TRUE(f.EdDscSetor->isVisible());
        escolheTipo(f, 2);
        EXPECT_FALSE(f.CheckBVaiPostoTra2->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(f.DBLookupCBSetorTra), static_cast<QWidget*>(f.DBLookupCBFuncaoST)}) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        }
        for (QWidget* w : {static_cast<QWidget*>(f.EdDscSetor), static_cast<QWidget*>(f.EdDscFuncao),
                           static_cast<QWidget*>(f.CheckBTodosLocais)})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findText("EXPEDICAO"));
        escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
        f.CheckBoxSublocacaoFin->click();
        f.DBLookupCBPostoTraFin->setCurrentIndex(0);
        f.MaskEdDtaFinal->SetDate(QDate(2026, 3, 31));
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    const db::Table& a = atend().TbExameCli;
    EXPECT_EQ(QStringList({a["TipoExVovezedezir"].AsString(), a["CodSetor"].AsString(), a["CodFuncao"].AsString()})
                  .join('|'),
              "3|8|9");
    EXPECT_EQ(atend().TbExClinAd["Sublocacao"].AsString(), "0");
    for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
        t->Cancel();
}

// A medical evaluation holds the clinical exam only, covered and priced by the company's evaluation value when
// it has one; a periodic exam at the head office adds the open sub-location's agents and exams only when the
// system parameter "Exame na Matriz - Adiciona Riscos e Procedimentos das Sublocações em Aberto" says so ("0").
TEST_F(NovoAtendimento, EvaluationPriceAndSubLocationsAtTheHeadOffice) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* valorAvaliacao;
        const char* exSublocacao;
        QStringList exames;  // CodExame|CodPosto|ExCoberto|VlrExame in cents
        QStringList riscos;  // CodAgRisco|CodPosto
    };
    const Caso casos[] = {
        {"evaluation with a price", 5, "85.5", "1", {"0|0|1|8550"}, {}},
        {"evaluation without a price", 5, "0", "1", {"0|0|0|0"}, {}},
        {"periodic, sub-locations left out", 3, "0", "1", {"0|0"}, {"1|0", "2|0"}},
        // The sub-location's agents are the head office's ones: each listed once.
        {"periodic, sub-locations added", 3, "0", "0", {"0|0", "1|3"}, {"1|0", "2|0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& b = sessao->Banco();
        b.exec("UPDATE CLIENTES SET VlrAvaliacao = ? WHERE CodCli = 1", {QString(c.valorAvaliacao).toDouble()});
        b.exec("UPDATE psystem SET ExSublocacao = ?", {QString(c.exSublocacao)});
        b.exec("UPDATE FuncPos SET ASO = '0'");
        sessao->Cadastros().TbClientes.Refresh();
        assistente(100, [&](TFrmNovAtend& f) {
            escolheTipo(f, c.tipo);
            ui::press(f.BtnOk);
        });
        ASSERT_EQ(atend().TbExameCli.Tag, 1);
        const bool avaliacao = c.tipo == 5;
        EXPECT_EQ(valores(avaliacao ? "SELECT CodExame, CodPosto, ExCoberto, CAST(ROUND(VlrExame * 100) AS INTEGER) FROM EXAMEASO"
                                    : "SELECT CodExame, CodPosto FROM EXAMEASO ORDER BY CodExame, CodPosto"),
                  c.exames);
        EXPECT_EQ(valores("SELECT CodAgRisco, CodPosto FROM RISCOASO ORDER BY CodAgRisco, CodPosto"), c.riscos);
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
            t->Cancel();
        EXPECT_EQ(valores("SELECT COUNT(*) FROM EXAMEASO"), QStringList{"0"});
    }
}

// With two open sub-locations, a change of function that finishes every one: "Finalize todas as Sublocações em
// ABERTO" is offered, hides the choice of one, and the attendance finishes them all at the date typed.
TEST_F(NovoAtendimento, ChangeOfFunctionFinishingEverySubLocation) {
    auto& b = sessao->Banco();
    const int deposito = criaPosto(b, 1, {{"Nome", "DEPOSITO"}});
    b.insertRow("FuncPos",
                {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                 "CodFuncaoSub", "DtaInicioSub", "PPP"},
                {1, 100, 0, 7, 9, QDate(2025, 1, 1), deposito, 7, 9, QDate(2025, 3, 1), "0"});
    assistente(100, [&](TFrmNovAtend& f) {
        escolheTipo(f, 2);
        escolhe(f.DBLookupCBSetorTra, f.DBLookupCBSetorTra->findText("EXPEDICAO"));
        escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
        f.CheckBoxSublocacaoFin->click();
        ASSERT_TRUE(f.CheckBSublocacaoFinT->isEnabled());
        messages.expectInfo(u("SUPER, existe Sublocações em aberto desse Funcionário, você deve finaliza-las "
                              "manualmente ou selecionar a opção Finalize todas as Sublocações em ABERTO antes de "
                              "prosseguir."));
        ui::press(f.BtnOk);
        f.CheckBSublocacaoFinT->click();
        EXPECT_FALSE(f.DBLookupCBPostoTraFin->isEnabled());
        f.MaskEdDtaFinal->SetDate(QDate(2026, 3, 31));
        ui::press(f.BtnOk);
    });
    ASSERT_EQ(atend().TbExameCli.Tag, 1);
    const db::Table& ad = atend().TbExClinAd;
    EXPECT_EQ(ad["SublocacaoFin"].AsString(), "2");
    EXPECT_TRUE(ad["CodPostoFin"].IsNull());
    EXPECT_EQ(ad["DtaFinal"].AsDate(), QDate(2026, 3, 31));
    for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
        t->Cancel();
}

// The type is chosen from its list only; Esc anywhere cancels and Enter confirms.
TEST_F(NovoAtendimento, KeysOfTheDialog) {
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter);
        assistente(100, [&](TFrmNovAtend& f) {
            f.ComboBTipoExVovezedezir->setFocus();
            QTest::keyClicks(f.ComboBTipoExVovezedezir, "ad");
            QTest::keyClick(f.ComboBTipoExVovezedezir, Qt::Key_Delete);
            EXPECT_EQ(f.ComboBTipoExVovezedezir->currentText(), u("Periódico"));
            QTest::keyClick(f.ComboBTipoExVovezedezir, enter ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(atend().TbExameCli.Tag, enter ? 1 : 0);
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
            t->Cancel();
    }
}

// Two entries of equal text (a company's own name of a sector equal to another sector's) keep their own codes.
TEST_F(NovoAtendimento, EqualNamesKeepTheirCodes) {
    sessao->Banco().insertRow("SetorTNo", {"CodCli", "CodPosto", "CodSetor", "Descricao"}, {1, 0, 8, "PRODUCAO"});
    for (int entrada : {0, 1}) {
        SCOPED_TRACE(entrada);
        int esperado = 0;
        assistente(102, [&](TFrmNovAtend& f) {
            QList<int> iguais;
            for (int i = 0; i < f.DBLookupCBSetorTra->count(); ++i)
                if (f.DBLookupCBSetorTra->itemText(i) == "PRODUCAO")
                    iguais << i;
            ASSERT_EQ(iguais.size(), 2);
            escolhe(f.DBLookupCBSetorTra, iguais.at(entrada));
            // Sector 8's functions are the head office's 8/9 only; sector 7's has its own name too.
            esperado = f.DBLookupCBFuncaoST->findText("MAQUINISTA") >= 0 ? 7 : 8;
            escolhe(f.DBLookupCBFuncaoST, f.DBLookupCBFuncaoST->findText("OPERADOR"));
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(atend().TbExameCli["CodSetor"].AsInteger(), esperado);
        for (db::Table* t : {&atend().TbExClinAd, &atend().TbExameCli, &fun()})
            t->Cancel();
    }
}

// From the employee form: the wizard's cancel, and a new attendance left by the attendance form's "C&ancelar",
// end with no row, the employee row in browse and no transaction.
TEST_F(NovoAtendimento, EmployeeFormsNewLeavesNoRowWhenNotSaved) {
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        edita(100, [&](TFrmFunciona& f) {
            f.PageCFunc->SetActivePageIndex(2);
            modal.expect("FrmNovAtend", [&](ui::Form& w) {
                auto& n = static_cast<TFrmNovAtend&>(w);
                ui::press(confirma ? n.BtnOk : n.BtnCancelar);
            });
            if (confirma)
                modal.expect("FrmAtend", [&](ui::Form& a) {
                    messages.expectQuestion(true, u("SUPER, exitem informações sendo inseridas ou alteradas, caso saia "
                                                    "agora perderá as mesmas. Deseja realmente sair ?"));
                    ui::press(static_cast<care::TFrmAtend&>(a).BtnCancelar);
                });
            ui::press(f.BtnNovoExameCli);
            EXPECT_EQ(fun().State(), db::dsBrowse);
            EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
            ui::press(f.BtnOk);
        });
        for (const char* t : {"ExameCli", "ExClinAd", "EXAMEASO", "RISCOASO"})
            EXPECT_EQ(linhas(t), 0) << t;
    }
}

}  // namespace
