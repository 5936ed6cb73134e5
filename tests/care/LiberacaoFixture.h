#pragma once

// An employee with an occupation at the head office since 2020, open sub-locations at workplaces 3 and 4 and a
// history row the planning generated; attendances written as the wizard leaves them, and the attendance form
// opened on one of them with the planning's date dialog registered.
#include <QComboBox>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "planning/RegistraFormularios.h"
#include "planning/UNovDtaPlanej.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"



inline const char* const kSaida =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";
inline const char* const kLibera = "SUPER, deseja realmente Liberar o Atestado?";

// An attendance as the wizard leaves it: its type and kind, the occupation examined and the complement's choices.
struct Exame {
    Exame(int codFunc_ = 200, QString tipo_ = "4", QString exame_ = "S", int setor_ = 7, int funcao_ = 9,
          QString sublocacao_ = "0", QVariant postoSub_ = {}, QString fin_ = "0", QVariant postoFin_ = {},
          QDate dtaFinal_ = {})
        : codFunc(codFunc_), tipo(tipo_), exame(exame_), setor(setor_), funcao(funcao_), sublocacao(sublocacao_),
          postoSub(postoSub_), fin(fin_), postoFin(postoFin_), dtaFinal(dtaFinal_) {}
    int codFunc;
    QString tipo;
    QString exame;
    int setor;
    int funcao;
    QString sublocacao;
    QVariant postoSub;
    QString fin;
    QVariant postoFin;
    QDate dtaFinal;
};

// The attendance form's dates on attendances of any employee: the planning's date dialog registered, results
// missing or altered letting an ASO go.
class PassosLiberacao : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        planning::RegistraFormularios(sessao->Fabricas());
        sessao->Banco().exec("UPDATE psystem SET LiberaASOExFalt = '2', LiberaASOExAlt = '2'");
    }
    int novo(const Exame& e) {
        auto& b = sessao->Banco();
        const int cod = ++ultimo_;
        b.insertRow("ExameCli", {"CodCli", "CodFunc", "CodAtend", "Exame", "TipoExVovezedezir", "CodPosto", "CodSetor",
                                 "CodFuncao", "CodMedExam", "Apto", "Status", "DtaCad"},
                    {1, e.codFunc, cod, e.exame, e.tipo, 0, e.setor, e.funcao, 1, "0", "A", QDate(2026, 1, 2)});
        b.insertRow("ExClinAd", {"CodAtend", "Sublocacao", "CodPostoSub", "CodSetorSub", "CodFuncaoSub", "SublocacaoFin",
                                 "CodPostoFin", "DtaFinal", "OcupASO"},
                    {cod, e.sublocacao, e.postoSub, e.postoSub.isNull() ? QVariant() : QVariant(7),
                     e.postoSub.isNull() ? QVariant() : QVariant(9), e.fin, e.postoFin,
                     e.dtaFinal.isValid() ? QVariant(e.dtaFinal) : QVariant(), "1"});
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame"},
                    {1, e.codFunc, cod, 0, "N"});
        return cod;
    }
    // The attendance form on attendance `cod`, handed to `passo`, then closed without changes pending.
    void abre(int codFunc, int cod, const std::function<void(care::TFrmAtend&)>& passo) {
        fun().Refresh();
        ASSERT_TRUE(fun().Locate("CodFunc", {codFunc}));
        atend().TbExameCli.Refresh();
        ASSERT_TRUE(atend().TbExameCli.Locate("CodAtend", {cod}));
        modal.expect("FrmAtend", [&](ui::Form& f) {
            auto& form = static_cast<care::TFrmAtend&>(f);
            form.PageCAtend->SetActivePageIndex(6);
            passo(form);
            if (atend().TbExameCli.State() != db::dsBrowse)
                messages.expectQuestion(true, u(kSaida));
            ui::press(form.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    // A click on the label whose dialog gets `data` (none: the date shown) and `apto`, then `dialogo`.
    void data(care::TFrmAtend& f, bool demissao, const QDate& d, int apto,
              const std::function<void(planning::TFrmNovDtaPlanej&)>& dialogo) {
        modal.expect("FrmNovDtaPlanej", [&](ui::Form& form) {
            auto& dlg = static_cast<planning::TFrmNovDtaPlanej&>(form);
            if (d.isValid())
                dlg.MaskEdDtaInicio->SetDate(d);
            dlg.ComboBResultado->setCurrentIndex(apto);
            dialogo(dlg);
        });
        emit(demissao ? f.LbDemissao : f.LbLiberaAtestado)->clicked();
    }
    // Confirms with Yes to the question.
    void confirma(int codFunc, int cod, bool demissao, const QDate& d, int apto, const char* pergunta) {
        abre(codFunc, cod, [&](care::TFrmAtend& f) {
            data(f, demissao, d, apto, [&](planning::TFrmNovDtaPlanej& dlg) {
                messages.expectQuestion(true, u("SUPER, ") + u(pergunta));
                ui::press(dlg.BtnConfirma);
            });
        });
    }
    void libera(int codFunc, int cod, const QDate& d, int apto = 0) {
        confirma(codFunc, cod, false, d, apto, "deseja realmente Liberar o Atestado?");
    }
    void exclui(int codFunc, int cod) {
        confirma(codFunc, cod, false, QDate(), 0, "deseja realmente Excluir a Data do Atestado?");
    }
    // A refusal inside the dialog: the message, the dialog still open for another date, then cancelled. A removal's
    // (`d` none: the date shown) has no other date: the refusal closes the dialog. Either way the attendance is left
    // as the click found it, nothing in edit.
    void recusa(int codFunc, int cod, bool demissao, const QDate& d, const QString& mensagem, bool pergunta = true) {
        abre(codFunc, cod, [&](care::TFrmAtend& f) {
            data(f, demissao, d, 0, [&](planning::TFrmNovDtaPlanej& dlg) {
                if (pergunta)
                    messages.expectQuestion(true, u(demissao ? "SUPER, deseja realmente Demitir esse Funcionário?" : kLibera));
                messages.expectInfo(u("SUPER, ") + mensagem);
                ui::press(dlg.BtnConfirma);
                EXPECT_EQ(dlg.isVisible(), d.isValid());
                if (dlg.isVisible())
                    ui::press(dlg.BtnCancelar);
            });
            EXPECT_EQ(atend().TbExameCli.State(), db::dsBrowse);
        });
    }
    QStringList atendimento(int cod) {
        return valores("SELECT Apto, DtaAtestado, DtaAtestado2, Status FROM ExameCli WHERE CodAtend = " +
                       QString::number(cod));
    }
    int ultimo_ = 900;
};

class LiberacaoFixture : public PassosLiberacao {
protected:
    void SetUp() override {
        PassosLiberacao::SetUp();
        auto& b = sessao->Banco();
        // MARIA: in 7/9 since 01/03/2020, at workplaces 3 and 4 since 2020 and 2021.
        criaFuncionario(b, 1,
                        {{"CodFunc", 200}, {"Nome", "MARIA"}, {"DtaNasc", QDate(1985, 1, 1)}, {"DtaAdm", QDate(2020, 3, 1)},
                         {"CodSetor", 7}, {"CodFuncao", 9}, {"DtaInicio", QDate(2020, 3, 1)}, {"Afastado", "1"}});
        b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "PreenchCBO"},
                    {1, 200, 0, 7, 9, QDate(2020, 3, 1), "1"});
        criaPosto(b, 1, {{"CodPosto", 4}, {"Nome", "DEPOSITO"}, {"PPP", "0"}, {"ASO", "0"}});
        criaPosto(b, 1, {{"CodPosto", 5}, {"Nome", "GALPAO"}, {"PPP", "0"}, {"ASO", "0"}});
        const QStringList ocup{"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"};
        const QVariantList chave{1, 200, 0, 7, 9, QDate(2020, 3, 1)};
        for (const auto& [posto, inicio] : {std::pair{3, QDate(2020, 6, 1)}, std::pair{4, QDate(2021, 1, 1)}})
            b.insertRow("FuncPos", ocup + QStringList{"CodPostoSub", "CodSetorSub", "CodFuncaoSub", "DtaInicioSub", "PPP"},
                        chave + QVariantList{posto, 7, 9, inicio, "0"});
        // A history row the planning generated when an agent was deleted from it.
        b.insertRow("HFUNSTFC", ocup + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal", "TipoOrigem"},
                    chave + QVariantList{91, 1, QDate(2020, 3, 1), QDate(2021, 10, 10), "0"});
        b.insertRow("HEPIAG", ocup + QStringList{"CodRisco", "CodAgRisco", "DtaInicioAg", "DtaFinal", "CodEPI"},
                    chave + QVariantList{91, 1, QDate(2020, 3, 1), QDate(2021, 10, 10), 6});
        fun().Refresh();
    }
    // The employee's own occupation fields, then his occupation records, one entry per table:
    // FUNCIONA, FuncSTFC, FuncPos, HFUNSTFC, HEPIAG, HRASTFC.
    QStringList registros(int codFunc, bool comStatus = true) {
        const QString f = QString::number(codFunc);
        const QString consultas[] = {
            "SELECT CodSetor, CodFuncao, DtaInicio, DtaDem, DtaDeslig" + QString(comStatus ? ", Status" : "") +
                " FROM FUNCIONA WHERE CodFunc = " + f,
            "SELECT CodSetor, CodFuncao, DtaInicio, DtaFinal, CodCBO FROM FuncSTFC WHERE CodFunc = " + f +
                " ORDER BY DtaInicio",
            "SELECT CodSetor, CodFuncao, DtaInicio, CodPostoSub, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodFunc = " +
                f + " ORDER BY CodPostoSub, DtaInicioSub",
            "SELECT CodPosto, CodSetor, DtaInicio, CodRisco, DtaInicioAg, DtaFinal, TipoOrigem FROM HFUNSTFC WHERE "
            "CodFunc = " + f + " ORDER BY CodPosto, DtaInicio, CodRisco, DtaInicioAg",
            "SELECT CodPosto, DtaInicio, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = " + f +
                " ORDER BY CodPosto, DtaInicio, DtaFinal",
            "SELECT CodSetor, DtaInicio, Atividades FROM HRASTFC WHERE CodFunc = " + f};
        QStringList r;
        for (const QString& c : consultas)
            r << valores(c).join(';');
        return r;
    }
    // The head office's 2020 occupation with the planned CBO a release copied into it.
    static QStringList comCBO(QStringList r) {
        r[1].replace("7|9|2020-03-01|-|-", "7|9|2020-03-01|-|782510");
        return r;
    }
};

