// The exam sheet, the prescription, the referral letter and the audiometry report of an attendance over the
// documents fixture: code tables from cases, then each report's page dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DocumentosFixture.h"
#include "PaginasImpressas.h"
#include "TextosLongos.h"
#include "care/regras/BlocoAtendimento.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/EtiquetasEmpresas.h"
#include "reports/QRListFormEmpresas.h"
#include "reports/UPAudio.h"
#include "reports/UPExClin.h"
#include "reports/regras/CodigosAudiometria.h"
#include "reports/regras/ConsultasEmpresas.h"

namespace {

using reports::CampoAudio;
using reports::CorAudio;
using reports::TextoAudio;

TEST(CodigosAudiometria, EachCodeAndItsText) {
    const struct {
        CampoAudio campo;
        const char* codigo;
        const char* texto;  // null: the design text stays
        CorAudio cor;
    } casos[] = {
        {CampoAudio::Audio1, "1", "(   ) N.D.N     ( X ) A Esclarecer", CorAudio::Preto},
        {CampoAudio::Audio1, "0", nullptr, CorAudio::Preto},
        {CampoAudio::Audio2, "0", "( X ) Cerumem", CorAudio::Preto},
        {CampoAudio::Audio2, "1", nullptr, CorAudio::Preto},
        {CampoAudio::Audio6Caixa, "0", nullptr, CorAudio::Preto},
        {CampoAudio::Audio6Caixa, "2", "( X ) Obstrução do (CAE):", CorAudio::Preto},
        {CampoAudio::Audio6Valor, "0", "Normal", CorAudio::Preto},
        {CampoAudio::Audio6Valor, "2", "Total", CorAudio::Vermelho},
        {CampoAudio::Audio7Caixa, "9", "( X ) Alteração na membrana timpânica:", CorAudio::Preto},
        {CampoAudio::Audio7Valor, "9", nullptr, CorAudio::Preto},
        {CampoAudio::Audio7Valor, "3", "Retraída", CorAudio::Vermelho},
        {CampoAudio::Resultado, "0", "Normal", CorAudio::Azul},
        {CampoAudio::Resultado, "3", "Perda Auditiva Condutiva", CorAudio::Vermelho},
        {CampoAudio::GrauPerda, "4", "Moderado", CorAudio::Preto},
        {CampoAudio::GrauPerda, "", nullptr, CorAudio::Preto},   // no degree: blank, no conversion error
        {CampoAudio::GrauPerda, "X", nullptr, CorAudio::Preto},  // an unknown one too
        {CampoAudio::Mascaramento, "0", "Mascaramento ( X )", CorAudio::Preto},
        {CampoAudio::UsoEPIAuricular, "1", "( X ) Usa EPI auricular", CorAudio::Preto},
        {CampoAudio::UsoEPIAuricular, "2", nullptr, CorAudio::Preto},
        {CampoAudio::UsoEPIRecomendado, "2", "( X ) Recomenda-se uso de EPI em ambientes ruidosos", CorAudio::Preto},
        {CampoAudio::Encaminhado, "0", "( X ) Encaminhado para avaliação e conduta otorrinolaringológica",
         CorAudio::Preto},
    };
    for (const auto& c : casos) {
        // Labels a failure with the code and the field's underlying integer, so the failing row
        // can be found in the table.
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(int(c.campo)));
        // Codes are plain ASCII and go in as Latin-1, while the expected texts carry accented
        // letters ("Obstrução", "timpânica") and so are read as UTF-8.
        const auto t = reports::TextoCodigoAudio(c.campo, QString::fromLatin1(c.codigo));
        // Rows without a text expect an empty optional, including the blank and unknown degree
        // codes, and skip the comparison.
        if (!c.texto) {
            EXPECT_FALSE(t.has_value());
            continue;
        }
        // The assertion stops the row before the dereference; text and color are compared together
        // as one TextoAudio.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, (TextoAudio{QString::fromUtf8(c.texto), c.cor}));
    }
}

// A threshold prints with no trailing zeros and a comma as decimal separator: 25.0 gives "25",
// 27.5 gives "27,5", -10.0 keeps its sign, and a missing threshold prints as an empty string.
TEST(CodigosAudiometria, ThresholdsWithoutTrailingZeros) {
    EXPECT_EQ(reports::LimiarAudio(25.0), "25");
    EXPECT_EQ(reports::LimiarAudio(27.5), "27,5");
    EXPECT_EQ(reports::LimiarAudio(-10.0), "-10");
    EXPECT_EQ(reports::LimiarAudio(std::nullopt), "");
}

// Systolic then diastolic, joined by three spaces, "X" and four spaces; a missing second value
// still leaves the separator ("12   X    "), and two empty values give an empty string.
TEST(ExameClinico, BloodPressureInTheOrderTheFormTakesIt) {
    EXPECT_EQ(reports::PressaoArterialExame("12", "8"), "12   X    8");
    EXPECT_EQ(reports::PressaoArterialExame("12", ""), "12   X    ");
    EXPECT_EQ(reports::PressaoArterialExame("", ""), "");
}

// The report's audiograms draw the air thresholds only, an unrecorded one no point; the bone thresholds are
// the table's.
TEST(CodigosAudiometria, TheReportsAudiogramIsTheAirSeries) {
    // Eight air thresholds with index 2 unrecorded, and two bone thresholds that would show up as
    // a second drawn series if the chart plotted them.
    care::LimiaresOrelha l;
    l.aereo = {10.0, 15.0, std::nullopt, 25.0, 30.0, 40.0, 45.0, 50.0};
    l.osseo[1] = 5.0;
    l.osseo[2] = 10.0;
    // The same thresholds feed both ears, so only the series color may differ between them.
    for (care::Orelha orelha : {care::Orelha::Direita, care::Orelha::Esquerda}) {
        const chart::Chart c = reports::AudiogramaAudio(l, orelha);
        std::vector<std::vector<std::optional<double>>> desenhadas;
        // Series whose points all lack a y value are left out, so only series that actually draw
        // something are counted.
        for (const chart::LineSeries& s : c.lines) {
            std::vector<std::optional<double>> pontos;
            for (const auto& p : s.points)
                pontos.push_back(p.y);
            if (std::any_of(pontos.begin(), pontos.end(), [](const auto& y) { return y.has_value(); }))
                desenhadas.push_back(pontos);
        }
        // Exactly one series draws, and it equals the air thresholds point by point, the
        // unrecorded one kept as an empty point.
        ASSERT_EQ(desenhadas.size(), 1u);
        EXPECT_EQ(desenhadas[0], std::vector<std::optional<double>>(l.aereo.begin(), l.aereo.end()));
        // The first series is the drawn one: red for the right ear, blue for the left.
        EXPECT_EQ(c.lines.front().color, orelha == care::Orelha::Direita ? QColor(Qt::red) : QColor(Qt::blue));
        // The y axis spans -20 to 120 and is inverted.
        EXPECT_EQ(c.y.minimum, -20);
        EXPECT_EQ(c.y.maximum, 120);
        EXPECT_TRUE(c.y.inverted);
    }
}

// Fixture for the attendance documents: the base SetUp is followed by registra, posiciona places
// the register and attendance cursors, and TearDown closes the three tables before the base
// teardown.
class DocumentosAtendimento : public DocumentosFixture {
protected:
    void SetUp() override {
        DocumentosFixture::SetUp();
        registra();
    }
    // The main window on the company, Ana and her attendance, as the attendance form leaves it.
    void posiciona() {
        auto& c = sessao->Cadastros();
        // A table is opened only if it is not already active, so calling posiciona again or after
        // a test opened one does not reopen it.
        for (db::Table* t : {&c.TbClientes, &c.TbFunciona, &sessao->Atendimento().TbExameCli})
            if (!t->Active())
                t->Open();
        // The company, Ana and her attendance must all be located; the reports read these current
        // rows.
        ASSERT_TRUE(c.TbClientes.Locate("CodCli", {Empresa}));
        ASSERT_TRUE(c.TbFunciona.Locate("CodFunc", {Ana}));
        ASSERT_TRUE(sessao->Atendimento().TbExameCli.Locate("CodAtend", {Atend}));
    }
    void TearDown() override {
        auto& c = sessao->Cadastros();
        // Closed in the reverse order of opening, before the base fixture tears the session down.
        for (db::Table* t : {&sessao->Atendimento().TbExameCli, &c.TbFunciona, &c.TbClientes})
            t->Close();
        DocumentosFixture::TearDown();
    }
    // Options for the company; TipoExame stays -1 unless a test passes the exam type whose box the
    // sheet marks (3 or 5 below).
    common::OpcoesRelatorio opcoes(int tipo = -1) {
        common::OpcoesRelatorio o;
        o.CodCli = Empresa;
        o.TipoExame = tipo;
        return o;
    }
};

// The exam sheet with vital signs, two findings answered 'S' and one 'N', an EPI answer and three
// exams done, checked against the golden dump and field by field.
TEST_F(DocumentosAtendimento, ExamSheet) {
    atendimento("4", QVariant());
    auto& b = sessao->Banco();
    // No WHERE clause: every ExameCli row gets these values; PAD 12 and PAS 8 print as "12   X
    // 8".
    b.exec("UPDATE ExameCli SET PAD = 12, PAS = 8, Pulso = 70, Peso = 70.5, Altura = 1.7, DtaDUM = '2026-02-20', "
           "Exam01 = 'S', Exam02 = 'N', Exam22 = 'S'");
    b.exec("UPDATE ExClinAd SET UsoEPI = 'PROTETOR AURICULAR'");
    exameFeito(0, QVariant(), 0);
    exameFeito(2, QVariant(), 12);
    exameFeito(3, QVariant(), 12);
    posiciona();
    // TipoExame 3 is the type whose box QRLbMarca[3] shows as "(X)".
    reports::TQRListFormExamCli f(*sessao, opcoes(3));
    const report::Pages p = f.Prepare();
    // The prepared pages are compared with the stored dump "exame_clinico.txt".
    checkGolden("exame_clinico.txt", p);
    const QStringList t = textsOf(p);
    EXPECT_TRUE(t.contains("12   X    8"));
    EXPECT_TRUE(t.contains("HEMOGRAMA / RX TORAX"));
    EXPECT_TRUE(t.contains("PROTETOR AURICULAR"));
    EXPECT_TRUE(t.contains("TORNEIRO"));
    EXPECT_EQ(f.QRLbExam[0]->Caption, "Cabeça e Pescoço");
    EXPECT_EQ(f.QRLbMarca[3]->Caption, "(X)");
    // A finding marks "X" only for "S".
    QStringList marcas;
    // Each finding label's OnPrint handler rewrites its text; running it on the caption gives what
    // would print.
    for (report::Label* l : f.QRLbMarcaExam) {
        QString texto = l->Caption;
        l->OnPrint(*l, texto);
        marcas << texto;
    }
    // Exam01 and Exam22 were set to 'S', so two labels print "X"; Exam02 is 'N'.
    EXPECT_EQ(marcas.count("X"), 2);
    QString texto;
    // Run from an empty text, the handler of the label at index 1 leaves it empty.
    f.QRLbMarcaExam[1]->OnPrint(*f.QRLbMarcaExam[1], texto);
    EXPECT_EQ(texto, "");
}

// The EPI answer the attendance form holds prints before the form is saved, like the vital signs beside it.
TEST_F(DocumentosAtendimento, ExamSheetPrintsTheEpiAnswerTheFormHolds) {
    // A saved EPI answer prints first; then unsaved edits to the EPI answer and to PAD must print
    // as well, and are cancelled afterwards.
    atendimento("4", QVariant());
    sessao->Banco().exec("UPDATE ExClinAd SET UsoEPI = 'LUVAS'");
    posiciona();
    db::Table& ad = sessao->Atendimento().TbExClinAd;
    ad.Open();
    ASSERT_FALSE(ad.IsEmpty());
    {
        reports::TQRListFormExamCli f(*sessao, opcoes(3));
        f.Prepare();
        EXPECT_EQ(f.QRLbUsoEPI->Caption, "LUVAS");
    }
    // The table goes into edit and the new value is never posted, so the report has to read the
    // edit buffer.
    ad.Edit();
    ad["UsoEPI"].SetAsString("PROTETOR AURICULAR");
    sessao->Atendimento().TbExameCli["PAD"].SetAsString("13");
    reports::TQRListFormExamCli f(*sessao, opcoes(3));
    const QStringList t = textsOf(f.Prepare());
    EXPECT_EQ(f.QRLbUsoEPI->Caption, "PROTETOR AURICULAR");
    // PAD 13 with no PAS set gives "13   X    ", as PressaoArterialExame("13", "").
    EXPECT_TRUE(t.contains("13   X    "));
    // Cancelling leaves the database as SetUp left it for TearDown and later tests.
    ad.Cancel();
    sessao->Atendimento().TbExameCli.Cancel();
    // The employee table is cancelled only if it ended in edit state.
    if (sessao->Cadastros().TbFunciona.State() == db::dsEdit)
        sessao->Cadastros().TbFunciona.Cancel();
    // TearDown closes only the three tables posiciona opens, so the one opened here is closed
    // here.
    ad.Close();
}

// A type "6" attendance printed with exam type 5: no type box is marked and the memo of requested
// exams stays empty.
TEST_F(DocumentosAtendimento, ExamSheetOfAMedicalAssessmentMarksNoType) {
    atendimento("6", QVariant());
    posiciona();
    reports::TQRListFormExamCli f(*sessao, opcoes(5));
    f.Prepare();
    for (report::Label* l : f.QRLbMarca)
        EXPECT_EQ(l->Caption, "(  )");
    EXPECT_EQ(f.QRMemoExames->Lines, "");
}

TEST_F(DocumentosAtendimento, PrescriptionGrowsWithItsText) {
    atendimento("4", QVariant());
    // Text with line breaks and a blank line; each line prints as its own text, which the contains
    // check on the middle line relies on.
    insere("RECEITUA", {{"CodAtend", Atend}, {"Receituario", "DIPIRONA 500MG\n1 COMPRIMIDO DE 6 EM 6 HORAS\n\nREPOUSO"}});
    posiciona();
    const report::Pages p = documento("TQRListFormReceitu", opcoes());
    checkGolden("receituario.txt", p);
    EXPECT_TRUE(textsOf(p).contains("1 COMPRIMIDO DE 6 EM 6 HORAS"));
}

// A prescription longer than a sheet goes on to the next one, under the header that names the employee; the
// signature comes after its last line.
TEST_F(DocumentosAtendimento, APrescriptionLongerThanASheetGoesOn) {
    // Eight copies of the ten sentences, one per line, make a prescription that fills exactly two
    // sheets.
    atendimento("4", QVariant());
    QStringList linhas;
    for (int i = 1; i <= 8; ++i)
        linhas << textos_longos::dezFrases();
    insere("RECEITUA", {{"CodAtend", Atend}, {"Receituario", linhas.join(QLatin1Char('\n'))}});
    posiciona();
    const report::Pages p = documento("TQRListFormReceitu", opcoes());
    ASSERT_EQ(p.count(), 2);
    // palavrasQueFaltam lists words of the given texts that did not print and sobrepostos lists
    // texts printed over others; both must be empty.
    EXPECT_EQ(palavrasQueFaltam(p, linhas), QStringList());
    EXPECT_EQ(sobrepostos(p), QStringList());
    // The employee's name first prints on sheet 0, the signature caption only on sheet 1, and
    // sheet 1 repeats the name in its header.
    EXPECT_EQ(lugarDe(p, QStringLiteral("ANA SILVA")).pagina, 0);
    EXPECT_EQ(lugarDe(p, QStringLiteral("Ass. do Médico(a) Responsável/Carimbo")).pagina, 1);
    EXPECT_TRUE(textosDaFolha(p.page(1)).contains(QStringLiteral("ANA SILVA")));
}

TEST_F(DocumentosAtendimento, ReferralLetter) {
    atendimento("4", QVariant());
    posiciona();
    // The referral letter must match its golden dump and carry the dated city line.
    const report::Pages p = documento("TQRListFormEncamMed", opcoes());
    checkGolden("encaminhamento.txt", p);
    EXPECT_TRUE(textsOf(p).contains("Campinas, 10 de MARÇO de 2026"));
}

// Fixture for the audiometry report: SetUp stores one audiometry with codes from the code table,
// air thresholds for both ears, one bone threshold and the notes, and opcoes builds the report
// options for it.
class Audiometria : public DocumentosFixture {
protected:
    void SetUp() override {
        DocumentosFixture::SetUp();
        registra();
        atendimento("4", QVariant());
        exameFeito(1, "2026-03-09", 12);
        // The codes repeat rows of the code table: right ear result "0" is Normal in blue, left
        // ear "3" is conductive loss in red with degree "4" Moderado, and the right ear's blank
        // degree leaves the design text.
        construtores::Campos a{{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodExame", 1},
                               {"CodFonoaudiologo", 7}, {"ODResultado", "0"}, {"OEResultado", "3"},
                               {"OEGrauPerda", "4"}, {"ODGrauPerda", ""}, {"ODAudio1", "1"}, {"ODAudio2", "0"},
                               {"ODAudio6", "0"}, {"ODAudio7", "9"}, {"OEAudio6", "2"}, {"OEAudio7", "0"},
                               {"ODMascaramento", "0"}, {"UsoEPI", "2"}, {"Encaminhado", "0"}, {"Repouso", "14"}};
        const char* const f[] = {"250", "500", "1k", "2k", "3k", "4k", "6k", "8k"};
        // Right ear air thresholds run 10, 15, … 45; left ear 27.5, 32.5, … with index 5 skipped,
        // so one left threshold is unrecorded and the first prints as "27,5".
        for (int i = 0; i < 8; ++i) {
            a.insert(QStringLiteral("ODVA%1").arg(f[i]), 10 + i * 5);
            if (i != 5)
                a.insert(QStringLiteral("OEVA%1").arg(f[i]), 27.5 + i * 5);
        }
        // A single bone threshold, at 1k for the right ear.
        a.insert("ODVO1k", 5);
        insere("FuncAudi", a);
        // The masking text and the conclusion, which the report prints only when neither
        // SemAnamnese nor SemMedico is set.
        insere("AudioObs", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodExame", 1},
                            {"ODMascaramento", "RUIDO BRANCO 40 dB"}, {"ObsConclusao", "PERDA LEVE A ESQUERDA"}});
    }
    // Both flags default to false; the age, audiometer, calibration date, speech therapist 7,
    // sector and function fill the report header.
    common::OpcoesRelatorio opcoes(bool semAnamnese = false, bool semMedico = false) {
        common::OpcoesRelatorio o;
        o.CodCli = Empresa;
        o.TipoExame = 3;
        auto& a = o.Audiometria;
        a.CodFunc = Ana;
        a.CodAtend = Atend;
        a.CodExame = 1;
        a.SemAnamnese = semAnamnese;
        a.SemMedico = semMedico;
        a.IdadeAnos = "50";
        a.IdadeMeses = "1";
        a.Audiometro = "AUDIOMETRO AD229";
        a.ModeloAudiometro = "AD229E";
        a.DtaAfericao = QDate(2026, 1, 15);
        a.CodFonoaudiologo = 7;
        a.Fonoaudiologo = "DR ALBERTO";
        a.Setor = "USINAGEM";
        a.Funcao = "TORNEIRO";
        return o;
    }
    // Reads the caption of the control with that name; the name must be a label's.
    static QString legenda(reports::TQRListFrmAudio& f, const QString& nome) {
        return static_cast<report::Label*>(f.FindControl(nome))->Caption;
    }
};

// One sheet with two painted items, the two audiograms, plus the golden dump and the label texts
// the codes select.
TEST_F(Audiometria, ReportWithBothAudiograms) {
    reports::TQRListFrmAudio f(*sessao, opcoes());
    const report::Pages p = f.Prepare();
    ASSERT_EQ(p.count(), 1);
    checkGolden("audiometria.txt", p);
    int graficos = 0;
    for (const report::Item& i : p.page(0).items)
        graficos += i.kind == report::ItemKind::Painted;
    EXPECT_EQ(graficos, 2);
    const QStringList t = textsOf(p);
    EXPECT_TRUE(t.contains("27,5"));
    // Repouso 14 prints as "14 hs".
    EXPECT_TRUE(t.contains("14 hs"));
    EXPECT_TRUE(t.contains("RUIDO BRANCO 40 dB"));
    EXPECT_TRUE(t.contains("CRM : 555"));  // the coordinating doctor signs as a doctor
    EXPECT_EQ(legenda(f, "QRLbODResultado"), "Normal");
    EXPECT_EQ(f.Orelhas[0].Resultado->Color, QColor(Qt::blue));
    // The right ear's blank degree keeps the text the report was designed with.
    EXPECT_EQ(legenda(f, "QRLbODGrauPerda"), reports::DesenhoAudio(CampoAudio::GrauPerda));
    EXPECT_EQ(legenda(f, "QRLbOEResultado"), "Perda Auditiva Condutiva");
    EXPECT_EQ(f.Orelhas[1].Resultado->Color, QColor(Qt::red));
    EXPECT_EQ(legenda(f, "QRLbOEGrauPerda"), "Moderado");
    // Code "9" gives the membrane box its text, while the value label keeps its design text, as
    // the table's Audio7Valor "9" row gives no text.
    EXPECT_EQ(legenda(f, "QRLbODAudio7"), "( X ) Alteração na membrana timpânica:");
    EXPECT_EQ(legenda(f, "QRLbODAudio7Valor"), reports::DesenhoAudio(CampoAudio::Audio7Valor));
}

// A sector and a function as long as their catalogs take, each ear's note and the conclusion in several lines:
// each prints whole, growing its place and moving down what lies below; nothing prints over anything else.
TEST_F(Audiometria, LongSectorFunctionAndNotesPrintWhole) {
    // A note long enough to need several lines; the conclusion adds a prefix and a closing
    // sentence to it.
    const QString nota = QStringLiteral("Orelha com queixa de zumbido intermitente ha seis meses, pior ao fim do "
                                        "turno; sem otalgia; uso irregular do protetor auricular; orientado a "
                                        "procurar otorrino e a repetir o exame apos repouso auditivo de catorze "
                                        "horas; historico de exposicao a ruido de impacto na prensa.");
    const QString conclusao = QStringLiteral("Conclusao: ") + nota + QStringLiteral(" Reavaliar em seis meses.");
    // Both ears get the same note, so both must print it whole.
    sessao->Banco().exec("UPDATE AudioObs SET ObsOD = ?, ObsOE = ?, ObsConclusao = ?", {nota, nota, conclusao});
    common::OpcoesRelatorio o = opcoes();
    o.Audiometria.Setor = QStringLiteral("SETOR DE MANUTENCAO PREVENTIVA DE PRENSAS HIDRAULI");
    o.Audiometria.Funcao = QStringLiteral("OPERADOR DE MAQUINAS DE USINAGEM CNC E CENTRO DE TORNEAMENTO");
    // Fifty and sixty characters, the widths the sector and function descriptions take in the
    // field-width cases below.
    ASSERT_EQ(o.Audiometria.Setor.size(), 50);
    ASSERT_EQ(o.Audiometria.Funcao.size(), 60);
    // The equipment register's name and model as long as their fields take.
    o.Audiometria.Audiometro = textos_longos::texto(50, QStringLiteral("AUDIOMETRO"));
    o.Audiometria.ModeloAudiometro = textos_longos::texto(40, QStringLiteral("MODELO"));
    reports::TQRListFrmAudio f(*sessao, o);
    const report::Pages p = f.Prepare();
    checkGolden("audiometria_textos_longos.txt", p);
    EXPECT_EQ(sobrepostos(p), QStringList());
    // textoQuebrado joins the printed pieces that follow the given start; equality means the
    // wrapped text lost nothing.
    EXPECT_EQ(textoQuebrado(p, QStringLiteral("SETOR DE ")), o.Audiometria.Setor);
    EXPECT_EQ(textoQuebrado(p, QStringLiteral("OPERADOR DE ")), o.Audiometria.Funcao);
    EXPECT_EQ(textoQuebrado(p, QStringLiteral("Conclusao: ")), conclusao);
    EXPECT_EQ(palavrasQueFaltam(p, {o.Audiometria.Audiometro, o.Audiometria.ModeloAudiometro}), QStringList());
    // Both ears' notes, side by side, each whole; the result lines below them.
    int notas = 0;
    // Counts text items on every sheet that start the note: one per ear, so each note starts once
    // and its remaining lines follow it.
    for (int i = 0; i < p.count(); ++i) {
        const report::Page pg = p.page(i);
        for (const report::Item& item : pg.items)
            notas += item.kind == report::ItemKind::Text && pg.text(item).startsWith(QStringLiteral("Orelha com "));
    }
    EXPECT_EQ(notas, 2);
    EXPECT_EQ(textoQuebrado(p, QStringLiteral("Orelha com ")), nota);
}

// Both flags set: thresholds still print, but the anamnesis boxes are unmarked, rest, examiner and
// register are blank, and the conclusion is left out.
TEST_F(Audiometria, WithoutAnamnesisAndWithoutExaminer) {
    reports::TQRListFrmAudio f(*sessao, opcoes(true, true));
    const QStringList t = textsOf(f.Prepare());
    EXPECT_TRUE(t.contains("27,5"));  // thresholds as usual
    EXPECT_EQ(legenda(f, "QRLbODAudio1"), "(  ) N.D.N     (  ) A Esclarecer");
    EXPECT_EQ(legenda(f, "QRLbODAudio2"), "(  ) Cerumem");
    EXPECT_EQ(legenda(f, "QRLbRepouso"), "");
    EXPECT_EQ(legenda(f, "QRLbExaminador"), "");
    EXPECT_EQ(legenda(f, "QRLbRegistro"), "");
    EXPECT_FALSE(t.contains("PERDA LEVE A ESQUERDA"));
}

TEST_F(Audiometria, ASpeechTherapistSignsWithHerRegister) {
    // With user 7 neither coordinating nor examining doctor, the same register number is given the
    // speech therapist's prefix instead of "CRM".
    sessao->Banco().exec("UPDATE Usuarios SET MedCoord = 'N', MedExam = 'N' WHERE CodUsuario = 7");
    reports::TQRListFrmAudio f(*sessao, opcoes());
    f.Prepare();
    EXPECT_EQ(legenda(f, "QRLbRegistro"), "CRFa : 555");
}

}  // namespace

namespace {

// The names a user wrote to the issue, and every text at its field's width.
enum class Valores { Reais, NaLargura };

// The documents whose texts are held to the paper or go on over sheets.
enum class Documento { Carteirinha, Etiquetas, EmpresasCipa, Receituario, ExameClinico, Audiometria };

// One parameter case: the test name suffix, the document to print and which set of values the data
// gets.
struct CasoNomes {
    const char* caso;
    Documento documento;
    Valores valores;
};

// The company, its employee Ana and her attendance with the names of `Valores`, 45 companies for the lists.
class NomesInteiros : public DocumentosAtendimento, public ::testing::WithParamInterface<CasoNomes> {
protected:
    // On top of the attendance fixture, adds a CNAE, addresses, the provider's name and site, 44
    // more companies (codes 100 to 143) cycling the three real names, 60 requested exams (10 to
    // 69) to push the exam sheet onto more sheets, a prescription, and an audiometry whose long
    // notes push its report onto more sheets.
    void SetUp() override {
        DocumentosAtendimento::SetUp();
        auto& b = sessao->Banco();
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"86101", "ATIVIDADES DE HOSPITAL", "3"});
        b.exec("UPDATE Clientes SET CodCNAE = '86101', Endereco_F = 'RUA DAS FLORES, 100', Bairro_F = 'CENTRO'");
        b.exec("UPDATE PRESTADO SET Fantasia = 'VIDA', HomePage = 'www.vida.com.br'");
        insere("CliAdAdm", {{"CodCli", Empresa}, {"Contato", "MARIA"}});
        const QStringList reais{common::u("TRANSPORTADORA RODOVIÁRIA SÃO JOSÉ DOS CAMPOS LTDA - ME"),
                                common::u("METALÚRGICA BOA VISTA INDÚSTRIA E COMÉRCIO DE PEÇAS LTDA"),
                                common::u("HOSPITAL E MATERNIDADE SANTA CASA DE MISERICÓRDIA")};
        for (int i = 0; i < 44; ++i) {
            criaEmpresa(b, {{"CodCli", 100 + i}, {"Nome", reais[i % 3]}, {"CodCNAE", "86101"},
                            {"Endereco_F", "AV BRASIL, 2000"}, {"Cidade_F", "Campinas"}});
            insere("CliAdAdm", {{"CodCli", 100 + i}, {"Contato", "JOAO"}});
        }
        atendimento("4", QVariant());
        exameFeito(0, QVariant(), 0);
        for (int e = 10; e < 70; ++e) {
            criaExame(b, {{"CodExame", e}, {"Descricao", QStringLiteral("EXAME COMPLEMENTAR %1").arg(e)}});
            exameFeito(e, QVariant(), 12);
        }
        insere("RECEITUA", {{"CodAtend", Atend}, {"Receituario", "DIPIRONA 500MG"}});
        insere("FuncAudi", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodExame", 1},
                            {"CodFonoaudiologo", 7}, {"ODResultado", "0"}, {"OEResultado", "0"}});
        const QString nota = textos_longos::dezFrases();
        insere("AudioObs", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodExame", 1},
                            {"ObsOD", nota}, {"ObsOE", nota}, {"ObsConclusao", nota + QLatin1Char(' ') + nota}});
        // Real names: the company, employee, RG and function get them and valores lists the six
        // texts to look for; otherwise alongaTodos fills each listed field to its width and
        // returns the texts it wrote.
        if (GetParam().valores == Valores::Reais) {
            b.exec("UPDATE Clientes SET Nome = ? WHERE CodCli = ?", {reais[0], Empresa});
            b.exec("UPDATE FUNCIONA SET Nome = ?, NroRG = 'MG-12.345.678-9' WHERE CodFunc = ?",
                   {common::u("ANTÔNIO MARCOS RODRIGUES DE OLIVEIRA"), Ana});
            b.exec("UPDATE FUNCOES SET Descricao = ?",
                   {common::u("OPERADOR DE MÁQUINAS DE USINAGEM CNC E CENTRO DE TORNEAMENTO")});
            valores = reais;
            valores << common::u("ANTÔNIO MARCOS RODRIGUES DE OLIVEIRA") << QStringLiteral("MG-12.345.678-9")
                    << common::u("OPERADOR DE MÁQUINAS DE USINAGEM CNC E CENTRO DE TORNEAMENTO");
        } else {
            std::vector<textos_longos::CampoLongo> campos = textos_longos::camposDaEmpresa();
            campos.insert(campos.end(), {{"FUNCIONA", "CodFunc", "Nome", 50, "PESSOA"},
                                         {"FUNCIONA", "CodFunc", "NroRG", 15, "RG"},
                                         {"SETORES", "CodSetor", "Descricao", 50, "SETOR"},
                                         {"FUNCOES", "CodFuncao", "Descricao", 60, "FUNCAO"},
                                         {"CliAdAdm", "CodCli", "Contato", 50, "CONTATO"},
                                         {"Prestado", "CodPrestadora", "Fantasia", 15, "F"},
                                         {"Prestado", "CodPrestadora", "HomePage", 35, "W"}});
            valores = textos_longos::alongaTodos(b, campos);
        }
        // The employee's name is read back after either branch changed it, for the per-sheet
        // header check.
        nome = b.select("SELECT Nome FROM FUNCIONA WHERE CodFunc = ?", {Ana}).rows.at(0).at(0).toString();
        // Cursors are placed after all the data changes, so the reports read the final rows.
        posiciona();
    }

    // Prints the case's document; labels and the company list share ValoresImpressao, Item 3
    // choosing the labels and Item 1 the list, for all contracts.
    report::Pages imprime() {
        switch (GetParam().documento) {
        case Documento::Carteirinha: {
            reports::TQRLabelFormCarteira rel(*sessao);
            reports::ConsultaCarteirinhasEmpresa(Empresa, rel.Query1);
            rel.Abre();
            return rel.Prepare();
        }
        case Documento::Etiquetas:
        case Documento::EmpresasCipa: {
            reports::ValoresImpressao v;
            v.Item = GetParam().documento == Documento::Etiquetas ? 3 : 1;
            v.Contrato = reports::ValoresImpressao::ContratoTodos;
            if (v.Item == 3)
                return reports::TQRLabelFormEtiqEmp(*sessao, v).Prepare();
            return reports::TQRListFormEmpresas(*sessao, v).Prepare();
        }
        case Documento::Receituario:
            return documento("TQRListFormReceitu", opcoes());
        case Documento::ExameClinico:
            return reports::TQRListFormExamCli(*sessao, opcoes(3)).Prepare();
        case Documento::Audiometria: {
            common::OpcoesRelatorio o = opcoes(3);
            o.Audiometria.CodFunc = Ana;
            o.Audiometria.CodAtend = Atend;
            o.Audiometria.CodExame = 1;
            o.Audiometria.CodFonoaudiologo = 7;
            o.Audiometria.Fonoaudiologo = "DR ALBERTO";
            return reports::TQRListFrmAudio(*sessao, o).Prepare();
        }
        }
        // Returned only for a value outside the enum; an empty result fails the page count check.
        return report::Pages();
    }

    QStringList valores;
    QString nome;  // Ana's, as the case writes it
};

// A value that does not fit its box prints smaller, then on more lines, never below 6 pt and never over another
// text; on a card or a label, which the paper sizes, one the box cannot hold even so is cut only at its end. A
// sheet that carries on says whose it is; a list's row keeps its activity line on its sheet.
TEST_P(NomesInteiros, EveryNamePrintsWholeAndEverySheetSaysWhoseItIs) {
    // One check per document and value set: whole words, no overlap, minimum size and what each
    // document must keep on its sheets.
    const CasoNomes& c = GetParam();
    const report::Pages p = imprime();
    ASSERT_GE(p.count(), 1);
    QStringList naFolha;
    for (int i = 0; i < p.count(); ++i)
        naFolha << textosDaFolha(p.page(i));
    QStringList mostrados;
    // A value counts as shown when its first word appears on some sheet; values a document does
    // not print are not checked word by word.
    for (const QString& v : valores) {
        if (naFolha.join('\n').contains(v.section(' ', 0, 0)))
            mostrados << v;
    }
    EXPECT_EQ(palavrasQueFaltam(p, mostrados), QStringList());
    EXPECT_EQ(sobrepostos(p), QStringList());
    // Of what a user typed, only a card's or a label's last line is cut, and only the end of what it holds (the
    // forms' own blank lines to write on run to their box's edge).
    for (const QString& cortado : cortados(p)) {
        if (std::none_of(mostrados.begin(), mostrados.end(),
                         [&](const QString& v) { return cortado.contains(v.section(' ', 0, 0)); }))
            continue;
        // Only cards and labels may cut a value, and only with field-width values.
        EXPECT_TRUE(c.documento == Documento::Carteirinha || c.documento == Documento::Etiquetas) << cortado.toStdString();
        EXPECT_EQ(c.valores, Valores::NaLargura) << cortado.toStdString();
    }
    // No text shrinks below 6 points.
    EXPECT_GE(menorTamanho(p), 6.0);
    switch (c.documento) {
    case Documento::Carteirinha:
    case Documento::Etiquetas:
        // With real names nothing on a card or a label is cut.
        if (c.valores == Valores::Reais) {
            EXPECT_EQ(cortados(p), QStringList());
        }
        break;
    case Documento::EmpresasCipa: {
        // Each company's row (its code, right-aligned at the margin) and its "C.N.A.E:" line on one sheet.
        ASSERT_GE(p.count(), 2);
        for (int i = 0; i < p.count(); ++i) {
            const report::Page pg = p.page(i);
            int linhas = 0, atividades = 0;
            for (const report::Item& item : pg.items) {
                if (item.kind != report::ItemKind::Text)
                    continue;
                bool numero = false;
                pg.text(item).toInt(&numero);
                // A row is a numeric text right-aligned at x 10; each sheet must hold as many rows
                // as "C.N.A.E:" captions, so no activity line is left on the next sheet.
                linhas += numero && std::abs(item.x - 10) < 0.01 && (item.flags & report::ItemFlag::AlignRight);
                atividades += pg.text(item) == QStringLiteral("C.N.A.E:");
            }
            EXPECT_EQ(linhas, atividades) << "folha " << i + 1;
        }
        break;
    }
    case Documento::Receituario: {
        // The function wraps at the caption's size, its first line on the caption's line.
        const LugarImpresso rotulo = lugarDe(p, common::u("Função:"));
        const report::Page pg = p.page(0);
        for (const report::Item& item : pg.items)
            if (item.kind == report::ItemKind::Text && std::abs(item.x - 120) < 0.01 && std::abs(item.y - rotulo.y) < 6) {
                EXPECT_EQ(p.font(item.font).pointSize, 9) << pg.text(item).toStdString();
                if (item.y < rotulo.y + 1) {
                    EXPECT_NEAR(item.y, rotulo.y, 1e-3);
                }
            }
        break;
    }
    case Documento::ExameClinico:
    case Documento::Audiometria:
        // The long notes and the 60 exams take at least two sheets, and every sheet must carry the
        // employee's name as stored.
        ASSERT_GE(p.count(), 2);
        for (int i = 0; i < p.count(); ++i) {
            SCOPED_TRACE("folha " + std::to_string(i + 1));
            EXPECT_TRUE(textosDaFolha(p.page(i)).contains(nome));
            // A sheet the requested exams go on to names them.
            const QStringList folha = textosDaFolha(p.page(i));
            // On the exam sheet, a sheet holding any text that matches the pattern must also carry
            // the requested-exams heading.
            if (c.documento == Documento::ExameClinico && !folha.filter(QRegularExpression("^EXAME\\d")).isEmpty()) {
                EXPECT_TRUE(folha.contains(QStringLiteral("Exames Complementares Solicitados")));
            }
        }
        break;
    }
}

// Eleven cases, each test named by its case string; the exam sheet runs only with field-width
// values.
INSTANTIATE_TEST_SUITE_P(
    Documentos, NomesInteiros,
    ::testing::Values(CasoNomes{"IdCardRealNames", Documento::Carteirinha, Valores::Reais},
                      CasoNomes{"IdCardFieldWidth", Documento::Carteirinha, Valores::NaLargura},
                      CasoNomes{"AddressLabelsRealNames", Documento::Etiquetas, Valores::Reais},
                      CasoNomes{"AddressLabelsFieldWidth", Documento::Etiquetas, Valores::NaLargura},
                      CasoNomes{"CipaListRealNames", Documento::EmpresasCipa, Valores::Reais},
                      CasoNomes{"CipaListFieldWidth", Documento::EmpresasCipa, Valores::NaLargura},
                      CasoNomes{"PrescriptionRealNames", Documento::Receituario, Valores::Reais},
                      CasoNomes{"PrescriptionFieldWidth", Documento::Receituario, Valores::NaLargura},
                      CasoNomes{"ExamSheetFieldWidth", Documento::ExameClinico, Valores::NaLargura},
                      CasoNomes{"AudiometryRealNames", Documento::Audiometria, Valores::Reais},
                      CasoNomes{"AudiometryFieldWidth", Documento::Audiometria, Valores::NaLargura}),
    [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
