// The ASO release and the leaving date through the attendance form and the date dialog: what each exam type
// does to the employee's occupation, sub-locations and PPP history, what the removals give back, the refusals
// and a row held by another workstation leaving everything as it was, and the settings' check of the results.
#include "LiberacaoFixture.h"
#include "care/regras/LiberacaoASO.h"
#include "platform/db/Database.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

using care::TFrmAtend;
using planning::TFrmNovDtaPlanej;

class LiberacaoASO : public LiberacaoFixture {};

// Every type released fit, then the release removed: each gives its consequences, and the removal gives back the
// records as they were but for what a release keeps (an admission's status and dates, the planned CBO copied
// into the occupation). The planning's 2021 history row survives each removal.
TEST_F(LiberacaoASO, EachTypeReleasedAndRemoved) {
    const QDate d(2026, 3, 2);
    const QString marco = "0|7|2020-03-01|91|2020-03-01|2021-10-10|0";
    struct Caso {
        const char* nome;
        Exame exame;
        QStringList liberado;  // queries and the rows they give after the release
        bool cboMantido;       // the occupation keeps the planned CBO after the removal
    };
    const Caso casos[] = {
        {"admission of an employee without occupation",
         {102, "1", "R", 7, 9, "1", 3},
         {"SELECT CodSetor, CodFuncao, DtaInicio, Status, DtaAdm, Afastado FROM FUNCIONA WHERE CodFunc = 102",
          "7|9|2026-03-02|0|2026-03-02|1",
          "SELECT CodSetor, DtaInicio, PreenchCBO, DtaFinal FROM FuncSTFC WHERE CodFunc = 102", "7|2026-03-02|1|-",
          "SELECT CodPostoSub, DtaInicio, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodFunc = 102",
          "3|2026-03-02|2026-03-02|-"},
         false},
        {"admission finishing the sub-location at 3",
         {200, "1", "S", 7, 9, "0", {}, "1", 3},
         {"SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub", "3|2026-03-02\n4|-",
          "SELECT CodPosto, DtaInicio, DtaInicioAg, DtaFinal FROM HFUNSTFC WHERE CodFunc = 200 AND CodPosto = 3",
          "3|2020-06-01|2024-03-01|2026-03-02"},
         false},
        {"dismissal",
         {200, "2", "S"},
         {"SELECT Status, DtaDem, DtaDeslig, Afastado FROM FUNCIONA WHERE CodFunc = 200", "1|2026-03-02|2026-03-02|1",
          "SELECT DtaFinal, CodCBO FROM FuncSTFC WHERE CodFunc = 200", "2026-03-02|782510",
          "SELECT Atividades FROM HRASTFC WHERE CodFunc = 200", "OPERA MAQUINAS",
          "SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub",
          "3|2026-03-02\n4|2026-03-02",
          "SELECT CodPosto, DtaInicioAg, DtaFinal, TipoOrigem FROM HFUNSTFC WHERE CodFunc = 200 ORDER BY CodPosto, DtaFinal",
          "0|2020-03-01|2021-10-10|0\n0|2024-03-01|2026-03-02|0\n3|2024-03-01|2026-03-02|0",
          "SELECT CodPosto, DtaFinal, CodEPI FROM HEPIAG WHERE CodFunc = 200 ORDER BY CodPosto, DtaFinal",
          "0|2021-10-10|6\n0|2026-03-02|6\n3|2026-03-02|6"},
         true},
        {"change of function finishing every sub-location",
         {200, "3", "S", 8, 9, "0", {}, "2"},
         {"SELECT CodSetor, DtaInicio FROM FUNCIONA WHERE CodFunc = 200", "8|2026-03-02",
          "SELECT CodSetor, DtaInicio, DtaFinal FROM FuncSTFC WHERE CodFunc = 200 ORDER BY DtaInicio",
          "7|2020-03-01|2026-03-02\n8|2026-03-02|-",
          "SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub",
          "3|2026-03-02\n4|2026-03-02"},
         true},
        {"periodic exam moving from 4 to 5",
         {200, "4", "S", 7, 9, "1", 5, "1", 4, QDate(2026, 2, 20)},
         {"SELECT CodPostoSub, DtaInicioSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub",
          "3|2020-06-01|-\n4|2021-01-01|2026-02-20\n5|2026-03-02|-"},
         false},
        {"return to work moving to 5",
         {200, "5", "S", 7, 9, "1", 5},
         {"SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub", "3|-\n4|-\n5|-"},
         false},
        {"medical evaluation finishing 3 and moving to 5",
         {200, "6", "S", 7, 9, "1", 5, "1", 3},
         {"SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub",
          "3|2026-03-02\n4|-\n5|-",
          "SELECT Afastado FROM FUNCIONA WHERE CodFunc = 200", "1"},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = c.exame.codFunc;
        const bool admissao = c.exame.tipo == "1";
        const QStringList antes = registros(f, !admissao);
        const int cod = novo(c.exame);
        libera(f, cod, d);
        EXPECT_EQ(atendimento(cod), QStringList{"0|2026-03-02|-|F"});
        for (int i = 0; i + 1 < c.liberado.size(); i += 2)
            EXPECT_EQ(valores(c.liberado[i]).join('\n'), c.liberado[i + 1]) << c.liberado[i].toStdString();
        exclui(f, cod);
        EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
        QStringList esperado = c.cboMantido ? comCBO(antes) : antes;
        if (QString(c.exame.tipo) == "3")  // the activities the old occupation took from the planning stay with it
            esperado[5] = "7|2020-03-01|OPERA MAQUINAS";
        EXPECT_EQ(registros(f, !admissao), esperado);
        if (f == 200) {
            EXPECT_TRUE(registros(f)[3].contains(marco));
        }
        sessao->Banco().exec("UPDATE FuncSTFC SET CodCBO = NULL");
        sessao->Banco().exec("DELETE FROM HRASTFC WHERE CodFunc = 200");
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
    }
}

// An unfit result changes only the attendance, and so does its removal.
TEST_F(LiberacaoASO, AnUnfitReleaseChangesOnlyTheAttendance) {
    const QStringList antes = registros(200);
    const int cod = novo({200, "2", "S"});
    libera(200, cod, QDate(2026, 3, 2), 2);
    EXPECT_EQ(atendimento(cod), QStringList{"2|2026-03-02|-|F"});
    EXPECT_EQ(registros(200), antes);
    exclui(200, cod);
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
    EXPECT_EQ(registros(200), antes);
}

// A leaving date on a released admission closes the occupation and its sub-locations at the release date while
// the employee takes the leaving date; its removal deletes only the history ending on the release date.
TEST_F(LiberacaoASO, LeavingDateAddedAndRemoved) {
    const QStringList antes = registros(200);
    const int cod = novo({200, "1", "S"});
    libera(200, cod, QDate(2026, 3, 2));
    const QStringList liberado = registros(200);
    abre(200, cod, [&](TFrmAtend& f) {
        EXPECT_TRUE(f.LbDemissao->isEnabled());
        EXPECT_FALSE(f.LbDesligamento->isVisibleTo(&f));
    });
    confirma(200, cod, true, QDate(2026, 3, 6), 0, "deseja realmente Demitir esse Funcionário?");
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-03-02|2026-03-06|F"});
    EXPECT_EQ(valores("SELECT Status, DtaDem, DtaDeslig FROM FUNCIONA WHERE CodFunc = 200"),
              QStringList{"1|2026-03-02|2026-03-06"});
    EXPECT_EQ(valores("SELECT DtaFinal FROM FuncSTFC WHERE CodFunc = 200"), QStringList{"2026-03-02"});
    EXPECT_EQ(valores("SELECT CodPosto, DtaFinal FROM HFUNSTFC WHERE CodFunc = 200 ORDER BY CodPosto, DtaFinal"),
              (QStringList{"0|2021-10-10", "0|2026-03-02", "3|2026-03-02"}));
    EXPECT_EQ(valores("SELECT CodPostoSub, DtaFinal FROM FuncPos WHERE CodFunc = 200 ORDER BY CodPostoSub"),
              (QStringList{"3|2026-03-02", "4|2026-03-02"}));
    abre(200, cod, [&](TFrmAtend& f) {
        EXPECT_TRUE(f.LbDesligamento->isVisibleTo(&f));
        // The release goes only after the leaving date.
        messages.expectInfo(u("SUPER, operação abortada. Deve-se primeiramente excluir a Data de Demissão."));
        emit f.LbLiberaAtestado->clicked();
    });
    confirma(200, cod, true, QDate(), 0, "deseja realmente Excluir a Data do Desligamento da Empresa?");
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-03-02|-|F"});
    EXPECT_EQ(registros(200), comCBO(liberado));
    exclui(200, cod);
    EXPECT_EQ(registros(200), comCBO(antes));
}

// The leaving-date label serves neither a dismissal nor a medical evaluation, and no attendance before its release.
TEST_F(LiberacaoASO, LeavingDateLabelByType) {
    struct Caso {
        const char* tipo;
        bool liberado;
        bool ativo;
    };
    for (const Caso& c : {Caso{"2", true, false}, Caso{"6", true, false}, Caso{"4", false, false}, Caso{"4", true, true}}) {
        SCOPED_TRACE(std::string(c.tipo) + (c.liberado ? " released" : ""));
        const int cod = novo({200, c.tipo, "S"});
        if (c.liberado)
            sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado = '2026-03-01', Apto = '2' WHERE CodAtend = ?", {cod});
        abre(200, cod, [&](TFrmAtend& f) {
            EXPECT_EQ(f.LbDemissao->isEnabled(), c.ativo);
            EXPECT_EQ(f.DBRGApto->isEnabled(), c.ativo);
            EXPECT_EQ(f.LbDemissao->font().underline(), c.ativo);
        });
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
    }
}

// Each refusal shows its message with the dialog open and leaves every record and the attendance as they were.
// A refusal by a date comes before the question: a "Yes" is never followed by a refusal.
TEST_F(LiberacaoASO, RefusalsChangeNothing) {
    struct Caso {
        const char* nome;
        Exame exame;
        QDate d;
        const char* mensagem;
        bool pergunta;
        const char* preparo;
    };
    const Caso casos[] = {
        {"after today", {200, "4"}, QDate(2026, 3, 11),
         "a Data da Liberação do Atestado não pode ser maior que a Data do Sistema (data de hoje).", false, nullptr},
        {"already at the workplace", {200, "4", "S", 7, 9, "1", 3}, QDate(2026, 3, 2),
         "esse Funcionário já se encontra neste Posto de Trabalho (FILIAL).", false, nullptr},
        {"dismissal before the occupation", {200, "2"}, QDate(2020, 2, 1),
         "a Data da Liberação não pode ser menor que a Data do Inicio da Ocupação (01/03/2020).", false, nullptr},
        {"before the sub-location's final date", {200, "4", "S", 7, 9, "0", {}, "1", 3, QDate(2026, 3, 5)},
         QDate(2026, 3, 2), "a Data da Liberação não pode ser menor que a Data Final da Sublocação (05/03/2026).", false,
         nullptr},
        {"admission before the dismissal date", {200, "1"}, QDate(2026, 3, 2),
         "a Data da Liberação não pode ser menor que a Data da Demissão.", false,
         "UPDATE FUNCIONA SET DtaDem = '2026-03-05' WHERE CodFunc = 200"},
        {"dismissal before the admission", {200, "2"}, QDate(2020, 6, 1),
         "a Data da Liberação não pode ser menor que a Data de Admissão.", false,
         "UPDATE FUNCIONA SET DtaAdm = '2021-01-01' WHERE CodFunc = 200"},
        // The new occupation would start inside another one: refused after the old one was closed and its
        // history and sub-locations written, all of which goes back.
        {"change of function overlapping an occupation", {200, "3", "S", 8, 9, "0", {}, "2"}, QDate(2026, 1, 15),
         "a Data de Inicio não pode ser menor que a Data Final da Ocupação anterior (01/02/2026).", true,
         "INSERT INTO FuncSTFC (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, DtaFinal) VALUES "
         "(1, 200, 0, 8, 9, '2019-01-01', '2026-02-01')"},
        {"admission before an occupation's end", {102, "1", "R"}, QDate(2026, 1, 15),
         "a Data de Inicio não pode ser menor que a Data Final da Ocupação anterior (01/02/2026).", true,
         "INSERT INTO FuncSTFC (CodCli, CodFunc, CodPosto, CodSetor, CodFuncao, DtaInicio, DtaFinal) VALUES "
         "(1, 102, 0, 8, 9, '2025-01-01', '2026-02-01')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo)
            sessao->Banco().exec(c.preparo);
        const QStringList antes = registros(c.exame.codFunc);
        const QStringList empregado = valores("SELECT * FROM FUNCIONA ORDER BY CodFunc");
        const int cod = novo(c.exame);
        recusa(c.exame.codFunc, cod, false, c.d, u(c.mensagem), c.pergunta);
        EXPECT_EQ(registros(c.exame.codFunc), antes);
        EXPECT_EQ(valores("SELECT * FROM FUNCIONA ORDER BY CodFunc"), empregado);
        EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|A"});
        EXPECT_EQ(valores("SELECT CodUsuarioASO FROM ExClinAd WHERE CodAtend = " + QString::number(cod)),
                  QStringList{"-"});
        sessao->Banco().exec("DELETE FROM ExameCli WHERE CodAtend = ?", {cod});
        sessao->Banco().exec("DELETE FROM FuncSTFC WHERE DtaFinal = '2026-02-01'");
        sessao->Banco().exec("UPDATE FUNCIONA SET DtaAdm = '2020-03-01', DtaDem = NULL WHERE CodFunc = 200");
    }
}

// A release dated before another attendance's release touches only the attendance, and so does its removal.
TEST_F(LiberacaoASO, HistoricalReleaseTouchesOnlyTheAttendance) {
    const int posterior = novo({200, "4"});
    sessao->Banco().exec("UPDATE ExameCli SET DtaAtestado = '2026-03-05', Status = 'F' WHERE CodAtend = ?", {posterior});
    const QStringList antes = registros(200);
    const int cod = novo({200, "2"});
    libera(200, cod, QDate(2026, 3, 2));
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-03-02|-|F"});
    EXPECT_EQ(registros(200), antes);
    exclui(200, cod);
    EXPECT_EQ(registros(200), antes);
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|F"});
}

// A sub-location row held by another workstation fails the change of function half-way: nothing stays changed
// and the dialog stays open; once the row is free the same release goes through.
TEST_F(LiberacaoASO, HeldSubLocationUndoesTheWholeRelease) {
    const QStringList antes = registros(200);
    const int cod = novo({200, "3", "S", 8, 9, "0", {}, "2"});
    auto outra = db::Database::open({folders.dataFolder, sessao->Banco().schema(), "outra"});
    const qint64 rid =
        sessao->Banco().select("SELECT rowid FROM FuncPos WHERE CodPostoSub = 4").rows.first().first().toLongLong();
    outra->lockRow("FuncPos", rid);
    abre(200, cod, [&](TFrmAtend& f) {
        data(f, false, QDate(2026, 3, 2), 0, [&](TFrmNovDtaPlanej& dlg) {
            messages.expectQuestion(true, u(kLibera));
            messages.expectError();
            ui::press(dlg.BtnConfirma);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(registros(200), antes);
            outra->releaseRow("FuncPos", rid);
            messages.expectQuestion(true, u(kLibera));
            ui::press(dlg.BtnConfirma);
        });
    });
    EXPECT_EQ(atendimento(cod), QStringList{"0|2026-03-02|-|F"});
    EXPECT_EQ(valores("SELECT CodSetor, DtaInicio FROM FUNCIONA WHERE CodFunc = 200"), QStringList{"8|2026-03-02"});
}

// The settings decide whether an ASO with missing or altered results is released or printed.
TEST(LiberacaoASORegra, SettingsByResultsAndAction) {
    const care::ResultadosExames faltando{true, false};
    const care::ResultadosExames alterado{false, true};
    const care::ResultadosExames ambos{true, true};
    struct Caso {
        care::ResultadosExames r;
        const char* falt;
        const char* alt;
        const char* acao;
        const char* recusa;  // nullptr: allowed; else the part naming the results
    };
    const Caso casos[] = {
        {faltando, "0", "2", "Liberar", "sem Resultado de Exame"}, {faltando, "1", "2", "Liberar", "sem Resultado de Exame"},
        {faltando, "2", "0", "Liberar", nullptr},                  {faltando, "0", "2", "Imprimir", "sem Resultado de Exame"},
        {faltando, "1", "0", "Imprimir", nullptr},                 {alterado, "0", "1", "Liberar", "com Exames Alterados"},
        {alterado, "0", "2", "Liberar", nullptr},                  {alterado, "2", "0", "Imprimir", "com Exames Alterados"},
        {alterado, "0", "1", "Imprimir", nullptr},                 {ambos, "0", "0", "Liberar", "sem Resultado de Exame"},
        {ambos, "2", "0", "Liberar", "com Exames Alterados"},      {{}, "0", "0", "Liberar", nullptr},
    };
    for (const Caso& c : casos) {
        const auto r = care::RecusaLiberacaoASO(c.r, c.falt, c.alt, c.acao);
        SCOPED_TRACE(std::string(c.falt) + c.alt + c.acao);
        ASSERT_EQ(r.has_value(), c.recusa != nullptr);
        if (c.recusa) {
            EXPECT_EQ(*r, u("o Vesk está configurado para NÂO ") + c.acao + u(" o ASO ") + u(c.recusa) +
                              u(". Caso tenha dúvidas consulte o administrador operacional ou o suporte do sistema."));
        }
    }
}

// Through the form: the release and the ASO's print refused by the settings show the procedures first.
TEST_F(LiberacaoASO, ReleaseAndPrintCheckTheResults) {
    sessao->Banco().exec("UPDATE psystem SET LiberaASOExFalt = '1', LiberaASOExAlt = '0'");
    const int cod = novo({200, "4"});
    abre(200, cod, [&](TFrmAtend& f) {
        messages.expectInfo(u("SUPER, o Vesk está configurado para NÂO Liberar o ASO sem Resultado de Exame. Caso tenha "
                              "dúvidas consulte o administrador operacional ou o suporte do sistema."));
        emit f.LbLiberaAtestado->clicked();
        EXPECT_EQ(f.PageCAtend->currentIndex(), 4);
        sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = 'A'");
        f.PageCAtend->SetActivePageIndex(6);
        messages.expectInfo(u("SUPER, o Vesk está configurado para NÂO Imprimir o ASO com Exames Alterados. Caso tenha "
                              "dúvidas consulte o administrador operacional ou o suporte do sistema."));
        ui::press(f.BtnImprimir);
        EXPECT_EQ(f.PageCAtend->currentIndex(), 4);
    });
    EXPECT_EQ(atendimento(cod), QStringList{"0|-|-|A"});
}

// "Quem incluiu o Atestado" shows the user of a release as soon as it is confirmed, without leaving the tab; the
// removal of the release leaves that user recorded, and shown.
TEST_F(LiberacaoASO, WhoReleasedShownAtOnce) {
    const int cod = novo({200, "4", "S"});
    sessao->Banco().exec("UPDATE Usuarios SET Nome = 'SUPERVISOR' WHERE Usuario = 'SUPER'");
    abre(200, cod, [&](TFrmAtend& f) {
        EXPECT_EQ(f.EdUsuarioASO->text(), "");
        data(f, false, QDate(2026, 3, 2), 0, [&](TFrmNovDtaPlanej& dlg) {
            messages.expectQuestion(true, u(kLibera));
            ui::press(dlg.BtnConfirma);
        });
        EXPECT_EQ(f.EdUsuarioASO->text(), "SUPERVISOR");
        data(f, false, QDate(), 0, [&](TFrmNovDtaPlanej& dlg) {
            messages.expectQuestion(true, u("SUPER, deseja realmente Excluir a Data do Atestado?"));
            ui::press(dlg.BtnConfirma);
        });
        EXPECT_EQ(f.EdUsuarioASO->text(), "SUPERVISOR");
        EXPECT_EQ(valores("SELECT CodUsuarioASO FROM ExClinAd WHERE CodAtend = " + QString::number(cod)),
                  QStringList{"1"});
    });
}

}  // namespace
