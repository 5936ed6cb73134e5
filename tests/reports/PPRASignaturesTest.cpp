/*
 * Checks how MontaAssinaturasPPRA fills the three signature slots (a, b, c) and the technicians
 * heading from a DadosAssinaturaPPRA record. Every test starts from the fixed record built by
 * dadosAssinatura and changes only the ticked boxes or one or two fields, then compares each slot
 * flattened to "name|title|registration" by slotTexto. The parameterised cases show which signer
 * lands in which slot as the boxes change. The plain tests cover an engineer of technical type, a
 * missing responsible record, and when signature pictures are kept.
 */
#include <gtest/gtest.h>

#include "common/Utf8.h"
#include "reports/regras/AssinaturasPPRA.h"

namespace {

using common::u;
using reports::DadosAssinaturaPPRA;
using reports::MontaAssinaturasPPRA;
using reports::PaginaAssinaturas;

// The company's responsibles: an engineer and two technicians with signatures, a doctor.
DadosAssinaturaPPRA dadosAssinatura() {
    // Expected strings below are built from these values; for example, creaEngenheiro "CREA1"
    // prints as "CREA Nº: CREA1", and crm plus crm2 give "CRM Nº: 12345 - Médico do Trabalho - CRM
    // Nº 999".
    DadosAssinaturaPPRA d;
    d.temMedico = true;
    d.tratamento = "Dra.";
    d.nomeMedico = "MARIA MEDICA";
    d.crm = "12345";
    d.crm2 = "999";
    d.imagemMedico = "M";
    d.temResponsavel = true;
    d.assinaEngenharia = true;
    d.nomeEngenheiro = "JOAO ENGENHEIRO";
    d.creaEngenheiro = "CREA1";
    // "0" keeps the engineer's title; ATechnicalEngineerSignsAsATechnician sets "1" to get the
    // technician title instead.
    d.tipoEngenheiro = "0";
    d.imagemEngenheiro = "E";
    d.codTec1 = 2;
    d.nomeTec1 = "PEDRO TECNICO";
    d.creaTec1 = "MTB1";
    d.imagemTec1 = "T1";
    d.codTec2 = 3;
    d.nomeTec2 = "ANA TECNICA";
    d.creaTec2 = "MTB2";
    d.imagemTec2 = "T2";
    return d;
}

// The fifth and sixth entries are the negations of the doctor and engineer ticks. For example,
// caixas(false, true, true, true) gives {false, true, true, true, false, true}, the same flags
// PPRADocumentOfTheOpenWorkplaceWithTheDoctor sets by hand. Ticking both clears both.
common::AssinaturasPPRA caixas(bool eng, bool tec1, bool tec2, bool medico) {
    // Ticking one of the engineer and the doctor disables the other.
    return {eng && !medico, tec1, tec2, medico && !eng, !medico, !eng};
}

// One parameterised case: nome becomes the test's name suffix, so it must be unique and a valid
// identifier.
struct CasoAssinatura {
    const char* nome;
    common::AssinaturasPPRA caixas;
    const char* a;  // name | title | registration
    const char* b;
    const char* c;
    bool tecnicos;  // the heading kept
};

// An empty slot flattens to "||", which the cases use for slots left unused.
QString slotTexto(const reports::SlotAssinatura& s) { return s.nome + "|" + s.titulo + "|" + s.registro; }

class SlotsAssinatura : public ::testing::TestWithParam<CasoAssinatura> {};

TEST_P(SlotsAssinatura, AsThePageSigns) {
    const CasoAssinatura& c = GetParam();
    DadosAssinaturaPPRA d = dadosAssinatura();
    d.caixas = c.caixas;
    const PaginaAssinaturas p = MontaAssinaturasPPRA(d);
    EXPECT_EQ(slotTexto(p.a), u(c.a));
    EXPECT_EQ(slotTexto(p.b), u(c.b));
    EXPECT_EQ(slotTexto(p.c), u(c.c));
    // The heading counts as kept when its text is not empty.
    EXPECT_EQ(!p.tecnicos.isEmpty(), c.tecnicos);
    // A slot draws its signature line exactly when it has a name; this is checked for b and c
    // only.
    EXPECT_EQ(p.b.linha, !p.b.nome.isEmpty());
    EXPECT_EQ(p.c.linha, !p.c.nome.isEmpty());
}

// Technicians move left when the engineer is unticked; a lone second technician takes slot b. With
// nothing ticked, slot a still carries the technician title with no name or registration.
INSTANTIATE_TEST_SUITE_P(
    Casos, SlotsAssinatura,
    ::testing::Values(
        CasoAssinatura{"EngineerAndBothTechnicians", caixas(true, true, true, false),
                       "JOAO ENGENHEIRO|Engenheiro de Segurança do Trabalho|CREA Nº: CREA1",
                       "PEDRO TECNICO|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB1",
                       "ANA TECNICA|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB2", true},
        CasoAssinatura{"EngineerUntickedTechniciansMoveLeft", caixas(false, true, true, false),
                       "PEDRO TECNICO|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB1",
                       "ANA TECNICA|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB2", "||", false},
        CasoAssinatura{"EngineerAlone", caixas(true, false, false, false),
                       "JOAO ENGENHEIRO|Engenheiro de Segurança do Trabalho|CREA Nº: CREA1", "||", "||", false},
        CasoAssinatura{"SecondTechnicianOnlyGoesToB", caixas(true, false, true, false),
                       "JOAO ENGENHEIRO|Engenheiro de Segurança do Trabalho|CREA Nº: CREA1",
                       "ANA TECNICA|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB2", "||", true},
        // The doctor ticked disables the engineer's box: its step is left out, the heading stays.
        CasoAssinatura{"DoctorWithBothTechnicians", caixas(false, true, true, true),
                       "Dra. MARIA MEDICA|Médico(a) do Trabalho - Coordenador(a) do PCMSO|CRM Nº: 12345 - Médico do "
                       "Trabalho - CRM Nº 999",
                       "PEDRO TECNICO|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB1",
                       "ANA TECNICA|Técnico De Segurança Do Trabalho|SSST MTB Nº: MTB2", true},
        CasoAssinatura{"DoctorAlone", caixas(false, false, false, true),
                       "Dra. MARIA MEDICA|Médico(a) do Trabalho - Coordenador(a) do PCMSO|CRM Nº: 12345 - Médico do "
                       "Trabalho - CRM Nº 999",
                       "||", "||", false},
        CasoAssinatura{"NothingTicked", caixas(false, false, false, false),
                       "|Técnico De Segurança Do Trabalho|", "||", "||", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// An engineer of type "1" keeps his name but signs with the technician title, with his CREA value
// under the "SSST MTB Nº:" prefix.
TEST(AssinaturasPPRA, ATechnicalEngineerSignsAsATechnician) {
    DadosAssinaturaPPRA d = dadosAssinatura();
    d.tipoEngenheiro = "1";
    d.caixas = caixas(true, false, false, false);
    const PaginaAssinaturas p = MontaAssinaturasPPRA(d);
    EXPECT_EQ(slotTexto(p.a), u("JOAO ENGENHEIRO|Técnico De Segurança Do Trabalho|SSST MTB Nº: CREA1"));
}

// Without a responsible record, names and registrations go blank, while titles, signing lines and
// the heading stay.
TEST(AssinaturasPPRA, WithoutAResponsibleRecordTheRightSlotsKeepTheirDesign) {
    DadosAssinaturaPPRA d = dadosAssinatura();
    d.temResponsavel = false;
    d.caixas = caixas(true, true, true, false);
    const PaginaAssinaturas p = MontaAssinaturasPPRA(d);
    EXPECT_EQ(slotTexto(p.a), u("|Engenheiro de Segurança do Trabalho|"));
    EXPECT_EQ(slotTexto(p.b), u("|Técnico De Segurança Do Trabalho|"));
    EXPECT_TRUE(p.b.linha);
    EXPECT_TRUE(p.c.linha);
    EXPECT_FALSE(p.tecnicos.isEmpty());
}

TEST(AssinaturasPPRA, PicturesOnlyWhenTheCompanySignsForItsEngineering) {
    DadosAssinaturaPPRA d = dadosAssinatura();
    d.caixas = caixas(true, true, true, false);
    PaginaAssinaturas p = MontaAssinaturasPPRA(d);
    EXPECT_EQ(p.a.imagem, "E");
    EXPECT_EQ(p.b.imagem, "T1");
    // The same record is rebuilt with only assinaEngenharia changed, so the lost pictures come
    // from that flag alone.
    d.assinaEngenharia = false;
    p = MontaAssinaturasPPRA(d);
    EXPECT_TRUE(p.a.imagem.isEmpty());
    EXPECT_TRUE(p.b.imagem.isEmpty());
    EXPECT_EQ(p.b.nome, "PEDRO TECNICO");
}

}  // namespace
