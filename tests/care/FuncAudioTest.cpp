// The audiometry form, opened from the result dialog of an attendance's audiometry exam (and at a stand-in
// reception desk): a new row's defaults, the required examiner and audiometer, the exam result the ears give,
// the degree combo, the audiograms following the thresholds, the save question before printing, leaving
// unconfirmed, and the age shown at the desk.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AtendimentoFixture.h"
#include "care/UAtendim.h"
#include "care/UExamSol.h"
#include "care/UFuncAudio.h"
#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/chart/ChartWidget.h"
#include "platform/db/Field.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"

namespace {

using care::Orelha;
using care::TFrmAtend;
using care::TFrmExameSolic;
using care::TFrmFuncAudio;
using care::TFrmNovAtend;

const char* const kSaidaAudio =
    "SUPER, exitem informações sendo inseridas ou alteradas, caso saia agora perderá as mesmas. Deseja realmente sair ?";
const char* const kSalvarParaImprimir =
    "SUPER, para imprimir a Avaliação Audiológica é necessário salvar (Gravar) as informações até o momento. Deseja "
    "realmente prosseguir ?";

using Pontos = std::vector<std::optional<double>>;

Pontos pontosSerie(const chart::ChartWidget* grafico, size_t serie) {
    Pontos ys;
    const auto& linhas = grafico->chart().lines;
    if (serie < linhas.size())
        for (const chart::LinePoint& p : linhas[serie].points)
            ys.push_back(p.y);
    return ys;
}

class FuncAudio : public AtendimentoFixture {
protected:
    void SetUp() override {
        AtendimentoFixture::SetUp();
        auto& b = sessao->Banco();
        const QStringList campos{"CodUsuario", "Usuario", "Nome", "TipoUsuario", "MedExam", "MedFono", "Status"};
        b.insertRow("Usuarios", campos, {10, "ANA", "ANA", "M", "S", "N", "N"});
        b.insertRow("Usuarios", campos, {11, "BIA", "BIA", "M", "N", "S", "N"});
        b.insertRow("Usuarios", campos, {12, "CAIO", "CAIO", "M", "S", "S", "N"});
        const QStringList equip{"CodEquipamento", "Descricao", "Modelo", "DtaAfericao", "TipoEquipamento"};
        b.insertRow("Equipame", equip, {1, "AUDIO X", "AX-1", QDate(2026, 1, 15), "0"});
        b.insertRow("Equipame", equip, {2, "AUDIO SEM AFERICAO", "AX-2", QVariant(), "0"});
        b.insertRow("Equipame", equip, {3, "BALANCA", "B-1", QDate(2026, 1, 1), "1"});
    }
    // A saved periodic attendance of JOAO holding the audiometry (exam 1), done by the provider itself with BIA.
    void atendimentoComAudiometria() {
        assistente(100, [](TFrmNovAtend& f) { ui::press(f.BtnOk); });
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            escolhe(f.DBLookupCBMedico, f.DBLookupCBMedico->findData(10));
            db::Table& ex = atend().TbExameAso;
            if (!ex.Locate("CodExame", {1})) {
                ex.Append();
                ex["CodExame"].SetAsInteger(1);
                ex.Post();
            }
            ui::press(f.BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        ASSERT_FALSE(sessao->DBConecDBVesk.InTransaction());
        sessao->Banco().exec("UPDATE EXAMEASO SET Realizacao = '0', CodLaboratorio = 11, ResultExame = 'N', "
                             "DtaExame = ? WHERE CodExame = 1",
                             {QDate(2026, 3, 9)});
        atend().TbExameCli.Refresh();
        atend().TbExameAso.Refresh();
        codAtend = atend().TbExameCli["CodAtend"].AsInteger();
    }
    // The attendance form, the result dialog of exam 1 and its "Avaliação Audiológica", handed to `passo`;
    // then the dialog and the attendance are confirmed.
    void audiometria(const std::function<void(TFrmFuncAudio&)>& passo) {
        modal.expect("FrmAtend", [&](ui::Form& w) {
            ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {1}));
            modal.expect("FrmExameSolic", [&](ui::Form& d) {
                auto& dialogo = static_cast<TFrmExameSolic&>(d);
                modal.expect("FrmFuncAudio", [&](ui::Form& a) { passo(static_cast<TFrmFuncAudio&>(a)); });
                ui::press(dialogo.BtnFuncAudio);
                ui::press(dialogo.BtnOk);
            });
            sessao->Fabricas().Cria("FrmExameSolic", *sessao)->ShowModal();
            ui::press(static_cast<TFrmAtend&>(w).BtnOk);
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    // A stored audiometry of exam 1 with the given values over the defaults of a new one.
    void audiometriaGravada(const QStringList& campos, const QVariantList& valores) {
        QStringList c{"CodCli", "CodFunc", "CodAtend", "CodExame", "CodFonoaudiologo", "CodAudiomentro", "ODResultado",
                      "OEResultado", "ODGrauPerda", "OEGrauPerda", "Status", "DtaCad", "CodUsuario"};
        QVariantList v{1, 100, codAtend, 1, 11, 1, "0", "0", "0", "0", "0", QDate(2026, 3, 1), 1};
        for (int i = 0; i < campos.size(); ++i) {
            const int j = c.indexOf(campos[i]);
            if (j >= 0) {
                v[j] = valores[i];
            } else {
                c << campos[i];
                v << valores[i];
            }
        }
        sessao->Banco().insertRow("FuncAudi", c, v);
    }
    static void digitaLimiar(QWidget* w, const QString& texto) {
        w->setFocus();
        static_cast<QLineEdit*>(w)->selectAll();
        QTest::keyClicks(w, texto);
    }
    QString resultadoExame() { return valores("SELECT ResultExame FROM EXAMEASO WHERE CodExame = 1").value(0); }

    int codAtend = 0;
};

// A new audiometry: the caption, the header, the examiner taken from the exam's professional, the air thresholds
// at 0 and the bone ones empty, the finding codes; confirmed, the row is stored as shown and a normal audiometry
// leaves the exam's "N" alone.
TEST_F(FuncAudio, NewAudiometryStartsFromTheDefaults) {
    atendimentoComAudiometria();
    audiometria([&](TFrmFuncAudio& f) {
        EXPECT_EQ(f.Caption(), u("Vesk - Avaliação Audiológica - Incluindo Novo Registro"));
        EXPECT_EQ(f.EdRazaoSocial->text(), "ACME LTDA");
        EXPECT_EQ(f.EdDscFunciona->text(), "JOAO");
        EXPECT_EQ(f.EdNroRG->text(), "123");
        EXPECT_EQ(f.EdExVovezedezir->text(), u("Periódico"));
        EXPECT_EQ(f.EdIdade->text(), "45");
        EXPECT_EQ(f.EdMeses->text(), "9");
        EXPECT_EQ(f.EdUsuario->text(), "SUPER");
        EXPECT_EQ(f.DBEdDtaCad->text(), "10/03/2026");
        EXPECT_EQ(f.TbFuncAudi.State(), db::dsInsert);
        // Only speech therapists and audiometers are offered.
        EXPECT_EQ(f.DBLookupCBFonoaudiologo->count(), 2);
        EXPECT_EQ(f.DBLookupCBFonoaudiologo->currentText(), "BIA");
        EXPECT_EQ(f.DBLookupCBAudiometro->count(), 2);
        EXPECT_EQ(f.DBLookupCBAudiometro->currentIndex(), -1);
        EXPECT_EQ(f.EdDtaAfericao->text(), "");
        EXPECT_EQ(f.OD.Audio1->currentText(), u("Nada digno de nota (NDN)"));
        EXPECT_FALSE(f.OD.Audio2a5[0]->isChecked());
        EXPECT_FALSE(f.OE.Mascaramento->isChecked());
        EXPECT_EQ(f.OE.Audio7->currentText(), "Normal");
        EXPECT_EQ(f.OD.Resultado->currentText(), "Normal");
        EXPECT_FALSE(f.OD.GrauPerda->isEnabled());
        EXPECT_FALSE(f.OE.GrauPerda->isEnabled());
        EXPECT_EQ(f.DBComboBUsoEPI->currentText(), u("Não Aplicável"));
        EXPECT_FALSE(f.DBCheckBEncaminhado->isChecked());
        EXPECT_EQ(pontosSerie(f.OD.Grafico, 0), Pontos(8, 0.0));
        EXPECT_EQ(pontosSerie(f.OE.Grafico, 1), Pontos(8, std::nullopt));

        escolhe(f.DBLookupCBAudiometro, f.DBLookupCBAudiometro->findData(1));
        EXPECT_EQ(f.EdDtaAfericao->text(), "15/01/2026");
        escolhe(f.DBLookupCBAudiometro, f.DBLookupCBAudiometro->findData(2));
        EXPECT_EQ(f.EdDtaAfericao->text(), "");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT CodFonoaudiologo, CodAudiomentro, ODVA250, OEVA8k, ODVO500, OEVO4k, ODMascaramento, "
                      "OEMascaramento, ODAudio1, ODAudio2, ODAudio5, ODAudio6, OEAudio7, UsoEPI, Encaminhado, "
                      "ODResultado, OEResultado, ODGrauPerda, Status, DtaCad, CodUsuario FROM FuncAudi"),
              QStringList{"11|2|0|0|-|-|1|1|0|1|1|0|0|0|1|0|0|0|0|2026-03-10|1"});
    EXPECT_EQ(resultadoExame(), "N");
}

// Leaving the audiometer lookup shows the calibration of the audiometer it holds, however it got there.
TEST_F(FuncAudio, LeavingTheAudiometerShowsItsCalibration) {
    atendimentoComAudiometria();
    audiometria([&](TFrmFuncAudio& f) {
        f.TbFuncAudi["CodAudiomentro"].SetAsInteger(1);
        EXPECT_EQ(f.EdDtaAfericao->text(), "");
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f.DBLookupCBAudiometro, &sai);
        EXPECT_EQ(f.EdDtaAfericao->text(), "15/01/2026");
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT CodAudiomentro FROM FuncAudi"), QStringList{"1"});
}

// An exam done outside starts without examiner: each required lookup is asked for in turn, nothing stored
// meanwhile.
TEST_F(FuncAudio, ExaminerAndAudiometerAreRequired) {
    atendimentoComAudiometria();
    sessao->Banco().exec("UPDATE EXAMEASO SET Realizacao = '2', CodLaboratorio = NULL WHERE CodExame = 1");
    atend().TbExameAso.Refresh();
    audiometria([&](TFrmFuncAudio& f) {
        EXPECT_EQ(f.DBLookupCBFonoaudiologo->currentIndex(), -1);
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Fonoaudiólogo"));
        ui::press(f.BtnOk);
        EXPECT_TRUE(f.isVisible());
        escolhe(f.DBLookupCBFonoaudiologo, f.DBLookupCBFonoaudiologo->findData(12));
        messages.expectInfo(u("SUPER, é obrigatório o preenchimento do Audiômetro"));
        ui::press(f.BtnVisualizar);
        EXPECT_EQ(f.TbFuncAudi.State(), db::dsInsert);
        EXPECT_EQ(valores("SELECT count(*) FROM FuncAudi"), QStringList{"0"});
        escolhe(f.DBLookupCBAudiometro, f.DBLookupCBAudiometro->findData(1));
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT CodFonoaudiologo, CodAudiomentro FROM FuncAudi"), QStringList{"12|1"});
}

// The exam's result after "&Confirma", by the ears' results and the result before.
TEST_F(FuncAudio, ExamResultFollowsTheEars) {
    atendimentoComAudiometria();
    audiometriaGravada({}, {});
    const struct {
        int od, oe;
        const char* antes;
        const char* depois;
    } casos[] = {{0, 4, "O", "A"}, {2, 0, "N", "A"}, {3, 3, "A", "A"}, {0, 0, "A", "O"}, {0, 0, "N", "N"},
                 {0, 0, "O", "O"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.od << "/" << c.oe << " after " << c.antes);
        sessao->Banco().exec("UPDATE EXAMEASO SET ResultExame = ? WHERE CodExame = 1", {QString(c.antes)});
        atend().TbExameAso.Refresh();
        audiometria([&](TFrmFuncAudio& f) {
            EXPECT_EQ(f.Caption(), u("Vesk - Avaliação Audiológica - Visualizando Registro"));
            escolhe(f.OD.Resultado, c.od);
            escolhe(f.OE.Resultado, c.oe);
            ui::press(f.BtnOk);
        });
        EXPECT_EQ(resultadoExame(), c.depois);
        EXPECT_EQ(valores("SELECT ODResultado, OEResultado FROM FuncAudi"),
                  QStringList{QStringLiteral("%1|%2").arg(c.od).arg(c.oe)});
    }
}

// "Normal" disables the ear's degree without clearing it; a loss enables it again.
TEST_F(FuncAudio, NormalDisablesTheDegreeAndKeepsIt) {
    atendimentoComAudiometria();
    audiometriaGravada({"ODResultado", "ODGrauPerda", "OEGrauPerda"}, {"3", "4", "7"});
    audiometria([&](TFrmFuncAudio& f) {
        EXPECT_TRUE(f.OD.GrauPerda->isEnabled());
        EXPECT_EQ(f.OD.GrauPerda->currentText(), "Moderado");
        EXPECT_FALSE(f.OE.GrauPerda->isEnabled());
        EXPECT_EQ(f.OE.GrauPerda->currentText(), "Severo");
        escolhe(f.OD.Resultado, 0);
        EXPECT_FALSE(f.OD.GrauPerda->isEnabled());
        EXPECT_EQ(f.TbFuncAudi["ODGrauPerda"].AsString(), "4");
        escolhe(f.OE.Resultado, 5);
        EXPECT_TRUE(f.OE.GrauPerda->isEnabled());
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT ODResultado, ODGrauPerda, OEResultado, OEGrauPerda FROM FuncAudi"),
              QStringList{"0|4|5|7"});
}

// Each ear's audiogram shows its stored thresholds; bone conduction only where it was measured (nothing at
// 250, 6k and 8k Hz, even with all five measured). Leaving a threshold redraws its ear; Enter redraws both and
// keeps the focus.
TEST_F(FuncAudio, AudiogramsFollowTheThresholds) {
    atendimentoComAudiometria();
    QStringList campos;
    QVariantList dados;
    const QStringList hz{"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"};
    const double odAereo[] = {10, 15, 20, 25, 40, 55, 50, 35};
    for (int i = 0; i < 8; ++i) {
        campos << "ODVA" + hz[i] << "OEVA" + hz[i];
        dados << odAereo[i] << 5.0;
    }
    const QVariant odOsseo[] = {10.0, 15.0, QVariant(), 30.0, 45.0};
    for (int i = 0; i < 5; ++i) {
        campos << "ODVO" + hz[i + 1] << "OEVO" + hz[i + 1];
        dados << odOsseo[i] << 5.0 * i;
    }
    audiometriaGravada(campos, dados);
    audiometria([&](TFrmFuncAudio& f) {
        EXPECT_EQ(pontosSerie(f.OD.Grafico, 0), Pontos(std::begin(odAereo), std::end(odAereo)));
        EXPECT_EQ(pontosSerie(f.OD.Grafico, 1), (Pontos{std::nullopt, 10, 15, std::nullopt, 30, 45, std::nullopt,
                                                        std::nullopt}));
        EXPECT_EQ(pontosSerie(f.OE.Grafico, 0), Pontos(8, 5.0));
        EXPECT_EQ(pontosSerie(f.OE.Grafico, 1), (Pontos{std::nullopt, 0, 5, 10, 15, 20, std::nullopt, std::nullopt}));
        EXPECT_EQ(f.OD.Grafico->chart().lines.at(0).color, QColor(Qt::red));
        EXPECT_EQ(f.OE.Grafico->chart().lines.at(0).color, QColor(Qt::blue));

        QApplication::setActiveWindow(&f);  // focus moves and keys go through the form first, as on screen
        // Left unshown until something redraws the left ear.
        f.TbFuncAudi.Edit();
        f.TbFuncAudi["OEVA250"].SetAsFloat(60);
        digitaLimiar(f.OD.Aereo[2], "35");
        f.OD.Aereo[3]->setFocus();
        EXPECT_EQ(pontosSerie(f.OD.Grafico, 0).at(2), 35.0);
        EXPECT_EQ(pontosSerie(f.OE.Grafico, 0).at(0), 5.0);
        digitaLimiar(f.OD.Osseo[2], "20");  // the 2k bone threshold, empty so far
        QTest::keyClick(f.OD.Osseo[2], Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.OD.Osseo[2]);
        EXPECT_EQ(pontosSerie(f.OD.Grafico, 1).at(3), 20.0);
        EXPECT_EQ(pontosSerie(f.OE.Grafico, 0).at(0), 60.0);
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT ODVA1k, ODVO2k, OEVA250 FROM FuncAudi"), QStringList{"35|20|60"});
}

// Printing an unsaved audiometry asks to save it first: No prints nothing and leaves it unsaved; Yes stores it
// and runs the audiometry report by name with what this form shows. Printing changes no exam result.
TEST_F(FuncAudio, PrintingAsksToSaveFirst) {
    atendimentoComAudiometria();
    std::vector<common::OpcoesRelatorio> impressos;
    sessao->Fabricas().RegistraRelatorio(
        "TQRListFrmAudio",
        [&](common::Sessao&, const common::OpcoesRelatorio& o) -> std::unique_ptr<common::FormRelatorio> {
            impressos.push_back(o);
            throw ui::Abort();
        });
    audiometria([&](TFrmFuncAudio& f) {
        escolhe(f.DBLookupCBAudiometro, f.DBLookupCBAudiometro->findData(1));
        escolhe(f.OD.Resultado, 1);
        f.CheckBImpSemAnamnese->setChecked(true);
        messages.expectQuestion(true, u(kSalvarParaImprimir));
        ui::press(f.BtnImprimir);
        EXPECT_EQ(f.TbFuncAudi.State(), db::dsBrowse);
        ASSERT_EQ(impressos.size(), 1u);

        escolhe(f.OE.Resultado, 2);
        messages.expectQuestion(false, u(kSalvarParaImprimir));
        ui::press(f.BtnVisualizar);
        EXPECT_EQ(impressos.size(), 1u);
        EXPECT_EQ(f.TbFuncAudi.State(), db::dsEdit);
        messages.expectQuestion(true, u(kSalvarParaImprimir));
        ui::press(f.BtnVisualizar);
        ASSERT_EQ(impressos.size(), 2u);
        ui::press(f.BtnImprimir);  // saved: no question
        EXPECT_EQ(impressos.size(), 3u);
        ui::press(f.BtnCancelar);
    });
    const common::OpcoesRelatorio& o = impressos.at(0);
    const common::OpcoesAudiometria& a = o.Audiometria;
    EXPECT_EQ(o.CodCli, 1);
    EXPECT_EQ(a.CodFunc, 100);
    EXPECT_EQ(a.CodAtend, codAtend);
    EXPECT_EQ(a.CodExame, 1);
    EXPECT_EQ(o.TipoExame, 3);  // periodic
    EXPECT_TRUE(a.SemAnamnese);
    EXPECT_FALSE(a.SemMedico);
    EXPECT_EQ(a.IdadeAnos, "45");
    EXPECT_EQ(a.IdadeMeses, "9");
    EXPECT_EQ(a.CodAudiometro, 1);
    EXPECT_EQ(a.Audiometro, "AUDIO X");
    EXPECT_EQ(a.ModeloAudiometro, "AX-1");
    EXPECT_EQ(a.DtaAfericao, QDate(2026, 1, 15));
    EXPECT_EQ(a.CodFonoaudiologo, 11);
    EXPECT_EQ(a.Fonoaudiologo, "BIA");
    EXPECT_EQ(a.Setor, "PRODUCAO");
    EXPECT_EQ(a.Funcao, "OPERADOR");
    EXPECT_EQ(valores("SELECT ODResultado, OEResultado FROM FuncAudi"), QStringList{"1|2"});
    EXPECT_EQ(resultadoExame(), "N");
}

// Leaving an unconfirmed audiometry asks first (No stays); Yes leaves neither the row nor its notes.
TEST_F(FuncAudio, LeavingUnconfirmedKeepsNothing) {
    atendimentoComAudiometria();
    audiometria([&](TFrmFuncAudio& f) {
        f.OD.Obs->setFocus();
        QTest::keyClicks(f.OD.Obs, "ZUMBIDO");
        f.DBMemoObsConclusao->setFocus();
        EXPECT_EQ(f.TbAudioObs.State(), db::dsInsert);
        messages.expectQuestion(false, u(kSaidaAudio));
        ui::press(f.BtnCancelar);
        EXPECT_TRUE(f.isVisible());
        messages.expectQuestion(true, u(kSaidaAudio));
        ui::press(f.BtnCancelar);
    });
    EXPECT_EQ(valores("SELECT count(*) FROM FuncAudi"), QStringList{"0"});
    EXPECT_EQ(valores("SELECT count(*) FROM AudioObs"), QStringList{"0"});
    EXPECT_EQ(resultadoExame(), "N");
}

// Confirmed with notes, they are stored with the audiometry's key.
TEST_F(FuncAudio, NotesAreStoredWithTheAudiometry) {
    atendimentoComAudiometria();
    audiometria([&](TFrmFuncAudio& f) {
        escolhe(f.DBLookupCBAudiometro, f.DBLookupCBAudiometro->findData(1));
        f.OE.MascaramentoObs->setFocus();
        QTest::keyClicks(f.OE.MascaramentoObs, "RUIDO BRANCO");
        f.DBMemoObsConclusao->setFocus();
        QTest::keyClicks(f.DBMemoObsConclusao, "SEM ALTERACOES");
        f.OD.Obs->setFocus();
        ui::press(f.BtnOk);
    });
    EXPECT_EQ(valores("SELECT CodCli, CodFunc, CodAtend, CodExame, OEMascaramento, ObsConclusao FROM AudioObs"),
              QStringList{QStringLiteral("1|100|%1|1|RUIDO BRANCO|SEM ALTERACOES").arg(codAtend)});
}

// At the reception desk the header takes the exam row's type and the age at the attendance's date; an employee
// without a birth date shows no age, the previous employee's age cleared.
TEST_F(FuncAudio, AgeFromTheDeskAtTheAttendanceDate) {
    auto& b = sessao->Banco();
    const QStringList cli{"CodCli", "CodFunc", "CodAtend", "TipoExVovezedezir", "CodSetor", "CodFuncao", "DtaCad",
                          "DtaAtestado", "Status"};
    b.insertRow("EXAMECLI", cli, {1, 100, 901, "4", 7, 9, QDate(2026, 3, 1), QDate(2025, 5, 20), "A"});
    b.insertRow("EXAMECLI", cli, {1, 100, 902, "2", 8, 9, QDate(2026, 2, 19), QVariant(), "A"});
    b.insertRow("EXAMECLI", cli, {1, 103, 903, "4", 7, 9, QDate(2026, 3, 1), QVariant(), "A"});
    const std::tuple<int, int, const char*> exames[] = {{100, 901, "4"}, {100, 902, "2"}, {103, 903, "4"}};
    for (const auto& [func, at, tipo] : exames)
        b.insertRow("EXAMEASO", {"CodCli", "CodFunc", "CodAtend", "CodExame", "TipoExVovezedezir", "ResultExame",
                                 "Realizacao", "CodPosto"},
                    {1, func, at, 1, tipo, "N", "2", 0});
    db::Table& ex = atend().TbExameAso;
    db::DataSource* mestre = ex.MasterSource();
    ex.Close();
    ex.SetMasterSource(nullptr);
    ex.Open();
    auto balcao = ui::Form::create<ui::Form>(context, QStringLiteral("FrmEmpAtend"));
    const struct {
        int func, atend;
        const char* tipo;
        const char* anos;
        const char* meses;
        const char* setor;
    } casos[] = {{100, 901, "Periódico", "45", "0", "PRODUCAO"},  // the certificate's date
                 {100, 902, "Demissional", "45", "8", "EXPEDICAO"},  // no certificate: the attendance's date
                 {103, 903, "Periódico", "", "", "PRODUCAO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atend);
        atend().ExamesAtendimento.IdadeAnos = 40;  // another employee's
        atend().ExamesAtendimento.IdadeMeses = 2;
        ASSERT_TRUE(fun().Locate("CodFunc", {c.func}));
        ASSERT_TRUE(ex.Locate("CodAtend;CodExame", {c.atend, 1}));
        common::OpcoesRelatorio opcoes;
        modal.expect("FrmFuncAudio", [&](ui::Form& w) {
            auto& f = static_cast<TFrmFuncAudio&>(w);
            EXPECT_EQ(f.EdExVovezedezir->text(), u(c.tipo));
            EXPECT_EQ(f.EdIdade->text(), c.anos);
            EXPECT_EQ(f.EdMeses->text(), c.meses);
            opcoes = f.OpcoesImpressao();
            messages.expectQuestion(true, u(kSaidaAudio));
            ui::press(f.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmFuncAudio", *sessao)->ShowModal();
        EXPECT_EQ(atend().ExamesAtendimento.IdadeAnos.has_value(), *c.anos != '\0');
        EXPECT_EQ(opcoes.Audiometria.IdadeAnos, c.anos);
        EXPECT_EQ(opcoes.Audiometria.Setor, c.setor);
        EXPECT_EQ(opcoes.Audiometria.Funcao, "OPERADOR");
        EXPECT_EQ(opcoes.TipoExame, u(c.tipo) == u("Periódico") ? 3 : 1);
        ex.Cancel();
        fun().Cancel();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    }
    balcao.reset();
    ex.Close();
    ex.SetMasterSource(mestre);
    ex.Open();
}

// "Avaliação Audiológica" first requires the exam's "Data Realizada", as it requires the professional, so an
// audiometry never leaves its exam altered without the date the annual report counts by.
TEST_F(FuncAudio, AudiometryNeedsTheExamsDate) {
    atendimentoComAudiometria();
    sessao->Banco().exec("UPDATE EXAMEASO SET DtaExame = NULL WHERE CodExame = 1");
    atend().TbExameAso.Refresh();
    modal.expect("FrmAtend", [&](ui::Form& w) {
        ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {1}));
        modal.expect("FrmExameSolic", [&](ui::Form& d) {
            auto& dialogo = static_cast<TFrmExameSolic&>(d);
            messages.expectInfo(u("SUPER, é obrigatório o preenchimento da Data Realizada."));
            ui::press(dialogo.BtnFuncAudio);
            EXPECT_TRUE(dialogo.isVisible());
            ui::press(dialogo.BtnCancelar);
        });
        sessao->Fabricas().Cria("FrmExameSolic", *sessao)->ShowModal();
        ui::press(static_cast<TFrmAtend&>(w).BtnOk);
    });
    sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
    EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
    EXPECT_EQ(valores("SELECT COUNT(*) FROM FuncAudi"), QStringList{"0"});
}

// "E&xcluir" on the audiometry exam of the attendance form takes its audiometry and notes with it; the attendance's
// "&Confirma" keeps the deletion, its "C&ancelar" brings all three back.
TEST_F(FuncAudio, DeletingTheAudiometryExamFromTheAttendance) {
    atendimentoComAudiometria();
    audiometriaGravada({}, {});
    sessao->Banco().insertRow("AudioObs", {"CodCli", "CodFunc", "CodAtend", "CodExame", "ObsConclusao"},
                              {1, 100, codAtend, 1, "NORMAL"});
    const auto linhas = [this] {
        return QStringList{valores("SELECT COUNT(*) FROM EXAMEASO WHERE CodExame = 1").value(0),
                           valores("SELECT COUNT(*) FROM FuncAudi").value(0),
                           valores("SELECT COUNT(*) FROM AudioObs").value(0)};
    };
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        atend().TbExameAso.Refresh();
        modal.expect("FrmAtend", [&](ui::Form& w) {
            auto& f = static_cast<TFrmAtend&>(w);
            ASSERT_TRUE(atend().TbExameAso.Locate("CodExame", {1}));
            messages.expectQuestion(true, u("SUPER, Deseja realmente excluir ( Deletar ) este registro?"));
            ui::press(f.BtnExExameSolic);
            EXPECT_FALSE(atend().TbExameAso.Locate("CodExame", {1}));
            if (confirma) {
                ui::press(f.BtnOk);
            } else {
                messages.expectQuestion(true, u(kSaidaAudio));
                ui::press(f.BtnCancelar);
            }
        });
        sessao->Fabricas().Cria("FrmAtend", *sessao)->ShowModal();
        EXPECT_FALSE(sessao->DBConecDBVesk.InTransaction());
        EXPECT_EQ(linhas(), confirma ? QStringList({"0", "0", "0"}) : QStringList({"1", "1", "1"}));
    }
}

}  // namespace
