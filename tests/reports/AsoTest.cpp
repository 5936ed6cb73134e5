// The ASO in both layouts: the text rules from tables of cases, then each caller's certificates over the
// documents fixture (golden page dumps for the attendance's and the company's).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DocumentosFixture.h"
#include "PaginasImpressas.h"
#include "care/regras/BlocoAtendimento.h"
#include "registers/regras/BlocoCadastros.h"
#include "common/OpcoesASO.h"
#include "common/TextHelpers.h"
#include "platform/db/Table.h"
#include "platform/report/Controls.h"
#include "platform/report/TextWrap.h"
#include "reports/UPAso.h"
#include "reports/UPAso_Pers.h"
#include "reports/regras/TextosASO.h"

namespace {

using common::ModoASO;
using reports::AgenteASO;
using reports::ExameASO;
using reports::LinhaExameASO;

TEST(TextosASO, RiskRunsMakeALinePerRunOfOneRisk) {
    const std::vector<AgenteASO> agentes{{1, 1, "FÍSICO", "A1"}, {1, 2, "FÍSICO", "A2"}, {2, 3, "QUÍMICO", "B1"},
                                         {1, 4, "FÍSICO", "A3"}};
    EXPECT_EQ(reports::TextoRiscosASO(agentes),
              QStringList({"FÍSICO:A1 / A2", "QUÍMICO:B1", "FÍSICO:A3"}));
    EXPECT_TRUE(reports::TextoRiscosASO({}).isEmpty());
}

TEST(TextosASO, PeriodicityInWords) {
    const std::pair<int, const char*> casos[] = {{6, "semestral"}, {12, "anual"},      {24, "bienal"},
                                                 {36, "trienal"},  {48, "quadrienal"}, {60, "quinquenal"},
                                                 {18, ""},         {0, ""},            {-6, ""}};
    for (const auto& [meses, texto] : casos)
        EXPECT_EQ(reports::PeriodicidadePorExtenso(meses), QString::fromUtf8(texto)) << meses;
}

TEST(TextosASO, ValidityMonthClampsTheDayAndIgnoresTheLocale) {
    EXPECT_EQ(reports::MesAnoValidade(12, QDate(2008, 3, 15)), "mar/2009");
    EXPECT_EQ(reports::MesAnoValidade(1, QDate(2009, 1, 31)), "fev/2009");
    EXPECT_EQ(reports::MesAnoValidade(18, QDate(2008, 3, 15)), "set/2009");
}

TEST(TextosASO, AgeAsPrinted) {
    EXPECT_EQ(reports::TextoIdadeASO(34, 5), "34a 5m");
    EXPECT_EQ(reports::TextoIdadeASO(34, 0), "34a");
    EXPECT_EQ(reports::TextoIdadeASO(0, 0), "0a");
}

// Age bands 18 / 45 (24, 12 and 6 months) and time in function (up to 20: 36, above: 12), by age in years.
TEST(TextosASO, PlannedPeriodicityByAge) {
    const care::PeriodicidadeExame faixa{.TConvocacao = "F", .LimInfIdade = 18, .RepLimInfMeses = 24, .LimSupIdade = 45,
                                        .RepInterMeses = 12, .RepSupMeses = 6, .LimTempFuncao = 20,
                                        .RepLimInfTempFuncaoM = 36, .RepLimSupTempFuncaoM = 12};
    care::PeriodicidadeExame tempo = faixa;
    tempo.TConvocacao = "T";
    const struct {
        const care::PeriodicidadeExame* p;
        int idade, meses;
    } casos[] = {{&faixa, 18, 24}, {&faixa, 30, 12}, {&faixa, 45, 12}, {&faixa, 50, 6},
                 {&tempo, 20, 36}, {&tempo, 21, 12}};
    for (const auto& c : casos)
        EXPECT_EQ(care::MesesPorIdade(*c.p, c.idade), c.meses) << c.p->TConvocacao.toStdString() << c.idade;
}

TEST(TextosASO, AttendanceRowsOfTheCustomisedTable) {
    const std::vector<ExameASO> exames{{0, "EXAME CLINICO", QDate(2008, 3, 15), 30},
                                       {2, "HEMOGRAMA", QDate(2008, 3, 15), 12},
                                       {3, "RX", QDate(), 18}};
    // A dismissal: the clinical exam's validity in days, no periodicity.
    EXPECT_EQ(reports::LinhasExamesAtendimento(exames, 1),
              (std::vector<LinhaExameASO>{{"15/03/2008", "Exame Médico Demissional", "", "30 (Dias)"},
                                          {"15/03/2008", "HEMOGRAMA", "", ""},
                                          {"", "RX", "", ""}}));
    // A periodic one: periodicity and month of validity; no word for 18 months.
    EXPECT_EQ(reports::LinhasExamesAtendimento(exames, 3),
              (std::vector<LinhaExameASO>{{"15/03/2008", "Exame Médico Periódico", "", "set/2010"},
                                          {"15/03/2008", "HEMOGRAMA", "anual", "mar/2009"},
                                          {"", "RX", "", ""}}));
    // Every exam has its row: a 14th is not left out.
    std::vector<ExameASO> catorze(14, ExameASO{2, "HEMOGRAMA", QDate(), 12});
    catorze.back().DscExame = "DECIMO QUARTO";
    const auto linhas = reports::LinhasExamesAtendimento(catorze, 3);
    ASSERT_EQ(linhas.size(), 14u);
    EXPECT_EQ(linhas.back().Descricao, "DECIMO QUARTO");
}

TEST(TextosASO, StandardExamTexts) {
    const std::vector<ExameASO> feitos{{0, "CLINICO", QDate(2026, 3, 1), 0}, {2, "HEMOGRAMA", QDate(2026, 3, 2), 12},
                                       {3, "RX", QDate(), 0}};
    EXPECT_EQ(reports::TextoExamesAtendimentoASO(feitos), "HEMOGRAMA - 02/03/2026 / RX");
    EXPECT_EQ(reports::TextoExamesConvocacaoASO(feitos), "HEMOGRAMA / RX");
    EXPECT_EQ(reports::CoordenadorASO("Dr.", "ALBERTO", "555", "777"),
              "Dr. ALBERTO - CRM Nº: 555 - Médico do Trabalho - CRM Nº 777 - Coordenador do PCMSO");
    EXPECT_EQ(reports::CoordenadorASO("", "ALBERTO", "555", ""), "ALBERTO - CRM Nº: 555 - Coordenador do PCMSO");
}

class Aso : public DocumentosFixture {
protected:
    void SetUp() override {
        DocumentosFixture::SetUp();
        registra();
    }
    static QString texto(common::FormRelatorio& f, const char* nome) {
        report::Control* c = f.FindControl(QString::fromLatin1(nome));
        if (auto* l = dynamic_cast<report::Label*>(c))
            return l->Caption;
        if (auto* m = dynamic_cast<report::Memo*>(c))
            return m->Lines;
        return {};
    }
};

TEST_F(Aso, TheLayoutIsTheProvidersChoice) {
    db::Table& p = sessao->TbPrestadoraP;
    EXPECT_EQ(common::RelatorioASO(p), "TQRListFormAso");  // no provider selected
    sessao->Banco().exec("UPDATE PRESTADO SET TipoASO = '1'");
    p.Open();
    EXPECT_EQ(common::RelatorioASO(p), "TFrmPAso_Pers");
    p.Close();
    EXPECT_TRUE(sessao->Fabricas().ExisteRelatorio("TQRListFormAso"));
    EXPECT_TRUE(sessao->Fabricas().ExisteRelatorio("TFrmPAso_Pers"));
}

TEST_F(Aso, StandardCertificateOfAnAttendance) {
    atendimento("4", "2026-03-09");
    exameFeito(0, "2026-03-09", 12);
    exameFeito(2, "2026-03-05", 12);
    exameFeito(3, QVariant(), 12);
    insere("RISCOASO", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodRisco", 2}, {"CodAgRisco", 4}});
    const report::Pages p = documento("TQRListFormAso", aso(ModoASO::Atendimento, 3, Ana));
    ASSERT_EQ(paginas(p), 1);
    checkGolden("aso_padrao_atendimento.txt", p);
    const QStringList t = textsOf(p);
    // The attendance's own risk list is the certificate's: the planning is not read.
    EXPECT_TRUE(t.contains("Químico:FUMOS"));
    EXPECT_FALSE(t.join('\n').contains("RUIDO"));
    EXPECT_TRUE(t.contains("HEMOGRAMA - 05/03/2026 / RX TORAX"));
    EXPECT_TRUE(t.contains("DRA BIA"));
    EXPECT_TRUE(t.contains("CRM: 888"));
    EXPECT_TRUE(t.contains("RETORNAR EM 30 DIAS"));
}

// The verdict by Apto; an unreleased attendance shows today's date, no verdict and no observation.
TEST_F(Aso, VerdictOfTheAttendance) {
    const struct {
        const char* apto;
        QVariant liberado;
        const char *marcaApto, *marcaInapto, *data, *obs;
    } casos[] = {{"0", "2026-03-09", "(X)", "(  )", "09/03/2026", "RETORNAR EM 30 DIAS"},
                 {"1", "2026-03-09", "(X)", "(  )", "09/03/2026", "RETORNAR EM 30 DIAS"},
                 {"2", "2026-03-09", "(  )", "(X)", "09/03/2026", "RETORNAR EM 30 DIAS"},
                 {"3", "2026-03-09", "(  )", "(X)", "09/03/2026", "RETORNAR EM 30 DIAS"},
                 {"1", QVariant(), "(  )", "(  )", "10/03/2026", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.apto);
        sessao->Banco().exec("DELETE FROM ExameCli");
        sessao->Banco().exec("DELETE FROM ExClinAd");
        sessao->Banco().exec("DELETE FROM OBSEXAMC");
        atendimento("4", c.liberado, c.apto);
        reports::TQRListFormAso f(*sessao, aso(ModoASO::Atendimento, 3, Ana));
        f.Prepare();
        EXPECT_EQ(texto(f, "QRLbApto"), c.marcaApto);
        EXPECT_EQ(texto(f, "QRLbInapto"), c.marcaInapto);
        EXPECT_EQ(texto(f, "QRLbDtaAtestado"), c.data);
        EXPECT_EQ(texto(f, "QRMemoObs"), c.obs);
        EXPECT_EQ(texto(f, "QRLbMarca4"), "(X)");
    }
}

// A certificate printed from the attendance form before it is saved: the doctor just picked and the release
// the form holds print, as the form shows them; the observation no form holds is the saved one.
TEST_F(Aso, AttendanceCertificateReadsTheRowTheFormHolds) {
    atendimento("4", QVariant());
    auto& cad = sessao->Cadastros();
    db::Table& atend = sessao->Atendimento().TbExameCli;
    for (db::Table* t : {&cad.TbClientes, &cad.TbFunciona, &atend})
        t->Open();
    ASSERT_TRUE(cad.TbClientes.Locate("CodCli", {Empresa}));
    ASSERT_TRUE(cad.TbFunciona.Locate("CodFunc", {Ana}));
    ASSERT_TRUE(atend.Locate("CodAtend", {Atend}));
    atend.Edit();
    atend["CodMedExam"].SetAsInteger(7);
    atend["DtaAtestado"].SetAsDate(QDate(2026, 3, 10));
    atend["Apto"].SetAsString("2");
    reports::TQRListFormAso f(*sessao, aso(ModoASO::Atendimento, 3, Ana));
    const QStringList t = textsOf(f.Prepare());
    EXPECT_TRUE(t.contains("DR ALBERTO"));
    EXPECT_FALSE(t.contains("DRA BIA"));
    EXPECT_EQ(texto(f, "QRLbInapto"), "(X)");
    EXPECT_EQ(texto(f, "QRLbDtaAtestado"), "10/03/2026");
    EXPECT_EQ(texto(f, "QRMemoObs"), "RETORNAR EM 30 DIAS");
    atend.Cancel();
    if (cad.TbFunciona.State() == db::dsEdit)
        cad.TbFunciona.Cancel();
    for (db::Table* t : {&atend, &cad.TbFunciona, &cad.TbClientes})
        t->Close();
}

// The company's certificates: a page per active employee, namesakes each with their own; the risks of the
// head office and of the sub-location whose workplace prints on the ASO, each agent once.
TEST_F(Aso, StandardCertificatesOfTheCompany) {
    const report::Pages p = documento("TQRListFormAso", aso(ModoASO::Empresa, 3));
    ASSERT_EQ(paginas(p), 3);
    checkGolden("aso_padrao_empresa.txt", p);
    reports::TQRListFormAso f(*sessao, aso(ModoASO::Empresa, 3));
    ASSERT_EQ(f.Dados.Certificados.size(), 3u);
    const auto& ana = f.Dados.Certificados[0];
    EXPECT_EQ(reports::TextoRiscosASO(ana.Agentes), QStringList({"Físico:RUIDO", "Químico:POEIRA", "Físico:CALOR"}));
    EXPECT_EQ(reports::TextoExamesPlanejadosASO(ana.Planejados, 3), "Audiometria / HEMOGRAMA / RX TORAX");
    EXPECT_EQ(f.Dados.Certificados[1].Funcao, "TORNEIRO");
    EXPECT_EQ(f.Dados.Certificados[2].Funcao, "SOLDADOR");
    EXPECT_EQ(f.Dados.Certificados[2].CodFunc, Jose2);
}

TEST_F(Aso, HeaderOnlyPrintsNoRisksNorExamsInBothLayouts) {
    auto o = aso(ModoASO::Empresa, 3);
    o.ASO.SoCabecalho = true;
    for (const char* nome : {"TQRListFormAso", "TFrmPAso_Pers"}) {
        SCOPED_TRACE(nome);
        const QString t = textsOf(documento(nome, o)).join('\n');
        EXPECT_TRUE(t.contains("ANA SILVA"));
        EXPECT_TRUE(t.contains("METALURGICA BOA VISTA"));
        EXPECT_FALSE(t.contains("RUIDO"));
        EXPECT_FALSE(t.contains("HEMOGRAMA"));
    }
}

TEST_F(Aso, CustomisedCertificateOfAnAttendance) {
    atendimento("2", "2026-03-09", "2");
    exameFeito(0, "2026-03-09", 30);
    exameFeito(2, "2026-03-05", 12);
    insere("EXAMECID", {{"CodAtend", Atend}, {"CID10", "J45"}});
    insere("EXAMECID", {{"CodAtend", Atend}, {"CID10", "H833"}});
    const report::Pages p = documento("TFrmPAso_Pers", aso(ModoASO::Atendimento, 1, Ana));
    ASSERT_EQ(paginas(p), 1);
    checkGolden("aso_personalizado_atendimento.txt", p);
    reports::TFrmPAso_Pers f(*sessao, aso(ModoASO::Atendimento, 1, Ana));
    f.Prepare();
    EXPECT_EQ(texto(f, "QRLbIdade"), "50a 1m");  // at the release date
    EXPECT_EQ(texto(f, "QRLbCID"), "H83.3 / J45");
    EXPECT_EQ(texto(f, "QRLbInapto"), "( X )");
    EXPECT_EQ(texto(f, "QRLbDsc1ExCompl"), "Exame Médico Demissional");
    EXPECT_EQ(texto(f, "QRLbVal1ExCompl"), "30 (Dias)");
    EXPECT_EQ(texto(f, "QRLbMarca2"), "( X )");
}

// "Avaliação Médica": marked for an attendance of that type only.
TEST_F(Aso, MedicalAssessmentBox) {
    atendimento("6", QVariant());
    exameFeito(0, QVariant(), 0);
    reports::TFrmPAso_Pers f(*sessao, aso(ModoASO::Atendimento, 5, Ana));
    f.Prepare();
    EXPECT_EQ(texto(f, "QRLbMarca6"), "( X )");
    EXPECT_EQ(texto(f, "QRLbDsc1ExCompl"), "Exame Médico Avaliação Médica");
    EXPECT_EQ(texto(f, "QRLbCID"), "_________");
    EXPECT_EQ(texto(f, "QRLbDtaAtestado"), "____/____/_______");
    for (const char* m : {"QRLbMarca1", "QRLbMarca2", "QRLbMarca3", "QRLbMarca4", "QRLbMarca5"})
        EXPECT_EQ(texto(f, m), "(   )") << m;
}

// The company's customised certificates: each its own employee's age and planned exams by age band.
TEST_F(Aso, CustomisedCertificatesOfTheCompany) {
    reports::TFrmPAso_Pers f(*sessao, aso(ModoASO::Empresa, 3));
    const report::Pages p = f.Prepare();
    ASSERT_EQ(paginas(p), 3);
    checkGolden("aso_personalizado_empresa.txt", p);
    const QStringList t = textsOf(p);
    EXPECT_TRUE(t.contains("50a 1m"));  // Ana
    EXPECT_TRUE(t.contains("18a"));     // the first José
    EXPECT_TRUE(t.contains("0a"));      // the second José, no birth date
    // Ana, 50: the clinical exam every 6 months; the first José, 18: every 24.
    EXPECT_TRUE(t.contains("semestral"));
    EXPECT_TRUE(t.contains("bienal"));
}

// The convocation's table: namesakes keep their own certificates, each with its own exams in code order.
TEST_F(Aso, ConvocationTableWithNamesakes) {
    auto& b = sessao->Banco();
    b.exec("CREATE TABLE cf_teste (CodCli INTEGER, CodFunc INTEGER, CodSetor INTEGER, CodFuncao INTEGER, "
           "CodExame INTEGER, Validade INTEGER)");
    const int linhas[][4] = {{Jose2, 2, 3, 12}, {Jose1, 1, 1, 24}, {Jose2, 2, 0, 12}, {Jose1, 1, 0, 6}, {Jose2, 2, 2, 6}};
    for (const auto& l : linhas)
        b.exec("INSERT INTO cf_teste VALUES (1, ?, 1, ?, ?, ?)", {l[0], l[1], l[2], l[3]});
    auto o = aso(ModoASO::Convocacao, 5);
    o.TabelaTrabalho = "cf_teste";
    {
        reports::TFrmPAso_Pers f(*sessao, o);
        const report::Pages p = f.Prepare();
        ASSERT_EQ(paginas(p), 2);
        ASSERT_EQ(f.Dados.Certificados.size(), 2u);
        EXPECT_EQ(f.Dados.Certificados[0].CodFunc, Jose1);
        // The last page is the second José's: the clinical exam, then his exams by code.
        EXPECT_EQ(texto(f, "QRLbDsc1ExCompl"), "Exame Médico Avaliação Médica");
        EXPECT_EQ(texto(f, "QRLbDsc2ExCompl"), "HEMOGRAMA");
        EXPECT_EQ(texto(f, "QRLbPer2ExCompl"), "semestral");
        EXPECT_EQ(texto(f, "QRLbDsc3ExCompl"), "RX TORAX");
        EXPECT_EQ(texto(f, "QRLbDsc4ExCompl"), "");
        for (const char* m : {"QRLbMarca1", "QRLbMarca6"})
            EXPECT_EQ(texto(f, m), "(   )");
    }
    reports::TQRListFormAso padrao(*sessao, o);
    ASSERT_EQ(padrao.Dados.Certificados.size(), 2u);
    const QString exames = reports::TextoExamesConvocacaoASO(padrao.Dados.Certificados[1].Exames);
    EXPECT_TRUE(exames.contains("RX TORAX") && exames.contains("HEMOGRAMA") && !exames.contains("Audiometria"))
        << exames.toStdString();
    o.TabelaTrabalho = "cf_teste; DROP TABLE FUNCIONA";
    EXPECT_THROW((reports::TQRListFormAso{*sessao, o}), std::invalid_argument);
}


// A function with three risks of many agents and many exams: the memos grow, nothing is dropped, and a
// certificate that no longer fits its sheet goes on to a second one that says who it is for and "Folha 2/2";
// the signatures and "Recebi a segunda via" stay at its end.
class AsoLongo : public Aso {
protected:
    // As long as the catalog takes (50 characters).
    static QString agenteLongo(int n) {
        return QStringLiteral("AGENTE %1 DE NOME COMPRIDO DO CATALOGO DE RISCOS").arg(n, 2, 10, QLatin1Char('0'));
    }
    static QString exameLongo(int n) { return QStringLiteral("EXAME COMPLEMENTAR NUMERO %1").arg(n, 2, 10, QLatin1Char('0')); }
    static int riscoDe(int n, int agentes) { return 1 + (n - 1) * 3 / agentes; }

    // An attendance of Ana of `tipo` with `agentes` agents in three risks and `exames` exams done.
    void atendimentoLongo(int agentes, int exames, const char* tipo = "4") {
        for (const char* t : {"RISCOASO", "EXAMEASO", "ExameCli", "ExClinAd", "OBSEXAMC"})
            sessao->Banco().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sessao->Banco().exec("DELETE FROM AGRISCOS WHERE CodAgRisco > 100");
        sessao->Banco().exec("DELETE FROM EXAMES WHERE CodExame > 100");
        atendimento(tipo, "2026-03-09");
        exameFeito(0, "2026-03-09", 12);
        for (int n = 1; n <= agentes; ++n) {
            const int risco = riscoDe(n, agentes);
            insere("AGRISCOS", {{"CodRisco", risco}, {"CodAgRisco", 100 + n}, {"Descricao", agenteLongo(n)}});
            insere("RISCOASO", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodRisco", risco},
                                {"CodAgRisco", 100 + n}});
        }
        for (int n = 1; n <= exames; ++n) {
            construtores::criaExame(sessao->Banco(), {{"CodExame", 100 + n}, {"Descricao", exameLongo(n)}});
            exameFeito(100 + n, "2026-03-05", 12);
        }
    }
    // Each page's texts joined, so a name wrapped over two lines reads whole again.
    static QStringList paginasLidas(const report::Pages& p) {
        QStringList paginas;
        for (int i = 0; i < p.count(); ++i) {
            const report::Page pg = p.page(i);
            QStringList t;
            for (const report::Item& item : pg.items)
                if (item.kind == report::ItemKind::Text)
                    t << pg.text(item);
            paginas << t.join(QLatin1Char(' '));
        }
        return paginas;
    }
    struct Layout {
        const char* relatorio;
        int exames;  // the customised table keeps its 13 rows, the clinical exam's the first
        const char* recebi;
    };
    static constexpr Layout layouts[] = {{"TQRListFormAso", 15, "Recebi a segunda via deste atestado:"},
                                         {"TFrmPAso_Pers", 12, "RECEBI A 2º VIA - FUNCIONÁRIO(A)"}};
    // The attendance's certificate with `agentes` agents in the layout, every agent and exam read back.
    QStringList certificadoLido(const Layout& c, int agentes) {
        atendimentoLongo(agentes, c.exames);
        const QStringList paginas =
            paginasLidas(documento(QString::fromLatin1(c.relatorio), aso(ModoASO::Atendimento, 3, Ana)));
        const QString tudo = paginas.join(QLatin1Char(' '));
        for (int n = 1; n <= agentes; ++n)
            EXPECT_TRUE(tudo.contains(agenteLongo(n))) << n;
        for (int n = 1; n <= c.exames; ++n)
            EXPECT_TRUE(tudo.contains(exameLongo(n))) << n;
        return paginas;
    }
};

TEST_F(AsoLongo, EveryAgentAndExamOnPaperInBothLayouts) {
    for (const Layout& c : layouts) {
        SCOPED_TRACE(c.relatorio);
        const QStringList paginas = certificadoLido(c, 30);
        ASSERT_FALSE(paginas.isEmpty());
        for (const char* s : {c.recebi, "DRA BIA", "RETORNAR EM 30 DIAS"})
            EXPECT_TRUE(paginas.last().contains(QString::fromUtf8(s))) << s;
    }
}

TEST_F(AsoLongo, ASecondSheetSaysWhoItIsForInBothLayouts) {
    for (const Layout& c : layouts) {
        SCOPED_TRACE(c.relatorio);
        const QStringList paginas = certificadoLido(c, 60);
        ASSERT_EQ(paginas.size(), 2);
        EXPECT_TRUE(paginas[0].contains("Folha 1/2"));
        EXPECT_FALSE(paginas[0].contains(QString::fromUtf8(c.recebi)));
        for (const char* s : {"Folha 2/2", "ANA SILVA", "11.111", "METALURGICA BOA VISTA", "TORNEIRO", "Periódico",
                              c.recebi, "DRA BIA"})
            EXPECT_TRUE(paginas[1].contains(QString::fromUtf8(s))) << s;
    }
}

// Each certificate of the company still starts a sheet of its own: Ana and the first José share the long
// function (two sheets each), the second José's fits one and has no sheet marks.
TEST_F(AsoLongo, TheNextCertificateStartsItsOwnSheet) {
    for (int n = 1; n <= 60; ++n) {
        insere("AGRISCOS", {{"CodRisco", riscoDe(n, 60)}, {"CodAgRisco", 100 + n}, {"Descricao", agenteLongo(n)}});
        agente(0, 1, 1, riscoDe(n, 60), 100 + n);
    }
    const QStringList paginas = paginasLidas(documento("TQRListFormAso", aso(ModoASO::Empresa, 3)));
    ASSERT_EQ(paginas.size(), 5);
    const char* const nomes[] = {"ANA SILVA", "ANA SILVA", "JOSE SOUZA", "JOSE SOUZA", "JOSE SOUZA"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(paginas[i].contains(QString::fromLatin1(nomes[i]))) << i;
        EXPECT_EQ(paginas[i].contains("Folha "), i < 4) << i;
    }
    EXPECT_TRUE(paginas[1].contains("Folha 2/2"));
    EXPECT_TRUE(paginas[3].contains("Folha 2/2"));
    EXPECT_TRUE(paginas[4].contains("SOLDADOR"));
}

// The doctor's restrictions in 15 lines, each short enough for one line of either layout's box.
QStringList restricoesASO() {
    QStringList linhas;
    for (int n = 1; n <= 15; ++n)
        linhas << QStringLiteral("%1. EVITAR ESFORÇO E CARGAS ACIMA DE %2 KG")
                      .arg(n, 2, 10, QLatin1Char('0'))
                      .arg(n + 4);
    return linhas;
}

// A 15-line restriction prints whole in both layouts: what lies below it in its band (the letterhead of the
// standard layout; the receipt and the archive sentence of the customised one) moves down, nothing is printed
// over anything else. The customised one also carries a CID-10 line of many codes, which wraps, and a
// description too wide for its cell even shrunk, which takes a second line while the table keeps its 13 rows.
TEST_F(AsoLongo, AFifteenLineRestrictionPrintsWholeInBothLayouts) {
    const QString longa =
        QStringLiteral("AUDIOMETRIA TONAL LIMIAR VIA AEREA E OSSEA COM LOGOAUDIOMETRIA E IMITANCIOMETRIA");
    ASSERT_EQ(longa.size(), 80);  // the catalog's width
    const char* const cids[] = {"A09", "B019", "E119", "F329", "G439", "H833", "I10", "J45", "K210", "L209",
                                "M545", "M751", "N390", "R51", "Z000"};
    atendimentoLongo(6, 11);
    construtores::criaExame(sessao->Banco(), {{"CodExame", 99}, {"Descricao", longa}});
    exameFeito(99, "2026-03-05", 12);
    for (const char* cid : cids)
        insere("EXAMECID", {{"CodAtend", Atend}, {"CID10", cid}});
    sessao->Banco().exec("UPDATE OBSEXAMC SET ObsASO = ? WHERE CodAtend = ?",
                         {restricoesASO().join(QLatin1Char('\n')), Atend});
    const QString arquivar = QString::fromUtf8(
        "Este documento deve ser arquivado no Departamento Médico da Empresa ou do serviço contratado, na ficha do "
        "funcionário.");
    const struct {
        bool padrao;
        const char* golden;
        int folhas;
    } casos[] = {{true, "aso_padrao_restricoes.txt", 1}, {false, "aso_personalizado_restricoes.txt", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        std::unique_ptr<common::FormRelatorio> f;
        if (c.padrao)
            f = std::make_unique<reports::TQRListFormAso>(*sessao, aso(ModoASO::Atendimento, 3, Ana));
        else
            f = std::make_unique<reports::TFrmPAso_Pers>(*sessao, aso(ModoASO::Atendimento, 3, Ana));
        const report::Pages p = f->Prepare();
        ASSERT_EQ(paginas(p), c.folhas);
        checkGolden(QString::fromLatin1(c.golden), p);
        EXPECT_EQ(sobrepostos(p), QStringList());
        LugarImpresso ultima;
        for (const QString& linha : restricoesASO()) {
            const LugarImpresso l = lugarDe(p, linha);
            EXPECT_GE(l.pagina, 0) << linha.toStdString();
            ultima = std::max(ultima, l);
        }
        QStringList depois;
        if (c.padrao)
            depois << texto(*f, "QRLbEndereco") << texto(*f, "QRLbContato");
        else
            depois << QString::fromUtf8("RECEBI A 2º VIA - FUNCIONÁRIO(A)") << arquivar;
        for (const QString& d : depois) {
            ASSERT_FALSE(d.isEmpty());
            EXPECT_TRUE(ultima < lugarDe(p, d)) << d.toStdString();
        }
        if (!c.padrao) {
            // Every code and all 13 rows on paper; the long description on two lines of its cell.
            const QString tudo = textsOf(p).join(QLatin1Char(' '));
            for (const char* cid : cids)
                EXPECT_TRUE(tudo.contains(common::CID10Mostrado(QString::fromLatin1(cid)))) << cid;
            EXPECT_TRUE(tudo.contains(longa));
            EXPECT_EQ(lugarDe(p, longa).pagina, -1);
            for (int n = 1; n <= 11; ++n)
                EXPECT_TRUE(tudo.contains(exameLongo(n))) << n;
        }
    }
}

// Fifteen exams (the clinical one and 14 more) on the customised certificate: the table takes a row for each
// beyond its 13, in the attendance's order, and the conclusion moves down below the last; nothing is left out and
// nothing prints over anything else.
TEST_F(AsoLongo, EveryExamHasARowOnTheCustomisedCertificate) {
    atendimentoLongo(6, 14);
    reports::TFrmPAso_Pers f(*sessao, aso(ModoASO::Atendimento, 3, Ana));
    const report::Pages p = f.Prepare();
    ASSERT_EQ(paginas(p), 1);
    checkGolden("aso_personalizado_15_exames.txt", p);
    EXPECT_EQ(sobrepostos(p), QStringList());
    LugarImpresso anterior = lugarDe(p, QString::fromUtf8("Exame Médico Periódico"));
    ASSERT_EQ(anterior.pagina, 0);
    for (int n = 1; n <= 14; ++n) {
        const LugarImpresso l = lugarDe(p, exameLongo(n));
        EXPECT_TRUE(anterior < l) << n;
        anterior = l;
    }
    EXPECT_EQ(texto(f, "QRLbDsc15ExCompl"), exameLongo(14));
    EXPECT_TRUE(anterior < lugarDe(p, QString::fromUtf8("Para exercer a função de:")));
    EXPECT_TRUE(lugarDe(p, QString::fromUtf8("Para exercer a função de:")) <
                lugarDe(p, QString::fromUtf8("RECEBI A 2º VIA - FUNCIONÁRIO(A)")));
}

// On the standard layout a long risk list fills the first sheet and goes on at the top of the second, under
// the continuation header; the signatures come after it, whole.
TEST_F(AsoLongo, ALongRiskListFillsTheFirstSheetBeforeTheSecond) {
    atendimentoLongo(100, 15);
    const report::Pages p = documento("TQRListFormAso", aso(ModoASO::Atendimento, 3, Ana));
    ASSERT_EQ(paginas(p), 2);
    checkGolden("aso_padrao_riscos_longos.txt", p);
    EXPECT_EQ(sobrepostos(p), QStringList());
    // The first sheet's last text: a risk line within a line of the body's bottom (297 - 10 mm).
    const report::Page folha1 = p.page(0);
    const report::Item* ultimo = nullptr;
    for (const report::Item& item : folha1.items)
        if (item.kind == report::ItemKind::Text && (!ultimo || item.y > ultimo->y))
            ultimo = &item;
    ASSERT_NE(ultimo, nullptr);
    EXPECT_GT(ultimo->y + ultimo->h, 287.0 - 2 * ultimo->h);
    EXPECT_LE(ultimo->y + ultimo->h, 287.0 + 1e-3);
    EXPECT_TRUE(folha1.text(*ultimo).contains("AGENTE")) << folha1.text(*ultimo).toStdString();
    // The second sheet: the continuation header, the rest of the risks, then the signatures.
    const LugarImpresso titulo = lugarDe(p, QStringLiteral("Riscos Ocupacionais Existentes"));
    EXPECT_EQ(titulo.pagina, 0);
    const LugarImpresso recebi = lugarDe(p, QStringLiteral("Recebi a segunda via deste atestado:"));
    EXPECT_EQ(recebi.pagina, 1);
    const report::Page folha2 = p.page(1);
    for (const report::Item& item : folha2.items)
        if (item.kind == report::ItemKind::Text && folha2.text(item).contains("AGENTE")) {
            EXPECT_GE(item.y, 10.0 + 28.0 - 1e-3);  // below the continuation header
            EXPECT_LT(item.y, recebi.y);
        }
    EXPECT_TRUE(lugarDe(p, QStringLiteral("Folha 2/2")).pagina == 1);
}

// Sheet 2 names the exam sheet 1 is for: none for the convocation's "Em Branco", whose first sheet marks no
// box; an attendance of type "Avaliação Médica" keeps its name.
TEST_F(AsoLongo, TheSecondSheetNamesTheExamOfTheFirst) {
    for (int n = 1; n <= 60; ++n) {
        insere("AGRISCOS", {{"CodRisco", riscoDe(n, 60)}, {"CodAgRisco", 100 + n}, {"Descricao", agenteLongo(n)}});
        agente(0, 1, 1, riscoDe(n, 60), 100 + n);
    }
    auto& b = sessao->Banco();
    b.exec("CREATE TABLE cf_teste (CodCli INTEGER, CodFunc INTEGER, CodSetor INTEGER, CodFuncao INTEGER, "
           "CodExame INTEGER, Validade INTEGER)");
    b.exec("INSERT INTO cf_teste VALUES (1, ?, 1, 1, 0, 12)", {Ana});
    const QStringList tipos{"Admissional", "Demissional", "Mudança de Função", "Periódico", "Retorno ao Trabalho",
                            "Avaliação Médica"};
    const struct {
        const char* caso;
        ModoASO modo;
        const char* exame;  // on sheet 2, or none
    } casos[] = {{"Em Branco", ModoASO::Convocacao, nullptr},
                 {"Avaliação Médica", ModoASO::Atendimento, "Avaliação Médica"}};
    for (const char* relatorio : {"TQRListFormAso", "TFrmPAso_Pers"})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(relatorio) + " " + c.caso);
            auto o = aso(c.modo, 5, Ana);
            if (c.modo == ModoASO::Convocacao)
                o.TabelaTrabalho = "cf_teste";
            else
                atendimentoLongo(60, 1, "6");
            const report::Pages p = documento(QString::fromLatin1(relatorio), o);
            ASSERT_GE(paginas(p), 2);
            // The continuation header: the 28 mm under the top margin.
            const report::Page folha2 = p.page(1);
            QStringList cabecalho;
            for (const report::Item& item : folha2.items)
                if (item.kind == report::ItemKind::Text && item.y < 10.0 + 28.0)
                    cabecalho << folha2.text(item);
            ASSERT_TRUE(cabecalho.contains("Exame:")) << cabecalho.join('|').toStdString();
            for (const QString& t : tipos)
                EXPECT_EQ(cabecalho.contains(t), c.exame && t == QString::fromUtf8(c.exame)) << t.toStdString();
        }
}

}  // namespace
