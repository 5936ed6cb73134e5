// Fills a data folder (made by a first start of the program) with an attendance's company, for walking the
// new-exam wizard and the attendance form in the real program (by hand or under Xvfb): company 1 with its CNAE
// and an NTEP range, the head office's planning 7/9 (clinical exam, audiometry, an admission-only exam, a risk
// printed on the ASO), workplace 3 registering a position to 7/9 with a risk of its own, employee 100 in 7/9, a
// doctor with a title, a specialist, a speech therapist and an audiometer, two diseases (one inside the range,
// one past it); function 10 beside 9 for a change of function, employee 101 with no occupation yet for an
// admission, and what a work-accident report reads; two employees with a history of exams for the convocation
// and the annual report; a second company with one employee; the record counters past the codes it wrote.
#include <QDate>
#include <QVariant>

#include <tuple>
#include <utility>

#include "Construtores.h"

#include "PastaAmostra.h"
#include "platform/db/Database.h"

namespace {

void preencheAtendimento(db::Database& b) {
    criaEmpresa(b, {{"CodCli", 1}, {"Nome", "ACME LTDA"}, {"NroDocto", "11222333000181"}, {"TipoDocto", "1"},
                    {"PPP", "0"}, {"CodCNAE", "25110"}});
    b.insertRow("SETORES", {"CodSetor", "Descricao", "Status"}, {7, "PRODUCAO", "0"});
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {9, "OPERADOR", "0"});
    criaPosto(b, 1, {{"CodPosto", 3}, {"Nome", "FILIAL"}, {"PPP", "0"}, {"OcupASO", "1"}, {"ASO", "0"}});
    for (int posto : {0, 3})
        b.insertRow("SETORTRA", {"CodCli", "CodPosto", "CodSetor", "Status"}, {1, posto, 7, "0"});
    b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {1, 0, 7, 9, "0"});
    b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodSetorReg", "CodFuncaoReg", "Status"},
                {1, 3, 7, 9, 7, 9, "0"});
    // The clinical exam (0) and the audiometry (1) come with the data folder.
    b.insertRow("EXAMES", {"CodExame", "Descricao", "TipoCadastro"}, {2, "ADMISSIONAL SO", "0"});
    b.insertRow("EXAMES", {"CodExame", "Descricao", "TipoCadastro"}, {3, "HEMOGRAMA", "0"});
    const QStringList exame{"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodExame", "Admissional", "Periodico",
                            "MudFuncao"};
    b.insertRow("PEREXAMP", exame, {1, 0, 7, 9, 0, "S", "S", "S"});
    b.insertRow("PEREXAMP", exame, {1, 0, 7, 9, 2, "S", "N", "N"});
    b.insertRow("PEREXAMP", exame, {1, 3, 7, 9, 1, "S", "S", "S"});
    b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP", "ASO", "Cor"}, {91, "FISICO", "0", "0", "clGreen"});
    b.insertRow("RISCOS", {"CodRisco", "Descricao", "PPP", "ASO", "Cor"}, {92, "QUIMICO", "0", "0", "clRed"});
    b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {91, 1, "RUIDO"});
    b.insertRow("AGRISCOS", {"CodRisco", "CodAgRisco", "Descricao"}, {92, 2, "POEIRA"});
    const QStringList agente{"CodCli", "CodPosto", "CodSetor", "CodFuncao", "CodRisco", "CodAgRisco", "DtaInicio", "ASO"};
    b.insertRow("AGRISCOP", agente, {1, 0, 7, 9, 91, 1, QDate(2024, 3, 1), "0"});
    b.insertRow("AGRISCOP", agente, {1, 3, 7, 9, 92, 2, QDate(2024, 3, 1), "0"});
    criaFuncionario(b, 1,
                    {{"CodFunc", 100}, {"Nome", "JOAO DA SILVA"}, {"NroRG", "123"}, {"DtaNasc", QDate(1980, 5, 20)},
                     {"CodSetor", 7}, {"CodFuncao", 9}, {"DtaInicio", QDate(2025, 1, 1)}, {"Cobrar", "0"}});
    b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {1, 100, "0"});
    b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"},
                {1, 100, 0, 7, 9, QDate(2025, 1, 1)});
    // A second function in the sector, for a change of function, and an employee not placed yet, for an admission.
    b.insertRow("FUNCOES", {"CodFuncao", "Descricao", "Status"}, {10, "SOLDADOR", "0"});
    b.insertRow("FUNCAOST", {"CodCli", "CodPosto", "CodSetor", "CodFuncao", "Status"}, {1, 0, 7, 10, "0"});
    b.insertRow("PEREXAMP", exame, {1, 0, 7, 10, 0, "S", "S", "S"});
    criaFuncionario(b, 1,
                    {{"CodFunc", 101}, {"Nome", "MARIA SEM OCUPACAO"}, {"NroRG", "456"}, {"DtaNasc", QDate(1990, 2, 10)},
                     {"Cobrar", "0"}});
    b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {1, 101, "0"});
    b.exec("UPDATE NroSeq SET Codigo = 500 WHERE Campo = 'CodFunc'");
    b.insertRow("Usuarios",
                {"CodUsuario", "Usuario", "Nome", "Tratamento", "TipoUsuario", "MedExam", "MedCoord", "UsuarioC", "Status"},
                {10, "ANA", "ANA MEDICA", "Dra.", "M", "S", "N", "1", "N"});
    b.insertRow("ESPECIAL", {"CodEspecialista", "Descricao"}, {1, "ORTOPEDISTA"});
    // What an audiometry needs before it prints: a speech therapist (her register printed as "CRFa") and an
    // audiometer with its calibration date.
    b.insertRow("Usuarios",
                {"CodUsuario", "Usuario", "Nome", "TipoUsuario", "MedExam", "MedCoord", "MedFono", "RCC", "UsuarioC",
                 "Status"},
                {11, "BIA", "BEATRIZ FONO", "M", "N", "N", "S", "12345", "1", "N"});
    b.insertRow("Equipame", {"CodEquipamento", "Descricao", "Modelo", "DtaAfericao", "TipoEquipamento", "Status"},
                {1, "AUDIOMETRO AD229", "AD229E", QDate(2026, 1, 15), "0", "0"});
    b.insertRow("CIDCNAE", {"CNAE", "CAT1", "CAT2"}, {"2511", "M40", "M54"});
    b.insertRow("CID10", {"CID10", "DESCR"}, {"M545", "DOR LOMBAR BAIXA"});
    b.insertRow("CID10", {"CID10", "DESCR"}, {"M550", "OUTRA DOENCA"});
    // What a work-accident report reads: the company's address and activity, the employee's documents, the
    // accident catalogs (both kinds of CATTAB rows).
    b.exec("UPDATE CLIENTES SET Endereco_F = 'RUA DA FABRICA', Bairro_F = 'CENTRO', Cep_F = '13000000', "
           "Cidade_F = 'CAMPINAS', UF_F = 'SP' WHERE CodCli = 1");
    b.exec("UPDATE FUNCIONA SET Sexo = '0', EstCivil = '1', NIT = '12345678901' WHERE CodFunc = 100");
    b.exec("UPDATE FuncAd SET Ctps = '4455', CtpsSerie = '001', CtpsUF = 'SP', RGOrgaoExp = 'SSP' WHERE CodFunc = 100");
    b.insertRow("FuncComp", {"CodCli", "CodFunc", "NomeMae", "GrauInstrucao", "Endereco", "Cidade", "UF"},
                {1, 100, "MARIA", "6", "RUA B", "VALINHOS", "SP"});
    b.insertRow("CNAE", {"CodCNAE", "Descricao"}, {"25110", "ESTRUTURAS METALICAS"});
    b.insertRow("CATTAB", {"CodTabela", "Descricao", "AgenteCausador", "SituacaoGeradora"},
                {"010203004", "ESCADA", "0", "1"});
    b.insertRow("CATTAB", {"CodTabela", "Descricao", "AgenteCausador", "SituacaoGeradora"},
                {"050600007", "QUEDA DE ALTURA", "1", "0"});
    b.insertRow("CATPCorp", {"CodParteCorpo", "Descricao"}, {"753030000", "MAO"});
    b.insertRow("CATNLESA", {"CodNaturezaLesao", "Descricao"}, {"702000000", "CORTE"});
    b.insertRow("CATEAcid", {"CodEspecificAcidente", "Descricao"}, {3, "GALPAO"});
    // The NTEP range's interval and chapter, so the lookup and its statement list it.
    b.insertRow("CIDINTER", {"CAT1", "CAT2", "CAP"}, {"M40", "M54", "XIII"});
    b.insertRow("CID10CAP", {"CID10", "CAP", "DESCR"},
                {"XIII", "XIII", QString::fromUtf8("Doenças do sistema osteomuscular")});
    // A second company with one employee, so a finder has more than one company to leave the register on.
    criaEmpresa(b, {{"CodCli", 2}, {"Nome", "BETA SERVICOS LTDA"}, {"NroDocto", "44555666000172"}, {"TipoDocto", "1"},
                    {"PPP", "0"}});
    criaFuncionario(b, 2,
                    {{"CodFunc", 200}, {"Nome", "PEDRO BETA"}, {"NroRG", "789"}, {"DtaNasc", QDate(1975, 8, 30)},
                     {"Cobrar", "0"}});
    b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {2, 200, "0"});
}

// What the convocation and the annual report read: the company's risk grade, the periodicity of the planning 7/9 (age bands), two more
// employees in 7/9 with a history of exams (one abnormal audiometry, one report still owed), the second with an
// open sub-location at workplace 3, whose planning adds the audiometry.
void preencheConvocacao(db::Database& b) {
    // The company's risk grade asks for more employees than it has: the annual report asks before it goes on.
    b.exec("UPDATE CNAE SET GrauRisco = '3' WHERE CodCNAE = '25110'");
    b.exec("UPDATE Parriemp SET QtdeMinFuncRelAnual = 20 WHERE GrauRisco = '3'");
    b.exec("UPDATE PEREXAMP SET TConvocacao = 'F', LimInfIdade = 18, RepLimInfMeses = 6, LimInterIdade = 19, "
           "RepInterMeses = 12, LimSupIdade = 45, RepSupMeses = 6, RepAposAdmissao = 0, LimTempFuncao = 40, "
           "RepLimInfTempFuncaoM = 24, RepLimSupTempFuncaoM = 12 WHERE CodCli = 1 AND Periodico = 'S'");
    for (const auto& [codigo, nome, rg, nascimento, inicio, sexo] :
         {std::tuple{102, "PEDRO ALVES", "789", QDate(1975, 8, 12), QDate(2023, 3, 1), "0"},
          std::tuple{103, "LUCIA MENDES", "321", QDate(2000, 11, 3), QDate(2024, 6, 1), "1"}})
        criaFuncionario(b, 1,
                        {{"CodFunc", codigo}, {"Nome", nome}, {"NroRG", rg}, {"DtaNasc", nascimento}, {"DtaAdm", inicio},
                         {"CodSetor", 7}, {"CodFuncao", 9}, {"DtaInicio", inicio}, {"Sexo", sexo}, {"Cobrar", "0"}});
    for (int f : {102, 103}) {
        b.insertRow("FuncAd", {"CodCli", "CodFunc", "Deficiencia"}, {1, f, "0"});
        b.insertRow("FuncSTFC", {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio"},
                    {1, f, 0, 7, 9, f == 102 ? QDate(2023, 3, 1) : QDate(2024, 6, 1)});
    }
    b.insertRow("FuncPos",
                {"CodCli", "CodFunc", "CodPosto", "CodSetor", "CodFuncao", "DtaInicio", "CodPostoSub", "CodSetorSub",
                 "CodFuncaoSub", "DtaInicioSub"},
                {1, 103, 0, 7, 9, QDate(2024, 6, 1), 3, 7, 9, QDate(2024, 6, 1)});
    // Occupational attendances (so the attendance form finds its field settings) numbered far above the counter,
    // so attendances opened on the folder never meet them.
    // LUCIA's admission was released fit by ANA, so her periodic exam can be released in turn.
    struct Exame {
        int func, atend, exame;
        QDate data;
        const char *resultado, *deveLaudo, *tipo;
        bool liberado;
    };
    const Exame exames[] = {
        {102, 9001, 0, QDate(2025, 3, 5), "O", "1", "4", false},  {102, 9001, 1, QDate(2025, 3, 5), "A", "0", "4", false},
        {103, 9002, 0, QDate(2024, 6, 1), "O", "1", "1", true},   {103, 9003, 0, QDate(2025, 6, 20), "O", "1", "4", false},
        {103, 9003, 1, QDate(2025, 6, 20), "O", "1", "4", false},
    };
    for (const Exame& e : exames) {
        if (e.exame == 0)
            b.insertRow("ExameCli",
                        {"CodCli", "CodFunc", "CodAtend", "CodSetor", "CodFuncao", "DtaCad", "TipoExVovezedezir", "Exame",
                         "DtaAtestado", "Apto", "CodMedExam"},
                        {1, e.func, e.atend, 7, 9, e.data, e.tipo, "S", e.liberado ? QVariant(e.data) : QVariant(),
                         e.liberado ? QVariant("1") : QVariant(), e.liberado ? QVariant(10) : QVariant()});
        b.insertRow("EXAMEASO",
                    {"CodCli", "CodFunc", "CodAtend", "CodExame", "ResultExame", "DtaExame", "DeveLaudo",
                     "TipoExVovezedezir", "RelAnual"},
                    {1, e.func, e.atend, e.exame, e.resultado, e.data, e.deveLaudo, e.tipo, "0"});
    }
}

// The rows above were written with their codes: the counters of those codes go past them, as the forms would have
// left them, so the first exam, company, sector, function, workplace, risk, agent or user made on the folder draws a
// free code. The employees' counter was set above; the attendances are numbered far above theirs on purpose.
void avancaContadores(db::Database& b) {
    for (const auto& [campo, tabela] :
         {std::pair{"CodExame", "EXAMES"}, std::pair{"CodCli", "CLIENTES"}, std::pair{"CodSetor", "SETORES"},
          std::pair{"CodFuncao", "FUNCOES"}, std::pair{"CodPosto", "PostoTra"}, std::pair{"CodRisco", "RISCOS"},
          std::pair{"CodAgRisco", "AGRISCOS"}, std::pair{"CodUsuario", "Usuarios"}})
        b.exec(QStringLiteral("UPDATE NroSeq SET Codigo = (SELECT MAX(%1) FROM %2) WHERE Campo = ? AND "
                              "Codigo < (SELECT MAX(%1) FROM %2)")
                   .arg(QLatin1String(campo), QLatin1String(tabela)),
               {QString::fromLatin1(campo)});
}

}  // namespace

int main(int argc, char** argv) {
    return PreenchePastaAmostra(argc, argv, [](common::Sessao& sessao) {
        preencheAtendimento(sessao.Banco());
        preencheConvocacao(sessao.Banco());
        avancaContadores(sessao.Banco());
    });
}
