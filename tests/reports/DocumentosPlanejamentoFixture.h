/*
 * Builds a company whose PPRA and PCMSO planning exercises the planning documents' ordering and
 * edge cases. SetUp runs after ReportsFixture::SetUp and fills the catalogs first. It then plans
 * the head office's sectors, functions, risks, agents, measures and exams through the construtores
 * builders, then the doctor, employees and responsibles, and last one workplace. The codes the
 * builders return are kept in the int members, so tests name rows through them. opcoes builds
 * report options for the head office or that workplace, and PostoAbertoFalso plays an open
 * workplace form.
 */
#pragma once

#include <QBuffer>
#include <QDate>
#include <QImage>

#include <tuple>

#include "ConstrutoresPlanejamento.h"
#include "ReportsFixture.h"
#include "common/FabricasFormularios.h"
#include "common/PostoAberto.h"
#include "platform/ui/Form.h"

// A company's planning documents: a company with its activity and sub-class and its programme dates; two
// sectors sharing one print order, one of them with two functions of one name; a function without agents for
// the PPRA; noise agents graded 2 and 3 in one sector and a lux agent, a qualitative agent; sources, EPIs (one
// without its approval date), an EPC, a noise meter shared by two sectors, damages (a CID and a CAT range),
// measures of four levels with notes, conclusions; exams with age bands and validities; a workplace whose
// functions were registered from the head office's.
class DocumentosPlanejamentoFixture : public ReportsFixture {
protected:
    // The workplace form as the documents see it: found by name, offering its workplace.
    class PostoAbertoFalso : public ui::Form, public common::PostoTrabalhoAberto {
    public:
        // Hands the name FrmPostoTra to ui::Form and keeps the workplace code it is given.
        PostoAbertoFalso(ui::Context& c, int posto) : ui::Form(c, QStringLiteral("FrmPostoTra")), posto_(posto) {}
        int CodPostoAtual() const override { return posto_; }
        // Always reports the workplace as not being edited, and GravaPosto does nothing, so no
        // save runs through this form.
        bool PostoEmEdicao() const override { return false; }
        void GravaPosto() override {}

    private:
        int posto_;
    };

    void SetUp() override {
        ReportsFixture::SetUp();
        using namespace construtores;
        auto& b = sessao->Banco();
        // CNAE 25110 and its sub-class '01' are inserted before the company, which refers to them
        // by CodCNAE and CodCNAESub.
        b.insertRow("CNAE", {"CodCNAE", "Descricao", "GrauRisco"}, {"25110", "FABRICACAO DE ESTRUTURAS METALICAS", "3"});
        b.insertRow("CNAESub", {"CodCNAE", "CodSubCla", "Descricao"}, {"25110", "01", "ESTRUTURAS DE ACO"});
        empresa = criaEmpresa(b, {{"Nome", "METALURGICA BETA LTDA"}, {"CodCNAE", "25110"}, {"CodCNAESub", "01"},
                                  {"TipoDocto", "1"}, {"NroDocto", "11222333000181"}});
        // Company-wide programme dates. The workplace below gets its own PPRA and PCMSO start
        // dates, so head-office and workplace options read different dates.
        construtores::insere(b, "CliAdAdm", {{"CodCli", empresa}, {"DtaPPRA", QDate(2026, 3, 1)}, {"DtaValPPRA", QDate(2027, 2, 28)},
                               {"DtaPCMSO", QDate(2025, 11, 15)}, {"DtaValPCMSO", QDate(2026, 11, 14)}});
        posto = criaPosto(b, empresa, {{"Nome", "FILIAL CENTRO"}, {"DtaPPRA", QDate(2026, 5, 1)},
                                       {"DtaPCMSO", QDate(2026, 5, 1)}});

        // Catalogs.
        b.exec("UPDATE RISCOS SET Cor = 'clGreen' WHERE CodRisco = 1");
        b.insertRow("Unidades", {"CodUnid", "Descricao"}, {1, "dB(A)"});
        // The lux unit is stored with its surrounding spaces kept.
        b.insertRow("Unidades", {"CodUnid", "Descricao"}, {2, " lux "});
        b.insertRow("Tecnicas", {"CodTec", "CodTecAbrev", "Descricao"}, {1, "DOS", "DOSIMETRIA"});
        b.insertRow("EPC", {"CodEPC", "Descricao"}, {1, "ENCLAUSURAMENTO"});
        b.insertRow("TipoEPI", {"CodTipoEPI", "Descricao"}, {1, "PROTETOR AURICULAR"});
        b.insertRow("TipoEPI", {"CodTipoEPI", "Descricao"}, {2, "LUVA"});
        // EPI 1 has a DtaValidade and EPI 2 none. Both are later tied to the same noise agent
        // through EPIAG.
        b.insertRow("EPI", {"CodEPI", "CA", "CodTipoEPI", "DtaValidade"}, {1, "12345", 1, QDate(2027, 1, 1)});
        b.insertRow("EPI", {"CodEPI", "CA", "CodTipoEPI"}, {2, "67890", 2});
        // Meter 1 has full identification and a calibration date, while meter 2 has only
        // description and maker. Meter 1 is used in both PRODUCAO and EXPEDICAO and at the
        // workplace.
        b.insertRow("Equipame", {"CodEquipamento", "Descricao", "Fabricante", "Modelo", "NroSerie", "DtaAfericao"},
                    {1, "DOSIMETRO", "QUEST", "Q-300", "A1", QDate(2026, 1, 10)});
        b.insertRow("Equipame", {"CodEquipamento", "Descricao", "Fabricante"}, {2, "LUXIMETRO", "INSTRUTHERM"});
        b.insertRow("FontGera", {"CodFontGera", "Descricao"}, {1, "PRENSAS"});
        b.insertRow("MeioProp", {"CodMeioProp", "Descricao"}, {1, "AR"});
        b.insertRow("ViaPenet", {"CodViaPenet", "Descricao"}, {1, "AUDITIVA"});
        b.insertRow("CID10", {"CID10", "DESCR"}, {"H833", "EFEITOS DO RUIDO SOBRE O OUVIDO INTERNO"});
        // Noise and lux are risk 1 agents with a numeric Limite and a unit. Dust is a risk 2 agent
        // with TipoLimite '1' and no limit.
        ruido = criaAgenteCatalogo(b, 1, {{"Descricao", "RUIDO CONTINUO"}, {"TipoLimite", "0"}, {"Limite", 85.0},
                                          {"CodUnid", 1}});
        luz = criaAgenteCatalogo(b, 1, {{"Descricao", "ILUMINAMENTO"}, {"TipoLimite", "0"}, {"Limite", 500.0},
                                        {"CodUnid", 2}});
        poeira = criaAgenteCatalogo(b, 2, {{"Descricao", "POEIRA METALICA"}, {"TipoLimite", "1"}});
        // Two AgRisCID rows for the noise agent. Tipo '0' has a CID and empty CAT fields, and Tipo
        // '1' has an empty CID and the CAT range H90 to H91.
        construtores::insere(b, "AgRisCID", {{"CodRisco", 1}, {"CodAgRisco", ruido}, {"CID10", "H833"}, {"Tipo", "0"},
                               {"Obs", "PAIR"}, {"CAT1", ""}, {"CAT2", ""}});
        construtores::insere(b, "AgRisCID", {{"CodRisco", 1}, {"CodAgRisco", ruido}, {"CID10", ""}, {"CAT1", "H90"}, {"CAT2", "H91"},
                               {"Tipo", "1"}});
        // Only actions 1 and 4 carry a Metodologia.
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "Metodologia"}, {1, "ENCLAUSURAR PRENSAS", "PROJETO"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao"}, {2, "TREINAR USO DE EPI"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao"}, {3, "REVISAR ILUMINACAO"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao", "Metodologia"}, {4, "PROGRAMA DE CONSERVACAO AUDITIVA",
                                                                              "AUDIOMETRIAS E PALESTRAS"});
        b.insertRow("AcoesMet", {"CodAcoesMet", "Descricao"}, {5, "SINALIZAR AREA"});

        // Catalog codes come from the builders and are only known after these calls, so every
        // later tuple uses the members.
        producao = criaSetorCatalogo(b, {{"Descricao", "PRODUCAO"}});
        expedicao = criaSetorCatalogo(b, {{"Descricao", "EXPEDICAO"}});
        escritorio = criaSetorCatalogo(b, {{"Descricao", "ESCRITORIO"}});
        operador = criaFuncaoCatalogo(b, {{"Descricao", "OPERADOR"}});
        soldador = criaFuncaoCatalogo(b, {{"Descricao", "SOLDADOR"}});
        auxiliar = criaFuncaoCatalogo(b, {{"Descricao", "AUXILIAR ADMINISTRATIVO"}});
        // operador2 repeats OPERADOR's description under a new code. Both are planned in
        // EXPEDICAO, giving one sector two functions of one name.
        operador2 = criaFuncaoCatalogo(b, {{"Descricao", "OPERADOR"}});

        // Head office: PRODUCAO and EXPEDICAO share print order 1 (EXPEDICAO typed first); ESCRITORIO is 2.
        const int c = empresa;
        // EXPEDICAO is planned before PRODUCAO with the same Ordem 1, so any order between the two
        // has to come from something other than Ordem.
        planejaSetor(b, {c, 0, expedicao}, {{"Ordem", 1}});
        planejaSetor(b, {c, 0, producao}, {{"Ordem", 1}});
        planejaSetor(b, {c, 0, escritorio}, {{"Ordem", 2}});
        construtores::insere(b, "STObs", {{"CodCli", c}, {"CodPosto", 0}, {"CodSetor", producao}, {"ObsAmbiente", "GALPAO FECHADO"},
                            {"ObsMedica", "AUDIOMETRIAS SEMESTRAIS RECOMENDADAS"}});
        // Tuples read {company, workplace, sector, function}, with workplace 0 for the head
        // office. Only this OPERADOR row has a CBO code.
        planejaFuncao(b, {c, 0, producao, operador}, {{"QtdeFunc", 4}, {"CodCBO", "784205"}});
        // SOLDADOR's TempoExposicao is an empty string, not null.
        planejaFuncao(b, {c, 0, producao, soldador}, {{"QtdeFunc", 2}, {"TempoExposicao", ""}});
        planejaFuncao(b, {c, 0, expedicao, operador}, {{"QtdeFunc", 1}});
        planejaFuncao(b, {c, 0, expedicao, operador2}, {{"QtdeFunc", 1}});
        planejaFuncao(b, {c, 0, escritorio, auxiliar}, {{"QtdeFunc", 3}});
        construtores::insere(b, "STFCObs", {{"CodCli", c}, {"CodPosto", 0}, {"CodSetor", producao}, {"CodFuncao", operador},
                              {"AtividadePPRA", "OPERA PRENSAS"}, {"AtividadeCBO", "OPERA MAQUINAS"}});

        // Each agent's risk is planned first for the same function. The agent tuple is the risk's
        // tuple plus the agent code.
        planejaRisco(b, {c, 0, producao, operador, 1});
        // Intensidade1 85.0 equals the noise Limite of 85.0, the boundary case. This agent carries
        // every detail: technique, meter, EPC, source, medium, path, two EPIs and a conclusion.
        planejaAgente(b, {c, 0, producao, operador, 1, ruido},
                      {{"Intensidade1", 85.0}, {"Intensidade2", 90.0}, {"GrauRisco", "2"}, {"TipoExposicao", "1"},
                       {"TempoExposicao", "0800"}, {"CodTec", 1}, {"CodEquipamento", 1}, {"CodEPC", 1},
                       {"EficazEPC", "0"}});
        planejaDetalheAgente(b, "CLIFONTG", {c, 0, producao, operador, 1, ruido}, {{"CodFontGera", 1}});
        planejaDetalheAgente(b, "CLIMEIOP", {c, 0, producao, operador, 1, ruido}, {{"CodMeioProp", 1}});
        planejaDetalheAgente(b, "CLIVIAPE", {c, 0, producao, operador, 1, ruido}, {{"CodViaPenet", 1}});
        // The two EPIs differ in EficazEPI: '0' for EPI 1 and '1' for EPI 2.
        planejaDetalheAgente(b, "EPIAG", {c, 0, producao, operador, 1, ruido}, {{"CodEPI", 1}, {"EficazEPI", "0"}});
        planejaDetalheAgente(b, "EPIAG", {c, 0, producao, operador, 1, ruido}, {{"CodEPI", 2}, {"EficazEPI", "1"}});
        planejaDetalheAgente(b, "AgConclu", {c, 0, producao, operador, 1, ruido},
                             {{"Conclusao", "EXPOSICAO ACIMA DO NIVEL DE ACAO"}});
        // Zeros from the right pick the measure's level. The full tuple is an agent's measure
        // (type '0'), agent 0 a risk's ('1'), risk 0 a function's ('2') and function 0 the
        // sector's ('3').
        planejaMedida(b, {c, 0, producao, operador, 1, ruido}, 2, "0");
        planejaMedida(b, {c, 0, producao, operador, 1, 0}, 5, "1");
        planejaMedida(b, {c, 0, producao, operador, 0, 0}, 3, "2");
        planejaMedida(b, {c, 0, producao, 0, 0, 0}, 1, "3");

        planejaRisco(b, {c, 0, producao, soldador, 1});
        // The SOLDADOR's noise reading, 92.5, lies above the 85.0 limit with grade 3, and its
        // Intensidade2 of 90.0 is below Intensidade1.
        planejaAgente(b, {c, 0, producao, soldador, 1, ruido},
                      {{"Intensidade1", 92.5}, {"Intensidade2", 90.0}, {"GrauRisco", "3"}, {"CodEquipamento", 1},
                       {"TipoExposicao", "4"}});
        // Lux 300.0 against a catalog limit of 500.0, grade 1, measured with meter 2.
        planejaAgente(b, {c, 0, producao, soldador, 1, luz},
                      {{"Intensidade1", 300.0}, {"GrauRisco", "1"}, {"CodEquipamento", 2}, {"TempoExposicao", "0130"},
                       {"TipoExposicao", "0"}});
        planejaRisco(b, {c, 0, expedicao, operador, 2});
        // The dust agent gets no intensity, matching its catalog row without a limit.
        planejaAgente(b, {c, 0, expedicao, operador, 2, poeira}, {{"GrauRisco", "4"}, {"TipoExposicao", "7"}});
        planejaRisco(b, {c, 0, expedicao, operador2, 1});
        // operador2's noise reading, 80.0, lies below the 85.0 limit.
        planejaAgente(b, {c, 0, expedicao, operador2, 1, ruido},
                      {{"Intensidade1", 80.0}, {"GrauRisco", "1"}, {"CodEquipamento", 1}, {"TempoExposicao", "0400"}});
        // Not for the PPRA: the function prints once without agents.
        planejaRisco(b, {c, 0, escritorio, auxiliar, 2}, {{"PPRA", "1"}});
        // Both the risk and the agent carry PPRA '1', and the agent also carries ImprPCMSO '1'.
        planejaAgente(b, {c, 0, escritorio, auxiliar, 2, poeira}, {{"PPRA", "1"}, {"ImprPCMSO", "1"}});

        // Exams.
        rx = criaExame(b, {{"Descricao", "rx de torax pa"}});
        hemograma = criaExame(b, {{"Descricao", "HEMOGRAMA COMPLETO E VDRL"}});
        // Exams 0 and 1 differ in ValidExD, '1' and '2'. Exam 1 adds the age limits 18, 19 and 45
        // and RepAposAdmissao 6.
        planejaExame(b, {c, 0, producao, operador}, 0,
                     {{"ValidExD", "1"}, {"RepLimInfMeses", 12}, {"RepInterMeses", 12}, {"RepSupMeses", 12}});
        planejaExame(b, {c, 0, producao, operador}, 1,
                     {{"ValidExD", "2"}, {"ValidadeExD", 3}, {"TipoValidadeExD", "1"}, {"LimInfIdade", 18},
                      {"LimInterIdade", 19}, {"LimSupIdade", 45}, {"RepLimInfMeses", 12}, {"RepInterMeses", 24},
                      {"RepSupMeses", 12}, {"RepAposAdmissao", 6}});
        // The RX, stored in lower case, is not periodic and has a validity of 1 with
        // TipoValidadeExD '1'. The hemograma below is planned for SOLDADOR with Admissional 'N'.
        planejaExame(b, {c, 0, producao, operador}, rx,
                     {{"Periodico", "N"}, {"ValidExD", "2"}, {"ValidadeExD", 1}, {"TipoValidadeExD", "1"}});
        planejaExame(b, {c, 0, producao, soldador}, hemograma,
                     {{"Admissional", "N"}, {"ValidExD", "1"}, {"RepLimInfMeses", 6}, {"RepInterMeses", 6},
                      {"RepSupMeses", 6}});
        // PAREXAOC rows keyed by TipoExVovezedezir and GrauRisco. Their grades '3' and '1' match
        // those planned for the SOLDADOR's noise and lux agents.
        b.insertRow("PAREXAOC", {"TipoExVovezedezir", "GrauRisco", "TipoValidade", "ValidExVovezedezir"},
                    {"2", "3", "A", 2});
        b.insertRow("PAREXAOC", {"TipoExVovezedezir", "GrauRisco", "TipoValidade", "ValidExVovezedezir"},
                    {"3", "1", "D", 90});

        // Annex II: two measures of one sector (two functions) tied to one company action, a company action
        // nothing points to, a function's and a sector's measure scheduled on their own, a risk's of neither.
        planejaMedida(b, {c, 0, 0, 0, 0, 0}, 4, "4");
        planejaMedida(b, {c, 0, 0, 0, 0, 0}, 2, "4");
        // Runs once both all-zero, company-level rows (type '4', actions 4 and 2) exist, and sets
        // Cronograma '0' on every type '4' row.
        b.exec("UPDATE CLIACMET SET Cronograma = '0' WHERE TipoAcoesMet = '4'");
        // Clears the note of company action 4 only, leaving one company action without an Obs.
        b.exec("UPDATE CliAcObs SET Obs = NULL WHERE CodCli = ? AND CodSetor = 0 AND CodAcoesMet = 4", {c});
        planejaMedida(b, {c, 0, producao, soldador, 0, 0}, 1, "2");
        // Must follow the insert above. It matches exactly two rows, OPERADOR's agent measure 2
        // and the SOLDADOR's function measure 1, both in PRODUCAO. It points each of them to
        // company action 4 through CodAcoesEmp, which leaves company action 2 unreferenced.
        b.exec("UPDATE CLIACMET SET Cronograma = '2', CodAcoesEmp = 4 WHERE CodCli = ? AND ((TipoAcoesMet = '0' AND "
               "CodAcoesMet = 2) OR (CodFuncao = ? AND CodAcoesMet = 1))",
               {c, soldador});
        // OPERADOR's risk-level measure 5 gets Cronograma '0'.
        b.exec("UPDATE CLIACMET SET Cronograma = '0' WHERE TipoAcoesMet = '1'");

        // The coordinating doctor, with a signature; employees: four active (two men), one of them no longer
        // at the workplace, and a dismissed man still sub-located there.
        addUser(20, "DRA", "", "M");
        // User 20 becomes the company's coordinating doctor through CLIENTES.CodMedCoord, and its
        // ImgAssinatura is the PNG from pngAssinatura.
        b.exec("UPDATE Usuarios SET Tratamento = 'Dra.', Nome = 'MARIA MEDICA', RCC = '12345', RCC2 = '999', "
               "Assinatura = '0', ImgAssinatura = ? WHERE CodUsuario = 20",
               {pngAssinatura()});
        b.exec("UPDATE CLIENTES SET CodMedCoord = 20 WHERE CodCli = ?", {c});
        // Each tuple is {Sexo, Status, whether FuncPos gets a DtaFinal}. This gives four rows with
        // Status '0', the last of them with an end date, and one row with Status '1' and no end.
        for (const auto& [sexo, status, fim] : {std::tuple{"0", "0", false}, std::tuple{"0", "0", false},
                                                std::tuple{"1", "0", false}, std::tuple{"0", "1", false},
                                                std::tuple{"1", "0", true}}) {
            // criaFuncionario returns the new code, which the FuncPos row ties to the workplace
            // through CodPostoSub.
            const int f = criaFuncionario(b, c, {{"Sexo", sexo}, {"Status", status}});
            construtores::insere(b, "FuncPos", {{"CodCli", c}, {"CodFunc", f}, {"CodPostoSub", posto},
                                                {"DtaInicioSub", QDate(2026, 1, 1)},
                                                {"DtaFinal", fim ? QVariant(QDate(2026, 2, 1)) : QVariant()}});
        }

        // The PPRA's responsibles: an engineering supplier's engineer and two technicians (the second without a
        // signature picture), the company's period and the workplace's, the doctor's period.
        b.insertRow("FORNECED", {"CodFor", "Nome", "Eng", "Status"}, {30, "ENGENHARIA SEGURA", "0", "0"});
        // Supplier 30 has one engineer (TipoEngenh '0') and two technicians ('1'). Only the third
        // is inserted without ImgAssinatura.
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "RCC", "TipoEngenh", "ImgAssinatura"},
                    {30, 1, "JOAO ENGENHEIRO", "CREA1", "0", pngAssinatura()});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "RCC", "TipoEngenh", "ImgAssinatura"},
                    {30, 2, "PEDRO TECNICO", "MTB1", "1", pngAssinatura()});
        b.insertRow("Engenh", {"CodFor", "CodEngenh", "Nome", "RCC", "TipoEngenh"}, {30, 3, "ANA TECNICA", "MTB2", "1"});
        // Two CliEngen periods for the same engineer, where only the later-starting one names
        // technicians 2 and 3. The workplace's PosEngRe period names technician 2 alone.
        b.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio", "CodTec1PPRA", "CodTec2PPRA"},
                    {c, 30, 1, QDate(2020, 1, 1), QVariant(), QVariant()});
        b.insertRow("CliEngen", {"CodCli", "CodFor", "CodEngenh", "DtaInicio", "CodTec1PPRA", "CodTec2PPRA"},
                    {c, 30, 1, QDate(2025, 1, 1), 2, 3});
        b.insertRow("PosEngRe", {"CodCli", "CodPosto", "CodFor", "CodEngenh", "DtaInicio", "CodTec1PPRA"},
                    {c, posto, 30, 1, QDate(2025, 6, 1), 2});
        b.insertRow("CliMedRe", {"CodCli", "CodUsuario", "DtaInicio"}, {c, 20, QDate(2024, 1, 1)});
        b.exec("UPDATE CLIENTES SET AssEngenh = '0', AssMedCoord = '0', Endereco_F = 'RUA DO ACO, 100', "
               "Bairro_F = 'DISTRITO INDUSTRIAL', Cidade_F = 'CAMPINAS', Cep_F = '13050000', UF_F = 'SP', "
               "Fone = '1932320000' WHERE CodCli = ?",
               {c});
        // The company's QtdeFLPPRA is 40 and the workplace's, set below, is 12.
        b.exec("UPDATE CliAdAdm SET DtaVisPPRA = ?, RespPPRA = 'CARLOS GERENTE', RespPPRANroRG = '12.345.678-9', "
               "QtdeFLPPRA = 40 WHERE CodCli = ?",
               {QDate(2026, 2, 10), c});
        b.exec("UPDATE PostoTra SET Endereco = 'AV. CENTRAL, 5', Cidade = 'CAMPINAS', UF = 'SP', DtaValPPRA = ?, "
               "QtdeFLPPRA = 12 WHERE CodCli = ? AND CodPosto = ?",
               {QDate(2026, 12, 31), c, posto});

        // The workplace: one sector with a function registered from the head office's operator.
        planejaSetor(b, {c, posto, producao});
        // Only PRODUCAO is planned at the workplace. Its OPERADOR row points back through
        // CodSetorReg and CodFuncaoReg to the head office's PRODUCAO/OPERADOR.
        planejaFuncao(b, {c, posto, producao, operador},
                      {{"CodSetorReg", producao}, {"CodFuncaoReg", operador}, {"AtividadePPRA", "0"},
                       {"CodCBO", "999999"}});
        // The workplace's own STFCObs texts differ from the head office's, so a test can see which
        // row a document read.
        construtores::insere(b, "STFCObs", {{"CodCli", c}, {"CodPosto", posto}, {"CodSetor", producao}, {"CodFuncao", operador},
                              {"AtividadePPRA", "NO POSTO"}, {"AtividadeCBO", "NAO IMPRESSA"}});
        planejaRisco(b, {c, posto, producao, operador, 1});
        // Workplace noise reading 88.0, above the 85.0 limit, grade 2.
        planejaAgente(b, {c, posto, producao, operador, 1, ruido},
                      {{"Intensidade1", 88.0}, {"GrauRisco", "2"}, {"CodEquipamento", 1}});
    }

    // A 40 by 16 solid blue image encoded as PNG in memory. QBuffer writes straight into bytes,
    // which holds the file contents once save returns.
    static QByteArray pngAssinatura() {
        QImage img(40, 16, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    }

    // Head-office options leave CodPosto 0, and doPosto selects the workplace created in SetUp.
    common::OpcoesRelatorio opcoes(bool doPosto = false) const {
        common::OpcoesRelatorio o;
        o.CodCli = empresa;
        o.CodPosto = doPosto ? posto : 0;
        return o;
    }

    // Codes returned by the builders in SetUp, which stay 0 until SetUp has run.
    int empresa = 0, posto = 0;
    int ruido = 0, luz = 0, poeira = 0;
    int producao = 0, expedicao = 0, escritorio = 0;
    int operador = 0, soldador = 0, auxiliar = 0, operador2 = 0;
    int rx = 0, hemograma = 0;
};
