// An attendance form left open on workstation B while A, through its own forms or rules, deletes the attendance,
// removes its release or records an exam's result; then B presses "Libera Atestado" or "Demite Funcionário", or
// confirms the date dialog it had open. A press on an attendance gone is refused, naming it, and B's form closes,
// never acting on another attendance of the employee; one on an attendance released or unreleased meanwhile is
// refused and shows it as it is; a result altered or missing meanwhile refuses the release as the press would have.
// Each table also has a row where A changes nothing: B's press does what it always did.
#include "AtendimentoEstacoesFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "care/UCat.h"
#include "care/UEmpAten.h"
#include "care/UAbsenteismo.h"
#include "common/CadastroAcao.h"
#include "common/UCalend.h"
#include "platform/report/PreviewForm.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PageControl.h"
#include "registers/UFunciona.h"

#include <QTest>

namespace {

using care::TFrmAtend;
using planning::TFrmNovDtaPlanej;

const char* const kNaoLiberaAlterado =
    "SUPER, o Vesk está configurado para NÂO Liberar o ASO com Exames Alterados. Caso tenha dúvidas consulte o "
    "administrador operacional ou o suporte do sistema.";
const char* const kNaoLiberaFaltando =
    "SUPER, o Vesk está configurado para NÂO Liberar o ASO sem Resultado de Exame. Caso tenha dúvidas consulte o "
    "administrador operacional ou o suporte do sistema.";

class AtendimentoEstacoes : public AtendimentoEmDuasEstacoes {
protected:
    // A deletes attendance `cod` at the desk's employee form, "Atendimentos" list, and saves.
    void excluiEmA(int codFunc, int cod) {
        edita(codFunc, [&](registers::TFrmFunciona& fa) {
            fa.PageCFunc->SetActivePageIndex(2);
            ASSERT_TRUE(atend().TbExameCli.Locate("CodAtend", {cod}));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
            ui::press(fa.BtnExcluiExameCli);
            ui::press(fa.BtnOk);
        });
        ASSERT_EQ(linhas("ExameCli WHERE CodAtend = ?", {cod}), 0);
    }
    // B's date dialog after a click on its label, answered by `dialogo`.
    void dialogoB(TFrmAtend& f, bool demissao, const QDate& d,
                  const std::function<void(TFrmNovDtaPlanej&)>& dialogo) {
        modalB.expect("FrmNovDtaPlanej", [&](ui::Form& form) {
            auto& dlg = static_cast<TFrmNovDtaPlanej&>(form);
            if (d.isValid())
                dlg.MaskEdDtaInicio->SetDate(d);
            dialogo(dlg);
        });
        emit(demissao ? f.LbDemissao : f.LbLiberaAtestado)->clicked();
    }
    // The result of attendance `cod`'s clinical exam written by A as a writer that holds only the exam row.
    void resultadoEmA(int cod, const char* resultado) {
        db::Table exame(&sessao->DBConecDBVesk);
        exame.SetTableName("EXAMEASO");
        exame.Open();
        ASSERT_TRUE(exame.Locate("CodAtend;CodExame", {cod, 0}));
        exame.Edit();
        exame["ResultExame"].SetAsString(resultado);
        exame.Post();
    }
    // B's reception desk on company 1 with employee `codFunc` current, handed to `passo`.
    void balcaoB(int codFunc, const std::function<void(care::TFrmEmpAtend&)>& passo) {
        modalB.expect("FrmEmpAtend", [&](ui::Form& f) {
            auto& d = static_cast<care::TFrmEmpAtend&>(f);
            d.EdCodCli->setText("1");
            emit d.EdCodCli->editingFinished();
            ASSERT_TRUE(b->Cadastros().TbFunciona.Locate("CodFunc", {codFunc}));
            passo(d);
            if (d.ModalResult() == ui::Form::mrNone)
                ui::press(d.BtnOk);
        });
        b->Fabricas().Cria("FrmEmpAtend", *b)->ShowModal();
        EXPECT_EQ(modalB.pending(), 0);
        EXPECT_EQ(mensagensB.pending(), 0);
        EXPECT_FALSE(b->DBConecDBVesk.InTransaction());
    }
    // A deletes the current row of a list of its employee form (`botao`: that list's "E&xcluir"), and saves.
    void excluiDaListaEmA(int codFunc, int pagina, db::Table& lista, const char* chave, int codigo,
                          QPushButton* registers::TFrmFunciona::*botao) {
        edita(codFunc, [&](registers::TFrmFunciona& fa) {
            fa.PageCFunc->SetActivePageIndex(pagina);
            ASSERT_TRUE(lista.Locate(chave, {codigo}));
            messages.expectQuestion(true, u("SUPER, deseja realmente excluir ( Deletar ) este registro?"));
            ui::press(fa.*botao);
            ui::press(fa.BtnOk);
        });
    }
    int liberado(const QDate& d) {
        const int cod = novo({200, "4"});
        sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado = ?, Status = 'F' WHERE CodAtend = ?",
                             {d.toString(Qt::ISODate), cod});
        return cod;
    }
};

// B shows unreleased attendance X on "Atestado"; A deletes X at its desk. B's "Libera Atestado" is refused naming
// X, and B's form closes: the released attendance W keeps its release and nothing else changed. Before, B's form
// moved onto W: its press offered to remove W's release (and took it on "Yes"), or, with no other attendance,
// said the examining doctor was missing. The same press with nothing changed releases X.
TEST_F(AtendimentoEstacoes, AReleaseOfAnAttendanceDeletedElsewhereIsRefused) {
    struct Caso {
        const char* nome;
        bool outro;  // W, released on 01/03, is the employee's previous attendance
        bool exclui;
    };
    for (const Caso& c : {Caso{"deleted, a previous attendance released", true, true},
                          Caso{"deleted, no other attendance", false, true},
                          Caso{"nothing changed", true, false}}) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodFunc = 200");
        const int w = c.outro ? liberado(QDate(2026, 3, 1)) : 0;
        const int x = novo({200, "4"});
        const QStringList antes = registros(200);
        abreB(200, x, [&](TFrmAtend& fb) {
            if (c.exclui) {
                excluiEmA(200, x);
                mensagensB.expectInfo(u("SUPER, operação abortada. O Atendimento %1 foi excluído em outra estação.")
                                          .arg(x));
                emit fb.LbLiberaAtestado->clicked();
                EXPECT_EQ(fb.ModalResult(), ui::Form::mrCancel);
                EXPECT_EQ(b->Atendimento().TbExameCli["CodAtend"].AsInteger(), x);
                return;
            }
            dialogoB(fb, false, QDate(2026, 3, 2), [&](TFrmNovDtaPlanej& dlg) {
                mensagensB.expectQuestion(true, u(kLibera));
                ui::press(dlg.BtnConfirma);
            });
        });
        if (w) {
            EXPECT_EQ(atendimento(w), QStringList{"0|2026-03-01|-|F"});
        }
        EXPECT_EQ(atendimento(x), c.exclui ? QStringList{} : QStringList{"0|2026-03-02|-|F"});
        EXPECT_EQ(registros(200), antes);
    }
}

// B shows released attendance X; A removes its release (or, in the other row, nothing). B's "Demite Funcionário"
// is refused saying X changed, and B shows X as it is now, unreleased: the employee is not dismissed. Before, the
// press dismissed him with no dismissal date. B's "Libera Atestado" on X released meanwhile is refused the same
// way, where it used to turn into the removal of that release.
TEST_F(AtendimentoEstacoes, ADismissalOrReleaseDecidedOnAReleaseChangedElsewhereIsRefused) {
    struct Caso {
        const char* nome;
        bool demissao;
        bool aMuda;
    };
    const QString alterado = u("SUPER, operação abortada. O Atendimento %1 foi alterado em outra estação: confira-o "
                               "como está agora e tente novamente.");
    // The row that dismisses comes last: the others start from the employee as the fixture made him.
    for (const Caso& c : {Caso{"dismissal, release removed", true, true}, Caso{"release, released meanwhile", false, true},
                          Caso{"dismissal, nothing changed", true, false}}) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodFunc = 200");
        const int x = c.demissao ? novo({200, "1"}) : novo({200, "4"});
        if (c.demissao)
            libera(200, x, QDate(2026, 3, 2));
        const QStringList antes = registros(200);
        abreB(200, x, [&](TFrmAtend& fb) {
            EXPECT_EQ(fb.LbDemissao->isEnabled(), c.demissao);
            if (!c.aMuda) {
                dialogoB(fb, true, QDate(2026, 3, 6), [&](TFrmNovDtaPlanej& dlg) {
                    mensagensB.expectQuestion(true, u("SUPER, deseja realmente Demitir esse Funcionário?"));
                    ui::press(dlg.BtnConfirma);
                });
                return;
            }
            if (c.demissao)
                exclui(200, x);
            else
                libera(200, x, QDate(2026, 3, 2));
            mensagensB.expectInfo(alterado.arg(x));
            emit(c.demissao ? fb.LbDemissao : fb.LbLiberaAtestado)->clicked();
            EXPECT_EQ(fb.ModalResult(), ui::Form::mrNone);
            EXPECT_EQ(fb.LbDemissao->isEnabled(), !c.demissao);
            EXPECT_EQ(b->Atendimento().TbExameCli.State(), db::dsBrowse);
        });
        if (!c.aMuda) {
            EXPECT_EQ(atendimento(x), QStringList{"0|2026-03-02|2026-03-06|F"});
            EXPECT_EQ(valores("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = 200"),
                      QStringList{"1|2026-03-02|2026-03-06"});
            continue;
        }
        EXPECT_EQ(atendimento(x), c.demissao ? QStringList{"0|-|-|F"} : QStringList{"0|2026-03-02|-|F"});
        EXPECT_EQ(valores("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = 200"),
                  QStringList{"0|-|-"});
        if (!c.demissao) {
            EXPECT_EQ(registros(200), antes);
        }
    }
}

// The clinic releases no ASO with an altered (or a missing) result. B presses "Libera Atestado" while the results
// allow it, its date dialog opens; meanwhile A records the clinical exam as altered (or as not done). B's
// "&Confirma" is refused with the settings' message before the question, the dialog still open: the attendance
// stays unreleased. Before, the release went through on the results seen at the press. Nothing recorded
// meanwhile, the release goes through.
TEST_F(AtendimentoEstacoes, AResultRecordedWhileTheReleaseDialogIsOpenIsCheckedAgain) {
    struct Caso {
        const char* nome;
        const char* ajustes;
        const char* antes;   // the clinical exam's result when B presses
        const char* agora;   // what A records while B's dialog is open; null: nothing
        const char* recusa;
    };
    const Caso casos[] = {
        {"an altered result recorded", "LiberaASOExFalt = '2', LiberaASOExAlt = '0'", "N", "A", kNaoLiberaAlterado},
        {"a result taken back to not done", "LiberaASOExFalt = '0', LiberaASOExAlt = '2'", "O", "N", kNaoLiberaFaltando},
        {"nothing recorded", "LiberaASOExFalt = '2', LiberaASOExAlt = '0'", "N", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodFunc = 200");
        sessao->Banco().exec(QString("UPDATE psystem SET ") + c.ajustes);
        const int x = novo({200, "4"});
        sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = ? WHERE CodAtend = ?", {c.antes, x});
        const QStringList antes = registros(200);
        abreB(200, x, [&](TFrmAtend& fb) {
            dialogoB(fb, false, QDate(2026, 3, 2), [&](TFrmNovDtaPlanej& dlg) {
                if (c.agora)
                    resultadoEmA(x, c.agora);
                if (!c.recusa) {
                    mensagensB.expectQuestion(true, u(kLibera));
                    ui::press(dlg.BtnConfirma);
                    return;
                }
                mensagensB.expectInfo(u(c.recusa));
                ui::press(dlg.BtnConfirma);
                EXPECT_TRUE(dlg.isVisible());
                ui::press(dlg.BtnCancelar);
            });
            EXPECT_EQ(fb.PageCAtend->ActivePageIndex(), c.recusa ? 4 : 6);
        });
        EXPECT_EQ(atendimento(x), c.recusa ? QStringList{"0|-|-|A"} : QStringList{"0|2026-03-02|-|F"});
        EXPECT_EQ(registros(200), antes);
    }
}

// The rest of the buttons that decide from the row their form shows, each on a record A deleted or changed (A's
// forms at its desk, or its rules) and with nothing changed. The attendance form's own changes ("Excluir" beside
// the clinic) refuse an attendance deleted elsewhere, naming it, and the form closes (before: the engine's
// "not found"); the desk's "&Exame" reads the company's block as it is now (before: the block A set went unseen
// and the wizard opened); an absence's "Emitir CAT" refuses an absence deleted elsewhere (before: a CAT was begun
// for it); a CAT chosen in the employee form's list after A deleted it is refused (before: its window opened on
// the row as last read).
TEST_F(AtendimentoEstacoes, TheOtherButtonsDecideOnTheRecordAsItIsNow) {
    // The desk serves a company under a provider.
    sessao->Banco().exec("UPDATE CLIENTES SET CodPrestadora = 1");
    sessao->Banco().insertRow("Absentei", {"CodCli", "CodFunc", "CodAbsenteismo", "DtaSaida", "CodSetor", "CodFuncao"},
                              {1, 100, 61, QDate(2026, 3, 1), 7, 9});
    // A CAT not yet numbered: named by its issue date.
    sessao->Banco().insertRow("CAT", {"CodCli", "CodFunc", "CodCATInt", "DtaEmissao"}, {1, 100, 71, QDate(2026, 2, 3)});
    struct Linha {
        const char* nome;
        std::function<void(bool aMuda)> passo;
    };
    const Linha linhasTabela[] = {
        {"the attendance form's \"Excluir\" beside the clinic",
         [&](bool aMuda) {
             sessao->Banco().exec("DELETE FROM ExameCli WHERE CodFunc = 200");
             const int x = novo({200, "4"});
             sessao->Banco().exec("UPDATE ExameCli SET CodCredenciada = 1 WHERE CodAtend = ?", {x});
             abreB(200, x, [&](TFrmAtend& fb) {
                 if (aMuda) {
                     excluiEmA(200, x);
                     mensagensB.expectInfo(
                         u("SUPER, operação abortada. O Atendimento %1 foi excluído em outra estação.").arg(x));
                 }
                 emit fb.LbExCredenciada->clicked();
                 EXPECT_EQ(fb.ModalResult(), aMuda ? ui::Form::mrCancel : ui::Form::mrNone);
             });
             EXPECT_EQ(atendimento(x), aMuda ? QStringList{} : QStringList{"0|-|-|A"});
         }},
        {"the desk's \"&Exame\" for a company blocked meanwhile",
         [&](bool aMuda) {
             balcaoB(200, [&](care::TFrmEmpAtend& d) {
                 if (aMuda) {
                     db::Table& cli = sessao->Cadastros().TbClientes;
                     ASSERT_TRUE(cli.Locate("CodCli", {1}));
                     cli.Edit();
                     cli["Status"].SetAsString("3");
                     cli.Post();
                     mensagensB.expectInfo(u("SUPER, operação abortada. Informamos que no momento esta Empresa está "
                                             "bloqueada para atendimento. Recomendamos que entre em contato com "
                                             "Departamento Comercial."));
                 } else {
                     modalB.expect("FrmNovAtend", [](ui::Form& w) { w.Close(); });
                 }
                 ui::press(d.BtnExame);
                 EXPECT_EQ(b->Cadastros().TbFunciona.State(), db::dsBrowse);
             });
             sessao->Banco().exec("UPDATE CLIENTES SET Status = '0'");
             EXPECT_EQ(linhas("ExameCli WHERE CodFunc = 200"), 0);
         }},
        {"the absence's \"Emitir CAT\" on an absence deleted meanwhile",
         [&](bool aMuda) {
             editaB(100, 4, [&](registers::TFrmFunciona& fb) {
                 ASSERT_TRUE(b->Atendimento().TbAbsentei.Locate("CodAbsenteismo", {61}));
                 modalB.expect("FrmAbsenteismo", [&](ui::Form& w) {
                     auto& janela = static_cast<care::TFrmAbsenteismo&>(w);
                     if (aMuda) {
                         excluiDaListaEmA(100, 4, atend().TbAbsentei, "CodAbsenteismo", 61,
                                          &registers::TFrmFunciona::BtnExcluiAbsentei);
                         mensagensB.expectInfo(
                             u("SUPER, operação abortada. O Absenteísmo de 01/03/2026 foi excluído em outra estação."));
                         ui::press(janela.BtnEmitirCAT);
                         EXPECT_EQ(janela.ModalResult(), ui::Form::mrCancel);
                         return;
                     }
                     mensagensB.expectQuestion(true, u("SUPER, Deseja realmente Registrar uma CAT?"));
                     modalB.expect("FrmCat", [&](ui::Form& c) {
                         EXPECT_EQ(b->Atendimento().TbCat["CodAbsenteismo"].AsInteger(), 61);
                         mensagensB.expectQuestion(true);
                         ui::press(static_cast<care::TFrmCat&>(c).BtnCancelar);
                     });
                     ui::press(janela.BtnEmitirCAT);
                     ui::press(janela.BtnCancelar);
                 });
                 ui::press(fb.BtnEditaAbsentei);
             });
             EXPECT_EQ(linhas("Absentei WHERE CodAbsenteismo = 61"), aMuda ? 0 : 1);
             EXPECT_EQ(linhas("CAT WHERE CodAbsenteismo = 61"), 0);
         }},
        {"a CAT chosen in the employee form's list after it was deleted",
         [&](bool aMuda) {
             editaB(100, 5, [&](registers::TFrmFunciona& fb) {
                 ASSERT_TRUE(b->Atendimento().TbCat.Locate("CodCATInt", {71}));
                 if (aMuda) {
                     excluiDaListaEmA(100, 5, atend().TbCat, "CodCATInt", 71, &registers::TFrmFunciona::BtnExcluiCat);
                     mensagensB.expectInfo(u("SUPER, operação abortada. A CAT de 03/02/2026 foi excluída em outra estação."));
                 } else {
                     modalB.expect("FrmCat", [](ui::Form& c) { ui::press(static_cast<care::TFrmCat&>(c).BtnCancelar); });
                 }
                 ui::press(fb.BtnEditaCat);
             });
             EXPECT_EQ(linhas("CAT WHERE CodCATInt = 71"), aMuda ? 0 : 1);
         }},
    };
    for (const Linha& l : linhasTabela) {
        for (const bool aMuda : {false, true}) {
            SCOPED_TRACE(std::string(l.nome) + (aMuda ? ", changed by A" : ", nothing changed"));
            l.passo(aMuda);
        }
    }
}

// B's CAT window on report 71, opened from B's employee form, while A deletes the report at its own employee form
// (or changes nothing); then B presses one of the window's buttons. A report gone is refused naming it, before any
// question, and the window closes: nothing of the report is written again, B's employee row is left as it was
// (not held by the refused change) and B's list no longer shows the report. Before, a change got the engine's
// "not found" and the window stayed open, the CID's "Excluir" asked its question first, "&Visualizar" previewed
// a blank report and "&Confirma" closed as if the report were saved. With nothing changed each button does what
// it always did.
TEST_F(AtendimentoEstacoes, TheCATWindowsButtonsRefuseAReportDeletedElsewhere) {
    struct Linha {
        const char* nome;
        // The press; with nothing changed it also ends the window as the clerk would.
        std::function<void(care::TFrmCat&, bool aExclui)> pressiona;
        const char* depois;  // NroCAT|DtaAcidente|CID10 read by a second connection, nothing changed
    };
    const auto confirma = [](care::TFrmCat& c, bool aExclui) {
        if (!aExclui)
            ui::press(c.BtnOk);
    };
    const Linha linhasTabela[] = {
        {"a change typed in the report",
         [&](care::TFrmCat& c, bool aExclui) {
             c.DBEdNroCAT->setFocus();
             c.DBEdNroCAT->end(false);
             QTest::keyClicks(c.DBEdNroCAT, "9");
             confirma(c, aExclui);
         },
         "20260001119|-|M545"},
        {"\"Calend\" of the accident's date",
         [&](care::TFrmCat& c, bool aExclui) {
             c.PageCCat->SetActivePageIndex(2);
             if (!aExclui)
                 modalB.expect("FrmCalend", [](ui::Form& f) {
                     auto& cal = static_cast<common::TFrmCalend&>(f);
                     cal.Calendar1->SetDate(QDate(2026, 2, 2));
                     ui::press(cal.BtnOk);
                 });
             ui::press(c.BtnDtaAcidente);
             confirma(c, aExclui);
         },
         "2026000111|2026-02-02|M545"},
        {"the certificate's CID \"Excluir\"",
         [&](care::TFrmCat& c, bool aExclui) {
             c.PageCCat->SetActivePageIndex(4);
             if (!aExclui)
                 mensagensB.expectQuestion(
                     true, u("SUPER, Deseja realmente excluir ( Deletar ) o Códido da CID10 do Atestado?"));
             ui::press(c.BtnExcluiCID10);
             confirma(c, aExclui);
         },
         "2026000111|-|-"},
        {"\"&Visualizar\"",
         [&](care::TFrmCat& c, bool aExclui) {
             if (!aExclui)
                 modalB.expect("FrmPreview",
                               [](ui::Form& w) { ui::press(static_cast<report::PreviewForm&>(w).BtnClose); });
             ui::press(c.BtnVisualizar);
             if (!aExclui)
                 ui::press(c.BtnCancelar);
         },
         "2026000111|-|M545"},
        {"\"&Confirma\" with nothing typed", [&](care::TFrmCat& c, bool) { ui::press(c.BtnOk); }, "2026000111|-|M545"},
    };
    const QString cat = "SELECT c.NroCAT, c.DtaAcidente, m.CID10 FROM CAT c LEFT JOIN CATAtMed m ON m.CodCATInt = "
                        "c.CodCATInt WHERE c.CodCATInt = 71";
    for (const Linha& l : linhasTabela) {
        for (const bool aExclui : {false, true}) {
            SCOPED_TRACE(std::string(l.nome) + (aExclui ? ", deleted by A" : ", nothing changed"));
            auto& banco = sessao->Banco();
            for (const char* t : {"CAT", "CATAD", "CATAtMed"})
                banco.exec(QString("DELETE FROM %1 WHERE CodCATInt = 71").arg(t));
            banco.insertRow("CAT", {"CodCli", "CodFunc", "CodCATInt", "NroCAT", "DtaEmissao", "CodUsuario"},
                            {1, 100, 71, "2026000111", QDate(2026, 2, 3), 1});
            banco.insertRow("CATAD", {"CodCATInt", "Nome_Empregador"}, {71, "ACME LTDA"});
            banco.insertRow("CATAtMed", {"CodCATInt", "CodUnidade", "CID10", "Nexo"}, {71, 1, "M545", "1"});
            editaB(100, 5, [&](registers::TFrmFunciona& fb) {
                db::Table& catB = b->Atendimento().TbCat;
                catB.Refresh();
                ASSERT_TRUE(catB.Locate("CodCATInt", {71}));
                modalB.expect("FrmCat", [&](ui::Form& w) {
                    auto& c = static_cast<care::TFrmCat&>(w);
                    if (aExclui) {
                        atend().TbCat.Close();
                        atend().TbCat.Open();
                        excluiDaListaEmA(100, 5, atend().TbCat, "CodCATInt", 71, &registers::TFrmFunciona::BtnExcluiCat);
                        mensagensB.expectInfo(u("SUPER, operação abortada. A CAT 2026000111 foi excluída em outra estação."));
                    }
                    l.pressiona(c, aExclui);
                    if (aExclui) {
                        EXPECT_EQ(c.ModalResult(), ui::Form::mrCancel);
                        EXPECT_EQ(b->Cadastros().TbFunciona.State(), db::dsBrowse);
                    }
                });
                ui::press(fb.BtnEditaCat);
                if (aExclui) {
                    EXPECT_FALSE(catB.Locate("CodCATInt", {71}));
                    return;
                }
                // The report's change is saved with the employee.
                if (b->Cadastros().TbFunciona.State() != db::dsBrowse)
                    ui::press(fb.BtnOk);
            });
            EXPECT_EQ(valores(cat), aExclui ? QStringList{} : QStringList{l.depois});
            for (const char* t : {"CATAD", "CATAtMed"})
                EXPECT_EQ(linhas(QString(t) + " WHERE CodCATInt = 71"), aExclui ? 0 : 1) << t;
        }
    }
}

}  // namespace
