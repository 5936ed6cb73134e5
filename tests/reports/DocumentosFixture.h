/*
 * Builds the database for the certificate and attendance document tests. SetUp fills the provider,
 * two users, one company with its head office and two sub-locations, risk agents, planned exams
 * and employees. The helpers agente and exame add the planning rows SetUp uses, and atendimento
 * and exameFeito add the attendance rows a test needs. A test then calls registra, which registers
 * the report forms with the session's factories. It then calls documento with options from aso,
 * which looks the report up by name in those factories and returns its pages. The printing members
 * write under the fixture's temporary documents folder.
 */
#pragma once

#include <QVariant>

#include "PrincFixture.h"
#include "ReportGolden.h"
#include "common/FabricasFormularios.h"
#include "common/FormRelatorio.h"
#include "platform/report/Pages.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "reports/RegistraFormularios.h"

// The documents of one attendance or employee over one company: a head office position and two
// sub-locations at two workplaces (the second's ASO flag "1") sharing an agent; exams planned by kind and by
// age band; two namesakes; an attendance with its exams, risks, diseases and notes. Today is 10/03/2026.
class DocumentosFixture : public PrincFixture {
protected:
    // Codes shared by SetUp and the helpers. Empresa and Ana are both 1, but one is a company code
    // and the other an employee code. Atend is the single attendance code every attendance helper
    // writes to.
    static constexpr int Empresa = 1, Ana = 1, Jose1 = 2, Jose2 = 3, Atend = 500;

    void SetUp() override {
        PrincFixture::SetUp();
        // User 7 is created and logged in first. The UPDATE below makes it the coordinating doctor
        // that the company's CodMedCoord 7 points to.
        addUser(7, "SUPER", "", "S");
        logAs("SUPER");
        auto& b = sessao->Banco();
        b.exec("UPDATE PRESTADO SET Nome = 'CLINICA SAUDE', Endereco = 'RUA A, 10', Bairro = 'CENTRO', "
               "Cidade = 'Campinas', UF = 'SP', Fone = '1932320000', Email = 'c@s.br' WHERE CodPrestadora = 1");
        b.exec("UPDATE psystem SET ExSublocacao = '0'");
        b.exec("UPDATE Usuarios SET Nome = 'DR ALBERTO', Tratamento = 'Dr.', RCC = '555', RCC2 = '777', "
               "MedCoord = 'S' WHERE CodUsuario = 7");
        // User 8 is the doctor that atendimento records as CodMedExam.
        addUser(8, "BIA", "", "N");
        b.exec("UPDATE Usuarios SET Nome = 'DRA BIA', RCC = '888', MedExam = 'S', Assinatura = '1' WHERE CodUsuario = 8");
        criaEmpresa(b, {{"CodCli", Empresa}, {"Nome", "METALURGICA BOA VISTA"}, {"CodMedCoord", 7},
                        {"Bairro_F", "JARDIM"}, {"Cidade_F", "Campinas"}, {"Cep_F", "13000000"}, {"UF_F", "SP"}});
        // Workplace codes 1 and 2 are the CodPostoSub values of Ana's FuncPos rows and the posto 1
        // and 2 of the agente and exame calls below.
        construtores::criaPosto(b, Empresa, {{"CodPosto", 1}, {"Nome", "FILIAL 1"}, {"ASO", "0"}});
        construtores::criaPosto(b, Empresa, {{"CodPosto", 2}, {"Nome", "FILIAL 2"}, {"ASO", "1"}});
        insere("SETORES", {{"CodSetor", 1}, {"Descricao", "USINAGEM"}});
        insere("FUNCOES", {{"CodFuncao", 1}, {"Descricao", "TORNEIRO"}});
        insere("FUNCOES", {{"CodFuncao", 2}, {"Descricao", "SOLDADOR"}});
        // Agents 1 and 2 belong to risk 1, and agents 3 and 4 to risk 2. agente takes both codes,
        // so each call's risk must match the agent's row here.
        insere("AGRISCOS", {{"CodRisco", 1}, {"CodAgRisco", 1}, {"Descricao", "RUIDO"}});
        insere("AGRISCOS", {{"CodRisco", 1}, {"CodAgRisco", 2}, {"Descricao", "CALOR"}});
        insere("AGRISCOS", {{"CodRisco", 2}, {"CodAgRisco", 3}, {"Descricao", "POEIRA"}});
        insere("AGRISCOS", {{"CodRisco", 2}, {"CodAgRisco", 4}, {"Descricao", "FUMOS"}});
        criaExame(b, {{"CodExame", 2}, {"Descricao", "HEMOGRAMA"}});
        criaExame(b, {{"CodExame", 3}, {"Descricao", "RX TORAX"}});
        // The head office position: noise and dust; the clinical exam by age band, the audiometry by time.
        agente(0, 1, 1, 1, 1);
        agente(0, 1, 1, 2, 3);
        agente(0, 1, 1, 2, 4, "1");  // kept off the certificate
        // By exame's flag order, the head office's exam 0 is planned for all five kinds and exam 1
        // only for Admissional and Periodico.
        exame(0, 1, 1, 0, "F", "SSSSS");
        exame(0, 1, 1, 1, "T", "SNNSN");
        // Sub-location 1 (ASO "0"): noise again and heat; the blood count. Sub-location 2 (ASO "1"): RX only.
        agente(1, 1, 2, 1, 1);
        agente(1, 1, 2, 1, 2);
        // Both sub-locations plan under function 2, the sub-location function of Ana's FuncPos
        // rows, not her main function 1.
        exame(1, 1, 2, 2, "F", "SNNSN");
        agente(2, 1, 2, 2, 4);
        exame(2, 1, 2, 3, "F", "NNNSN");
        // Worked example: Ana is about fifty in the fixture's year, above LimSupIdade 45, so with
        // exame's fields her age band falls on RepSupMeses, 6 months. Her time in function is
        // under 20 years, which gives 36 months.
        criaFuncionario(b, Empresa, {{"CodFunc", Ana}, {"Nome", "ANA SILVA"}, {"NroRG", "11.111"},
                                     {"DtaNasc", "1976-01-20"}, {"CodSetor", 1}, {"CodFuncao", 1},
                                     {"DtaInicio", "2020-01-01"}, {"DtaAdm", "2020-01-01"}});
        // The namesakes differ in RG (222 and 333, from f * 111) and in function. Only Jose1 has a
        // birth date, which leaves Jose2 without an age.
        for (int f : {Jose1, Jose2})
            criaFuncionario(b, Empresa, {{"CodFunc", f}, {"Nome", "JOSE SOUZA"}, {"NroRG", QString::number(f * 111)},
                                         {"DtaNasc", f == Jose1 ? "2008-03-10" : QVariant()}, {"CodSetor", 1},
                                         {"CodFuncao", f == Jose1 ? 1 : 2}, {"DtaInicio", "2020-01-01"}});
        // Employee 9 is given only Status '1' and a name, with no FuncPos row.
        criaFuncionario(b, Empresa, {{"CodFunc", 9}, {"Nome", "DEMITIDO"}, {"Status", "1"}});
        // Two FuncPos rows tie Ana to both sub-locations through CodPostoSub, each with
        // sub-location function 2. CodPosto 0 keeps her main position at the head office.
        for (int posto : {1, 2})
            insere("FuncPos", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodPosto", 0}, {"CodSetor", 1},
                               {"CodFuncao", 1}, {"DtaInicio", "2020-01-01"}, {"CodPostoSub", posto},
                               {"CodSetorSub", 1}, {"CodFuncaoSub", 2}, {"DtaInicioSub", "2020-01-01"},
                               {"ASO", "0"}});
    }

    // One AGRISCOP row for the company. The ASO column takes aso as given, '0' unless a caller
    // passes another value.
    void agente(int posto, int setor, int funcao, int risco, int agente, const char* aso = "0") {
        insere("AGRISCOP", {{"CodCli", Empresa}, {"CodPosto", posto}, {"CodSetor", setor}, {"CodFuncao", funcao},
                            {"CodRisco", risco}, {"CodAgRisco", agente}, {"ASO", aso}});
    }
    // Flags in the order Admissional, Demissional, MudFuncao, Periodico, RetTrabalho; age bands 18 / 45 give
    // 24, 12 and 6 months; time in function up to 20 years 36 months, above it 12.
    void exame(int posto, int setor, int funcao, int codExame, const char* convocacao, const char* tipos) {
        // Every planned exam shares these age-band and time-in-function limits. Only workplace,
        // function, exam, TConvocacao and the five flags vary.
        construtores::Campos c{{"CodCli", Empresa}, {"CodPosto", posto}, {"CodSetor", setor}, {"CodFuncao", funcao},
                               {"CodExame", codExame}, {"TConvocacao", convocacao},
                               {"LimInfIdade", 18}, {"RepLimInfMeses", 24}, {"LimSupIdade", 45},
                               {"RepInterMeses", 12}, {"RepSupMeses", 6}, {"LimTempFuncao", 20},
                               {"RepLimInfTempFuncaoM", 36}, {"RepLimSupTempFuncaoM", 12}};
        // tipos must hold at least five characters, read by position. For example, "SNNSN" sets
        // Admissional and Periodico to 'S' and the other three to 'N'.
        const char* const colunas[] = {"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"};
        for (int i = 0; i < 5; ++i)
            c.insert(colunas[i], QString(QLatin1Char(tipos[i])));
        insere("PEREXAMP", c);
    }
    // An attendance of Ana of `tipo` ("1".."6"), released on `liberado` (empty: not released).
    void atendimento(const char* tipo, const QVariant& liberado, const char* apto = "1") {
        // Always attendance Atend of Ana, examined by doctor 8. liberado goes straight to
        // DtaAtestado.
        insere("ExameCli", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"TipoExVovezedezir", tipo},
                            {"Exame", "S"}, {"CodSetor", 1}, {"CodFuncao", 1}, {"CodMedExam", 8},
                            {"DtaAtestado", liberado}, {"Apto", apto}, {"DtaCad", "2026-03-09"}});
        // Each attendance also gets its ExClinAd row and an ASO note, so every test using
        // atendimento sees that note.
        insere("ExClinAd", {{"CodAtend", Atend}, {"Sublocacao", "0"}, {"OcupASO", "0"}});
        insere("OBSEXAMC", {{"CodAtend", Atend}, {"ObsASO", "RETORNAR EM 30 DIAS"}});
    }
    // One done exam of the attendance. validade is stored as given and ResultExame is always 'O'.
    void exameFeito(int codExame, const QVariant& data, int validade) {
        insere("EXAMEASO", {{"CodCli", Empresa}, {"CodFunc", Ana}, {"CodAtend", Atend}, {"CodExame", codExame},
                            {"DtaExame", data}, {"Validade", validade}, {"ResultExame", "O"}});
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A failed preparation is recorded and an empty Pages is returned, so the test
    // goes on.
    report::Pages documento(const QString& nome, const common::OpcoesRelatorio& o) {
        auto pages = sessao->Fabricas().PreparaRelatorio(nome, *sessao, o);
        EXPECT_TRUE(pages.has_value()) << nome.toStdString();
        return pages ? std::move(*pages) : report::Pages();
    }
    // codFunc defaults to 0, and the attendance code is set only in Atendimento mode.
    common::OpcoesRelatorio aso(common::ModoASO modo, int tipo, int codFunc = 0) {
        common::OpcoesRelatorio o;
        o.CodCli = Empresa;
        o.TipoExame = tipo;
        o.ASO.Modo = modo;
        o.ASO.CodFunc = codFunc;
        o.ASO.CodAtend = modo == common::ModoASO::Atendimento ? Atend : 0;
        return o;
    }
    static int paginas(const report::Pages& p) { return p.count(); }

    // Fills the session's factories with the report forms, bound to this fixture's printing, so
    // documento can find them by name.
    void registra() { reports::RegistraFormularios(sessao->Fabricas(), printing); }
    // One fake printer, Laser, which is also the default, writing under the temporary documents
    // folder.
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&PrincFixture::fail};
    // Declared after printers and setup, which it is built from, so both exist when it is
    // constructed.
    report::Printing printing{printers, setup};
};
